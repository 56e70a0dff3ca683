#include "project/VnPluginThread.h"

#include "com/VnComText.h"
#include "com/VnPluginRules.h"

#include "core/VnError.h"

#include <QMetaObject>

#include <new>

namespace {

QString FailureText(const char *operation, HRESULT hr) {
  return QStringLiteral("The scanner's %1 failed (%2).").arg(QLatin1String(operation), VnHResultText(hr));
}

/// A negative result code in place of a result is a failure the scanner
/// reports as an ordinary outcome; empty when the result is no such code.
QString FailureCode(const char *operation, const VARIANT &result) {
  if (result.vt != VT_I4 && result.vt != VT_BOOL)
    return {};
  const int code = VnVariantInt(result, 0);
  return code < 0 ? QStringLiteral("The scanner's %1 answered the failure code %2.").arg(QLatin1String(operation)).arg(code)
                  : QString();
}

} // namespace

TVnPluginThread::TVnPluginThread() = default;

TVnPluginThread::~TVnPluginThread() {
  if (FWorker.joinable())
    FWorker.join();
}

bool TVnPluginThread::StartScan() { return Start(false); }

bool TVnPluginThread::StartBuild(const QString &language) {
  if (FRunning)
    return false;
  Language = language;
  return Start(true);
}

bool TVnPluginThread::Start(bool build) {
  if (FRunning || !Scanner)
    return false;
  if (FWorker.joinable())
    FWorker.join(); // the last one has ended: its done handler ran
  Error.clear();
  Result.clear();
  Log.clear();
  FRunning = true;
  FWorker = std::thread([this, build] {
    // Nothing may escape a worker: whatever fails is told as the error.
    try {
      build ? BuildStep() : ScanStep();
    } catch (const EVnError &e) {
      Error = e.Message();
    } catch (const std::bad_alloc &) {
      Error = QStringLiteral("Out of memory while the scanner's answer was read.");
    } catch (...) {
      Error = QStringLiteral("The scanner's call failed.");
    }
    QMetaObject::invokeMethod(&FReceiver, [this, build] { Done(build); }, Qt::QueuedConnection);
  });
  return true;
}

void TVnPluginThread::ScanStep() {
  TVnVariant options, log, result;
  options.SetBstr(VnMakeBstr(QString::fromUtf8(Request)).Detach());
  const HRESULT hr = Scanner->Scan(options.Get(), 0, log.Receive(), result.Receive());
  // A failing scanner may still have said why in its log.
  Log = VnVariantText(log.Value()).toUtf8();
  if (FAILED(hr)) {
    Error = FailureText("Scan", hr);
    return;
  }
  Error = FailureCode("Scan", result.Value());
  if (!Error.isEmpty())
    return;
  Result = VnReadScanResult(VnVariantText(result.Value())).toUtf8();
  Request = VnVariantText(options.Value()).toUtf8();
}

void TVnPluginThread::BuildStep() {
  TVnVariant options, result;
  options.SetBstr(VnMakeBstr(QString::fromUtf8(Request)).Detach());
  const TVnBstr languages = VnMakeBstr(Language);
  const HRESULT hr = Scanner->Build(options.Get(), 0, languages.Get(), result.Receive());
  Log = VnVariantText(result.Value()).toUtf8();
  Error = FAILED(hr) ? FailureText("Build", hr) : FailureCode("Build", result.Value());
}

void TVnPluginThread::Done(bool build) {
  if (FWorker.joinable())
    FWorker.join(); // it has nothing left to do but end
  FRunning = false;
  const std::function<void()> &done = build ? OnBuildDone : OnScanDone;
  if (done)
    done();
}
