/*
 * These tests cover the startup dialog and its size helper. They check how recent and demo
 * projects are listed and opened, that shipped templates are copied at start without overwriting
 * the user's, and that a damaged project offers its backup. They also check how clicks, Enter and
 * the check box map onto the data module and its configuration. Each dialog test gets the data
 * module from Start(), sets the recent files, builds TVnStartupForm over it, picks a tab, then
 * drives the list and checks which project the module opened. Message boxes are answered in order
 * through the fixture's FMessages.
 */
#include "VnUiFixture.h"

#include "ui/startup/VnStartupEntries.h"
#include "ui/startup/VnStartupForm.h"

#include "core/VnFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

TEST(VnStartupEntries, SizesInKilobytesWithGroupedDigits) {
  const struct {
    qint64 bytes;
    const char *text;
  } cases[] = {{0, "0 KB"}, {1023, "0 KB"}, {10 * 1024, "10 KB"}, {1234 * 1024, "1 234 KB"}, {1234567LL * 1024, "1 234 567 KB"}};
  for (const auto &c : cases)
    EXPECT_EQ(VnStartupSizeText(c.bytes), QLatin1String(c.text)) << c.bytes;
}

class VnStartupDialog : public VnUiTest {};

TEST_F(VnStartupDialog, ListsRecentProjectsAndMarksMissingOnes) {
  TVnDataModule &data = Start();
  // WriteProject creates the file on disk, while Path only builds a name, so "gone" stays missing.
  const QString here = WriteProject(QStringLiteral("here.v7p")), gone = Path(QStringLiteral("gone.v7p"));
  data.SetRecentFiles({here, gone});
  TVnStartupForm form(data);
  form.SetTab(TVnStartupForm::tabRecent);
  ASSERT_EQ(form.List()->topLevelItemCount(), 2);
  EXPECT_EQ(form.List()->topLevelItem(0)->text(0), QStringLiteral("here.v7p"));
  // The name column shows only the file name; the folder is given in the tooltip.
  EXPECT_EQ(form.List()->topLevelItem(0)->toolTip(0), FDir.path()); // the folder
  // The whole date, the time without seconds.
  const QString date = QLocale().toString(QFileInfo(here).lastModified().date(), QLocale::LongFormat);
  const QString changed = form.List()->topLevelItem(0)->text(1);
  EXPECT_TRUE(changed.startsWith(date)) << changed.toStdString();
  EXPECT_LE(changed.mid(date.size()).count(QLatin1Char(':')), 1) << changed.toStdString();
  // Columns fit what they hold: nothing of the name or the date is cut.
  for (int column : {0, 1})
    EXPECT_GE(form.List()->columnWidth(column),
              form.List()->fontMetrics().horizontalAdvance(form.List()->topLevelItem(0)->text(column)))
        << column;
  // A freshly written project is under a kilobyte, so rounding down shows "0 KB".
  EXPECT_EQ(form.List()->topLevelItem(0)->text(2), QStringLiteral("0 KB"));
  EXPECT_EQ(form.List()->topLevelItem(1)->text(1), QStringLiteral("(file not found)"));

  // Only the missing entry is dropped from the recent files. Row 0 is still "here", and opening it
  // makes it the current project.
  form.RemoveDeletedEntries();
  EXPECT_EQ(data.RecentFiles(), QStringList{here});
  EXPECT_TRUE(form.OpenEntry(0));
  EXPECT_EQ(data.Project().FileName(), here);
}

TEST_F(VnStartupDialog, ListsTheDemoProjectsWithTheirDescriptions) {
  TVnDataModule &data = Start(); // copies the demos on first start
  TVnStartupForm form(data);
  form.SetTab(TVnStartupForm::tabDemo);
  ASSERT_GE(form.List()->topLevelItemCount(), 1);
  // The first demo row is the sample editor, and its second column shows the start of that
  // project's description.
  EXPECT_EQ(form.List()->topLevelItem(0)->text(0), QStringLiteral("Sample Editor.v7p"));
  EXPECT_TRUE(form.List()->topLevelItem(0)->text(1).startsWith(QStringLiteral("A small text editor")));
  EXPECT_TRUE(form.OpenEntry(0));
  EXPECT_EQ(data.Project().FileName(), VnDemoProjectsFolder() + QStringLiteral("Sample Editor.v7p"));
}

TEST_F(VnStartupDialog, TheShippedTemplatesJoinTheUsersOwnWithoutReplacingThem) {
  const QString folder = VnUserTemplatesFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  // The shipped file is deleted and a file of the user's own is written under a shipped name, both
  // before Start copies the templates.
  QFile::remove(folder + QStringLiteral("sentences.segrules"));
  ASSERT_TRUE(VnTestWriteBytes(folder + QStringLiteral("languagesimulation.xml"), "<mine/>"));
  Start();
  // After Start, the missing template is back and the user's own file keeps its content.
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("sentences.segrules")));
  EXPECT_EQ(VnTestReadBytes(folder + QStringLiteral("languagesimulation.xml")), QByteArray("<mine/>"));
}

TEST_F(VnStartupDialog, ADamagedProjectOffersItsBackup) {
  TVnDataModule &data = Start();
  const QString path = Path(QStringLiteral("p.v7p"));
  // A truncated XML file that cannot be parsed. Its backup sits beside it with the "~v7p"
  // extension.
  ASSERT_TRUE(VnTestWriteBytes(path, "<xml><targets"));
  WriteProject(QStringLiteral("p.~v7p"), "From the backup");
  data.SetRecentFiles({path});
  TVnStartupForm form(data);
  form.SetTab(TVnStartupForm::tabRecent);
  // The answers are consumed in order: first the error about the damaged file, then the question
  // that offers the backup.
  FMessages.Answer(TVnMsgButton::OK);  // the file cannot be opened
  FMessages.Answer(TVnMsgButton::Yes); // open the backup
  EXPECT_TRUE(form.OpenEntry(0));
  EXPECT_EQ(data.Project().GetRowValue(0, rfNative), QStringLiteral("From the backup"));
  ASSERT_EQ(FMessages.Shown().size(), 2);
  EXPECT_TRUE(FMessages.Shown()[1].Text.startsWith(QStringLiteral("Project file is corrupted. Project backup found in ")));
  EXPECT_EQ(FMessages.Shown()[1].Caption, QStringLiteral("Error opening"));
  // Opening from the backup removes the damaged path from the recent files.
  EXPECT_FALSE(data.RecentFiles().contains(path));
}

// With the option off, only a double click opens. With it on, the first click opens and the
// following double click must not open a second time, which the signal spy counts.
TEST_F(VnStartupDialog, TheSingleClickOptionDecidesWhichClickOpensAnEntry) {
  TVnDataModule &data = Start();
  const QString path = WriteProject(QStringLiteral("p.v7p"));
  data.SetRecentFiles({path});
  TVnStartupForm form(data);
  form.SetTab(TVnStartupForm::tabRecent);
  form.show();
  const struct {
    bool singleClick; // set while the dialog is up, as the Options dialog does
    bool doubleClick;
    bool opens;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
  for (const auto &c : cases) {
    // Each case starts with no project open, so Opened() reflects only this case's clicks.
    ASSERT_TRUE(data.FileClose());
    data.Config().Dialogs().SetStartupSingleClick(c.singleClick);
    // The click point is the centre of row 0 inside the viewport, where the list receives mouse
    // events.
    const QPoint entry = form.List()->visualItemRect(form.List()->topLevelItem(0)).center();
    QSignalSpy opened(&data, &TVnDataModule::ProjectOpened);
    QTest::mouseClick(form.List()->viewport(), Qt::LeftButton, {}, entry);
    if (c.doubleClick) { // the rest of what a window system sends for a double click
      QTest::mousePress(form.List()->viewport(), Qt::LeftButton, {}, entry);
      QTest::mouseDClick(form.List()->viewport(), Qt::LeftButton, {}, entry);
      QTest::mouseRelease(form.List()->viewport(), Qt::LeftButton, {}, entry);
    }
    EXPECT_EQ(data.Project().Opened(), c.opens) << c.singleClick << c.doubleClick;
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << "opened once, not again by the second click";
  }
}

// A new form is built for each option value, and the Return key on the focused list opens the
// current entry either way.
TEST_F(VnStartupDialog, EnterOpensTheCurrentEntryWhateverTheClickOption) {
  TVnDataModule &data = Start();
  const QString path = WriteProject(QStringLiteral("p.v7p"));
  data.SetRecentFiles({path});
  for (bool singleClick : {false, true}) {
    ASSERT_TRUE(data.FileClose());
    data.Config().Dialogs().SetStartupSingleClick(singleClick);
    TVnStartupForm form(data);
    form.SetTab(TVnStartupForm::tabRecent);
    form.show();
    // Focus is set so the key event reaches the list rather than another widget.
    form.List()->setFocus();
    QTest::keyClick(form.List(), Qt::Key_Return);
    EXPECT_EQ(data.Project().FileName(), path) << singleClick;
  }
}

TEST_F(VnStartupDialog, TheCheckBoxIsTheInvertedStartupOption) {
  TVnDataModule &data = Start();
  TVnStartupForm form(data);
  auto *box = form.findChild<QCheckBox *>();
  ASSERT_NE(box, nullptr);
  // The box starts unchecked because the startup option is on after Start. Checking it turns
  // GetShowStartup off.
  EXPECT_FALSE(box->isChecked());
  box->setChecked(true);
  EXPECT_FALSE(data.Config().Dialogs().GetShowStartup());
}

} // namespace
