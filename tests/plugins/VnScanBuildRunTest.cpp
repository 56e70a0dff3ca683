/*
 * Runs scans and builds of small projects whose targets use the test scanner, through
 * TVnScanBuildRun. The fixture points the scanner manager at the test plug-in folder, hosts the
 * installed scanners in the project, loads targets with three languages and saves the project into
 * a temporary folder. Run starts a run and pumps the Qt event loop until it finishes, and through
 * OnTarget keeps each target's scanner control so a test can steer it as it starts or read what it
 * was sent. A message sink that can fail while producing its report checks the order of events
 * around the report.
 */
#include "plugins/VnInstalledScanners.h"
#include "plugins/VnScanBuildRun.h"
#include "plugins/VnScannerManager.h"

#include "com/VnPluginRules.h"
#include "core/VnError.h"
#include "project/VnReportSink.h"
#include "project/VnV7Project.h"

#include "VnProjectFixture.h"
#include "VnTestControlHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Operation numbers of the scanner contract, used to steer the test scanner and read its recorded
// arguments.
enum { opScan = 1, opBuild = 2 };
const QByteArray kTestScanner = "{3D6A1F52-8C47-4E19-B0D3-6F2E9A7C5B81}";

/// A target of the test scanner (or of `scanner`), enabled or not.
QByteArray Target(const char *file, bool enabled = true, const QByteArray &scanner = kTestScanner) {
  // Builds one target element, e.g. Target("a.vntest", false) gives a target of the test scanner
  // with enabled="False" and filename a.vntest.
  return "<target scanner=\"" + scanner + "\" enabled=\"" + (enabled ? "True" : "False") +
         "\"><options><filename>" + file + "</filename></options><stringdata/></target>";
}

/// A report sink that keeps the messages and may fail to write its report.
class TMessageSink final : public TVnReportSink {
public:
  void StampTime(bool) override {}
  void AddEventsFromText(const QString &, TVnReportType) override {}
  void AddEvents(pugi::xml_node, TVnReportType) override {}
  void AddTargetEvent(const QString &, const QString &, int) override {}
  void AddMessage(const QString &text, int) override { Messages << text; }
  void AddLanguage(const QString &) override {}
  void Cancelled() override {}
  void Aborted() override {}
  // Counts the attempt before throwing, so a test can see the report was tried once even when it
  // fails.
  void Produce(TVnReportType, bool) override {
    ++Produced;
    if (!Failure.isEmpty())
      throw EVnError(Failure);
  }

  QStringList Messages;
  int Produced = 0;
  QString Failure;
};

class VnScanBuildRunTest : public ::testing::Test {
protected:
  void Open(const QByteArray &targets) {
    FScanners.SetFolder(QFileInfo(QStringLiteral(VN_TEST_SCANNER_PLUGIN)).absolutePath());
    FProject.SetScannerHost(&FHost);
    VnLoadProjectText(FProject, "<xml><targets>" + targets +
                                    "</targets><languages active=\"0\"><language>de</language><language>fr</language>"
                                    "<language>it</language></languages></xml>");
    // Saving gives the project a file in the temporary folder, under which localized output such
    // as "de/a.vntest" is later resolved.
    FProject.SaveAs(FDir.filePath(QStringLiteral("p.v7p")));
  }
  /// Runs to the end (at most ten seconds); `onTarget` sees each target's
  /// scanner as it starts.
  void Run(TVnScanBuildRun &run, const std::function<void(IVnTestControl *)> &onTarget = {}) {
    // Each started target's scanner is kept in FSeen, so its control stays reachable for checks
    // after the run ends.
    run.OnTarget = [&](const QString &) {
      FSeen.emplace_back(VnControlOf(FProject.GetScannerIntf()));
      if (onTarget)
        onTarget(FSeen.back().Get());
    };
    run.Start();
    QDeadlineTimer deadline(10000);
    // The run finishes through the event loop, so events are processed here; the short sleep keeps
    // the wait from spinning.
    while (!run.Finished() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    ASSERT_TRUE(run.Finished());
  }
  // Reads what the scanner recorded for `op`, e.g. a build's text ends "de;fr;it;|0": the language
  // list, then the flag digit.
  static QString Sent(IVnTestControl *control, int op) {
    TVnVariant text;
    control->LastArguments(op, text.Receive());
    return VnVariantText(text.Value());
  }

  QTemporaryDir FDir;
  TVnScannerManager FScanners;
  TVnInstalledScanners FHost{FScanners};
  TVnV7Project FProject;
  std::vector<TVnComPtr<IVnTestControl>> FSeen;
};

TEST_F(VnScanBuildRunTest, ScanAllWithEveryTargetDisabledFinishesAtOnce) {
  Open(Target("a.vntest", false) + Target("b.vntest", false));
  // With every target disabled Start finishes at once, without the event loop being pumped.
  TVnScanBuildRun run(FProject, {TVnRunKind::Scan, true, false, TVnAfterAction::None});
  run.Start();
  EXPECT_TRUE(run.Finished());
  EXPECT_EQ(run.Caption(), QStringLiteral("Scan completed"));
  EXPECT_FALSE(run.Failed());
}

TEST_F(VnScanBuildRunTest, BuildAllPassesEveryLanguageAndSkipsAMissingScanner) {
  // Four targets: a enabled, b disabled, c of an unknown scanner, d enabled; only a and d reach
  // their scanner.
  Open(Target("a.vntest") + Target("b.vntest", false) + Target("c.vntest", true, "{00000000-0000-0000-0000-000000000001}") +
       Target("d.vntest"));
  // Target 3 is chosen first to check that the run selects it again at the end.
  FProject.Targets().SetItemIndex(3);
  TVnScanBuildRun run(FProject, {TVnRunKind::Build, true, true, TVnAfterAction::None});
  Run(run);
  ASSERT_EQ(FSeen.size(), 2u) << "the disabled target and the one without its scanner are not built";
  for (const auto &control : FSeen)
    EXPECT_TRUE(Sent(control.Get(), opBuild).endsWith(QStringLiteral("|de;fr;it;|0")))
        << Sent(control.Get(), opBuild).toStdString();
  EXPECT_TRUE(run.Failed()) << "a scanner that is not installed fails its target";
  EXPECT_EQ(run.Caption(), QStringLiteral("Build completed"));
  EXPECT_EQ(FProject.Targets().ItemIndex(), 3) << "the target chosen before is chosen again";
}

TEST_F(VnScanBuildRunTest, CancelStopsAfterTheTargetUnderWay) {
  Open(Target("a.vntest") + Target("b.vntest"));
  TVnScanBuildRun run(FProject, {TVnRunKind::Build, true, false, TVnAfterAction::None});
  Run(run, [&](IVnTestControl *control) {
    // The first build is made slow (200 steps of 20 ms, four seconds unless aborted) and cancel is
    // asked at once, so the second target never starts.
    control->SetDelay(opBuild, 200, 20);
    run.Cancel();
  });
  EXPECT_EQ(FSeen.size(), 1u);
  EXPECT_TRUE(run.Aborted());
  EXPECT_EQ(run.Caption(), QStringLiteral("Build aborted by user"));
}

TEST_F(VnScanBuildRunTest, AFailingScannerFailsTheRunAndASingleBuildRunsItsAfterAction) {
  Open(Target("a.vntest"));
  TVnScanBuildRun failing(FProject, {TVnRunKind::Scan, false, false, TVnAfterAction::None});
  // The scan fails with E_FAIL before doing any work, which must fail the run and leave an error
  // on the project.
  Run(failing, [](IVnTestControl *control) { control->SetFailure(opScan, E_FAIL); });
  EXPECT_TRUE(failing.Failed());
  EXPECT_FALSE(FProject.ScanBuildError().isEmpty());

  FSeen.clear();
  TVnScanBuildRun build(FProject, {TVnRunKind::Build, false, false, TVnAfterAction::CopyLocalized});
  QString copied;
  // A single build with CopyLocalized hands the absolute path of the localized file, under the
  // first language's folder, to OnAfterAction.
  build.OnAfterAction = [&](TVnAfterAction action, const QString &file) {
    EXPECT_EQ(action, TVnAfterAction::CopyLocalized);
    copied = file;
  };
  Run(build);
  EXPECT_FALSE(build.Failed());
  EXPECT_EQ(copied, QFileInfo(FDir.filePath(QStringLiteral("de/a.vntest"))).absoluteFilePath());
}

TEST_F(VnScanBuildRunTest, TheEventsCanBeCountedBeforeTheReportAndAReportThatFailsStillEndsTheRun) {
  Open(Target("a.vntest"));
  TMessageSink sink;
  // The sink throws on Produce, as a report that cannot be written does.
  sink.Failure = QStringLiteral("The reports folder /x could not be created.");
  FProject.SetReportSink(&sink);
  TVnScanBuildRun run(FProject, {TVnRunKind::Scan, false, false, TVnAfterAction::None});
  QStringList seenBeforeReport;
  // OnBeforeReport runs before the sink produces anything, so the scan error is already among the
  // messages.
  run.OnBeforeReport = [&] {
    EXPECT_EQ(sink.Produced, 0);
    seenBeforeReport = sink.Messages;
  };
  bool finished = false;
  // By the time OnFinished runs, Finished() already answers true.
  run.OnFinished = [&] { finished = run.Finished(); };
  Run(run, [](IVnTestControl *control) { control->SetFailure(opScan, E_FAIL); });
  // The sink is detached before it goes out of scope with this test.
  FProject.SetReportSink(nullptr);
  EXPECT_TRUE(seenBeforeReport.contains(FProject.ScanBuildError()))
      << seenBeforeReport.join('|').toStdString();
  EXPECT_EQ(sink.Produced, 1);
  EXPECT_TRUE(finished);
  // The exception text from Produce is kept as the run's report error instead of escaping.
  EXPECT_EQ(run.ReportError(), sink.Failure);
  EXPECT_TRUE(run.Failed());
}

} // namespace
