#include "ui/shell/VnWindowKeys.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnMainForm.h"
#include "ui/shell/VnShell.h"
#include "ui/tree/VnTargetsVST.h"

#include "core/VnFolders.h"
#include "core/VnMessages.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace {

// How many rows Alt+Page Down and Alt+Page Up move, as Ctrl+Page Down does in the translation editor.
constexpr int kWindowPageRows = 20;

bool IsInside(const QWidget *widget, const QWidget *area) {
  return widget && area && area->isAncestorOf(widget);
}

} // namespace

QString VnTutorialFileName() {
  return SharedApplicationFolder() + QStringLiteral("help/tutorial.html");
}

TVnWindowKeys::TVnWindowKeys(TVnDataModule &data, TMainForm &window)
    : QObject(&window), FData(data), FWindow(window) {
  ConnectRowKeys();
  ConnectHiddenCommandKeys();
  TVnCommandList &commands = FData.Commands();
  commands.OnTriggered(QStringLiteral("aCtrlTab"), this, [] { NextPage(QApplication::focusWidget()); });
  commands.OnTriggered(QStringLiteral("aHelpTutorial"), this, [this] { OpenTutorial(); });
  commands.OnTriggered(QStringLiteral("aSwitchDataGroup"), this, [this] {
    TVnGridVST &grid = *FWindow.Grid();
    if (grid.FocusedRow() < 0 && grid.Model().rowCount() > 0)
      grid.FocusRow(0);
    const int row = grid.FocusedRow();
    const QString context = row >= 0 ? FData.Project().GetRowValue(row, rfName) : QString();
    FWindow.Tree()->SwitchDataGroup(context);
  });
  // Esc belongs to the grid and the translation area only: elsewhere (an
  // in-place edit, the filter box, a dialog) it keeps its own meaning.
  QAction *esc = commands.Action(QStringLiteral("aFocusSwitch"));
  esc->setShortcutContext(Qt::WidgetShortcut);
  FWindow.Grid()->addAction(esc);
  if (QWidget *editors = FWindow.findChild<QWidget *>(QStringLiteral("Editors")))
    for (QWidget *field : editors->findChildren<QWidget *>())
      if (field->focusPolicy() != Qt::NoFocus)
        field->addAction(esc);
  commands.OnTriggered(QStringLiteral("aFocusSwitch"), this, [this] { SwitchFocus(); });
}

void TVnWindowKeys::ConnectRowKeys() {
  TVnCommandList &commands = FData.Commands();
  const std::pair<const char *, int> moves[] = {
      {"aRowPrevious", -1},
      {"aRowNext", 1},
      {"aGridPageUp", -kWindowPageRows},
      {"aGridPageDown", kWindowPageRows},
  };
  for (const auto &[name, offset] : moves) {
    const int by = offset;
    commands.OnTriggered(QLatin1String(name), this, [this, by] { FWindow.Grid()->MoveFocus(by); });
  }
  for (const char *name :
       {"aRowPrevious", "aRowNext", "aGridPageUp", "aGridPageDown", "aCtrlTab", "aSwitchDataGroup"})
    FWindow.addAction(commands.Action(QLatin1String(name)));
}

void TVnWindowKeys::ConnectHiddenCommandKeys() {
  // A hidden action's own key is off; a command hidden from the menus still
  // runs from its key while it is enabled. The window's key stands in while
  // the command is hidden and steps back when it is shown, so that one key
  // never has two owners.
  for (const TVnCommandSpec &spec : VnCommandTable()) {
    if (!(spec.Flags & cfHidden) || !*spec.Shortcut || (spec.Flags & (cfSeparator | cfSubmenu)))
      continue;
    QAction *command = FData.Commands().Action(QLatin1String(spec.Name));
    auto *key = new QShortcut(command->shortcut(), &FWindow);
    key->setObjectName(QLatin1String(spec.Name));
    key->setEnabled(!command->isVisible());
    connect(command, &QAction::changed, key, [key, command] { key->setEnabled(!command->isVisible()); });
    TVnCommandList &commands = FData.Commands();
    connect(key, &QShortcut::activated, command, [&commands, command] {
      // Qt keeps a hidden action disabled and trigger() then does nothing:
      // the rules say whether the command may run, and its handlers hear it.
      if (commands.Available(command->objectName()))
        emit command->triggered(command->isChecked());
    });
  }
}

void TVnWindowKeys::SwitchFocus() {
  TVnGridVST *grid = FWindow.Grid();
  QWidget *editors = FWindow.findChild<QWidget *>(QStringLiteral("Editors"));
  QWidget *translation = FWindow.findChild<QWidget *>(QStringLiteral("TranslationEdit"));
  QWidget *focus = QApplication::focusWidget();
  if (IsInside(focus, editors)) {
    grid->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  if (focus == grid && translation && translation->isVisible())
    translation->setFocus(Qt::ShortcutFocusReason);
}

void TVnWindowKeys::NextPage(QWidget *focus) {
  for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
    auto *pages = qobject_cast<QTabWidget *>(widget);
    if (!pages || pages->count() == 0)
      continue;
    pages->setCurrentIndex((pages->currentIndex() + 1) % pages->count());
    return;
  }
}

void TVnWindowKeys::OpenTutorial() {
  const QString file = VnTutorialFileName();
  if (!QFileInfo(file).isFile()) {
    VnMessageDlg(QStringLiteral("The tutorial is not installed."), TVnMsgType::Information);
    return;
  }
  OpenWithShell(file);
}

#include "moc_VnWindowKeys.cpp"
