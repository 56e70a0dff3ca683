/*
 * A dialog that edits a detached copy of the project's exclude section, FCopy, and writes it back
 * only through WriteBack. The system-wide check boxes write attributes of the copy's root as they
 * are toggled. Two lists show the rules by native text, split by their wildcard flag; each tree
 * item stores a pointer to its XML rule in Qt::UserRole, so edits go straight to the copy.
 * FShowing is set while the form fills controls from the copy, so the change handlers do not write
 * those values back. Any change to the copy's rules is followed by FillList, which rebuilds the
 * items.
 */
#include "ui/exclude/VnExcludeManagerForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/help/VnHelp.h"

#include "tools/VnExcludeFiles.h"
#include "tools/VnExcludeRules.h"

#include "project/VnV7Project.h"

#include "core/VnMessages.h"
#include "core/VnPaths.h"
#include "core/VnXml.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text a newly added rule starts with. EditChanged does not write this exact text.
const QLatin1String kNewRule("New excluded string");
const QLatin1String kAllTargets("<all targets>");
const QLatin1String kTargetSpecific("<Target specific>");
constexpr int kExcludeHelpContext = 2024;

// The non-printing characters the dialog offers, in list order.
struct TUnprintableItem {
  const char *Caption;
  char32_t Code;
};
// The order must match the rows of FUnprintable: row i stands for kUnprintableItems[i].Code.
constexpr TUnprintableItem kUnprintableItems[] = {
    {"Space character", 32},          {"Tab character", 9},  {"Carriage Return character (CR)", 13},
    {"Line Feed character (LF)", 10}, {"Null character", 0},
};

// A missing or unparsable attribute counts as false.
bool ExcludeAttrFlag(pugi::xml_node node, const char *name) {
  return VnXmlParseAttributeBool(VnXmlAttr(node, name)).value_or(false);
}

// Rebuilds the rule from the pointer FillList or AddRule stored. It is valid only while that node
// is still in the copy.
pugi::xml_node NodeOfItem(const QTreeWidgetItem *item) {
  return pugi::xml_node(
      reinterpret_cast<pugi::xml_node_struct *>(item->data(0, Qt::UserRole).value<quintptr>()));
}

} // namespace

TVnExcludeManagerForm::TVnExcludeManagerForm(TVnV7Project &project, QWidget *parent)
    : QDialog(parent), FProject(project), FTargetNames(VnTargetFileNames(project)) {
  setObjectName(QStringLiteral("ExcludeManagerForm"));
  setWindowTitle(QStringLiteral("Excluded Strings"));
  // The project's section is copied under the name "excludes". Without a section, an empty element
  // is created, so the dialog always has a root to write to.
  if (pugi::xml_node excludes = project.Sections(QStringLiteral("exclude")).Container())
    FCopy.append_copy(excludes).set_name("excludes");
  else
    FCopy.append_child("excludes");
  // Lower-cased name of the current target's file. It stays empty when no target is current, and
  // AddRule then makes new rules global.
  if (project.Targets().ItemIndex() >= 0)
    FCurrentFile = VnStoredFileName(project.GetCurrentTargetInfo().FileName).toLower();

  auto *buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  // The file buttons stand apart on the left: they act on the rules, not on the dialog.
  auto *load = new QPushButton(QStringLiteral("Load..."));
  load->setObjectName(QStringLiteral("Load"));
  auto *save = new QPushButton(QStringLiteral("Save..."));
  save->setObjectName(QStringLiteral("Save"));
  for (QPushButton *button : {load, save})
    button->setAutoDefault(false);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(load);
  bottom->addWidget(save);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [this] { VnShowHelpKeyword(QStringLiteral("VnExcludeManagerForm.htm"), this); });
  connect(load, &QPushButton::clicked, this, &TVnExcludeManagerForm::LoadFile);
  connect(save, &QPushButton::clicked, this, &TVnExcludeManagerForm::SaveFile);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(BuildSystemRules());
  layout->addWidget(BuildRowRules(), 1);
  layout->addLayout(bottom);
  // The handlers are wired before ShowSystemRules fills the boxes; ShowSystemRules sets FShowing,
  // so those toggles write nothing back.
  WireSystemRules();
  ShowSystemRules();
  FillLists();
  resize(760, 640);
}

TVnExcludeManagerForm::~TVnExcludeManagerForm() = default;

QWidget *TVnExcludeManagerForm::BuildSystemRules() {
  auto *group = new QGroupBox(QStringLiteral(" System-wide rules "));
  FEmptyNative = new QCheckBox(QStringLiteral("Native text is empty."));
  FPlaceholders = new QCheckBox(QStringLiteral("Native text contains only Vantria placeholders. "));
  FAllowSpace = new QCheckBox(QStringLiteral("Ignore whitespace differences."));
  FUserSet = new QCheckBox(QStringLiteral("Native text consists of the following characters:"));
  FPrintable = new QLineEdit;
  FUnprintable = new QListWidget;
  FEmptyNative->setObjectName(QStringLiteral("EmptyNative"));
  FPlaceholders->setObjectName(QStringLiteral("Placeholders"));
  FAllowSpace->setObjectName(QStringLiteral("AllowSpace"));
  FUserSet->setObjectName(QStringLiteral("UserSet"));
  FPrintable->setObjectName(QStringLiteral("Printable"));
  FUnprintable->setObjectName(QStringLiteral("Unprintable"));
  for (const TUnprintableItem &entry : kUnprintableItems) {
    auto *item = new QListWidgetItem(QLatin1String(entry.Caption), FUnprintable);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Five rows high: five times one row's height, plus the frame on both sides and a small margin.
  FUnprintable->setMaximumHeight(FUnprintable->sizeHintForRow(0) * 5 + 2 * FUnprintable->frameWidth() + 4);

  auto *grid = new QGridLayout(group);
  grid->addWidget(FEmptyNative, 0, 0, 1, 3);
  grid->addWidget(FPlaceholders, 1, 0, 1, 3);
  // Placed in column 1, indented under the placeholder option, which alone enables it.
  grid->addWidget(FAllowSpace, 2, 1, 1, 2);
  grid->addWidget(FUserSet, 3, 0, 1, 3);
  auto *printable = new QLabel(QStringLiteral("Printable characters:"));
  printable->setBuddy(FPrintable);
  auto *unprintable = new QLabel(QStringLiteral("Non-printing characters:"));
  unprintable->setBuddy(FUnprintable);
  grid->addWidget(printable, 4, 1);
  grid->addWidget(FPrintable, 4, 2);
  grid->addWidget(unprintable, 5, 1, Qt::AlignTop);
  grid->addWidget(FUnprintable, 5, 2);
  // Column 0 is an indent, so the controls that depend on a check box sit under it.
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(2, 1);
  return group;
}

QWidget *TVnExcludeManagerForm::BuildRowRules() {
  auto *group = new QGroupBox(QStringLiteral(" Row-specific rules "));
  FTabs = new QTabBar;
  FTabs->setObjectName(QStringLiteral("RuleTabs"));
  FTabs->setExpanding(false);
  for (const char *tab : {"Excludes by Context", "Excludes by Native", "Validation Excludes"})
    FTabs->addTab(QLatin1String(tab));
  // The lists show the rules by native text only.
  FTabs->removeTab(2);
  FTabs->removeTab(0);
  // Must be set before BuildList, which names the widgets after the flag ("Wildcards" rather than
  // "Strings").
  FLists[1].Wildcard = true;
  auto *lists = new QHBoxLayout;
  // FLists[0] holds the plain strings, FLists[1] the wildcards.
  lists->addWidget(BuildList(FLists[0], "Excluded &strings:", {"&Add", "&Remove", "&Clear"}));
  lists->addWidget(BuildList(FLists[1], "Excluded &wildcards:", {"A&dd", "R&emove", "C&lear"}));
  FString = new QLineEdit;
  FString->setObjectName(QStringLiteral("StringEdit"));
  auto *stringLabel = new QLabel(QStringLiteral("S&tring:"));
  stringLabel->setBuddy(FString);
  connect(FString, &QLineEdit::textChanged, this, &TVnExcludeManagerForm::EditChanged);
  auto *edit = new QHBoxLayout;
  edit->addWidget(stringLabel);
  edit->addWidget(FString, 1);

  auto *layout = new QVBoxLayout(group);
  layout->addWidget(FTabs);
  layout->addLayout(lists, 1);
  layout->addLayout(edit);
  return group;
}

QWidget *TVnExcludeManagerForm::BuildList(TList &list, const char *label, const QStringList &buttons) {
  const QString kind = list.Wildcard ? QStringLiteral("Wildcards") : QStringLiteral("Strings");
  auto *panel = new QWidget;
  list.Tree = new QTreeWidget;
  list.Tree->setObjectName(kind);
  list.Tree->setHeaderLabels({QStringLiteral("String"), QStringLiteral("Target")});
  list.Tree->setRootIsDecorated(false);
  list.Tree->setUniformRowHeights(true);
  list.Tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list.Tree->setContextMenuPolicy(Qt::CustomContextMenu);
  list.Tree->header()->setSectionsClickable(true);
  list.Tree->header()->setStretchLastSection(false);
  list.Tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list.Tree->header()->resizeSection(1, 110);
  list.Filter = new QLineEdit;
  list.Filter->setObjectName(kind + QStringLiteral("Filter"));
  list.Add = new QPushButton(buttons[0]);
  list.Remove = new QPushButton(buttons[1]);
  list.Clear = new QPushButton(buttons[2]);
  list.Add->setObjectName(QStringLiteral("Add") + kind);
  list.Remove->setObjectName(QStringLiteral("Remove") + kind);
  list.Clear->setObjectName(QStringLiteral("Clear") + kind);
  for (QPushButton *button : {list.Add, list.Remove, list.Clear})
    button->setAutoDefault(false);

  auto *caption = new QLabel(QLatin1String(label));
  caption->setBuddy(list.Tree);
  auto *filterLabel = new QLabel(QStringLiteral("&Filter:"));
  filterLabel->setBuddy(list.Filter);
  auto *filter = new QHBoxLayout;
  filter->addWidget(filterLabel);
  filter->addWidget(list.Filter, 1);
  auto *row = new QHBoxLayout;
  row->addWidget(list.Add);
  row->addWidget(list.Remove);
  row->addWidget(list.Clear);
  row->addStretch(1);
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption);
  layout->addWidget(list.Tree, 1);
  layout->addLayout(filter);
  layout->addLayout(row);
  WireList(list);
  return panel;
}

void TVnExcludeManagerForm::WireSystemRules() {
  // Each box is paired with the attribute of the copy's root that it sets.
  const std::pair<QCheckBox *, const char *> flags[] = {
      {FEmptyNative, "emptynative"}, {FPlaceholders, "internalplaceholders"}, {FAllowSpace, "allowspace"}};
  for (const auto &[box, attribute] : flags) {
    const char *name = attribute;
    // name points at a string literal, which lives as long as the program, so the lambda can keep
    // it.
    connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
      if (FShowing)
        return;
      VnXmlSetAttr(Copy(), name, VnXmlBoolText(on));
      UpdateSystemEnabling();
    });
  }
  connect(FUserSet, &QCheckBox::toggled, this, [this](bool on) {
    if (FShowing)
      return;
    VnXmlSetAttr(Copy(), "userset", VnXmlBoolText(on));
    // When the box is unchecked, WriteUserSet returns at once, so the stored characters are kept
    // for the next time it is checked.
    WriteUserSet();
    UpdateSystemEnabling();
  });
  connect(FUnprintable, &QListWidget::itemChanged, this, [this] {
    if (!FShowing)
      WriteUserSet();
  });
  // Written when editing ends (Enter or focus loss), not on each keystroke.
  connect(FPrintable, &QLineEdit::editingFinished, this, [this] {
    if (!FShowing)
      WriteUserSet();
  });
}

void TVnExcludeManagerForm::ShowSystemRules() {
  FShowing = true;
  const pugi::xml_node excludes = Copy();
  FEmptyNative->setChecked(ExcludeAttrFlag(excludes, "emptynative"));
  FPlaceholders->setChecked(ExcludeAttrFlag(excludes, "internalplaceholders"));
  FAllowSpace->setChecked(ExcludeAttrFlag(excludes, "allowspace"));
  FUserSet->setChecked(ExcludeAttrFlag(excludes, "userset"));
  FPrintable->setText(VnXmlAttr(excludes, "printable"));
  const QSet<char32_t> codes = VnParseUnprintable(VnXmlAttr(excludes, "unprintable"));
  for (int i = 0; i < FUnprintable->count(); ++i)
    FUnprintable->item(i)->setCheckState(codes.contains(kUnprintableItems[i].Code) ? Qt::Checked
                                                                                   : Qt::Unchecked);
  FShowing = false;
  UpdateSystemEnabling();
}

void TVnExcludeManagerForm::WriteUserSet() {
  // While the character set is off, its controls change nothing in the copy.
  if (!FUserSet->isChecked())
    return;
  std::vector<char32_t> codes;
  for (int i = 0; i < FUnprintable->count(); ++i)
    if (FUnprintable->item(i)->checkState() == Qt::Checked)
      codes.push_back(kUnprintableItems[i].Code);
  // Both attributes are written together from the controls as they stand.
  VnXmlSetAttr(Copy(), "printable", FPrintable->text());
  VnXmlSetAttr(Copy(), "unprintable", VnUnprintableText(codes));
}

void TVnExcludeManagerForm::UpdateSystemEnabling() {
  // Whitespace tolerance depends on the placeholder option, and the character controls on the
  // character-set option.
  FAllowSpace->setEnabled(FPlaceholders->isChecked());
  FPrintable->setEnabled(FUserSet->isChecked());
  FUnprintable->setEnabled(FUserSet->isChecked());
}

void TVnExcludeManagerForm::WireList(TList &list) {
  // A pointer into the FLists array, which lives as long as the dialog, so the lambdas can keep
  // it.
  TList *entry = &list;
  connect(list.Filter, &QLineEdit::textChanged, this, [this, entry] { FillList(*entry); });
  connect(list.Tree, &QTreeWidget::itemSelectionChanged, this, [this, entry] { SelectionChanged(*entry); });
  connect(list.Tree, &QWidget::customContextMenuRequested, this,
          [this, entry](const QPoint &at) { ShowListMenu(*entry, at); });
  connect(list.Tree->header(), &QHeaderView::sectionClicked, this,
          [this, entry](int column) { CycleSort(entry->Wildcard, column); });
  connect(list.Add, &QPushButton::clicked, this, [this, entry] { AddRule(entry->Wildcard); });
  connect(list.Remove, &QPushButton::clicked, this, [this, entry] { RemoveRules(entry->Wildcard); });
  connect(list.Clear, &QPushButton::clicked, this, [this, entry] { ClearRules(entry->Wildcard); });
}

std::vector<pugi::xml_node> TVnExcludeManagerForm::RulesOf(const TList &list) const {
  std::vector<pugi::xml_node> rules;
  // Only rules by native text are shown, split by the wildcard flag. Context and validation rules
  // stay in the copy untouched.
  for (pugi::xml_node rule : Copy().children("exclude"))
    if (VnXmlAttr(rule, "type") == QLatin1String(kVnExcludeNative) &&
        ExcludeAttrFlag(rule, "wildcard") == list.Wildcard)
      rules.push_back(rule);
  return rules;
}

void TVnExcludeManagerForm::ShowTarget(QTreeWidgetItem &item, pugi::xml_node rule) const {
  const bool global = ExcludeAttrFlag(rule, "global");
  const QString fileName = VnXmlAttr(rule, "filename");
  // A global rule shows "<all targets>"; any other shows its file name in lower case, which may be
  // empty.
  item.setText(1, global ? QString(kAllTargets) : fileName.toLower());
  // A rule for a file no target has never applies: it is shown greyed.
  const bool orphan = !global && !fileName.isEmpty() && !FTargetNames.contains(fileName.toLower());
  item.setForeground(0, orphan ? palette().color(QPalette::Disabled, QPalette::Text)
                               : palette().color(QPalette::Text));
  item.setForeground(1, item.foreground(0));
}

void TVnExcludeManagerForm::FillList(TList &list) {
  const QString filter = list.Filter->text();
  struct TRow {
    QString Text, Target;
    pugi::xml_node Rule;
  };
  std::vector<TRow> rows;
  for (pugi::xml_node rule : RulesOf(list)) {
    const QString text = VnXmlText(rule);
    // The filter is a case-sensitive substring match: "Ok" keeps "Okay" but not "okay".
    if (!filter.isEmpty() && !text.contains(filter, Qt::CaseSensitive))
      continue;
    rows.push_back({text, QString(), rule});
  }
  if (list.SortColumn >= 0) {
    for (TRow &row : rows) {
      // The target text is worked out only when sorting needs it, through a throwaway item so it
      // matches the column shown.
      QTreeWidgetItem probe;
      ShowTarget(probe, row.Rule);
      row.Target = probe.text(1);
    }
    const int column = list.SortColumn;
    const bool descending = list.Descending;
    // A stable sort keeps the copy's order among equal texts. Descending reverses the comparison
    // rather than the result.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const TRow &a, const TRow &b) {
      const int order =
          (column == 0 ? a.Text : a.Target).compare(column == 0 ? b.Text : b.Target, Qt::CaseSensitive);
      return descending ? order > 0 : order < 0;
    });
  }
  // Blocked so that clearing and refilling do not run SelectionChanged for each item.
  QSignalBlocker block(list.Tree);
  list.Tree->clear();
  for (const TRow &row : rows) {
    auto *item = new QTreeWidgetItem(list.Tree, {row.Text});
    item->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(row.Rule.internal_object())));
    ShowTarget(*item, row.Rule);
  }
  list.Tree->header()->setSortIndicatorShown(list.SortColumn >= 0);
  if (list.SortColumn >= 0)
    list.Tree->header()->setSortIndicator(list.SortColumn,
                                          list.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  if (FActive == &list)
    FActive = nullptr;
  UpdateButtons(list);
}

void TVnExcludeManagerForm::FillLists() {
  for (TList &list : FLists)
    FillList(list);
}

void TVnExcludeManagerForm::UpdateButtons(TList &list) {
  list.Remove->setEnabled(!list.Tree->selectedItems().isEmpty());
  list.Clear->setEnabled(list.Tree->topLevelItemCount() > 0);
}

void TVnExcludeManagerForm::SelectionChanged(TList &list) {
  UpdateButtons(list);
  QTreeWidgetItem *item = list.Tree->currentItem();
  // Only a selected current item becomes the target of the string edit.
  if (!item || !item->isSelected())
    return;
  FActive = &list;
  // Set so that EditChanged does not write the shown text straight back into the rule.
  FShowing = true;
  FString->setText(item->text(0));
  FShowing = false;
}

void TVnExcludeManagerForm::EditChanged(const QString &text) {
  if (FShowing || !FActive || text == kNewRule)
    return;
  QTreeWidgetItem *item = FActive->Tree->currentItem();
  if (!item || !item->isSelected())
    return;
  item->setText(0, text);
  // Writes into the copy's rule; the project sees it only through WriteBack.
  VnXmlSetText(NodeOfItem(item), text);
}

void TVnExcludeManagerForm::AddRule(bool wildcard) {
  TList &list = ListOf(wildcard);
  // Returns the new node so that the item showing it can be found after FillList rebuilds the
  // items.
  const pugi::xml_node rule = VnAppendExcludeElement(Copy(), kNewRule, kVnExcludeNative,
                                                     FCurrentFile.isEmpty(), FCurrentFile, wildcard);
  FillList(list);
  QTreeWidgetItem *added = nullptr;
  for (int i = 0; i < list.Tree->topLevelItemCount() && !added; ++i)
    if (NodeOfItem(list.Tree->topLevelItem(i)) == rule)
      added = list.Tree->topLevelItem(i);
  if (!added) { // hidden by the filter or the order: shown at the end all the same
    added = new QTreeWidgetItem(list.Tree, {QString(kNewRule)});
    added->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(rule.internal_object())));
    ShowTarget(*added, rule);
  }
  list.Tree->setCurrentItem(added, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  FString->setFocus();
  // The placeholder is selected, so typing replaces it.
  FString->selectAll();
}

void TVnExcludeManagerForm::RemoveRules(bool wildcard) {
  TList &list = ListOf(wildcard);
  const QList<QTreeWidgetItem *> selected = list.Tree->selectedItems();
  if (selected.isEmpty())
    return;
  // Starts at the item count, so the smallest selected index wins. Removing rows 3 and 4 of 6
  // gives first = 3.
  int first = list.Tree->topLevelItemCount();
  for (QTreeWidgetItem *item : selected) {
    first = std::min(first, list.Tree->indexOfTopLevelItem(item));
    // Every node is removed before FillList, since the items still point at them until the list is
    // rebuilt.
    Copy().remove_child(NodeOfItem(item));
  }
  FillList(list);
  const int count = list.Tree->topLevelItemCount();
  if (count > 0) {
    // Selects the item just before the first one removed: with first = 3, index 2. If the first
    // one removed was at the top, the clamp keeps index 0.
    QTreeWidgetItem *next = list.Tree->topLevelItem(std::clamp(first - 1, 0, count - 1));
    list.Tree->setCurrentItem(next, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
}

void TVnExcludeManagerForm::ClearRules(bool wildcard) {
  TList &list = ListOf(wildcard);
  // Removes only this list's rules, including any the filter hides.
  for (pugi::xml_node rule : RulesOf(list))
    Copy().remove_child(rule);
  FillList(list);
}

void TVnExcludeManagerForm::SetSelectedGlobal(bool wildcard, bool global) {
  TList &list = ListOf(wildcard);
  for (QTreeWidgetItem *item : list.Tree->selectedItems()) {
    const pugi::xml_node rule = NodeOfItem(item);
    // Only the global flag changes; the file name stays, so making a rule target-specific again
    // gives back its file.
    VnXmlSetAttr(rule, "global", VnXmlBoolText(global));
    ShowTarget(*item, rule);
  }
}

void TVnExcludeManagerForm::ShowListMenu(TList &list, const QPoint &at) {
  if (!list.Tree->itemAt(at))
    return;
  const QList<QTreeWidgetItem *> selected = list.Tree->selectedItems();
  if (selected.isEmpty())
    return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("TargetsMenu"));
  QAction *all = menu.addAction(kAllTargets);
  QAction *specific = nullptr;
  // Several rules get the generic "<Target specific>". A single rule offers its own file name, and
  // a rule without one offers only "<all targets>".
  if (selected.size() > 1) {
    specific = menu.addAction(kTargetSpecific);
  } else if (const QString fileName = VnXmlAttr(NodeOfItem(selected.first()), "filename");
             !fileName.isEmpty()) {
    specific = menu.addAction(fileName);
  }
  QAction *chosen = menu.exec(list.Tree->viewport()->mapToGlobal(at));
  if (chosen && (chosen == all || chosen == specific))
    SetSelectedGlobal(list.Wildcard, chosen == all);
}

void TVnExcludeManagerForm::CycleSort(bool wildcard, int column) {
  TList &list = ListOf(wildcard);
  // Each click on a header cycles the sort: a new column sorts ascending, a second click
  // descending, a third turns sorting off.
  if (list.SortColumn != column) {
    list.SortColumn = column;
    list.Descending = false;
  } else if (!list.Descending) {
    list.Descending = true;
  } else {
    list.SortColumn = -1;
  }
  FillList(list);
}

void TVnExcludeManagerForm::AppendContexts(pugi::xml_node contexts) {
  // Only elements with text become rules; anything else in the file is skipped.
  for (pugi::xml_node item : contexts.children()) {
    if (item.type() != pugi::node_element)
      continue;
    const QString text = VnXmlText(item);
    if (text.isEmpty())
      continue;
    // Each context is converted against the target names, which decide whether it becomes global
    // or belongs to a file.
    const TVnConvertedContext converted = VnConvertExcludeContext(text, FTargetNames);
    VnAppendExcludeElement(Copy(), converted.Text, kVnExcludeContext, converted.Global, converted.FileName);
  }
}

void TVnExcludeManagerForm::LoadFile() {
  VnRunCommand([&] {
    const QString fileName = VnChooseExcludeFileToLoad();
    if (fileName.isEmpty())
      return;
    pugi::xml_document file;
    const TVnExcludeFileKind kind = VnReadExcludeFile(fileName, file);
    const pugi::xml_node root = file.document_element();
    switch (kind) {
    case TVnExcludeFileKind::Excludes:
      // A full exclude file replaces every rule in the copy, so it asks for confirmation first;
      // answering No leaves the copy as it was.
      if (VnMessageDlg(
              QStringLiteral("Loading excludes from file will clear all existing project excludes.\r\n"
                             "Do you want to continue?"),
              TVnMsgType::Warning, TVnMsgButton::Yes | TVnMsgButton::No,
              kExcludeHelpContext) != TVnMsgButton::Yes)
        return;
      VnReplaceExcludes(Copy(), root);
      break;
    // A field list adds its entries as native-text rules, next to those already there.
    case TVnExcludeFileKind::Fields: VnAppendListRules(Copy(), root, kVnExcludeNative); break;
    case TVnExcludeFileKind::Contexts: AppendContexts(root); break;
    // A file of any other kind changes nothing.
    case TVnExcludeFileKind::Other: break;
    }
    // Both the check boxes and the lists are refilled, since a full replace can change either.
    ShowSystemRules();
    FillLists();
  });
}

void TVnExcludeManagerForm::SaveFile() {
  VnRunCommand([&] {
    const QString file = VnChooseExcludeFileToSave();
    if (!file.isEmpty())
      VnSaveExcludeFile(Copy(), file);
  });
}

void TVnExcludeManagerForm::WriteBack() {
  // Makes sure the project has an "excludes" element, then replaces its rules with the copy as it
  // stands.
  pugi::xml_node excludes = VnXmlEnsureChild(FProject.EnsureRoot(), "excludes");
  VnReplaceExcludes(excludes, Copy(), false); // the copy as it stands
  FProject.ExcludesChanged();
  FProject.SetModified(true);
}

#include "moc_VnExcludeManagerForm.cpp"
