/*
 * Tests TConfDialog, the dialog that edits a TGoogleOptions value and checks a connection through
 * a test callback passed to its constructor. The fixture seeds proxy options, then Open builds the
 * dialog with a callback that records the service and proxy it receives and then throws, fails or
 * passes according to two flags. Tests find widgets by object name and drive them: clicking the
 * test button decides whether Ok is enabled, Ok writes the edits back to the options, and reject
 * leaves them as they were. FBoxes captures every message box the dialog raises so the tests can
 * count and inspect them.
 */
#include "VnConfDialog.h"

#include "core/VnScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace {

class VnConfDialogTest : public ::testing::Test {
protected:
  // The options are set before any test calls Open, so the dialog starts from them;
  // proxy_need_auth is left unset, which is why the needAuth box starts unchecked.
  VnConfDialogTest() {
    FOptions.SetText("proxy_server", QStringLiteral("proxy.lan"));
    FOptions.SetText("proxy_port", QStringLiteral("3128"));
    FOptions.SetFlag("need_proxy", true);
    FOptions.SetProxyCredentials(QStringLiteral("me"), QStringLiteral("a password of twenty+"));
  }

  // Searches every descendant of the dialog by objectName; a misspelt name yields nullptr, so the
  // next call on it crashes instead of failing an expectation.
  template <typename T> T *Find(const char *name) const {
    return FDialog->findChild<T *>(QString::fromLatin1(name));
  }
  // Takes the first QDialogButtonBox in the dialog and returns its Ok button.
  QPushButton *Ok() const { return FDialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok); }
  // The callback reads FTestPasses and FTestThrows through this each time it runs, so a test may
  // change them after Open and before each click.
  void Open() {
    FDialog = std::make_unique<TConfDialog>(
        FOptions, [this](const TVnMtService &service, const std::optional<TProxySettings> &proxy) {
          // The arguments are recorded before the throw, so they are visible even in the throwing
          // case.
          FTestedService = service;
          FTestedProxy = proxy;
          if (FTestThrows)
            throw std::runtime_error("no network");
          return FTestPasses;
        });
  }

  TVnScriptedMessageBoxes FBoxes;
  TGoogleOptions FOptions;
  bool FTestPasses = true;
  bool FTestThrows = false;
  TVnMtService FTestedService;
  std::optional<TProxySettings> FTestedProxy;
  // Declared last, so the dialog is destroyed before the options and the message-box recorder
  // declared above it.
  std::unique_ptr<TConfDialog> FDialog;
};

TEST_F(VnConfDialogTest, OpensOnTheBasicPageFilledFromTheOptionsWithOkDisabled) {
  Open();
  EXPECT_EQ(FDialog->windowTitle(), QStringLiteral("Configure Translation Source"));
  EXPECT_TRUE(Find<QLabel>("header")->text().contains(QStringLiteral("Google on-line translations.")));
  const auto *pages = Find<QTabWidget>("pages");
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(pages->tabText(0), QStringLiteral("Basic"));
  EXPECT_EQ(pages->tabText(1), QStringLiteral("Connection"));
  const QStringList lines = Find<QPlainTextEdit>("description")->toPlainText().split(u'\n');
  // Pins the description at twelve lines; only the first and last are compared word for word.
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], QStringLiteral("This Vantria plug-in imports translations from the Google machine "
                                     "translation engine. "));
  EXPECT_EQ(lines[11], QStringLiteral("load."));
  // Ok starts disabled because no connection test has passed yet, even though it is the default
  // button.
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_TRUE(Ok()->isDefault());
  EXPECT_TRUE(Find<QCheckBox>("needProxy")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("needAuth")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("proxyPort")->text(), QStringLiteral("3128"));
  EXPECT_EQ(Find<QLineEdit>("proxyUser")->text(), QStringLiteral("me"));
  EXPECT_EQ(Find<QLineEdit>("proxyPassword")->text(), QStringLiteral("a password of twenty+"));
  EXPECT_TRUE(Find<QLabel>("passwordNote")->text().contains(QStringLiteral("obscured, not encrypted")));
}

// Sequence: a false result shows one warning with an OK button; a thrown exception also counts as
// a failure and shows a second box; a pass enables Ok and shows nothing; a later failure disables
// Ok again.
TEST_F(VnConfDialogTest, OkOnlyAfterASuccessfulTest) {
  FTestPasses = false;
  Open();
  Find<QPushButton>("testButton")->click();
  EXPECT_FALSE(Ok()->isEnabled());
  ASSERT_EQ(FBoxes.Shown().size(), 1);
  EXPECT_EQ(FBoxes.Shown()[0].Text, QStringLiteral("Test failed"));
  EXPECT_EQ(FBoxes.Shown()[0].Type, TVnMsgType::Warning);
  EXPECT_EQ(FBoxes.Shown()[0].Buttons, TVnMsgButtons(TVnMsgButton::OK));

  FTestThrows = true;
  Find<QPushButton>("testButton")->click();
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_EQ(FBoxes.Shown().size(), 2);

  FTestThrows = false;
  FTestPasses = true;
  Find<QPushButton>("testButton")->click();
  EXPECT_TRUE(Ok()->isEnabled());
  EXPECT_EQ(FBoxes.Shown().size(), 2);
  // A later failure takes the permission back.
  FTestPasses = false;
  Find<QPushButton>("testButton")->click();
  EXPECT_FALSE(Ok()->isEnabled());
}

// The port text is parsed at test time: "8080" gives 8080, while empty or non-numeric text falls
// back to 80. With the proxy unchecked, no proxy is passed at all, so the expected 0 of the last
// case is never compared.
TEST_F(VnConfDialogTest, TheTestUsesTheProxyAndServiceAsTyped) {
  Open();
  const struct {
    bool needProxy;
    QString port;
    int expected;
  } cases[] = {{true, QStringLiteral("8080"), 8080},
               {true, QString(), 80},
               {true, QStringLiteral("x"), 80},
               {false, QStringLiteral("8080"), 0}};
  Find<QComboBox>("serviceKind")->setCurrentIndex(1);
  // The surrounding spaces are there to show the endpoint is trimmed before it reaches the
  // callback.
  Find<QLineEdit>("serviceEndpoint")->setText(QStringLiteral(" http://mt.lan:9000 "));
  for (const auto &c : cases) {
    Find<QCheckBox>("needProxy")->setChecked(c.needProxy);
    Find<QLineEdit>("proxyPort")->setText(c.port);
    Find<QPushButton>("testButton")->click();
    EXPECT_EQ(FTestedService.Kind, TVnMtServiceKind::Web);
    EXPECT_EQ(FTestedService.Endpoint, QStringLiteral("http://mt.lan:9000"));
    ASSERT_EQ(FTestedProxy.has_value(), c.needProxy);
    if (c.needProxy) {
      EXPECT_EQ(FTestedProxy->Port, c.expected) << c.port.toStdString();
      EXPECT_EQ(FTestedProxy->Password, QStringLiteral("a password of twenty+"));
    }
  }
}

// Edits made after a passing test leave Ok enabled. On Ok the empty port is stored as empty text,
// and ProxyPort then reads 80; the user name, which was not touched, stays "me".
TEST_F(VnConfDialogTest, ChangesAfterASuccessfulTestAreStoredOnOk) {
  Open();
  Find<QPushButton>("testButton")->click();
  ASSERT_TRUE(Ok()->isEnabled());
  Find<QLineEdit>("proxyPort")->clear();
  Find<QLineEdit>("proxyServer")->setText(QStringLiteral("other.lan"));
  Find<QCheckBox>("needAuth")->setChecked(true);
  Find<QLineEdit>("proxyPassword")->setText(QStringLiteral("a new password, well past sixteen bytes"));
  EXPECT_TRUE(Ok()->isEnabled());
  Ok()->click();
  EXPECT_TRUE(FDialog->Confirmed());
  EXPECT_EQ(FOptions.Text("proxy_port"), QString());
  EXPECT_EQ(FOptions.ProxyPort(), 80);
  EXPECT_EQ(FOptions.Text("proxy_server"), QStringLiteral("other.lan"));
  EXPECT_TRUE(FOptions.Flag("proxy_need_auth"));
  EXPECT_EQ(FOptions.ProxyPassword(), QStringLiteral("a new password, well past sixteen bytes"));
  EXPECT_EQ(FOptions.ProxyUser(), QStringLiteral("me"));
}

// Even after a passing test and an edit, reject leaves the serialised options byte for byte as
// they were.
TEST_F(VnConfDialogTest, CancelStoresNothing) {
  const QString before = FOptions.Xml();
  Open();
  Find<QPushButton>("testButton")->click();
  Find<QLineEdit>("proxyServer")->setText(QStringLiteral("other.lan"));
  FDialog->reject();
  EXPECT_FALSE(FDialog->Confirmed());
  EXPECT_EQ(FOptions.Xml(), before);
}

TEST_F(VnConfDialogTest, ThePasswordIsMaskedUntilShown) {
  Open();
  auto *password = Find<QLineEdit>("proxyPassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  Find<QCheckBox>("showPassword")->setChecked(true);
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  Find<QCheckBox>("showPassword")->setChecked(false);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

// Called from a plain std::thread, VnMtEditOptions returns false without running the test
// callback. edited starts true so the false result proves the call returned, and the counter
// proves the callback was never reached.
TEST(VnMtEditOptionsTest, NoDialogOffTheGuiThread) {
  TGoogleOptions options;
  bool edited = true;
  int tests = 0;
  std::thread worker([&options, &edited, &tests] {
    edited = VnMtEditOptions(options, [&tests](auto &&...) { return ++tests > 0; });
  });
  worker.join();
  EXPECT_FALSE(edited);
  EXPECT_EQ(tests, 0);
}

} // namespace
