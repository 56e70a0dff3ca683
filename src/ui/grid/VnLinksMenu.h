#pragma once

// The "Links" submenu of the translation editor: one item per placeholder of
// the focused row's native text, each inserting that placeholder into the
// translation at the caret.

#include <QList>
#include <QString>

class QMenu;
class QTextEdit;
class TVnGridVST;
class TVnRichEdit;
class TVnV7Project;

/// One item of the "Links" submenu.
struct TVnLinkItem {
  QString Caption;
  /// The whole placeholder the item inserts.
  QString Placeholder;
  bool operator==(const TVnLinkItem &) const = default;
};

/// The items for the placeholders of `native`, in text order and numbered
/// from 1: a link names the row of its context in the current view with its
/// shortened native text and translation, or is "(invalid)" when the view
/// has no such row; a read-only placeholder shows its fragment as the grid
/// does (the payload's bytes as UTF-8). Other markers get no item but keep
/// their number.
QList<TVnLinkItem> VnLinkItems(TVnV7Project &project, const QString &native);

/// Adds the "Links" submenu for the grid's focused row to `menu`; its items
/// insert into `editor` at the caret, replacing a selection.
void VnAddLinksMenu(QMenu &menu, TVnGridVST &grid, QTextEdit &editor);

/// Gives the translation editor's context menu its "Links" submenu (the
/// other text editors have none).
void VnConnectLinksMenu(TVnGridVST &grid, TVnRichEdit &translation);
