/*
 * Drives TVnTmxStoreSession directly, without the plug-in around it, through the calls the plug-in
 * forwards: Setup, Open, Store, Lookup, Text and Close. Setup only reads and checks the
 * configuration, and the tests show that an existing file is read at Open. Stores are held in
 * memory until Close, or until Setup switches to another file, and a write goes through a new file
 * that replaces the old one. The Translate Toolkit cases run the system's po2tmx, python3 and
 * pocount, and skip when those tools are not installed.
 */
#include "VnTmxStoreSession.h"

#include "core/VnTmx.h"

#include "VnTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One unit with an English source and a German target. Later tests compare the file's raw bytes
// with this array to show that a session did not rewrite it.
const QByteArray kSmallTmx =
    "<?xml version=\"1.0\"?><tmx version=\"1.4\"><header srclang=\"en\"/><body>"
    "<tu><tuv xml:lang=\"en\"><seg>Open</seg></tuv><tuv xml:lang=\"de\"><seg>Öffnen</seg>"
    "</tuv></tu></body></tmx>";

// Gives 0 when stat fails. If the inode differs between two calls, the path now names another file
// rather than the same file written over.
ino_t TmxInode(const QString &path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

class VnTmxStoreSessionTest : public ::testing::Test {
protected:
  QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir FDir;
  TVnTmxStoreSession FSession;
};

// Each case tells whether Setup succeeds (0) or which code it returns. A file that declares the
// Latin-1 encoding gives -4. A folder, a missing folder, an empty string, options without a
// filename and unfinished XML all give -3.
TEST_F(VnTmxStoreSessionTest, SetupResultCodes) {
  ASSERT_TRUE(VnTestWriteBytes(Path("latin1.tmx"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tmx/>"));
  ASSERT_TRUE(VnTestWriteBytes(Path("ok.tmx"), kSmallTmx));
  const struct {
    QString configuration;
    int result;
  } cases[] = {
      {Path("ok.tmx"), 0},
      {Path("new.tmx"), 0}, // a new memory, created at Close
      {QStringLiteral("<?xml version=\"1.0\"?><options><filename>%1</filename></options>")
           .arg(Path("ok.tmx")),
       0},
      {Path("latin1.tmx"), -4},
      {FDir.path(), -3}, // a folder
      {Path("no/such/folder/m.tmx"), -3},
      {QString(), -3},
      {QStringLiteral("<?xml version=\"1.0\"?><options><threshold>80</threshold></options>"), -3},
      {QStringLiteral("<?xml version=\"1.0\"?><options><filename>"), -3},
  };
  for (const auto &c : cases) {
    // A new session for each case, so that a case that succeeded cannot leave a configuration for
    // the next case to keep.
    TVnTmxStoreSession session;
    EXPECT_EQ(session.Setup(c.configuration, QStringLiteral("en"), QStringLiteral("de")), c.result)
        << c.configuration.toStdString();
    if (c.result < 0) {
      EXPECT_FALSE(session.Text(c.result).isEmpty());
    }
  }
  // FSession first gets a valid set-up, so the failing call that follows has something it must not
  // overwrite.
  EXPECT_EQ(FSession.Setup(Path("ok.tmx"), QStringLiteral("en"), QStringLiteral("de")), 0);
  EXPECT_EQ(FSession.Setup(Path("latin1.tmx"), QStringLiteral("en"), QStringLiteral("de")), -4);
  EXPECT_EQ(FSession.Config().FileName, Path("ok.tmx")); // a failed set-up keeps the previous one
  EXPECT_EQ(FSession.Text(-4), QStringLiteral("The selected file has an unsupported encoding."));
}

// A filename holding "&" must be written as "&amp;" inside the options XML, and it is read back
// unescaped. Text(0) then returns the configuration exactly as it was given, and feeding that
// string into a second session gives the same config.
TEST_F(VnTmxStoreSessionTest, ConfigurationStringRoundTrips) {
  EXPECT_EQ(FSession.Text(0), QString());
  const QString configuration =
      QStringLiteral("<?xml version=\"1.0\"?><options><filename>%1</filename><threshold>85</threshold>"
                     "<candidates>3</candidates></options>")
          .arg(Path("a&b.tmx").replace(QLatin1Char('&'), QStringLiteral("&amp;")));
  ASSERT_EQ(FSession.Setup(configuration, QStringLiteral("en"), QStringLiteral("de")), 0);
  EXPECT_EQ(FSession.Config(), (TVnTmxStoreConfig{Path("a&b.tmx"), 85, 3}));
  EXPECT_EQ(FSession.Text(0), configuration);
  TVnTmxStoreSession again;
  // Empty language names do not stop Setup when only the configuration is being reloaded.
  ASSERT_EQ(again.Setup(FSession.Text(0), QString(), QString()), 0);
  EXPECT_EQ(again.Config(), FSession.Config());
  // A plain path is trimmed of its surrounding spaces. The missing threshold and candidates fields
  // take 70 and 5, as this expected value shows.
  EXPECT_EQ(VnTmxStoreParseConfig(QStringLiteral(" /m.tmx ")),
            (TVnTmxStoreConfig{QStringLiteral("/m.tmx"), 70, 5}));
}

TEST_F(VnTmxStoreSessionTest, WritesOnceAtCloseAndOnlyWhenChanged) {
  const QString path = Path("m.tmx");
  ASSERT_TRUE(VnTestWriteBytes(path, kSmallTmx));
  ASSERT_EQ(FSession.Setup(path, QStringLiteral("en"), QStringLiteral("de")), 0);
  ASSERT_EQ(FSession.Open(), 0);
  const ino_t before = TmxInode(path);
  EXPECT_EQ(FSession.Close(), 0);
  EXPECT_EQ(TmxInode(path), before); // nothing stored: not written
  EXPECT_EQ(VnTestReadBytes(path), kSmallTmx);

  ASSERT_EQ(FSession.Open(), 0);
  // The empty store returns 0 but adds no unit: the file ends up with two units, not three.
  EXPECT_EQ(FSession.Store(QString(), QString(), QString(), QString()), 0);
  EXPECT_EQ(FSession.Store(QStringLiteral("Save"), QStringLiteral("Speichern"), QString(), QString()), 0);
  EXPECT_EQ(FSession.Store(QStringLiteral("Open"), QStringLiteral("Aufmachen"), QStringLiteral("en"),
                           QStringLiteral("de")),
            0);
  EXPECT_EQ(VnTestReadBytes(path), kSmallTmx); // stores wait for Close
  EXPECT_EQ(FSession.Close(), 0);
  EXPECT_NE(TmxInode(path), before); // replaced through a new file, never rewritten in place
  const TVnTmxDocument written = VnTmxReadFile(path);
  // The stored "Open" replaces the target of the existing unit and keeps that unit's first place.
  // The new "Save" unit comes after it. Variants[1] is the German side.
  ASSERT_EQ(written.Units.size(), 2);
  EXPECT_EQ(written.Units[0].Variants[1].Text, QStringLiteral("Aufmachen"));
  EXPECT_EQ(written.Units[1].Variants[1].Text, QStringLiteral("Speichern"));

  // Once Close has written the stores, they no longer count as pending, so the next Open and Close
  // pair leaves the new file untouched.
  const ino_t after = TmxInode(path);
  ASSERT_EQ(FSession.Open(), 0);
  EXPECT_EQ(FSession.Close(), 0);
  EXPECT_EQ(TmxInode(path), after);
}

TEST_F(VnTmxStoreSessionTest, NewFileIsCreatedAtCloseAndPendingStoresSurviveASwitch) {
  ASSERT_EQ(FSession.Setup(Path("first.tmx"), QStringLiteral("en"), QStringLiteral("de")), 0);
  ASSERT_EQ(FSession.Open(), 0);
  // Open on a file that does not exist yet succeeds and creates nothing.
  EXPECT_FALSE(QFile::exists(Path("first.tmx")));
  FSession.Store(QStringLiteral("Yes"), QStringLiteral("Ja"), QString(), QString());
  // Another file is set up before Close: the store is written, not lost.
  ASSERT_EQ(FSession.Setup(Path("second.tmx"), QStringLiteral("en"), QStringLiteral("de")), 0);
  EXPECT_EQ(VnTmxReadFile(Path("first.tmx")).Units.size(), 1);
  ASSERT_EQ(FSession.Open(), 0);
  // The store made for first.tmx did not move into second.tmx when the session switched files.
  EXPECT_EQ(FSession.Close(), 0);
  EXPECT_TRUE(VnTmxReadFile(Path("second.tmx")).Units.isEmpty());
}

// Setup accepts the broken file because it only checks the path. The parse fails at Open, which
// returns -3 with a message naming the file. Lookup afterwards gives the empty translations
// document rather than an error.
TEST_F(VnTmxStoreSessionTest, OpenFailsOnABrokenFileAndLookupAnswersNothing) {
  ASSERT_TRUE(VnTestWriteBytes(Path("broken.tmx"), "<tmx><body>"));
  ASSERT_EQ(FSession.Setup(Path("broken.tmx"), QStringLiteral("en"), QStringLiteral("de")), 0);
  EXPECT_EQ(FSession.Open(), -3);
  EXPECT_TRUE(FSession.Text(-3).contains(Path("broken.tmx")));
  EXPECT_EQ(FSession.Lookup(QStringLiteral("x")),
            QStringLiteral("<?xml version=\"1.0\"?><tm><translations></translations></tm>"));
}

// Each of "<", "\"" and "&" in a translation's text is escaped. The score is written as the match
// attribute.
TEST_F(VnTmxStoreSessionTest, TranslationsDocumentEscapesTexts) {
  EXPECT_EQ(VnTmxTranslationsDocument({{QStringLiteral("a < \"b\" & c"), 87}}),
            QStringLiteral(
                "<?xml version=\"1.0\"?><tm><translations><translation match=\"87\">a &lt; &quot;b&quot; "
                "&amp; c</translation></translations></tm>"));
}

// Interoperability with Translate Toolkit (Debian's translate-toolkit).
class VnTmxToolkitTest : public VnTmxStoreSessionTest {
protected:
  // Looks for a tool by its fixed absolute path only, not through PATH.
  static bool Has(const char *tool) { return QFileInfo(QString::fromUtf8(tool)).isExecutable(); }
  // Waits at most 60 seconds. A non-zero exit code is reported along with the tool's standard
  // error, and standard output is returned for the caller to check.
  static QByteArray Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
  }
};

// po2tmx writes the memory from a PO file, using "-l de" as the target language. The session is
// set up with the locale forms en_US and de_DE and still finds the units. Texts with "&" and "<"
// come back escaped in the answer.
TEST_F(VnTmxToolkitTest, ReadsAMemoryThePoConverterWrote) {
  if (!Has("/usr/bin/po2tmx"))
    GTEST_SKIP() << "Translate Toolkit is not installed";
  ASSERT_TRUE(VnTestWriteBytes(Path("in.po"),
                               "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                               "msgid \"Open the file\"\nmsgstr \"Datei öffnen\"\n\n"
                               "msgid \"A & B <c>\"\nmsgstr \"A & B <c> auf Deutsch\"\n"));
  Run(QStringLiteral("/usr/bin/po2tmx"),
      {QStringLiteral("-l"), QStringLiteral("de"), Path("in.po"), Path("out.tmx")});
  ASSERT_EQ(FSession.Setup(Path("out.tmx"), QStringLiteral("en_US"), QStringLiteral("de_DE")), 0);
  ASSERT_EQ(FSession.Open(), 0);
  EXPECT_EQ(FSession.Lookup(QStringLiteral("A & B <c>")),
            QStringLiteral(
                "<?xml version=\"1.0\"?><tm><translations><translation match=\"100\">A &amp; B &lt;c&gt; auf "
                "Deutsch</translation></translations></tm>"));
  // A near text gets the same translation with a score below 100.
  EXPECT_TRUE(FSession.Lookup(QStringLiteral("Open the files"))
                  .contains(QString::fromUtf8("match=\"93\">Datei öffnen<")));
}

// The stores follow Setup with no Open in between, and Close still writes them. The toolkit's TMX
// reader must then get the same source and target texts back, with quotes, "&" and "<" intact, and
// pocount must count two units.
TEST_F(VnTmxToolkitTest, ItsReaderTakesAMemoryWeWrote) {
  if (!Has("/usr/bin/python3") || !Has("/usr/bin/pocount"))
    GTEST_SKIP() << "Translate Toolkit is not installed";
  ASSERT_EQ(FSession.Setup(Path("ours.tmx"), QStringLiteral("en"), QStringLiteral("de")), 0);
  FSession.Store(QStringLiteral("Open the file"), QString::fromUtf8("Datei öffnen"), QString(), QString());
  FSession.Store(QStringLiteral("A & B <c> \"q\""), QStringLiteral("A & B <c> \"d\""), QString(), QString());
  ASSERT_EQ(FSession.Close(), 0);
  const QByteArray units = Run(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"),
                                QStringLiteral("import sys\nfrom translate.storage import tmx\n"
                                               "for u in tmx.tmxfile.parsefile(sys.argv[1]).units:\n"
                                               "  print(repr((u.source, u.target)))"),
                                Path("ours.tmx")});
  EXPECT_EQ(QString::fromUtf8(units), QString::fromUtf8("('Open the file', 'Datei öffnen')\n"
                                                        "('A & B <c> \"q\"', 'A & B <c> \"d\"')\n"));
  EXPECT_TRUE(Run(QStringLiteral("/usr/bin/pocount"), {Path("ours.tmx")}).contains("Total:            2"));
}

} // namespace
