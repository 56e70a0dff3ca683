#include "ui/filter/VnFilterConfigForm.h"

#include "ui/filter/VnFilterMenu.h"
#include "ui/help/VnHelp.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

/// The menu items the "Other" tab offers, by caption.
const char *const kOtherTabItems[] = {"Show Rows with Read-only State",
                                      "Show Only Rows with the Same Native Text and Different Translations"};

} // namespace

TVnFilterConfigForm::TVnFilterConfigForm(TVnFilterMenu &menu, QWidget *parent)
    : QDialog(parent), FMenu(menu) {
  setObjectName(QStringLiteral("FilterConfigForm"));
  setWindowTitle(QStringLiteral("Filter Configuration"));
  ShowHelp = [this] { VnShowHelpKeyword(QLatin1String(kHelpKeyword), this); };

  // The row and translation statuses have their own submenus; this layout
  // leaves the dialog one tab.
  FTabs = new QTabWidget;
  FList = new QListWidget;
  FList->setObjectName(QStringLiteral("FilterCheckList"));
  // Each entry records its item's check mark as the dialog opened; the user
  // changes the records, and OK hands the changes to the items.
  for (const char *caption : kOtherTabItems) {
    const QAction *item = FMenu.CheckItem(QLatin1String(caption));
    if (!item)
      continue;
    auto *entry = new QListWidgetItem(item->text(), FList);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    entry->setCheckState(item->isChecked() ? Qt::Checked : Qt::Unchecked);
  }
  FTabs->addTab(FList, QStringLiteral("Other"));

  auto *buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("Help"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
    if (ShowHelp)
      ShowHelp();
  });
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FTabs);
  layout->addWidget(buttons);
  const int textWidth = FList->fontMetrics().horizontalAdvance(QLatin1String(kOtherTabItems[1]));
  resize(textWidth + 100, 200);
}

void TVnFilterConfigForm::accept() {
  for (int row = 0; row < FList->count(); ++row) {
    const QListWidgetItem *entry = FList->item(row);
    QAction *item = FMenu.CheckItem(entry->text());
    if (item && item->isChecked() != (entry->checkState() == Qt::Checked))
      item->trigger();
  }
  QDialog::accept();
}

#include "moc_VnFilterConfigForm.cpp"
