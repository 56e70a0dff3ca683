/*
 * Tests the main window's bookmark commands. These cover going to a row by target and context
 * name, opening a bookmark given on the command line, the Bookmarks submenu of the row menu,
 * saving and loading bookmark files through the file dialogs, the messages shown when a bookmark
 * cannot be shown, shortcut keys, and handing a bookmark to a running instance over a local
 * socket. VnBookmarkWindow writes project and bookmark files with Path and builds a new TMainForm
 * on each Show. It first destroys the old window and stops the data module, then starts a new one.
 * The rest of the fixture finds and focuses rows by name. A table test also fixes the byte format
 * of an instance message.
 */
#include "VnGridProjectFixture.h"
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridRowMenu.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnBookmarkCommands.h"
#include "ui/shell/VnInstanceMessage.h"
#include "ui/shell/VnMainForm.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "project/VnBookmarks.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLocalSocket>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <future>

namespace {

// Two targets; "X" is a row of both, "Grp.*" a group of the first.
const QByteArray kTargets =
    VnTestTargetXml("a.rc", {{"A1", "one"}, {"Grp.R1", "in group"}, {"X", "a's x"}, {"A2", "two"}}) +
    VnTestTargetXml("b.rc", {{"B1", "bee"}, {"X", "b's x"}});

// Fixture whose window is rebuilt on each Show, so each case starts from a freshly opened project.
class VnBookmarkWindow : public VnUiTest {
protected:
  // Writes a project of the given targets with "de" as its one active language. A failed write is
  // reported but the path is still returned.
  QString WriteProjectFile(const QString &name, const QByteArray &targets = kTargets) {
    const QString path = Path(name);
    EXPECT_TRUE(VnTestWriteBytes(
        path, "<xml><targets>" + targets +
                  "</targets><languages active=\"0\"><language>de</language></languages></xml>"));
    return path;
  }
  // Writes a bookmark file that names a project path, a target and a row context.
  QString WriteBookmark(const QString &name, const QString &project, const QString &target,
                        const QString &context) {
    const QString path = Path(name);
    VnWriteBookmarkFile(path, {project, target, context});
    return path;
  }
  /// The program's window on `arguments`, shown.
  TMainForm &Show(const QStringList &arguments = {}) {
    // The window is destroyed before Stop tears down the data module it refers to.
    FWindow.reset(); // a window never outlives its data module
    Stop();
    // The data module that Start returns is handed to the new window together with the
    // command-line arguments.
    FWindow = std::make_unique<TMainForm>(Start(), arguments);
    FWindow->show();
    return *FWindow;
  }
  TMainForm &ShowProject(const QString &path) {
    TMainForm &window = Show();
    EXPECT_TRUE(FData->OpenProject(path));
    return window;
  }
  TVnGridVST &Grid() { return *FWindow->Grid(); }
  TVnTargetsVST &Tree() { return *FWindow->Tree(); }
  TVnV7Project &Project() { return FData->Project(); }
  /// The name of the focused row; "-" when none is focused.
  QString FocusedName() {
    const int row = Grid().FocusedRow();
    // The grid's focused row is used directly as a project row index.
    return row < 0 ? QStringLiteral("-") : Project().GetRowValue(row, rfName);
  }
  // Scans the grid's shown lines, mapping each to its project row, and focuses the first line
  // whose name matches. If no line matches, the test fails but keeps running.
  void Focus(const char *name) {
    for (int line = 0; line < Grid().Model().rowCount(); ++line)
      if (Project().GetRowValue(Grid().Model().ProjectRow(line), rfName) == QLatin1String(name))
        return Grid().FocusRow(line);
    ADD_FAILURE() << "no row " << name;
  }
  QString LastMessage() const {
    // Yields an empty string when no message has been shown, so failure output never indexes an
    // empty list.
    return FMessages.Shown().isEmpty() ? QString() : FMessages.Shown().last().Text;
  }

  std::unique_ptr<TMainForm> FWindow; // goes before the data module it shows
};

// Each case below starts from b.rc selected and its first row "B1" focused, then checks the
// result, the selected target and the focused row.
TEST_F(VnBookmarkWindow, GoToRowSelectsTheTargetThroughTheTreeThenTheRowInGridOrder) {
  ShowProject(WriteProjectFile(QStringLiteral("p.v7p")));
  const struct {
    const char *Target, *Context;
    bool Found;
    int CurrentTarget; // afterwards
    const char *Focused;
  } cases[] = {
      {"a.rc", "A2", true, 0, "A2"},        {"b.rc", "X", true, 1, "X"},
      {"", "B1", true, -1, "B1"},           // empty target: the all-targets node
      {"missing.rc", "B1", true, 1, "B1"},  // no such target: the selection stays, its rows are searched
      {"missing.rc", "A1", false, 1, "B1"}, // ... and a row only another target has is not found
      {"a.rc", "gone", false, 0, "A1"},     // the target is shown, its first row focused as choosing it does
      {"a.rc", "", true, 0, "A1"},          {"b.rc", "x", false, 1, "B1"}, // names compare exactly
  };
  for (const auto &c : cases) {
    // Target index 1 is b.rc, the second target written by kTargets.
    Tree().setCurrentIndex(Tree().Model().TargetIndex(1)); // each case starts at b.rc's first row
    Grid().FocusRow(0);
    ASSERT_EQ(FocusedName(), QStringLiteral("B1"));
    // Example: "missing.rc"/"A1" returns false, keeps b.rc selected and leaves "B1" focused,
    // because only b.rc's rows are searched.
    EXPECT_EQ(FWindow->Bookmarks().GoToRow(QLatin1String(c.Target), QLatin1String(c.Context)), c.Found)
        << c.Target << "/" << c.Context;
    EXPECT_EQ(Project().Targets().ItemIndex(), c.CurrentTarget) << c.Target << "/" << c.Context;
    EXPECT_EQ(Tree().Model().TargetOf(Tree().currentIndex()), c.CurrentTarget)
        << c.Target << "/" << c.Context;
    EXPECT_EQ(FocusedName(), QLatin1String(c.Focused)) << c.Target << "/" << c.Context;
  }
  // In the all-targets view the first "X" in grid order is a.rc's.
  ASSERT_TRUE(FWindow->Bookmarks().GoToRow(QString(), QStringLiteral("X")));
  // With no target named, the grid lists a.rc's rows first, so its "X" is found before b.rc's.
  EXPECT_EQ(Project().GetRowValue(Grid().FocusedRow(), rfNative), QStringLiteral("a's x"));
  // A row outside the group the tree shows: the whole target is shown.
  Tree().FocusNode({0, 1, QStringLiteral("Grp")});
  // The "Grp" node narrows the grid to its one row, "Grp.R1".
  ASSERT_EQ(Grid().Model().rowCount(), 1);
  EXPECT_TRUE(FWindow->Bookmarks().GoToRow(QStringLiteral("a.rc"), QStringLiteral("A2")));
  EXPECT_EQ(FocusedName(), QStringLiteral("A2"));
  // An empty context prefix means the grid shows the whole target again and no longer just the
  // group.
  EXPECT_TRUE(Grid().Model().ContextPrefix().isEmpty());
}

// Each case restarts the window with its own arguments. A bookmark wins over a project path, the
// last bookmark path wins, and "/bookmark:" stops the search for later arguments.
TEST_F(VnBookmarkWindow, ABookmarkOnTheCommandLineOpensItsProjectAtItsRow) {
  const QString first = WriteProjectFile(QStringLiteral("first.v7p"));
  const QString second = WriteProjectFile(QStringLiteral("second.v7p"));
  const QString toSecond = WriteBookmark(QStringLiteral("second.vnzbookmark"), second, QStringLiteral("b.rc"),
                                         QStringLiteral("X"));
  const QString toFirst =
      WriteBookmark(QStringLiteral("first.VNZBOOKMARK"), first, QStringLiteral("a.rc"), QStringLiteral("A2"));
  const struct {
    const char *Name;
    QStringList Arguments;
    QString Project;
    int Target;
    const char *Focused;
  } cases[] = {
      {"\"/bookmark:\" form", {QStringLiteral("/bookmark:") + toSecond}, second, 1, "X"},
      {"a bookmark instead of the project", {first, toSecond}, second, 1, "X"},
      {"the last of two bookmark paths", {toSecond, toFirst}, first, 0, "A2"},
      {"\"/bookmark:\" ends the search", {QStringLiteral("/bookmark:") + toSecond, toFirst}, second, 1, "X"},
      {"no bookmark: the project", {first}, first, 0, nullptr},
  };
  for (const auto &c : cases) {
    // Show passes the arguments to a new window, which opens whatever they name.
    Show(c.Arguments);
    EXPECT_EQ(Project().FileName(), c.Project) << c.Name;
    EXPECT_EQ(Project().Targets().ItemIndex(), c.Target) << c.Name;
    if (c.Focused)
      EXPECT_EQ(FocusedName(), QLatin1String(c.Focused)) << c.Name;
  }
  // Checked once after all cases: none of the command lines may have shown a message.
  EXPECT_TRUE(FMessages.Shown().isEmpty()) << LastMessage().toStdString();
}

// The row menu is simulated with a plain QMenu that AddTo fills. Emitting aboutToShow is what
// rebuilds the submenu.
TEST_F(VnBookmarkWindow, TheBookmarksSubmenuIsMadeAnewEachTimeTheRowMenuOpens) {
  ShowProject(WriteProjectFile(QStringLiteral("p.v7p")));
  // The window's row menu has it, after the clipboard commands.
  ASSERT_NE(FWindow->RowMenu()->findChild<QMenu *>(QStringLiteral("mBookmarks")), nullptr);
  QMenu rowMenu;
  FWindow->Bookmarks().AddTo(rowMenu);
  auto *bookmarks = rowMenu.findChild<QMenu *>(QStringLiteral("mBookmarks"));
  ASSERT_NE(bookmarks, nullptr);
  // Lists the submenu as it stands after a rebuild. Separators appear as "-" and disabled items
  // get " (off)".
  const auto items = [&] {
    emit rowMenu.aboutToShow();
    QStringList shown;
    for (QAction *item : bookmarks->actions())
      shown.append(item->isSeparator()
                       ? QStringLiteral("-")
                       : item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return shown;
  };
  // Lists a nested submenu found by object name, and checks that every item carries an icon.
  const auto submenu = [&](const char *name) {
    QStringList shown;
    for (QAction *item : bookmarks->findChild<QMenu *>(QLatin1String(name))->actions()) {
      EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
      shown.append(item->text());
    }
    return shown;
  };

  Grid().selectionModel()->clear();
  Grid().setCurrentIndex({});
  // With no focused row, Toggle stays enabled, but Goto, Clear and Save are off because there is
  // nothing to go to or save.
  ASSERT_EQ(Grid().FocusedRow(), -1);
  EXPECT_EQ(items(), (QStringList{"Toggle Bookmark", "Goto Bookmark (off)", "Clear Bookmarks (off)", "-",
                                  "Save Bookmark... (off)", "Load Bookmark..."}));
  const QStringList toggles = submenu("mToggleBookmark");
  // Ten toggle items, where index 3 is "Bookmark 3" with its Alt+Shift+3 key, so the index equals
  // the bookmark number.
  ASSERT_EQ(toggles.size(), 10);
  EXPECT_EQ(toggles[3], QStringLiteral("Bookmark 3\tAlt+Shift+3"));

  Focus("X");
  // Bookmark 7 goes on "X" before bookmark 2 on "A1", so that set order and number order differ.
  FData->Commands().Action(QStringLiteral("aToggleBookmark7"))->trigger();
  Focus("A1");
  FData->Commands().Action(QStringLiteral("aToggleBookmark2"))->trigger();
  EXPECT_EQ(items(), (QStringList{"Toggle Bookmark", "Goto Bookmark", "Clear Bookmarks", "-",
                                  "Save Bookmark...", "Load Bookmark..."}));
  // In the order they were set, not by number.
  EXPECT_EQ(submenu("mGotoBookmark"), (QStringList{"Bookmark 7\tAlt+7", "Bookmark 2\tAlt+2"}));
  // The first Goto item is bookmark 7, which was set first, and it focuses "X" again.
  bookmarks->findChild<QMenu *>(QStringLiteral("mGotoBookmark"))->actions()[0]->trigger();
  EXPECT_EQ(FocusedName(), QStringLiteral("X"));
  // A toggle item sets the bookmark on the focused row, as its key does.
  bookmarks->findChild<QMenu *>(QStringLiteral("mToggleBookmark"))->actions()[5]->trigger();
  // Toggle item 5 on "X", which already holds bookmark 7, leaves the row reporting bookmark 5.
  EXPECT_EQ(Project().Bookmarks().BookmarkOfRow(QStringLiteral("X")), 5);

  // Item 2 is Clear, after Toggle and Goto.
  bookmarks->actions()[2]->trigger(); // Clear Bookmarks
  EXPECT_TRUE(Project().Bookmarks().Bookmarks().isEmpty());
  EXPECT_EQ(items()[1], QStringLiteral("Goto Bookmark (off)"));
}

// Saves the focused row through a save dialog answered with a file, then loads it through an open
// dialog after moving to the other target.
TEST_F(VnBookmarkWindow, SaveAndLoadBookmarkGoThroughTheFileDialogs) {
  const QString path = WriteProjectFile(QStringLiteral("p.v7p"));
  ShowProject(path);
  Focus("A2");
  const QString file = Path(QStringLiteral("row.vnzbookmark"));
  // Queues the path the next file dialog returns.
  FDialogs.Answer({file});
  FWindow->Bookmarks().SaveBookmark();
  ASSERT_EQ(FDialogs.Asked().size(), 1);
  EXPECT_EQ(FDialogs.Asked()[0].DefaultExt, QStringLiteral("vnzbookmark"));
  EXPECT_EQ(FDialogs.Asked()[0].Filter, QStringLiteral("VNZ bookmark files (*.vnzbookmark)|*.vnzbookmark"));
  // The saved file holds the project path, the target of the focused row and that row's name.
  EXPECT_EQ(VnReadBookmarkFile(file), (TVnBookmarkFile{path, QStringLiteral("a.rc"), QStringLiteral("A2")}));

  // Moving to b.rc first makes it visible that loading returns to a.rc.
  Tree().setCurrentIndex(Tree().Model().TargetIndex(1));
  FDialogs.Answer({file});
  FWindow->Bookmarks().LoadBookmark();
  EXPECT_EQ(FDialogs.Asked().last().Filter,
            QStringLiteral("VNZ bookmark files (*.vnzbookmark)|*.vnzbookmark"));
  EXPECT_EQ(Project().Targets().ItemIndex(), 0);
  EXPECT_EQ(FocusedName(), QStringLiteral("A2"));
  EXPECT_TRUE(FMessages.Shown().isEmpty()) << LastMessage().toStdString();
}

// Each failing bookmark must show a message containing the expected text, keep the open project
// and leave "A2" focused.
TEST_F(VnBookmarkWindow, ABookmarkThatCannotBeShownIsToldAndNothingElseIsShown) {
  const QString open = WriteProjectFile(QStringLiteral("open.v7p"));
  const QString other = WriteProjectFile(QStringLiteral("other.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("noxml.vnzbookmark")), "not xml"));
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("noproject.vnzbookmark")),
                               "<bookmark><bookmark context=\"X\"/></bookmark>"));
  const struct {
    const char *Name;
    QString Bookmark;
    std::vector<TVnMsgButton> Answers; // to the save question
    const char *Told;                  // in the last message
    QString ProjectAfter;
  } cases[] = {
      {"its project is missing",
       WriteBookmark(QStringLiteral("missing.vnzbookmark"), Path(QStringLiteral("gone.v7p")), "a.rc", "X"),
       {},
       "could not be opened",
       open},
      {"the save question is cancelled",
       WriteBookmark(QStringLiteral("other.vnzbookmark"), other, "a.rc", "X"),
       {TVnMsgButton::Cancel},
       "or opening it was cancelled",
       open},
      {"its row is gone",
       WriteBookmark(QStringLiteral("row.vnzbookmark"), open, "a.rc", "gone"),
       {},
       "\"gone\" was not found",
       open},
      {"its target is gone",
       WriteBookmark(QStringLiteral("target.vnzbookmark"), open, "c.rc", "gone"),
       {},
       "no longer has the target \"c.rc\"",
       open},
      {"not XML", Path(QStringLiteral("noxml.vnzbookmark")), {}, "noxml.vnzbookmark", open},
      {"no project named", Path(QStringLiteral("noproject.vnzbookmark")), {}, "is not a bookmark", open},
      {"no such file", Path(QStringLiteral("nowhere.vnzbookmark")), {}, "nowhere.vnzbookmark", open},
  };
  for (const auto &c : cases) {
    ShowProject(open);
    // An unsaved edit makes leaving the project ask the save question, which a Cancel answer can
    // end.
    Project().SetRowValue(0, rfRowComment, QStringLiteral("unsaved")); // so that leaving asks
    Focus("A2");
    for (TVnMsgButton answer : c.Answers)
      FMessages.Answer(answer);
    // Only messages added from here on count, since each case reuses the same message log.
    const qsizetype before = FMessages.Shown().size();
    FWindow->Bookmarks().OpenBookmark(c.Bookmark);
    EXPECT_GT(FMessages.Shown().size(), before) << c.Name;
    EXPECT_TRUE(LastMessage().contains(QLatin1String(c.Told)))
        << c.Name << ": " << LastMessage().toStdString();
    // Every queued answer must have been taken, so the Cancel case really met the save question.
    EXPECT_EQ(FMessages.PendingAnswers(), 0u) << c.Name << ": the save question was asked";
    EXPECT_EQ(Project().FileName(), c.ProjectAfter) << c.Name;
    // Nothing else is shown: not the open project's "X" for a bookmark of another.
    EXPECT_EQ(FocusedName(), QStringLiteral("A2")) << c.Name;
  }
}

TEST_F(VnBookmarkWindow, ABookmarkSetByItsKeysIsSavedWithTheProjectAndReachedAgainByItsKey) {
  const QString path = WriteProjectFile(QStringLiteral("p.v7p"));
  ShowProject(path);
  // Keys reach the window's shortcuts only while it is the active window.
  QApplication::setActiveWindow(FWindow.get());
  Tree().setCurrentIndex(Tree().Model().TargetIndex(1));
  Focus("X");
  // Alt+Shift+3 toggles bookmark 3 on the focused row.
  QTest::keyClick(&Grid(), Qt::Key_3, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Project().Bookmarks().BookmarkOfRow(QStringLiteral("X")), 3);
  // The grid draws the bookmark on that row only.
  const QModelIndex native = Grid().Model().index(Grid().currentIndex().row(), rfNative);
  // The bookmark shows as an icon in the native cell of its own row, while row 0 has no decoration
  // at all.
  EXPECT_FALSE(native.data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(Grid().Model().index(0, rfNative).data(Qt::DecorationRole).isValid());
  // Saving and reopening checks that the bookmark is stored with the project.
  ASSERT_TRUE(FData->FileSave());

  ShowProject(path);
  QApplication::setActiveWindow(FWindow.get());
  ASSERT_EQ(Project().Targets().ItemIndex(), 0);
  // Alt+3 goes to bookmark 3 even though the reopened project starts on the first target.
  QTest::keyClick(&Grid(), Qt::Key_3, Qt::AltModifier);
  EXPECT_EQ(Project().Targets().ItemIndex(), 1);
  EXPECT_EQ(FocusedName(), QStringLiteral("X"));
  // The native text tells b.rc's "X" apart from a.rc's row of the same name.
  EXPECT_EQ(Project().GetRowValue(Grid().FocusedRow(), rfNative), QStringLiteral("b's x"));
  // Toggling the same number on the same row takes it away; Ctrl may be held too.
  QTest::keyClick(&Grid(), Qt::Key_3, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  // No bookmarks remain once the same number is toggled on the same row.
  EXPECT_TRUE(Project().Bookmarks().Bookmarks().isEmpty());
}

// The path must be UTF-8 ending in NUL, and anything after the first NUL is ignored. More than
// kMaxPathBytes bytes, no NUL, an empty path or invalid UTF-8 all yield an empty string.
TEST(VnInstanceMessage, APathIsTakenOnlyAsUtf8OfAtMost4096BytesEndedByNul) {
  // A path of exactly the maximum length, all ASCII, which is still taken.
  const QByteArray longest(TVnInstanceServer::kMaxPathBytes, 'a');
  const struct {
    const char *Name;
    QByteArray Message;
    QString Path;
  } cases[] = {
      {"plain", QByteArray("/home/u/r.vnzbookmark\0", 22), QStringLiteral("/home/u/r.vnzbookmark")},
      {"UTF-8", QByteArray("/h/\xc3\xa4.vnzbookmark\0", 18), QStringLiteral("/h/\u00e4.vnzbookmark")},
      {"bytes after the NUL are no part of it", QByteArray("/a\0junk", 7), QStringLiteral("/a")},
      {"4,096 bytes", longest + '\0', QString::fromLatin1(longest)},
      {"4,097 bytes", longest + "a" + '\0', QString()},
      {"no NUL", QByteArray("/a"), QString()},
      {"empty", QByteArray("\0", 1), QString()},
      {"not UTF-8", QByteArray("/\xff\xfe\0", 4), QString()},
  };
  // Each message is checked on its own, with the case name shown on failure.
  for (const auto &c : cases)
    EXPECT_EQ(VnInstanceMessagePath(c.Message), c.Path) << c.Name;
}

/// Runs `send` on a thread of its own (it blocks until the server answers)
/// while this thread's event loop lets the server answer.
template <typename F> auto SendBeside(F send) {
  // The call runs on a thread of its own. Polling every 5 ms keeps this thread's event loop
  // serving the server until the call ends.
  auto sent = std::async(std::launch::async, send);
  while (sent.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    QCoreApplication::processEvents();
  // Yields the call's value, or rethrows whatever the call threw.
  return sent.get();
}

// Checks first that handing fails with no server, then that a listening server passes the bookmark
// to the window. It also checks that malformed messages get no answer and no signal, and that a
// second listener on the same name fails.
TEST_F(VnBookmarkWindow, ASecondStartHandsItsBookmarkToTheRunningWindow) {
  const QString path = WriteProjectFile(QStringLiteral("p.v7p"));
  const QString bookmark =
      WriteBookmark(QStringLiteral("b.vnzbookmark"), path, QStringLiteral("b.rc"), QStringLiteral("B1"));
  const QString name = Path(QStringLiteral("instance.sock"));
  // With no server on the name, handing gives up within 500 ms and returns false, so a second
  // start runs as a normal program.
  EXPECT_FALSE(VnHandToRunningInstance(name, bookmark, 500)); // none runs: the second starts as usual

  Show();
  TVnInstanceServer server;
  ASSERT_TRUE(server.Listen(name));
  // The window is the receiver context, so the connection ends if the window goes away.
  QObject::connect(&server, &TVnInstanceServer::BookmarkReceived, FWindow.get(),
                   [this](const QString &file) { FWindow->Bookmarks().OpenBookmark(file); });
  // The sender waits for the server's answer, so it must run beside this thread's event loop.
  EXPECT_TRUE(SendBeside([&] { return VnHandToRunningInstance(name, bookmark); }));
  // Polls until the bookmark's project has opened, since the receipt is handled through events.
  QTRY_COMPARE(Project().FileName(), path);
  EXPECT_EQ(Project().Targets().ItemIndex(), 1);
  EXPECT_EQ(FocusedName(), QStringLiteral("B1"));

  // What is no message of ours is ignored, unanswered.
  QSignalSpy received(&server, &TVnInstanceServer::BookmarkReceived);
  // Each message is malformed in one way: it is longer than the limit, it is not UTF-8, or it is
  // empty.
  for (const QByteArray &message :
       {QByteArray(5000, 'a') + '\0', QByteArray("/\xff.vnzbookmark\0", 14), QByteArray("\0", 1)}) {
    const QByteArray answer = SendBeside([&] {
      // A raw socket sends the bytes, then waits up to 300 ms for a reply that should never come.
      QLocalSocket socket;
      socket.connectToServer(name);
      socket.waitForConnected(1000);
      socket.write(message);
      socket.waitForBytesWritten(1000);
      socket.waitForReadyRead(300);
      return socket.readAll();
    });
    EXPECT_TRUE(answer.isEmpty());
  }
  // Lets any queued signal arrive before the spy is counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(received.size(), 0);
  // A second server on the same name leaves it to the one that answers.
  TVnInstanceServer second;
  // Listen refuses a name that a running server already answers on.
  EXPECT_FALSE(second.Listen(name));
}

} // namespace
