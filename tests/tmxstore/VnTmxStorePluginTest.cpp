// The plug-in TmxStoreTM.so driven as the program drives a memory: created
// through the class registry by either of its names, set up silently,
// opened, asked, given translations to store and closed.

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "com/VnPluginRules.h"
#include "core/VnTmx.h"

#include "vantria/IGeneralTM.h"
#include "vantria/com/VnComPtr.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>

namespace {

class VnTmxStorePlugin : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    VnRegisterServer(QStringLiteral(VN_TMX_STORE_PLUGIN));
    CLSID byFile{}, byName{};
    ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("TmxStoreTM.TM"), &byFile), S_OK);
    ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("TmxStore.TM"), &byName), S_OK);
    ASSERT_TRUE(byFile == byName);
    void *object = nullptr;
    VnCreateInstance(byName, IID_IGeneralTM, &object);
    FMemory = TVnComPtr<IGeneralTM>::Attach(static_cast<IGeneralTM *>(object));
  }

  int Configure(const QString &configuration, const QString &source, const QString &target, int silent = 1) {
    TVnVariant result;
    EXPECT_EQ(FMemory->Setup(VnMakeBstr(configuration).Get(), VnMakeBstr(source).Get(),
                             VnMakeBstr(target).Get(), silent, result.Get()),
              S_OK);
    return VnVariantInt(*result.Get(), -99);
  }
  int Call(HRESULT (IGeneralTM::*method)(VARIANT *)) {
    TVnVariant result;
    EXPECT_EQ((FMemory.Get()->*method)(result.Get()), S_OK);
    return VnVariantInt(*result.Get(), -99);
  }
  int Store(const QString &native, const QString &translation, const QString &source = {},
            const QString &target = {}) {
    TVnVariant result;
    EXPECT_EQ(FMemory->Store(VnMakeBstr(native).Get(), VnMakeBstr(translation).Get(),
                             VnMakeBstr(source).Get(), VnMakeBstr(target).Get(), result.Get()),
              S_OK);
    return VnVariantInt(*result.Get(), -99);
  }
  QList<TVnTranslationCandidate> Lookup(const QString &text) {
    TVnVariant result;
    EXPECT_EQ(FMemory->Lookup(VnMakeBstr(text).Get(), result.Get()), S_OK);
    EXPECT_EQ(result.Get()->vt, VT_BSTR);
    return VnParseTranslations(VnVariantText(*result.Get()), QStringLiteral("TmxStoreTM.so"));
  }
  QString Text(int code) {
    TVnVariant text;
    EXPECT_EQ(FMemory->GetText(code, text.Get()), S_OK);
    return VnVariantText(*text.Get());
  }

  QTemporaryDir FDir;
  TVnComPtr<IGeneralTM> FMemory;
};

TEST_F(VnTmxStorePlugin, AnswersAsTheProgramExpects) {
  EXPECT_TRUE(VnPluginUsesUtf16(VnGetFileVersion(QStringLiteral(VN_TMX_STORE_PLUGIN))));
  const QString path = FDir.filePath(QStringLiteral("memory.tmx"));
  EXPECT_EQ(Configure(path, QStringLiteral("en_US"), QStringLiteral("de")), 0);
  EXPECT_EQ(VnConfigurationDisplayText(Text(0)), path);
  EXPECT_EQ(Call(&IGeneralTM::Open), 0);
  EXPECT_EQ(Store({}, {}, {}, {}), 0); // the program learns that the memory stores
  {
    TVnVariant a, b;
    EXPECT_EQ(FMemory->InquireA(0, a.Get()), S_OK);
    EXPECT_EQ(VnVariantInt(*a.Get(), -99), 0);
    EXPECT_EQ(FMemory->InquireB(nullptr, nullptr, nullptr, nullptr, b.Get()), S_OK);
    EXPECT_EQ(VnVariantInt(*b.Get(), -99), 0);
  }
  EXPECT_EQ(FMemory->Reserved9(), E_NOTIMPL);
  EXPECT_TRUE(Lookup(QStringLiteral("Open the file")).isEmpty());

  EXPECT_EQ(Store(QStringLiteral("Open the file"), QString::fromUtf8("Datei öffnen")), 0);
  EXPECT_EQ(Store(QStringLiteral("Open the file"), QStringLiteral("Datei aufmachen"), QStringLiteral("en-us"),
                  QStringLiteral("DE")),
            0); // replaces, no twin
  EXPECT_EQ(Store(QStringLiteral("Close the file"), QString::fromUtf8("Datei schließen")), 0);
  EXPECT_EQ(Lookup(QStringLiteral("Open the file")),
            (QList<TVnTranslationCandidate>{{QStringLiteral("Datei aufmachen"), 100, {}, {}}}));
  EXPECT_EQ(Lookup(QStringLiteral("Open a file")),
            (QList<TVnTranslationCandidate>{{QStringLiteral("Datei aufmachen"), 77, {}, {}}}));
  EXPECT_TRUE(Lookup(QString()).isEmpty());
  EXPECT_FALSE(QFile::exists(path));
  TVnVariant closed;
  EXPECT_EQ(FMemory->Close(1, closed.Get()), S_OK);
  EXPECT_EQ(VnTmxReadFile(path).Units.size(), 2);
}

TEST_F(VnTmxStorePlugin, ReportsFailuresAsResultCodesWithMessages) {
  EXPECT_EQ(
      Configure(FDir.filePath(QStringLiteral("no/folder/m.tmx")), QStringLiteral("en"), QStringLiteral("de")),
      -3);
  EXPECT_TRUE(Text(-3).contains(QStringLiteral("no/folder")));
  EXPECT_EQ(Text(0), QString()); // nothing was set up
  EXPECT_EQ(Call(&IGeneralTM::Open), -3);
  EXPECT_EQ(FMemory->Open(nullptr), E_POINTER);
}

TEST_F(VnTmxStorePlugin, TheDialogSetsUpOnlyOnTheGuiThread) {
  const QString first = FDir.filePath(QStringLiteral("first.tmx"));
  ASSERT_EQ(Configure(first, QStringLiteral("en"), QStringLiteral("de")), 0);
  const QString before = Text(0);
  // From a worker thread no dialog can show: as cancelled, nothing changes.
  EXPECT_EQ(std::async(std::launch::async,
                       [&] { return Configure(before, QStringLiteral("en"), QStringLiteral("de"), 0); })
                .get(),
            -1);
  EXPECT_EQ(Text(0), before);

  const QString chosen = FDir.filePath(QStringLiteral("chosen.tmx"));
  for (const bool accept : {false, true}) {
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileName"))->text(), first);
      dialog->findChild<QLineEdit *>(QStringLiteral("fileName"))->setText(chosen);
      dialog->findChild<QSpinBox *>(QStringLiteral("threshold"))->setValue(85);
      accept ? dialog->accept() : dialog->reject();
    });
    EXPECT_EQ(Configure(before, QStringLiteral("en"), QStringLiteral("de"), 0), accept ? 0 : -1);
  }
  EXPECT_EQ(VnConfigurationDisplayText(Text(0)), chosen);
  EXPECT_TRUE(Text(0).contains(QStringLiteral("<threshold>85</threshold>")));
}

} // namespace
