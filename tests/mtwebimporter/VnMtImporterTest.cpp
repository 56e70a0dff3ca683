/*
 * Tests TImporter, which is built from a translate callback and an options-dialog callback. Setup
 * turns a configuration string into options and a language pair and returns a result code. Enable
 * and Disable gate Translate, which returns an XML result document, and Text maps result codes to
 * messages, with code 0 giving the current options XML. The fixture's translate callback records
 * every request under a mutex, because one test translates on a worker thread while the main
 * thread calls Setup. Its dialog callback counts calls and marks the options it accepts so that
 * the tests can see which options were kept.
 */
#include "VnMtImporter.h"
#include "VnOptionsCipher.h"

#include "VnTestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the stand-in web client was asked.
struct TMtRequest {
  // Each field holds one argument of the translate callback, in the same order.
  TVnMtService Service;
  QString Source, Target, Cleaned, Uncleaned;
  std::optional<TProxySettings> Proxy;
};

class VnMtImporterTest : public ::testing::Test {
protected:
  // When the dialog callback accepts, it sets proxy_server to "from the dialog", so a test can
  // tell dialog-edited options apart from loaded ones.
  VnMtImporterTest()
      : FImporter(
            [this](const TVnMtService &service, const QString &source, const QString &target,
                   const QString &cleaned, const QString &uncleaned,
                   const std::optional<TProxySettings> &proxy) {
              // The worker thread pushes here while the main thread polls the size, so both sides
              // take FRequestsLock.
              std::lock_guard guard(FRequestsLock);
              FRequests.push_back({service, source, target, cleaned, uncleaned, proxy});
              return FAnswer;
            },
            [this](TGoogleOptions &options) {
              ++FDialogs;
              if (FDialogAnswer)
                options.SetText("proxy_server", QStringLiteral("from the dialog"));
              return FDialogAnswer;
            }) {}

  // Every translation returns this text unless a test clears it, which stands for a service that
  // answered nothing.
  QString FAnswer = QStringLiteral("Tallenna");
  bool FDialogAnswer = true;
  int FDialogs = 0;
  std::mutex FRequestsLock;
  std::vector<TMtRequest> FRequests;
  // Declared last, so it is constructed after the fields its callbacks use and destroyed before
  // them.
  TImporter FImporter;
};

// The options document the tests start from: one recognisable value.
QString MtKnownOptions() {
  TGoogleOptions options;
  options.SetText("proxy_server", QStringLiteral("known.lan"));
  return options.Xml();
}

// Before Enable, Translate answers an empty result element and never calls the callback. Once
// enabled with an empty answer, it still sends one request but returns the same empty document.
// After Disable, no request is sent again.
TEST_F(VnMtImporterTest, TranslateAnswersTheEmptyDocumentUntilEnabledAndWhenTheServiceGivesNothing) {
  ASSERT_EQ(FImporter.Setup(QStringLiteral("Google machine translations"), u"en"_qs, u"fi"_qs, true), 0);
  const QString empty = FImporter.Translate(QStringLiteral("Save"));
  EXPECT_TRUE(FRequests.empty());
  const pugi::xml_document doc = VnTestParse(empty.toUtf8().constData());
  EXPECT_STREQ(doc.document_element().name(), "result");
  EXPECT_FALSE(doc.document_element().first_child());

  FImporter.Enable();
  FAnswer.clear();
  EXPECT_EQ(FImporter.Translate(QStringLiteral("Save")), empty);
  EXPECT_EQ(FRequests.size(), 1u);
  FImporter.Disable();
  FImporter.Translate(QStringLiteral("Save"));
  EXPECT_EQ(FRequests.size(), 1u);
}

// The cleaned text drops accelerator ampersands: "Save &As" becomes "Save As" and "<&Tag>" becomes
// "<Tag>", "&&File" loses both ampersands, and a trailing "&" goes. An ampersand followed by a
// space, or standing alone, is kept. The untouched text is sent alongside the cleaned one, and the
// answer becomes one lang candidate with the target id and match 80.
TEST_F(VnMtImporterTest, TranslateSendsTheTextWithoutAcceleratorsAndAnswersOneCandidate) {
  ASSERT_EQ(FImporter.Setup(QString(), QStringLiteral("en_US"), QStringLiteral("fi_FI"), true), 0);
  FImporter.Enable();
  const struct {
    QString text, sent;
  } cases[] = {
      {QStringLiteral("Save &As"), QStringLiteral("Save As")},
      {QStringLiteral("Fish & Chips"), QStringLiteral("Fish & Chips")},
      {QStringLiteral("&&File"), QStringLiteral("File")},
      {QStringLiteral("Open&"), QStringLiteral("Open")},
      {QStringLiteral("&"), QStringLiteral("&")},
      {QStringLiteral("<&Tag> \"q\""), QStringLiteral("<Tag> \"q\"")},
  };
  for (const auto &c : cases) {
    FRequests.clear();
    const QString document = FImporter.Translate(c.text);
    ASSERT_EQ(FRequests.size(), 1u);
    EXPECT_EQ(FRequests[0].Cleaned, c.sent) << c.text.toStdString();
    EXPECT_EQ(FRequests[0].Uncleaned, c.text);
    EXPECT_EQ(FRequests[0].Source, QStringLiteral("en_US"));
    EXPECT_EQ(FRequests[0].Target, QStringLiteral("fi_FI"));
    EXPECT_FALSE(FRequests[0].Proxy.has_value());

    const pugi::xml_document doc = VnTestParse(document.toUtf8().constData());
    const pugi::xml_node root = doc.child("result");
    EXPECT_EQ(VnXmlText(root.child("native")), c.text);
    const pugi::xml_node lang = root.child("translations").child("lang");
    EXPECT_EQ(VnXmlText(lang), QStringLiteral("Tallenna"));
    EXPECT_EQ(VnXmlAttr(lang, "id"), QStringLiteral("fi_FI"));
    EXPECT_EQ(VnXmlAttr(lang, "match"), QStringLiteral("80"));
  }
}

// Configuration forms: the default filename text (matched case-insensitively), empty text, "@"
// followed by a relative or absolute file, a file with a byte order mark, inline XML, and "user#"
// credentials. Codes: 0 is success, -1 a cancelled dialog, -2 a missing file or an empty name, -3
// an illegal string. A non-silent setup opens the dialog after reading the options, except when
// the file is missing. An unrecognised string such as "xyz" gives -3 when silent but goes to the
// dialog otherwise.
TEST_F(VnMtImporterTest, SetupFormsAndResults) {
  QTemporaryDir dir;
  ASSERT_TRUE(VnTestWriteBytes(dir.filePath(QStringLiteral("opts.xml")), MtKnownOptions().toUtf8()));
  ASSERT_TRUE(
      VnTestWriteBytes(dir.filePath(QStringLiteral("broken.xml")), "<?xml version=\"1.0\"?><options>"));
  // As the house writer saves files: with a byte order mark.
  ASSERT_TRUE(VnTestWriteBytes(dir.filePath(QStringLiteral("bom.xml")),
                               QByteArray("\xEF\xBB\xBF") + MtKnownOptions().toUtf8()));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const struct {
    QString configuration;
    bool silent, dialogAnswer;
    int result, dialogs;
    QString proxyServer; // of the options afterwards
  } cases[] = {
      {QStringLiteral("Google machine translations"), true, true, 0, 0, QString()},
      {QStringLiteral("GOOGLE machine TRANSLATIONS"), false, true, 0, 1, QStringLiteral("from the dialog")},
      {QStringLiteral("xyz"), true, true, -3, 0, QString()},
      {QStringLiteral("xyz"), false, true, 0, 1, QStringLiteral("from the dialog")},
      {QStringLiteral("xyz"), false, false, -1, 1, QString()},
      {QString(), true, true, 0, 0, QString()},
      {QString(), false, true, 0, 1, QStringLiteral("from the dialog")},
      {QString(), false, false, -1, 1, QString()},
      {QStringLiteral("@opts.xml"), true, true, 0, 0, QStringLiteral("known.lan")},
      {QLatin1Char('@') + dir.filePath(QStringLiteral("opts.xml")), true, true, 0, 0,
       QStringLiteral("known.lan")},
      {QStringLiteral("@opts.xml"), false, false, -1, 1, QString()},
      {QStringLiteral("@bom.xml"), true, true, 0, 0, QStringLiteral("known.lan")},
      {QStringLiteral("@missing.xml"), false, true, -2, 0, QString()},
      {QStringLiteral("@"), true, true, -2, 0, QString()},
      {QStringLiteral("@broken.xml"), true, true, -3, 0, QString()},
      {MtKnownOptions(), true, true, 0, 0, QStringLiteral("known.lan")},
      {QStringLiteral("user# \t\r\n"), true, true, -3, 0, QString()},
  };
  for (const auto &c : cases) {
    // A fresh importer for each case, so no case inherits options from the one before; an empty
    // proxy_server afterwards means the defaults were kept.
    TImporter importer([](auto &&...) { return QString(); },
                       [&c, this](TGoogleOptions &options) {
                         ++FDialogs;
                         if (c.dialogAnswer)
                           options.SetText("proxy_server", QStringLiteral("from the dialog"));
                         return c.dialogAnswer;
                       });
    FDialogs = 0;
    // Captured so that a failed setup can be shown to leave the options unchanged.
    const QString before = importer.Text(0);
    EXPECT_EQ(importer.Setup(c.configuration, u"en"_qs, u"fi"_qs, c.silent), c.result)
        << c.configuration.left(80).toStdString() << " silent " << c.silent;
    EXPECT_EQ(FDialogs, c.dialogs) << c.configuration.left(80).toStdString();
    EXPECT_EQ(importer.Options().Text("proxy_server"), c.proxyServer)
        << c.configuration.left(80).toStdString();
    if (c.result != 0) {
      EXPECT_EQ(importer.Text(0), before) << c.configuration.left(80).toStdString();
    }
  }
  QDir::setCurrent(previous);
}

// Once a setup has succeeded, a cancelled dialog, a missing file, an illegal string and an XML
// document with the wrong root each fail and leave Text(0) exactly as it was.
TEST_F(VnMtImporterTest, FailedSetupKeepsTheOptionsItHad) {
  ASSERT_EQ(FImporter.Setup(MtKnownOptions(), u"en"_qs, u"fi"_qs, true), 0);
  const QString known = FImporter.Text(0);
  FDialogAnswer = false;
  for (const QString &configuration : {QString(), QStringLiteral("@nowhere.xml"), QStringLiteral("xyz#"),
                                       QStringLiteral("<?xml version=\"1.0\"?><other/>")}) {
    EXPECT_NE(FImporter.Setup(configuration, u"en"_qs, u"fi"_qs, false), 0) << configuration.toStdString();
    EXPECT_EQ(FImporter.Text(0), known) << configuration.toStdString();
  }
}

// A full option set goes in as XML; then the credential form "bob# payload\r\n" overlays the user
// name and two enciphered halves. Text(0) must then rebuild everything in a second importer.
TEST_F(VnMtImporterTest, TheConfigurationStringRestoresEveryOption) {
  TGoogleOptions options;
  options.SetText("proxy_server", QStringLiteral("proxy.lan"));
  options.SetText("proxy_port", QStringLiteral("3128"));
  options.SetFlag("need_proxy", true);
  options.SetFlag("proxy_need_auth", true);
  options.SetProxyCredentials(QStringLiteral("fifteen-byte-nm"),
                              QStringLiteral("a pässword of more than forty bytes, in UTF-8"));
  options.SetService({TVnMtServiceKind::Web, QStringLiteral("https://mt.example")});
  ASSERT_EQ(FImporter.Setup(options.Xml(), u"en"_qs, u"fi"_qs, true), 0);
  // The credential form: each half of the payload enciphered under the user name.
  const QString payload = VnMtEncipher(QStringLiteral("left"), QStringLiteral("bob")) +
                          VnMtEncipher(QStringLiteral("right half"), QStringLiteral("bob"));
  ASSERT_EQ(
      FImporter.Setup(QStringLiteral("bob# ") + payload + QStringLiteral("\r\n"), u"en"_qs, u"fi"_qs, true),
      0);

  // No dialog callback is passed; every Setup call here is silent, so the dialog is never opened.
  TImporter restored([](auto &&...) { return QStringLiteral("x"); }, {});
  ASSERT_EQ(restored.Setup(FImporter.Text(0), u"en"_qs, u"fi"_qs, true), 0);
  EXPECT_EQ(restored.Text(0), FImporter.Text(0));
  const TGoogleOptions back = restored.Options();
  EXPECT_EQ(back.Text("username"), QStringLiteral("bob"));
  EXPECT_EQ(back.Enciphered("conn1", QStringLiteral("bob")), QStringLiteral("left"));
  EXPECT_EQ(back.Enciphered("conn2", QStringLiteral("bob")), QStringLiteral("right half"));
  EXPECT_EQ(back.Service().Kind, TVnMtServiceKind::Web);
  EXPECT_EQ(back.Service().Endpoint, QStringLiteral("https://mt.example"));

  // The proxy from the XML setup survives the credential overlay, so the request carries
  // proxy.lan:3128 with the proxy user and password.
  FImporter.Enable();
  FImporter.Translate(QStringLiteral("Save"));
  ASSERT_EQ(FRequests.size(), 1u);
  ASSERT_TRUE(FRequests[0].Proxy.has_value());
  EXPECT_EQ(FRequests[0].Proxy->Server, QStringLiteral("proxy.lan"));
  EXPECT_EQ(FRequests[0].Proxy->Port, 3128);
  EXPECT_EQ(FRequests[0].Proxy->User, QStringLiteral("fifteen-byte-nm"));
  EXPECT_EQ(FRequests[0].Proxy->Password, QStringLiteral("a pässword of more than forty bytes, in UTF-8"));
  EXPECT_EQ(FRequests[0].Service.Kind, TVnMtServiceKind::Web);
}

// Only codes -1 to -4 have messages; other non-zero codes give empty text, and 0 gives the options
// XML.
TEST_F(VnMtImporterTest, ResultTexts) {
  const struct {
    int code;
    QString text;
  } cases[] = {
      {-1, QStringLiteral("User pressed cancel")},
      {-2, QStringLiteral("Configuration file not found")},
      {-3, QStringLiteral("Illegal configuration string")},
      {-4, QStringLiteral("Language doesn't supported by Google")},
      {-5, QString()},
      {5, QString()},
      {1, QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FImporter.Text(c.code), c.text) << c.code;
  EXPECT_TRUE(FImporter.Text(0).contains(QStringLiteral("<filename>Google machine translations</filename>")));
}

// A megabyte of non-XML, an XML prefix followed by junk, and an out-of-range character reference
// all give -3. A long or missing file after "@" gives -2. Credential halves that are long,
// odd-length or not hex are not errors: they decipher to empty and Setup returns 0, even when the
// user name is empty.
TEST_F(VnMtImporterTest, BadConfigurationStringsGiveResultCodes) {
  const QString megabyte(1 << 20, u'A');
  const struct {
    QString configuration;
    int result;
  } cases[] = {
      {megabyte, -3},
      {QStringLiteral("<?xml version=\"1.0\"?>") + megabyte, -3},
      {QStringLiteral("<?xml version=\"1.0\"?><options><proxy_port>&#xFFFFFFFF;</proxy_port>"), -3},
      {QLatin1Char('@') + megabyte, -2},
      {QStringLiteral("@/no/such/folder/options.xml"), -2},
      {QStringLiteral("u#") + megabyte, 0},     // long halves under the wrong key
      {QStringLiteral("u#ABC"), 0},             // odd halves read as empty
      {QStringLiteral("u#not hex at all!"), 0}, // so do halves that are not hex
      {QStringLiteral("#") + megabyte + u'G', 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FImporter.Setup(c.configuration, u"en"_qs, u"fi"_qs, true), c.result)
        << c.configuration.left(60).toStdString();
  ASSERT_EQ(FImporter.Setup(QStringLiteral("u#ABC"), u"en"_qs, u"fi"_qs, true), 0);
  // The odd-length half "ABC" was stored and reads back as empty.
  EXPECT_EQ(FImporter.Options().Enciphered("conn1", QStringLiteral("u")), QString());
  FImporter.Enable();
  // A megabyte of text still yields a candidate.
  EXPECT_TRUE(FImporter.Translate(megabyte).contains(QStringLiteral("Tallenna")));
}

// The host's worker translates while the main thread reconfigures: every
// request sees one whole language pair and the options of one set-up.
TEST_F(VnMtImporterTest, TranslateOnAWorkerWhileTheMainThreadReconfigures) {
  // The two option sets differ only in proxy_server and both need a proxy, so every request must
  // carry one of the two servers.
  TGoogleOptions a, b;
  a.SetText("proxy_server", QStringLiteral("a.lan"));
  a.SetFlag("need_proxy", true);
  b.SetText("proxy_server", QStringLiteral("b.lan"));
  b.SetFlag("need_proxy", true);
  FImporter.Setup(a.Xml(), u"en"_qs, u"fi"_qs, true);
  FImporter.Enable();
  std::atomic<bool> stop{false};
  std::thread worker([this, &stop] {
    while (!stop)
      FImporter.Translate(QStringLiteral("Save &As"));
  });
  // Two thousand setups alternate both the options and the language pair while Translate runs. A
  // request built from a half-applied setup would show a mixed pair such as en>sv.
  for (int i = 0; i < 2000; ++i) {
    const bool first = i % 2 == 0;
    FImporter.Setup(first ? b.Xml() : a.Xml(), first ? u"de"_qs : u"en"_qs, first ? u"sv"_qs : u"fi"_qs,
                    true);
    FImporter.Text(0);
    first ? FImporter.Disable() : FImporter.Enable();
  }
  // The last loop pass ends with Disable, so the importer is enabled again, and the loop then
  // waits until more than ten requests exist, releasing the lock between checks.
  FImporter.Enable();
  while (true) {
    std::lock_guard guard(FRequestsLock);
    if (FRequests.size() > 10)
      break;
  }
  stop = true;
  worker.join();
  // After join only this thread touches FRequests, so it is read without the lock.
  for (const TMtRequest &request : FRequests) {
    const QString pair = request.Source + u'>' + request.Target;
    EXPECT_TRUE(pair == u"en>fi"_qs || pair == u"de>sv"_qs) << pair.toStdString();
    ASSERT_TRUE(request.Proxy.has_value());
    EXPECT_TRUE(request.Proxy->Server == u"a.lan"_qs || request.Proxy->Server == u"b.lan"_qs);
  }
}

} // namespace
