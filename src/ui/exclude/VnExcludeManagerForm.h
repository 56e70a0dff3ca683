#pragma once

// The "Excluded Strings" dialog: the system-wide rules and the row-specific
// rules of type "native" (exact strings and wildcards), edited on a copy of
// the project's "excludes" element that OK writes back.

#include <QDialog>
#include <QStringList>

#include <pugixml.hpp>

#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TVnV7Project;

class TVnExcludeManagerForm : public QDialog {
  Q_OBJECT
public:
  /// Works on a copy of `project`'s rules (not owned).
  explicit TVnExcludeManagerForm(TVnV7Project &project, QWidget *parent = nullptr);
  ~TVnExcludeManagerForm() override;

  /// The dialog's copy of the rules: an "excludes" element.
  pugi::xml_node Copy() const { return FCopy.document_element(); }
  /// Replaces the project's rules by the copy (what OK leads to); the
  /// caller applies them.
  void WriteBack();

  /// The list of exact strings (false) or of wildcards (true).
  QTreeWidget &List(bool wildcard) const { return *FLists[wildcard ? 1 : 0].Tree; }
  /// Adds a rule "New excluded string" to a list, selected and in the edit.
  void AddRule(bool wildcard);
  /// Deletes the selected rules of a list.
  void RemoveRules(bool wildcard);
  /// Deletes every rule of a list's kind.
  void ClearRules(bool wildcard);
  /// Makes the selected rules of a list global, or bound to their files.
  void SetSelectedGlobal(bool wildcard, bool global);
  /// A click on a column header: ascending, descending, then document order.
  void CycleSort(bool wildcard, int column);
  /// Asks for an exclude file and takes its rules into the copy.
  void LoadFile();
  /// Asks for a path and writes the copy there.
  void SaveFile();

private:
  struct TList {
    QTreeWidget *Tree = nullptr;
    QLineEdit *Filter = nullptr;
    QPushButton *Add = nullptr;
    QPushButton *Remove = nullptr;
    QPushButton *Clear = nullptr;
    bool Wildcard = false;
    int SortColumn = -1; ///< -1: document order
    bool Descending = false;
  };

  QWidget *BuildSystemRules();
  QWidget *BuildRowRules();
  QWidget *BuildList(TList &list, const char *label, const QStringList &buttons);
  void WireSystemRules();
  void WireList(TList &list);
  /// Shows the system-wide rules of the copy.
  void ShowSystemRules();
  /// Writes "printable" and "unprintable" from the controls (only while
  /// "userset" is checked).
  void WriteUserSet();
  void UpdateSystemEnabling();
  /// Lists the rules of the copy anew, keeping no selection.
  void FillList(TList &list);
  void FillLists();
  void ShowTarget(QTreeWidgetItem &item, pugi::xml_node rule) const;
  void UpdateButtons(TList &list);
  void SelectionChanged(TList &list);
  void EditChanged(const QString &text);
  void ShowListMenu(TList &list, const QPoint &at);
  /// The rules of a list's kind in document order (filter ignored).
  std::vector<pugi::xml_node> RulesOf(const TList &list) const;
  TList &ListOf(bool wildcard) { return FLists[wildcard ? 1 : 0]; }
  void AppendContexts(pugi::xml_node contexts);

  TVnV7Project &FProject; // not owned
  pugi::xml_document FCopy;
  QStringList FTargetNames; ///< lower-cased file name parts of the targets
  QString FCurrentFile;     ///< the current target's, lower-cased; empty for none
  std::array<TList, 2> FLists;
  TList *FActive = nullptr; ///< the list whose rule the edit shows
  bool FShowing = false;    ///< controls are being set from the copy
  QCheckBox *FEmptyNative = nullptr;
  QCheckBox *FPlaceholders = nullptr;
  QCheckBox *FAllowSpace = nullptr;
  QCheckBox *FUserSet = nullptr;
  QLineEdit *FPrintable = nullptr;
  QListWidget *FUnprintable = nullptr;
  QTabBar *FTabs = nullptr;
  QLineEdit *FString = nullptr;
};
