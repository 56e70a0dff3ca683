/*
 * Tests the rules the host applies to what plug-ins hand back. A scan result may be a file path or
 * the document text itself, and translation candidate documents are parsed into match-scored
 * candidates. Configuration strings are turned into display text, and a plug-in's version decides
 * whether its strings are UTF-8 or UTF-16. A failing HRESULT becomes an exception naming the
 * plug-in. The tests are independent; the first changes TMPDIR and sets it back before it ends.
 */
#include "com/VnPluginRules.h"

#include "com/VnComText.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(VnPluginRules, ScanResultsAreReadFromShortPathsAndOnlyTemporaryFilesGo) {
  // A temporary folder of this test's own, and a user's folder beside it.
  QTemporaryDir root;
  // Pointing TMPDIR at root/tmp puts the QTemporaryDir below inside it, which makes root/tmp count
  // as the temporary folder while root/user stands for a user's folder.
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("tmp")) && QDir(root.path()).mkpath(QStringLiteral("user")));
  const QByteArray savedTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toUtf8());
  QTemporaryDir temp; // under the temporary folder now
  const QString document = QStringLiteral("<result><stringdata/></result>");

  // A path of exactly 255 characters is read; 256 are the document itself.
  QString name = temp.filePath(QStringLiteral("r"));
  // The name is padded with x's so that, with ".xml", it is exactly 255 characters; a 40-character
  // folder path plus "/r" would get 255 - 42 - 4 = 209 x's.
  name += QString(255 - name.size() - 4, QLatin1Char('x')) + QStringLiteral(".xml");
  ASSERT_EQ(name.size(), 255);
  ASSERT_TRUE(VnTestWriteBytes(name, document.toUtf8()));
  // At 255 characters the text is a path: the file is read, and because it lies in the temporary
  // folder it is deleted.
  EXPECT_EQ(VnReadScanResult(name), document);
  EXPECT_FALSE(QFile::exists(name)) << "a temporary result file is the host's to delete";
  const QString longer = name + QLatin1Char('x');
  ASSERT_TRUE(VnTestWriteBytes(longer, document.toUtf8()));
  // One character longer, the text is taken as the document itself and returned unchanged, and the
  // file stays.
  EXPECT_EQ(VnReadScanResult(longer), longer);
  EXPECT_TRUE(QFile::exists(longer));

  // A result naming a file of the user's is read but never deleted.
  const QString own = root.filePath(QStringLiteral("user/scan-result.xml"));
  ASSERT_TRUE(VnTestWriteBytes(own, document.toUtf8()));
  // The file lies outside the temporary folder, so it is read but kept.
  EXPECT_EQ(VnReadScanResult(own), document);
  EXPECT_TRUE(QFile::exists(own));
  QFile::remove(own);

  // Text that is not a path, or that names no existing file, is returned as it is.
  EXPECT_EQ(VnReadScanResult(document), document);
  EXPECT_EQ(VnReadScanResult(QStringLiteral("/no/such/file.xml")), QStringLiteral("/no/such/file.xml"));
  qputenv("TMPDIR", savedTmp);
}

TEST(VnPluginRules, TranslationsDocuments) {
  // Candidates come from each lang element of translations. One without a match counts as 100,
  // comment and row_comment fill the last two fields, and an unreadable match such as "many" also
  // counts as 100. The second argument names the plug-in for errors.
  const auto candidates = VnParseTranslations(
      QStringLiteral("<result><native>Open</native><translations>"
                     "<lang id=\"de\">Öffnen</lang>"
                     "<lang match=\"75\" comment=\"menu\" row_comment=\"File menu\">Aufmachen</lang>"
                     "<lang match=\"many\">Offen</lang></translations></result>"),
      QStringLiteral("TestImporter.so"));
  ASSERT_EQ(candidates.size(), 3);
  EXPECT_EQ(candidates[0], (TVnTranslationCandidate{QStringLiteral("Öffnen"), 100, {}, {}}));
  EXPECT_EQ(candidates[1], (TVnTranslationCandidate{QStringLiteral("Aufmachen"), 75, QStringLiteral("menu"),
                                                    QStringLiteral("File menu")}));
  EXPECT_EQ(candidates[2].Match, 100);

  // A missing or empty translations element, or an empty string, gives no candidates and no error.
  for (const char *none : {"<result/>", "<result><translations/></result>", ""})
    EXPECT_TRUE(VnParseTranslations(QString::fromUtf8(none), QStringLiteral("p")).isEmpty()) << none;
  try {
    // An unclosed document throws an EVnError whose message names the plug-in passed in.
    VnParseTranslations(QStringLiteral("<result><translations>"), QStringLiteral("BrokenImporter.so"));
    ADD_FAILURE();
  } catch (const EVnError &e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("BrokenImporter.so"))) << e.what();
  }
}

TEST(VnPluginRules, ConfigurationStringsAsShown) {
  const struct {
    const char *configuration, *shown;
  } cases[] = {
      {"/data/memory.tmx", "/data/memory.tmx"},
      {"", "<not configured>"},
      {"<?xml version=\"1.0\"?><settings><filename>/data/tm.db</filename></settings>", "/data/tm.db"},
      {"<?xml version=\"1.0\"?><settings><server>x</server></settings>", "<not configured>"},
      {"<?xml broken", "<not configured>"},
  };
  // A plain path is shown as it is. An XML configuration shows the text of its filename element,
  // and one that is empty, has no filename or does not parse shows "<not configured>".
  for (const auto &c : cases)
    EXPECT_EQ(VnConfigurationDisplayText(QString::fromUtf8(c.configuration)), QString::fromUtf8(c.shown))
        << c.configuration;
}

TEST(VnPluginRules, OnlyAReadableVersionBelow1100MakesAnOldPlugin) {
  const struct {
    const char *Version;
    bool Utf16;
  } cases[] = {
      {"1.0.0.0", false}, {"1.0.9.9", false}, {"0", false},   {"1.1.0.0", true},
      {"1.1", true},      {"2.0", true},      {"10.0.0.0", true},
      // Versions that cannot be read count as current, never as old.
      {"", true},         {"garbled", true},  {"1.0.x", true}, {"0.x", true},
      {"1.0.0.0 beta", true}, {" 1.0", true}, {"1..0", true},
      {"1.99999999999999999999", true}, // a part too large to be a number
  };
  // A version is old, and gets 8-bit text, only when every part reads as a number and the value is
  // below 1.1; anything unreadable, padded, empty or overflowing counts as current.
  for (const auto &c : cases)
    EXPECT_EQ(VnPluginUsesUtf16(QString::fromLatin1(c.Version)), c.Utf16) << '"' << c.Version << '"';
}

TEST(VnPluginRules, TextFormsFollowThePluginsVersion) {
  const QString text = QStringLiteral("Grüße");
  // Text must survive both directions, for a BSTR and for a variant, with old, current and empty
  // versions alike.
  for (const char *version : {"1.0.9.9", "1.1.0.0", "2.0", ""}) {
    const QString v = QString::fromLatin1(version);
    const TVnBstr passed = VnPluginText(text, v);
    EXPECT_EQ(VnPluginReturnedText(passed.Get(), v), text) << version;
    TVnVariant returned;
    returned.SetBstr(VnPluginText(text, v).Detach());
    EXPECT_EQ(VnVariantTextByVersion(returned.Value(), v), text) << version;
  }
  const TVnBstr old = VnPluginText(text, QStringLiteral("1.0.0.0"));
  // "Grüße" is 5 characters and 7 UTF-8 bytes, since ü and ß take 2 each; the BSTR must hold
  // exactly those 7 bytes, where UTF-16 would take 10.
  EXPECT_EQ(SysStringByteLen(old.Get()), std::uint32_t(text.toUtf8().size())) << "8-bit UTF-8 for old plug-ins";

  // Returned text with a UTF-8 byte order mark is UTF-8 whatever the version.
  const QByteArray marked = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  const TVnBstr returned(SysAllocStringByteLen(marked.constData(), std::uint32_t(marked.size())));
  // With version 3.0 the text would otherwise be read as UTF-16; the byte order mark makes it
  // UTF-8.
  EXPECT_EQ(VnPluginReturnedText(returned.Get(), QStringLiteral("3.0.0.0")), text);

  // The plain reading is UTF-16, a number its digits.
  TVnVariant wide, number;
  wide.SetBstr(VnMakeBstr(text).Detach());
  number.SetInt(-4);
  // VnVariantText does not depend on a version: a BSTR is read as UTF-16, and an integer gives its
  // decimal digits.
  EXPECT_EQ(VnVariantText(wide.Value()), text);
  EXPECT_EQ(VnVariantText(number.Value()), QStringLiteral("-4"));
}

TEST(VnPluginRules, FailingResultsBecomeErrorsNamingThePlugin) {
  // S_FALSE passes like S_OK; only a failing HRESULT throws.
  EXPECT_NO_THROW(VnCheckPluginCall(S_OK, QStringLiteral("TextScanner.so"), "Scan"));
  EXPECT_NO_THROW(VnCheckPluginCall(S_FALSE, QStringLiteral("TextScanner.so"), "Scan"));
  try {
    // The exception keeps the HRESULT, and its message names both the library and the method
    // called.
    VnCheckPluginCall(E_FAIL, QStringLiteral("TextScanner.so"), "Scan");
    ADD_FAILURE();
  } catch (const EVnComError &e) {
    EXPECT_EQ(e.Result(), E_FAIL);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("TextScanner.so")));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Scan")));
  }
}

} // namespace
