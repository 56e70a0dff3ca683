#pragma once

#include "ui/grid/VnNavigationHistory.h"

#include <QTreeView>

class TVnConfiguration;
class TVnTargetsModel;

/// The project tree: targets, their string and custom data, and groups of
/// contexts with their progress. Selecting a node makes its target current
/// and announces the group of contexts the grid is to show (ContextChosen).
class TVnTargetsVST : public QTreeView {
  Q_OBJECT
public:
  TVnTargetsVST(TVnTargetsModel &model, TVnConfiguration &config, QWidget *parent = nullptr);

  TVnTargetsModel &Model() { return FModel; }

  /// Re-reads the tree section's switches (relative target paths, progress column).
  void ReadOptions();
  /// Shows or hides the progress column (and with it the header).
  void ShowProgress(bool on);
  bool ProgressShown() const { return !isColumnHidden(1); }
  /// Focuses the node a reference names (as deep as it still exists).
  void FocusNode(const TVnTreeNodeRef &ref);
  /// For every selected node's target: flips its enabled flag (bit 0) and/or
  /// visible flag (bit 1), then tells the views.
  void ToggleTargetFlags(int mask);
  /// Expands every target node.
  void ExpandAll();
  /// Selects the node of the other data group that matches the current
  /// position: from custom data the string data group of the same path, from
  /// string data the custom data node closest to `rowContext`, the context of
  /// the grid's focused row (the caller focuses the first row when none is).
  /// False when no node was selected.
  bool SwitchDataGroup(const QString &rowContext);
  /// Follows the project's current target when it changed elsewhere (after
  /// each refresh of the grid).
  void SyncToCurrentTarget();

signals:
  /// The selected group or the target set changed.
  void ViewChanged();
  /// The grid is to show the rows whose contexts lie in `prefix` (empty: all),
  /// refreshing now when `refresh` (else the coming change of target does).
  void ContextChosen(const QString &prefix, bool refresh);
  /// The user chose a group of string rows (or a target): the grid now
  /// shows that group, and its first row is the one to work on.
  void GroupChosen();
  /// The focus moved to another node: the row history ends here.
  void FocusMoved();
  /// Targets came or went: the row history no longer applies.
  void TargetsReplaced();
  /// Files were dropped onto the tree from the desktop.
  void FilesDropped(const QStringList &paths);

protected:
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  /// Nodes below `parent` in tree order.
  void CollectNodes(const QModelIndex &parent, QModelIndexList &nodes) const;
  void AfterRebuild(bool targetCountChanged);
  void ApplyTargetVisibility();

  TVnTargetsModel &FModel;   // not owned
  TVnConfiguration &FConfig; // not owned
  bool FSyncing = false;
};
