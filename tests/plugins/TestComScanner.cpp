// A plug-in for the tests of the COM layer: built from the public headers only,
// loaded through the real loader.

#include "IVnTestEcho.h"
#include "VnTestPlugin.h"

#include "vantria/com/VnCom.h"

#include <atomic>
#include <stdexcept>

namespace {

// Number of TEcho objects alive, counted up by the constructor and down by the destructor;
// DllCanUnloadNow answers S_OK only when it is back at zero, and LiveObjects lets a test read it
// through the interface.
std::atomic<int> LiveCount{0};

class TEcho final : public TVnObject<IVnTestEcho, IID_IVnTestEcho> {
public:
  TEcho() { ++LiveCount; }

  HRESULT Echo(BSTR text, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      if (!result)
        return E_POINTER;
      // The copy takes SysStringLen(text) characters, so embedded nulls survive; a null copy
      // counts as out of memory only when text was given, since a null input may come back as a
      // null BSTR, which reads as empty.
      BSTR copy = SysAllocStringLen(text, SysStringLen(text));
      if (!copy && text)
        throw std::bad_alloc();
      result->vt = VT_BSTR;
      result->bstrVal = copy;
      return S_OK;
    });
  }
  // how 1 throws an ordinary exception, 2 bad_alloc, 0 answers S_OK and any other value
  // E_INVALIDARG; the throws happen inside VnComGuard, so what the caller gets back is whatever
  // the guard makes of them.
  HRESULT Fail(std::int32_t how) noexcept override {
    return VnComGuard([&] {
      if (how == 1)
        throw std::runtime_error("asked to fail");
      if (how == 2)
        throw std::bad_alloc();
      return how == 0 ? S_OK : E_INVALIDARG;
    });
  }
  HRESULT LiveObjects(VARIANT *count) noexcept override {
    return VnComGuard([&] {
      if (!count)
        return E_POINTER;
      count->vt = VT_I4;
      count->lVal = LiveCount.load();
      return S_OK;
    });
  }

private:
  // Private, so an echo object ends only through its reference count, which also keeps LiveCount
  // in step with the objects the host still holds.
  ~TEcho() override { --LiveCount; }
};

TVnClassFactory<TEcho> Factory;

const char16_t ProgId[] = u"TestComScanner.Scanner";

} // namespace

// *object is cleared before any check, so a caller sees a null pointer on every failure; only
// CLSID_VnTestEcho is served, and the factory's QueryInterface decides which interface is handed
// out.
VN_EXPORT HRESULT DllGetClassObject(const CLSID &clsid, const IID &iid, void **object) {
  return VnComGuard([&] {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    if (!(clsid == CLSID_VnTestEcho))
      return CLASS_E_CLASSNOTAVAILABLE;
    return Factory.QueryInterface(iid, object);
  });
}

VN_EXPORT HRESULT DllCanUnloadNow() {
  return VnComGuard([] { return LiveCount.load() == 0 ? S_OK : S_FALSE; });
}

// The registrar is kept for later registration calls; null is stored like any other value.
VN_EXPORT HRESULT VnSetClassRegistrar(IVnClassRegistrar *registrar) {
  return VnComGuard([&] {
    VnStoredClassRegistrar().store(registrar);
    return S_OK;
  });
}

VN_EXPORT HRESULT DllRegisterServer() { return VnRegisterServerClass(true, ProgId, CLSID_VnTestEcho); }

VN_EXPORT HRESULT DllUnregisterServer() { return VnRegisterServerClass(false, ProgId, CLSID_VnTestEcho); }

VN_EXPORT HRESULT VnGetFileVersion(VARIANT *version) {
  return VnComGuard([&] {
    if (!version)
      return E_POINTER;
    // A fixed version text, so tests can compare it exactly.
    BSTR text = SysAllocString(u"1.2.3.4");
    if (!text)
      return E_OUTOFMEMORY;
    version->vt = VT_BSTR;
    version->bstrVal = text;
    return S_OK;
  });
}
