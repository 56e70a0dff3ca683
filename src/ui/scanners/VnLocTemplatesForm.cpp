/*
 * Shows the templates from VnReadLocTemplates in a three-column tree with one top-level item per
 * entry in the same order, so a row index is also an index into FTemplates. Unusable templates are
 * greyed and cannot be selected, which keeps SelectedPath empty and the OK button disabled for
 * them. A double click on any row goes through Confirm, which either accepts or shows the
 * unsupported scanner warning. Help comes from the Help button or F1, both through the replaceable
 * ShowHelp.
 */
#include "ui/scanners/VnLocTemplatesForm.h"

#include "ui/help/VnHelp.h"

#include "core/VnMessages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TVnLocTemplatesForm::TVnLocTemplatesForm(const QStringList &installedScanners, QWidget *parent, const QString &folder)
    : QDialog(parent), FTemplates(VnReadLocTemplates(folder, installedScanners)), FList(new QTreeWidget(this)),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this)) {
  setWindowTitle(QStringLiteral("Localization Templates"));
  auto *label = new QLabel(QStringLiteral("Select template for the project:"), this);
  label->setBuddy(FList);
  FList->setHeaderLabels({QStringLiteral("Template"), QStringLiteral("Scanner Name"), QStringLiteral("Description")});
  FList->setRootIsDecorated(false);
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  Fill();

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(FList, 1);
  layout->addWidget(FButtons);

  ShowHelp = [this] { VnShowHelp(hcLocTemplates, this); };
  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FButtons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelp(); });
  connect(FList, &QTreeWidget::itemSelectionChanged, this, &TVnLocTemplatesForm::UpdateButtons);
  connect(FList, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { Confirm(FList->indexOfTopLevelItem(item)); });
  // Nothing is selected yet, so the OK button starts disabled.
  UpdateButtons();
  resize(600, 340);
}

void TVnLocTemplatesForm::Fill() {
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (const TVnLocTemplate &entry : FTemplates) {
    auto *item = new QTreeWidgetItem(FList, {entry.FileName, entry.Scanner, entry.Description});
    item->setToolTip(0, entry.Path);
    item->setToolTip(2, entry.Description); // a reason for an unreadable file may be long
    if (entry.Usable)
      continue;
    // Still enabled: a double click must reach it to explain the grey.
    item->setFlags(Qt::ItemIsEnabled);
    for (int column = 0; column < FList->columnCount(); ++column)
      item->setForeground(column, grey);
  }
  FList->resizeColumnToContents(0);
  FList->resizeColumnToContents(1);
}

QPushButton *TVnLocTemplatesForm::OkButton() const { return FButtons->button(QDialogButtonBox::Ok); }

QString TVnLocTemplatesForm::SelectedPath() const {
  const QList<QTreeWidgetItem *> selected = FList->selectedItems();
  if (selected.isEmpty())
    return {};
  const int row = FList->indexOfTopLevelItem(selected.first());
  // A selected row that is not usable also gives an empty path, which keeps OK disabled.
  return row >= 0 && FTemplates[std::size_t(row)].Usable ? FTemplates[std::size_t(row)].Path : QString();
}

void TVnLocTemplatesForm::UpdateButtons() { OkButton()->setEnabled(!SelectedPath().isEmpty()); }

void TVnLocTemplatesForm::Confirm(int row) {
  // Rows out of range, such as -1 for an item that is not top level, do nothing.
  if (row < 0 || row >= int(FTemplates.size()))
    return;
  const TVnLocTemplate &entry = FTemplates[std::size_t(row)];
  if (!entry.Usable) {
    const TVnMessage message = VnUnsupportedScannerMessage(entry.Scanner);
    VnMessageDlg(message.Text, message.Type, message.Buttons, message.HelpContext, message.Caption);
    return;
  }
  // Makes the row current, and with single selection also selected, before accepting, so
  // SelectedPath returns this template after the dialog closes.
  FList->setCurrentItem(FList->topLevelItem(row));
  accept();
}

void TVnLocTemplatesForm::keyPressEvent(QKeyEvent *event) {
  // F1 opens help through ShowHelp; every other key keeps QDialog's own handling.
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

#include "moc_VnLocTemplatesForm.cpp"
