// The plug-in MtWebImporter.so driven through the class registry as the
// program drives an importer. No request leaves the machine: translations are
// asked only while disabled, or of a closed local port.

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "com/VnPluginRules.h"

#include "vantria/IGeneralImporter.h"
#include "vantria/com/VnComPtr.h"

#include <QString>

#include <gtest/gtest.h>

#include <future>

namespace {

class VnMtWebImporterPlugin : public ::testing::Test {
protected:
  // Registers the plug-in library, resolves the ProgID to its class id, checks that id against the
  // fixed GUID and creates the object through IGeneralImporter; Attach wraps the returned pointer.
  void SetUp() override {
    VnRegisterServer(QStringLiteral(VN_MT_WEB_IMPORTER_PLUGIN));
    CLSID clsid{};
    ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("MtWebImporter.Importer"), &clsid), S_OK);
    ASSERT_TRUE(clsid == VnGuid("{55D72A6C-8E7C-4AC8-B907-9FF9632EC2F9}"));
    void *object = nullptr;
    VnCreateInstance(clsid, IID_IGeneralImporter, &object);
    FImporter = TVnComPtr<IGeneralImporter>::Attach(static_cast<IGeneralImporter *>(object));
    ASSERT_TRUE(FImporter);
  }

  // The result VARIANT is read as an integer, with -99 when no integer came back, so -99 in a
  // failure message points at the variant rather than at Setup.
  int Configure(const QString &configuration, int silent) {
    TVnVariant result;
    EXPECT_EQ(FImporter->Setup(VnMakeBstr(configuration).Get(), VnMakeBstr(QStringLiteral("en")).Get(),
                               VnMakeBstr(QStringLiteral("es")).Get(), silent, result.Get()),
              S_OK);
    return VnVariantInt(*result.Get(), -99);
  }
  QString Translate(const QString &text) {
    TVnVariant result;
    // No second argument is passed; the result must still be a BSTR.
    EXPECT_EQ(FImporter->Translate(VnMakeBstr(text).Get(), nullptr, result.Get()), S_OK);
    EXPECT_EQ(result.Get()->vt, VT_BSTR);
    return VnVariantText(*result.Get());
  }
  QString Text(int code) {
    TVnVariant text;
    EXPECT_EQ(FImporter->GetText(code, text.Get()), S_OK);
    return VnVariantText(*text.Get());
  }

  TVnComPtr<IGeneralImporter> FImporter;
};

// While disabled, Translate returns a result element with no native child. Code 5 has no message.
// The options from Text(0) fed back to Setup reproduce themselves. Reserved6 answers VT_EMPTY, and
// Setup with null pointers answers E_POINTER.
TEST_F(VnMtWebImporterPlugin, AnswersTheContract) {
  EXPECT_TRUE(VnPluginUsesUtf16(VnGetFileVersion(QStringLiteral(VN_MT_WEB_IMPORTER_PLUGIN))));
  // Disabled: the empty document, without a request.
  const QString disabled = Translate(QStringLiteral("Save &As"));
  EXPECT_TRUE(disabled.contains(QStringLiteral("<result")));
  EXPECT_FALSE(disabled.contains(QStringLiteral("<native")));
  EXPECT_EQ(Configure(QStringLiteral("xyz"), 1), -3);
  EXPECT_EQ(Text(-3), QStringLiteral("Illegal configuration string"));
  EXPECT_EQ(Text(5), QString());
  EXPECT_EQ(Configure(QString(), 1), 0);
  const QString options = Text(0);
  EXPECT_TRUE(options.contains(QStringLiteral("<filename>Google machine translations</filename>")));
  EXPECT_EQ(Configure(options, 1), 0);
  EXPECT_EQ(Text(0), options);

  TVnVariant reserved;
  EXPECT_EQ(FImporter->Reserved6(reserved.Get()), S_OK);
  EXPECT_EQ(reserved.Get()->vt, VT_EMPTY);
  EXPECT_EQ(FImporter->Setup(nullptr, nullptr, nullptr, 1, nullptr), E_POINTER);
}

// Both an illegal and an empty configuration would open the dialog when not silent. Off the GUI
// thread that dialog counts as cancelled, so both return -1.
TEST_F(VnMtWebImporterPlugin, NoDialogOffTheGuiThread) {
  // The host's worker may call Setup; the dialog then answers "cancelled".
  EXPECT_EQ(std::async(std::launch::async, [this] { return Configure(QStringLiteral("xyz"), 0); }).get(), -1);
  EXPECT_EQ(std::async(std::launch::async, [this] { return Configure(QString(), 0); }).get(), -1);
}

// With the importer enabled and a self-hosted endpoint on loopback port 9, Translate still
// succeeds but returns a result with no lang candidate.
TEST_F(VnMtWebImporterPlugin, AnUnreachableServiceGivesTheEmptyDocument) {
  TVnVariant result;
  ASSERT_EQ(FImporter->Enable(result.Get()), S_OK);
  // Port 9 on the loopback: nobody answers there.
  EXPECT_EQ(Configure(QStringLiteral("<?xml version=\"1.0\"?><options><service>selfhosted</service>"
                                     "<endpoint>http://127.0.0.1:9</endpoint></options>"),
                      1),
            0);
  const QString answer = Translate(QStringLiteral("Hello"));
  EXPECT_TRUE(answer.contains(QStringLiteral("<result")));
  EXPECT_FALSE(answer.contains(QStringLiteral("<lang")));
}

} // namespace
