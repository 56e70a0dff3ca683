// The TMX memory object and the exports of its library, TmxStoreTM.so. The
// work is done by TVnTmxStoreSession; this file only honours the contract:
// texts in and out as BSTRs, no exception across the boundary, the set-up
// dialog only on the GUI thread. It registers under both names a memory must
// answer to: "TmxStoreTM.TM" by its file name, "TmxStore.TM" by which the
// program asks for the TMX memory.

#include "VnTmxStoreForm.h"
#include "VnTmxStoreSession.h"

#include "com/VnComText.h"
#include "core/VnError.h"
#include "core/VnGuiThread.h"

#include "vantria/IGeneralTM.h"
#include "vantria/com/VnCom.h"
#include "vantria/com/VnServerKit.h"



namespace {

inline constexpr CLSID CLSID_VnTmxStore = VnGuid("{6F0C2B7E-94A3-4D15-8E6B-2C9D71A4F358}");
// At least 1.1.0.0, so that the program reads Lookup answers as UTF-16.
constexpr char16_t kTmxStoreVersion[] = u"1.1.0.0";

class TVnTmxStoreTM final : public TVnObject<IGeneralTM, IID_IGeneralTM> {
public:
  HRESULT Open(VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      VnSetVariantInt(result, FSession.Open());
      return S_OK;
    });
  }

  HRESULT Close(std::int32_t, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      const int closed = FSession.Close();
      if (result)
        VnSetVariantInt(result, closed);
      return S_OK;
    });
  }

  HRESULT Setup(BSTR configuration, BSTR source, BSTR target, std::int32_t silent,
                VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      QString chosen = VnBstrText(configuration);
      if (silent == 0) {
        if (!VnCanShowDialog()) {
          VnSetVariantInt(result, -1);
          return S_OK;
        }
        TVnTmxStoreConfig current;
        try {
          current = VnTmxStoreParseConfig(chosen);
        } catch (const EVnError &) {
          // A broken string is replaced by what the user picks.
        }
        const std::optional<TVnTmxStoreConfig> edited = VnTmxStoreEditConfig(current);
        if (!edited) {
          VnSetVariantInt(result, -1);
          return S_OK;
        }
        chosen = VnTmxStoreConfigText(*edited);
      }
      VnSetVariantInt(result, FSession.Setup(chosen, VnBstrText(source), VnBstrText(target)));
      return S_OK;
    });
  }

  HRESULT Lookup(BSTR text, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      VnSetVariantText(result, FSession.Lookup(VnBstrText(text)));
      return S_OK;
    });
  }

  HRESULT Store(BSTR native, BSTR translation, BSTR source, BSTR target, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      VnSetVariantInt(result, FSession.Store(VnBstrText(native), VnBstrText(translation), VnBstrText(source),
                                       VnBstrText(target)));
      return S_OK;
    });
  }

  HRESULT InquireA(std::int32_t, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (result)
        VnSetVariantInt(result, 0);
      return S_OK;
    });
  }

  HRESULT InquireB(BSTR, BSTR, BSTR, BSTR, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (result)
        VnSetVariantInt(result, 0);
      return S_OK;
    });
  }

  HRESULT GetText(std::int32_t code, VARIANT *text) noexcept override {
    return VnComGuard([&] {
      if (!text)
        return E_POINTER;
      VnSetVariantText(text, FSession.Text(code));
      return S_OK;
    });
  }

  HRESULT Reserved9() noexcept override { return E_NOTIMPL; }

private:
  ~TVnTmxStoreTM() override = default;

  TVnTmxStoreSession FSession;
};

HRESULT TmxRegisterBothNames(bool add) {
  const HRESULT byFile = VnRegisterServerClass(add, u"TmxStoreTM.TM", CLSID_VnTmxStore);
  return FAILED(byFile) ? byFile : VnRegisterServerClass(add, u"TmxStore.TM", CLSID_VnTmxStore);
}

} // namespace

VN_SERVER_CLASS_EXPORTS(TVnTmxStoreTM, CLSID_VnTmxStore)
VN_EXPORT HRESULT DllRegisterServer() {
  return TmxRegisterBothNames(true);
}
VN_EXPORT HRESULT DllUnregisterServer() {
  return TmxRegisterBothNames(false);
}
VN_EXPORT HRESULT VnGetFileVersion(VARIANT *version) {
  return VnAnswerFileVersion(version, kTmxStoreVersion);
}
