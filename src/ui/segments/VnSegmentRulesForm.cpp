/*
 * Edits the segmentation rules kept in TVnConfigSegmentRules. The list mirrors the rules and is
 * rebuilt by Refill after every change; the fields below show the current row and make up the rule
 * that Add or Replace stores. A delimiter is either typed text or a named non-printing entry: the
 * handlers keep one of them empty, and "ANY TAG" is allowed only with the at-tag mode. FFilling
 * stops the list's row changes from loading fields while Refill rebuilds it.
 */
#include "ui/segments/VnSegmentRulesForm.h"

#include "ui/help/VnHelp.h"

#include "tools/VnSegmentation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Entry 0 is empty and means "none". EditedRule concatenates it with the typed text, so it adds
// nothing.
constexpr const char *kNonPrinting[] = {"", "TAB", "CR", "CRLF", "LF", "ANY TAG"};
const QString kAnyTag = QStringLiteral("ANY TAG");

} // namespace

TTntFormRule::TTntFormRule(TVnConfigSegmentRules &rules, QWidget *parent) : QDialog(parent), FRules(rules) {
  setObjectName(QStringLiteral("SegmentRulesForm"));
  setWindowTitle(QStringLiteral("Segmentation Rules"));
  FList = new QTreeWidget;
  FList->setObjectName(QStringLiteral("RuleList"));
  FList->setHeaderLabels({QStringLiteral("Rule"), QStringLiteral("Delimiter"), QStringLiteral("Case Sensitive")});
  FList->setRootIsDecorated(false);
  FList->header()->setStretchLastSection(false);
  FList->header()->setSectionResizeMode(1, QHeaderView::Stretch);

  auto *properties = new QGroupBox(QStringLiteral("Rule properties"));
  auto *form = new QFormLayout(properties);
  FType = new QComboBox;
  FType->setObjectName(QStringLiteral("RuleType"));
  // The combo index is used as the mode in EditedRule and set from the mode in ShowRule, so the
  // items must follow the modes from smBefore to smAtTag.
  for (int mode = smBefore; mode <= smAtTag; ++mode)
    FType->addItem(VnSegmentModeName(mode));
  FDelimiter = new QLineEdit;
  FDelimiter->setObjectName(QStringLiteral("Delimiter"));
  FNonPrinting = new QComboBox;
  FNonPrinting->setObjectName(QStringLiteral("NonPrinting"));
  for (const char *name : kNonPrinting)
    FNonPrinting->addItem(QLatin1String(name));
  FCaseSensitive = new QCheckBox(QStringLiteral("Case sensitive"));
  form->addRow(QStringLiteral("Rule type:"), FType);
  form->addRow(QStringLiteral("Delimiter:"), FDelimiter);
  form->addRow(QStringLiteral("Non-printing:"), FNonPrinting);
  form->addRow(QString(), FCaseSensitive);

  auto *add = new QPushButton(QStringLiteral("Add"));
  FReplace = new QPushButton(QStringLiteral("Replace"));
  FRemove = new QPushButton(QStringLiteral("Remove"));
  auto *removeAll = new QPushButton(QStringLiteral("Remove all"));
  auto *close = new QPushButton(QStringLiteral("Close"));
  auto *help = new QPushButton(QStringLiteral("Help"));
  connect(add, &QPushButton::clicked, this, &TTntFormRule::Add);
  connect(FReplace, &QPushButton::clicked, this, &TTntFormRule::Replace);
  connect(FRemove, &QPushButton::clicked, this, &TTntFormRule::Remove);
  connect(removeAll, &QPushButton::clicked, this, &TTntFormRule::RemoveAll);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this,
          [this] { VnShowHelpKeyword(QStringLiteral("VnSegmentationRulesForm.htm"), this); });
  auto *buttons = new QVBoxLayout;
  for (QPushButton *button : {add, FReplace, FRemove, removeAll})
    buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(close);
  buttons->addWidget(help);

  auto *left = new QVBoxLayout;
  left->addWidget(FList, 1);
  left->addWidget(properties);
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  // A typed delimiter and a non-printing one exclude each other.
  connect(FDelimiter, &QLineEdit::textEdited, this, [this](const QString &text) {
    // textEdited fires only on user typing, so ShowRule's setText does not reset the named entry.
    if (!text.isEmpty())
      FNonPrinting->setCurrentIndex(0);
  });
  // activated is emitted only for user choices, not for the setCurrentIndex calls made by the
  // handlers.
  connect(FNonPrinting, &QComboBox::activated, this, &TTntFormRule::NonPrintingChosen);
  connect(FType, &QComboBox::activated, this, &TTntFormRule::TypeChosen);
  connect(FList, &QTreeWidget::currentItemChanged, this, [this] {
    // clear() and inserts during Refill change the current item; this guard keeps ShowRule from
    // running against a half-built list.
    if (!FFilling)
      ShowRule(FList->indexOfTopLevelItem(FList->currentItem()));
  });
  resize(560, 420);
  Refill();
}

TVnSegmentRule TTntFormRule::EditedRule() const {
  // At most one part is non-empty: typed "." with entry 0 gives ".", and an empty field with "TAB"
  // gives "TAB".
  return {FType->currentIndex(), FDelimiter->text() + FNonPrinting->currentText(), FCaseSensitive->isChecked()};
}

void TTntFormRule::NonPrintingChosen() {
  if (FNonPrinting->currentText() == kAnyTag && FType->currentIndex() != smAtTag) {
    // "ANY TAG" chosen under another mode is undone, and the typed delimiter is kept.
    FNonPrinting->setCurrentIndex(0); // only a tag rule splits at any tag
    return;
  }
  // Choosing a named entry drops the typed text.
  if (FNonPrinting->currentIndex() > 0)
    FDelimiter->clear();
}

void TTntFormRule::TypeChosen() {
  // Switching to the tag mode with nothing typed selects "ANY TAG"; leaving it drops "ANY TAG".
  if (FType->currentIndex() == smAtTag && FDelimiter->text().isEmpty())
    FNonPrinting->setCurrentText(kAnyTag);
  else if (FType->currentIndex() != smAtTag && FNonPrinting->currentText() == kAnyTag)
    FNonPrinting->setCurrentIndex(0);
}

void TTntFormRule::ShowRule(int index) {
  // Out-of-range indices, such as -1 with no current row, leave the fields untouched.
  if (index < 0 || index >= FRules.RuleCount())
    return;
  const TVnSegmentRule rule = FRules.GetRule(index);
  // A stored mode outside the combo's range is clamped to its nearest end.
  FType->setCurrentIndex(std::clamp(rule.Mode, int(smBefore), int(smAtTag)));
  // Only a match above 0 is a named entry. An empty delimiter finds the empty entry 0 and is shown
  // as empty typed text. "CRLF" selects its entry and clears the field; "." finds nothing and is
  // typed.
  const int named = FNonPrinting->findText(rule.Delimiter);
  FNonPrinting->setCurrentIndex(named > 0 ? named : 0);
  FDelimiter->setText(named > 0 ? QString() : rule.Delimiter);
  FCaseSensitive->setChecked(rule.CaseSensitive);
}

void TTntFormRule::Refill() {
  FFilling = true;
  FList->clear();
  for (int i = 0; i < FRules.RuleCount(); ++i) {
    const TVnSegmentRule rule = FRules.GetRule(i);
    new QTreeWidgetItem(FList, {VnSegmentModeName(rule.Mode), rule.Delimiter,
                                rule.CaseSensitive ? QStringLiteral("True") : QStringLiteral("False")});
  }
  FFilling = false;
  // Runs after FFilling is cleared, so selecting the last row loads that rule into the fields.
  if (FList->topLevelItemCount() > 0)
    FList->setCurrentItem(FList->topLevelItem(FList->topLevelItemCount() - 1));
  // With no rows, Replace and Remove have nothing to act on.
  FReplace->setEnabled(FList->topLevelItemCount() > 0);
  FRemove->setEnabled(FList->topLevelItemCount() > 0);
}

void TTntFormRule::Add() {
  FRules.AddRule(EditedRule());
  Refill();
}

void TTntFormRule::Replace() {
  const int index = FList->indexOfTopLevelItem(FList->currentItem());
  // With nothing current the index is -1 and the rules stay unchanged.
  if (index >= 0) {
    FRules.ChangeRule(index, EditedRule());
    Refill();
  }
}

void TTntFormRule::Remove() {
  const int index = FList->indexOfTopLevelItem(FList->currentItem());
  if (index >= 0) {
    FRules.DeleteRule(index);
    Refill();
  }
}

void TTntFormRule::RemoveAll() {
  // The list is rebuilt empty, which disables Replace and Remove.
  FRules.ClearRules();
  Refill();
}

#include "moc_VnSegmentRulesForm.cpp"
