// The scanner of Java properties files (JavaScanner.so, ProgID
// "JavaScanner.Scanner"): the COM object around the scan and build jobs, its
// class factory and the exports the program loads it by.

#include "VnJavaOptionsForm.h"
#include "VnPropertiesJobs.h"

#include "com/VnComText.h"
#include "core/VnGuiThread.h"

#include "vantria/VnPlugins.h"
#include "vantria/com/VnServerKit.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>

#include <atomic>
#include <cstdint>

namespace {

constexpr CLSID kJavaScannerClsid = VnGuid("{599B329E-2F55-402B-9607-0D764AE126EA}");
constexpr const char16_t *kJavaScannerProgId = u"JavaScanner.Scanner";
constexpr const char16_t *kJavaScannerVersion = u"1.1.0.0";
// Results above this size go through a file: one BSTR of that size is copied
// twice more on its way into the project.
constexpr qsizetype kLargestTextResult = 4 << 20;
// What EditOptions answers when it cannot show a dialog (no application, or
// not its thread): nothing was shown and nothing changed.
constexpr HRESULT kNoDialog = -1;

// A result written to a file in the temporary folder, which the program
// reads and deletes; empty when that cannot be done (the text goes instead).
QString JavaSpillToFile(const QByteArray &document) {
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/JavaScanner-XXXXXX.xml"));
  if (!file.open() || file.write(document) != document.size() || !file.flush())
    return {};
  const QString path = file.fileName();
  if (path.toLocal8Bit().size() > 255) // the program takes longer results for documents
    return {};
  file.setAutoRemove(false);
  return path;
}

void JavaSetScanResult(VARIANT *result, const QByteArray &document) {
  if (document.size() > kLargestTextResult) {
    const QString path = JavaSpillToFile(document);
    if (!path.isEmpty()) {
      VnSetVariantText(result, path);
      return;
    }
  }
  VnSetVariantText(result, QString::fromUtf8(document));
}

class TJavaScanner final : public TVnObject<IGeneralScanner, IID_IGeneralScanner> {
public:
  HRESULT Scan(VARIANT *options, std::int32_t, VARIANT *log, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!options || !log || !result)
        return E_POINTER;
      Start();
      const TVnScanOutcome outcome = VnScanProperties(VnVariantBstrText(options), FControl);
      VnSetVariantText(log, outcome.Log);
      switch (outcome.Result) {
      case TVnJobResult::Failed: return E_FAIL;
      case TVnJobResult::Aborted:
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = -1; // cancelled: the program merges nothing
        return S_OK;
      case TVnJobResult::Done: break;
      }
      JavaSetScanResult(result, outcome.Document);
      if (outcome.Request) {
        VariantClear(options);
        VnSetVariantText(options, *outcome.Request);
      }
      return S_OK;
    });
  }

  HRESULT Build(VARIANT *options, std::int32_t, BSTR languages, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!options || !result)
        return E_POINTER;
      Start();
      const TVnBuildOutcome outcome =
          VnBuildProperties(VnVariantBstrText(options), VnBstrText(languages), FControl);
      VnSetVariantText(result, outcome.Log);
      return outcome.Result == TVnJobResult::Failed ? E_FAIL : S_OK;
    });
  }

  HRESULT GetInfo(VARIANT *info) noexcept override {
    return VnComGuard([&] {
      if (!info)
        return E_POINTER;
      VnSetVariantText(info,
                  QStringLiteral("<info><name>Java Properties Scanner</name>"
                                 "<supported_file_extensions>*.properties</supported_file_extensions>"
                                 "<short_description>Java resource bundles (.properties files) in ISO-8859-1 "
                                 "or UTF-8: keys, values, comments, escapes and continuation lines; builds "
                                 "one localized bundle per language.</short_description></info>"));
      return S_OK;
    });
  }

  HRESULT GetStatus(VARIANT *status) noexcept override {
    return VnComGuard([&] {
      if (!status)
        return E_POINTER;
      VnSetVariantText(
          status,
          QStringLiteral("<status><percentage>%1</percentage></status>").arg(FControl.Percent.load()));
      return S_OK;
    });
  }

  HRESULT Abort() noexcept override {
    FControl.Aborted.store(true);
    return S_OK;
  }

  HRESULT EditOptions(VARIANT *options) noexcept override {
    return VnComGuard([&] {
      if (!options)
        return E_POINTER;
      if (!VnCanShowDialog())
        return kNoDialog;
      const std::optional<QString> changed = VnEditJavaOptions(VnVariantBstrText(options));
      if (changed) {
        VariantClear(options);
        VnSetVariantText(options, *changed);
      }
      return S_OK;
    });
  }

  HRESULT Reserved7() noexcept override { return E_NOTIMPL; }
  HRESULT Reserved8() noexcept override { return E_NOTIMPL; }

private:
  ~TJavaScanner() override = default;

  // An Abort from before this operation (the program aborts a build whose
  // request failed its checks, without starting it) must not stop this one.
  void Start() {
    FControl.Aborted.store(false);
    FControl.Percent.store(0);
  }

  TVnJobControl FControl;
};

} // namespace

VN_SERVER_EXPORTS(TJavaScanner, kJavaScannerClsid, kJavaScannerProgId, kJavaScannerVersion)
