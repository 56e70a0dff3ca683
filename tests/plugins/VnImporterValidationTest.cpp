// Validate and Validate/Correct over the test importer: which rows are warned
// about, which are filled, and how a plug-in failure ends the run.

#include "plugins/VnImporterValidation.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "core/VnError.h"
#include "plugins/VnImporterManager.h"
#include "project/VnReportSink.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "VnProjectFixture.h"
#include "VnTestControlHelpers.h"

#include <gtest/gtest.h>

namespace {

// Rows: r0 translated like the answer but for case; r1 translated otherwise;
// r2 untranslated; r3 untranslated and read-only.
const char *kValidationProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<xml version="1.0.0.0">
  <targets>
    <target>
      <options><filename>one.txt</filename>
        <encodings><native_encoding><code>en</code></native_encoding></encodings></options>
      <stringdata>
        <row name="r0"><native>&quot;Open&quot;</native><lang id="de">&quot;oeffnen&quot;</lang></row>
        <row name="r1"><native>&quot;Close&quot;</native><lang id="de">&quot;Zu&quot;</lang></row>
        <row name="r2"><native>&quot;Save&quot;</native></row>
        <row name="r3" readonly="yes"><native>&quot;Quit&quot;</native></row>
      </stringdata>
    </target>
  </targets>
  <languages active="0"><language>de</language><language>fr</language></languages>
</xml>
)";

/// Keeps what a run hands to the report manager.
class TRecordingSink final : public TVnReportSink {
public:
  // 'S' and 'F' record the order of the start and finish stamps.
  void StampTime(bool start) override { Stamps += start ? 'S' : 'F'; }
  void AddEventsFromText(const QString &text, TVnReportType type) override {
    Events += text;
    Types.append(type);
  }
  // Events given as XML only record their type, so Events holds text events alone.
  void AddEvents(pugi::xml_node, TVnReportType type) override { Types.append(type); }
  void AddTargetEvent(const QString &, const QString &, int) override {}
  void AddMessage(const QString &, int) override {}
  void AddLanguage(const QString &) override {}
  void Cancelled() override {}
  void Aborted() override {}
  void Produce(TVnReportType, bool) override {}

  QString Stamps;
  QString Events;
  QList<TVnReportType> Types;
};

// Each fixture has one project with target 0 selected and one enabled test importer, whose control
// lets a test set the answers.
struct TValidationFixture {
  TVnV7Project Project;
  TVnImporterManager Importers;
  TVnComPtr<IVnTestControl> Importer;
  TRecordingSink Reports;

  TValidationFixture() {
    VnLoadProjectText(Project, kValidationProject);
    Project.Targets().SetItemIndex(0);
    VnRegisterServer(QStringLiteral(VN_TEST_IMPORTER_PLUGIN));
    TVnImporterConfig &importer = Importers.AddConfig();
    importer.ClassId = VnGuidText(CLSID_VnTestImporter);
    importer.CreateObject();
    Importers.SetEnabled(importer, true);
    Importer = VnControlOf(importer.Importer());
  }
  // The same answer is given for every row asked.
  void Answer(const QString &translations) {
    VnAnswerText(Importer.Get(), opImpTranslate,
                 QStringLiteral("<r><translations>%1</translations></r>").arg(translations));
  }
  QString Translation(int row) { return Project.GetRowValue(row, rfTranslation); }
};

// Every row gets the same answer, "Oeffnen". r0 differs only in case and draws no warning. r1
// differs and is warned about once. With Correct, only r2 is filled, because it is empty and
// writable, while read-only r3 is asked but never written. Several answers warn for each of the 4
// rows and fill nothing.
TEST(VnImporterValidation, ASingleAnswerWarnsOnADifferentTranslationAndCorrectFillsWritableEmptyRows) {
  const struct {
    const char *Name;
    const char *Answers;
    bool Correct;
    int Different, Multiple, Written;
    const char *Row2; // its translation afterwards
  } cases[] = {
      {"validate", "<t match=\"100\">Oeffnen</t>", false, 1, 0, 0, ""},
      {"correct", "<t match=\"100\">Oeffnen</t>", true, 1, 0, 1, "Oeffnen"},
      // A blank answer is no translation: it neither disagrees nor fills.
      {"blank answer", "<t match=\"100\"></t>", true, 0, 0, 0, ""},
      {"several answers", "<t match=\"100\">Eins</t><t match=\"90\">Zwei</t>", true, 0, 4, 0, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TValidationFixture f;
    f.Answer(QLatin1String(c.Answers));
    TVnImporterValidation validation(f.Project, f.Importers, f.Reports);
    const TVnImporterValidationCounts counts = validation.Run(c.Correct);
    EXPECT_EQ(counts.Rows, 4);
    EXPECT_EQ(counts.Different, c.Different);
    EXPECT_EQ(counts.Multiple, c.Multiple);
    EXPECT_EQ(counts.Written, c.Written);
    EXPECT_EQ(f.Translation(0), QStringLiteral("oeffnen"));
    EXPECT_EQ(f.Translation(1), QStringLiteral("Zu"));
    EXPECT_EQ(f.Translation(2), QLatin1String(c.Row2));
    EXPECT_EQ(f.Translation(3), QString()); // read-only: never written
    // The project is marked modified only when a row was written, and each written row gets the
    // status "auto".
    EXPECT_EQ(f.Project.Modified(), c.Written > 0);
    if (c.Written > 0) {
      EXPECT_EQ(f.Project.GetRowValue(2, rfTransStatus), QStringLiteral("auto"));
    }
    EXPECT_FALSE(f.Project.Updating());
    // Each row's native text went with its name as the context.
    EXPECT_EQ(VnCalls(f.Importer.Get(), opImpTranslate), 4);
    // The last row asked is r3, as "native|row name|0", which shows that read-only rows are still
    // asked.
    EXPECT_EQ(VnLastArguments(f.Importer.Get(), opImpTranslate), QStringLiteral("Quit|r3|0"));
    // One report, opened and closed, of the translation validation.
    EXPECT_EQ(f.Reports.Stamps, QStringLiteral("SF"));
    ASSERT_EQ(f.Reports.Types.size(), 1);
    EXPECT_EQ(f.Reports.Types.first(), TVnReportType::TranslationValidation);
    const QString &events = f.Reports.Events;
    EXPECT_TRUE(events.contains(QStringLiteral("Starting Validation...")));
    EXPECT_TRUE(events.contains(QStringLiteral("Validation Finished")));
    // The warning may quote the text escaped or plain, so both forms are counted.
    EXPECT_EQ(
        events.count(QStringLiteral("Importer returns different translation for text &quot;Close&quot;")) +
            events.count(QStringLiteral("Importer returns different translation for text \"Close\"")),
        c.Different);
    EXPECT_EQ(events.count(QStringLiteral("There are multiple translations for text")), c.Multiple);
  }
}

TEST(VnImporterValidation, APluginFailureEndsTheRunNamingThePluginWithTheSelectionRestored) {
  TValidationFixture f;
  f.Answer(QStringLiteral("<t match=\"100\">Oeffnen</t>"));
  TVnImporterValidation validation(f.Project, f.Importers, f.Reports);
  // At row 2 the hook moves both selections and makes the next translate call fail.
  validation.OnRow = [&](int row) {
    if (row != 2)
      return;
    // Whatever moved the selection midway, the user finds their own again.
    f.Project.Languages().SetItemIndex(1);
    f.Project.Targets().SetItemIndex(-1);
    // S_OK here is the control accepting the setting, not the plug-in's answer.
    ASSERT_EQ(f.Importer->SetFailure(opImpTranslate, E_FAIL), S_OK);
  };
  try {
    validation.Run(true);
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const EVnError &e) {
    // The error names the plug-in, and its start also reaches the report.
    EXPECT_TRUE(e.Message().contains(f.Importers.Configs(0).PluginName())) << e.Message().toStdString();
    EXPECT_TRUE(f.Reports.Events.contains(e.Message().left(20)));
  }
  EXPECT_FALSE(f.Project.Updating());
  // The language and target selections are back where the run found them, and row 2 stays
  // unwritten.
  EXPECT_EQ(f.Project.Languages().ItemIndex(), 0);
  EXPECT_EQ(f.Project.Targets().ItemIndex(), 0);
  EXPECT_EQ(f.Translation(2), QString());
  // A run ended by an error never writes the finish line.
  EXPECT_FALSE(f.Reports.Events.contains(QStringLiteral("Validation Finished")));
  // An unreadable answer names the plug-in too.
  ASSERT_EQ(f.Importer->SetFailure(opImpTranslate, S_OK), S_OK);
  VnAnswerText(f.Importer.Get(), opImpTranslate, QStringLiteral("<broken"));
  // The hook is cleared so that only the broken answer fails this run.
  validation.OnRow = nullptr;
  try {
    validation.Run(false);
    ADD_FAILURE() << "the unreadable answer was taken";
  } catch (const EVnError &e) {
    EXPECT_TRUE(e.Message().contains(f.Importers.Configs(0).PluginName())) << e.Message().toStdString();
  }
  EXPECT_FALSE(f.Project.Updating());
}

} // namespace
