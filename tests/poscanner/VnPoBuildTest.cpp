/*
 * Tests for building a gettext catalog from a parsed source catalog and translation rows kept as
 * stringdata/row/lang XML. Each test parses the built text back and checks its translations, fuzzy
 * marks, header fields and the counts in TVnPoBuildStats. RowsOf writes the row XML, Build calls
 * VnPoBuildCatalog with fixed settings, and EntryOf finds one live entry in the result. The last
 * two tests run gettext's msgfmt on built catalogs, one of them going through the whole scan and
 * build path, so they need msgfmt on the PATH.
 */
#include "VnPoBuild.h"
#include "VnPoRun.h"
#include "VnPoHeader.h"
#include "VnPoScanRows.h"
#include "VnPoWriter.h"

#include "VnPoTestSupport.h"
#include "VnTestSupport.h"

#include "core/VnXml.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// A template as a tool writes it: the header keeps placeholders such as CHARSET and INTEGER, and
// five live entries follow (a fuzzy c-format one with a previous msgid, a context one, a plural,
// one ending in a line break and a wrapped one), then one obsolete entry that no row can reach.
const char *const kTemplate = R"(# Demo strings.
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: demo 1.0\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=CHARSET\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\n"

#. The open command
#: main.c:3
#, c-format, fuzzy
#| msgid "Open %s"
msgid "Open %s now"
msgstr ""

msgctxt "Dialog"
msgid "Close"
msgstr ""

#, c-format
msgid "%d file"
msgid_plural "%d files"
msgstr[0] ""
msgstr[1] ""

msgid "Line\n"
msgstr ""

msgid ""
"A long text that a tool wrapped "
"over two lines"
msgstr ""

#~ msgid "Gone"
#~ msgstr "Weg"
)";

// Describes one lang element; RowsOf puts every TRowText with the same Name into the same row.
struct TRowText {
  const char *Name;
  const char *Language;
  const char *Text;
  const char *Status; // null: no status attribute
};

// Finds an existing row by its name attribute before it adds one, so repeated names add further
// lang children to that row, as one row per plural form or language needs.
pugi::xml_document RowsOf(std::initializer_list<TRowText> texts) {
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("stringdata");
  for (const TRowText &text : texts) {
    pugi::xml_node row;
    for (pugi::xml_node existing : data.children("row"))
      if (VnXmlAttr(existing, "name") == QString::fromUtf8(text.Name))
        row = existing;
    if (!row) {
      row = data.append_child("row");
      VnXmlSetAttr(row, "name", QString::fromUtf8(text.Name));
    }
    pugi::xml_node lang = row.append_child("lang");
    VnXmlSetAttr(lang, "id", QString::fromUtf8(text.Language));
    if (text.Status)
      VnXmlSetAttr(lang, "status", QString::fromUtf8(text.Status));
    // The text goes inside double quotes, the form in which rows store their texts (the scan tests
    // read native texts the same way).
    VnXmlSetText(lang, QLatin1Char('"') + QString::fromUtf8(text.Text) + QLatin1Char('"'));
  }
  return doc;
}

// Languages holds only the target language, and Now is fixed at 13:45 on a UTC+2 offset (7200 s),
// so the header date can be checked as "2024-05-06 13:45+0200".
std::string Build(const QByteArray &source, const pugi::xml_document &rows, const QString &language,
                  TVnPoBuildStats &stats, const QString &file = QStringLiteral("/po/demo.pot")) {
  TVnPoBuildSettings settings;
  settings.Language = language;
  settings.Languages = {language};
  settings.SourceFileName = file;
  settings.Now = QDateTime(QDate(2024, 5, 6), QTime(13, 45), QTimeZone(7200));
  return VnPoBuildCatalog(VnPoTestParse(source), TVnPoBuildRows(rows.child("stringdata")), settings, stats);
}

// Skips the header and obsolete entries. A missing id records a failure and returns a static empty
// entry, so the caller gets a reference that stays valid and the test keeps running.
const TVnPoEntry &EntryOf(const TVnPoCatalog &catalog, const std::string &id) {
  for (const TVnPoEntry &entry : catalog.Entries)
    if (!entry.Obsolete && entry.Id.Text == id && !entry.IsHeader())
      return entry;
  static const TVnPoEntry none;
  ADD_FAILURE() << "no entry " << id;
  return none;
}

// Statuses translated, qaed and ready give a plain translation. Fuzzy, auto, an unknown word or no
// status attribute give a fuzzy one. An empty text is never fuzzy, whatever its status.
TEST(VnPoBuild, TranslationStatusDecidesTheFuzzyMark) {
  const struct {
    const char *status;
    const char *text;
    bool fuzzy;
  } cases[] = {
      {"translated", "Öffne %s jetzt", false}, {"qaed", "Öffne %s jetzt", false}, {"ready", "Öffne %s jetzt", false},
      {"fuzzy", "Öffne %s jetzt", true},      {"auto", "Öffne %s jetzt", true},  {nullptr, "Öffne %s jetzt", true},
      {"bogus", "Öffne %s jetzt", true},      {"translated", "", false},        {"fuzzy", "", false},
  };
  for (const auto &c : cases) {
    TVnPoBuildStats stats;
    // An entry without a context has its msgid as its row name.
    const std::string built = Build(kTemplate, RowsOf({{"Open %s now", "de", c.text, c.status}}), "de", stats);
    const TVnPoCatalog catalog = VnPoTestParse(QByteArray::fromStdString(built));
    const TVnPoEntry &entry = EntryOf(catalog, "Open %s now");
    const std::string label = std::string(c.status ? c.status : "(none)") + " '" + c.text + "'";
    EXPECT_EQ(entry.Translation(), c.text) << label;
    EXPECT_EQ(VnPoIsFuzzy(entry), c.fuzzy) << label;
    const std::vector<std::string> flags = VnPoFlags(entry);
    // The build adds or removes only the fuzzy flag, so c-format stays on the entry.
    EXPECT_NE(std::find(flags.begin(), flags.end(), "c-format"), flags.end()) << "other flags stay: " << label;
    // The template has five live entries, and each one lands in exactly one of the three counts.
    EXPECT_EQ(stats.Translated + stats.Fuzzy + stats.Untranslated, 5) << label;
    EXPECT_EQ(stats.Fuzzy, c.fuzzy ? 1 : 0) << label;
  }
}

// The template has two msgstr forms, but Russian rows name three forms (suffixes [0] to [2]), so
// the build must grow the entry to three and replace the header's placeholder plural rule with the
// Russian one.
TEST(VnPoBuild, PluralFormsHeaderAndWhatGettextRefuses) {
  TVnPoBuildStats stats;
  const std::string built = Build(kTemplate,
                                  RowsOf({{"%d file[0]", "ru", "%d файл", "translated"},
                                          {"%d file[1]", "ru", "%d файла", "translated"},
                                          {"%d file[2]", "ru", "%d файлов", "ready"},
                                          {"Line\n", "ru", "Строка", "translated"},
                                          {"Dialog|Close", "RU", "Закрыть", "translated"}}),
                                  "ru", stats);
  const TVnPoCatalog catalog = VnPoTestParse(QByteArray::fromStdString(built));
  const TVnPoEntry &plural = EntryOf(catalog, "%d file");
  ASSERT_EQ(plural.Strings.size(), 3u);
  EXPECT_EQ(plural.Translation(2), "%d файлов");
  EXPECT_FALSE(VnPoIsFuzzy(plural));
  // The source msgid ends in "\n" but the row text does not, so the translation is kept as fuzzy.
  EXPECT_TRUE(VnPoIsFuzzy(EntryOf(catalog, "Line\n"))) << "a missing final line break is refused by gettext";
  EXPECT_EQ(EntryOf(catalog, "Close").Translation(), "Закрыть") << "language codes match without regard to case";
  // Only the line-break case warns; the plural rows and the context row are accepted without
  // comment.
  ASSERT_EQ(stats.Warnings.size(), 1);
  EXPECT_TRUE(stats.Warnings[0].contains(QStringLiteral("line break")));

  const TVnPoEntry *header = catalog.HeaderEntry();
  ASSERT_NE(header, nullptr);
  // The template's header carried the fuzzy flag; filling in its fields removes it.
  EXPECT_FALSE(VnPoIsFuzzy(*header)) << "a filled-in header is no longer fuzzy";
  const std::string &fields = header->Translation();
  EXPECT_EQ(VnPoHeaderField(fields, "Language"), "ru");
  EXPECT_EQ(VnPoHeaderField(fields, "Plural-Forms"),
            "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
  EXPECT_EQ(VnPoHeaderCharset(fields), "UTF-8");
  EXPECT_EQ(VnPoHeaderField(fields, "PO-Revision-Date"), "2024-05-06 13:45+0200");
  // Fields that had a real value in the template are left as they were.
  EXPECT_EQ(VnPoHeaderField(fields, "Project-Id-Version"), "demo 1.0");

  // Only some forms translated: fuzzy, and said so.
  TVnPoBuildStats partial;
  // Only form 0 of three is given: the entry stays fuzzy, form 1 is empty, and a warning names the
  // plural forms.
  const std::string some = Build(kTemplate, RowsOf({{"%d file[0]", "ru", "%d файл", "translated"}}), "ru", partial);
  const TVnPoCatalog someCatalog = VnPoTestParse(QByteArray::fromStdString(some));
  const TVnPoEntry &half = EntryOf(someCatalog, "%d file");
  EXPECT_TRUE(VnPoIsFuzzy(half));
  EXPECT_EQ(half.Translation(0), "%d файл");
  EXPECT_EQ(half.Translation(1), "");
  EXPECT_TRUE(partial.Warnings.join(QString()).contains(QStringLiteral("plural forms")));
}

// With no rows and the catalog's own language, everything after the header must come out byte for
// byte as read, including layout, comments and the obsolete entry.
TEST(VnPoBuild, KeepsTheSourceAsWrittenWhereNoRowSpeaks) {
  // A German catalog built for German without rows: every entry as it was.
  const QByteArray german = QByteArray(R"(msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

# note
#, fuzzy
msgid "Open"
msgstr "Öffnen"

msgid ""
"Two "
"parts"
msgstr ""
"Zwei "
"Teile"

#~ msgid "Gone"
#~ msgstr "Weg"

# the end
)");
  TVnPoBuildStats stats;
  const QByteArray built = QByteArray::fromStdString(Build(german, RowsOf({}), "de", stats));
  // The first blank line ends the header, so comparing from there on leaves out the header, which
  // the build may rewrite.
  const qsizetype body = german.indexOf("\n\n");
  EXPECT_EQ(built.mid(built.indexOf("\n\n")), german.mid(body));
  // "Open" keeps its fuzzy mark and "Two parts" counts as translated.
  EXPECT_EQ(stats.Fuzzy, 1);
  EXPECT_EQ(stats.Translated, 1);
  EXPECT_TRUE(built.contains("\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"")) << "its own rule stays";

  // For another language the entries lose the German translations.
  TVnPoBuildStats french;
  // Built for French, the German texts are dropped, and with an empty translation the fuzzy mark
  // goes too, so both live entries count as untranslated. The header gets the French rule.
  const TVnPoCatalog other = VnPoTestParse(QByteArray::fromStdString(Build(german, RowsOf({}), "fr", french)));
  EXPECT_EQ(EntryOf(other, "Open").Translation(), "");
  EXPECT_FALSE(VnPoIsFuzzy(EntryOf(other, "Open")));
  EXPECT_EQ(french.Untranslated, 2);
  EXPECT_EQ(VnPoHeaderField(other.HeaderEntry()->Translation(), "Plural-Forms"), "nplurals=2; plural=(n > 1);");

  // A catalog without a header gets one.
  TVnPoBuildStats bare;
  // A catalog with no header gets one at index 0, with the one-form Japanese rule.
  const TVnPoCatalog headed =
      VnPoTestParse(QByteArray::fromStdString(Build("msgid \"a\"\nmsgstr \"\"\n", RowsOf({}), "ja", bare)));
  ASSERT_NE(headed.HeaderEntry(), nullptr);
  EXPECT_EQ(headed.Header, 0);
  EXPECT_EQ(VnPoHeaderField(headed.HeaderEntry()->Translation(), "Plural-Forms"), "nplurals=1; plural=0;");
}

// Every row of a scan, translated into `language` as a translator would:
// line breaks and format specifiers where the source has them.
void TranslateAll(pugi::xml_node data, const QString &language) {
  // Strips the quotes around the stored native text, prefixes the language and puts back a
  // trailing line break, so msgfmt's check for matching line breaks passes. For example "Line\n"
  // becomes "de: Line\n".
  for (pugi::xml_node row : data.children("row")) {
    const QString native = VnXmlText(row.child("native"));
    QString text = native.mid(1, native.size() - 2);
    const bool endsInBreak = text.endsWith(QLatin1Char('\n'));
    if (endsInBreak)
      text.chop(1);
    text = QStringLiteral("%1: %2").arg(language, text) + (endsInBreak ? QStringLiteral("\n") : QString());
    pugi::xml_node lang = row.append_child("lang");
    VnXmlSetAttr(lang, "id", language);
    VnXmlSetAttr(lang, "status", QStringLiteral("translated"));
    VnXmlSetText(lang, QLatin1Char('"') + text + QLatin1Char('"'));
  }
}

// Writes each built catalog to a file and runs msgfmt --check on it. The test fails, rather than
// skips, when msgfmt is missing.
TEST(VnPoBuild, BuiltCatalogsPassGettextsCheck) {
  const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
  ASSERT_FALSE(msgfmt.isEmpty()) << "msgfmt is not installed (package gettext; scripts/install-deps installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Adds an entry with tab, quote and backslash escapes, and a plural with a context, to the
  // template's five entries.
  const QByteArray source = QByteArray(kTemplate) + R"(
msgid "Tab\there and \"quoted\" \\ back"
msgstr ""

msgctxt "Menu"
msgid "%s of %d"
msgid_plural "%s of %d all"
msgstr[0] ""
msgstr[1] ""
)";
  // These languages cover one, two, three and six plural forms, a region code and a ".lat"
  // variant.
  const QStringList languages{"de", "fr", "ru", "ja", "ar", "pt_BR", "sr_RS.lat"};
  TVnPoScanSettings scan;
  scan.Languages = languages;
  pugi::xml_document rows;
  // The scan writes one set of rows for all languages into result/stringdata, and TranslateAll
  // then adds a translated lang element for each language to every row.
  VnPoScanDocument(VnPoTestParse(source), scan, rows);
  const pugi::xml_node data = rows.child("result").child("stringdata");
  for (const QString &language : languages)
    TranslateAll(data, language);

  for (const QString &language : languages) {
    TVnPoBuildSettings settings;
    settings.Language = language;
    settings.Languages = languages;
    settings.SourceFileName = QStringLiteral("/po/demo.pot");
    TVnPoBuildStats stats;
    const std::string built = VnPoBuildCatalog(VnPoTestParse(source), TVnPoBuildRows(data), settings, stats);
    const QString file = dir.filePath(language + QStringLiteral(".po"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(built.data(), qint64(built.size()));
    out.close();
    QString errors;
    // --statistics makes msgfmt print its counts, which VnPoTestRun collects in errors along with
    // any complaints. The output goes to /dev/null because only the check matters.
    EXPECT_EQ(VnPoTestRun(msgfmt, {"--check", "--statistics", "-o", "/dev/null", file}, &errors), 0)
        << language.toStdString() << "\n" << errors.toStdString() << "\n" << built;
    EXPECT_FALSE(errors.contains(QStringLiteral("fatal"))) << errors.toStdString();
    // gettext counts what the build reports.
    const QRegularExpressionMatch translated = QRegularExpression(QStringLiteral("(\\d+) translated")).match(errors);
    ASSERT_TRUE(translated.hasMatch()) << errors.toStdString();
    EXPECT_EQ(translated.captured(1).toInt(), stats.Translated) << language.toStdString();
    // 5 template entries plus 2 added give 7, all translated by TranslateAll, so none may be
    // fuzzy.
    EXPECT_EQ(stats.Translated, 7) << language.toStdString();
    EXPECT_EQ(stats.Fuzzy, 0) << language.toStdString();
  }
}

} // namespace

namespace {

// The sample catalogs (also the fuzzer's seeds) scanned and built as the
// program does it: the scan's rows, with the translations it took from the
// catalog, become the build request; every built catalog passes gettext's
// check, and a catalog built for its own language keeps its translations.
TEST(VnPoBuild, SampleCatalogsGoThroughScanAndBuild) {
  // Goes through the run entry points with XML requests, as the program does, rather than calling
  // the build directly.
  const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
  ASSERT_FALSE(msgfmt.isEmpty()) << "msgfmt is not installed (package gettext; scripts/install-deps installs it)";
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const struct {
    const char *file;
    const char *ownLanguage; // the language its translations are in; empty for a template
  } samples[] = {{"template.pot", ""}, {"de.po", "de"}, {"latin1.po", "fr"}};
  for (const auto &sample : samples) {
    // template.pot, de.po and latin1.po come from the test data directory under po/.
    const QString file = VnTestData(QStringLiteral("po/") + QString::fromUtf8(sample.file));
    const QString options =
        QStringLiteral("<options><filename>%1</filename><encodings><output_language_list>"
                       "<language><code>de</code></language><language><code>fr</code></language>"
                       "<language><code>ru</code></language></output_language_list></encodings>"
                       "<output_settings><output_directory>%2</output_directory></output_settings></options>")
            .arg(QString::fromStdString(VnXmlEscapeText(file)), QString::fromStdString(VnXmlEscapeText(out.path())));
    TVnPoRunControl control;
    const TVnPoOutcome scan = VnPoRunScan(QStringLiteral("<scan>%1</scan>").arg(options), control);
    ASSERT_TRUE(scan.Succeeded) << scan.Report.toStdString();
    // The build request is the same options plus the stringdata part of the scan result, cut from
    // "<stringdata" up to "</result>".
    const qsizetype rows = scan.Result.indexOf(QLatin1String("<stringdata"));
    const QString target = QStringLiteral("<target>%1%2</target>")
                               .arg(options, scan.Result.mid(rows, scan.Result.indexOf(QLatin1String("</result>")) - rows));
    // The target languages are passed as a list separated by semicolons, with a trailing one.
    const TVnPoOutcome build = VnPoRunBuild(target, QStringLiteral("de;fr;ru;"), control);
    ASSERT_TRUE(build.Succeeded) << build.Report.toStdString();

    const TVnPoCatalog source = VnPoReadFile(file);
    for (const char *language : {"de", "fr", "ru"}) {
      // Each language's catalog lands in a subdirectory named after the language, under the source
      // file's name.
      const QString built = QDir(out.path()).filePath(QStringLiteral("%1/%2").arg(language, QString::fromUtf8(sample.file)));
      QString errors;
      EXPECT_EQ(VnPoTestRun(msgfmt, {"--check", "-o", "/dev/null", built}, &errors), 0)
          << built.toStdString() << "\n" << errors.toStdString();
      // Only the build for the catalog's own language must keep its translations; the template's
      // empty ownLanguage never matches, so it is only checked by msgfmt.
      if (std::string_view(language) != sample.ownLanguage)
        continue;
      const TVnPoCatalog catalog = VnPoReadFile(built);
      // Header and obsolete entries count too, so entries line up by index with the source
      // catalog.
      ASSERT_EQ(catalog.Entries.size(), source.Entries.size()) << built.toStdString();
      for (std::size_t e = 0; e < source.Entries.size(); ++e) {
        if (source.Entries[e].IsHeader())
          continue;
        EXPECT_EQ(catalog.Entries[e].Strings.size(), source.Entries[e].Strings.size()) << built.toStdString();
        for (std::size_t k = 0; k < source.Entries[e].Strings.size(); ++k)
          EXPECT_EQ(catalog.Entries[e].Translation(k), source.Entries[e].Translation(k)) << built.toStdString();
        EXPECT_EQ(VnPoIsFuzzy(catalog.Entries[e]), VnPoIsFuzzy(source.Entries[e])) << built.toStdString();
      }
    }
  }
}

} // namespace
