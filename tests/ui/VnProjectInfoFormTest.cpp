// Project Info, the work-log prompt, and the description pane of the window.

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/history/VnDescriptionPane.h"
#include "ui/history/VnInputWorkLogForm.h"
#include "ui/history/VnProjectInfoForm.h"
#include "ui/shell/VnMainForm.h"

#include "core/VnXml.h"
#include "project/VnProjectHistory.h"
#include "project/VnV7Project.h"

#include "VnUiFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Two log entries and two statistics snapshots; the first snapshot has a total of 200 split 150
// and 50 over de and fr, the second a total of 0.
const QByteArray kInfoFormHistory = R"(<infos>
  <info infotype="log" datetime="2009-05-04 17:03:59" action="O"/>
  <info infotype="log" datetime="2009-05-04 17:10:00" action="S">Menus</info>
  <info infotype="stats" datetime="2009-05-04 17:10:00" total="200">de=150|fr=50</info>
  <info infotype="stats" datetime="2009-05-05 09:00:00" total="0">de=0</info>
</infos>)";

// Wraps the info block into a one-target project with one row and German as its only language;
// SetUp and the window test both use it.
QString InfoFormProjectXml(const QByteArray &infos) {
  return QString::fromUtf8("<xml><targets><target><options><filename>a.rc</filename></options><stringdata>"
                           "<row name=\"r0\"><native>&quot;Hi&quot;</native></row></stringdata></target></targets>"
                           "<languages active=\"0\"><language>de</language></languages>" +
                           infos + "</xml>");
}

// Flattens each row into its cells joined by '|', so an empty description cell leaves a trailing
// '|' as in "Open|...|".
QStringList InfoFormLines(const QTreeWidget *list) {
  QStringList lines;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
      cells << list->topLevelItem(i)->text(c);
    lines << cells.join(QLatin1Char('|'));
  }
  return lines;
}

// Pairs each header caption with its column width, so one string checks both.
QStringList InfoFormHeaders(const QTreeWidget *list) {
  QStringList headers;
  for (int c = 0; c < list->columnCount(); ++c)
    headers << QStringLiteral("%1 %2").arg(list->headerItem()->text(c)).arg(list->columnWidth(c));
  return headers;
}

// Each test gets a project opened from a freshly written file holding kInfoFormHistory.
class VnProjectInfoFormTest : public VnUiTest {
protected:
  // ASSERT inside SetUp stops the test before the body runs on a project that failed to open.
  void SetUp() override {
    ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("p.v7p")), InfoFormProjectXml(kInfoFormHistory).toUtf8()));
    ASSERT_TRUE(FProject.Open(Path(QStringLiteral("p.v7p"))));
  }
  TVnV7Project FProject;
};

// Checks page, column, button and label captions; the tab and button texts keep their '&' shortcut
// marks.
TEST_F(VnProjectInfoFormTest, ShowsItsPagesListsAndButtonsAsTheyAreNamed) {
  TVnProjectInfoForm form(FProject);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Project Info"));
  QStringList tabs;
  for (int i = 0; i < form.Pages()->count(); ++i)
    tabs << form.Pages()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"&Description", "Event &Log", "&Progress Log", "Statistics Log"}));
  EXPECT_EQ(form.Pages()->currentIndex(), 0);
  // The Event and Description columns must have exactly these widths.
  EXPECT_EQ(InfoFormHeaders(form.Events()).value(0), QStringLiteral("Event 77"));
  EXPECT_EQ(InfoFormHeaders(form.Events()).value(2), QStringLiteral("Description 242"));
  // The date column may grow past 122 to fit a full date and time in the list's font.
  EXPECT_GE(form.Events()->columnWidth(1), 122) << "at least as wide as chosen, and the dates fit";
  EXPECT_GE(form.Events()->columnWidth(1),
            form.Events()->fontMetrics().horizontalAdvance(QStringLiteral("2009-05-04 17:03:59")));
  EXPECT_EQ(InfoFormHeaders(form.Progress()), (QStringList{"Language 140", "Translated 70"}));
  // Action O is listed as Open and S as Save; the Open entry has no text, so its description cell
  // is empty.
  EXPECT_EQ(InfoFormLines(form.Events()), (QStringList{"Open|2009-05-04 17:03:59|", "Save|2009-05-04 17:10:00|Menus"}));
  EXPECT_EQ(form.ClearEventButton()->text(), QStringLiteral("&Clear Event"));
  EXPECT_EQ(form.ClearAllEventsButton()->text(), QStringLiteral("Clear &All Events"));
  EXPECT_EQ(form.EditDescriptionButton()->text(), QStringLiteral("&Edit Description"));
  EXPECT_EQ(form.ClearDateButton()->text(), QStringLiteral("&Clear Date"));
  EXPECT_EQ(form.ClearAllDatesButton()->text(), QStringLiteral("Clear &All"));
  EXPECT_EQ(form.CopyButton()->text(), QStringLiteral("Copy"));
  bool labelled = false;
  for (const QLabel *label : form.findChildren<QLabel *>())
    labelled |= label->text() == QLatin1String("&Select date for translation progress:") && label->buddy() == form.Dates();
  EXPECT_TRUE(labelled);
}

// EditText stands in for the edit dialog; its answer decides whether the description is replaced.
TEST_F(VnProjectInfoFormTest, EventButtonsFollowTheSelectionAndEditOnDoubleClick) {
  TVnProjectInfoForm form(FProject);
  QStringList asked;
  form.EditText = [&](const QString &text) {
    asked << text;
    // Adds an ampersand and a line break, to see how both are listed and kept.
    return std::optional<QString>(text + QStringLiteral(" &\nmore"));
  };
  // Nothing is selected at first, so only Clear All Events is enabled.
  EXPECT_FALSE(form.ClearEventButton()->isEnabled());
  EXPECT_FALSE(form.EditDescriptionButton()->isEnabled());
  EXPECT_TRUE(form.ClearAllEventsButton()->isEnabled());

  form.Events()->setCurrentItem(form.Events()->topLevelItem(1));
  EXPECT_TRUE(form.ClearEventButton()->isEnabled());
  EXPECT_TRUE(form.EditDescriptionButton()->isEnabled());
  // A double click edits the clicked event's description, as the Edit button does.
  emit form.Events()->itemDoubleClicked(form.Events()->topLevelItem(1), 0);
  EXPECT_EQ(asked, QStringList{QStringLiteral("Menus")});
  // The line break is listed as a space, while the stored text keeps it.
  EXPECT_EQ(form.Events()->topLevelItem(1)->text(2), QStringLiteral("Menus & more")) << "shown on one line";

  form.EditText = [&](const QString &text) {
    asked << text;
    return std::optional<QString>(); // cancelled
  };
  form.EditDescriptionButton()->click();
  // The cancelled dialog was offered the stored text with its line break, and the listed text
  // stays as it was.
  EXPECT_EQ(asked.last(), QStringLiteral("Menus &\nmore")) << "edited whole";
  EXPECT_EQ(form.Events()->topLevelItem(1)->text(2), QStringLiteral("Menus & more"));

  // Selects and clears the Open entry, which leaves only the edited Save entry.
  form.Events()->setCurrentItem(form.Events()->topLevelItem(0));
  form.ClearEventButton()->click();
  EXPECT_EQ(InfoFormLines(form.Events()), QStringList{QStringLiteral("Save|2009-05-04 17:10:00|Menus & more")});
  EXPECT_FALSE(form.ClearEventButton()->isEnabled()) << "the rebuilt list has no selection";
  form.ClearAllEventsButton()->click();
  EXPECT_EQ(form.Events()->topLevelItemCount(), 0);
  // With no events left, Clear All Events is disabled too.
  EXPECT_FALSE(form.ClearAllEventsButton()->isEnabled());
}

// Selecting a date fills the progress list from that snapshot; Copy puts every snapshot on the
// clipboard; dates go by button or by the Delete key.
TEST_F(VnProjectInfoFormTest, DatesShowProgressAndAreClearedByButtonOrDeleteKey) {
  TVnProjectInfoForm form(FProject);
  form.show();
  ASSERT_EQ(form.Dates()->count(), 2);
  EXPECT_FALSE(form.ClearDateButton()->isEnabled());
  // Two dates exist but none is selected, so the progress list is empty.
  EXPECT_EQ(form.Progress()->topLevelItemCount(), 0);

  form.Dates()->setCurrentRow(0);
  ASSERT_EQ(form.Progress()->topLevelItemCount(), 2);
  EXPECT_TRUE(form.Progress()->topLevelItem(0)->text(0).startsWith(QStringLiteral("German")));
  // Per language, translated over total: 150 of 200 gives 75% and 50 of 200 gives 25%.
  EXPECT_EQ(form.Progress()->topLevelItem(0)->text(1), QStringLiteral("75%"));
  EXPECT_EQ(form.Progress()->topLevelItem(1)->text(1), QStringLiteral("25%"));
  form.Dates()->setCurrentRow(1);
  // section(1) takes the Translated cell; with a total of 0 it shows 0%.
  EXPECT_EQ(InfoFormLines(form.Progress()).value(0).section(QLatin1Char('|'), 1), QStringLiteral("0%")) << "a total of 0";

  // Copy writes a header of the languages seen, de then fr, and one CRLF line per snapshot; the
  // second snapshot has no fr, so its last cell is empty.
  form.CopyButton()->click();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Date and time\tTotal strings\tde\tfr\r\n2009-05-04 17:10:00\t200\t150\t50\r\n"
                           "2009-05-05 09:00:00\t0\t0\t\r\n"));

  EXPECT_TRUE(form.ClearDateButton()->isEnabled());
  // Delete removes the selected second date, leaves no selection and empties the progress list.
  QTest::keyClick(form.Dates(), Qt::Key_Delete);
  EXPECT_EQ(form.Dates()->count(), 1);
  EXPECT_EQ(form.Dates()->item(0)->text(), QStringLiteral("2009-05-04 17:10:00"));
  EXPECT_FALSE(form.ClearDateButton()->isEnabled());
  EXPECT_EQ(form.Progress()->topLevelItemCount(), 0);
  QTest::keyClick(form.Dates(), Qt::Key_Delete); // nothing selected: the key does nothing
  EXPECT_EQ(form.Dates()->count(), 1);
  form.Dates()->setCurrentRow(0);
  form.ClearAllDatesButton()->click();
  EXPECT_EQ(form.Dates()->count(), 0);
  EXPECT_EQ(form.Progress()->topLevelItemCount(), 0);
}

// The form works on a copy of the project: reject drops the cleared events and the typed
// description, and accept writes them into the project in memory.
TEST_F(VnProjectInfoFormTest, OkWritesTheCopyBackAndCancelKeepsTheProject) {
  const QByteArray before = VnTestReadBytes(Path(QStringLiteral("p.v7p")));
  {
    TVnProjectInfoForm form(FProject);
    form.ClearAllEventsButton()->click();
    form.DescriptionMemo()->setPlainText(QStringLiteral("never kept"));
    form.reject();
  }
  EXPECT_FALSE(FProject.Modified());
  // Both log entries are still in the project and it has no description.
  EXPECT_EQ(VnInfoEntries(FProject.Root().child("infos"), kVnInfoLog).size(), 2u);
  EXPECT_FALSE(VnProjectDescription(FProject.Root()));

  TVnProjectInfoForm form(FProject);
  form.ClearAllEventsButton()->click();
  form.DescriptionMemo()->setPlainText(QStringLiteral("<b>Ours</b>"));
  // Accept marks the project modified, but the file on disk is left for a later save.
  form.accept();
  EXPECT_TRUE(FProject.Modified());
  EXPECT_TRUE(VnInfoEntries(FProject.Root().child("infos"), kVnInfoLog).empty());
  EXPECT_EQ(VnProjectDescription(FProject.Root()), QStringLiteral("<b>Ours</b>"));
  EXPECT_EQ(VnTestReadBytes(Path(QStringLiteral("p.v7p"))), before) << "the file changes only when saved";
}

// Plain test with no fixture; the form needs no project.
TEST(VnInputWorkLogForm, AsksForTheWorkDoneAndSkipGivesNothing) {
  TVnInputWorkLogForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Work logging"));
  QStringList captions;
  for (const QPushButton *button : form.findChildren<QPushButton *>())
    captions << button->text();
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"&Help", "&OK", "&Skip"}));
  bool labelled = false;
  for (const QLabel *label : form.findChildren<QLabel *>())
    labelled |= label->text() == QLatin1String("&Enter a short description of what was done:") &&
                label->buddy() == form.Memo();
  EXPECT_TRUE(labelled);

  // Runs the prompt twice, once confirmed with OK and once with Skip.
  for (const bool confirm : {true, false}) {
    // Posted before the prompt opens; it fires inside the prompt's modal loop, adds " done" to the
    // given text and closes the prompt.
    QTimer::singleShot(0, [confirm] {
      auto *prompt = qobject_cast<TVnInputWorkLogForm *>(QApplication::activeModalWidget());
      if (!prompt)
        return;
      prompt->SetText(prompt->Text() + QStringLiteral(" done"));
      confirm ? prompt->accept() : prompt->SkipButton()->click();
    });
    // The prompt starts with "Menus", so OK gives "Menus done" and Skip gives no value.
    const std::optional<QString> answer = VnPromptWorkLog(nullptr, QStringLiteral("Menus"));
    EXPECT_EQ(answer, confirm ? std::optional<QString>(QStringLiteral("Menus done")) : std::nullopt);
  }
}

// How many pixels of an image are pure red (the colour of the test picture).
int RedPixelCount(const QImage &image) {
  // Counts only exact matches with Qt::red; the pane's own colours add nothing.
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
  return red;
}

// Names a style sheet and images five ways: file URL, absolute path, relative name and a local
// HTTP address; a grab with no red pixel shows none were loaded.
TEST_F(VnUiTest, TheDescriptionPaneLoadsNothingTheTextNames) {
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString file = Path(QStringLiteral("red.png"));
  ASSERT_TRUE(picture.save(file));
  const QString css = Path(QStringLiteral("red.css"));
  // A style sheet that paints the page red, so reading it would turn up red pixels.
  ASSERT_TRUE(VnTestWriteBytes(css, "body { background-color: red; }"));

  TVnDescriptionPane pane;
  pane.resize(400, 200);
  pane.show();
  const QString description =
      QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                     "<b>Ours</b> <img src=\"%2\"> <img src=\"%3\"> <img src=\"red.png\">"
                     "<img src=\"http://127.0.0.1:9/x.png\"> <a href=\"https://example.org/\">site</a>")
          .arg(QUrl::fromLocalFile(css).toString(), QUrl::fromLocalFile(file).toString(), file);
  const QString saved = QDir::currentPath();
  // Makes the relative "red.png" resolve to the written picture if it were loaded; restored after
  // the grab.
  QDir::setCurrent(FDir.path()); // where a relative name would be looked for
  pane.SetDescription(description);
  // Renders the pane as displayed, so any loaded picture or style sheet would show as red pixels.
  const QImage shown = pane.grab().toImage();
  QDir::setCurrent(saved);
  EXPECT_TRUE(pane.isVisible());
  EXPECT_TRUE(pane.toPlainText().startsWith(QStringLiteral("Ours"))) << pane.toPlainText().toStdString();
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("site")));
  EXPECT_EQ(RedPixelCount(shown), 0) << "no picture or style sheet was read";
  // Counts refused resource loads; the text names five.
  EXPECT_GE(pane.RefusedResources(), 4);
  EXPECT_FALSE(pane.openLinks());
  EXPECT_FALSE(pane.openExternalLinks());

  // No description hides the pane and clears its text.
  pane.SetDescription(std::nullopt);
  EXPECT_FALSE(pane.isVisible());
  EXPECT_TRUE(pane.toPlainText().isEmpty());
}

// Only http, https (in any case) and mailto URLs are openable; file, javascript, ftp, relative and
// empty ones are not.
TEST(VnDescriptionPane, OpensOnlyWebAndMailLinksWhenClicked) {
  const struct {
    const char *url;
    bool opened;
  } cases[] = {{"https://example.org/a", true}, {"HTTP://example.org", true}, {"mailto:a@example.org", true},
               {"file:///etc/passwd", false},   {"javascript:alert(1)", false}, {"ftp://example.org", false},
               {"relative.html", false},        {"", false}};
  for (const auto &c : cases)
    EXPECT_EQ(TVnDescriptionPane::IsOpenableLink(QUrl(QLatin1String(c.url))), c.opened) << c.url;
  TVnDescriptionPane pane;
  QList<QUrl> opened;
  QObject::connect(&pane, &TVnDescriptionPane::LinkOpened, [&](const QUrl &url) { opened << url; });
  // A click on a link that is not openable emits no LinkOpened.
  emit pane.anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
  EXPECT_TRUE(opened.isEmpty());
}

// Empty fixture over VnUiTest, giving the window test its own suite name.
class VnProjectInfoWindow : public VnUiTest {};

// Checks through a full main window that opening logs an entry, the pane shows the description, OK
// in Project Info refreshes it, and saves add their entries.
TEST_F(VnProjectInfoWindow, TheWindowLogsOpensShowsTheDescriptionAndRefreshesAfterOk) {
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("p.v7p")),
                               InfoFormProjectXml(R"(<infos><info infotype="description">First &lt;i&gt;words&lt;/i&gt;</info></infos>)")
                                   .toUtf8()));
  TVnDataModule &data = Start();
  // Set before the project opens, so the open is logged.
  FConfig->Projects().SetBool(TVnConfigBoolKey::ProjectLogging, true);
  TMainForm window(data);
  window.show();
  QAction *info = data.Commands().Action(QStringLiteral("aProjectInfo"));
  EXPECT_FALSE(info->isEnabled());
  ASSERT_TRUE(data.OpenProject(Path(QStringLiteral("p.v7p"))));
  EXPECT_TRUE(info->isEnabled());
  EXPECT_TRUE(data.Project().Modified()) << "the open is logged";
  // One log entry from the open; the description entry is not a log entry.
  EXPECT_EQ(VnInfoEntries(data.Project().Root().child("infos"), kVnInfoLog).size(), 1u);
  EXPECT_TRUE(window.DescriptionPane()->isVisible());
  // The stored description is escaped markup, so the pane shows its text without the tags.
  EXPECT_EQ(window.DescriptionPane()->toPlainText(), QStringLiteral("First words"));

  // Fires inside the modal Project Info form, sets a new description and accepts it.
  QTimer::singleShot(0, [] {
    if (auto *form = qobject_cast<TVnProjectInfoForm *>(QApplication::activeModalWidget())) {
      form->DescriptionMemo()->setPlainText(QStringLiteral("Second"));
      form->accept();
    }
  });
  info->trigger();
  EXPECT_EQ(window.DescriptionPane()->toPlainText(), QStringLiteral("Second"));

  // A cancelled Save As adds nothing; a save adds its entries.
  FDialogs.Cancel();
  // The file dialog is told to cancel, so Save As ends with false and writes no entry.
  EXPECT_FALSE(data.FileSaveAs());
  // Counts every info child, of any type.
  const auto entries = [&data] {
    int count = 0;
    for (pugi::xml_node info = data.Project().Root().child("infos").first_child(); info; info = info.next_sibling())
      ++count;
    return count;
  };
  // The description entry and the open's log entry.
  EXPECT_EQ(entries(), 2);
  ASSERT_TRUE(data.FileSave());
  // Two more entries, 2 + 2 = 4.
  EXPECT_EQ(entries(), 4) << "a save's log and snapshot";

  ASSERT_TRUE(data.FileClose());
  // Closing the project hides the description pane.
  EXPECT_FALSE(window.DescriptionPane()->isVisible());
}

} // namespace
