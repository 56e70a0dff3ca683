#pragma once

// "Segmentation Rules": the ordered rules of the configuration, each a mode,
// a delimiter (typed, or a non-printing one by name) and whether case counts.

#include "config/VnConfigSegmentRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TTntFormRule : public QDialog {
  Q_OBJECT
public:
  explicit TTntFormRule(TVnConfigSegmentRules &rules, QWidget *parent = nullptr);

  void Add();
  void Replace();
  void Remove();
  void RemoveAll();

private:
  /// The rule the properties describe: the typed delimiter followed by the
  /// name of the chosen non-printing one (one of both is empty).
  TVnSegmentRule EditedRule() const;
  void Refill();
  void ShowRule(int index);
  void TypeChosen();
  void NonPrintingChosen();

  TVnConfigSegmentRules &FRules;
  QTreeWidget *FList;
  QComboBox *FType;
  QLineEdit *FDelimiter;
  QComboBox *FNonPrinting;
  QCheckBox *FCaseSensitive;
  QPushButton *FReplace;
  QPushButton *FRemove;
  bool FFilling = false;
};
