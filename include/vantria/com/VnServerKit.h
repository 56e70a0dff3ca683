#pragma once

// The parts every in-process server writes alike: the class factory, the
// registration of its classes and its version answer, and the six exports of
// a server of one class. A plug-in supplies its class; see VnServer.h for
// what the exports mean.

#include "vantria/com/VnServer.h"

#include <atomic>
#include <cstdint>

/// An object serving the one interface `TInterface` (whose IID is `Iid`):
/// its reference count and QueryInterface. It starts with one reference,
/// which TVnClassFactory gives up once the asked-for interface holds it.
template <typename TInterface, const IID &Iid> class TVnObject : public TInterface {
public:
  HRESULT QueryInterface(const IID &iid, void **object) noexcept override {
    return VnComGuard([&] {
      if (!object)
        return E_POINTER;
      if (iid != IID_IUnknown && iid != Iid) {
        *object = nullptr;
        return E_NOINTERFACE;
      }
      *object = static_cast<TInterface *>(this);
      AddRef();
      return S_OK;
    });
  }
  std::uint32_t AddRef() noexcept override { return ++FReferences; }
  std::uint32_t Release() noexcept override {
    const std::uint32_t left = --FReferences;
    if (left == 0)
      delete this;
    return left;
  }

protected:
  // Virtual here, after the interface's own entries: `delete this` reaches
  // the serving class's destructor without shifting the interface's table.
  virtual ~TVnObject() = default;

private:
  std::atomic<std::uint32_t> FReferences{1};
};

/// The one class factory of a server, making `TClass` objects. `TClass`
/// starts with one reference of its own, which the factory gives up once the
/// asked-for interface holds the object.
template <typename TClass> class TVnClassFactory final : public IClassFactory {
public:
  HRESULT QueryInterface(const IID &iid, void **object) noexcept override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // One static factory for the life of the module.
  std::uint32_t AddRef() noexcept override { return 2; }
  std::uint32_t Release() noexcept override { return 1; }
  HRESULT CreateInstance(IUnknown *outer, const IID &iid, void **object) noexcept override {
    return VnComGuard([&] {
      if (!object)
        return E_POINTER;
      *object = nullptr;
      if (outer)
        return CLASS_E_CLASSNOTAVAILABLE;
      auto *created = new TClass;
      const HRESULT hr = created->QueryInterface(iid, object);
      created->Release();
      return hr;
    });
  }
  HRESULT LockServer(std::int32_t) noexcept override { return S_OK; }
};

/// Adds (or removes) the class `clsid` under `progId` through the registrar
/// the host handed over; E_FAIL outside registration.
inline HRESULT VnRegisterServerClass(bool add, const char16_t *progId, const CLSID &clsid) {
  return VnComGuard([&] {
    IVnClassRegistrar *registrar = VnStoredClassRegistrar().load();
    if (!registrar)
      return E_FAIL;
    BSTR name = SysAllocString(progId);
    if (!name)
      return E_OUTOFMEMORY;
    const HRESULT hr = add ? registrar->AddClass(name, clsid) : registrar->RemoveClass(name, clsid);
    SysFreeString(name);
    return hr;
  });
}

/// Writes `text` ("1.2.0.0") into the empty variant `version`.
inline HRESULT VnAnswerFileVersion(VARIANT *version, const char16_t *text) {
  return VnComGuard([&] {
    if (!version)
      return E_POINTER;
    VariantInit(version);
    version->bstrVal = SysAllocString(text);
    if (!version->bstrVal)
      return E_OUTOFMEMORY;
    version->vt = VT_BSTR;
    return S_OK;
  });
}

/// The exports of a server of one class `CLASS` (clsid `CLSID_`), all but
/// its registration and version, for servers that answer those their own way.
#define VN_SERVER_CLASS_EXPORTS(CLASS, CLSID_)                                                         \
  namespace {                                                                                          \
  TVnClassFactory<CLASS> VnServerFactory;                                                              \
  }                                                                                                    \
  VN_EXPORT HRESULT DllGetClassObject(const CLSID &clsid, const IID &iid, void **object) {             \
    return VnComGuard([&] {                                                                            \
      if (!object)                                                                                     \
        return E_POINTER;                                                                              \
      *object = nullptr;                                                                               \
      return clsid == CLSID_ ? VnServerFactory.QueryInterface(iid, object) : CLASS_E_CLASSNOTAVAILABLE; \
    });                                                                                                \
  }                                                                                                    \
  VN_EXPORT HRESULT DllCanUnloadNow() { return S_FALSE; }                                              \
  VN_EXPORT HRESULT VnSetClassRegistrar(IVnClassRegistrar *registrar) {                                \
    VnStoredClassRegistrar().store(registrar);                                                         \
    return S_OK;                                                                                       \
  }

/// All six exports of a server of one class `CLASS` (clsid `CLSID_`) under
/// the ProgID `PROGID`, reporting the version `VERSION` (u"1.2.0.0").
#define VN_SERVER_EXPORTS(CLASS, CLSID_, PROGID, VERSION)                                              \
  VN_SERVER_CLASS_EXPORTS(CLASS, CLSID_)                                                               \
  VN_EXPORT HRESULT DllRegisterServer() { return VnRegisterServerClass(true, PROGID, CLSID_); }         \
  VN_EXPORT HRESULT DllUnregisterServer() { return VnRegisterServerClass(false, PROGID, CLSID_); }      \
  VN_EXPORT HRESULT VnGetFileVersion(VARIANT *version) { return VnAnswerFileVersion(version, VERSION); }
