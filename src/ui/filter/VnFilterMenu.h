#pragma once

#include <QList>
#include <QMenu>

class TVnCommandList;
class TVnFilterConfig;

/// The filter menu: the three filtering modes (the catalogue's commands),
/// the row-status and translation-status submenus, the check items, and
/// "Configure &Filter...". Each check item sets its part of the filter state
/// from its check mark when clicked. In this layout every item after the
/// modes is hidden; the items still work when the program clicks them (the
/// filter configuration dialog does).
class TVnFilterMenu : public QMenu {
  Q_OBJECT
public:
  /// `commands` and `config` are not owned and outlive the menu.
  TVnFilterMenu(TVnCommandList &commands, TVnFilterConfig &config, QWidget *parent = nullptr);

  /// The check item captioned `caption` (anywhere in the menu); null when none.
  QAction *CheckItem(const QString &caption) const;
  /// The check items in menu order.
  const QList<QAction *> &CheckItems() const { return FCheckItems; }

  /// Clicks every check item whose check mark does not say what the state
  /// does. A click runs the item's normal effect, so the state stays as it was.
  void MatchChecks();

private:
  TVnFilterConfig &FConfig; // not owned
  QList<QAction *> FCheckItems;
};
