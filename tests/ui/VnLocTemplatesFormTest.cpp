/*
 * Tests reading localization templates, the *.scannersettings files of a folder, and the dialog
 * that offers them. VnReadLocTemplates takes files, not folders or pipes, whose name ends in
 * .scannersettings in any case. It reads the scanner and description attributes of the root
 * element, whatever that element is called, and returns the templates ordered by file name
 * ignoring case. A template is usable when an installed scanner's base name begins with the
 * template's scanner name, without regard to case. TVnLocTemplatesForm lists every template but
 * lets only usable ones be selected or confirmed.
 */
#include "ui/scanners/VnLocTemplatesForm.h"

#include "plugins/VnScannerManager.h"

#include "core/VnScriptedMessageBoxes.h"

#include "VnTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// SetUp covers an escaped description, an empty description, unterminated XML, a missing scanner
// attribute, and another root element under a mixed-case extension. It also adds a wrong extension
// and a folder and a pipe carrying the template extension; only the first five become templates.
class VnLocTemplates : public ::testing::Test {
protected:
  void SetUp() override {
    Write("web.scannersettings", "<options scanner=\"res\" description=\"Web pages &amp; forms\"/>");
    Write("java.scannersettings", "<options scanner=\"Java\" description=\"\"/>");
    Write("broken.scannersettings", "<options scanner=\"res\"");
    Write("any.scannersettings", "<options description=\"names no scanner\"/>");
    Write("App.ScannerSettings", "<settings scanner=\"RESOURCE\"/>"); // made on Windows
    Write("notes.txt", "<options scanner=\"res\"/>");
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder.scannersettings")));
    // A pipe would block the reader for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FDir.filePath(QStringLiteral("pipe.scannersettings"))).constData(), 0600), 0);
  }

  // An ASSERT failure inside this helper ends only the helper, so SetUp goes on with the next
  // file.
  void Write(const char *name, const char *xml) {
    ASSERT_TRUE(VnTestWriteBytes(FDir.filePath(QString::fromUtf8(name)), xml));
  }

  QTemporaryDir FDir;
  // The base names of the installed scanners: "ResourceScanner.so" and "JScanner.so".
  const QStringList FInstalled{QStringLiteral("Resource"), QStringLiteral("J")};
};

// The expected rows come in case-insensitive file-name order. App's RESOURCE and web's res fit the
// installed Resource, which begins with them ignoring case. java's Java does not fit J, because
// the installed name must begin with the template's name and not the reverse. An empty description
// becomes the scanner name followed by "scanner; no additional info", an unreadable file gets a
// description naming it, and a missing folder yields no templates.
TEST_F(VnLocTemplates, TemplatesFitAScannerWhoseNameBeginsWithTheirs) {
  const std::vector<TVnLocTemplate> found = VnReadLocTemplates(FDir.path(), FInstalled);
  const struct {
    const char *FileName, *Scanner, *Description;
    bool Usable;
  } expected[] = {
      {"any.scannersettings", "", "names no scanner", false},
      {"App.ScannerSettings", "RESOURCE", "RESOURCE scanner; no additional info", true},
      {"broken.scannersettings", "", nullptr, false},
      {"java.scannersettings", "Java", "Java scanner; no additional info", false},
      {"web.scannersettings", "res", "Web pages & forms", true},
  };
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto &e = expected[i];
    EXPECT_EQ(found[i].FileName, QString::fromUtf8(e.FileName));
    EXPECT_EQ(found[i].Path, FDir.filePath(QString::fromUtf8(e.FileName)));
    EXPECT_EQ(found[i].Scanner, QString::fromUtf8(e.Scanner)) << e.FileName;
    EXPECT_EQ(found[i].Usable, e.Usable) << e.FileName;
    if (e.Description)
      EXPECT_EQ(found[i].Description, QString::fromUtf8(e.Description)) << e.FileName;
    else // the reason, naming the file
      EXPECT_TRUE(found[i].Description.contains(QStringLiteral("broken.scannersettings"))) << found[i].Description.toStdString();
  }
  EXPECT_TRUE(VnReadLocTemplates(FDir.filePath(QStringLiteral("missing")), FInstalled).empty());

  // The installed names come from the scanner files of the plug-ins folder.
  QTemporaryDir plugins;
  // An empty file is enough: VnInstalledBaseNames takes the scanner file's name and drops
  // "Scanner.so", so ResourceScanner.so gives Resource.
  ASSERT_TRUE(VnTestWriteBytes(plugins.filePath(QStringLiteral("ResourceScanner.so")), ""));
  TVnScannerManager scanners;
  scanners.SetFolder(plugins.path());
  EXPECT_EQ(VnInstalledBaseNames(scanners), QStringList{QStringLiteral("Resource")});
}

// After an optional trailing Scanner is dropped, ignoring case, the rest must be non-empty and
// begin an installed name; res therefore gives Resource at index 2. Scanner alone, an empty name,
// PoScannerX and Db fit nothing and give -1. Usability equals a non-negative index in every case.
TEST(VnLocTemplateScanner, ATemplateNamesItsScannerWithOrWithoutTheScannerEnding) {
  const QStringList installed{QStringLiteral("Java"), QStringLiteral("Po"), QStringLiteral("Resource")};
  const struct {
    const char *Scanner;
    int Index;
  } cases[] = {
      {"PoScanner", 1}, {"poscanner", 1}, {"Po", 1},        {"res", 2}, {"ResourceScanner", 2},
      {"JavaScanner", 0}, {"Scanner", -1}, {"", -1}, {"PoScannerX", -1}, {"Db", -1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VnTemplateScannerIndex(QLatin1String(c.Scanner), installed), c.Index) << c.Scanner;
    EXPECT_EQ(VnIsTemplateUsable(QLatin1String(c.Scanner), installed), c.Index >= 0) << c.Scanner;
  }
}

// The form lists all five templates, with OK disabled until a usable one is current. Java's row,
// index 3, is painted in the palette's disabled text colour; making it current selects no path,
// and Confirm on it warns without accepting. Web's row, index 4, enables OK. Confirm(1) accepts
// and selects App's file, and F1 reaches the ShowHelp hook, counted here.
TEST_F(VnLocTemplates, TheDialogOffersOnlyUsableTemplates) {
  TVnScriptedMessageBoxes messages;
  TVnLocTemplatesForm form(FInstalled, nullptr, FDir.path());
  int helpShown = 0;
  form.ShowHelp = [&] { ++helpShown; };
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Localization Templates"));
  QTreeWidget *list = form.List();
  ASSERT_EQ(list->topLevelItemCount(), 5);
  EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Scanner Name"));
  EXPECT_FALSE(form.OkButton()->isEnabled());

  // java: grey, not selectable, and a double click explains why.
  QTreeWidgetItem *java = list->topLevelItem(3);
  EXPECT_EQ(java->foreground(0).color(), form.palette().color(QPalette::Disabled, QPalette::Text));
  list->setCurrentItem(java);
  EXPECT_TRUE(form.SelectedPath().isEmpty());
  EXPECT_FALSE(form.OkButton()->isEnabled());
  // Confirm takes a row index; on an unusable row it shows the warning instead of closing the
  // dialog.
  form.Confirm(3);
  ASSERT_EQ(messages.Shown().size(), 1);
  EXPECT_EQ(messages.Shown()[0].Caption, QStringLiteral("Unsupported scanner"));
  EXPECT_EQ(messages.Shown()[0].Type, TVnMsgType::Warning);
  EXPECT_TRUE(messages.Shown()[0].Text.startsWith(
      QStringLiteral("You need a Java scanner plug-in to create a project. ")));
  EXPECT_NE(form.result(), QDialog::Accepted);

  list->setCurrentItem(list->topLevelItem(4));
  EXPECT_TRUE(form.OkButton()->isEnabled());
  EXPECT_EQ(form.SelectedPath(), FDir.filePath(QStringLiteral("web.scannersettings")));
  form.Confirm(1);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.SelectedPath(), FDir.filePath(QStringLiteral("App.ScannerSettings")));

  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &f1);
  EXPECT_EQ(helpShown, 1);

  // For a look at the dialog: VN_GRAB_DIR=/tmp ui_tests --gtest_filter=VnLocTemplates.*
  if (const QString grabs = qEnvironmentVariable("VN_GRAB_DIR"); !grabs.isEmpty()) {
    form.show();
    list->setCurrentItem(list->topLevelItem(4));
    EXPECT_TRUE(form.grab().save(grabs + QStringLiteral("/loc-templates.png")));
  }
}

} // namespace
