/*
 * Tests ValidateBuildData, which checks each translation of a target's build document. At the
 * first failure it asks the host once, through OnValidationQuery, whether to fall back to the
 * native text. If the answer is no, the run stops and the document is left untouched. If yes,
 * every failing translation is removed and logged as a Fatal event, and the run goes on. Rows are
 * checked against excludes by their number in the current view, and one validation report goes to
 * the project's sink. Finally, VnStoreNativeIfFatal stores the answer.
 */
#include "project/VnBuildValidation.h"

#include "project/VnReportSink.h"
#include "project/VnV7Project.h"

#include "config/VnConfigValidation.h"
#include "core/VnXml.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Two targets: "lead.rc" with two rows, then "a.rc", whose build document
// the tests validate, with four. The all-targets view numbers the rows of
// "a.rc" from 2.
const char *kTwoTargetProject = R"(<xml><targets>
  <target><options><filename>lead.rc</filename></options><stringdata>
    <row name="l0"><native>&quot;x&quot;</native></row><row name="l1"><native>&quot;x&quot;</native></row>
  </stringdata></target>
  <target><options><filename>a.rc</filename></options><stringdata>
    <row name="r0"><native>&quot;x&quot;</native></row><row name="r1"><native>&quot;x&quot;</native></row>
    <row name="r2"><native>&quot;x&quot;</native></row><row name="r3"><native>&quot;x&quot;</native></row>
  </stringdata></target>
</targets><languages active="0"><language>de</language></languages></xml>)";
// The index of "a.rc" in kTwoTargetProject.
constexpr int kTarget = 1;

/// A project whose validation excludes are a set of rows of the current
/// view; it records every row it was asked about.
class TExcludingProject : public TVnV7Project {
public:
  // Records every row asked about, in order, and exempts only the rows listed in Excluded.
  bool IsRowValidated(int row) override {
    Asked.push_back(row);
    return !Excluded.contains(row);
  }
  std::set<int> Excluded;
  std::vector<int> Asked;
};

// Keeps every log it receives, whether as text or as a node, each with its report type, and
// ignores every other sink call.
class TRecordingSink : public TVnReportSink {
public:
  void StampTime(bool) override {}
  void AddEventsFromText(const QString &text, TVnReportType type) override {
    Reports.push_back({std::make_shared<pugi::xml_document>(VnTestParse(text.toUtf8().constData())), type});
  }
  void AddEvents(pugi::xml_node node, TVnReportType type) override {
    // The node is copied into a document of its own, so the recorded log does not depend on the
    // caller's document staying alive.
    auto copy = std::make_shared<pugi::xml_document>();
    copy->append_copy(node);
    Reports.push_back({copy, type});
  }
  void AddTargetEvent(const QString &, const QString &, int) override {}
  void AddMessage(const QString &, int) override {}
  void AddLanguage(const QString &) override {}
  void Cancelled() override {}
  void Aborted() override {}
  void Produce(TVnReportType, bool) override {}

  /// Each report's log, as the sink received it.
  std::vector<std::pair<std::shared_ptr<pugi::xml_document>, TVnReportType>> Reports;
};

// One call to OnValidationQuery: the number of the check that failed and the row it was asked
// about.
struct TQuery {
  int Check, Row;
  bool operator==(const TQuery &) const = default;
};

// Texts are wrapped in literal quotes, as rows store them. Lang("de", "-") gives <lang
// id="de">&quot;-&quot;</lang>.
QByteArray Lang(const char *id, const char *text) {
  return QByteArray("<lang id=\"") + id + "\">&quot;" + text + "&quot;</lang>";
}

QByteArray Row(const char *name, const char *native, const QByteArray &langs) {
  return QByteArray("<row name=\"") + name + "\"><native>&quot;" + native + "&quot;</native>" + langs +
         "</row>";
}

// Options for a.rc with an en native text and the windows-1252 code page for de and fr but
// windows-1251 for ru. No uk entry exists. moreOptions is placed inside the options element, after
// the encodings.
QByteArray BuildXml(const QByteArray &rows, const char *moreOptions = "") {
  return QByteArray(R"(<build><options><filename>a.rc</filename><encodings>
      <native_encoding><code>en</code><encoding>windows-1252</encoding></native_encoding>
      <output_language_list>
        <language><code>de</code><encoding>windows-1252</encoding></language>
        <language><code>fr</code><encoding>windows-1252</encoding></language>
        <language><code>ru</code><encoding>windows-1251</encoding></language>
      </output_language_list></encodings>)") +
         moreOptions + "</options><stringdata>" + rows + "</stringdata></build>";
}

/// "row: id id; row: id" - the translations left in a build document.
QString TranslationsLeft(const pugi::xml_document &build) {
  // A row with no languages left still appears, as "r0: ".
  QStringList rows;
  for (pugi::xml_node row : build.document_element().child("stringdata").children("row")) {
    QStringList ids;
    for (pugi::xml_node lang : row.children("lang"))
      ids << VnXmlAttr(lang, "id");
    rows << VnXmlAttr(row, "name") + QStringLiteral(": ") + ids.join(QLatin1Char(' '));
  }
  return rows.join(QStringLiteral("; "));
}

class VnBuildValidationTest : public ::testing::Test {
protected:
  void SetUp() override {
    VnLoadProjectText(FProject, kTwoTargetProject);
    FProject.Targets().SetItemIndex(kTarget);
    FProject.SetReportSink(&FSink);
    // Records the check and row of each query and answers with FAnswer through the out parameter.
    // FAnswer false stops the run; true keeps native text for failing translations.
    FProject.OnValidationQuery = [this](TVnV7Project &, int check, bool &nativeIfFatal, int row) {
      FQueries.push_back({check, row});
      nativeIfFatal = FAnswer;
    };
  }

  TVnBuildValidationResult Validate(const QByteArray &xml) {
    // The parsed document is kept in FBuild so tests can see which translations validation removed
    // from it.
    FBuild = VnTestParse(xml.constData());
    return ValidateBuildData(FProject, kTarget, FBuild, TVnValidationSettings::Defaults());
  }

  /// The events of the one report the sink received, as "language|type|time|description".
  QStringList LoggedEvents() {
    // Exactly one report is expected, of type Validation with root validation_log, and every event
    // in it must name a.rc.
    EXPECT_EQ(FSink.Reports.size(), 1u);
    if (FSink.Reports.size() != 1)
      return {};
    EXPECT_EQ(FSink.Reports[0].second, TVnReportType::Validation);
    const pugi::xml_document &log = *FSink.Reports[0].first;
    EXPECT_STREQ(log.document_element().name(), "validation_log");
    QStringList events;
    for (pugi::xml_node event : log.document_element().children("event")) {
      EXPECT_EQ(VnXmlText(event.child("target")), QStringLiteral("a.rc"));
      events << QStringList{VnXmlText(event.child("language")), VnXmlText(event.child("type")),
                            VnXmlText(event.child("time")), VnXmlText(event.child("general_description"))}
                    .join(QLatin1Char('|'));
    }
    return events;
  }

  TExcludingProject FProject;
  TRecordingSink FSink;
  pugi::xml_document FBuild;
  std::vector<TQuery> FQueries;
  bool FAnswer = false;
};

// Check 1 judges {0} placeholders: a translation that drops one fails it.
const char *kPlaceholderIssue =
    "Native text and translation contain different (C, Java, .NET) format strings.";

// FAnswer is false. r1's German text drops {0} and fails check 1, so the host is asked once with
// row 1 and the run stops. r2 is never reached. The sink still gets one report, with no events.
TEST_F(VnBuildValidationTest, StopEndsTheRunAtTheFirstFailure) {
  const TVnBuildValidationResult result = Validate(BuildXml(
      Row("r0", "{0} files", Lang("de", "{0} Dateien")) + Row("r1", "{0} files", Lang("de", "Dateien")) +
      Row("r2", "{0} items", Lang("de", "Elemente"))));
  EXPECT_FALSE(result.Passed);
  ASSERT_TRUE(result.NativeIfFatal.has_value());
  EXPECT_FALSE(*result.NativeIfFatal);
  EXPECT_EQ(FQueries, (std::vector<TQuery>{{1, 1}}));
  // Row r2 was never looked at, and nothing left the build document.
  EXPECT_EQ(FProject.Asked, (std::vector<int>{0, 1}));
  EXPECT_EQ(TranslationsLeft(FBuild), QStringLiteral("r0: de; r1: de; r2: de"));
  EXPECT_TRUE(LoggedEvents().isEmpty());
}

// r0's de and fr texts and r1's fr text lack {0}, while ru keeps it. The three failures are each
// removed and logged in document order, with the language's display name and a 30-second fix time.
TEST_F(VnBuildValidationTest, NativeIfFatalRemovesEveryFailingTranslationLogsItAndGoesOn) {
  FAnswer = true;
  // Two failing translations side by side: removing the first must not skip the second.
  const TVnBuildValidationResult result = Validate(BuildXml(
      Row("r0", "{0} files", Lang("de", "Dateien") + Lang("fr", "fichiers") + Lang("ru", "{0} файлов")) +
      Row("r1", "{0} items", Lang("de", "{0} Elemente") + Lang("fr", "éléments"))));
  EXPECT_TRUE(result.Passed);
  EXPECT_EQ(result.NativeIfFatal, std::optional(true));
  EXPECT_EQ(FQueries, (std::vector<TQuery>{{1, 0}})) << "asked once, at the first failure";
  EXPECT_EQ(TranslationsLeft(FBuild), QStringLiteral("r0: ru; r1: de"));
  const QString issue = QString::fromLatin1(kPlaceholderIssue);
  EXPECT_EQ(LoggedEvents(),
            (QStringList{
                QStringLiteral("de|Fatal|30|Language \"German\". Issue \"\"r0\". %1 Time to fix: 30 sec\"")
                    .arg(issue),
                QStringLiteral("fr|Fatal|30|Language \"French\". Issue \"\"r0\". %1 Time to fix: 30 sec\"")
                    .arg(issue),
                QStringLiteral("fr|Fatal|30|Language \"French\". Issue \"\"r1\". %1 Time to fix: 30 sec\"")
                    .arg(issue),
            }));
}

// Row numbers follow the current view. For a.rc they are 0 and 1. In the all-targets view the two
// lead.rc rows come first, giving 2 and 3. With lead.rc current, the a.rc rows are not asked about
// at all and the query gets row -1.
TEST_F(VnBuildValidationTest, RowsAreNumberedAsTheCurrentViewShowsThem) {
  const struct {
    int Current;
    std::vector<int> Asked;
    int QueriedRow;
  } cases[] = {
      {kTarget, {0, 1}, 1},
      {-1, {2, 3}, 3}, // all targets: after the two rows of "lead.rc"
      {0, {}, -1},     // another target: its rows cannot be asked about
  };
  for (const auto &c : cases) {
    FProject.Targets().SetItemIndex(c.Current);
    FProject.Asked.clear();
    FQueries.clear();
    Validate(BuildXml(Row("r0", "{0}", Lang("de", "{0}")) + Row("r1", "{0}", Lang("de", "-"))));
    EXPECT_EQ(FProject.Asked, c.Asked) << c.Current;
    EXPECT_EQ(FQueries, (std::vector<TQuery>{{1, c.QueriedRow}})) << c.Current;
  }
}

// The build document holds dup, dup, stray and last. In the target, removed row 0 and read-only
// row 1 are skipped, so the build's two dups map to rows 2 and 3 and last to row 4. stray exists
// only in the build, so it is never asked about and is queried as row -1.
TEST_F(VnBuildValidationTest, RowsAreFoundByNamePastTheRowsABuildLeavesOut) {
  // A build leaves out removed and read-only rows, so the build document's
  // third row is the target's fifth; a row of another name is not the target's.
  VnLoadProjectText(FProject, R"(<xml><targets>
    <target><options><filename>lead.rc</filename></options><stringdata/></target>
    <target><options><filename>a.rc</filename></options><stringdata>
      <row name="dup" status="removed"><native>&quot;x&quot;</native></row>
      <row name="fixed" readonly="yes"><native>&quot;x&quot;</native></row>
      <row name="dup"><native>&quot;x&quot;</native></row><row name="dup"><native>&quot;x&quot;</native></row>
      <row name="last"><native>&quot;x&quot;</native></row>
    </stringdata></target></targets><languages active="0"><language>de</language></languages></xml>)");
  FProject.Targets().SetItemIndex(kTarget);
  FAnswer = true;
  const struct {
    const char *Failing;
    int QueriedRow;
  } cases[] = {{"dup2", 3}, {"stray", -1}, {"last", 4}};
  for (const auto &c : cases) {
    FProject.Asked.clear();
    FQueries.clear();
    const auto row = [&c](const char *name, const char *id) {
      return Row(name, "{0}", Lang("de", QByteArray(id) == c.Failing ? "-" : "{0}"));
    };
    Validate(BuildXml(row("dup", "dup1") + row("dup", "dup2") + row("stray", "stray") + row("last", "last")));
    EXPECT_EQ(FProject.Asked, (std::vector<int>{2, 3, 4})) << c.Failing;
    EXPECT_EQ(FQueries, (std::vector<TQuery>{{1, c.QueriedRow}})) << c.Failing;
  }
}

TEST_F(VnBuildValidationTest, ExcludedRowsAreNotValidated) {
  // Row 1 is exempt. Its failing text is still asked about, but it is neither validated nor
  // removed, so the host is never queried and NativeIfFatal stays empty.
  FProject.Excluded = {1};
  const TVnBuildValidationResult result =
      Validate(BuildXml(Row("r0", "{0}", Lang("de", "{0}")) + Row("r1", "{0}", Lang("de", "-")) +
                        Row("r2", "Open", Lang("de", "Offen"))));
  EXPECT_TRUE(result.Passed);
  EXPECT_FALSE(result.NativeIfFatal.has_value()) << "nobody was asked";
  EXPECT_TRUE(FQueries.empty());
  EXPECT_EQ(FProject.Asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(TranslationsLeft(FBuild), QStringLiteral("r0: de; r1: de; r2: de"));
}

TEST_F(VnBuildValidationTest, ExcludesHoldWhicheverTargetIsCurrent) {
  // The project's own excludes: "r1" exempted in a.rc only, by file name.
  TVnV7Project project;
  QByteArray text(kTwoTargetProject);
  // The exclude names "R1" while the row is "r1", so the match ignores case. It is tied to a.rc by
  // file name, so it holds in every view, even where a.rc's rows have no numbers.
  text.replace("</languages>", R"(</languages><excludes>
    <exclude type="validation" filename="a.rc">R1</exclude></excludes>)");
  VnLoadProjectText(project, text);
  project.OnValidationQuery = [](TVnV7Project &, int, bool &, int) { ADD_FAILURE() << "r1 is exempted"; };
  const QByteArray build = BuildXml(Row("r0", "{0}", Lang("de", "{0}")) + Row("r1", "{0}", Lang("de", "-")));
  for (int current : {kTarget, -1, 0}) {
    project.Targets().SetItemIndex(current);
    pugi::xml_document doc = VnTestParse(build.constData());
    EXPECT_TRUE(ValidateBuildData(project, kTarget, doc, TVnValidationSettings::Defaults()).Passed) << current;
  }
}

// A build that passes still sends one report with no events. Without a sink the run still passes,
// and FSink keeps only the first report.
TEST_F(VnBuildValidationTest, TheReportReachesTheSinkAlsoWhenNothingFailedAndNeedsNoSink) {
  const QByteArray clean = BuildXml(Row("r0", "Open", Lang("de", "Offen")));
  EXPECT_TRUE(Validate(clean).Passed);
  EXPECT_TRUE(LoggedEvents().isEmpty());

  FProject.SetReportSink(nullptr);
  FAnswer = true;
  EXPECT_TRUE(Validate(BuildXml(Row("r0", "{0}", Lang("de", "-")))).Passed);
  EXPECT_EQ(FSink.Reports.size(), 1u);
}

TEST_F(VnBuildValidationTest, TextsWithoutTheirQuotesAreEmpty) {
  // A text of one character (or none) has no room for its quotes.
  const TVnBuildValidationResult result = Validate(BuildXml(
      "<row name=\"s0\"><native>&quot;</native><lang id=\"de\">&quot;x&quot;</lang></row>"
      "<row name=\"s1\"><native>&quot;Open&quot;</native><lang id=\"de\">x</lang><lang id=\"fr\"/></row>"
      "<row name=\"s2\"/><row name=\"s3\"><lang id=\"de\">&quot;&quot;</lang></row>"));
  EXPECT_TRUE(result.Passed);
  EXPECT_TRUE(FQueries.empty());
}

// Each case either passes or fails exactly one check, which then names row 0. For example "{0}"
// against "{0" fails check 1, and "Save %s" against "Sichern %" fails check 2. Unclosed braces and
// lone percent signs otherwise pass.
TEST_F(VnBuildValidationTest, BracesAndPercentSignsLeftOpenAreJudgedWithoutHarm) {
  const struct {
    const char *Native, *Translation;
    int Failed; // -1: passes
  } cases[] = {
      {"{0 files", "{0 Dateien", -1}, {"{", "{", -1},        {"{0}", "{0", 1},
      {"100%", "100 %", -1},          {"%d%", "%d%", -1},    {"%", "%", -1},
      {"Save %s", "Sichern %", 2},    {"{0} %", "{0} {", -1}, {"}", "{", -1},
  };
  for (const auto &c : cases) {
    FQueries.clear();
    const TVnBuildValidationResult result = Validate(BuildXml(Row("r0", c.Native, Lang("de", c.Translation))));
    EXPECT_EQ(result.Passed, c.Failed < 0) << c.Native << " / " << c.Translation;
    const std::vector<TQuery> expected = c.Failed < 0 ? std::vector<TQuery>{} : std::vector<TQuery>{{c.Failed, 0}};
    EXPECT_EQ(FQueries, expected) << c.Native << " / " << c.Translation;
  }
}

// A lang element without an id and an uppercase LANG element are both validated, removed and
// logged. The first is logged with an empty language, the second as German.
TEST_F(VnBuildValidationTest, AFailingTranslationWithoutALanguageIsLoggedAndRemovedToo) {
  FAnswer = true;
  const TVnBuildValidationResult result =
      Validate(BuildXml("<row name=\"r0\"><native>&quot;{0}&quot;</native><lang>&quot;-&quot;</lang>"
                        "<LANG id=\"de\">&quot;-&quot;</LANG></row>"));
  EXPECT_TRUE(result.Passed);
  EXPECT_EQ(TranslationsLeft(FBuild), QStringLiteral("r0: "));
  const QStringList events = LoggedEvents();
  ASSERT_EQ(events.size(), 2);
  EXPECT_TRUE(events[0].startsWith(QStringLiteral("|Fatal|30|Language \""))) << events[0].toStdString();
  EXPECT_TRUE(events[1].startsWith(QStringLiteral("de|Fatal|30|Language \"German\""))) << events[1].toStdString();
}

// In these cases '&' is the hotkey by default and for versions 2.0 and 4.0; only 3.5 makes '_' the
// hotkey. Each failure queries check 17 for row 0.
TEST_F(VnBuildValidationTest, TheHotkeyIsAnUnderscoreForVersionThreeTargets) {
  // Check 17: a translation must not end with its hotkey character.
  const struct {
    const char *Options, *Translation;
    bool Fails;
  } cases[] = {
      {"", "Sichern&", true},
      {"<netversion>3.5</netversion>", "Sichern&", false},
      {"<netversion>3.5</netversion>", "Sichern_", true},
      {"<netversion>2.0</netversion>", "Sichern_", false},
      {"<netversion>4.0</netversion>", "Sichern_", false},
  };
  for (const auto &c : cases) {
    FQueries.clear();
    const TVnBuildValidationResult result =
        Validate(BuildXml(Row("r0", "Save", Lang("de", c.Translation)), c.Options));
    EXPECT_EQ(result.Passed, !c.Fails) << c.Options << c.Translation;
    const std::vector<TQuery> expected = c.Fails ? std::vector<TQuery>{{17, 0}} : std::vector<TQuery>{};
    EXPECT_EQ(FQueries, expected) << c.Options << c.Translation;
  }
}

TEST_F(VnBuildValidationTest, EachLanguageIsJudgedAgainstItsOwnEncoding) {
  // de fails check 25, so one query is made for row 0 and that translation is removed. ru and RU
  // both use windows-1251, and uk has no entry in the options, so all three stay.
  FAnswer = true;
  // Cyrillic fits the Russian code page, not the German one; a language
  // without an entry has no encoding to offend; codes match in any case.
  Validate(BuildXml(
      Row("r0", "Hello",
          Lang("de", "Привет") + Lang("ru", "Привет") + Lang("RU", "Привет") + Lang("uk", "Привіт"))));
  EXPECT_EQ(FQueries, (std::vector<TQuery>{{25, 0}}));
  EXPECT_EQ(TranslationsLeft(FBuild), QStringLiteral("r0: ru RU uk"));
  EXPECT_EQ(LoggedEvents(),
            QStringList{QStringLiteral("de|Fatal|30|Language \"German\". Issue \"\"r0\". Translation "
                                       "contains a character that is illegal in the specified target "
                                       "codepage. Time to fix: 30 sec\"")});
}

// The cases run in order on one config. true is stored, then false. A result that asked nobody
// leaves that false in place.
TEST(VnBuildValidationAnswer, IsStoredOnlyWhenTheHostWasAsked) {
  pugi::xml_document doc;
  doc.append_child("options");
  TVnConfigValidation config(doc);
  config.Prepare();
  const struct {
    TVnBuildValidationResult Result;
    bool Stored;
  } cases[] = {
      {{true, true}, true},
      {{false, false}, false},
      {{true, std::nullopt}, false}, // asked nobody: the last answer stays
  };
  for (const auto &c : cases) {
    VnStoreNativeIfFatal(config, c.Result);
    EXPECT_EQ(config.GetBool(TVnConfigBoolKey::NativeIfFatal), c.Stored);
  }
}

} // namespace
