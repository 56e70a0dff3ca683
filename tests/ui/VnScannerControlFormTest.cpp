/*
 * Tests the scan and build progress window, the window shown after a build, and the clipboard
 * helper for a localized file, all against a test scanner plugin loaded from the folder of
 * VN_TEST_SCANNER_PLUGIN. The fixture opens a project with one target of that scanner and sets the
 * scan's answer beforehand; the test control then slows or fails single scanner operations. Runs
 * finish through the event loop, so tests poll with Await until the run is running or finished.
 * RunScanBuild returns only once its windows close, so the post-build tests answer those windows
 * from a timer.
 */
#include "ui/scanning/VnScannerControlForm.h"
#include "ui/scanning/VnLocalizedFileActions.h"
#include "ui/scanning/VnPostBuildForm.h"
#include "ui/scanning/VnRunScanBuild.h"

#include "tools/VnExcludeRules.h"

#include "VnTestControlHelpers.h"
#include "VnUiFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

// Operation numbers handed to the test control, so that SetDelay, SetFailure and VnAnswerText act
// only on the scanner's scan or its build.
enum { opScanOfScanner = 1, opBuildOfScanner = 2 };
using K = TVnConfigBoolKey;

/// Catches what the program opens with the desktop's handler while it lives,
/// so that no program is started.
class TOpenedFiles : public QObject {
  Q_OBJECT
public:
  // Registered as the handler for file URLs, so an open request reaches Open instead of starting a
  // program; the destructor removes it, so each instance must live only as long as the checks that
  // need it.
  TOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~TOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  // Q_INVOKABLE is needed because the desktop services call the handler by the method name given
  // at registration.
  Q_INVOKABLE void Open(const QUrl &url) { Urls << url; }
  QList<QUrl> Urls;
};

// Rows before the scan: "gone" is not scanned again, "same" keeps its text,
// "changed" gets a new one; the scan adds "fresh" and repeats it, which the
// merge reports as a warning.
const char *const kRowsBefore = "<row name=\"gone\"><native>&quot;G&quot;</native></row>"
                                "<row name=\"same\"><native>&quot;S&quot;</native></row>"
                                "<row name=\"changed\"><native>&quot;Old&quot;</native></row>";
// The native texts hold literal quote characters, while kRowsBefore writes them as &quot;; both
// parse to the same text, so "same" compares equal and only "changed" differs.
const char *const kScanResult = "<result><stringdata><row name=\"same\"><native>\"S\"</native></row>"
                                "<row name=\"changed\"><native>\"New\"</native></row>"
                                "<row name=\"fresh\"><native>\"F\"</native></row>"
                                "<row name=\"FRESH\"><native>\"F\"</native></row></stringdata></result>";

class VnScanWindowTest : public VnUiTest {
protected:
  // The scanner folder is set before any project opens, so the target's scanner can be found when
  // Open loads the project.
  void SetUp() override {
    Start();
    FData->ScannerManager().SetFolder(QFileInfo(QStringLiteral(VN_TEST_SCANNER_PLUGIN)).absolutePath());
  }

  /// Opens a project whose one target `file` the test scanner scans and
  /// builds for German; the scanner answers `kScanResult`.
  void Open(const QString &file = QStringLiteral("a.vntest")) {
    const QString path = Path(QStringLiteral("p.v7p"));
    // The project has one target and German as its only and active language; the file name is
    // placed into the filename option, and the rows before the scan are set inside the target's
    // string data.
    const QByteArray xml =
        "<xml><targets><target scanner=\"{3D6A1F52-8C47-4E19-B0D3-6F2E9A7C5B81}\"><options>"
        "<filename>" +
        file.toUtf8() + "</filename></options><stringdata>" + kRowsBefore +
        "</stringdata></target></targets><languages active=\"0\"><language>de</language>"
        "</languages></xml>";
    ASSERT_TRUE(VnTestWriteBytes(path, xml));
    ASSERT_TRUE(FData->OpenProject(path));
    // Without a scanner interface the test control below would have nothing to act on, so the test
    // stops here.
    ASSERT_NE(FData->Project().GetScannerIntf(), nullptr);
    FScanner = VnControlOf(FData->Project().GetScannerIntf());
    // The answer must be set before a form is built, because the form starts the scan itself once
    // it is shown.
    VnAnswerText(FScanner.Get(), opScanOfScanner, QString::fromUtf8(kScanResult));
  }
  /// The scanner works for about `milliseconds`, stopping early when asked to.
  void Slow(int op, int milliseconds = 300) { FScanner->SetDelay(op, milliseconds / 10, 10); }

  /// Lets the event loop run until `done` says so (ten seconds at most).
  static bool Await(const std::function<bool()> &done) {
    // The ten-second cap turns a hanging run into a failed assertion instead of a hung test;
    // processEvents delivers the run's queued results, and the short sleep keeps the loop from
    // spinning.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    // The condition is checked again after the loop, so a run that finished right at the deadline
    // still counts.
    return done();
  }

  // Reads the stored dialog option, which the form writes from its close check box.
  bool Stored(K key) { return FData->Config().Dialogs().GetBool(key); }
  // The build for German is expected to place the localized file in de under the test folder; it
  // exists only where a test writes it.
  QString LocalizedFile() const { return QFileInfo(Path(QStringLiteral("de/a.vntest"))).absoluteFilePath(); }

  // Set by Open; it stays null in tests that never call Open.
  TVnComPtr<IVnTestControl> FScanner;
};

// Compares the label's text colour with pure red, the colour the error counter takes once an error
// was counted.
bool IsRed(const QLabel *label) {
  return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

TEST_F(VnScanWindowTest, AScanShowsItsCourseThenItsOutcomeAndClosesOnlyOnceFinished) {
  Open();
  Slow(opScanOfScanner);
  TVnV7Project &project = FData->Project();
  auto form = std::make_unique<TVnScannerControlForm>(*FData, TVnScanBuildOptions{TVnRunKind::Scan});
  form->show();
  // Shown, not started yet: the window is painted first.
  EXPECT_TRUE(project.Updating());
  EXPECT_FALSE(form->CancelButton()->isEnabled());
  EXPECT_EQ(form->ErrorCount()->text(), QStringLiteral("0 error(s)"));
  EXPECT_EQ(form->WarningCount()->text(), QStringLiteral("0 warning(s)"));
  EXPECT_FALSE(form->CountersPanel()->isVisible());
  EXPECT_FALSE(form->DetailsLink()->isEnabled());
  EXPECT_EQ(form->CloseCheck()->text(),
            QStringLiteral("C&lose this dialog when the scan operation completes"));
  EXPECT_FALSE(form->CloseCheck()->isChecked());
  // Recorded while the counters panel is hidden, so the later check can show that the window grows
  // when the panel appears.
  const int shrunk = form->height();

  // Slow keeps the scanner busy for about 300 ms, long enough for the checks on the running state
  // below.
  ASSERT_TRUE(Await([&] { return project.ScanBuildRunning(); }));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Scanning..."));
  EXPECT_EQ(form->DescriptionLabel()->text(),
            QStringLiteral("Vantria is searching for new and updated data in the source files..."));
  EXPECT_EQ(form->TargetLabel()->text(),
            QStringLiteral("Scanning target %1...").arg(Path(QStringLiteral("a.vntest"))));
  EXPECT_TRUE(form->CancelButton()->isEnabled());
  EXPECT_EQ(form->CancelButton()->text(), QStringLiteral("Cancel"));
  // No way out while the scanner works: the window's close, Escape, a result.
  EXPECT_FALSE(form->close());
  form->reject();
  form->accept();
  EXPECT_TRUE(form->isVisible());
  // The highest value seen is kept because the bar is sampled only between event-loop turns; the
  // final 100 alone would not show that it moved during the run.
  int progress = 0;
  ASSERT_TRUE(Await([&] {
    progress = std::max(progress, form->ProgressBar()->value());
    return form->Finished();
  }));
  EXPECT_GT(progress, 0) << "the bar follows the scanner's percentage";
  EXPECT_EQ(form->ProgressBar()->value(), 100) << "the project is back at 0, the run went through";

  EXPECT_EQ(form->windowTitle(), QStringLiteral("Scan completed"));
  EXPECT_EQ(form->TargetLabel()->text(), QStringLiteral("Scan completed"));
  EXPECT_FALSE(form->ErrorLabel()->isVisible());
  ASSERT_TRUE(form->CountersPanel()->isVisible());
  EXPECT_GT(form->height(), shrunk);
  const char *const counted[] = {"1", "1", "1", "4"}; // new, changed, removed, rows returned
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(form->CounterValue(i)->text(), QLatin1String(counted[i])) << i;
  // The merge's warning was counted before the report took it.
  EXPECT_EQ(form->WarningCount()->text(), QStringLiteral("1 warning(s)"));
  // Warnings are counted in dark blue, not red; the error counter stays uncoloured at zero.
  EXPECT_EQ(form->WarningCount()->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
  EXPECT_FALSE(IsRed(form->ErrorCount()));
  EXPECT_TRUE(form->DetailsLink()->isEnabled());
  EXPECT_EQ(form->CancelButton()->text(), QStringLiteral("Close"));
  EXPECT_TRUE(form->isVisible()) << "the close check box was not checked";
  EXPECT_TRUE(project.Updating()) << "the views refresh when the window goes";

  // The link shows the whole report, as the log pane's does.
  {
    // Kept in its own block so the file handler is removed before the rest of the test runs.
    TOpenedFiles opened;
    // Emitting the signal directly stands in for a click on the link.
    emit form->DetailsLink()->linkActivated(QStringLiteral("details"));
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_TRUE(opened.Urls[0].toLocalFile().endsWith(QStringLiteral("report.html")));
  }
  // Checking the box and then pressing the button, now captioned Close, both accepts the dialog
  // and stores ScannerDialogCloseSelf.
  form->CloseCheck()->setChecked(true);
  form->CancelButton()->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_TRUE(Stored(K::ScannerDialogCloseSelf));
  form.reset();
  // Only destroying the form ends the project's updating state.
  EXPECT_FALSE(project.Updating());
}

TEST_F(VnScanWindowTest, AScanAppliesTheExclusionRulesAndCountsWithoutTheirRows) {
  Open();
  TVnV7Project &project = FData->Project();
  // The rule excludes by native text; the scan's rows "fresh" and "FRESH" both have the native
  // text F.
  VnAddExcludeRule(project, QStringLiteral("f"), kVnExcludeNative, true, QString());
  auto form = std::make_unique<TVnScannerControlForm>(*FData, TVnScanBuildOptions{TVnRunKind::Scan});
  form->show();
  ASSERT_TRUE(Await([&] { return form->Finished(); }));
  // The row with the native text "F" (the merge took its repetition as a
  // warning) went; the rows returned lose it.
  EXPECT_EQ(form->CounterValue(3)->text(), QStringLiteral("3"));
  form.reset();
  // Target 0 is made current again after the form is gone, before the rows are searched.
  project.Targets().SetItemIndex(0);
  EXPECT_LT(project.FindRow(QStringLiteral("fresh"), false), 0);
  EXPECT_GE(project.FindRow(QStringLiteral("same"), false), 0);
}

TEST_F(VnScanWindowTest, ACancelledRunOrOneAskedToClosesItsWindowAtOnce) {
  const struct {
    TVnRunKind Kind;
    bool Cancel, CloseSelf;
    const char *Cancelling, *CheckCaption;
  } cases[] = {
      {TVnRunKind::Scan, true, false, "Cancelling Scan...",
       "C&lose this dialog when the scan operation completes"},
      {TVnRunKind::Build, true, false, "Cancelling Build...",
       "Close this dialog when the build operation completes"},
      {TVnRunKind::Build, false, true, "", "Close this dialog when the build operation completes"},
  };
  Open();
  for (const auto &c : cases) {
    FData->Config().Dialogs().SetBool(K::ScannerDialogCloseSelf, c.CloseSelf);
    // A run to be cancelled gets 5000 ms so the click lands while it is busy; a run left to finish
    // gets only 50 ms.
    Slow(c.Kind == TVnRunKind::Scan ? opScanOfScanner : opBuildOfScanner, c.Cancel ? 5000 : 50);
    TVnScannerControlForm form(*FData, {c.Kind});
    form.show();
    EXPECT_EQ(form.CloseCheck()->text(), QLatin1String(c.CheckCaption));
    // The check box shows the option stored just before the form was built, so each case starts
    // from its own setting.
    EXPECT_EQ(form.CloseCheck()->isChecked(), c.CloseSelf) << c.CheckCaption;
    ASSERT_TRUE(Await([&] { return FData->Project().ScanBuildRunning(); })) << c.Cancelling;
    if (c.Cancel) {
      // The click does not stop the run at once: the title turns to the cancelling caption and the
      // button stays disabled until the scanner stops.
      form.CancelButton()->click();
      EXPECT_EQ(form.windowTitle(), QLatin1String(c.Cancelling));
      EXPECT_FALSE(form.CancelButton()->isEnabled());
    }
    ASSERT_TRUE(Await([&] { return form.Finished(); })) << c.Cancelling;
    // Both a cancelled run and a run with CloseSelf set close their window without a further
    // click.
    EXPECT_FALSE(form.isVisible()) << c.Cancelling;
    EXPECT_EQ(form.Run().Aborted(), c.Cancel);
    EXPECT_EQ(form.BuildFinished(), c.Kind == TVnRunKind::Build && !c.Cancel) << c.Cancelling;
    EXPECT_EQ(Stored(K::ScannerDialogCloseSelf), c.CloseSelf) << c.Cancelling;
  }
}

TEST_F(VnScanWindowTest, AFailingScannerIsToldAndTheWindowCanClose) {
  const struct {
    TVnRunKind Kind;
    int Op;
    const char *Caption;
  } cases[] = {{TVnRunKind::Scan, opScanOfScanner, "Scan completed"},
               {TVnRunKind::Build, opBuildOfScanner, "Build completed"}};
  Open();
  for (const auto &c : cases) {
    // E_FAIL makes the chosen operation fail; it is reset to S_OK at the end of the loop because
    // the same scanner serves both cases.
    FScanner->SetFailure(c.Op, E_FAIL);
    TVnScannerControlForm form(*FData, {c.Kind});
    form.show();
    ASSERT_TRUE(Await([&] { return form.Finished(); })) << c.Caption;
    // A failed run still ends with the completed caption; the failure shows in Run().Failed(), the
    // error label and the red counter.
    EXPECT_EQ(form.windowTitle(), QLatin1String(c.Caption));
    EXPECT_TRUE(form.Run().Failed());
    ASSERT_FALSE(FData->Project().ScanBuildError().isEmpty());
    EXPECT_TRUE(form.ErrorLabel()->isVisible());
    EXPECT_EQ(form.ErrorLabel()->text(), FData->Project().ScanBuildError());
    // Counted although the report took the error as the run ended.
    EXPECT_EQ(form.ErrorCount()->text(), QStringLiteral("1 error(s)"));
    EXPECT_TRUE(IsRed(form.ErrorCount()));
    EXPECT_TRUE(form.CancelButton()->isEnabled());
    form.CancelButton()->click();
    EXPECT_FALSE(form.isVisible()) << c.Caption;
    FScanner->SetFailure(c.Op, S_OK);
  }
}

TEST_F(VnScanWindowTest, TheTargetIsShortenedToFitWithTheWholePathInItsTip) {
  // Four copies of a long folder name make a path wider than the window.
  const QString file =
      QStringLiteral("a-folder-with-a-name-long-enough-to-overflow-the-window/").repeated(4) +
      QStringLiteral("a.vntest");
  Open(file);
  Slow(opScanOfScanner);
  TVnScannerControlForm form(*FData, {TVnRunKind::Scan});
  form.show();
  ASSERT_TRUE(Await([&] { return FData->Project().ScanBuildRunning(); }));
  const QLabel *label = form.TargetLabel();
  EXPECT_EQ(label->toolTip(), QStringLiteral("Scanning target %1...").arg(Path(file)));
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("Scanning target "))) << label->text().toStdString();
  EXPECT_TRUE(label->text().endsWith(QStringLiteral("a.vntest..."))) << label->text().toStdString();
  // The label shortens the path with an ellipsis, U+2026, keeping the leading words and the file
  // name, while the tooltip holds the whole text.
  EXPECT_TRUE(label->text().contains(QChar(0x2026)));
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
  // The slow scan is cancelled and awaited so the test does not end with a run still going.
  form.CancelButton()->click();
  ASSERT_TRUE(Await([&] { return form.Finished(); }));
}

/// What RunScanBuild showed after its window, answered as `answer` says.
struct TPostBuildSeen {
  // Captured when the post-build window is first seen, before answer changes anything in it.
  bool Shown = false;
  QString Caption, Message;
  bool RunEnabled = false, CopyEnabled = false, DontShow = false;
};

class VnPostBuildTest : public VnScanWindowTest {
protected:
  /// Runs RunScanBuild; closes the scan window once finished, then lets
  /// `answer` act on the post-build window.
  TPostBuildSeen RunBuild(TVnAfterAction after, const std::function<void(TVnPostBuildForm &)> &answer) {
    TPostBuildSeen seen;
    // RunScanBuild blocks in modal windows, so a 5 ms timer answers them: a finished scan window
    // gets its Close click, and a post-build window is recorded, passed to answer, then closed if
    // answer left it open.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (auto *scan = qobject_cast<TVnScannerControlForm *>(modal); scan && scan->Finished()) {
        scan->CancelButton()->click();
      } else if (auto *post = qobject_cast<TVnPostBuildForm *>(modal)) {
        seen = {true,
                post->windowTitle(),
                post->Message()->text(),
                post->RunButton()->isEnabled(),
                post->CopyButton()->isEnabled(),
                post->DontShowCheck()->isChecked()};
        answer(*post);
        if (post->isVisible())
          post->CloseButton()->click();
      }
    });
    poll.start();
    // The timer lives until this function returns, so it keeps answering every window that
    // RunScanBuild opens.
    RunScanBuild(*FData, {TVnRunKind::Build, false, false, after});
    return seen;
  }
};

TEST_F(VnPostBuildTest, TheWindowAfterABuildOffersTheLocalizedFileOnlyWhenItExists) {
  const struct {
    const char *Name;
    bool Present, Fails, DontShowAgain;
  } cases[] = {
      {"built, file present", true, false, false},
      {"built, no file", false, false, true},
      {"failed", true, true, false},
  };
  Open();
  int offers = 0;
  // Counts each offer to store the translations in the memory, whether or not the post-build
  // window appears.
  FData->AskSaveTranslationsToMemory = [&] { ++offers; };
  for (const auto &c : cases) {
    // Turned on again in each case, because a case that checks Don't show again turns it off.
    FData->Config().Dialogs().SetPostBuild(true);
    // Removed first so the file exists only when the case's Present flag writes it.
    QFile::remove(LocalizedFile());
    if (c.Present) {
      ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("de"))) && VnTestWriteBytes(LocalizedFile(), "x"));
    }
    // The failed case comes last, so the build after the loop still fails; it is offered to the
    // memory all the same.
    FScanner->SetFailure(opBuildOfScanner, c.Fails ? E_FAIL : S_OK);
    const TPostBuildSeen seen = RunBuild(TVnAfterAction::None, [&](TVnPostBuildForm &post) {
      post.DontShowCheck()->setChecked(c.DontShowAgain);
    });
    ASSERT_TRUE(seen.Shown) << c.Name;
    EXPECT_EQ(seen.Caption, QStringLiteral("Build")) << c.Name;
    EXPECT_EQ(seen.Message, c.Fails ? QStringLiteral("Build failed") : QStringLiteral("Build successful"))
        << c.Name;
    EXPECT_EQ(seen.RunEnabled, c.Present) << c.Name;
    EXPECT_EQ(seen.CopyEnabled, c.Present) << c.Name;
    // The check box opens unchecked each time; only answer changes it.
    EXPECT_FALSE(seen.DontShow) << c.Name;
    // The stored post-build option is the inverse of the check box as answer left it.
    EXPECT_EQ(FData->Config().Dialogs().GetPostBuild(), !c.DontShowAgain) << c.Name;
  }
  EXPECT_EQ(offers, 3) << "the translations are offered to memory after every build not cancelled";

  // Turned off, the window stays away; the offer stays.
  FData->Config().Dialogs().SetPostBuild(false);
  EXPECT_FALSE(RunBuild(TVnAfterAction::None, [](TVnPostBuildForm &) {}).Shown);
  EXPECT_EQ(offers, 4);
  EXPECT_FALSE(FData->Project().Updating());
}

TEST_F(VnPostBuildTest, ItsButtonsAndTheAfterActionsRunOrCopyTheLocalizedFile) {
  Open();
  // The file exists in every case, so both the Run and Copy buttons are enabled.
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("de"))) && VnTestWriteBytes(LocalizedFile(), "x"));
  const QUrl url = QUrl::fromLocalFile(LocalizedFile());
  const struct {
    const char *Name;
    TVnAfterAction After;
    bool Runs; // else copies; in the post-build window, the button pressed
  } cases[] = {
      {"the window's Run Translated", TVnAfterAction::None, true},
      {"the window's Copy", TVnAfterAction::None, false},
      {"the Run Translated command", TVnAfterAction::RunTranslated, true},
      {"the Copy command", TVnAfterAction::CopyLocalized, false},
  };
  for (const auto &c : cases) {
    FData->Config().Dialogs().SetPostBuild(true);
    // Cleared first so each case sees only its own copy on the clipboard.
    QGuiApplication::clipboard()->clear();
    TOpenedFiles opened;
    const TPostBuildSeen seen = RunBuild(c.After, [&](TVnPostBuildForm &post) {
      (c.Runs ? post.RunButton() : post.CopyButton())->click();
      EXPECT_FALSE(post.isVisible()) << "the choice ends the window";
    });
    // With an after action, the file is run or copied directly and the post-build window never
    // appears.
    EXPECT_EQ(seen.Shown, c.After == TVnAfterAction::None) << c.Name;
    EXPECT_EQ(opened.Urls, c.Runs ? QList<QUrl>{url} : QList<QUrl>{}) << c.Name;
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(clip ? clip->urls() : QList<QUrl>{}, c.Runs ? QList<QUrl>{} : QList<QUrl>{url}) << c.Name;
  }
}

TEST(VnLocalizedFileActions, AFileGoesToTheClipboardAsAListOfThatOneFile) {
  // The helper returns a mime object that the caller owns through the unique pointer.
  const std::unique_ptr<QMimeData> data = VnFileListMimeData(QStringLiteral("/tmp/x y/ä.exe"));
  EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x y/ä.exe"))});
  EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
  // The file URL is percent-encoded: the space becomes %20 and ä becomes its UTF-8 bytes %C3%A4,
  // after a leading copy line.
  EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")),
            QByteArray("copy\nfile:///tmp/x%20y/%C3%A4.exe"));
}

} // namespace

#include "VnScannerControlFormTest.moc"
