// The machine-translation importer object and the exports of its library,
// MtWebImporter.so. The work is done by TImporter (VnMtImporter.h) with the
// real web client and dialog; this file only honours the contract: texts in
// and out as BSTRs, no exception across the boundary, the dialog only on the
// GUI thread.

#include "VnConfDialog.h"
#include "VnMtImporter.h"
#include "web/VnWebTranslator.h"

#include "com/VnComText.h"
#include "core/VnMessages.h"

#include "vantria/IGeneralImporter.h"
#include "vantria/com/VnCom.h"
#include "vantria/com/VnServerKit.h"

#include <QMessageBox>

#include <cstdint>

namespace {

inline constexpr CLSID CLSID_MtWebImporter = VnGuid("{55D72A6C-8E7C-4AC8-B907-9FF9632EC2F9}");
constexpr char16_t kMtWebImporterVersion[] = u"1.1.0.0";

// The plug-in has its own copy of the message interface, which nobody else
// installs: while its dialog is open, its messages go to real boxes.
class TMtWidgetMessageBoxes final : public TVnMessageBoxes {
public:
  TMtWidgetMessageBoxes() : FPrevious(VnSetMessageBoxes(this)) {}
  ~TMtWidgetMessageBoxes() override { VnSetMessageBoxes(FPrevious); }
  TMtWidgetMessageBoxes(const TMtWidgetMessageBoxes &) = delete;
  TMtWidgetMessageBoxes &operator=(const TMtWidgetMessageBoxes &) = delete;

  TVnMsgButton Show(const TVnMessage &message) override {
    QMessageBox::warning(nullptr, VnMessageCaption(message), message.Text);
    return TVnMsgButton::OK;
  }

private:
  TVnMessageBoxes *FPrevious;
};

bool MtEditWithDialog(TGoogleOptions &options) {
  TMtWidgetMessageBoxes boxes;
  return VnMtEditOptions(options, TestConnection);
}

} // namespace

// A named namespace keeps the COM class apart from the logic class of the same name.
namespace MtWebImporter {

class TImporter final : public TVnObject<IGeneralImporter, IID_IGeneralImporter> {
public:
  HRESULT Enable(VARIANT *result) noexcept override {
    return VnComGuard([&] {
      FImporter.Enable();
      if (result)
        VnSetVariantInt(result, 0);
      return S_OK;
    });
  }

  HRESULT Disable(VARIANT *result) noexcept override {
    return VnComGuard([&] {
      FImporter.Disable();
      if (result)
        VnSetVariantInt(result, 0);
      return S_OK;
    });
  }

  HRESULT Setup(BSTR configuration, BSTR source, BSTR target, std::int32_t silent,
                VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      VnSetVariantInt(result,
               FImporter.Setup(VnBstrText(configuration), VnBstrText(source), VnBstrText(target), silent != 0));
      return S_OK;
    });
  }

  HRESULT Translate(BSTR text, BSTR, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      VnSetVariantText(result, FImporter.Translate(VnBstrText(text)));
      return S_OK;
    });
  }

  HRESULT GetText(std::int32_t code, VARIANT *text) noexcept override {
    return VnComGuard([&] {
      if (!text)
        return E_POINTER;
      VnSetVariantText(text, FImporter.Text(code));
      return S_OK;
    });
  }

  HRESULT Reserved6(VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (result)
        VariantInit(result);
      return S_OK;
    });
  }

  HRESULT Reserved7() noexcept override { return E_NOTIMPL; }

private:
  ~TImporter() override = default;

  ::TImporter FImporter{TranslateText, MtEditWithDialog};
};

} // namespace MtWebImporter

VN_SERVER_EXPORTS(MtWebImporter::TImporter, CLSID_MtWebImporter, u"MtWebImporter.Importer",
                  kMtWebImporterVersion)
