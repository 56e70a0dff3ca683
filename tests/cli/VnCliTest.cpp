/*
 * Drives VnCliMain in-process through VnCliFixture, checking for each command its exit code
 * (ecSuccess, ecUsage or ecCheckFoundErrors), its stdout and stderr text, its JSON and what it
 * leaves on disk. The VnCli fixture gives each test its own copy of the shipped demo project, and
 * VnCliSpelling adds a spelling project and dictionaries on top of that copy. Other tests write
 * small projects, templates and catalogs inline. Commands that save are checked for their .~v7p
 * backup, and refused runs for unchanged files. One test starts the built program as a separate
 * process, and the PO tests hand built catalogs to gettext's msgfmt.
 */
#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "config/VnConfiguration.h"
#include "core/VnFolders.h"
#include "core/VnSafeFile.h"
#include "project/VnV7Project.h"
#include "validation/VnValidationRules.h"

#include "core/VnPeTestImage.h"

#include "VnProjectGenerator.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixture for most tests here: each test starts from its own copy of the demo project in the
// temporary folder.
class VnCli : public VnCliFixture {
protected:
  void SetUp() override {
    // QFile::copy does not overwrite an existing file, and that never matters here because FDir is
    // a new folder for each test.
    ASSERT_TRUE(QFile::copy(SharedApplicationFolder() + QStringLiteral("demo/Sample Editor.v7p"), FDemo));
  }

  // Initialised after the base class's FDir, so the folder exists when this path is built.
  QString FDemo = FDir.filePath(QStringLiteral("demo.v7p"));
};

// Each case checks the exit code and one substring of each stream. An empty expected substring
// matches any output, since contains("") is true. The demo's second target has rows 0 to 7, so row
// 8 is out of range. ja is a project language and pt is not.
TEST_F(VnCli, ExitCodesAndMessages) {
  const QString missing = FDir.filePath(QStringLiteral("missing.v7p"));
  const struct {
    QStringList args;
    int code;
    const char *inOut;
    const char *inErr;
  } cases[] = {
      {{}, ecUsage, "", "Usage: vantria COMMAND"},
      {{"--help"}, ecSuccess, "Usage: vantria COMMAND", ""},
      {{"frobnicate"}, ecUsage, "", "Unknown command \"frobnicate\""},
      {{"info"}, ecUsage, "", "Usage: vantria info FILE"},
      {{"info", missing}, ecUsage, "", "missing.v7p"},
      {{"info", FDemo, "--fast"}, ecUsage, "", "Unknown option --fast"},
      {{"row", FDemo, "x", "0"}, ecUsage, "", "TARGET must be a number"},
      {{"row", FDemo, "2", "0"}, ecUsage, "", "has no target 2"},
      {{"row", FDemo, "1", "8"}, ecUsage, "", "has no row 8"},
      {{"row", FDemo, "0", "0", "--lang", "pt"}, ecUsage, "", "\"pt\" is not a language"},
      {{"row", FDemo, "0", "0", "--lang"}, ecUsage, "", "--lang needs a value"},
      {{"row", FDemo, "0", "1", "--lang", "ja"}, ecSuccess, "translation: 新規(&N)", ""},
      {{"info", FDemo}, ecSuccess, "Languages: de (active), fr, ja", ""},
      {{"check", FDemo}, ecSuccess, "No errors found in project file.", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.args.join(' ').toStdString();
    EXPECT_TRUE(FOut.contains(QString::fromUtf8(c.inOut))) << FOut.toStdString();
    EXPECT_TRUE(FErr.contains(QString::fromUtf8(c.inErr))) << FErr.toStdString();
  }
}

// JSON keys mirror the project's XML element names: root, targets, languages/active and
// languages/language.
TEST_F(VnCli, InfoAsJsonNamesItsKeysAfterTheDocument) {
  ASSERT_EQ(Run({"info", FDemo, "--json"}), ecSuccess);
  const QJsonObject info = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(info["root"].toString(), QStringLiteral("xml"));
  EXPECT_EQ(info["targets"].toArray().size(), 2);
  EXPECT_EQ(info["targets"][0]["filename"].toString(), QStringLiteral("SampleEditor.rc"));
  EXPECT_EQ(info["targets"][0]["native_encoding"]["code"].toString(), QStringLiteral("en_US"));
  EXPECT_EQ(info["targets"][1]["stringdata"].toInt(), 8);
  EXPECT_EQ(info["languages"]["active"].toInt(), 0);
  EXPECT_EQ(info["languages"]["language"].toArray().size(), 3);
  const QJsonObject statuses = info["rows"]["status"].toObject();
  // Summing whatever status keys appear checks the total of 30 rows across both targets without
  // fixing which statuses the demo uses.
  int rows = 0;
  for (const QString &key : statuses.keys())
    rows += statuses[key].toInt();
  EXPECT_EQ(rows, 30);
  EXPECT_EQ(info["rows"]["lang"]["de"]["ready"].toInt(), 5);
}

// r3 has the status none, r2 has the unknown row status "weird" and uses "new" as a translation
// status, and r2's empty French has a test text. c1 is custom data. The second target is disabled,
// and the counts below show new 1, so its new rows are not counted.
TEST_F(VnCli, InfoCountsCustomDataApartAndReportsUnknownStatusesByTheirText) {
  const QString path = FDir.filePath(QStringLiteral("mixed.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(
      path, "<xml><targets><target><options><filename>a.rc</filename></options><stringdata>"
            "<row name=\"r1\" status=\"new\"><native>&quot;x&quot;</native>"
            "<lang id=\"de\" status=\"translated\">&quot;X&quot;</lang></row>"
            // a row status off the table, and a translation status of the row statuses' table
            "<row name=\"r2\" status=\"weird\"><native>&quot;y&quot;</native>"
            "<lang id=\"de\" status=\"new\">&quot;Y&quot;</lang>"
            "<lang id=\"fr\" test=\"[fr] y\">&quot;&quot;</lang></row>" // a test text stands in: auto
            "<row name=\"r3\" status=\"none\"><native>&quot;z&quot;</native></row>"
            "</stringdata><customdata>"
            "<row name=\"c1\" status=\"active\"><native>&quot;c&quot;</native>"
            "<lang id=\"de\" status=\"fuzzy\">&quot;C&quot;</lang></row>"
            "</customdata></target>"
            "<target enabled=\"False\"><options><filename>b.rc</filename></options><stringdata>"
            "<row status=\"new\"><native>&quot;q&quot;</native></row></stringdata>"
            "<customdata><row status=\"new\"/></customdata></target></targets>"
            "<languages><language>de</language><language>fr</language></languages></xml>"));

  ASSERT_EQ(Run({"info", path}), ecSuccess) << FErr.toStdString();
  // The status lines are the last of the output, so everything from the first of them on is
  // compared.
  const QString counts = FOut.mid(FOut.indexOf(QStringLiteral("Rows by status")));
  // A translation a row lacks counts as none: r3 has no German, while r1 and r3 have no French,
  // which gives fr none 2.
  EXPECT_EQ(counts, QStringLiteral("Rows by status: none 1, new 1, weird 1\n"
                                   "Translations into de: none 1, new 1, translated 1\n"
                                   "Translations into fr: none 2, auto 1\n"
                                   "Custom data rows by status: active 1\n"
                                   "Custom data translations into de: fuzzy 1\n"
                                   "Custom data translations into fr: none 1\n"))
      << FOut.toStdString();
  // The first target's line counts 3 string rows and 1 custom row.
  EXPECT_TRUE(FOut.contains(QStringLiteral("      rows: 3 string, 1 custom\n")));

  // JSON keeps its keys for string rows and adds the custom data beside them.
  ASSERT_EQ(Run({"info", path, "--json"}), ecSuccess);
  const QJsonObject rows = QJsonDocument::fromJson(FOut.toUtf8()).object()["rows"].toObject();
  EXPECT_EQ(rows["status"].toObject(), (QJsonObject{{"none", 1}, {"new", 1}, {"weird", 1}}));
  EXPECT_EQ(rows["lang"]["fr"].toObject(), (QJsonObject{{"none", 2}, {"auto", 1}}));
  EXPECT_EQ(rows["customdata"]["status"].toObject(), (QJsonObject{{"active", 1}}));
  EXPECT_EQ(rows["customdata"]["lang"]["de"].toObject(), (QJsonObject{{"fuzzy", 1}}));
  EXPECT_EQ(rows["customdata"]["lang"]["fr"].toObject(), (QJsonObject{{"none", 1}}));

  // A project without custom data shows no lines for it.
  ASSERT_EQ(Run({"info", FDemo}), ecSuccess);
  EXPECT_FALSE(FOut.contains(QStringLiteral("Custom data")));
}

// Three targets whose localized names come from different output settings. active="1" makes French
// the run language.
TEST_F(VnCli, InfoNamesEachTargetsLocalizedAndRunFiles) {
  const QString path = FDir.filePath(QStringLiteral("files.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(
      path, "<xml><targets>"
            "<target><options><filename>bin\\App.exe</filename>"
            "<output_settings><output_type>bundle_name</output_type></output_settings></options></target>"
            "<target><options><filename>C:\\src\\Lib.exe</filename>"
            "<output_settings><file_type>resource</file_type></output_settings></options></target>"
            // The German file would be the target itself: named as an error.
            "<target><options><filename>de\\App.exe</filename>"
            "<output_settings><output_directory>..</output_directory></output_settings></options></target>"
            "</targets><languages active=\"1\"><language>de</language><language>fr</language></languages></xml>"));
  const QString folder = FDir.path();

  ASSERT_EQ(Run({"info", path}), ecSuccess) << FErr.toStdString();
  // With bundle_name the language follows the base name, so bin\App.exe becomes bin/App_de.exe
  // under the project folder and the run file is the French one. The resource type on the absolute
  // Windows path puts a DLL in a language folder beside it, keeps the backslashes, and runs the
  // original exe. With output_directory "..", the German file of de\App.exe resolves to
  // de/App.exe, the target itself, hence the error. French goes to fr/App.exe.
  const QString expected[] = {
      QStringLiteral("      localized de: %1/bin/App_de.exe\n"
                     "      localized fr: %1/bin/App_fr.exe\n"
                     "      run (fr): %1/bin/App_fr.exe\n").arg(folder),
      QStringLiteral("      localized de: C:\\src\\de\\Lib.dll\n"
                     "      localized fr: C:\\src\\fr\\Lib.dll\n"
                     "      run (fr): C:\\src\\Lib.exe\n"),
      QStringLiteral("      localized de: not named: The localized file of \"%1/de/App.exe\"").arg(folder),
      QStringLiteral("      localized fr: %1/fr/App.exe\n").arg(folder),
  };
  for (const QString &lines : expected)
    EXPECT_TRUE(FOut.contains(lines)) << lines.toStdString() << "\nin\n" << FOut.toStdString();

  ASSERT_EQ(Run({"info", path, "--json"}), ecSuccess);
  const QJsonArray targets = QJsonDocument::fromJson(FOut.toUtf8()).object()["targets"].toArray();
  ASSERT_EQ(targets.size(), 3);
  // JSON lists only the names that could be made. The German failure of the third target sits in
  // localized_errors instead.
  EXPECT_EQ(targets[0]["localized"].toObject(), (QJsonObject{{"de", folder + "/bin/App_de.exe"},
                                                             {"fr", folder + "/bin/App_fr.exe"}}));
  EXPECT_EQ(targets[1]["run"].toString(), QStringLiteral("C:\\src\\Lib.exe"));
  EXPECT_EQ(targets[2]["localized"].toObject(), (QJsonObject{{"fr", folder + "/fr/App.exe"}}));
  EXPECT_TRUE(targets[2]["localized_errors"]["de"].toString().contains(QStringLiteral("overwrite")));
  EXPECT_EQ(targets[2]["run"].toString(), folder + "/fr/App.exe");
}

TEST_F(VnCli, RowAsJsonReadsEveryFieldAndLanguage) {
  // Target -1 indexes the rows of all targets together. 22 is the first row of the second target,
  // so the first target has 22 rows, which with the second's 8 make the 30 counted above.
  ASSERT_EQ(Run({"row", FDemo, "-1", "22", "--json"}), ecSuccess); // the first row of the second target
  const QJsonObject row = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(row["name"].toString(), QStringLiteral("confirm.save"));
  EXPECT_EQ(row["native"].toString(), QStringLiteral("Do you want to save changes to \"%s\"?"));
  EXPECT_EQ(row["comment"].toString(), QStringLiteral("%s: the document's file name"));
  // lang is the active language, and languages holds the text in each project language.
  EXPECT_EQ(row["lang"].toString(), QStringLiteral("de"));
  EXPECT_EQ(row["languages"]["fr"].toString(), QStringLiteral("Voulez-vous enregistrer les modifications de « %s » ?"));
}

TEST_F(VnCli, CheckFixSavesTheRepairedProjectWithABackup) {
  // The native text lacks its outer quotes and holds a bare quote inside. check counts three
  // errors there, and after --fix the saved text is quoted.
  const QByteArray broken = "<xml><targets><target><options><encodings><native_encoding><code>en</code>"
                            "</native_encoding></encodings></options><stringdata><row name=\"r\"><native>Say \"hi"
                            "</native></row></stringdata></target></targets></xml>";
  const QString path = FDir.filePath(QStringLiteral("broken.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(path, broken));
  EXPECT_EQ(Run({"check", path}), ecCheckFoundErrors);
  EXPECT_TRUE(FOut.contains(QStringLiteral("Row quots check: 3 errors found and corrected")));
  EXPECT_EQ(VnTestReadBytes(path), broken) << "without --fix nothing is written";

  // With --fix the exit is success and the original bytes go to broken.~v7p, after which a plain
  // check finds nothing.
  EXPECT_EQ(Run({"check", path, "--fix"}), ecSuccess);
  EXPECT_TRUE(VnTestReadBytes(path).contains("&quot;Say &quot;hi&quot;"));
  EXPECT_EQ(VnTestReadBytes(FDir.filePath(QStringLiteral("broken.~v7p"))), broken);
  EXPECT_EQ(Run({"check", path}), ecSuccess);
}

TEST_F(VnCli, ChecksFollowTheUsersOptions) {
  const QString path = FDir.filePath(QStringLiteral("quotes.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(path, "<xml><targets><target><options/><stringdata><row><native>x</native></row>"
                                     "</stringdata></target></targets></xml>"));
  // The checks read their switches from FConfig, which Run passes to VnCliMain. With both switched
  // off, the unquoted "x" in a project without languages raises nothing.
  FConfig.ProjectCheck().SetBool(TVnConfigBoolKey::CheckQuots, false);
  FConfig.ProjectCheck().SetBool(TVnConfigBoolKey::CheckScannerLangs, false);
  EXPECT_EQ(Run({"check", path}), ecSuccess);
  EXPECT_TRUE(FOut.contains(QStringLiteral("No errors found in project file.")));
}

// The fields of each issue line of "vantria validate", and its last line apart.
QList<QStringList> IssueLines(const QString &out, QString *summary) {
  // Empty output gives an empty summary and no lines. The summary is taken off before splitting,
  // so it is never read as an issue.
  QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  *summary = lines.isEmpty() ? QString() : lines.takeLast();
  QList<QStringList> fields;
  for (const QString &line : lines)
    fields.append(line.split(QLatin1Char('\t')));
  return fields;
}

TEST_F(VnCli, ValidateListsEachIssueOnceAndExitsByWhetherOneIsFatal) {
  // A Fatal issue in the demo makes the exit code ecCheckFoundErrors.
  ASSERT_EQ(Run({"validate", FDemo}), ecCheckFoundErrors) << FErr.toStdString();
  QString summary;
  const QList<QStringList> lines = IssueLines(FOut, &summary);
  ASSERT_FALSE(lines.isEmpty());
  // Every issue line has six tab-separated fields: target, row, language, rule, severity and
  // message, with "-" where an issue has no row or no language.
  for (const QStringList &fields : lines)
    ASSERT_EQ(fields.size(), 6) << fields.join('|').toStdString();
  // Matches only the first five fields, leaving the message free.
  const auto has = [&](const QStringList &wanted) {
    return std::any_of(lines.begin(), lines.end(), [&](const QStringList &fields) { return fields.mid(0, 5) == wanted; });
  };
  // Japanese is written in another code page than the native texts (Fatal by default) ...
  EXPECT_TRUE(has({"SampleEditor.rc", "-", "ja", "TargetCodePageConversionNeed", "Fatal"})) << FOut.toStdString();
  // ... a format string of the native text lacks indexes, one issue in three languages ...
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const QStringList &fields) { return fields[3] == QLatin1String("SourceVCLFormat"); }),
            1);
  // ... and the second target's native code page differs from the first's.
  EXPECT_TRUE(has({"messages.properties", "-", "-", "CodePageNativeAllSame", "Normal"}));
  // The summary's issue count must equal the number of lines printed.
  EXPECT_TRUE(summary.startsWith(QStringLiteral("Validated 28 row(s) in 3 language(s): %1 issue(s), ").arg(lines.size())))
      << summary.toStdString();

  // The same as JSON, which parses.
  ASSERT_EQ(Run({"validate", FDemo, "--json"}), ecCheckFoundErrors);
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray issues = json["issues"].toArray();
  // JSON holds the same issues in the same order as the lines, so the first issue matches the
  // first line. row_index is a number kept beside the row name.
  EXPECT_EQ(issues.size(), lines.size());
  EXPECT_EQ(json["summary"]["issues"].toInt(), lines.size());
  EXPECT_GT(json["summary"]["fatal"].toInt(), 0);
  EXPECT_EQ(json["summary"]["rows"].toInt(), 28);
  const QJsonObject first = issues.first().toObject();
  EXPECT_EQ(first["target"].toString(), lines.first()[0]);
  EXPECT_EQ(first["row"].toString(), lines.first()[1]);
  EXPECT_EQ(first["rule"].toString(), lines.first()[3]);
  EXPECT_TRUE(first["row_index"].isDouble());

  // One target, one language: the second target in German (one of its eight rows is removed).
  ASSERT_EQ(Run({"validate", FDemo, "--target", "1", "--lang", "de"}), ecSuccess) << FOut.toStdString();
  for (const QStringList &fields : IssueLines(FOut, &summary)) {
    EXPECT_EQ(fields[0], QStringLiteral("messages.properties"));
    EXPECT_NE(fields[2], QStringLiteral("fr"));
  }
  EXPECT_TRUE(summary.startsWith(QStringLiteral("Validated 7 row(s) in 1 language(s)"))) << summary.toStdString();
}

TEST_F(VnCli, ValidateRunsOnAGeneratedProject) {
  // Two targets of 100 rows in German and French; every fifth row is removed.
  const QString path = FDir.filePath(QStringLiteral("generated.v7p"));
  // 2 targets of 100 rows with every fifth row removed leave 2 × 80 = 160 rows.
  ASSERT_TRUE(VnTestWriteBytes(path, VnGenerateProject({2, 100, VnGeneratedLanguageCodes(2)})));
  // Whether the generated texts raise a Fatal issue is left open, so only a usage error is ruled
  // out here. The exit code is compared with the fatal count further down.
  const int code = Run({"validate", path});
  ASSERT_NE(code, ecUsage) << FErr.toStdString();
  QString summary;
  const QList<QStringList> lines = IssueLines(FOut, &summary);
  EXPECT_TRUE(summary.startsWith(QStringLiteral("Validated 160 row(s) in 2 language(s): %1 issue(s)").arg(lines.size())))
      << summary.toStdString();

  ASSERT_EQ(Run({"validate", path, "--json"}), code);
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray issues = json["issues"].toArray();
  ASSERT_EQ(issues.size(), lines.size());
  int fatal = 0;
  for (qsizetype i = 0; i < issues.size(); ++i) {
    const QJsonObject issue = issues[i].toObject();
    // JSON has null where the text line shows "-".
    const QString language = issue["language"].isNull() ? QStringLiteral("-") : issue["language"].toString();
    EXPECT_EQ(language, lines[i][2]);
    EXPECT_TRUE(QStringList({"-", "de", "fr"}).contains(language)) << language.toStdString();
    fatal += issue["severity"].toString() == QLatin1String("Fatal");
  }
  EXPECT_EQ(json["summary"]["fatal"].toInt(), fatal);
  // Any Fatal issue gives ecCheckFoundErrors, and none gives ecSuccess.
  EXPECT_EQ(code, fatal > 0 ? ecCheckFoundErrors : ecSuccess);
}

TEST_F(VnCli, ValidateRefusesWhatItCannotRead) {
  // A project file under a settings name, which must be refused as not holding validation
  // settings.
  const QString notRules = FDir.filePath(QStringLiteral("notes.validationsettings"));
  ASSERT_TRUE(VnTestWriteBytes(notRules, "<xml><targets/></xml>"));
  const struct {
    QStringList Args;
    const char *Error;
  } cases[] = {
      {{"validate"}, "Usage: vantria validate FILE"},
      {{"validate", FDir.filePath(QStringLiteral("gone.v7p"))}, "gone.v7p"},
      {{"validate", FDemo, "--target", "2"}, "has no target 2"},
      {{"validate", FDemo, "--target", "one"}, "N must be a number"},
      {{"validate", FDemo, "--lang", "pt"}, "\"pt\" is not a language"},
      {{"validate", FDemo, "--rules", FDir.filePath(QStringLiteral("gone.validationsettings"))}, "gone.validationsettings"},
      {{"validate", FDemo, "--rules", notRules}, "does not hold validation settings"},
      {{"validate", FDemo, "--strict"}, "Unknown option --strict"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.Args), ecUsage) << c.Error;
    EXPECT_TRUE(FErr.contains(QString::fromUtf8(c.Error))) << FErr.toStdString();
    // A refusal writes nothing to stdout.
    EXPECT_TRUE(FOut.isEmpty()) << FOut.toStdString();
  }
}

TEST_F(VnCli, ValidateFixSavesTheRepairsWithABackupAndReportsWhatRemains) {
  // "Save:" lost its colon (fixable); "Name: %s" became "%d" (Fatal, for a person to mend).
  const QByteArray project =
      "<xml><targets><target><options><filename>a.rc</filename></options><stringdata>"
      "<row name=\"save\"><native>&quot;Save:&quot;</native><lang id=\"de\" status=\"ready\">&quot;Speichern&quot;</lang></row>"
      // A name with what neither a line nor JSON may hold as it stands.
      "<row name=\"na&quot;me\\&#9;x\"><native>&quot;Name: %s&quot;</native><lang id=\"de\">&quot;Name: %d&quot;</lang></row>"
      "</stringdata></target></targets><languages><language>de</language></languages></xml>";
  const QString path = FDir.filePath(QStringLiteral("fix.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(path, project));
  // A rule set with the two rules only.
  const QString rules = FDir.filePath(QStringLiteral("two.validationsettings"));
  QByteArray items;
  // Writes one item for each rule index from 0 to 36. Index 9 gets severity "1", index 2 gets "2",
  // and all others get "0". The output reports MissColon as Normal and VCLFormat as Fatal, and the
  // replace further down expects VCLFormat to carry severity "2".
  for (int check = 0; check < 37; ++check)
    items += "<item index_rule=\"" + VnRuleKey(check).toUtf8() + "\" severity=\"" +
             (check == 9 ? "1" : check == 2 ? "2" : "0") + "\"/>";
  ASSERT_TRUE(VnTestWriteBytes(rules, "<validation_settings><severity_set>" + items + "</severity_set></validation_settings>"));

  // Without --fix there are two issue lines and the summary, so three line breaks, and the file
  // stays untouched.
  ASSERT_EQ(Run({"validate", path, "--rules", rules}), ecCheckFoundErrors);
  EXPECT_EQ(VnTestReadBytes(path), project) << "without --fix nothing is written";
  EXPECT_EQ(FOut.count(QLatin1Char('\n')), 3) << FOut.toStdString();

  // The exit stays ecCheckFoundErrors because the Fatal issue remains after the repair.
  ASSERT_EQ(Run({"validate", path, "--rules", rules, "--fix"}), ecCheckFoundErrors) << FErr.toStdString();
  QString summary;
  const QList<QStringList> lines = IssueLines(FOut, &summary);
  ASSERT_EQ(lines.size(), 3) << FOut.toStdString(); // the repair, the save, what remains
  EXPECT_EQ(lines[0].mid(0, 5), QStringList({"a.rc", "save", "de", "MissColon", "Normal"}));
  EXPECT_TRUE(lines[0][5].startsWith(QStringLiteral("Fixed."))) << lines[0][5].toStdString();
  // The save line holds no tab, so it forms a single field.
  EXPECT_TRUE(lines[1].first().startsWith(QStringLiteral("Fixed 1 issue(s); saved "))) << lines[1].first().toStdString();
  // The tab in the row name is shown as a blank, so the line keeps its six fields, while the quote
  // and the backslash pass through.
  EXPECT_EQ(lines[2].mid(0, 5), QStringList({"a.rc", "na\"me\\ x", "de", "VCLFormat", "Fatal"}));
  // The summary counts only what remains after fixing.
  EXPECT_TRUE(summary.endsWith(QStringLiteral("1 issue(s), 1 fatal, 0 normal."))) << summary.toStdString();
  // The backup holds the bytes from before the repair, and the saved row keeps its ready status
  // and gains the colon.
  EXPECT_EQ(VnTestReadBytes(FDir.filePath(QStringLiteral("fix.~v7p"))), project);
  const QByteArray saved = VnTestReadBytes(path);
  EXPECT_TRUE(saved.contains("status=\"ready\">&quot;Speichern:&quot;")) << saved.toStdString();

  // Nothing left to repair: the file is not written again.
  ASSERT_EQ(Run({"validate", path, "--rules", rules, "--fix", "--json"}), ecCheckFoundErrors);
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(json["summary"]["fixed"].toInt(), 0);
  EXPECT_TRUE(json["backup"].isNull());
  ASSERT_EQ(json["issues"].toArray().size(), 1);
  // JSON keeps the name raw, with its quote, backslash and tab. row_index 1 is the second row.
  EXPECT_EQ(json["issues"][0]["row"].toString(), QStringLiteral("na\"me\\\tx"));
  EXPECT_EQ(json["issues"][0]["row_index"].toInt(), 1);
  EXPECT_TRUE(json["fixed"].toArray().isEmpty());
  EXPECT_EQ(VnTestReadBytes(path), saved);

  // With the format rule off nothing fatal remains.
  QByteArray lenient = VnTestReadBytes(rules);
  // Setting VCLFormat to severity 0 leaves no Fatal issue, so the exit becomes ecSuccess.
  lenient.replace("index_rule=\"VCLFormat\" severity=\"2\"", "index_rule=\"VCLFormat\" severity=\"0\"");
  ASSERT_TRUE(VnTestWriteBytes(rules, lenient));
  EXPECT_EQ(Run({"validate", path, "--rules", rules}), ecSuccess) << FOut.toStdString();
}

TEST_F(VnCli, LanguagesListsEveryCodeWithItsName) {
  ASSERT_EQ(Run({"languages"}), ecSuccess);
  const QStringList lines = FOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // At least 165 codes, and each line has exactly one tab, between the code and its name.
  EXPECT_GE(lines.size(), 165);
  EXPECT_TRUE(lines.contains(QStringLiteral("de_DE\tGerman (Germany)"))) << FOut.left(400).toStdString();
  for (const QString &line : lines)
    EXPECT_EQ(line.count(QLatin1Char('\t')), 1) << line.toStdString();
  EXPECT_EQ(Run({"languages", "extra"}), ecUsage);
}

TEST_F(VnCli, PluginsListsEachCategoryAndExplainsABrokenPlugin) {
  // The folder of the test scanner library. The same run also finds the broken scanner and the
  // importer, TM and exporter there.
  const QString testPlugins = QFileInfo(QStringLiteral(VN_TEST_SCANNER_PLUGIN)).absolutePath();
  ASSERT_EQ(Run({"plugins", testPlugins}), ecSuccess) << FErr.toStdString();
  EXPECT_TRUE(FOut.contains(QStringLiteral("3 scanner(s) found in folder "))) << FOut.toStdString();
  // Each plug-in is listed by its file name, with its details indented below it.
  EXPECT_TRUE(FOut.contains(QStringLiteral("  TestScanner.so\n    Name: Test Scanner\n    Supported Extensions: "
                                           "*.vntest\n    Description: Scans files for the tests.\n")))
      << FOut.toStdString();
  // Broken on purpose: a library without the exports of a plug-in.
  EXPECT_TRUE(FOut.contains(QStringLiteral("  TestBrokenScanner.so\n    cannot be used: Failed to register OCX.")))
      << FOut.toStdString();
  for (const char *found : {"1 importer(s) found", "1 TM(s) found", "1 exporter(s) found", "0 plug-in(s) found"})
    EXPECT_TRUE(FOut.contains(QLatin1String(found))) << found;
  EXPECT_TRUE(FOut.contains(QStringLiteral("  TestTM.so\n    ProgID: TestTM.TM\n")));

  ASSERT_EQ(Run({"plugins", FDir.path()}), ecSuccess);
  // An empty folder still prints the scanner count, 0, with the folder's path.
  EXPECT_TRUE(FOut.startsWith(QStringLiteral("0 scanner(s) found in folder %1\n").arg(FDir.path())));
  // The build tree's own folder holds the scanners this project ships, no test one.
  ASSERT_EQ(Run({"plugins"}), ecSuccess);
  EXPECT_TRUE(FOut.startsWith(QStringLiteral("2 scanner(s) found in folder "))) << FOut.toStdString();
  for (const char *scanner : {"  JavaScanner.so\n    Name: ", "  PoScanner.so\n    Name: "})
    EXPECT_TRUE(FOut.contains(QLatin1String(scanner))) << scanner;
  // A file in place of a folder, or two folders, give a usage error.
  EXPECT_EQ(Run({"plugins", FDemo}), ecUsage);
  EXPECT_EQ(Run({"plugins", FDir.path(), FDir.path()}), ecUsage);
}

TEST_F(VnCli, DetectProposesAScannerPerFileAndExitsByWhetherEachIsInstalled) {
  const QString plugins = FDir.filePath(QStringLiteral("scanners"));
  ASSERT_TRUE(QDir().mkpath(plugins));
  // The --plugins folder holds only the XML kind's library, copied as XMLScanner.so, so of the
  // scanners detected here only that one counts as installed.
  ASSERT_TRUE(QFile::copy(QStringLiteral(VN_TEST_XML_KIND_PLUGIN), plugins + QStringLiteral("/XMLScanner.so")));
  TVnTestPeContent muiContent;
  // A PE image whose single resource has the type MUI, which detect reports as the flag.
  muiContent.Resources = {{std::nullopt, QStringLiteral("MUI"), 1, {}}};
  const QString mui = FDir.filePath(QStringLiteral("app.exe"));
  ASSERT_TRUE(VnTestWriteBytes(mui, VnTestPeProbeImage(false, muiContent).Bytes));
  const QString missing = FDir.filePath(QStringLiteral("gone.dll"));

  ASSERT_EQ(Run({"detect", "a.XML", "--plugins", plugins}), ecSuccess) << FErr.toStdString();
  // The fields are file, scanner, flag, installed state and class id. The extension's case does
  // not matter: "a.XML" and "a.xml" both find the XML scanner.
  EXPECT_EQ(FOut, QStringLiteral("a.XML\tXML Scanner\tnormal\tinstalled\t{AD71D440-1B17-470E-8433-D87002BA1E3D}\n"));

  // A file no scanner claims, one whose scanner is not installed, and one missing file turn the
  // exit to ecCheckFoundErrors.
  ASSERT_EQ(Run({"detect", "a.xml", "readme", mui, missing, "--plugins", plugins}), ecCheckFoundErrors);
  const QStringList lines = FOut.split(QLatin1Char('\n'));
  // Split without skipping empty parts, so the empty part after the final newline makes a fifth
  // element.
  ASSERT_EQ(lines.size(), 5) << FOut.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("a.xml\tXML Scanner\tnormal\tinstalled")));
  // A file no scanner claims shows (none) and an empty class id.
  EXPECT_EQ(lines[1], QStringLiteral("readme\t(none)\tnormal\tnot installed\t"));
  EXPECT_EQ(lines[2], mui + QStringLiteral("\tPE Scanner\tMUI\tnot installed\t{15E641C1-EBD7-48FB-B3FA-8CB95E26F550}"));
  // The refusal's message names the missing file a second time.
  EXPECT_TRUE(lines[3].startsWith(missing + QStringLiteral("\trefused: ")) && lines[3].count(missing) == 2)
      << lines[3].toStdString();

  ASSERT_EQ(Run({"detect", "notes.abc", mui, "--json", "--plugins", plugins}), ecCheckFoundErrors);
  const QJsonArray files = QJsonDocument::fromJson(FOut.toUtf8()).object().value("files").toArray();
  ASSERT_EQ(files.size(), 2) << FOut.toStdString();
  // JSON gives installed as a boolean and names the kind, which here is Text for notes.abc.
  EXPECT_EQ(files[0].toObject(), (QJsonObject{{"file", "notes.abc"}, {"kind", "Text"}, {"flag", "normal"},
                                              {"installed", false},
                                              {"classId", "{57BE2D5B-8B00-4E5F-B4E5-4B6FF97E7BEA}"}}));
  EXPECT_EQ(files[1].toObject().value("flag").toString(), QStringLiteral("MUI"));

  // No files, a --plugins path that is a file, and an unknown option are usage errors.
  EXPECT_EQ(Run({"detect"}), ecUsage);
  EXPECT_EQ(Run({"detect", "a.xml", "--plugins", mui}), ecUsage);
  EXPECT_EQ(Run({"detect", "a.xml", "--verbose"}), ecUsage);
}

// Starts the built program as its own process, with VANTRIA_CONFIG pointing at a cut-off settings
// file, so the settings are loaded as on a real start.
TEST(VnCliProgram, ReadsTheSettingsButNeverWritesThem) {
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("settings.vno"));
  const QByteArray broken = "<options><project_integrity_check><check_quots>False";
  ASSERT_TRUE(VnTestWriteBytes(settings, broken));
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VANTRIA_CONFIG"), settings);
  tool.setProcessEnvironment(environment);
  tool.start(QStringLiteral(VN_VANTRIA_PROGRAM), {QStringLiteral("info"), dir.filePath(QStringLiteral("none.v7p"))});
  // Gives the process 30 seconds before the test fails.
  ASSERT_TRUE(tool.waitForFinished(30000));
  EXPECT_EQ(tool.exitCode(), ecUsage);
  EXPECT_TRUE(tool.readAllStandardError().contains("none.v7p"));
  // The settings file keeps its bytes and gains no .bak or .broken companion, even though its
  // content is cut off.
  EXPECT_EQ(VnTestReadBytes(settings), broken);
  EXPECT_FALSE(QFile::exists(settings + QStringLiteral(".bak")));
  EXPECT_FALSE(QFile::exists(settings + QStringLiteral(".broken")));
}

TEST_F(VnCli, ReportRendersASavedReportWithTheStyleItsNameAsksFor) {
  const QString fixtures = QStringLiteral(VN_TEST_DATA_DIR) + QStringLiteral("/reports/");
  // The style follows the report's name.
  const QString validation = FDir.filePath(QStringLiteral("validations_2026-01-02 03-04-05.xml"));
  // The copy's name begins with "validations_", which selects the validation style.
  ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("validation.xml"), validation));
  ASSERT_EQ(Run({QStringLiteral("report"), validation}), ecSuccess) << FErr.toStdString();
  EXPECT_TRUE(FOut.contains(QStringLiteral("Validation report: summary")));
  EXPECT_TRUE(FOut.contains(QStringLiteral("vnz_details_begin")));
  // --summary drops the details section, which is marked by vnz_details_begin.
  ASSERT_EQ(Run({QStringLiteral("report"), validation, QStringLiteral("--summary")}), ecSuccess);
  EXPECT_FALSE(FOut.contains(QStringLiteral("vnz_details_begin")));
  const QString html = FDir.filePath(QStringLiteral("out.html"));
  // With --out the rendering goes to the file and stdout stays empty. --type is given as a number.
  ASSERT_EQ(Run({QStringLiteral("report"), fixtures + QStringLiteral("scan-failed-target.xml"), QStringLiteral("--out"),
                 html, QStringLiteral("--type"), QStringLiteral("1")}),
            ecSuccess);
  EXPECT_TRUE(FOut.isEmpty());
  EXPECT_TRUE(VnTestReadBytes(html).contains("Failed"));

  // What is no report says so, naming the file.
  const QString notXml = FDir.filePath(QStringLiteral("notes.xml"));
  const QString otherRoot = FDir.filePath(QStringLiteral("other.xml"));
  ASSERT_TRUE(VnTestWriteBytes(notXml, "just text"));
  ASSERT_TRUE(VnTestWriteBytes(otherRoot, "<xml><targets/></xml>"));
  // Plain text, XML with another root, a missing file and a non-numeric type are each refused with
  // a message naming the file or the option.
  const struct {
    QStringList Args;
    const char *Error;
  } cases[] = {
      {{QStringLiteral("report"), notXml}, "notes.xml\" is no report"},
      {{QStringLiteral("report"), otherRoot}, "other.xml\" is no report"},
      {{QStringLiteral("report"), FDir.filePath(QStringLiteral("gone.xml"))}, "gone.xml\" is no file"},
      {{QStringLiteral("report"), validation, QStringLiteral("--type"), QStringLiteral("x")}, "TYPE must be a number"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.Args), ecUsage) << c.Error;
    EXPECT_TRUE(FErr.contains(QLatin1String(c.Error))) << FErr.toStdString();
  }
}

} // namespace

namespace {

// Three targets' worth of translations in English, a language with a tiny
// Latin-1 dictionary the test writes, and one whose dictionary is malformed.
const char kSpellProject[] = R"(<xml><targets>
<target><options><filename>one.rc</filename></options><stringdata>
<row name="r0"><native>&quot;a&quot;</native><lang id="en">&quot;Helo wrld, don't stop&quot;</lang><lang id="xq">&quot;Caf&#233; cafe&quot;</lang></row>
<row name="r1"><native>&quot;b&quot;</native><lang id="en">&quot;Save %d filez to {[vnz.link]:http://example.org/abcx} now&quot;</lang><lang id="xq">&quot;na&#349;ve&quot;</lang></row>
</stringdata></target>
<target><options><filename>two.rc</filename></options><stringdata>
<row name="r2"><native>&quot;c&quot;</native><lang id="en">&quot;All fine here&quot;</lang></row>
<row name="r&#9;3"><native>&quot;d&quot;</native><lang id="en">&quot;It is &#254;&quot;</lang></row>
</stringdata></target>
<target><options><filename>three.rc</filename></options><stringdata>
<row name="r4"><native>&quot;e&quot;</native><lang id="en">&quot;Good&quot;</lang></row>
</stringdata></target>
</targets><languages active="0"><language>en</language><language>xq</language><language>xm</language></languages></xml>)";

// Adds the spelling project and two dictionaries to the demo copy. xq's files declare Latin-1 and
// list two words. xm's word list lacks its count line, so that language has to be refused.
class VnCliSpelling : public VnCli {
protected:
  void SetUp() override {
    // The base SetUp copies the demo project first.
    VnCli::SetUp();
    ASSERT_TRUE(VnTestWriteBytes(FProject, kSpellProject));
    // The dictionaries go into the shared writable data folder, outside FDir, so TearDown has to
    // remove them.
    ASSERT_TRUE(QDir().mkpath(FDictionaries));
    ASSERT_TRUE(VnTestWriteBytes(FDictionaries + QStringLiteral("xq.aff"), "SET ISO8859-1\n"));
    ASSERT_TRUE(VnTestWriteBytes(FDictionaries + QStringLiteral("xq.dic"), "2\ncaf\xE9\nna?ve\n"));
    ASSERT_TRUE(VnTestWriteBytes(FDictionaries + QStringLiteral("xm.aff"), "SET UTF-8\n"));
    ASSERT_TRUE(VnTestWriteBytes(FDictionaries + QStringLiteral("xm.dic"), "no count line\n"));
  }
  // Removing the folder keeps these dictionaries from reaching later tests.
  void TearDown() override { QDir(FDictionaries).removeRecursively(); }

  /// The "word@row" of each misspelt word a --json run reports.
  QStringList JsonWords() {
    QStringList words;
    // row is the row's index, joined to the word with '@'.
    for (const QJsonValue &word : QJsonDocument::fromJson(FOut.toUtf8())["words"].toArray())
      words.append(word["word"].toString() + QLatin1Char('@') + QString::number(word["row"].toInt()));
    return words;
  }

  QString FProject = FDir.filePath(QStringLiteral("spell.v7p"));
  QString FDictionaries = VnWritableSharedDataFolder() + QStringLiteral("dictionaries/");
};

TEST_F(VnCliSpelling, ListsEachMisspeltWordWithItsRowAndPosition) {
  // Misspelt words make the exit ecCheckFoundErrors. The fields are target index, row index within
  // that target, row name, word and position in the translation. "Helo" starts at 0 and "wrld" at
  // 5. In "Save %d filez", the placeholder is skipped and "filez" starts at 5 + 3 = 8. "þ" starts
  // at 6 in "It is þ".
  ASSERT_EQ(Run({"spell", FProject}), ecCheckFoundErrors) << FErr.toStdString();
  // Placeholders and markers are not language; the last one-letter word is
  // checked; a tab in a row name does not split its line.
  EXPECT_EQ(FOut, QStringLiteral("0\t0\tr0\tHelo\t0\n"
                                 "0\t0\tr0\twrld\t5\n"
                                 "0\t1\tr1\tfilez\t8\n"
                                 "1\t1\tr 3\t\u00FE\t6\n"))
      << FOut.toStdString();
  // With --target 1 only two.rc is checked, and row 1 is the index within that target.
  ASSERT_EQ(Run({"spell", FProject, "--target", "1", "--json"}), ecCheckFoundErrors);
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(json["dictionary"].toString(), QStringLiteral("en_US")) << "a bare language gets its first country";
  EXPECT_EQ(JsonWords(), QStringList{"\u00FE@1"});
  EXPECT_EQ(json["words"][0]["file"].toString(), QStringLiteral("two.rc"));
  EXPECT_EQ(json["words"][0]["position"].toInt(), 6);
  // three.rc's "Good" passes, which gives success and no output.
  EXPECT_EQ(Run({"spell", FProject, "--target", "2"}), ecSuccess);
  EXPECT_EQ(FOut, QString());
}

TEST_F(VnCliSpelling, WordsReachADictionaryInItsOwnEncoding) {
  // The accented "Café" is in the dictionary and "cafe" is not, so only cafe is reported in row 0.
  ASSERT_EQ(Run({"spell", FProject, "--lang", "xq", "--json"}), ecCheckFoundErrors) << FErr.toStdString();
  // "naŝve" has no Latin-1 form: it is misspelt even though "na?ve" is a word.
  EXPECT_EQ(JsonWords(), (QStringList{"cafe@0", "na\u015Dve@1"}));
}

TEST_F(VnCliSpelling, RefusesWhatItCannotCheck) {
  const struct {
    QStringList args;
    const char *inErr;
  } cases[] = {
      {{"spell"}, "Usage: vantria spell FILE"},
      {{"spell", "--lang", "en"}, "Usage: vantria spell FILE"},
      {{"spell", FDir.filePath(QStringLiteral("missing.v7p"))}, "missing.v7p"},
      {{"spell", FProject, "--lang", "de"}, "\"de\" is not a language"},
      {{"spell", FProject, "--lang", "xm"}, "No spelling dictionary for the language \"xm\""},
      {{"spell", FProject, "--target", "3"}, "has no target 3"},
      {{"spell", FProject, "--target", "x"}, "N must be a number"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.args), ecUsage) << c.args.join(' ').toStdString();
    EXPECT_TRUE(FErr.contains(QString::fromUtf8(c.inErr))) << FErr.toStdString();
  }
}

} // namespace

namespace {

TEST_F(VnCli, ScanAndBuildATargetWithTheProjectsOwnScanner) {
  // The demo's properties target, scanned and built by the shipped plug-in.
  ASSERT_TRUE(QFile::copy(SharedApplicationFolder() + QStringLiteral("demo/messages.properties"),
                          FDir.filePath(QStringLiteral("messages.properties"))));
  // The properties file is copied beside the demo so the target can be scanned. Progress goes to
  // stderr, while the result and the report's path go to stdout.
  ASSERT_EQ(Run({"scan", FDemo, "--target", "1"}), ecSuccess) << FErr.toStdString();
  EXPECT_TRUE(FOut.startsWith(QStringLiteral("Scan completed\n"))) << FOut.toStdString();
  EXPECT_TRUE(FOut.contains(QStringLiteral("Report: "))) << FOut.toStdString();
  EXPECT_TRUE(FErr.contains(QStringLiteral("Scanning target "))) << FErr.toStdString();

  // Opens the project the scan saved and sets one German translation in target 1.
  TVnV7Project project;
  ASSERT_TRUE(project.Open(FDemo));
  project.Targets().SetItemIndex(1);
  const int row = project.FindRow(QStringLiteral("error.save"), false);
  ASSERT_GE(row, 0);
  project.SetRowValue(row, rfTranslation, QStringLiteral("Die Datei %s kann nicht gespeichert werden."));
  project.Save();

  // Builds target 1 in German. The built file, read as Latin-1, must hold the translation set
  // above.
  ASSERT_EQ(Run({"build", FDemo, "--target", "1", "--lang", "de"}), ecSuccess) << FErr.toStdString();
  EXPECT_TRUE(FOut.startsWith(QStringLiteral("Build completed\n"))) << FOut.toStdString();
  QString built;
  ASSERT_TRUE(project.GetTranslatedFileName(1, built));
  const QString text = QString::fromLatin1(VnReadFile(built));
  EXPECT_TRUE(text.contains(QStringLiteral("error.save=Die Datei %s kann nicht gespeichert werden."))) << built.toStdString();

  // A target whose scanner is not installed: bad usage; a target of --all
  // without one fails the run.
  EXPECT_EQ(Run({"build", FDemo, "--target", "0"}), ecUsage);
  EXPECT_TRUE(FErr.contains(QStringLiteral("is not installed"))) << FErr.toStdString();
  EXPECT_EQ(Run({"scan", FDemo, "--all"}), ecCheckFoundErrors) << FErr.toStdString();
  EXPECT_TRUE(FOut.startsWith(QStringLiteral("Scan failed\n"))) << FOut.toStdString();
  EXPECT_EQ(Run({"scan", FDemo, "--all", "--target", "1"}), ecUsage);
}

} // namespace

namespace {

TEST_F(VnCli, APoCatalogScannedTranslatedAndBuiltPassesMsgfmt) {
  // Needs gettext's msgfmt on the PATH, and fails rather than skips without it.
  const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
  ASSERT_FALSE(msgfmt.isEmpty()) << "scripts/install-deps installs gettext";
  ASSERT_TRUE(QFile::copy(VnTestData(QStringLiteral("po/template.pot")), FDir.filePath(QStringLiteral("app.pot"))));
  const QString path = FDir.filePath(QStringLiteral("po.v7p"));
  // The target names the PO scanner's class id, with en as its native language and de as its only
  // output language.
  ASSERT_TRUE(VnTestWriteBytes(
      path, "<xml><targets><target scanner=\"{935D248E-3601-4CF3-8CD9-6D5A92A46752}\"><options>"
            "<filename>app.pot</filename><encodings><native_encoding><code>en</code></native_encoding>"
            "<output_language_list><language><code>de</code></language></output_language_list></encodings>"
            "<output_settings><output_type>bundle_name</output_type></output_settings></options></target>"
            "</targets><languages active=\"0\"><language>de</language></languages></xml>"));
  ASSERT_EQ(Run({"scan", path}), ecSuccess) << FErr.toStdString();

  // Every row translated as a translator would, plural forms included.
  TVnV7Project project;
  ASSERT_TRUE(project.Open(path));
  ASSERT_GT(project.RowCount(), 3);
  // Only a prefix is added, so each %s and each plural form keeps its place for msgfmt to compare.
  for (int row = 0; row < project.RowCount(); ++row)
    project.SetRowValue(row, rfTranslation, QStringLiteral("DE ") + project.GetRowValue(row, rfNative));
  project.Save();
  ASSERT_EQ(Run({"build", path}), ecSuccess) << FErr.toStdString() << FOut.toStdString();
  QString built;
  ASSERT_TRUE(project.GetTranslatedFileName(1, built));
  QProcess check;
  // msgfmt --check writes the compiled catalog to /dev/null, so only its exit code and stderr
  // count.
  check.start(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"), built});
  ASSERT_TRUE(check.waitForFinished(30000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
  EXPECT_TRUE(QString::fromUtf8(VnReadFile(built)).contains(QStringLiteral("msgstr \"DE Open %s\"")))
      << QString::fromUtf8(VnReadFile(built)).toStdString();
}

} // namespace

namespace {

// The class id the PO project above names on its target, compared below with GetScanner.
const char kPoClassId[] = "{935D248E-3601-4CF3-8CD9-6D5A92A46752}";

/// msgfmt's verdict on a catalog: empty when it passes --check.
QString MsgfmtProblems(const QString &catalog) {
  // Without msgfmt the result is a message rather than an empty string, so the calling check
  // fails.
  const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
  if (msgfmt.isEmpty())
    return QStringLiteral("msgfmt is missing: scripts/install-deps installs gettext");
  QProcess check;
  check.start(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"), catalog});
  if (!check.waitForFinished(30000))
    return QStringLiteral("msgfmt did not finish");
  // The trailing blank keeps the result non-empty even when a failing msgfmt writes nothing to
  // stderr.
  return check.exitCode() == 0 ? QString() : QString::fromUtf8(check.readAllStandardError()) + QStringLiteral(" ");
}

TEST_F(VnCli, TheSampleCatalogPassesMsgfmt) {
  // The shipped catalog itself must pass msgfmt.
  EXPECT_EQ(MsgfmtProblems(SharedApplicationFolder() + QStringLiteral("demo/SampleEditor.po")), QString());
}

TEST_F(VnCli, NewMakesAScannedProjectFromTheSampleCatalogThatBuildsAValidCatalog) {
  // A folder with blanks and non-ASCII letters, the source given twice under two spellings.
  const QString folder = FDir.filePath(QStringLiteral("Mes projets ü/Éditeur"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString source = folder + QStringLiteral("/Sample Editor.po");
  ASSERT_TRUE(QFile::copy(SharedApplicationFolder() + QStringLiteral("demo/SampleEditor.po"), source));
  const QString out = folder + QStringLiteral("/Sample Editor ü.v7p");
  // The same source is also given through "../Éditeur/./". Both spellings resolve to one file,
  // which becomes one target with a note on stderr.
  ASSERT_EQ(Run({"new", out, source, folder + QStringLiteral("/../Éditeur/./Sample Editor.po"), "--native", "en",
                 "--lang", "de", "--lang", "fr"}),
            ecSuccess)
      << FErr.toStdString();
  EXPECT_TRUE(FErr.contains(QStringLiteral("stays one target"))) << FErr.toStdString();
  EXPECT_TRUE(FOut.contains(QStringLiteral("Saved ") + out)) << FOut.toStdString();

  TVnV7Project project;
  ASSERT_TRUE(project.Open(out));
  ASSERT_EQ(project.Targets().Count(), 1);
  // No --scanner is given, so the scanner comes from the .po file.
  EXPECT_EQ(project.GetScanner(), QLatin1String(kPoClassId));
  EXPECT_EQ(project.GetTargetInfo(0).NativeLanguage, QStringLiteral("en"));
  EXPECT_EQ(project.Languages().Count(), 2);
  // Languages keep the order of the --lang options.
  EXPECT_EQ(project.GetLanguage(0), QStringLiteral("de"));
  EXPECT_EQ(project.GetLanguage(1), QStringLiteral("fr"));
  // Row names join an entry's context and message with '|', so "Save" under menu and under button
  // are two rows.
  EXPECT_GE(project.FindRow(QStringLiteral("menu|Save"), false), 0);
  EXPECT_GE(project.FindRow(QStringLiteral("button|Save"), false), 0);
  ASSERT_GT(project.RowCount(), 10);
  for (int row = 0; row < project.RowCount(); ++row)
    project.SetRowValue(row, rfTranslation, QStringLiteral("DE ") + project.GetRowValue(row, rfNative));
  project.Save();

  // Builds the German catalog from the prefixed translations. It must pass msgfmt and keep each
  // entry's msgctxt and msgid_plural.
  ASSERT_EQ(Run({"build", out, "--lang", "de"}), ecSuccess) << FErr.toStdString() << FOut.toStdString();
  QString built;
  ASSERT_TRUE(project.GetTranslatedFileName(1, built));
  EXPECT_EQ(MsgfmtProblems(built), QString()) << built.toStdString();
  const QString text = QString::fromUtf8(VnReadFile(built));
  EXPECT_TRUE(text.contains(QStringLiteral("msgctxt \"button\"\nmsgid \"Save\"\nmsgstr \"DE Save\""))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("msgid_plural \"%d words\""))) << text.toStdString();
}

TEST_F(VnCli, NewTakesTheNamedScannerAndTheTemplatesOptions) {
  // A catalog under a name no scanner claims, its scanner named in another case.
  const QString source = FDir.filePath(QStringLiteral("catalog.txt"));
  // No scanner claims the .txt name. "PO Scanner" and the template's "POScanner" differ in spacing
  // and case, yet both name the PO scanner.
  ASSERT_TRUE(QFile::copy(SharedApplicationFolder() + QStringLiteral("demo/SampleEditor.po"), source));
  const QString templ = FDir.filePath(QStringLiteral("po.scannersettings"));
  ASSERT_TRUE(VnTestWriteBytes(templ, "<options scanner=\"POScanner\" description=\"Caf\xc3\xa9\"><filename>other.po</filename>"
                                      "<output_settings><output_type>bundle_name</output_type></output_settings>"
                                      "</options>"));
  const QString out = FDir.filePath(QStringLiteral("t.v7p"));
  // --no-scan saves the project with its target but without rows, and without a rows-scanned line.
  ASSERT_EQ(Run({"new", out, source, "--native", "en_US", "--lang", "ja", "--scanner", "PO Scanner", "--template",
                 templ, "--no-scan"}),
            ecSuccess)
      << FErr.toStdString();
  EXPECT_FALSE(FOut.contains(QStringLiteral("rows scanned"))) << FOut.toStdString();

  TVnV7Project project;
  ASSERT_TRUE(project.Open(out));
  ASSERT_EQ(project.Targets().Count(), 1);
  EXPECT_EQ(project.GetScanner(), QLatin1String(kPoClassId));
  EXPECT_EQ(project.RowCount(), 0);
  const TVnTargetInfo info = project.GetTargetInfo(0);
  EXPECT_EQ(info.FileName, source); // the template's own file name does not stay
  EXPECT_EQ(info.NativeLanguage, QStringLiteral("en_US"));
  // Scanner options come from the template, keep its UTF-8 description, and gain the code given
  // with --lang.
  const QString options = project.GetScannerOptions();
  EXPECT_TRUE(options.contains(QStringLiteral("<output_type>bundle_name</output_type>"))) << options.toStdString();
  EXPECT_TRUE(options.contains(QStringLiteral("Café"))) << options.toStdString();
  EXPECT_TRUE(options.contains(QStringLiteral("<code>ja</code>"))) << options.toStdString();
}

TEST_F(VnCli, NewRefusesBadInputNamingTheFileAndLeavesNoProject) {
  const QString po = FDir.filePath(QStringLiteral("a b ü.po"));
  ASSERT_TRUE(QFile::copy(SharedApplicationFolder() + QStringLiteral("demo/SampleEditor.po"), po));
  const QString folder = FDir.filePath(QStringLiteral("a folder"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString text = FDir.filePath(QStringLiteral("notes é.txt"));
  const QString notXml = FDir.filePath(QStringLiteral("broken ü.scannersettings"));
  const QString otherScanner = FDir.filePath(QStringLiteral("rc.scannersettings"));
  const QString javaTemplate = FDir.filePath(QStringLiteral("java.scannersettings"));
  const QString existing = FDir.filePath(QStringLiteral("existing ü.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(javaTemplate, "<options scanner=\"JavaScanner\"/>"));
  ASSERT_TRUE(VnTestWriteBytes(text, "just text"));
  ASSERT_TRUE(VnTestWriteBytes(notXml, "<options scanner=\"po\">"));
  ASSERT_TRUE(VnTestWriteBytes(otherScanner, "<options scanner=\"NoSuchKind\"/>"));
  ASSERT_TRUE(VnTestWriteBytes(existing, "keep me"));
  const QString missing = FDir.filePath(QStringLiteral("missing ü.po"));
  const QString out = FDir.filePath(QStringLiteral("new ü.v7p"));
  const QStringList langs{"--native", "en", "--lang", "de"};
  // The cases are a missing source, a folder, a device, a text file no scanner claims, an unknown
  // scanner name, a template that is not well-formed XML, one naming an unknown scanner, a missing
  // template, a template for the Java scanner on a .po source, an existing output, an output path
  // under a file, no --native, and no source.
  const struct {
    QStringList args;
    QString inErr;
  } cases[] = {
      {QStringList{"new", out, missing} + langs, missing},
      {QStringList{"new", out, po, folder} + langs, folder},
      {QStringList{"new", out, po, "/dev/null"} + langs, QStringLiteral("/dev/null")},
      {QStringList{"new", out, text} + langs, text},
      {QStringList{"new", out, po, "--scanner", "nosuch"} + langs, QStringLiteral("nosuch")},
      {QStringList{"new", out, po, "--template", notXml} + langs, notXml},
      {QStringList{"new", out, po, "--template", otherScanner} + langs, otherScanner},
      {QStringList{"new", out, po, "--template", missing} + langs, missing},
      {QStringList{"new", out, po, "--template", javaTemplate} + langs, javaTemplate},
      {QStringList{"new", existing, po} + langs, existing},
      {QStringList{"new", po + QStringLiteral("/under a file.v7p"), po} + langs, po + QStringLiteral("/under a file.v7p")},
      {QStringList{"new", out, po, "--lang", "de"}, QStringLiteral("Usage: vantria new")},
      {QStringList{"new", out} + langs, QStringLiteral("Usage: vantria new")},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.args), ecUsage) << c.args.join(' ').toStdString();
    EXPECT_TRUE(FErr.contains(c.inErr)) << FErr.toStdString();
    // No refused run may leave the new project behind.
    EXPECT_FALSE(QFileInfo::exists(out)) << c.args.join(' ').toStdString();
  }
  // The existing output file keeps its bytes after its refusal.
  EXPECT_EQ(VnReadFile(existing), QByteArray("keep me"));
}

TEST_F(VnCli, NewSavesTheProjectAndExitsOneWhenAScanFails) {
  const QString broken = FDir.filePath(QStringLiteral("broken.po"));
  // The string is never closed, so the scan of this catalog fails.
  ASSERT_TRUE(VnTestWriteBytes(broken, "msgid \"open\nmsgstr garbage\n"));
  const QString out = FDir.filePath(QStringLiteral("b.v7p"));
  // A failed scan still saves the project. The exit is ecCheckFoundErrors, and stderr names the
  // failure.
  EXPECT_EQ(Run({"new", out, broken, "--native", "en", "--lang", "de"}), ecCheckFoundErrors) << FOut.toStdString();
  EXPECT_TRUE(FErr.contains(QStringLiteral("failed"))) << FErr.toStdString();
  TVnV7Project project;
  ASSERT_TRUE(project.Open(out)); // the target is kept for a scan once the file is mended
  EXPECT_EQ(project.Targets().Count(), 1);
}

} // namespace
