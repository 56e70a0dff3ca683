/*
 * Fills a pop-up menu with clipboard actions looked up by name in the command list, in a fixed
 * order and split into two groups by one separator.
 */
#include "ui/grid/VnGridRowMenu.h"

#include "ui/commands/VnCommandCatalogue.h"

#include <QAction>

TVnGridRowMenu::TVnGridRowMenu(TVnCommandList &commands, QWidget *parent) : QMenu(parent) {
  setObjectName(QStringLiteral("GridRowMenu"));
  // Empty names stand for separators.
  const char *const items[] = {
      "aEditCut", "aEditCopy",     "aEditPaste",    "aEditPasteNative", "aEditClear",
      "",         "aEditCopyLink", "aEditCopyRows", "aEditPasteExcel",  "aEditPasteSelected"};
  for (const char *name : items) {
    // Testing the first character finds an empty name without building a string from it.
    if (*name == '\0')
      addSeparator();
    else
      addAction(commands.Action(QLatin1String(name)));
  }
}

#include "moc_VnGridRowMenu.cpp"
