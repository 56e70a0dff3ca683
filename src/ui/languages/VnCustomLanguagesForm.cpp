/*
 * Edits the custom languages of a store through a two-column list, and touches the store only when
 * OK is pressed. Reload fills the list once from the store. Add, Edit and Remove change only the
 * list's items, going through the FEditEntry hook, which defaults to ShowEditEntry. Lines reads
 * the items back in row order. accept runs SaveLines inside VnRunCommand: it sets the store's
 * entries, saves them and puts the old entries back if saving throws EVnError, so the dialog
 * closes only after a save that worked.
 */
#include "ui/languages/VnCustomLanguagesForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/languages/VnEditCustomLanguageForm.h"

#include "core/VnError.h"
#include "core/VnMessages.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indices: the visible name in column 0, the ISO code in column 1.
enum { colName, colCode };

} // namespace

TVnCustomLanguagesForm::TVnCustomLanguagesForm(QWidget *parent)
    : TVnCustomLanguagesForm(VnCustomLanguages(), parent) {}

TVnCustomLanguagesForm::TVnCustomLanguagesForm(TVnCustomLanguages &store, QWidget *parent)
    : QDialog(parent), FStore(store), FEditEntry(&ShowEditEntry), FList(new QTreeWidget),
      FAdd(new QPushButton(QStringLiteral("&Add"))), FEdit(new QPushButton(QStringLiteral("&Edit"))),
      FRemove(new QPushButton(QStringLiteral("&Remove"))),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName(QStringLiteral("CustomLanguagesForm"));
  setWindowTitle(QStringLiteral("Custom languages"));
  resize(440, 320);

  FList->setObjectName(QStringLiteral("Languages"));
  FList->setHeaderLabels({QStringLiteral("Visible Name"), QStringLiteral("ISO Code")});
  FList->setRootIsDecorated(false);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The name takes the room the code leaves; no sideways scrolling for two columns.
  FList->header()->setStretchLastSection(false);
  FList->header()->setSectionResizeMode(colName, QHeaderView::Stretch);
  FList->header()->setSectionResizeMode(colCode, QHeaderView::Interactive);
  // The code column starts at 110 pixels and the user can resize it; the name column takes
  // whatever width is left.
  FList->header()->resizeSection(colCode, 110);
  // Action buttons are pressed on purpose, never by Enter.
  for (QPushButton *button : {FAdd, FEdit, FRemove})
    button->setAutoDefault(false);

  auto *side = new QVBoxLayout;
  side->addWidget(FAdd);
  side->addWidget(FEdit);
  side->addWidget(FRemove);
  side->addStretch();
  auto *body = new QHBoxLayout;
  body->addWidget(FList, 1);
  body->addLayout(side);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(FButtons);

  connect(FButtons, &QDialogButtonBox::accepted, this, &TVnCustomLanguagesForm::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FAdd, &QPushButton::clicked, this, &TVnCustomLanguagesForm::AddLine);
  connect(FEdit, &QPushButton::clicked, this, &TVnCustomLanguagesForm::EditLine);
  connect(FRemove, &QPushButton::clicked, this, &TVnCustomLanguagesForm::RemoveLines);
  connect(FList, &QTreeWidget::itemSelectionChanged, this, &TVnCustomLanguagesForm::UpdateButtons);
  connect(FList, &QTreeWidget::itemDoubleClicked, this, &TVnCustomLanguagesForm::EditLine);
  Reload();
}

void TVnCustomLanguagesForm::Reload() {
  FList->clear();
  for (const TVnCustomLanguage &entry : FStore.Entries())
    AppendLine(entry);
  if (FList->topLevelItemCount() > 0)
    FList->setCurrentItem(FList->topLevelItem(0));
  UpdateButtons();
}

void TVnCustomLanguagesForm::AppendLine(const TVnCustomLanguage &entry) {
  new QTreeWidgetItem(FList, {entry.Name, entry.Code});
}

QList<TVnCustomLanguage> TVnCustomLanguagesForm::Lines() const {
  QList<TVnCustomLanguage> lines;
  for (int row = 0; row < FList->topLevelItemCount(); ++row) {
    const QTreeWidgetItem *item = FList->topLevelItem(row);
    // TVnCustomLanguage is built with the code first and the name second, the reverse of the
    // column order.
    lines.append({item->text(colCode), item->text(colName)});
  }
  return lines;
}

void TVnCustomLanguagesForm::UpdateButtons() {
  const bool selected = !FList->selectedItems().isEmpty();
  FEdit->setEnabled(selected);
  FRemove->setEnabled(selected);
}

std::optional<TVnCustomLanguage> TVnCustomLanguagesForm::ShowEditEntry(const TVnCustomLanguage &entry,
                                                                       QWidget *parent) {
  TVnEditCustomLanguageForm form(parent);
  // An entry with both parts empty counts as new, so the edit dialog keeps its own starting
  // fields; AddLine passes such an entry.
  if (!entry.Code.isEmpty() || !entry.Name.isEmpty())
    form.SetEntry(entry.Code, entry.Name);
  if (form.exec() != QDialog::Accepted)
    return std::nullopt;
  return TVnCustomLanguage{form.Code(), form.Name()};
}

void TVnCustomLanguagesForm::AddLine() {
  const std::optional<TVnCustomLanguage> entry = FEditEntry({}, this);
  if (!entry)
    return;
  AppendLine(*entry);
  // The new line is placed at the end and made current and selected; no check for a duplicate code
  // or name is made here.
  FList->setCurrentItem(FList->topLevelItem(FList->topLevelItemCount() - 1));
}

void TVnCustomLanguagesForm::EditLine() {
  QTreeWidgetItem *item = FList->currentItem();
  // With extended selection the current item can be unselected, for example after Ctrl+click; Edit
  // then does nothing.
  if (!item || !item->isSelected())
    return;
  const std::optional<TVnCustomLanguage> entry = FEditEntry({item->text(colCode), item->text(colName)}, this);
  if (!entry)
    return;
  item->setText(colName, entry->Name);
  item->setText(colCode, entry->Code);
}

void TVnCustomLanguagesForm::RemoveLines() {
  const QList<QTreeWidgetItem *> selected = FList->selectedItems();
  // The selection is copied first, and deleting a QTreeWidgetItem takes it out of the list, so the
  // loop does not walk a list that is changing.
  for (QTreeWidgetItem *item : selected)
    delete item;
  UpdateButtons();
}

void TVnCustomLanguagesForm::accept() {
  bool saved = false;
  // saved changes only when SaveLines returns true inside the command, so the dialog closes only
  // after the store was saved.
  VnRunCommand([&] { saved = SaveLines(); });
  if (saved)
    QDialog::accept();
}

bool TVnCustomLanguagesForm::SaveLines() {
  // The old entries are kept so that a failed save puts the store back as it was before OK.
  const QList<TVnCustomLanguage> before = FStore.Entries();
  FStore.SetEntries(Lines());
  try {
    FStore.Save();
  } catch (const EVnError &error) {
    FStore.SetEntries(before);
    // The message names the store's file and gives the error's own text on the next line.
    VnMessageDlg(QStringLiteral("The custom languages could not be saved to %1.\r\n%2")
                     .arg(FStore.FileName(), error.Message()),
                 TVnMsgType::Error);
    return false;
  }
  return true;
}

#include "moc_VnCustomLanguagesForm.cpp"
