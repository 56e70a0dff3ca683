/*
 * Tests the properties scan and build jobs directly, without the plug-in around them.
 * VnScanProperties takes a scan request string and a TVnJobControl and returns the result, the row
 * document, a row count, an XML log and, when it added something, the rewritten request.
 * VnBuildProperties takes a build request, a semicolon-separated list of languages and the same
 * control, and returns the result, the log and the paths it wrote. EventsOf and RowsOf turn the
 * log and the row document into plain values for comparison. The fixture's FControl carries the
 * abort flag the jobs read and the percentage they set, and each test starts with a fresh one and
 * an empty temporary folder.
 */
#include "VnPropertiesJobs.h"

#include "VnPropertiesEncoding.h"
#include "VnPropertiesParser.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"
#include "project/VnOptionsXml.h"

#include "VnPropertiesTestSupport.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One log event: its type (Info, Warning or Error) and its general description.
struct TLogEvent {
  QString Type;
  QString Text;
};

// The log's root element must be "root"; every "event" child is returned in document order.
std::vector<TLogEvent> EventsOf(const QString &log) {
  pugi::xml_document doc;
  VnXmlLoad(doc, log.toUtf8(), QStringLiteral("log"));
  EXPECT_EQ(std::string_view(doc.document_element().name()), "root");
  std::vector<TLogEvent> events;
  for (pugi::xml_node event = doc.document_element().child("event"); event; event = event.next_sibling("event"))
    events.push_back({VnXmlText(event.child("type")), VnXmlText(event.child("general_description"))});
  return events;
}

// The one event of that type whose text holds `part`: true when there is one.
bool HasEvent(const QString &log, const char *type, const QString &part) {
  // The type must match exactly, while the text only has to contain part, so any one matching
  // event is enough.
  for (const TLogEvent &event : EventsOf(log))
    if (event.Type == QLatin1String(type) && event.Text.contains(part))
      return true;
  return false;
}

// StoredNative is the native element's text after XML parsing. As the expected rows show, it still
// holds &quot; and &amp; sequences and raw newlines.
struct TRow {
  QString Name;
  QString StoredNative;
  QString Comment;
  // The defaulted comparison covers all three fields, so EXPECT_EQ on row vectors also checks
  // names, comments and order.
  bool operator==(const TRow &) const = default;
};

std::vector<TRow> RowsOf(const QByteArray &document) {
  pugi::xml_document doc;
  VnXmlLoad(doc, document, QStringLiteral("result"));
  std::vector<TRow> rows;
  for (pugi::xml_node row : doc.document_element().child("stringdata").children("row"))
    rows.push_back({VnXmlAttr(row, "name"), QString::fromUtf8(row.child("native").child_value()),
                    VnXmlAttr(row, "comment")});
  return rows;
}

class VnPropertiesJobs : public ::testing::Test {
protected:
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = FDir.filePath(name);
    EXPECT_TRUE(VnTestWriteBytes(path, bytes));
    return path;
  }
  // Adds the native code "en". An empty encoding leaves the choice to the job, and more is
  // inserted inside <options>, for example output settings.
  static QString Options(const QString &file, const QString &encoding, const QString &more = {}) {
    return QStringLiteral("<options><filename>%1</filename><encodings><native_encoding><code>en</code>"
                          "<encoding>%2</encoding></native_encoding></encodings>%3</options>")
        .arg(QString::fromStdString(VnXmlEscapeText(file)), encoding, more);
  }
  static QString ScanRequest(const QString &file, const QString &encoding, const QString &more = {}) {
    return QStringLiteral("<scan>") + Options(file, encoding, more) + QStringLiteral("</scan>");
  }
  // The rows are inserted as raw XML, so callers pass ready-escaped row elements.
  static QString BuildRequest(const QString &options, const QString &rows) {
    return QStringLiteral("<target scanner=\"{599B329E-2F55-402B-9607-0D764AE126EA}\">%1<stringdata>%2</stringdata>"
                          "</target>")
        .arg(options, rows);
  }

  QTemporaryDir FDir;
  // Each test gets a fresh control, so a raised Aborted flag or a percentage of 100 does not carry
  // over.
  TVnJobControl FControl;
};

TEST_F(VnPropertiesJobs, ScanReturnsOneRowPerKeyWithCommentsAndUniqueNames) {
  const QString file = Write(QStringLiteral("messages.properties"),
                             "# Shown on the title bar\n"
                             "title = Caf\xE9 \\u20AC\n"
                             "Title=Other\n"
                             "\n"
                             "quote=Say \"hi\"\\n  & go\n"
                             "title=Again\n");
  const TVnScanOutcome outcome = VnScanProperties(ScanRequest(file, QString()), FControl);
  ASSERT_EQ(outcome.Result, TVnJobResult::Done) << outcome.Log.toStdString();
  // Names are numbered across case: Title becomes "Title (2)" and the third occurrence becomes
  // "title (3)". Only the first row takes the comment above it. In quote, the escaped \n becomes a
  // real newline while " and & stay entity-quoted.
  const std::vector<TRow> expected = {
      {"title", QStringLiteral("&quot;Caf\u00E9 \u20AC&quot;"), "Shown on the title bar"},
      {"Title (2)", "&quot;Other&quot;", ""},
      {"quote", "&quot;Say &quot;hi&quot;\n  &amp; go&quot;", ""},
      {"title (3)", "&quot;Again&quot;", ""},
  };
  EXPECT_EQ(RowsOf(outcome.Document), expected) << outcome.Document.toStdString();
  EXPECT_EQ(outcome.Rows, 4);
  EXPECT_EQ(FControl.Percent.load(), 100);
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("\"title\" stands on line 2 and again on line 6")))
      << outcome.Log.toStdString();
  EXPECT_TRUE(HasEvent(outcome.Log, "Info", QStringLiteral("Read 4 key(s)"))) << outcome.Log.toStdString();
  // The options named no output type: the scan gives them the bundle naming.
  ASSERT_TRUE(outcome.Request);
  pugi::xml_document returned;
  VnXmlLoad(returned, outcome.Request->toUtf8(), QStringLiteral("request"));
  EXPECT_EQ(VnXmlText(returned.child("scan").child("options").child("output_settings").child("output_type")),
            QStringLiteral("bundle_name"));
  EXPECT_EQ(VnXmlText(returned.child("scan").child("options").child("filename")), file);

  // Options that name one are left alone, and a rescan names rows alike.
  const QString named = QStringLiteral("<output_settings><output_type>subdirectory</output_type></output_settings>");
  // With an output type already named, no request comes back. Naming ISO-8859-1 yields the same
  // rows as leaving the encoding empty did for this file.
  const TVnScanOutcome again = VnScanProperties(ScanRequest(file, QStringLiteral("ISO-8859-1"), named), FControl);
  EXPECT_FALSE(again.Request);
  EXPECT_EQ(RowsOf(again.Document), expected);
}

TEST_F(VnPropertiesJobs, ScanFailuresAreErrorsInTheLogNamingTheCause) {
  const struct {
    const char *file; // null: the request itself is given
    QByteArray bytes;
    const char *encoding;
    QString expected;
    // A null file means request is used as given; otherwise a request is built for the file in the
    // temporary folder.
    const char *request = nullptr;
  } cases[] = {
      {"Main.java", "class Main {}", "", QStringLiteral("Java source files are not supported")},
      {"lib.JAR", "PK\x03\x04", "", QStringLiteral("Java archives are not supported")},
      {"absent.properties", {}, "", QStringLiteral("absent.properties")},
      {"cp.properties", "a=1", "windows-1252", QStringLiteral("\"windows-1252\"")},
      {"esc.properties", "a=1\n\nb=\\u00ZZ", "", QStringLiteral("line 3 ")},
      {"bad.properties", "a=1\nb=caf\xE9", "UTF-8", QStringLiteral("is not valid UTF-8: line 2")},
      {nullptr, {}, "", QStringLiteral("request is empty"), ""},
      {nullptr, {}, "", QStringLiteral("not a valid XML document"), "<scan><options>"},
      {nullptr, {}, "", QStringLiteral("no file name"), "<scan><options/></scan>"},
  };
  for (const auto &c : cases) {
    // For file cases this value is replaced by a request built for the file.
    QString request = QString::fromLatin1(c.request);
    if (c.file) {
      const QString path = FDir.filePath(QLatin1String(c.file));
      // An empty bytes field writes no file, which covers the absent-file case; the ASSERT
      // confirms nothing of that name exists.
      if (!c.bytes.isEmpty())
        Write(QLatin1String(c.file), c.bytes);
      request = ScanRequest(path, QLatin1String(c.encoding));
      if (c.bytes.isEmpty()) {
        ASSERT_FALSE(QFileInfo::exists(path));
      }
    }
    const TVnScanOutcome outcome = VnScanProperties(request, FControl);
    // Every failure yields Failed, an empty document, no returned request and an Error event
    // naming the cause. For file cases, an Error event must also contain the full path.
    EXPECT_EQ(outcome.Result, TVnJobResult::Failed) << c.expected.toStdString();
    EXPECT_TRUE(outcome.Document.isEmpty());
    EXPECT_FALSE(outcome.Request);
    EXPECT_TRUE(HasEvent(outcome.Log, "Error", c.expected)) << outcome.Log.toStdString();
    if (c.file) {
      EXPECT_TRUE(HasEvent(outcome.Log, "Error", FDir.filePath(QLatin1String(c.file)))) << "the log names the file";
    }
  }
}

TEST_F(VnPropertiesJobs, ScanReadsAByteOrderMarkAsUtf8AndRelativeNamesInTheCurrentFolder) {
  // The bytes after the mark are the UTF-8 encoding of U+20AC; with no encoding named, the mark
  // decides UTF-8.
  Write(QStringLiteral("bom.properties"), "\xEF\xBB\xBFk=\xE2\x82\xAC");
  const QString old = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(FDir.path()));
  // The relative name resolves against the current folder, which is restored before any ASSERT can
  // end the test inside the temporary folder.
  const TVnScanOutcome outcome = VnScanProperties(ScanRequest(QStringLiteral("bom.properties"), QString()), FControl);
  QDir::setCurrent(old);
  ASSERT_EQ(outcome.Result, TVnJobResult::Done) << outcome.Log.toStdString();
  EXPECT_EQ(RowsOf(outcome.Document), (std::vector<TRow>{{"k", QStringLiteral("&quot;\u20AC&quot;"), ""}}));
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("byte order mark"))) << outcome.Log.toStdString();
}

TEST_F(VnPropertiesJobs, AnAbortedScanReturnsNothing) {
  const QString file = Write(QStringLiteral("m.properties"), "a=1\n");
  // The flag is raised before the call; the job sees it, returns Aborted with no document and logs
  // a warning.
  FControl.Aborted = true;
  const TVnScanOutcome outcome = VnScanProperties(ScanRequest(file, QString()), FControl);
  EXPECT_EQ(outcome.Result, TVnJobResult::Aborted);
  EXPECT_TRUE(outcome.Document.isEmpty());
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("aborted")));
}

// A build with no translations gives back the source byte for byte, and one
// with translations changes only their values.
TEST_F(VnPropertiesJobs, FixturesScanAndBuildBackAsTheyWere) {
  const struct {
    const char *fixture;
    QStringList names;
    // The row name here is the one the scan gives, so a case-clash row such as "menu.Edit (2)" is
    // addressed by its numbered name.
    const char *translated; // the row given a German translation
  } cases[] = {
      {"layout.properties",
       {"app.title", "error.missing", "key with spaces=and:colons", "empty.value", "no.separator", "indented", "last"},
       "error.missing"},
      {"bom.properties", {"menu.file", "menu.edit", "menu.Edit (2)", "menu.file (2)"}, "menu.Edit (2)"},
  };
  const QString bundle = QStringLiteral("<output_settings><output_type>bundle_name</output_type></output_settings>");
  for (const auto &c : cases) {
    const QByteArray source = VnTestReadBytes(VnTestData(QStringLiteral("javascanner/") + QLatin1String(c.fixture)));
    ASSERT_FALSE(source.isEmpty()) << c.fixture;
    const QString file = Write(QLatin1String(c.fixture), source);
    // Scans as ISO-8859-1 with bundle naming, so the build writes <base>_de.properties, as in
    // layout.properties to layout_de.properties.
    const TVnScanOutcome scan = VnScanProperties(ScanRequest(file, QStringLiteral("ISO-8859-1"), bundle), FControl);
    ASSERT_EQ(scan.Result, TVnJobResult::Done) << scan.Log.toStdString();
    pugi::xml_document rows;
    VnXmlLoad(rows, scan.Document, QStringLiteral("result"));
    QStringList names;
    for (pugi::xml_node row : rows.document_element().child("stringdata").children("row"))
      names.append(VnXmlAttr(row, "name"));
    EXPECT_EQ(names, c.names) << c.fixture;

    pugi::xml_node stringdata = rows.document_element().child("stringdata");
    const QString options = Options(file, QStringLiteral("ISO-8859-1"), bundle);
    // The rows as scanned, taken as the text between <stringdata> and </stringdata>, become the
    // rows of a build request with no translations.
    const QString noTranslations = QString::fromUtf8(VnXmlSerialize(rows)).section(QStringLiteral("<stringdata>"), 1)
                                       .section(QStringLiteral("</stringdata>"), 0, 0);
    ASSERT_EQ(VnBuildProperties(BuildRequest(options, noTranslations), QStringLiteral("de"), FControl).Result,
              TVnJobResult::Done);
    const QString built = FDir.filePath(QFileInfo(file).completeBaseName() + QStringLiteral("_de.properties"));
    // With no translations the built file must equal the source byte for byte.
    EXPECT_EQ(VnTestReadBytes(built), source) << c.fixture;

    pugi::xml_node row = stringdata.find_child_by_attribute("row", "name", c.translated);
    ASSERT_TRUE(row) << c.translated;
    // The German text holds a backslash, a euro sign and a newline, each of which has to be
    // escaped in a properties value.
    VnXmlSetText(row.append_child("lang"), QStringLiteral("\"\u00DCbersetzt \\ \u20AC\n\""));
    VnXmlSetAttr(row.child("lang"), "id", u"de");
    const QString withTranslation = QString::fromUtf8(VnXmlSerialize(rows)).section(QStringLiteral("<stringdata>"), 1)
                                        .section(QStringLiteral("</stringdata>"), 0, 0);
    ASSERT_EQ(VnBuildProperties(BuildRequest(options, withTranslation), QStringLiteral("de"), FControl).Result,
              TVnJobResult::Done);
    const TVnProperties before = VnParseProperties(
        VnDecodeProperties(source, TVnPropertiesEncoding::Latin1, file).Text, file);
    // Both files are read as ISO-8859-1, so the euro sign can reach the reread value only through
    // an escape in the built file.
    const TVnProperties after = VnParseProperties(
        VnDecodeProperties(VnTestReadBytes(built), TVnPropertiesEncoding::Latin1, built).Text, built);
    QStringList expected = VnEntryPairs(before);
    // The scan gives one row per key in file order, so a row's index in names is also its entry's
    // index.
    const int index = int(c.names.indexOf(QLatin1String(c.translated)));
    expected[index] = before.Entries[std::size_t(index)].Key + QStringLiteral("=\u00DCbersetzt \\ \u20AC\n");
    EXPECT_EQ(VnEntryPairs(after), expected) << VnShown(VnEntryPairs(after));
  }
}

TEST_F(VnPropertiesJobs, BuildWritesEachLanguageWithTheSourcesLayout) {
  // CRLF line ends, comments, a blank line, a ":" separator with a continuation line, and a key
  // that appears twice.
  const QByteArray source = "# Editor messages\r\n"
                            "\r\n"
                            "# the title\r\n"
                            "title = Editor\r\n"
                            "open : Open \\\r\n"
                            "       file\r\n"
                            "greeting=Hello\r\n"
                            "dup=first\r\n"
                            "dup=second\r\n";
  const QString file = Write(QStringLiteral("messages.properties"), source);
  const QString options = Options(file, QStringLiteral("ISO-8859-1"),
                                  QStringLiteral("<output_settings><output_type>bundle_name</output_type>"
                                                 "</output_settings>"));
  // The row named OPEN supplies the German value for key "open", as the de output shows. greeting
  // has only an empty fuzzy translation, and "dup (2)" addresses the second dup.
  const QString rows = QStringLiteral(
      "<row name=\"title\"><native>&quot;Editor&quot;</native>"
      "<lang id=\"de\">&quot;Bearbeiter&quot;</lang><lang id=\"ja\">&quot;\u30A8\u30C7\u30A3\u30BF&quot;</lang></row>"
      "<row name=\"OPEN\"><native>&quot;Open file&quot;</native><lang id=\"de\">&quot; Datei &quot;\u00F6ffnen&quot;"
      "&#13;\n&quot;</lang></row>"
      "<row name=\"greeting\"><native>&quot;Hello&quot;</native><lang id=\"de\" status=\"fuzzy\">&quot;&quot;</lang>"
      "</row>"
      "<row name=\"dup\"><native>&quot;first&quot;</native><lang id=\"de\">&quot;erste&quot;</lang></row>"
      "<row name=\"dup (2)\"><native>&quot;second&quot;</native><lang id=\"de\">&quot;zweite&quot;</lang></row>");
  const TVnBuildOutcome outcome =
      VnBuildProperties(BuildRequest(options, rows), QStringLiteral("de;ja;"), FControl);
  ASSERT_EQ(outcome.Result, TVnJobResult::Done) << outcome.Log.toStdString();
  const QString de = FDir.filePath(QStringLiteral("messages_de.properties"));
  const QString ja = FDir.filePath(QStringLiteral("messages_ja.properties"));
  EXPECT_EQ(outcome.Written, QStringList({de, ja}));
  EXPECT_EQ(VnTestReadBytes(de), QByteArray("# Editor messages\r\n"
                                            "\r\n"
                                            "# the title\r\n"
                                            "title = Bearbeiter\r\n"
                                            "open : \\ Datei \"\xF6" "ffnen\"\\r\\n\r\n"
                                            "greeting=Hello\r\n"
                                            "dup=erste\r\n"
                                            "dup=zweite\r\n"));
  EXPECT_EQ(VnTestReadBytes(ja), QByteArray("# Editor messages\r\n"
                                            "\r\n"
                                            "# the title\r\n"
                                            "title = \\u30A8\\u30C7\\u30A3\\u30BF\r\n"
                                            "open : Open \\\r\n"
                                            "       file\r\n"
                                            "greeting=Hello\r\n"
                                            "dup=first\r\n"
                                            "dup=second\r\n"));
  EXPECT_EQ(VnTestReadBytes(file), source) << "the source is never touched";
  // Four of the five values have German text (title, open and both dups), but only title has
  // Japanese.
  EXPECT_TRUE(HasEvent(outcome.Log, "Info", QStringLiteral("\"%1\" (de): 4 of 5 value(s) translated").arg(de)))
      << outcome.Log.toStdString();
  EXPECT_TRUE(HasEvent(outcome.Log, "Info", QStringLiteral("\"%1\" (ja): 1 of 5").arg(ja)));
  EXPECT_EQ(FControl.Percent.load(), 100);
  // The file names are the ones the program computes for the target.
  pugi::xml_document doc;
  VnXmlLoad(doc, options.toUtf8(), QStringLiteral("options"));
  EXPECT_EQ(TOptionsXml(doc.document_element()).GetOutputFileName(QStringLiteral("de"), false), de);
}

TEST_F(VnPropertiesJobs, BuildKeepsAUtf8SourcesEncodingAndMark) {
  // A UTF-8 source with a byte order mark, holding é and €.
  const QString file = Write(QStringLiteral("ui.properties"), "\xEF\xBB\xBFk=caf\xC3\xA9\nn=\xE2\x82\xAC\n");
  const QString rows = QStringLiteral("<row name=\"k\"><native>&quot;caf\u00E9&quot;</native>"
                                      "<lang id=\"ru\">&quot;\u043A\u0430\u0444\u0435 \U0001F600&quot;</lang></row>"
                                      "<row name=\"n\"><native>&quot;\u20AC&quot;</native></row>");
  const TVnBuildOutcome outcome = VnBuildProperties(
      BuildRequest(Options(file, QStringLiteral("UTF-8"),
                           QStringLiteral("<output_settings><output_type>bundle_name</output_type></output_settings>")),
                   rows),
      QStringLiteral("ru"), FControl);
  ASSERT_EQ(outcome.Result, TVnJobResult::Done) << outcome.Log.toStdString();
  // The mark is kept, Cyrillic and the 4-byte emoji are written as raw UTF-8 rather than escapes,
  // and the untranslated n keeps its source bytes.
  EXPECT_EQ(VnTestReadBytes(FDir.filePath(QStringLiteral("ui_ru.properties"))),
            QByteArray("\xEF\xBB\xBFk=\xD0\xBA\xD0\xB0\xD1\x84\xD0\xB5 \xF0\x9F\x98\x80\nn=\xE2\x82\xAC\n"));
}

TEST_F(VnPropertiesJobs, BuildWarnsAboutKeysTheProjectHasNotSeen) {
  // new.key has no row, and edited's file value differs from the "Was that" stored as its native
  // text.
  const QString file = Write(QStringLiteral("m.properties"), "new.key=Fresh\nedited=Now this\nsame=Same\n");
  const QString rows = QStringLiteral("<row name=\"edited\"><native>&quot;Was that&quot;</native>"
                                      "<lang id=\"de\">&quot;War das&quot;</lang></row>"
                                      "<row name=\"same\"><native>&quot;Same&quot;</native>"
                                      "<lang id=\"de\">&quot;Gleich&quot;</lang></row>");
  const TVnBuildOutcome outcome = VnBuildProperties(
      BuildRequest(Options(file, QString(), QStringLiteral("<output_settings><output_type>bundle_name</output_type>"
                                                           "</output_settings>")),
                   rows),
      QStringLiteral("de"), FControl);
  ASSERT_EQ(outcome.Result, TVnJobResult::Done);
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("1 key(s)"))) << outcome.Log.toStdString();
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("\"new.key\"")));
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("changed since the last scan")));
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("\"edited\"")));
  // The warnings do not stop the build: new.key keeps its source value and both known keys take
  // their German text.
  EXPECT_EQ(VnTestReadBytes(FDir.filePath(QStringLiteral("m_de.properties"))),
            QByteArray("new.key=Fresh\nedited=War das\nsame=Gleich\n"));
}

TEST_F(VnPropertiesJobs, BuildFailuresAreReportedAndOtherLanguagesStillWritten) {
  // With the language as the extension, the German file of strings.de would
  // be the source itself: refused; French is written all the same.
  const QString file = Write(QStringLiteral("strings.de"), "a=1\n");
  const QString options = Options(file, QString(), QStringLiteral("<output_settings><output_type>file_extension"
                                                                  "</output_type></output_settings>"));
  // With file_extension naming, the German output of strings.de would be strings.de itself, so
  // that language is refused. The overall result is Failed even though strings.fr is written.
  const TVnBuildOutcome outcome = VnBuildProperties(BuildRequest(options, QString()), QStringLiteral("de;fr;"), FControl);
  EXPECT_EQ(outcome.Result, TVnJobResult::Failed);
  EXPECT_EQ(outcome.Written, QStringList{FDir.filePath(QStringLiteral("strings.fr"))});
  EXPECT_TRUE(HasEvent(outcome.Log, "Error", QStringLiteral("The file for \"de\" was not written")))
      << outcome.Log.toStdString();
  EXPECT_EQ(VnTestReadBytes(file), QByteArray("a=1\n"));

  const struct {
    const char *file;
    const char *languages;
    QString expected;
  } refused[] = {
      {"App.java", "de", QStringLiteral("Java source files are not supported")},
      {"app.jar", "de", QStringLiteral("Java archives are not supported")},
      {"ok.properties", ";;", QStringLiteral("no language")},
      {"missing.properties", "de", QStringLiteral("missing.properties")},
  };
  for (const auto &c : refused) {
    const QString path = FDir.filePath(QLatin1String(c.file));
    // Every case but the missing file gets a source. ";;" names no language at all.
    if (QLatin1String(c.file) != QLatin1String("missing.properties"))
      Write(QLatin1String(c.file), "a=1\n");
    const TVnBuildOutcome failed =
        VnBuildProperties(BuildRequest(Options(path, QString()), QString()), QLatin1String(c.languages), FControl);
    EXPECT_EQ(failed.Result, TVnJobResult::Failed) << c.file;
    EXPECT_TRUE(failed.Written.isEmpty());
    EXPECT_TRUE(HasEvent(failed.Log, "Error", c.expected)) << failed.Log.toStdString();
  }
  // A request that is an empty string fails as well.
  EXPECT_EQ(VnBuildProperties(QString(), QStringLiteral("de"), FControl).Result, TVnJobResult::Failed);
}

TEST_F(VnPropertiesJobs, AnAbortedBuildWritesNothingMore) {
  const QString file = Write(QStringLiteral("m.properties"), "a=1\n");
  // Raised before the call, so neither language is written and the folder still holds only the
  // source.
  FControl.Aborted = true;
  const TVnBuildOutcome outcome =
      VnBuildProperties(BuildRequest(Options(file, QString()), QString()), QStringLiteral("de;fr;"), FControl);
  EXPECT_EQ(outcome.Result, TVnJobResult::Aborted);
  EXPECT_TRUE(outcome.Written.isEmpty());
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"m.properties"});
  EXPECT_TRUE(HasEvent(outcome.Log, "Warning", QStringLiteral("aborted")));
}

} // namespace
