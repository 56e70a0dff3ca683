// The scanner object of gettext catalogs and the exports of its library,
// PoScanner.so, whose ProgID is PoScanner.Scanner. The work is done by vn_po;
// this file only honours the contract: texts in and out as BSTRs, no
// exception across the boundary, status and abort from another thread.

#include "VnPoOptionsForm.h"
#include "VnPoRun.h"

#include "com/VnComText.h"
#include "core/VnGuiThread.h"

#include "vantria/IGeneralScanner.h"
#include "vantria/com/VnCom.h"
#include "vantria/com/VnServerKit.h"


#include <atomic>

namespace {

inline constexpr CLSID CLSID_VnPoScanner = VnGuid("{935D248E-3601-4CF3-8CD9-6D5A92A46752}");
constexpr char16_t kPoProgId[] = u"PoScanner.Scanner";
// At least 1.1.0.0, so that the program passes options as UTF-16.
constexpr char16_t kPoVersion[] = u"1.1.0.0";

class TVnPoScanner final : public TVnObject<IGeneralScanner, IID_IGeneralScanner> {
public:
  // A failed scan answers E_FAIL with the report in `log`, so that the
  // program tells the user which file and line are at fault.
  HRESULT Scan(VARIANT *options, std::int32_t, VARIANT *log, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!log || !result)
        return E_POINTER;
      const TVnPoOutcome outcome = VnPoRunScan(VnVariantBstrText(options), FControl);
      VnSetVariantText(log, outcome.Report);
      if (outcome.Aborted)
        VnSetVariantInt(result, -1); // cancelled
      else if (outcome.Succeeded)
        VnSetVariantText(result, outcome.Result);
      return outcome.Succeeded ? S_OK : E_FAIL;
    });
  }

  HRESULT Build(VARIANT *options, std::int32_t, BSTR languages, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      const QString codes = languages ? QString::fromUtf16(languages, qsizetype(SysStringLen(languages))) : QString();
      const TVnPoOutcome outcome = VnPoRunBuild(VnVariantBstrText(options), codes, FControl);
      VnSetVariantText(result, outcome.Report);
      return outcome.Succeeded ? S_OK : E_FAIL;
    });
  }

  HRESULT GetInfo(VARIANT *info) noexcept override {
    return VnComGuard([&] {
      if (!info)
        return E_POINTER;
      VnSetVariantText(info, QStringLiteral("<info><name>PO Scanner</name>"
                                     "<supported_file_extensions>*.po;*.pot</supported_file_extensions>"
                                     "<short_description>Scans gettext PO and POT catalogs and builds translated "
                                     "catalogs.</short_description></info>"));
      return S_OK;
    });
  }

  HRESULT GetStatus(VARIANT *status) noexcept override {
    return VnComGuard([&] {
      if (!status)
        return E_POINTER;
      VnSetVariantText(status, QStringLiteral("<status><percentage>%1</percentage></status>").arg(FControl.Percent.load()));
      return S_OK;
    });
  }

  HRESULT Abort() noexcept override {
    FControl.Abort.store(true);
    return S_OK;
  }

  // Without an application on this thread no dialog can be shown: the
  // options stay as they are, as when the user cancels.
  HRESULT EditOptions(VARIANT *options) noexcept override {
    return VnComGuard([&] {
      if (!options)
        return E_POINTER;
      if (!VnCanShowDialog())
        return S_FALSE;
      QString edited;
      if (!VnPoEditOptions(VnVariantBstrText(options), edited))
        return S_OK;
      VariantClear(options);
      VnSetVariantText(options, edited);
      return S_OK;
    });
  }

  HRESULT Reserved7() noexcept override { return E_NOTIMPL; }
  HRESULT Reserved8() noexcept override { return E_NOTIMPL; }

private:
  ~TVnPoScanner() override = default;

  TVnPoRunControl FControl;
};

} // namespace

VN_SERVER_EXPORTS(TVnPoScanner, CLSID_VnPoScanner, kPoProgId, kPoVersion)
