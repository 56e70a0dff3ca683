/*
 * Tests the data module's file commands: open, reopen, save, save as, close, and the answer to a
 * build's fatal validation issue. Each test gets a module from Start() and writes projects into
 * its directory with WriteProject or WriteRows. File dialogs and message boxes are scripted.
 * FDialogs.Answer queues the names the next dialogs return and Asked() records each request, while
 * FMessages.Answer picks the next button and Shown() records each message. Answers must be queued
 * before the command that uses them runs. The checks then read the project, the reopen list, the
 * files on disk and the command states.
 */
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/shell/VnValidationQuery.h"

#include "core/VnTmx.h"
#include "core/VnXml.h"
#include "project/VnBuildValidation.h"
#include "validation/VnValidationSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

using B = TVnMsgButton;

// Adds nothing to VnUiTest; Start, Stop, Path, FDialogs and FMessages all come from it.
class VnDataModuleCommands : public VnUiTest {};

TEST_F(VnDataModuleCommands, OpenPutsTheProjectOnTopOfTheReopenList) {
  TVnDataModule &data = Start();
  const QString a = WriteProject(QStringLiteral("a.v7p")), b = WriteProject(QStringLiteral("b.v7p"));
  // Each queued name is used by the next file dialog, so a.v7p opens first and b.v7p second.
  FDialogs.Answer({a});
  data.FileOpen();
  FDialogs.Answer({b});
  data.FileOpen();
  EXPECT_EQ(data.Project().FileName(), b);
  EXPECT_EQ(data.RecentFiles(), QStringList({b, a}));
  ASSERT_EQ(FDialogs.Asked().size(), 2);
  EXPECT_EQ(FDialogs.Asked()[0].Title, QStringLiteral("Open project file"));
  // The filter is a list of description|pattern pairs, and the project pair comes first.
  EXPECT_TRUE(FDialogs.Asked()[0].Filter.startsWith(QStringLiteral("Vantria 7 projects (*.v7p)|*.v7p|")));

  // Reopening takes the path without a dialog and moves the existing entry to the front, so the
  // list still holds two entries.
  data.FileReopen(a);
  EXPECT_EQ(data.RecentFiles(), QStringList({a, b}));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST_F(VnDataModuleCommands, TheReopenListKeepsItsOrderAcrossRestarts) {
  const QStringList paths{WriteProject(QStringLiteral("c.v7p")), WriteProject(QStringLiteral("b.v7p")),
                          WriteProject(QStringLiteral("a.v7p"))};
  TVnDataModule &first = Start();
  // Opening a, then b, then c leaves c on top, so the list should read c, b, a, which is exactly
  // `paths`.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it)
    first.OpenProject(*it);
  ASSERT_EQ(first.RecentFiles(), paths);
  Stop();
  // The second restart shows that a list read from the configuration and written back again keeps
  // its order as well.
  EXPECT_EQ(Start().RecentFiles(), paths);
  Stop();
  EXPECT_EQ(Start().RecentFiles(), paths);
}

TEST_F(VnDataModuleCommands, FailuresToOpenAreReported) {
  TVnDataModule &data = Start();
  // An unclosed element, so the file cannot be parsed.
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("bad.v7p")), "<xml><targets>"));
  FDialogs.Answer({Path(QStringLiteral("bad.v7p"))});
  data.FileOpen();
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].HelpContext, hcCannotOpenProject);
  EXPECT_EQ(FMessages.Shown()[0].Buttons, B::OK | B::Help);
  EXPECT_FALSE(data.Project().Opened());
  // A project that failed to open is not added to the reopen list.
  EXPECT_TRUE(data.RecentFiles().isEmpty());

  // old.vpr is never written, yet the answer is the old-version message, so the .vpr name alone
  // leads there.
  FDialogs.Answer({Path(QStringLiteral("old.vpr"))});
  data.FileOpen();
  EXPECT_EQ(FMessages.Shown().last().HelpContext, hcOldProjectVersion);
  EXPECT_TRUE(FMessages.Shown().last().Text.startsWith(QStringLiteral("This project is created with an old version")));

  const QString gone = Path(QStringLiteral("gone.v7p"));
  // A reopen entry whose file is gone is reported and then dropped from the list.
  data.SetRecentFiles({gone});
  data.FileReopen(gone);
  EXPECT_EQ(FMessages.Shown().last().Text, QStringLiteral("Project file %1 no more exists").arg(gone));
  EXPECT_EQ(FMessages.Shown().last().HelpContext, hcProjectMissing);
  EXPECT_TRUE(data.RecentFiles().isEmpty());
}

TEST_F(VnDataModuleCommands, SaveKeepsABackupOfThePreviousFile) {
  TVnDataModule &data = Start();
  const QString path = WriteProject(QStringLiteral("p.v7p"));
  const QByteArray original = VnTestReadBytes(path);
  ASSERT_TRUE(data.OpenProject(path));
  // Save stays disabled until the project is modified.
  EXPECT_FALSE(data.Commands().Action(QStringLiteral("aFileSave"))->isEnabled());
  data.Project().SetRowValue(0, rfTranslation, QStringLiteral("Hallo"));
  EXPECT_TRUE(data.Commands().Action(QStringLiteral("aFileSave"))->isEnabled());

  EXPECT_TRUE(data.FileSave());
  // The backup keeps the extension with a tilde in front, so p.v7p becomes p.~v7p, and it holds
  // the bytes from before the save.
  EXPECT_EQ(VnTestReadBytes(Path(QStringLiteral("p.~v7p"))), original);
  // Cell text is stored in quotes, which the XML escapes as &quot;.
  EXPECT_TRUE(VnTestReadBytes(path).contains("&quot;Hallo&quot;"));
  EXPECT_FALSE(data.Commands().Action(QStringLiteral("aFileSave"))->isEnabled());
  // A project that already has a file name saves without asking.
  EXPECT_TRUE(FDialogs.Asked().isEmpty());
}

TEST_F(VnDataModuleCommands, SaveAsForcesTheExtensionAndRoutesTmxElsewhere) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteProject(QStringLiteral("p.v7p"))));
  FDialogs.Answer({Path(QStringLiteral("copy.txt"))});
  EXPECT_TRUE(data.FileSaveAs());
  // Whatever extension is typed, Save As forces .v7p: copy.txt becomes copy.v7p.
  EXPECT_EQ(data.Project().FileName(), Path(QStringLiteral("copy.v7p")));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("copy.v7p"))));
  EXPECT_EQ(data.RecentFiles().first(), Path(QStringLiteral("copy.v7p")));
  // The name proposed is the current file without its extension, and the dialog confirms an
  // overwrite.
  EXPECT_EQ(FDialogs.Asked().last().FileName, Path(QStringLiteral("p")));
  EXPECT_TRUE(FDialogs.Asked().last().ConfirmOverwrite);

  QString tmxPath;
  // The lambda stands in for the TMX export, so the test sees the target path without writing TMX.
  data.SaveAsTmx = [&](const QString &path) { tmxPath = path; };
  // With 2 as the second answer, Save As takes the TMX route and appends .tmx to the name.
  FDialogs.Answer({Path(QStringLiteral("memory"))}, 2);
  data.FileSaveAs();
  EXPECT_EQ(tmxPath, Path(QStringLiteral("memory.tmx")));
  // A TMX export does not rename the project.
  EXPECT_EQ(data.Project().FileName(), Path(QStringLiteral("copy.v7p")));
}

TEST_F(VnDataModuleCommands, TmxFilesOpenConvertedAndSaveAsTmxAsksOnceForRemovedRows) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteRows(
      QStringLiteral("p.v7p"), "<row name=\"a\" status=\"removed\"><native>&quot;A&quot;</native></row>"
                               "<row name=\"b\" status=\"removed\"><native>&quot;B&quot;</native></row>"
                               "<row name=\"c\"><native>&quot;C&quot;</native></row>")));
  // The single No answers the one question asked for both removed rows, so they are left out of
  // the export.
  FMessages.Answer(TVnMsgButton::No);
  FDialogs.Answer({Path(QStringLiteral("memory"))}, 2);
  EXPECT_FALSE(data.FileSaveAs()); // an export: the project stays what it was
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown().first().HelpContext, hcSaveRemovedRows);
  EXPECT_EQ(data.Project().FileName(), Path(QStringLiteral("p.v7p")));
  // Only row c reaches the memory: 3 rows, minus 2 removed ones, gives 1 unit.
  EXPECT_EQ(VnTmxReadFile(Path(QStringLiteral("memory.tmx"))).Units.size(), 1);

  FDialogs.Answer({Path(QStringLiteral("memory.tmx"))});
  data.FileOpen();
  const QString converted = data.Project().FileName();
  // A TMX file opens as a converted project under a new .tmx name of its own, not as the file that
  // was picked.
  EXPECT_TRUE(converted.endsWith(QLatin1String(".tmx")));
  EXPECT_NE(converted, Path(QStringLiteral("memory.tmx")));
  // Row 0 is c's text without the quotes a .v7p file keeps.
  EXPECT_EQ(data.Project().GetRowValue(0, rfNative), QStringLiteral("C"));
  // The conversion's own file is deleted here, since the test's directory does not hold it.
  QFile::remove(converted);
}

TEST_F(VnDataModuleCommands, SaveAsProposesANameFromTheTarget) {
  TVnDataModule &data = Start();
  QByteArray xml = "<xml><targets><target><options><filename>/work/app/main.rc</filename></options></target></targets></xml>";
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("t.v7p")), xml));
  ASSERT_TRUE(data.OpenProject(Path(QStringLiteral("t.v7p"))));
  // Clearing and adding a target leaves a project with no file name, so Save As must propose one.
  data.Project().Clear();
  data.Project().Targets().Add(QStringLiteral("/work/app/main.rc"));
  data.FileSaveAs(); // cancelled
  // The proposal takes the first target's path and swaps its extension, so main.rc becomes
  // main.v7p. No answer was queued, so the dialog is cancelled.
  EXPECT_EQ(FDialogs.Asked().last().FileName, QStringLiteral("/work/app/main.v7p"));
}

TEST_F(VnDataModuleCommands, CloseAsksAndFollowsEachAnswer) {
  const struct {
    B answer;
    bool closed;
    bool saved;
  } cases[] = {{B::Yes, true, true}, {B::No, true, false}, {B::Cancel, false, false}};
  for (const auto &c : cases) {
    // Each case gets a fresh module, and Stop at the end of the loop clears it for the next Start.
    TVnDataModule &data = Start();
    const QString path = WriteProject(QStringLiteral("p.v7p"));
    ASSERT_TRUE(data.OpenProject(path));
    data.Project().SetRowValue(0, rfRowComment, QStringLiteral("edited"));
    FMessages.Answer(c.answer);
    EXPECT_EQ(data.FileClose(), c.closed) << VnButtonCaption(c.answer).toStdString();
    EXPECT_EQ(data.LastCloseSucceeded(), c.closed);
    EXPECT_EQ(data.Project().Opened(), !c.closed);
    EXPECT_EQ(VnTestReadBytes(path).contains("edited"), c.saved);
    // The question names only the file, not its directory.
    EXPECT_EQ(FMessages.Shown().last().Text, QStringLiteral("Save changes to project p.v7p?"));
    EXPECT_EQ(FMessages.Shown().last().Type, TVnMsgType::Confirmation);
    if (!c.closed) {
      // A cancelled close makes Open do nothing.
      const qsizetype asked = FDialogs.Asked().size();
      FMessages.Answer(B::Cancel);
      data.FileOpen();
      // The open file dialog is never shown, and the edit is still pending.
      EXPECT_EQ(FDialogs.Asked().size(), asked);
      EXPECT_TRUE(data.Project().Modified());
    }
    Stop();
  }
}

TEST_F(VnDataModuleCommands, AFailedSaveOnCloseStopsTheCloseAndLosesNothing) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteProject(QStringLiteral("p.v7p"))));
  data.Project().Clear();
  data.Project().Targets().Add(QStringLiteral("new.rc")); // an untitled project
  FMessages.Answer(B::Yes);
  // Answering Yes on an untitled project leads to Save As, and cancelling it must also cancel the
  // close.
  FDialogs.Cancel(); // the Save As dialog of the Yes answer
  EXPECT_FALSE(data.FileClose());
  EXPECT_TRUE(data.Project().Opened());
  EXPECT_EQ(data.Project().Targets().Count(), 1);

  // A directory under the project's name makes writing the file fail.
  QDir().mkpath(Path(QStringLiteral("taken.v7p"))); // cannot be written
  FMessages.Answer(B::Yes);
  FDialogs.Answer({Path(QStringLiteral("taken.v7p"))});
  EXPECT_FALSE(data.FileClose());
  // After the failed write the project stays open and modified, with its target.
  EXPECT_TRUE(data.Project().Modified());
  EXPECT_EQ(data.Project().Targets().Count(), 1);
}

TEST_F(VnDataModuleCommands, AFatalIssueOfABuildIsAnsweredAsTheValidationSettingsSay) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteRows(QStringLiteral("v.v7p"), "<row name=\"r0\"><native>&quot;x&quot;</native></row>"
                                                                  "<row name=\"r1\"><native>&quot;x&quot;</native></row>")));
  std::vector<int> shown;
  // Records each row that validation asks to show; returning true lets it go on.
  data.ShowRow = [&](int row) {
    shown.push_back(row);
    return true;
  };
  TVnConfigValidation &settings = data.Config().Validation();
  for (const bool nativeIfFatal : {false, true}) {
    settings.SetBool(TVnConfigBoolKey::NativeIfFatal, nativeIfFatal);
    shown.clear();
    // Messages add up across loop passes, so each pass compares with its own starting count.
    const qsizetype messages = FMessages.Shown().size();
    pugi::xml_document build = VnTestParse(
        "<build><options/><stringdata>"
        "<row name=\"r0\"><native>&quot;{0} files&quot;</native><lang id=\"de\">&quot;{0} Dateien&quot;</lang></row>"
        "<row name=\"r1\"><native>&quot;{0} files&quot;</native><lang id=\"de\">&quot;Dateien&quot;</lang></row>"
        "</stringdata></build>");
    const TVnBuildValidationResult result =
        ValidateBuildData(data.Project(), 0, build, TVnValidationSettings::From(settings));
    // Storing the outcome must leave the setting as it was, as the next check shows.
    VnStoreNativeIfFatal(settings, result);
    EXPECT_EQ(result.Passed, nativeIfFatal);
    EXPECT_EQ(settings.GetBool(TVnConfigBoolKey::NativeIfFatal), nativeIfFatal) << "the setting is kept";
    // r1 is the last row. When the setting is on, its translation is dropped from the build data
    // and the build passes, with no row shown and no message.
    EXPECT_EQ(build.document_element().child("stringdata").last_child().child("lang").empty(), nativeIfFatal);
    if (nativeIfFatal) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(FMessages.Shown().size(), messages);
    } else {
      EXPECT_EQ(shown, std::vector<int>{1});
      ASSERT_EQ(FMessages.Shown().size(), messages + 1);
      EXPECT_EQ(FMessages.Shown().last().HelpContext, hcFatalIssueOnRow);
    }
  }
}

} // namespace
