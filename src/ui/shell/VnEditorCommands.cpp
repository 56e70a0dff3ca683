/*
 * Routes Undo and Redo either to the project's history or to the translation editor, depending on
 * whether the grid holds the focus. It also binds the spell-check action to the editor and to the
 * configuration's SpellCheck flag. VnConnectEditorCommands installs the handlers and the signals
 * that re-evaluate command state. VnAddEditorState computes the enabled flags with the same focus
 * test, so what a command is shown to act on and what it does act on stay the same.
 */
#include "ui/shell/VnEditorCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridVSTUI.h"
#include "ui/shell/VnDataModule.h"

#include "config/VnConfiguration.h"

#include <QAction>
#include <QApplication>

namespace {

/// Undo (0) or redo (1): of the project when the grid has the focus, else
/// of the translation editor; the editor shows the row's text again after.
void StepHistory(int kind, TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui, TVnRichEdit &translation) {
  // The project's history status is asked first, so a step with nothing left to undo or redo
  // changes nothing. FillEditors runs either way, so the editors match the focused row afterwards.
  if (grid.hasFocus()) {
    if (data.Project().GetHistoryStatus(kind))
      data.Project().PerformHistory(kind);
    ui.FillEditors();
  } else {
    kind == 0 ? translation.Undo() : translation.Redo();
  }
  // A step changes what can still be undone or redone, so availability is computed again.
  data.UpdateCommands();
}

} // namespace

void VnConnectEditorCommands(TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui, TVnRichEdit &translation) {
  TVnCommandList &commands = data.Commands();
  // kind is captured by value, so each of the two handlers keeps its own 0 or 1 after the loop
  // ends.
  for (const int kind : {0, 1})
    commands.OnTriggered(kind == 0 ? QStringLiteral("aEditUndo") : QStringLiteral("aEditRedo"), &translation,
                         [&data, &grid, &ui, &translation, kind] { StepHistory(kind, data, grid, ui, translation); });

  QAction *spelling = commands.Action(QStringLiteral("aToolsSpellCheck"));
  auto &environment = data.Config().Environment();
  // The stored setting is applied before the toggled connection exists, so this setChecked does
  // not write it back to the configuration. For the same reason the editor has to be set
  // explicitly on the next line.
  spelling->setChecked(environment.GetBool(TVnConfigBoolKey::SpellCheck));
  translation.SetSpellCheck(spelling->isChecked());
  QObject::connect(spelling, &QAction::toggled, &translation, [&translation, &environment](bool on) {
    translation.SetSpellCheck(on);
    environment.SetBool(TVnConfigBoolKey::SpellCheck, on);
  });

  // What Undo acts on follows the focus.
  QObject::connect(qApp, &QApplication::focusChanged, &translation, [&data] { data.UpdateCommands(); });
  // Typing in the editor changes CanUndo while the focus stays put, so focus changes alone would
  // not keep Undo current.
  QObject::connect(&translation, &TVnRichEdit::HistoryChanged, &data, &TVnDataModule::UpdateCommands);
}

void VnAddEditorState(TVnCommandState &state, TVnDataModule &data, const TVnGridVST &grid,
                      const TVnRichEdit &translation) {
  // This is the same test StepHistory uses. A disabled translation editor never offers Undo or
  // Redo, whatever its history holds.
  if (grid.hasFocus()) {
    state.CanUndo = data.Project().GetHistoryStatus(0);
    state.CanRedo = data.Project().GetHistoryStatus(1);
  } else {
    state.CanUndo = translation.isEnabled() && translation.CanUndo();
    state.CanRedo = translation.isEnabled() && translation.CanRedo();
  }
  state.SpellingOffered = translation.HasDictionaries();
}
