// The Project menu's checking commands through the data module: the integrity
// check's report box, and Validate/Correct over the test importer.

#include "ui/shell/VnProjectCommands.h"
#include "ui/commands/VnCommandCatalogue.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"

#include "VnTestControlHelpers.h"
#include "VnUiFixture.h"

#include <QAction>

namespace {

class VnProjectCommandsTest : public VnUiTest {
protected:
  /// A project whose target names its native language and is translated into
  /// every project language, holding `native` as stored: what the integrity
  /// check finds sound unless the stored text is broken.
  QString WriteCheckedProject(const QString &name, const char *native) {
    const QString path = Path(name);
    const QByteArray xml =
        QByteArray("<xml><targets><target><options><filename>a.rc</filename><encodings>"
                   "<native_encoding><code>en</code></native_encoding><output_language_list>"
                   "<language><code>de</code></language></output_language_list></encodings>"
                   "</options><stringdata><row name=\"r\"><native>") +
        native +
        "</native></row></stringdata></target></targets>"
        "<languages active=\"0\"><language>de</language></languages></xml>";
    EXPECT_TRUE(VnTestWriteBytes(path, xml));
    return path;
  }
  QAction *Command(const char *name) { return FData->Commands().Action(QLatin1String(name)); }
};

TEST_F(VnProjectCommandsTest, IntegrityCheckShowsItsReportAndKeepsTheRepairsUnsaved) {
  const struct {
    const char *Name;
    const char *Native; // as stored
    const char *Report;
    bool Repaired;
  } cases[] = {
      {"sound", "&quot;Hello&quot;", "No errors found in project file.", false},
      // A raw quote inside and none around: three repairs.
      {"broken", "Say \"hi",
       "Row quots check: 3 errors found and corrected\r\n"
       "Scanner languages check: No errors found.\r\n",
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDataModule &data = Start();
    ASSERT_TRUE(data.OpenProject(WriteCheckedProject(QStringLiteral("p.v7p"), c.Native)));
    ASSERT_TRUE(Command("aProjectCheck")->isEnabled());
    const qsizetype before = FMessages.Shown().size();
    Command("aProjectCheck")->trigger();
    const QList<TVnMessage> shown = FMessages.Shown().mid(before);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, QString::fromUtf8(c.Report));
    EXPECT_EQ(shown[0].Type, TVnMsgType::Information);
    EXPECT_EQ(shown[0].HelpContext, hcIntegrityReport);
    EXPECT_EQ(data.Project().Modified(), c.Repaired);
    EXPECT_EQ(Command("aFileSave")->isEnabled(), c.Repaired);
    EXPECT_FALSE(data.Project().Updating());
    data.Project().SetModified(false); // no save question at the end
    Stop();
  }
  // Without a project there is nothing to check.
  Start();
  EXPECT_FALSE(Command("aProjectCheck")->isEnabled());
}

TEST_F(VnProjectCommandsTest, ValidateCorrectFillsTheRowAndReportsAndAFailingImporterIsNamed) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(
      WriteRows(QStringLiteral("p.v7p"), "<row name=\"a\"><native>&quot;One&quot;</native></row>")));
  VnRegisterServer(QStringLiteral(VN_TEST_IMPORTER_PLUGIN));
  TVnImporterConfig &importer = data.ImporterManager().AddConfig();
  importer.ClassId = VnGuidText(CLSID_VnTestImporter);
  importer.CreateObject();
  data.ImporterManager().SetEnabled(importer, true);
  TVnComPtr<IVnTestControl> control = VnControlOf(importer.Importer());
  VnAnswerText(control.Get(), opImpTranslate,
               QStringLiteral("<r><translations><t>Eins</t></translations></r>"));
  // Both commands are hidden: Qt keeps their actions disabled, and their keys
  // run them while the rules allow it.
  ASSERT_TRUE(data.Commands().Available(QStringLiteral("aProjectValidateCorrect")));
  emit Command("aProjectValidateCorrect")->triggered();
  EXPECT_EQ(data.Project().GetRowValue(0, rfTranslation), QStringLiteral("Eins"));
  EXPECT_TRUE(data.Project().Modified());
  EXPECT_TRUE(Command("aFileSave")->isEnabled());
  EXPECT_TRUE(data.Reports().HasReport());
  EXPECT_EQ(data.Reports().LastType(), TVnReportType::TranslationValidation);
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  // A failing importer ends the run with its name in the error box.
  ASSERT_EQ(control->SetFailure(opImpTranslate, E_FAIL), S_OK);
  emit Command("aProjectValidate")->triggered();
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown().first().Type, TVnMsgType::Error);
  EXPECT_TRUE(FMessages.Shown().first().Text.contains(importer.PluginName()));
  EXPECT_FALSE(data.Project().Updating());
  data.Project().SetModified(false);
}

} // namespace
