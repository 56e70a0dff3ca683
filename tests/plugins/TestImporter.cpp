// An importer for the tests: each operation answers what the test sets.

#include "VnTestPlugin.h"

namespace {

// The operation numbers follow the interface's table: Enable 1, Disable 2, Setup 3, Translate 4,
// GetText 5, Reserved6 6; Reserved7 has no number and cannot be steered.
class TImporter final : public vntest::TObject<IGeneralImporter, IID_IGeneralImporter> {
public:
  HRESULT Enable(VARIANT *result) noexcept override { return FBehaviours.Run(1, result); }
  HRESULT Disable(VARIANT *result) noexcept override { return FBehaviours.Run(2, result); }
  HRESULT Setup(BSTR configuration, BSTR source, BSTR target, std::int32_t silent, VARIANT *result) noexcept override {
    return vntest::RunSetup(FBehaviours, configuration, source, target, silent, result);
  }
  HRESULT Translate(BSTR text, BSTR context, VARIANT *result) noexcept override {
    return VnComGuard([&] {
      // The arguments are recorded before Run, so LastArguments shows this call even when the test
      // made the operation fail or throw; the trailing 0 appears as a last "|0", as in "third||0".
      FBehaviours.Record(4, {text, context}, 0);
      return FBehaviours.Run(4, result);
    });
  }
  HRESULT GetText(std::int32_t, VARIANT *text) noexcept override { return FBehaviours.Run(5, text); }
  HRESULT Reserved6(VARIANT *result) noexcept override { return FBehaviours.Run(6, result); }
  HRESULT Reserved7() noexcept override { return E_NOTIMPL; }
};

} // namespace

// Exports the class under CLSID_VnTestImporter and the ProgID the tests register and ask for by
// name.
VN_TEST_PLUGIN_EXPORTS(TImporter, CLSID_VnTestImporter, u"TestImporter.Importer")
