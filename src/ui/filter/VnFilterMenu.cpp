#include "ui/filter/VnFilterMenu.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/filter/VnFilterRules.h"
#include "ui/grid/VnFilterConfig.h"

#include <QAction>

TVnFilterMenu::TVnFilterMenu(TVnCommandList &commands, TVnFilterConfig &config, QWidget *parent)
    : QMenu(parent), FConfig(config) {
  setObjectName(QStringLiteral("FilterMenu"));
  for (const char *name : kVnFilterModeCommands)
    addAction(commands.Action(QLatin1String(name)));
  // Everything below the modes is hidden in this layout, but stays in place
  // and working for the program.
  QList<QAction *> hidden{addSeparator()};
  QMenu *rowStatuses = addMenu(QStringLiteral("Filter by Row Statuses"));
  QMenu *transStatuses = addMenu(QStringLiteral("Filter by Translation Statuses"));
  hidden << rowStatuses->menuAction() << transStatuses->menuAction();
  for (const TVnFilterCheckItem &spec : VnFilterCheckItems()) {
    QMenu *place = spec.Place == TVnFilterItemPlace::RowStatuses           ? rowStatuses
                   : spec.Place == TVnFilterItemPlace::TranslationStatuses ? transStatuses
                                                                           : this;
    QAction *item = place->addAction(QLatin1String(spec.Caption));
    item->setCheckable(true);
    item->setChecked(spec.Checked(FConfig));
    // The check mark has already changed when triggered reports it.
    connect(item, &QAction::triggered, this, [this, &spec](bool checked) { spec.Apply(FConfig, checked); });
    FCheckItems.append(item);
    if (place == this)
      hidden.append(item);
  }
  hidden.append(addSeparator());
  // An item of its own: hiding it must not hide the command in the View menu.
  QAction *configure = commands.Action(QStringLiteral("aViewFilter"));
  QAction *configureItem = addAction(configure->icon(), configure->text());
  connect(configureItem, &QAction::triggered, configure, &QAction::trigger);
  hidden.append(configureItem);
  for (QAction *action : hidden)
    action->setVisible(false);
}

QAction *TVnFilterMenu::CheckItem(const QString &caption) const {
  for (QAction *item : FCheckItems)
    if (item->text() == caption)
      return item;
  return nullptr;
}

void TVnFilterMenu::MatchChecks() {
  // One refresh of the grid for all the clicks.
  const TVnFilterConfigUpdate update(FConfig);
  const std::vector<TVnFilterCheckItem> &specs = VnFilterCheckItems();
  for (int i = 0; i < FCheckItems.size(); ++i)
    if (FCheckItems[i]->isChecked() != specs[std::size_t(i)].Checked(FConfig))
      FCheckItems[i]->trigger();
}

#include "moc_VnFilterMenu.cpp"
