#pragma once

#include <QMenu>

class TVnCommandList;

/// The grid's pop-up menu on a right click on a row: the clipboard commands,
/// then whatever submenus other parts of the window add to it (bookmarks and
/// later ones), each after a separator of its own.
class TVnGridRowMenu : public QMenu {
  Q_OBJECT
public:
  /// Fills the menu with the clipboard commands of `commands` (not owned;
  /// the actions stay theirs and keep their states).
  explicit TVnGridRowMenu(TVnCommandList &commands, QWidget *parent = nullptr);
};
