#pragma once

// The window's side of exclusions: the "Exclude" submenu of the grid's row
// menu, the tree's exclude items, exclude files, the Excluded Strings dialog
// and the application of the rules after a scan. Every command that may
// delete rows takes an undo snapshot first, so Undo brings the rows back.

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TVnDataModule;
class TVnGridVST;
class TVnTargetsVST;

/// The grid's exclude items by their numbers.
enum class TVnGridExclude {
  ByContext = 2,
  ByNative = 3,
  Validation = 6,
  GlobalByContext = 7,
  GlobalByNative = 8,
  GlobalValidation = 10,
};

/// The exclusion commands of one main window.
class TVnExcludeCommands : public QObject {
  Q_OBJECT
public:
  /// Wires the Save and Load commands, registers the Excluded Strings dialog
  /// and gives the tree its pop-up menu (all not owned).
  TVnExcludeCommands(TVnDataModule &data, TVnGridVST &grid, TVnTargetsVST &tree, QWidget &window);

  /// Adds the "Exclude" submenu to the grid's row menu, after a separator
  /// when the menu has items. In this program's layout it offers "Exclude by
  /// Native Text" only, then "Apply Excludes Immediately", Save and Load.
  void AddTo(QMenu &rowMenu);
  /// The tree's pop-up menu ("Exclude Tree", "Global Exclude Tree").
  QMenu &TreeMenu() const { return *FTreeMenu; }

  /// Whether new rules are applied at once (the check item; initially on).
  bool ApplyImmediately() const;
  void SetApplyImmediately(bool on);

  /// Adds one rule for every selected grid row (the focused one when none
  /// is selected), then applies the rules when ApplyImmediately.
  void ExcludeRows(TVnGridExclude item);
  /// Adds a context pattern for the tree's selected group ("path.*").
  void ExcludeTree(bool global);
  /// Asks for a file and writes the project's rules to it.
  void SaveExcludes();
  /// Asks for an exclude file, takes its rules and applies them.
  void LoadExcludes();
  /// Shows the Excluded Strings dialog; OK applies the rules it holds.
  void ShowDialog();
  /// Takes an undo snapshot and applies the rules to every target (what
  /// checking "Apply Excludes Immediately" does).
  void ApplyAll();

private:
  /// Applies the rules to every target, as every command here does once its
  /// rules changed: the row history ends, and the last line gets the focus
  /// when the focused one went. The caller took the undo snapshot.
  void ApplyRules();

  TVnDataModule &FData;       // not owned
  TVnGridVST &FGrid;          // not owned
  TVnTargetsVST &FTree;       // not owned
  QWidget &FWindow;           // not owned
  QAction *FApplyImmediately; // owned by this object
  QAction *FExcludeByNative;  // owned by this object
  QMenu *FTreeMenu;           // owned by the tree
};
