// The dialog commands: one handler shows the dialog registered under each
// command's tag; the window registers the dialogs that exist.

#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/commands/VnDialogCommands.h"
#include "ui/help/VnTipsForm.h"
#include "ui/shell/VnMainForm.h"

#include "core/VnError.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Each catalogue entry, tags 1 to 10, shows the dialog registered under its tag when its command
// runs, and AfterDialog follows every dialog shown.
TEST(VnDialogCommands, EachCommandShowsTheDialogOfItsTagThenTheWindowRepaints) {
  TVnCommandList commands;
  TVnDialogCommands dialogs(commands);
  QList<int> shown;
  int repaints = 0;
  dialogs.AfterDialog = [&] { ++repaints; };
  // One owner keeps all ten registrations alive for the whole test.
  QObject owner;
  for (const TVnDialogCommand &command : VnDialogCommands()) {
    const int tag = int(command.Tag);
    dialogs.SetDialog(command.Tag, &owner, [&shown, tag] { shown.append(tag); });
  }
  TVnCommandState state;
  state.Opened = true;
  // A dialog command needs its ready bit, and a project dialog also needs Opened, so both are set
  // to enable all ten.
  state.DialogsReady = dialogs.ReadyMask();
  commands.ApplyRules(state);
  for (const TVnDialogCommand &command : VnDialogCommands())
    commands.Action(QLatin1String(command.Command))->trigger();
  // Dialogs show in the catalogue's order, once each.
  EXPECT_EQ(shown, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(repaints, 10);

  // Tags outside 1 to 10 throw EVnAssertion and cause no repaint.
  EXPECT_THROW(dialogs.Show(0), EVnAssertion);
  EXPECT_THROW(dialogs.Show(11), EVnAssertion);
  EXPECT_EQ(repaints, 10);
}

TEST(VnDialogCommands, ADialogGoesWithWhatRegisteredItAndItsCommandIsDisabledThen) {
  TVnCommandList commands;
  TVnDialogCommands dialogs(commands);
  int repaints = 0;
  dialogs.AfterDialog = [&] { ++repaints; };
  int first = 0, second = 0;
  auto early = std::make_unique<QObject>();
  QObject late;
  dialogs.SetDialog(TVnDialogTag::Filter, early.get(), [&] { ++first; });
  // A second registration under the same tag replaces the first, and destroying the first owner
  // does not remove its replacement.
  dialogs.SetDialog(TVnDialogTag::Filter, &late, [&] { ++second; }); // replaces the first
  early.reset(); // leaves the later registration alone
  ASSERT_TRUE(dialogs.Ready(TVnDialogTag::Filter));
  dialogs.Show(int(TVnDialogTag::Filter));
  EXPECT_EQ(std::pair(first, second), std::pair(0, 1));

  auto owner = std::make_unique<QObject>();
  dialogs.SetDialog(TVnDialogTag::Tips, owner.get(), [] {});
  // Filter's ready bit is 1 << 8 and Tips' is 1 << 9. Destroying an owner clears its bit.
  EXPECT_EQ(dialogs.ReadyMask(), (1u << 8) | (1u << 9));
  owner.reset();
  EXPECT_EQ(dialogs.ReadyMask(), 1u << 8);
  // With its owner gone, Tips shows nothing, so repaints stays at 1 from the Filter dialog.
  dialogs.Show(int(TVnDialogTag::Tips)); // nothing to show: no repaint either
  EXPECT_EQ(repaints, 1);

  TVnCommandState state;
  state.DialogsReady = dialogs.ReadyMask();
  EXPECT_TRUE(VnCommandAvailable(QStringLiteral("aViewFilter"), state));
  EXPECT_FALSE(VnCommandAvailable(QStringLiteral("aHelpTip"), state));
}

TEST(VnDialogCommands, ProjectDialogsNeedAnOpenProjectTheOthersOnlyTheirDialog) {
  TVnCommandState closed;
  // All ready bits are set, so only Opened makes a difference here.
  closed.DialogsReady = ~0u;
  TVnCommandState open = closed;
  open.Opened = true;
  for (const char *name : {"aFileImport", "aFileExport", "aFileExchange", "aProjectExclude", "aProjectInfo"}) {
    EXPECT_FALSE(VnCommandAvailable(QLatin1String(name), closed)) << name;
    EXPECT_TRUE(VnCommandAvailable(QLatin1String(name), open)) << name;
  }
  for (const char *name : {"aToolsOptions", "aToolsImporters", "aToolsTM", "aViewFilter", "aHelpTip"})
    EXPECT_TRUE(VnCommandAvailable(QLatin1String(name), closed)) << name;
}

class VnDialogCommandsWindow : public VnUiTest {};

// The window registers the seven dialogs it has, and the other three commands stay unavailable.
TEST_F(VnDialogCommandsWindow, TheWindowRegistersTheDialogsThatExist) {
  TMainForm window(Start());
  ASSERT_TRUE(FData->OpenProject(WriteProject(QStringLiteral("p.v7p"))));
  TVnCommandList &commands = FData->Commands();
  for (const char *name :
       {"aToolsOptions", "aToolsImporters", "aToolsTM", "aViewFilter", "aHelpTip", "aProjectInfo", "aProjectExclude"})
    EXPECT_TRUE(commands.Available(QLatin1String(name))) << name;
  // Their features have not come yet.
  for (const char *name : {"aFileImport", "aFileExport", "aFileExchange"})
    EXPECT_FALSE(commands.Available(QLatin1String(name))) << name;
}

TEST(VnTipsForm, NextAndPreviousGoRoundTheTips) {
  const int count = int(VnTips().size());
  ASSERT_GT(count, 1);
  // Starting at the last tip shows that Next wraps round to the first one.
  TVnTipsForm form(nullptr, count - 1);
  auto *text = form.findChild<QLabel *>(QStringLiteral("TipText"));
  form.findChild<QPushButton *>(QStringLiteral("NextTip"))->click();
  EXPECT_EQ(form.Current(), 0);
  EXPECT_EQ(text->text(), VnTips().first());
  form.findChild<QPushButton *>(QStringLiteral("PreviousTip"))->click();
  EXPECT_EQ(form.Current(), count - 1);
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("TipCounter"))->text(),
            QStringLiteral("Tip %1 of %1").arg(count));
  // A start index past the end wraps round as well: count + 2 gives 2.
  EXPECT_EQ(TVnTipsForm(nullptr, count + 2).Current(), 2);
}

} // namespace
