// The web client against a real self-hosted translation server (Apertium
// APy with its English-Spanish pair), started on a free loopback port for
// these tests and stopped after them. Skipped when it is not installed.

#include "VnWebTranslator.h"

#include "VnApertiumServer.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

class VnMtApertiumTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!TVnApertiumServer::Installed())
      return;
    qunsetenv("VANTRIA_MT_ENDPOINT");
    Server = new TVnApertiumServer;
    Server->Start([](const QString &endpoint) {
      Service = {TVnMtServiceKind::SelfHosted, endpoint};
      return TestConnection(Service, {});
    });
  }

  static void TearDownTestSuite() {
    delete Server;
    Server = nullptr;
  }

  void SetUp() override {
    if (!Server)
      GTEST_SKIP() << "apertium-apy and apertium-eng-spa are not installed";
    ASSERT_TRUE(Server->Running()) << "the translation server ended";
  }

  static inline TVnApertiumServer *Server = nullptr; // owned
  static inline TVnMtService Service;
};

TEST_F(VnMtApertiumTest, TranslatesKeepingSpecifiersApostrophesAndHotkeys) {
  EXPECT_TRUE(TestConnection(Service, {}));
  const struct {
    QString Cleaned, Uncleaned;
    QStringList Kept;
  } cases[] = {
      {"Delete %d files?", "Delete %d files?", {"%d"}},
      {"The file's name is %s and its size is %-8.2f",
       "The file's name is %s and its size is %-8.2f",
       {"'", "%s", "%-8.2f"}},
      {"Save the file", "&Save the file", {"&"}},
      {"Open the %s file", "&Open the %s file", {"%s", "&"}},
  };
  for (const auto &c : cases) {
    const QString translation = TranslateText(Service, "en_US", "es_ES", c.Cleaned, c.Uncleaned, {});
    ASSERT_FALSE(translation.isEmpty()) << qPrintable(c.Cleaned);
    EXPECT_NE(translation, c.Cleaned);
    EXPECT_NE(translation, c.Uncleaned);
    for (const QString &kept : c.Kept)
      EXPECT_EQ(translation.count(kept), c.Uncleaned.count(kept))
          << qPrintable(translation) << " " << qPrintable(kept);
    EXPECT_FALSE(translation.contains(u'*')) << qPrintable(translation);
    std::cout << qPrintable(c.Uncleaned) << " -> " << qPrintable(translation) << "\n";
  }
  // Not a pair of this server: nothing, without waiting for anything.
  EXPECT_EQ(TranslateText(Service, "en", "fi", "Delete the file", "Delete the file", {}), "");
}

} // namespace
