/*
 * Tests TVnProjectValidation. It walks each target, row and language of a TVnV7Project, runs the
 * rules switched on in a TVnValidationSettings, and collects issues with counts per rule. It can
 * also write error and no-error statuses into translations, or repair what the repairable rules
 * allow. Helpers build settings with every rule off except a few, build options naming the
 * statuses, and turn issues and statuses into digest strings that each test compares with an
 * expected text. Other tests cover progress and cancelling, validation excludes, target-level
 * checks of native language and encoding, the events and report given to a TVnReportManager, and
 * reading a validation settings file.
 */
#include "quality/VnProjectValidation.h"

#include "quality/VnReportManager.h"
#include "quality/VnValidationSettingsFile.h"

#include "validation/VnValidationRules.h"

#include "config/VnConfigValidation.h"
#include "core/VnError.h"
#include "core/VnFolders.h"
#include "core/VnXml.h"
#include "project/VnRowElement.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// One target, two languages. With the format check (Fatal) and the period
// check (Normal) on, "format" fails the one and "period" the other in German;
// the removed row would fail too; the untranslated row has nothing to judge.
const char *kProject = R"(<xml><targets>
  <target><options><filename>a.rc</filename><encodings>
    <native_encoding><code>en</code><encoding>windows-1252</encoding></native_encoding>
    <output_language_list><language><code>de</code><encoding>windows-1252</encoding></language></output_language_list>
  </encodings></options><stringdata>
    <row name="ok"><native>&quot;Open&quot;</native><lang id="de" status="fuzzy">&quot;Öffnen&quot;</lang><lang id="fi">&quot;Avaa&quot;</lang></row>
    <row name="format"><native>&quot;Name: %s&quot;</native><lang id="de" status="fuzzy">&quot;Name: %d&quot;</lang></row>
    <row name="period"><native>&quot;Done.&quot;</native><lang id="de" status="ready">&quot;Fertig&quot;</lang></row>
    <row name="gone" status="removed"><native>&quot;Name: %s&quot;</native><lang id="de">&quot;Weg: %d&quot;</lang></row>
    <row name="untranslated"><native>&quot;Close.&quot;</native></row>
  </stringdata></target>
</targets><languages active="0"><language>de</language><language>fi</language></languages></xml>)";

constexpr int kFormat = 2; // VCLFormat
constexpr int kPeriod = 10; // MissPeriod, fixable

/// Every rule off but the given ones.
TVnValidationSettings Only(std::initializer_list<std::pair<int, int>> severities) {
  // Every rule starts at vsNone, and only the listed indexes are overwritten with their
  // severities.
  TVnValidationSettings settings = TVnValidationSettings::AllAt(vsNone);
  for (const auto &[check, severity] : severities)
    settings.Severity[std::size_t(check)] = severity;
  return settings;
}

/// A run that gives these statuses after validation.
TVnProjectValidationOptions GivingStatuses(int error, int noError) {
  // Only the two statuses differ from a default-constructed options object.
  TVnProjectValidationOptions options;
  options.ErrorStatus = error;
  options.NoErrorStatus = noError;
  return options;
}

TVnValidationSettings FormatAndPeriod() { return Only({{kFormat, vsFatal}, {kPeriod, vsNormal}}); }

/// Every translation's status in document order: "row/language=status".
QString Statuses(TVnV7Project &project) {
  // Walks only stringdata rows, removed ones included. A translation without a status attribute
  // shows as an empty status.
  QStringList statuses;
  for (pugi::xml_node target : project.Root().child("targets").children("target"))
    for (pugi::xml_node row : target.child("stringdata").children("row"))
      for (pugi::xml_node lang : row.children("lang"))
        statuses << VnXmlAttr(row, "name") + QLatin1Char('/') + VnXmlAttr(lang, "id") + QLatin1Char('=') +
                        VnXmlAttr(lang, "status");
  return statuses.join(QLatin1Char(' '));
}

/// The issues found, each "target/row/language:rule" (row and language may be empty).
QString Found(const TVnProjectValidation &run) {
  // Row and language are empty for issues that belong to a target or a native text as a whole, for
  // example "a.rc//:19".
  QStringList found;
  for (const TVnValidationIssue &issue : run.Issues())
    found << QStringLiteral("%1/%2/%3:%4").arg(issue.TargetName, issue.RowName, issue.Language).arg(issue.Check);
  return found.join(QLatin1Char(' '));
}

QString TranslationOf(TVnV7Project &project, const char *row, const char *language) {
  // Looks only at the first target, and returns the translation without its quotes. A name that is
  // not found gives the marker text instead.
  for (pugi::xml_node element : project.Root().child("targets").child("target").child("stringdata").children("row"))
    if (VnXmlAttr(element, "name") == QLatin1String(row))
      return VnReadQuoted(VnFindTranslation(element, language));
  return QStringLiteral("(no row)");
}

class VnProjectValidationTest : public ::testing::Test {
protected:
  void Load(const char *xml) { VnLoadProjectText(FProject, xml); }

  TVnV7Project FProject;
};

TEST_F(VnProjectValidationTest, FindsEachRowsFirstFailureInEveryLanguage) {
  Load(kProject);
  // With no options argument the run covers every target and language and writes no statuses.
  TVnProjectValidation run(FProject, FormatAndPeriod());
  std::vector<std::pair<qint64, qint64>> progress;
  run.OnProgress = [&](qint64 position, qint64 maximum) { progress.emplace_back(position, maximum); };
  // ValidateProject returns true when the run ends without being cancelled.
  EXPECT_TRUE(run.ValidateProject(false, {}));

  EXPECT_EQ(Found(run), QStringLiteral("a.rc/format/de:2 a.rc/period/de:10"));
  const TVnValidationIssue &format = run.Issues().front();
  EXPECT_EQ(format.Severity, vsFatal);
  EXPECT_EQ(format.Row, 1);
  EXPECT_FALSE(format.Fixed);
  // The message is the rule's own message followed by the time to repair taken from the settings.
  EXPECT_EQ(format.Message, CheckMessage(kFormat) + QStringLiteral(" Time to fix: 30 sec"));
  EXPECT_EQ(run.IssueCounts()[kFormat], 1);
  EXPECT_EQ(run.IssueCounts()[kPeriod], 1);
  // Four rows (the removed one is skipped) in two languages.
  EXPECT_EQ(run.RowsChecked(), 8);
  // Progress walks every row of every language, the removed one too.
  ASSERT_EQ(progress.size(), 10u);
  // Progress has 5 rows times 2 languages = 10 steps. The maximum is 10 from the first step on.
  EXPECT_EQ(progress.front(), std::make_pair(qint64(1), qint64(10)));
  EXPECT_EQ(progress.back(), std::make_pair(qint64(10), qint64(10)));
  // No statuses were asked for, so nothing in the project changes.
  EXPECT_FALSE(FProject.Modified());
}

TEST_F(VnProjectValidationTest, GivesTheErrorAndNoErrorStatusesToTranslatedRows) {
  // From these cases, error status 1 gives fuzzy, 0 gives an empty status, no-error 4 gives qaed,
  // 5 gives ready, and -1 writes nothing. The values 6 and 99 are not statuses, so they change
  // nothing and leave the project unmodified.
  const struct {
    int Error, NoError;
    const char *Statuses;
    bool Modified;
  } cases[] = {
      {-1, -1, "ok/de=fuzzy ok/fi= format/de=fuzzy period/de=ready gone/de=", false},
      {1, 4, "ok/de=qaed ok/fi=qaed format/de=fuzzy period/de=fuzzy gone/de=", true},
      {0, 5, "ok/de=ready ok/fi=ready format/de= period/de= gone/de=", true},
      {-1, 1, "ok/de=fuzzy ok/fi=fuzzy format/de=fuzzy period/de=ready gone/de=", true},
      {6, 99, "ok/de=fuzzy ok/fi= format/de=fuzzy period/de=ready gone/de=", false}, // not statuses
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, kProject);
    TVnProjectValidation run(project, FormatAndPeriod(), GivingStatuses(c.Error, c.NoError));
    ASSERT_TRUE(run.ValidateProject(false, {}));
    EXPECT_EQ(Statuses(project), QLatin1String(c.Statuses)) << c.Error << " " << c.NoError;
    EXPECT_EQ(project.Modified(), c.Modified) << c.Error << " " << c.NoError;
    // The untranslated row gained no translation element for its status.
    EXPECT_FALSE(project.Root().first_element_by_path("targets/target/stringdata").last_child().child("lang"));
    // Statuses that are already right are not written again.
    project.SetModified(false);
    TVnProjectValidation again(project, FormatAndPeriod(), GivingStatuses(c.Error, c.NoError));
    ASSERT_TRUE(again.ValidateProject(false, {}));
    EXPECT_FALSE(project.Modified()) << c.Error << " " << c.NoError;
  }
}

TEST_F(VnProjectValidationTest, FixingWritesTheRepairedTranslationsAndKeepsTheirStatuses) {
  Load(kProject);
  // Statuses are asked for, but a repair run writes none of them, as the digest below shows.
  TVnProjectValidation run(FProject, FormatAndPeriod(), GivingStatuses(1, 4));
  ASSERT_TRUE(run.ValidateProject(true, {}));
  // Only the fixable rules run; the format string stays for a person to mend.
  EXPECT_EQ(Found(run), QStringLiteral("a.rc/period/de:10"));
  ASSERT_EQ(run.Issues().size(), 1u);
  EXPECT_TRUE(run.Issues().front().Fixed);
  EXPECT_EQ(run.Issues().front().Message, QStringLiteral("Fixed. ") + CheckMessage(kPeriod));
  EXPECT_EQ(run.FixedCount(), 1);
  // Repairing the missing period appends it to the German translation.
  EXPECT_EQ(TranslationOf(FProject, "period", "de"), QStringLiteral("Fertig."));
  EXPECT_EQ(TranslationOf(FProject, "format", "de"), QStringLiteral("Name: %d"));
  EXPECT_TRUE(FProject.Modified());
  // A repair gives no validation status, nor the status of a translation typed in.
  EXPECT_EQ(Statuses(FProject), QStringLiteral("ok/de=fuzzy ok/fi= format/de=fuzzy period/de=ready gone/de="));

  // A check-only run afterwards no longer finds the period issue, only the format one that is left
  // for a person.
  TVnProjectValidation again(FProject, FormatAndPeriod());
  ASSERT_TRUE(again.ValidateProject(false, {}));
  EXPECT_EQ(Found(again), QStringLiteral("a.rc/format/de:2"));
}

TEST_F(VnProjectValidationTest, AFaultOfTheNativeTextIsOneIssueHoweverManyLanguagesMeetIt) {
  // "%s of %s" lacks argument indexes (rule 34, Fatal), whatever the translation.
  Load(R"(<xml><targets><target><options><filename>a.rc</filename></options><stringdata>
    <row name="of"><native>&quot;%s of %s&quot;</native><lang id="de">&quot;%s von %s&quot;</lang>
      <lang id="fr">&quot;%s de %s&quot;</lang></row>
    <row name="ok"><native>&quot;%0:s of %1:s&quot;</native><lang id="de">&quot;%0:s von %1:s&quot;</lang></row>
  </stringdata></target></targets><languages><language>de</language><language>fr</language></languages></xml>)");
  pugi::xml_document events;
  pugi::xml_node node = events.append_child("events");
  // Rule 34 judges the native text, so both rows still get a status per language: qaed where
  // nothing failed, fuzzy where something did.
  TVnProjectValidation run(FProject, Only({{34, vsFatal}}), GivingStatuses(1, 4));
  ASSERT_TRUE(run.ValidateProject(false, node));
  // One issue with an empty language, and only one event for it, even though two languages met the
  // fault.
  EXPECT_EQ(Found(run), QStringLiteral("a.rc/of/:34"));
  EXPECT_EQ(run.IssueCounts()[34], 1);
  EXPECT_EQ(std::distance(node.children("event").begin(), node.children("event").end()), 1);
  // Each language's translation still failed: each gets the error status.
  EXPECT_EQ(Statuses(FProject), QStringLiteral("of/de=fuzzy of/fr=fuzzy ok/de=qaed"));
}

// Two targets with the native languages and encodings given.
QByteArray TwoTargets(const char *first, const char *second) {
  // Each target has one row "r" that is translated into German. The caller's text fills the
  // native_encoding element.
  const char *target = R"(<target><options><filename>%1</filename><encodings><native_encoding>%2</native_encoding>
    <output_language_list><language><code>de</code></language></output_language_list></encodings></options>
    <stringdata><row name="r"><native>&quot;Open&quot;</native><lang id="de">&quot;Öffnen&quot;</lang></row></stringdata></target>)";
  return (QStringLiteral("<xml><targets>") + QString::fromUtf8(target).arg(QStringLiteral("a.rc"), QLatin1String(first)) +
          QString::fromUtf8(target).arg(QStringLiteral("b.rc"), QLatin1String(second)) +
          QStringLiteral("</targets><languages><language>de</language></languages></xml>"))
      .toUtf8();
}

TEST_F(VnProjectValidationTest, TargetsDifferingFromTheFirstInNativeEncodingOrLanguage) {
  const char *en1252 = "<code>en</code><encoding>windows-1252</encoding>";
  const struct {
    int Check;
    const char *Second;
    bool Fix;
    const char *Found;
  } cases[] = {
      {27, "<code>en</code><encoding>WINDOWS-1252</encoding>", false, ""}, // case is no difference
      {27, "<code>en</code><encoding>utf-8</encoding>", false, "b.rc//:27"},
      {27, "<code>en</code><encoding>utf-8</encoding>", true, ""}, // a fix judges no settings
      {29, "<code>EN</code><encoding>windows-1252</encoding>", false, ""},
      {29, "<code>de</code><encoding>windows-1252</encoding>", false, "b.rc//:29"},
      {29, "<code>de</code><encoding>windows-1252</encoding>", true, ""},
      {27, "<encoding>windows-1252</encoding>", false, ""}, // the missing language is rule 19's, which is off
      {19, "<code>en</code><encoding>windows-1252</encoding>", false, ""},
      {19, "<encoding>windows-1252</encoding>", false, "b.rc//:19"},
      {19, "<encoding>windows-1252</encoding>", true, "b.rc//:19"},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, TwoTargets(en1252, c.Second));
    TVnProjectValidation run(project, Only({{c.Check, vsNormal}}));
    ASSERT_TRUE(run.ValidateProject(c.Fix, {}));
    EXPECT_EQ(Found(run), QLatin1String(c.Found)) << c.Check << " " << c.Second << " fix " << c.Fix;
  }
}

TEST_F(VnProjectValidationTest, FixingGivesATargetWithoutNativeLanguageTheProjects) {
  // The second target has no native language code. The repair copies the first target's code,
  // en_US, into it.
  Load(TwoTargets("<code>en_US</code><encoding>windows-1252</encoding>", "<encoding>windows-1252</encoding>"));
  TVnProjectValidation run(FProject, Only({{19, vsNormal}}));
  ASSERT_TRUE(run.ValidateProject(true, {}));
  ASSERT_EQ(run.Issues().size(), 1u);
  EXPECT_TRUE(run.Issues().front().Fixed);
  EXPECT_EQ(FProject.GetTargetInfo(1).NativeLanguage, QStringLiteral("en_US"));
  EXPECT_TRUE(FProject.Modified());

  // After the repair, a check-only run with rule 19 finds nothing.
  TVnProjectValidation again(FProject, Only({{19, vsNormal}}));
  ASSERT_TRUE(again.ValidateProject(false, {}));
  EXPECT_TRUE(again.Issues().empty());
}

TEST_F(VnProjectValidationTest, CodePageConversionIsAnIssueOnlyWhenFatal) {
  const struct {
    int Severity;
    const char *Output;
    bool Fix;
    const char *Found;
  } cases[] = {
      {vsFatal, "windows-1250", false, "a.rc//de:24 b.rc//de:24"},
      {vsNormal, "windows-1250", false, ""},
      {vsFatal, "UTF-8", false, ""},
      {vsFatal, "Windows-1252", false, ""}, // the native encoding itself
      {vsFatal, "windows-1250", true, ""},
  };
  for (const auto &c : cases) {
    const char *en1252 = "<code>en</code><encoding>windows-1252</encoding>";
    QByteArray xml = TwoTargets(en1252, en1252);
    // Adds the given output encoding to the German entry of both targets.
    xml.replace("<code>de</code></language>", QByteArray("<code>de</code><encoding>") + c.Output + "</encoding></language>");
    TVnV7Project project;
    VnLoadProjectText(project, xml);
    TVnProjectValidation run(project, Only({{24, c.Severity}}));
    ASSERT_TRUE(run.ValidateProject(c.Fix, {}));
    EXPECT_EQ(Found(run), QLatin1String(c.Found)) << c.Severity << " " << c.Output;
  }
}

TEST_F(VnProjectValidationTest, ALaterDifferentTranslationOfOneNativeTextIsInconsistent) {
  Load(R"(<xml><targets><target><options><filename>a.rc</filename></options><stringdata>
    <row name="first"><native>&quot;Open&quot;</native><lang id="de">&quot;Öffnen&quot;</lang></row>
    <row name="other"><native>&quot;Open&quot;</native><lang id="de">&quot;Aufmachen&quot;</lang></row>
    <row name="same"><native>&quot;Open&quot;</native><lang id="de">&quot;Öffnen&quot;</lang></row>
    <row name="empty"><native>&quot;Open&quot;</native></row>
    <row name="closed"><native>&quot;Close&quot;</native><lang id="de">&quot;Schließen&quot;</lang></row>
  </stringdata></target>
  <target><options><filename>b.rc</filename></options><stringdata>
    <row name="elsewhere"><native>&quot;Open&quot;</native><lang id="de">&quot;Öffnen!&quot;</lang></row>
  </stringdata></target></targets><languages><language>de</language></languages></xml>)");
  // Within the language, the first translation met for a native text is the reference across all
  // targets. A different later translation, even one in another target, is reported. Rows with no
  // translation are skipped.
  TVnProjectValidation run(FProject, Only({{28, vsNormal}}), GivingStatuses(1, 4));
  ASSERT_TRUE(run.ValidateProject(false, {}));
  // The first translation met stands for the whole project.
  EXPECT_EQ(Found(run), QStringLiteral("a.rc/other/de:28 b.rc/elsewhere/de:28"));
  // An inconsistent translation failed a check: it gets the error status.
  EXPECT_EQ(Statuses(FProject),
            QStringLiteral("first/de=qaed other/de=fuzzy same/de=qaed closed/de=qaed elsewhere/de=fuzzy"));

  TVnProjectValidation fix(FProject, Only({{28, vsNormal}}));
  ASSERT_TRUE(fix.ValidateProject(true, {}));
  // Rule 28 has no repair, so a repair run reports nothing for it.
  EXPECT_TRUE(fix.Issues().empty()) << "no repair for an inconsistency";
}

TEST_F(VnProjectValidationTest, SkipsRemovedRowsAndTargetsBothHiddenAndDisabled) {
  // Every target has a row failing the format check and no native language.
  const char *row = R"(<row name="r"><native>&quot;%s&quot;</native><lang id="de">&quot;%d&quot;</lang></row>
                       <row name="x" status="removed"><native>&quot;%s&quot;</native><lang id="de">&quot;%d&quot;</lang></row>)";
  const QString target = QStringLiteral("<target %1><options><filename>%2</filename></options><stringdata>%3</stringdata></target>");
  // Hidden and disabled together: the target is skipped entirely. Visible but disabled: only
  // target-level rules judge it. Hidden but enabled: its rows are checked as well.
  Load((QStringLiteral("<xml><targets>") +
        target.arg(QStringLiteral("visible=\"False\" enabled=\"False\""), QStringLiteral("hidden.rc"), QLatin1String(row)) +
        target.arg(QStringLiteral("visible=\"True\" enabled=\"False\""), QStringLiteral("disabled.rc"), QLatin1String(row)) +
        target.arg(QStringLiteral("visible=\"False\""), QStringLiteral("invisible.rc"), QLatin1String(row)) +
        QStringLiteral("</targets><languages><language>de</language></languages></xml>"))
           .toUtf8());
  TVnProjectValidation run(FProject, Only({{kFormat, vsFatal}, {19, vsNormal}}));
  ASSERT_TRUE(run.ValidateProject(false, {}));
  // A disabled target shows no rows but is still judged as a target.
  EXPECT_EQ(Found(run), QStringLiteral("disabled.rc//:19 invisible.rc//:19 invisible.rc/r/de:2"));
  // Only the enabled target's row r is checked, because the removed row x is skipped.
  EXPECT_EQ(run.RowsChecked(), 1);
}

TEST_F(VnProjectValidationTest, SkipsRowsAValidationExcludeExempts) {
  // Both targets hold the same failing rows; the exclude names only a.rc's file.
  const QString target = QStringLiteral(
      R"(<target><options><filename>%1</filename></options><stringdata>
        <row name="IDS_A"><native>&quot;Name: %s&quot;</native><lang id="de">&quot;Name: %d&quot;</lang></row>
        <row name="IDS_B"><native>&quot;Name: %s&quot;</native><lang id="de">&quot;Name: %d&quot;</lang></row>
        <row name="other"><native>&quot;Name: %s&quot;</native><lang id="de">&quot;Name: %d&quot;</lang></row>
      </stringdata></target>)");
  // The exclude is a wildcard bound to a.rc, so it exempts IDS_A and IDS_B there but not in b.rc.
  Load((QStringLiteral("<xml><targets>") + target.arg(QStringLiteral("a.rc")) + target.arg(QStringLiteral("b.rc")) +
        QStringLiteral("</targets><languages><language>de</language></languages><excludes>"
                       R"(<exclude type="validation" wildcard="1" filename="a.rc">IDS_*</exclude>)"
                       "</excludes></xml>"))
           .toUtf8());
  TVnProjectValidation run(FProject, Only({{kFormat, vsFatal}}), GivingStatuses(1, 4));
  ASSERT_TRUE(run.ValidateProject(false, {}));
  EXPECT_EQ(Found(run), QStringLiteral("a.rc/other/de:2 b.rc/IDS_A/de:2 b.rc/IDS_B/de:2 b.rc/other/de:2"));
  // The three rows of b.rc plus a.rc's "other" make 4.
  EXPECT_EQ(run.RowsChecked(), 4);
  // An exempted row is not judged, so its status stays.
  EXPECT_EQ(Statuses(FProject).split(QLatin1Char(' ')).count(QStringLiteral("IDS_A/de=")), 1);
}

TEST_F(VnProjectValidationTest, CancellingStopsBeforeTheNextRowAndKeepsWhatWasDone) {
  Load(kProject);
  QTemporaryDir dir;
  // A report manager writing into a temporary folder is set as the project's sink, so the
  // cancelled run's report can be read back.
  TVnReportManager reports(&FProject);
  reports.SetSettings({dir.filePath(QStringLiteral("reports/")), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
  FProject.SetReportSink(&reports);
  TVnProjectValidation run(FProject, FormatAndPeriod(), GivingStatuses(1, 4));
  // Cancelling at progress step 2 leaves only the first row counted: ok in German, which got qaed.
  // Its Finnish translation was not reached.
  run.OnProgress = [&](qint64 position, qint64) {
    if (position == 2)
      run.Cancel();
  };
  pugi::xml_document events;
  pugi::xml_node node = events.append_child("events");
  EXPECT_FALSE(run.ValidateProject(false, node));
  EXPECT_TRUE(run.Cancelled());
  EXPECT_EQ(run.RowsChecked(), 1);
  EXPECT_EQ(Statuses(FProject), QStringLiteral("ok/de=qaed ok/fi= format/de=fuzzy period/de=ready gone/de="));

  // A report built after a cancelled run records the cancellation as its final result.
  run.BuildValidationReport(reports, node);
  pugi::xml_document report;
  VnXmlLoadFile(report, reports.LastFile());
  EXPECT_EQ(VnXmlText(report.document_element().child("FinalResult")), QStringLiteral("Cancelled by user"));

  // A new run starts afresh.
  run.OnProgress = nullptr;
  // A new run resets the cancelled flag and the counters, and checks all 8 rows again.
  EXPECT_TRUE(run.ValidateProject(false, {}));
  EXPECT_FALSE(run.Cancelled());
  EXPECT_EQ(run.RowsChecked(), 8);
}

TEST_F(VnProjectValidationTest, LeavesTheCurrentTargetAndLanguageAsTheyWereAndTellsTheViewsOnce) {
  struct TCounter : TVnProjectListener {
    QList<TVnUpdateKind> Heard;
    void ProjectUpdated(TVnUpdateKind kind) override { Heard.append(kind); }
  } views;
  // Covers one target with the second language selected, all targets with the first language, and
  // all targets with no language selected.
  for (const auto &[target, language] : {std::pair(0, 1), std::pair(-1, 0), std::pair(-1, -1)}) {
    TVnV7Project project;
    VnLoadProjectText(project, kProject);
    project.Targets().SetItemIndex(target);
    project.Languages().SetItemIndex(language);
    int languageNews = 0;
    project.OnLanguageChanged = [&](TVnCustomProject &) { ++languageNews; };
    project.AddListener(&views);
    views.Heard.clear();
    TVnProjectValidation run(project, FormatAndPeriod(), GivingStatuses(1, 4));
    ASSERT_TRUE(run.ValidateProject(true, {}));
    EXPECT_EQ(project.Targets().ItemIndex(), target);
    EXPECT_EQ(project.Languages().ItemIndex(), language);
    // A repair run restores the selections, and listeners hear a single Content update with no
    // language news.
    EXPECT_EQ(views.Heard, QList<TVnUpdateKind>{TVnUpdateKind::Content}) << target << " " << language;
    EXPECT_EQ(languageNews, 0);
    project.RemoveListener(&views);
  }
}

TEST_F(VnProjectValidationTest, IssueEventsHaveTheFormTheValidationReportReads) {
  Load(kProject);
  pugi::xml_document events;
  pugi::xml_node node = events.append_child("events");
  TVnProjectValidation run(FProject, FormatAndPeriod());
  // With no sink set, one event per issue is appended to the given node.
  ASSERT_TRUE(run.ValidateProject(false, node)); // no sink: the events stay in the node
  pugi::xml_node event = node.child("event");
  QStringList children;
  for (pugi::xml_node child : event.children())
    children << QString::fromUtf8(child.name()) + QLatin1Char('=') + VnXmlText(child);
  // Fields in order: target file, issue message, severity name, row name, language, then two
  // further values.
  EXPECT_EQ(children, QStringList({QStringLiteral("target=a.rc"),
                                   QStringLiteral("general_description=") + run.Issues().front().Message,
                                   QStringLiteral("detailed_description=Fatal"), QStringLiteral("Msg3=format"),
                                   QStringLiteral("language=de"), QStringLiteral("type=30"), QStringLiteral("time=2")}));
  EXPECT_EQ(std::distance(node.children("event").begin(), node.children("event").end()), 2);
}

TEST_F(VnProjectValidationTest, TheReportListsTheChecksLanguagesAndIssues) {
  Load(kProject);
  QTemporaryDir dir;
  TVnReportManager reports(&FProject);
  reports.SetSettings({dir.filePath(QStringLiteral("reports/")), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
  FProject.SetReportSink(&reports);
  pugi::xml_document events;
  pugi::xml_node node = events.append_child("events");
  TVnProjectValidation run(FProject, FormatAndPeriod());
  ASSERT_TRUE(run.ValidateProject(false, node));
  // With a sink, each language's events are handed over, and the node passed in is left empty and
  // named validate_report.
  EXPECT_FALSE(node.first_child()) << "each language's events went to the sink";
  EXPECT_STREQ(node.name(), "validate_report");
  run.BuildValidationReport(reports, node);
  EXPECT_EQ(reports.LastType(), TVnReportType::Validation);

  pugi::xml_document file;
  VnXmlLoadFile(file, reports.LastFile());
  const pugi::xml_node project = file.document_element().child("Project");
  QStringList validations, issues, languages;
  // The report lists one entry per rule: number, severity name, and whether the rule depends on
  // the language.
  for (pugi::xml_node check : project.child("Validations").children("TVnReportProjectValidation"))
    validations << VnXmlText(check.child("Number")) + QLatin1Char(':') + VnXmlText(check.child("Severity")) +
                       QLatin1Char(':') + VnXmlText(check.child("LangDependent"));
  for (pugi::xml_node row : project.child("Rows").children("TVnReportProjectRow"))
    if (VnXmlText(row.child("Target")) != QLatin1String("validation"))
      issues << QStringList{VnXmlText(row.child("Target")), VnXmlText(row.child("Msg3")),
                            VnXmlText(row.child("Language")), VnXmlText(row.child("Msg2")),
                            VnXmlText(row.child("Value2"))}
                    .join(QLatin1Char('|'));
  for (pugi::xml_node language : project.child("Languages").children("TVnReportProjectLanguage"))
    languages << VnXmlText(language.child("LanguageCode"));
  ASSERT_EQ(validations.size(), VnValidationRuleCount);
  EXPECT_EQ(validations[0], QStringLiteral("0:None:True"));
  EXPECT_EQ(validations[2], QStringLiteral("2:Fatal:True"));
  EXPECT_EQ(validations[19], QStringLiteral("19:None:"));
  EXPECT_EQ(validations[21], QStringLiteral("21:None:True"));
  EXPECT_EQ(validations[24], QStringLiteral("24:None:True"));
  EXPECT_EQ(issues, QStringList({QStringLiteral("a.rc|format|de|Fatal|2"), QStringLiteral("a.rc|period|de|Normal|10")}));
  EXPECT_EQ(languages, QStringList({QStringLiteral("de"), QStringLiteral("fi")}));
}

TEST_F(VnProjectValidationTest, ARunCoversTheTargetAndLanguageAskedFor) {
  // A colon is added to each German translation so that rule 12 fails on both targets.
  Load(TwoTargets("<code>en</code>", "<code>en</code>").replace("&quot;Öffnen&quot;", "&quot;Öffnen:&quot;"));
  const struct {
    int Target;
    const char *Language;
    const char *Found;
    qint64 Rows;
  } cases[] = {
      {-1, "", "a.rc/r/de:12 b.rc/r/de:12", 2},
      {1, "", "b.rc/r/de:12", 1},
      {0, "de", "a.rc/r/de:12", 1},
      {-1, "fr", "", 0},
  };
  for (const auto &c : cases) {
    TVnProjectValidationOptions options;
    options.Target = c.Target;
    options.Language = QLatin1String(c.Language);
    TVnProjectValidation run(FProject, Only({{12, vsNormal}}), options);
    qint64 maximum = -1;
    run.OnProgress = [&](qint64, qint64 all) { maximum = all; };
    ASSERT_TRUE(run.ValidateProject(false, {}));
    EXPECT_EQ(Found(run), QLatin1String(c.Found)) << c.Target << " " << c.Language;
    EXPECT_EQ(run.RowsChecked(), c.Rows);
    // When nothing is checked, progress is never reported, so the maximum keeps its initial -1.
    EXPECT_EQ(maximum, c.Rows == 0 ? -1 : c.Rows);
  }
}

TEST(VnValidationSettingsFile, ReadsARuleSetWithoutTheUsersSettings) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("strict.validationsettings"));
  // Rules are named in the file rather than numbered. Severity 2 and severity 0 read as vsFatal
  // and vsNone here.
  ASSERT_TRUE(VnTestWriteBytes(file, "<validation_settings error_status=\"1\"><severity_set>"
                                     "<item index_rule=\"MissTranslation\" severity=\"2\" time_fix=\"90\"/>"
                                     "<item index_rule=\"CFormat\" severity=\"0\"/></severity_set>"
                                     "<character_set><item checked=\"0\">%</item></character_set>"
                                     "</validation_settings>"));
  const TVnValidationSettings settings = VnReadValidationSettingsFile(file);
  EXPECT_EQ(settings.Severity[0], vsFatal);
  EXPECT_EQ(settings.TimeFix[0], 90);
  EXPECT_EQ(settings.Severity[1], vsNone);
  EXPECT_EQ(settings.Severity[5], vsNormal) << "a rule the file lacks is Normal, as an import makes it";
  ASSERT_EQ(settings.Symbols.size(), 1);
  EXPECT_FALSE(settings.Symbols.front().Checked);

  const QString project = dir.filePath(QStringLiteral("project.validationsettings"));
  ASSERT_TRUE(VnTestWriteBytes(project, "<xml><targets/></xml>"));
  // Both a document that is not a settings file and a missing file raise EVnError.
  for (const QString &bad : {project, dir.filePath(QStringLiteral("missing.validationsettings"))})
    EXPECT_THROW(VnReadValidationSettingsFile(bad), EVnError) << bad.toStdString();
}

} // namespace
