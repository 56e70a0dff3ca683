/*
 * Exercises VnRenderReport and VnReportTemplate by writing small reports and XSL styles into a
 * temporary folder, rendering them, and comparing the output or the EVnError message. The fixture
 * owns the folder. Write creates a file and any folders it needs. Render rewrites the same
 * report.xml and style.xsl pair on every call before rendering, and ErrorOf turns a thrown
 * EVnError into its message. The cases cover the choice of template by type, the media folder in
 * the base address, parameters, character handling, parse and transform failures with their
 * positions, size limits, styles that try to reach files or the network, and renders running on
 * several threads at once.
 */
#include "quality/VnReportRender.h"

#include "core/VnError.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Every failure from parsing a report or a style is expected to begin with this text; the tests
// append "line, column" to it to check where the fault was found.
constexpr char kParserError[] = "MS XML parser found error at position ";

/// A report with one row whose Msg1 holds `msg1` as stored (already escaped).
QByteArray OneRowReport(const QByteArray &msg1) {
  // Msg1 is spliced in byte for byte, so callers pass already-escaped XML such as "&#1;". It is
  // the document's only Msg1, so "//Msg1" in a style finds it.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<TVnReport>\n"
         "  <Summary>(TVnReportSummary)<Title>T</Title></Summary>\n"
         "  <Project>(TVnReportProject)\n"
         "    <Rows>(TVnReportProjectRows)\n"
         "      <TVnReportProjectRow><Msg1>" +
         msg1 +
         "</Msg1></TVnReportProjectRow>\n"
         "    </Rows>\n"
         "  </Project>\n"
         "</TVnReport>\n";
}

/// A style that writes `body` as plain text, so that results compare exactly.
QByteArray TextStyle(const QByteArray &body, const QByteArray &topLevel = {}) {
  // topLevel goes before the root template, which leaves room for xsl:param or xsl:include. The
  // text output method adds no markup, so "[x]" comes back as exactly "[x]".
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
         "<xsl:output method=\"text\"/>\n" +
         topLevel + "\n<xsl:template match=\"/\">" + body + "</xsl:template>\n</xsl:stylesheet>\n";
}

/// The text of the first row's Msg1 between brackets.
const QByteArray kMsg1Style = TextStyle("[<xsl:value-of select=\"//Msg1\"/>]");

class TVnReportRenderTest : public ::testing::Test {
protected:
  // An ASSERT in SetUp stops the test early when the temporary folder could not be made, before
  // any path is built from it.
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  QString Path(const QString &name) const { return FDir.filePath(name); }

  // mkpath lets names with a folder part, such as "styles/secret.xml", create that folder first.
  // EXPECT is used rather than ASSERT because gtest's ASSERT macros only compile in functions
  // returning void.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(VnTestWriteBytes(path, bytes)) << path.toStdString();
    return path;
  }

  // Every call overwrites the same two files, so the tests that render in a loop reuse one report
  // path and one style path. Parameters are passed as raw name/value byte pairs.
  QString Render(const QByteArray &report, const QByteArray &style,
                 const QString &media = QStringLiteral("/media/"),
                 const QList<std::pair<QByteArray, QByteArray>> &parameters = {}) {
    return VnRenderReport(Write(QStringLiteral("report.xml"), report),
                          Write(QStringLiteral("style.xsl"), style), media, parameters);
  }

  /// The message of the EVnError `render` raises; empty (and a failure) when none.
  static QString ErrorOf(const std::function<void()> &render) {
    // Only EVnError is caught; any other exception escapes and fails the test on its own.
    try {
      render();
    } catch (const EVnError &error) {
      return error.Message();
    }
    // When nothing is thrown, the empty result also makes the caller's startsWith checks fail, so
    // the case shows up twice in the output.
    ADD_FAILURE() << "no error raised";
    return {};
  }

  QTemporaryDir FDir;
};

// Types 0, 1, 2 and 7 share report2html.xsl, while 3 and 4 have styles of their own. The last case
// shows that a folder without a trailing slash still gets exactly one separator.
TEST(VnReportTemplate, NamesTheStyleOfEachReportType) {
  const struct {
    QString Folder;
    int Type;
    QString Expected;
  } cases[] = {
      {QStringLiteral("/usr/share/vantria/reports/"), 0,
       QStringLiteral("/usr/share/vantria/reports/report2html.xsl")},
      {QStringLiteral("/r/"), 1, QStringLiteral("/r/report2html.xsl")},
      {QStringLiteral("/r/"), 2, QStringLiteral("/r/report2html.xsl")},
      {QStringLiteral("/r/"), 3, QStringLiteral("/r/validate_report2html.xsl")},
      {QStringLiteral("/r/"), 4, QStringLiteral("/r/stat_report2html.xsl")},
      {QStringLiteral("/r/"), 7, QStringLiteral("/r/report2html.xsl")},
      {QStringLiteral("/r"), 4, QStringLiteral("/r/stat_report2html.xsl")},
  };
  // The type is streamed with each failure so the failing row can be identified.
  for (const auto &c : cases)
    EXPECT_EQ(VnReportTemplate(c.Folder, c.Type), c.Expected) << c.Type;
}

// A missing file and a folder that merely carries an .xsl name must both give the same message
// with the full path. The report itself is valid, so the error can only come from the template.
TEST_F(TVnReportRenderTest, AMissingTemplateIsNamedWithItsFullPath) {
  const QString report = Write(QStringLiteral("report.xml"), OneRowReport("x"));
  QDir().mkpath(Path(QStringLiteral("folder.xsl")));
  for (const QString &name : {QStringLiteral("missing.xsl"), QStringLiteral("folder.xsl")})
    EXPECT_EQ(ErrorOf([&] { VnRenderReport(report, Path(name), {}); }),
              QStringLiteral("Required report template not found: ") + Path(name));
}

TEST_F(TVnReportRenderTest, TheBaseAddressTakesTheMediaFolderOnceAsText) {
  // The media folder itself holds what a format or QString::arg would eat.
  // It goes in as an address's path: a browser reads the same folder back,
  // and no brace is left to be XPath in an attribute value template.
  const QString media = QStringLiteral("/opt/vantria/my reports/media%1%d{x}#?/");
  // The expected percent-encoded form of media; the ASSERT below proves it decodes back to exactly
  // that folder, so the cases compare against a real encoding.
  const QString shown = QStringLiteral("/opt/vantria/my%20reports/media%251%25d%7Bx%7D%23%3F/");
  ASSERT_EQ(QUrl(QStringLiteral("file://") + shown).toLocalFile(), media);
  const struct {
    QByteArray Href;
    QString Expected;
  } cases[] = {
      {"%s", shown},
      {"%s%n%x", shown + QStringLiteral("%n%x")},
      {"file://%s", QStringLiteral("file://") + shown},
      {"%s/%s", shown + QStringLiteral("/%s")},
      {"%d", QStringLiteral("%d")},
      {"", QString()},
  };
  for (const auto &c : cases) {
    const QByteArray style =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:output method=\"html\"/>\n"
        "<xsl:template match=\"/\"><html><head><base href=\"" +
        c.Href +
        "\"/></head><body><p title=\"%s\">x</p></body></html></xsl:template>\n"
        "</xsl:stylesheet>\n";
    // The style uses the HTML output method, so the base element is expected as "<base href=...>"
    // without a closing slash.
    const QString html = Render(OneRowReport("x"), style, media);
    EXPECT_TRUE(html.contains(QStringLiteral("<base href=\"%1\">").arg(c.Expected)))
        << c.Href.constData() << "\n"
        << html.toStdString();
    // Only the base address is the program's: other texts keep their "%s".
    EXPECT_TRUE(html.contains(QStringLiteral("<p title=\"%s\">"))) << html.toStdString();
  }
}

// Values with quotes, markup, an XPath-like "/TVnReport" or nothing at all must reach the style as
// the string itself. For example, "1+1" must give "[1+1]" and not "[2]".
TEST_F(TVnReportRenderTest, ParametersReachTheStyleAsLiteralStrings) {
  const QByteArray style =
      TextStyle("[<xsl:value-of select=\"$p\"/>]", "<xsl:param name=\"p\" select=\"'unset'\"/>");
  for (const QByteArray &value : {QByteArray("1+1"), QByteArray("it's \"quoted\""),
                                  QByteArray("<b>&amp;</b>"), QByteArray("/TVnReport"), QByteArray()})
    EXPECT_EQ(Render(OneRowReport("x"), style, {}, {{"p", value}}),
              QStringLiteral("[%1]").arg(QString::fromUtf8(value)))
        << value.constData();
  // Without the parameter, the style's own default select "'unset'" applies.
  EXPECT_EQ(Render(OneRowReport("x"), style), QStringLiteral("[unset]"));
}

TEST_F(TVnReportRenderTest, TextsArriveWholeAndCharactersXmlForbidsAreShownNotFatal) {
  // The report writer keeps control characters as references and U+FFFE,
  // U+FFFF as they are; one such character must not cost the whole report.
  const struct {
    // Stored is Msg1 as written into the report; Shown is the text the style must output between
    // the brackets.
    QByteArray Stored;
    QString Shown;
  } cases[] = {
      {"a&#1;b", QStringLiteral(u"a\u2401b")},
      {"&#0;", QStringLiteral(u"\u2400")},
      {"&#x1F;&#x1f;", QStringLiteral(u"\u241F\u241F")},
      {"&#8;&#11;&#12;", QStringLiteral(u"\u2408\u240B\u240C")},
      {"&#xFFFE;", QStringLiteral(u"\uFFFD")},
      {"\xEF\xBF\xBF|\xEF\xBF\xBE", QStringLiteral(u"\uFFFD|\uFFFD")},
      {"&#xD800;&#1114112;&#99999999999;", QStringLiteral(u"\uFFFD\uFFFD\uFFFD")},
      // What XML allows stays as it is.
      {"&#9;&#10;&#13;&#38;&#x41;&#127;", QStringLiteral(u"\t\n\r&A\u007F")},
      {"&amp;#1;", QStringLiteral("&#1;")},
      // A value of blanks alone is a value, not indentation.
      {"   ", QStringLiteral("   ")},
      {"\n\t ", QStringLiteral("\n\t ")},
      {"\xF0\x9F\x98\x80 &#x1F600;", QStringLiteral(u"\U0001F600 \U0001F600")},
  };
  // Traced from the cases: forbidden control characters map to the Control Pictures block at
  // U+2400 plus the code, so &#1; becomes U+2401 and &#x1F; becomes U+241F. Noncharacters,
  // surrogates and out-of-range references each become U+FFFD.
  for (const auto &c : cases)
    EXPECT_EQ(Render(OneRowReport(c.Stored), kMsg1Style), QLatin1Char('[') + c.Shown + QLatin1Char(']'))
        << c.Stored.constData();
}

TEST_F(TVnReportRenderTest, ABrokenReportFailsWithTheParserMessage) {
  // The secret file gives the external-entity and external-DTD cases something to leak; the check
  // at the end of the loop requires that no message contains it.
  Write(QStringLiteral("secret.txt"), "TOP-SECRET");
  const QByteArray secretUrl = QUrl::fromLocalFile(Path(QStringLiteral("secret.txt"))).toEncoded();
  // Position is a prefix: "1, " checks the line only, "3, 0" checks line and column. An empty
  // Reason, as in the binary case, always matches, so only the position is checked there.
  const struct {
    const char *Name;
    QByteArray Bytes;
    QString Position; // line, column
    QString Reason;
  } cases[] = {
      {"no XML", "This is no report.\n", QStringLiteral("1, 1"), QStringLiteral("Start tag expected")},
      {"empty", "", QStringLiteral("1, 1"), QStringLiteral("Document is empty")},
      {"binary", QByteArray("\x00\x01\xFF\xFE<\x00", 6), QStringLiteral("1, "), QString()},
      {"truncated", "<TVnReport>\n  <Summary>\n", QStringLiteral("3, "), QStringLiteral("Summary")},
      {"mismatched tags", "<TVnReport>\n  <Msg1>x</Msg2>\n</TVnReport>\n", QStringLiteral("2, "),
       QStringLiteral("<Msg1>x</Msg2>")},
      {"another root", "<?xml version=\"1.0\"?>\n\n<project><TVnReport/></project>\n", QStringLiteral("3, 0"),
       QStringLiteral("\"project\"")},
      {"external entity",
       "<!DOCTYPE TVnReport [<!ENTITY s SYSTEM \"" + secretUrl +
           "\">]>\n<TVnReport><Msg1>&s;</Msg1></TVnReport>\n",
       QStringLiteral("1, "), QStringLiteral("document type declaration")},
      {"external DTD", "<!DOCTYPE TVnReport SYSTEM \"" + secretUrl + "\">\n<TVnReport/>\n",
       QStringLiteral("1, "), QStringLiteral("document type declaration")},
      {"entity expansion",
       "<!DOCTYPE TVnReport [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n"
       "<TVnReport><Msg1>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</Msg1></TVnReport>\n",
       QStringLiteral("1, "), QStringLiteral("document type declaration")},
  };
  for (const auto &c : cases) {
    // Every case uses kMsg1Style, so any failure must come from reading the report and not from
    // the style.
    const QString message = ErrorOf([&] { Render(c.Bytes, kMsg1Style); });
    EXPECT_TRUE(message.startsWith(kParserError + c.Position)) << c.Name << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(c.Reason)) << c.Name << ": " << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("TOP-SECRET"))) << c.Name;
  }
}

// A well-formed report of 50 MB renders: one of 100,000 events is about that
// size. Huge files that are no report fail with the parser message, and a
// file far beyond any report is refused before it is read.
TEST_F(TVnReportRenderTest, AHugeFileThatIsNoReportFailsWithTheParserMessage) {
  // 50 << 20 is 52,428,800 bytes, the size each of the first three cases writes.
  const qsizetype size = qsizetype(50) << 20;
  const QByteArray open = "<TVnReport><Project><Rows><TVnReportProjectRow><Msg1>";
  const struct {
    const char *Name;
    std::function<void(QFile &)> Fill;
    QString Reason;
  } cases[] = {
      {"an unterminated 50 MB line", [&](QFile &file) { file.write(open + QByteArray(size, 'x')); },
       QStringLiteral("Premature end of data in tag Msg1")},
      {"50 MB of zeros", [&](QFile &file) { file.write(QByteArray(size, '\0')); },
       QStringLiteral("Document is empty")},
      {"50 MB of nesting",
       [&](QFile &file) {
         // Each level is 11 bytes, so 52,428,800 / 11 gives 4,766,254 unclosed open tags, which is
         // meant to hit the parser's depth limit rather than exhaust memory.
         const QByteArray level = "<TVnReport>";
         file.write(level.repeated(size / level.size()));
       },
       QStringLiteral("depth")},
      // Sparse: the size alone refuses it, before anything is read.
      {"a 300 MB file", [&](QFile &file) { file.resize(qint64(300) << 20); }, QStringLiteral("256 MB")},
  };
  for (const auto &c : cases) {
    const QString report = Path(QStringLiteral("huge.xml"));
    {
      QFile file(report);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      c.Fill(file);
    }
    // The style is rewritten for each case, since Write is the only thing that creates it in this
    // test.
    const QString style = Write(QStringLiteral("style.xsl"), kMsg1Style);
    // Rendering is called directly rather than through Render, which would overwrite the huge
    // report with report.xml.
    const QString message = ErrorOf([&] { VnRenderReport(report, style, {}); });
    EXPECT_TRUE(message.startsWith(kParserError)) << c.Name << ": " << message.left(300).toStdString();
    EXPECT_TRUE(message.contains(c.Reason, Qt::CaseInsensitive))
        << c.Name << ": " << message.left(300).toStdString();
    // The source text quoted from a huge line stays short.
    EXPECT_LT(message.size(), 1000) << c.Name;
    // Removing the file frees the space and lets the next case start from an empty file.
    QFile::remove(report);
  }
}

// secret.xml sits beside the style and outside.xsl one folder above it. Each case must fail with
// the parser prefix, leak nothing of either file into the message or the result, create no
// written.html, and leave the styles folder listing unchanged.
TEST_F(TVnReportRenderTest, AStyleReadsAndWritesNoFileAndLoadsNothing) {
  Write(QStringLiteral("styles/secret.xml"), "<secret>TOP-SECRET</secret>");
  Write(QStringLiteral("outside.xsl"), TextStyle("TOP-SECRET"));
  const QByteArray secretUrl = QUrl::fromLocalFile(Path(QStringLiteral("styles/secret.xml"))).toEncoded();
  const QString written = Path(QStringLiteral("styles/written.html"));
  const QByteArray writtenUrl = QUrl::fromLocalFile(written).toEncoded();
  const struct {
    const char *Name;
    QByteArray Style;
  } cases[] = {
      {"document() of a neighbour", TextStyle("<xsl:value-of select=\"document('secret.xml')\"/>")},
      {"document() of a file address", TextStyle("<xsl:value-of select=\"document('" + secretUrl + "')\"/>")},
      {"document() of a system file", TextStyle("<xsl:copy-of select=\"document('file:///etc/passwd')\"/>")},
      {"document() over the network",
       TextStyle("<xsl:value-of select=\"document('http://127.0.0.1:9/x.xml')\"/>")},
      {"xsl:document", "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:template match=\"/\"><xsl:document href=\"" +
                           writtenUrl + "\">TOP-SECRET</xsl:document></xsl:template></xsl:stylesheet>"},
      {"exsl:document", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                        "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                        "<xsl:template match=\"/\"><exsl:document href=\"" +
                            writtenUrl + "\">TOP-SECRET</exsl:document></xsl:template></xsl:stylesheet>"},
      {"including a style of another folder", TextStyle("x", "<xsl:include href=\"../outside.xsl\"/>")},
      {"importing a style over the network",
       "<xsl:stylesheet version=\"1.0\" "
       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
       "<xsl:import href=\"http://127.0.0.1:9/x.xsl\"/></xsl:stylesheet>"},
      {"an external entity",
       "<!DOCTYPE xsl:stylesheet [<!ENTITY s SYSTEM \"" + secretUrl + "\">]>\n" + TextStyle("&s;")},
      {"a message that ends the transform", TextStyle("<xsl:message terminate=\"yes\">stop</xsl:message>")},
  };
  const QString report = Write(QStringLiteral("report.xml"), OneRowReport("x"));
  for (const auto &c : cases) {
    const QString style = Write(QStringLiteral("styles/style.xsl"), c.Style);
    // The listing is taken after the style is written, so only files created by the render itself
    // would make the two listings differ.
    const QStringList before =
        QDir(Path(QStringLiteral("styles"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString result;
    // result is captured too, so a render that succeeds after loading something is caught by the
    // TOP-SECRET check even though ErrorOf records it as a failure.
    const QString message = ErrorOf([&] { result = VnRenderReport(report, style, {}); });
    EXPECT_TRUE(message.startsWith(kParserError)) << c.Name << ": " << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("TOP-SECRET"))) << c.Name;
    EXPECT_FALSE(result.contains(QStringLiteral("TOP-SECRET"))) << c.Name;
    EXPECT_FALSE(QFileInfo::exists(written)) << c.Name;
    EXPECT_EQ(QDir(Path(QStringLiteral("styles"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
        << c.Name;
  }
}

TEST_F(TVnReportRenderTest, ABrokenTemplateFailsWithTheParserMessageAndItsLine) {
  const struct {
    const char *Name;
    QByteArray Style;
    QString Position;
    QString Reason;
  } cases[] = {
      {"not well-formed",
       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
       "<xsl:template match=\"/\">\n"
       "  <p>unclosed</b>\n"
       "</xsl:template>\n</xsl:stylesheet>\n",
       QStringLiteral("3, "), QStringLiteral("<p>unclosed</b>")},
      {"no style", "<html><body>x</body></html>", QStringLiteral(""), QStringLiteral("stylesheet")},
      {"a bad expression",
       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
       "<xsl:template match=\"/\">\n"
       "\n"
       "  <xsl:value-of select=\"count(\"/>\n"
       "</xsl:template>\n</xsl:stylesheet>\n",
       QStringLiteral("4, 0"), QStringLiteral("count(")},
      {"an unknown function",
       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
       "<xsl:template match=\"/\"><xsl:value-of select=\"no-such-function()\"/></xsl:template>\n"
       "</xsl:stylesheet>\n",
       QStringLiteral("2, 0"), QStringLiteral("no-such-function")},
  };
  for (const auto &c : cases) {
    const QString message = ErrorOf([&] { Render(OneRowReport("x"), c.Style); });
    EXPECT_TRUE(message.startsWith(kParserError + c.Position)) << c.Name << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(c.Reason)) << c.Name << ": " << message.toStdString();
  }
}

TEST_F(TVnReportRenderTest, RendersOnSeveralThreadsKeepTheirOwnResultsAndFaults) {
  // A single fixed report is shared by every thread; only the style differs between the good and
  // the failing renders.
  const QString report = Write(QStringLiteral("report.xml"), OneRowReport("thread-safe"));
  const QString good = Write(QStringLiteral("good.xsl"), kMsg1Style);
  const QString bad =
      Write(QStringLiteral("bad.xsl"), TextStyle("<xsl:value-of select=\"no-such-function()\"/>"));
  // The baseline result and fault are taken on one thread first, so each threaded outcome can be
  // compared with exact equality.
  const QString expected = VnRenderReport(report, good, {});
  ASSERT_EQ(expected, QStringLiteral("[thread-safe]"));
  const QString fault = ErrorOf([&] { VnRenderReport(report, bad, {}); });

  std::mutex lock;
  QStringList surprises;
  std::vector<std::thread> threads;
  // Four threads make eight renders each. (i + t) % 2 alternates good and bad within a thread and
  // gives neighbouring threads opposite styles at the same step, so successes and failures overlap
  // in time.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 8; ++i) {
        QString outcome;
        const bool fails = (i + t) % 2 == 1;
        try {
          outcome = VnRenderReport(report, fails ? bad : good, {});
        } catch (const EVnError &error) {
          outcome = error.Message();
        }
        // Any outcome that differs from the baseline, whether it is another thread's result, a
        // mixed-up message or an empty string, is collected under the mutex and printed after the
        // join.
        if (outcome != (fails ? fault : expected)) {
          const std::lock_guard guard(lock);
          surprises.append(outcome);
        }
      }
    });
  for (std::thread &thread : threads)
    thread.join();
  EXPECT_TRUE(surprises.isEmpty()) << surprises.join(QStringLiteral("\n---\n")).toStdString();
}

} // namespace
