// The report styles the program ships, each rendering a report of its kind as
// the report manager writes it (fixtures in tests/data/reports), read back the
// way the log pane reads them: through Qt's rich-text document.

#include "quality/VnReportRender.h"

#include "core/VnFolders.h"
#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

using TVnTable = QList<QStringList>;

// The media folder passed as the base address; it has no characters that need escaping, so the
// tests expect it verbatim in the href.
const QString kMedia = QStringLiteral("/opt/vantria/reports/media/");
// The comment markers that enclose the details section; a summary-only render must contain
// neither.
const QString kBegin = QStringLiteral("<!--vnz_details_begin-->");
const QString kEnd = QStringLiteral("<!--vnz_details_end-->");

QString StylesFolder() {
  // The styles are read from the program's shared folder, so these tests exercise the shipped
  // files themselves.
  return SharedApplicationFolder() + QStringLiteral("reports/");
}

// A summary-only render adds VnSummaryOnlyParameter with the value "1". The folder can be
// overridden so the same style files can be rendered from a copy.
QString Render(const QString &fixture, int type, bool summaryOnly = false,
               const QString &folder = StylesFolder()) {
  QList<std::pair<QByteArray, QByteArray>> parameters;
  if (summaryOnly)
    parameters.append({QByteArray(VnSummaryOnlyParameter), QByteArray("1")});
  return VnRenderReport(VnTestData(QStringLiteral("reports/") + fixture), VnReportTemplate(folder, type),
                        kMedia, parameters);
}

/// Every table of the document, in order, as rows of cell texts; an image
/// leading a cell (a result's sign) and the space after it are left out.
QList<TVnTable> Tables(const QString &html) {
  // Parsing through QTextDocument reads the HTML as the log pane does. Only the direct children of
  // the root frame are scanned, so a table nested inside a cell is not listed as a table of its
  // own.
  QTextDocument document;
  document.setHtml(html);
  QList<TVnTable> tables;
  for (QTextFrame *frame : document.rootFrame()->childFrames()) {
    const auto *table = qobject_cast<QTextTable *>(frame);
    if (!table)
      continue;
    TVnTable rows;
    for (int r = 0; r < table->rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        QTextCursor cursor = cell.firstCursorPosition();
        // Selecting from the cell's first to its last cursor position takes every paragraph of the
        // cell. selectedText separates them with U+2029, which is turned into a newline.
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QString text = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (text.startsWith(QChar::ObjectReplacementCharacter))
          text.remove(0, text.startsWith(QStringLiteral(u"\uFFFC ")) ? 2 : 1);
        cells.append(text);
      }
      rows.append(cells);
    }
    tables.append(rows);
  }
  return tables;
}

// The text as the viewer shows it, with tags dropped and entities decoded, so the checks compare
// what a reader sees.
QString PlainText(const QString &html) {
  QTextDocument document;
  document.setHtml(html);
  return document.toPlainText();
}

// Formats a table for failure messages only: cells are joined by " | " and rows by newlines.
std::string Show(const TVnTable &table) {
  QStringList lines;
  for (const QStringList &row : table)
    lines.append(row.join(QStringLiteral(" | ")));
  return lines.join(QLatin1Char('\n')).toStdString();
}

/// One report kind: the fixture, its type, and what its summary must show.
struct TVnKind {
  const char *Fixture;
  int Type;
  QString Title;
  QStringList Summary; // the row under the headings of the first table
  TVnTable Targets;    // without the heading row; empty when the report has no targets
  QString Detail;      // a text only the details hold
};

// One entry for each report kind. Summary follows the column order of kSummaryHeadings. The type 7
// fixture has no targets, so its Targets stays empty and its targets table is not checked.
const TVnKind kKinds[] = {
    {"scan-failed-target.xml",
     1,
     QStringLiteral("Scan report: summary"),
     {"1", "1", "3", "0", "2024-03-05 09:14:02", "2024-03-05 09:14:09", "0:00:07", "Finished with errors"},
     {{"SampleEditor.rc", "OK", "0"}, {"messages.properties", "Failed", "1"}},
     QStringLiteral("The file cannot be read as ISO-8859-1")},
    {"build.xml",
     2,
     QStringLiteral("Build report: summary"),
     {"0", "0", "2", "1", "2024-03-05 10:00:00", "2024-03-05 10:01:30", "0:01:30", "Finished"},
     {{"SampleEditor.rc", "OK", "0"}},
     QStringLiteral("Wrote de/SampleEditor.rc")},
    {"validation.xml",
     3,
     QStringLiteral("Validation report: summary"),
     {"0", "0", "1", "0", "2024-03-05 11:00:00", "2024-03-05 11:00:04", "0:00:04", "Finished"},
     {{"SampleEditor.rc", "OK", "0"}},
     QStringLiteral("IDS_SAVE_AS")},
    {"statistics.xml",
     4,
     QStringLiteral("Statistics report: summary"),
     {"0", "0", "1", "0", "2024-03-05 12:00:00", "2024-03-05 12:00:02", "0:00:02", "Finished"},
     {{"SampleEditor.rc", "OK", "0"}},
     QStringLiteral("Rows to translate")},
    {"translation-validation.xml",
     7,
     QStringLiteral("Translation Validation report: summary"),
     {"0", "1", "2", "1", "2024-03-05 13:00:00", "2024-03-05 13:00:03", "0:00:03", "Finished"},
     {},
     QStringLiteral("Importer returns different translation for text \"Open <file>\"")},
};

const QStringList kSummaryHeadings = {"Errors",  "Warnings", "Messages", "Hints",
                                      "Started", "Finished", "Elapsed",  "Result"};

// Maps each kind's type to its style file name and compares the result with every shipped
// *report2html.xsl. A shipped style that no kind uses, or a kind whose style is missing, makes the
// sets differ.
TEST(VnReportStyles, EveryBundledStyleHasAReportKindHere) {
  QSet<QString> covered;
  for (const TVnKind &kind : kKinds)
    covered.insert(QFileInfo(VnReportTemplate(StylesFolder(), kind.Type)).fileName());
  const QStringList bundled =
      QDir(StylesFolder()).entryList({QStringLiteral("*report2html.xsl")}, QDir::Files);
  EXPECT_EQ(QSet<QString>(bundled.begin(), bundled.end()), covered);
}

TEST(VnReportStyles, EachKindShowsItsSummaryFirstAndItsDetailsBetweenTheMarkers) {
  for (const TVnKind &kind : kKinds) {
    SCOPED_TRACE(kind.Fixture);
    const QString html = Render(QString::fromLatin1(kind.Fixture), kind.Type);

    EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(kind.Title)));
    // The title must be the first paragraph of the shown text, ahead of any table.
    EXPECT_TRUE(PlainText(html).startsWith(kind.Title + QLatin1Char('\n')));
    EXPECT_TRUE(html.contains(QStringLiteral("<base href=\"%1\">").arg(kMedia)));

    const QList<TVnTable> tables = Tables(html);
    ASSERT_FALSE(tables.isEmpty());
    // The first table must be exactly the heading row followed by one summary row.
    EXPECT_EQ(tables[0], TVnTable({kSummaryHeadings, kind.Summary})) << Show(tables[0]);
    if (!kind.Targets.isEmpty()) {
      ASSERT_GE(tables.size(), 2);
      EXPECT_EQ(tables[1], TVnTable({{"Target", "Result", "Errors"}}) + kind.Targets) << Show(tables[1]);
    }

    // Each marker once, the summary before them, the details between them.
    ASSERT_EQ(html.count(kBegin), 1);
    ASSERT_EQ(html.count(kEnd), 1);
    const qsizetype begin = html.indexOf(kBegin);
    const qsizetype end = html.indexOf(kEnd);
    ASSERT_LT(begin, end);
    // summary is everything before the begin marker joined to everything from the end marker on,
    // so it keeps the end marker but drops the begin marker and the details.
    const QString summary = html.left(begin) + html.mid(end);
    const QString details = html.mid(begin, end - begin);
    EXPECT_TRUE(PlainText(details).contains(kind.Detail)) << html.toStdString();
    EXPECT_FALSE(PlainText(summary).contains(kind.Detail));
    // Cutting out the details must still leave the first table whole, which shows that the markers
    // sit outside the summary table.
    EXPECT_EQ(Tables(summary).value(0), tables[0]);

    // Summary only: the same summary, no details and so no markers.
    const QString summaryOnly = Render(QString::fromLatin1(kind.Fixture), kind.Type, true);
    EXPECT_FALSE(summaryOnly.contains(QStringLiteral("vnz_details")));
    EXPECT_FALSE(PlainText(summaryOnly).contains(kind.Detail));
    EXPECT_EQ(Tables(summaryOnly), Tables(summary));
  }
}

TEST(VnReportStyles, TheEventsOfAScanAreListedInOrderWithTheirTypes) {
  // The scan report has three tables, and the third lists events in report order. Details stays
  // empty where an event has none.
  const QList<TVnTable> tables = Tables(Render(QStringLiteral("scan-failed-target.xml"), 1));
  ASSERT_EQ(tables.size(), 3);
  const TVnTable expected = {
      {"Type", "Time", "Target", "Message", "Details"},
      {"Info", "2024-03-05 09:14:02", "SampleEditor.rc", "Scanning SampleEditor.rc", ""},
      {"Info", "2024-03-05 09:14:05", "SampleEditor.rc", "12 new rows, 3 changed rows", ""},
      {"Info", "2024-03-05 09:14:06", "messages.properties", "Scanning messages.properties", ""},
      {"Warning", "2024-03-05 09:14:07", "messages.properties", "Line 14 has no '=' separator",
       "menu.file.open"},
      {"Error", "2024-03-05 09:14:08", "messages.properties", "The file cannot be read as ISO-8859-1",
       "byte 0xC3 at offset 212"},
  };
  EXPECT_EQ(tables[2], expected) << Show(tables[2]);
  // Events that name a language get a column for it.
  const QList<TVnTable> build = Tables(Render(QStringLiteral("build.xml"), 2));
  ASSERT_EQ(build.size(), 3);
  // In the build report a Language column appears after Target, and the event in the third row
  // carries "de-DE".
  EXPECT_EQ(build[2].value(0), QStringList({"Type", "Time", "Target", "Language", "Message", "Details"}));
  EXPECT_EQ(build[2].value(2).value(3), QStringLiteral("de-DE"));
}

TEST(VnReportStyles, AValidationReportCountsTheIssuesOfEachCheck) {
  const QString html = Render(QStringLiteral("validation.xml"), 3);
  // The figure agrees with the checks table below: 0 + 1 + 2 issues gives 3.
  EXPECT_TRUE(PlainText(html).contains(QStringLiteral("Issues found: 3")));
  const QList<TVnTable> tables = Tables(html);
  // The checks are the third table and the issues the fourth; the first two are the summary and
  // the targets.
  ASSERT_EQ(tables.size(), 4);
  const TVnTable checks = {
      {"No.", "Check", "Severity", "Time to fix (s)", "Per language", "Issues"},
      {"0", "Missing translation", "None", "30", "", "0"},
      {"2", "Format strings", "Fatal", "30", "yes", "1"},
      {"7", "Trailing white space", "Normal", "15", "yes", "2"},
  };
  EXPECT_EQ(tables[2], checks) << Show(tables[2]);
  const TVnTable issues = {
      {"Severity", "Target", "Language", "Row", "Issue"},
      {"Info", "SampleEditor.rc", "", "", "Validating SampleEditor.rc"},
      {"Fatal", "SampleEditor.rc", "German (Germany)", "IDS_SAVE_AS",
       "The translation lacks a format placeholder of the native text"},
      {"Normal", "SampleEditor.rc", "German (Germany)", "IDS_OPEN", "Trailing white space differs"},
      {"Normal", "SampleEditor.rc", "French (France)", "IDS_CLOSE", "Trailing white space differs"},
  };
  EXPECT_EQ(tables[3], issues) << Show(tables[3]);
}

TEST(VnReportStyles, StatisticsAreGroupedByTargetThenLanguage) {
  const QString html = Render(QStringLiteral("statistics.xml"), 4);
  const QString text = PlainText(html);
  // Sections in report order: the project, then each target; a language's
  // name heads its figures.
  const QStringList headings = {"Project", "German (Germany)", "SampleEditor.rc", "Native",
                                "German (Germany)"};
  // The search starts at the languages line, and each heading is then looked for after the
  // previous match, so the order is enforced. The newlines around each heading require it to stand
  // as a paragraph of its own.
  qsizetype at = text.indexOf(QStringLiteral("Languages: Native, German (Germany)"));
  ASSERT_GE(at, 0);
  for (const QString &heading : headings) {
    at = text.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'), at + 1);
    EXPECT_GE(at, 0) << heading.toStdString();
  }
  const QList<TVnTable> tables = Tables(html);
  // Six tables: the summary, the targets, then two figure tables for the project and two for the
  // target.
  ASSERT_EQ(tables.size(), 6);
  EXPECT_EQ(tables[2].value(0), QStringList({"", "Rows", "Words"}));
  EXPECT_EQ(tables[2].size(), 9);
  EXPECT_EQ(tables[2].value(7), QStringList({"Total rows", "48", "212"}));
  EXPECT_EQ(tables[3].value(0), QStringList({"", "Rows", "Words", "Native words"}));
  EXPECT_EQ(tables[3].value(6), QStringList({"Not translated", "12", "0", "38"}));
  EXPECT_EQ(tables[4].value(1), QStringList({"Rows to translate", "47", "209"}));
  EXPECT_EQ(tables[5], TVnTable({{"", "Rows", "Words", "Native words"},
                                 {"Translated", "30", "140", "150"},
                                 {"Not translated", "12", "0", "38"},
                                 {"Total", "48", "162", "212"}}))
      << Show(tables[5]);
  // The target's own event is no figure.
  EXPECT_FALSE(text.contains(QStringLiteral("Info")));
}

TEST(VnReportStyles, EventTextsComeOutAsText) {
  // The fixture fills the texts with markup, entities, quotes, format sequences and control
  // characters. Each literal must come out as shown text, and none of the markup fragments may
  // reach the HTML unescaped.
  const QString html = Render(QStringLiteral("hostile-texts.xml"), 1);
  const QString text = PlainText(html);
  for (const QString &literal : {
           QStringLiteral("<i>Scan</i> report &amp; co"),
           QStringLiteral("/tmp/\"quoted\" <project>.v7p"),
           QStringLiteral("<script>alert(1)</script><b>not bold</b>"),
           QStringLiteral("&amp; &lt;tag&gt; \"q\" 'a'"),
           QStringLiteral("Error\"><td>"),
           QStringLiteral("<!-- not a comment -->"),
           QStringLiteral(u"a\u2401b\u2400c\u241Fd"),
           QStringLiteral(u"x\uFFFDy\uFFFDz\uFFFDw"),
           QStringLiteral("%s%n%x {$vn-title} ]]> <![CDATA[x]]>"),
       })
    EXPECT_TRUE(text.contains(literal)) << literal.toStdString();
  for (const QString &markup : {QStringLiteral("<script"), QStringLiteral("<b>not"), QStringLiteral("<i>"),
                                QStringLiteral("<!-- not"), QStringLiteral("<td>\"")})
    EXPECT_FALSE(html.contains(markup)) << markup.toStdString();
  // The hostile Type text is no tint of its own, and the row is not split.
  const QList<TVnTable> tables = Tables(html);
  // Three tables, with the events table holding four rows of five cells each, so the injected
  // "Error\"><td>" neither added a cell nor split a row.
  ASSERT_EQ(tables.size(), 3);
  EXPECT_EQ(tables[2].size(), 4);
  EXPECT_EQ(tables[2].value(1).size(), 5);
}

TEST(VnReportStyles, ALineOf100KilobytesComesOutWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // 100 * 1024 / 14 gives 7,314 repetitions of the markup-laden unit, about a hundred kilobytes of
  // text.
  const QString line = QStringLiteral("<b>&x;\"'</b> ").repeated(100 * 1024 / 14);
  QByteArray stored = line.toUtf8();
  // & is escaped first; escaping it after < would turn the "&lt;" just written into "&amp;lt;".
  stored.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
  const QString report = dir.filePath(QStringLiteral("long.xml"));
  // The long line replaces the build fixture's detail text, so it renders through the type 2
  // style.
  ASSERT_TRUE(VnTestWriteBytes(report, VnTestReadBytes(VnTestData(QStringLiteral("reports/build.xml")))
                                           .replace("Wrote de/SampleEditor.rc", stored)));
  const QString html = VnRenderReport(report, VnReportTemplate(StylesFolder(), 2), kMedia);
  // The whole line must appear exactly once in the shown text, which means it was neither cut nor
  // repeated.
  EXPECT_EQ(PlainText(html).count(line.trimmed()), 1);
  EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));
  // Every one of the 7,314 units must appear escaped, with quotes left as they are in element
  // text.
  EXPECT_EQ(html.count(QStringLiteral("&lt;b&gt;&amp;x;\"'&lt;/b&gt;")), 100 * 1024 / 14);
}

// Qt's rich-text viewer knows a subset of HTML and CSS; anything else it
// drops or shows wrongly. Every tag, attribute and property a style writes
// must be one it knows, and no style may bypass escaping.
TEST(VnReportStyles, OutputStaysInsideQtsRichTextSubset) {
  // Allow-lists that the output is checked against. The tag pattern matches only opening tags,
  // since closing tags and comments start with "/" or "!", not a letter. The attribute pattern
  // needs a double-quoted value.
  static const QSet<QString> tags = {"html", "head", "meta", "base",  "title", "style", "body", "h2",
                                     "h3",   "p",    "b",    "table", "tr",    "th",    "td",   "img"};
  static const QSet<QString> attributes = {"http-equiv", "content", "href",  "type",  "cellspacing", "cellpadding",
                                           "width",      "height",  "align", "class", "src",         "alt"};
  static const QSet<QString> properties = {"border-collapse",  "border", "white-space",
                                           "background-color", "color",  "text-align"};
  static const QRegularExpression tag(QStringLiteral("<([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
  static const QRegularExpression attribute(QStringLiteral("([a-zA-Z-]+)=\""));
  static const QRegularExpression property(QStringLiteral("([a-z-]+)\\s*:"));
  for (const TVnKind &kind : kKinds) {
    SCOPED_TRACE(kind.Fixture);
    const QString html = Render(QString::fromLatin1(kind.Fixture), kind.Type);
    for (const QRegularExpressionMatch &match : tag.globalMatch(html)) {
      EXPECT_TRUE(tags.contains(match.captured(1).toLower())) << match.captured(0).toStdString();
      for (const QRegularExpressionMatch &name : attribute.globalMatch(match.captured(2)))
        EXPECT_TRUE(attributes.contains(name.captured(1).toLower())) << match.captured(0).toStdString();
    }
    // Only the first style element is checked: the text from its opening tag up to the first
    // "</style>". The ASSERT also requires every kind to write such a block.
    const QString css = html.section(QStringLiteral("<style type=\"text/css\">"), 1)
                            .section(QStringLiteral("</style>"), 0, 0);
    ASSERT_FALSE(css.isEmpty());
    for (const QRegularExpressionMatch &match : property.globalMatch(css))
      EXPECT_TRUE(properties.contains(match.captured(1))) << match.captured(1).toStdString();
  }
  // The shipped style sources themselves are searched, because escaping that is bypassed would not
  // show up in the fixtures' output.
  for (const QFileInfo &style : QDir(StylesFolder()).entryInfoList({QStringLiteral("*.xsl")}, QDir::Files))
    EXPECT_FALSE(VnTestReadBytes(style.absoluteFilePath()).contains("disable-output-escaping"))
        << style.fileName().toStdString();
}

// Collects the src of every image across all kinds; the set must be exactly ok.svg and failed.svg.
// Each one must then load as XML with an svg root from the media folder that the base address
// points to.
TEST(VnReportStyles, EveryImageTheStylesShowShipsInTheMediaFolder) {
  static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
  QSet<QString> shown;
  for (const TVnKind &kind : kKinds)
    for (const QRegularExpressionMatch &match : image.globalMatch(Render(QString::fromLatin1(kind.Fixture), kind.Type)))
      shown.insert(match.captured(1));
  EXPECT_EQ(shown, QSet<QString>({QStringLiteral("ok.svg"), QStringLiteral("failed.svg")}));
  for (const QString &name : shown) {
    pugi::xml_document svg;
    const QString path = StylesFolder() + QStringLiteral("media/") + name;
    ASSERT_NO_THROW(VnXmlLoadFile(svg, path)) << name.toStdString();
    EXPECT_STREQ(svg.document_element().name(), "svg") << name.toStdString();
  }
}

// Every shipped style is copied into folders whose names hold a space, '#', '?', '%' and braces.
// Rendering from the copy must give output identical to the shipped folder, which also shows that
// the styles' modules are still found through such paths.
TEST(VnReportStyles, StylesRenderTheSameFromFoldersWithOddNames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Characters that mean something in an address: the styles must still find their modules.
  for (const char *name : {"my report styles", "C# styles?", "100%41 {done}"}) {
    // The trailing slash is added because Render passes the folder on to VnReportTemplate as
    // given.
    const QString folder = dir.filePath(QString::fromLatin1(name)) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QFileInfo &style : QDir(StylesFolder()).entryInfoList({QStringLiteral("*.xsl")}, QDir::Files))
      ASSERT_TRUE(QFile::copy(style.absoluteFilePath(), folder + style.fileName()));
    for (const TVnKind &kind : kKinds)
      EXPECT_EQ(Render(QString::fromLatin1(kind.Fixture), kind.Type, false, folder),
                Render(QString::fromLatin1(kind.Fixture), kind.Type))
          << name << " " << kind.Fixture;
  }
}

} // namespace
