/*
 * A tree view over the targets model that keeps the project's current target and the grid's
 * context prefix in step with the focused node. Moving the focus (currentChanged) clears the row
 * states, announces the node's path, switches the project's current target and then emits
 * ViewChanged and GroupChosen. SyncToCurrentTarget works the other way: under FSyncing it moves
 * the focus to the current target's first node, so that move triggers none of that work. After
 * each rebuild of the model the view reapplies target visibility, expands the targets and syncs
 * again.
 */
#include "ui/tree/VnTargetsVST.h"

#include "ui/tree/VnTargetsModel.h"

#include "config/VnConfiguration.h"
#include "project/VnProjectTypes.h"
#include "project/VnV7Project.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QUrl>

#include <algorithm>
#include <set>

namespace {

/// Every row is as high as its caption, the first column, makes it: laying
/// the tree out (as hiding or closing it does) reads no node's figures, which
/// are counted only when painted.
class TCaptionHeightDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    return QStyledItemDelegate::sizeHint(option, index.siblingAtColumn(0));
  }
};

} // namespace

TVnTargetsVST::TVnTargetsVST(TVnTargetsModel &model, TVnConfiguration &config, QWidget *parent)
    : QTreeView(parent), FModel(model), FConfig(config) {
  setObjectName(QStringLiteral("Targets"));
  setModel(&FModel);
  setItemDelegate(new TCaptionHeightDelegate(this));
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideMiddle);
  // Column 0 takes whatever width is left while column 1 keeps the width set below, so a long
  // caption is elided in the middle instead of squeezing the figures.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::Fixed);
  // Wide enough for the figures of a large target ("123456 of 123456").
  header()->resizeSection(1, std::max(77, fontMetrics().horizontalAdvance(QStringLiteral("000000 of 000000")) + 12));
  header()->setMinimumSectionSize(40);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  connect(&FModel, &TVnTargetsModel::Rebuilt, this, &TVnTargetsVST::AfterRebuild);
  // Any data change may have flipped a target's visible flag, so visibility is reapplied on every
  // dataChanged and not only after rebuilds.
  connect(&FModel, &QAbstractItemModel::dataChanged, this, [this] { ApplyTargetVisibility(); });
  ReadOptions();
}

void TVnTargetsVST::ReadOptions() {
  FModel.SetDecodeTargetPath(FConfig.Tree().GetBool(TVnConfigBoolKey::DecodeTargetPath));
  ShowProgress(FConfig.Tree().GetBool(TVnConfigBoolKey::ShowProgress));
}

void TVnTargetsVST::ShowProgress(bool on) {
  setColumnHidden(1, !on);
  setHeaderHidden(!on);
  // The choice is stored as well, so when ReadOptions calls this it writes back the value it just
  // read.
  FConfig.Tree().SetBool(TVnConfigBoolKey::ShowProgress, on);
}

void TVnTargetsVST::ApplyTargetVisibility() {
  // Only top-level rows (the targets and "All strings") are hidden, and hiding one hides its whole
  // subtree.
  for (int row = 0; row < FModel.rowCount(); ++row)
    setRowHidden(row, QModelIndex(), !FModel.data(FModel.index(row, 0), TVnTargetsModel::VisibleRole).toBool());
}

void TVnTargetsVST::ExpandAll() {
  for (int row = 0; row < FModel.rowCount(); ++row)
    expand(FModel.index(row, 0));
}

void TVnTargetsVST::AfterRebuild(bool targetCountChanged) {
  // TargetsReplaced goes out before the sync below emits ContextChosen, so listeners drop their
  // stale history first.
  if (targetCountChanged)
    emit TargetsReplaced();
  ApplyTargetVisibility();
  ExpandAll();
  SyncToCurrentTarget();
}

void TVnTargetsVST::SyncToCurrentTarget() {
  if (FModel.rowCount() == 0 || FModel.Stale())
    return; // the rebuild that is due syncs afterwards
  const int current = FModel.Project().Targets().ItemIndex();
  const QModelIndex focused = currentIndex();
  // If the focus is already on a node of the current target, the group the user picked stays.
  if (focused.isValid() && FModel.TargetOf(focused) == current)
    return;
  QModelIndex target = FModel.TargetIndex(current);
  const QModelIndex first = FModel.index(0, 0, target);
  // A disabled target has no children, so the target node itself is focused.
  const QModelIndex node = first.isValid() ? first : target;
  {
    // With FSyncing set, currentChanged returns early, so this move does not clear row states, set
    // the target again or emit FocusMoved, ViewChanged or GroupChosen; the rollback clears the
    // flag when the block ends.
    QScopedValueRollback syncing(FSyncing, true);
    setCurrentIndex(node);
    scrollTo(node);
  }
  // The grid shows what the tree now shows, not a group chosen before.
  emit ContextChosen(FModel.NodeRef(node).Path, true);
}

void TVnTargetsVST::FocusNode(const TVnTreeNodeRef &ref) {
  const QModelIndex index = FModel.IndexOf(ref);
  // A reference that no longer resolves leaves the focus where it is.
  if (index.isValid() && index != currentIndex())
    setCurrentIndex(index);
}

void TVnTargetsVST::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTreeView::currentChanged(current, previous);
  // Moves made by SyncToCurrentTarget and moves to no node do nothing here.
  if (FSyncing || !current.isValid())
    return;
  emit FocusMoved();
  // The row state list describes the view that is about to change.
  FModel.ClearRowStates();
  TVnV7Project &project = FModel.Project();
  const int target = FModel.TargetOf(current);
  const TVnTargetsModel::TKind kind = FModel.Kind(current);
  const TVnTreeNodeRef ref = FModel.NodeRef(current);
  // The prefix is set first so that the change of target refreshes the grid once.
  const bool narrows = kind != TVnTargetsModel::nkCustomData && ref.Group != 2;
  const bool switches = target != project.Targets().ItemIndex();
  // Example: picking a segment under another target emits ContextChosen(path, false) and then
  // SetItemIndex does the single refresh; under the same target it emits ContextChosen(path, true)
  // and no switch follows.
  if (narrows)
    emit ContextChosen(ref.Path, !switches);
  if (switches)
    project.Targets().SetItemIndex(target);
  emit ViewChanged();
  if (narrows)
    emit GroupChosen();
}

void TVnTargetsVST::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

// Accepting on every move keeps the drop allowed as the cursor crosses rows; whether the URLs are
// local is checked only at the drop.
void TVnTargetsVST::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TVnTargetsVST::dropEvent(QDropEvent *event) {
  QStringList paths;
  for (const QUrl &url : event->mimeData()->urls())
    if (url.isLocalFile())
      paths.append(url.toLocalFile());
  // When no URL is a local file, the drop is not accepted and nothing is emitted.
  if (paths.isEmpty())
    return;
  event->acceptProposedAction();
  emit FilesDropped(paths);
}

// Depth-first and pre-order over column 0, including collapsed nodes, so a node always comes
// before its children.
void TVnTargetsVST::CollectNodes(const QModelIndex &parent, QModelIndexList &nodes) const {
  for (int row = 0; row < FModel.rowCount(parent); ++row) {
    const QModelIndex child = FModel.index(row, 0, parent);
    nodes.append(child);
    CollectNodes(child, nodes);
  }
}

bool TVnTargetsVST::SwitchDataGroup(const QString &rowContext) {
  // The first selected row is used, or the current node when nothing is selected; segments are
  // then climbed to their data group or target.
  QModelIndex group = selectionModel()->selectedRows().value(0, currentIndex());
  while (group.isValid() && FModel.Kind(group) == TVnTargetsModel::nkSegment)
    group = group.parent();
  if (!group.isValid() || FModel.Kind(group) == TVnTargetsModel::nkAllStrings)
    return false;
  // From a target node the string data branch below runs, the same as from the string data group.
  const QModelIndex target = FModel.Kind(group) == TVnTargetsModel::nkTarget ? group : group.parent();
  QModelIndexList nodes;
  if (FModel.Kind(group) == TVnTargetsModel::nkCustomData) {
    const QString key = FModel.Path(currentIndex());
    CollectNodes(FModel.index(0, 0, target), nodes);
    for (const QModelIndex &node : nodes) {
      // The first match in tree order wins, so a shallower node beats its matching children.
      if (FModel.Path(node).startsWith(key, Qt::CaseInsensitive)) {
        setCurrentIndex(node);
        return true;
      }
    }
    return false;
  }
  // Without the grid row's context there is nothing to match against.
  if (rowContext.isEmpty())
    return false;
  const QString &key = rowContext;
  CollectNodes(FModel.index(1, 0, target), nodes);
  QModelIndex best;
  qsizetype bestLength = -1;
  // Picks the node sharing the longest case-insensitive prefix with the key. Example: for key
  // "menu.file.open", "menu" gives 4, "menu.edit" 5 and "menu.file" 9, so "menu.file" wins; a tie
  // keeps the earlier node because the test is strict.
  for (const QModelIndex &node : nodes) {
    const QString path = FModel.Path(node);
    qsizetype common = 0;
    while (common < path.size() && common < key.size() &&
           QStringView(path).mid(common, 1).compare(QStringView(key).mid(common, 1), Qt::CaseInsensitive) == 0)
      ++common;
    // bestLength starts at -1, so the first node is taken even with nothing in common, and a node
    // is chosen whenever the walk found any.
    if (common > bestLength) {
      best = node;
      bestLength = common;
    }
  }
  if (!best.isValid())
    return false;
  setCurrentIndex(best);
  return true;
}

void TVnTargetsVST::ToggleTargetFlags(int mask) {
  TVnV7Project &project = FModel.Project();
  // The set flips each target once however many of its nodes are selected, and TargetOf's -1 ("All
  // strings") is skipped.
  std::set<int> targets;
  for (const QModelIndex &index : selectionModel()->selectedRows())
    if (FModel.TargetOf(index) >= 0)
      targets.insert(FModel.TargetOf(index));
  for (int target : targets) {
    TVnTargetInfo info = project.GetTargetInfo(target);
    if (mask & 1)
      info.Enabled = !info.Enabled;
    if (mask & 2)
      info.Visible = !info.Visible;
    project.SetTargetInfo(target, info);
  }
  // One update follows all the flips; only a change of the enabled flag alters the groups on
  // offer, hence ViewChanged only for bit 0.
  project.Update(TVnUpdateKind::Content, false);
  if (mask & 1)
    emit ViewChanged();
}

#include "moc_VnTargetsVST.cpp"
