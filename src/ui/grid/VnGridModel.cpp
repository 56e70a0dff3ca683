/*
 * Shows the rows of the project's current target as a flat Qt table; FRows maps each grid position
 * to a project row and FPositionOf maps back. RefreshView rebuilds both by passing every row
 * through the prefix and FFilter criteria, then the optional same-native filter and a sort,
 * yielding to OnYield on a time budget and abandoning the walk when a newer refresh or a cancel
 * bumps FRefreshGeneration. Edits go through Write, which also notes whether a translation status
 * or read-only mark changed, and are then announced by dataChanged, CellWritten and
 * ProgressChanged. Colouring, bookmark images and validation come from optional callbacks set by
 * the owner.
 */
#include "ui/grid/VnGridModel.h"

#include "ui/commands/VnCommandGuard.h"

#include "project/VnRowFields.h"
#include "project/VnV7Project.h"

#include "core/VnLanguages.h"

#include <QCollator>
#include <QElapsedTimer>

#include <algorithm>
#include <numeric>

namespace {

// The status bar is updated once every 32 rows, not on each row.
constexpr int kProgressStep = 32;

// Matches a whole dotted segment, ignoring case: prefix "Form1" takes "form1" and "Form1.Button"
// but not "Form10".
bool PrefixMatches(const QString &context, const QString &prefix) {
  if (!context.startsWith(prefix, Qt::CaseInsensitive))
    return false;
  return context.size() == prefix.size() || context.at(prefix.size()) == QLatin1Char('.');
}

} // namespace

// The filter's callbacks capture this, and the model stays a project listener until its destructor
// removes it.
TVnGridModel::TVnGridModel(TVnV7Project &project, QObject *parent) : QAbstractTableModel(parent), FProject(project) {
  FProject.AddListener(this);
  FFilter.OnChanged = [this] { RefreshView(); };
  FFilter.OnCancel = [this] { CancelRefresh(); };
}

TVnGridModel::~TVnGridModel() { FProject.RemoveListener(this); }

void TVnGridModel::ProjectUpdated(TVnUpdateKind kind) {
  if (VnRefreshesOn(TVnRefreshMask::Grid, kind))
    RefreshView();
}

// A walk paused in OnYield sees the changed generation and returns without installing its rows.
void TVnGridModel::CancelRefresh() {
  FRefreshing = false;
  ++FRefreshGeneration;
}

// Loops only when CollectRows reports that the view changed during a yield; an empty project
// installs no rows and no preview columns.
void TVnGridModel::RefreshView() {
  for (;;) {
    FRemovedCount = 0;
    if (FProject.IsEmpty()) {
      FRefreshing = false;
      Install({}, 0);
      FLinesView = nullptr;
      emit Refreshed();
      return;
    }
    if (CollectRows())
      return;
    // The view changed under a yield without a refresh of its own (the
    // project does not notify while it is notifying): start over.
  }
}

// Returns true when it installed rows or gave way to a newer refresh, and false when the project
// emptied or the target, language, structure counter or prefix changed while yielding, so the
// caller starts over.
bool TVnGridModel::CollectRows() {
  const quint64 generation = ++FRefreshGeneration;
  FRefreshing = true;
  TVnV7ProjectTarget *view = &FProject.Targets().GetCurrentTarget();
  const std::string language = FProject.ActiveLanguageId();
  const quint64 structure = FProject.StructureCounter();
  // A copy, so that a SetContextPrefix made during a yield is caught by unchanged().
  const QString prefix = FPrefix;
  auto unchanged = [&] {
    return !FProject.IsEmpty() && view == &FProject.Targets().GetCurrentTarget() &&
           language == FProject.ActiveLanguageId() && structure == FProject.StructureCounter() && prefix == FPrefix;
  };
  const int count = view->RowCount(true);
  std::vector<int> rows;
  rows.reserve(std::size_t(count));
  QElapsedTimer clock;
  clock.start();
  // Caching fixes the language for the walk; it is off while events run.
  view->SetCaching(true);
  for (int row = 0; row < count; ++row) {
    // Yields only when OnYield is set and FYieldMs have passed since the last yield; caching is
    // off while events run and back on after the checks.
    if (OnYield && clock.elapsed() >= FYieldMs) {
      view->SetCaching(false);
      OnYield();
      clock.restart();
      if (generation != FRefreshGeneration)
        return true; // a newer refresh (or a cancel) took over
      if (!unchanged())
        return false;
      view->SetCaching(true);
    }
    bool removed = false;
    if (RowVisibleIn(*view, row, &removed))
      rows.push_back(row);
    FRemovedCount += removed ? 1 : 0;
    // Row 64 of 200 shows 64 * 100 / 200 = 32 percent; the qint64 product keeps large row counts
    // from overflowing int.
    if (row % kProgressStep == 0)
      FProject.Progress().SetStatus(QStringLiteral("Updating view..."), int(qint64(row) * 100 / count));
  }
  // Runs before the sort: it rebuilds the list from the whole view and leaves it in project row
  // order.
  if (FFilter.SameNativeFilter())
    ApplySameNativeFilter(*view, rows);
  if (FSortColumn >= 0)
    SortRows(*view, rows);
  view->SetCaching(false);
  Install(std::move(rows), FProject.Languages().Count());
  // Records what the lines were built from, for LinesMatchProject.
  FLinesView = view;
  FLinesStructure = structure;
  FLinesLanguage = language;
  FRefreshing = false;
  FProject.Progress().SetStatus(QStringLiteral("Ready"), 0);
  emit Refreshed();
  return true;
}

// True only while the installed lines were built for the current target, structure counter and
// language; setData refuses edits otherwise.
bool TVnGridModel::LinesMatchProject() {
  return !FProject.IsEmpty() && FLinesView == &FProject.Targets().GetCurrentTarget() &&
         FLinesStructure == FProject.StructureCounter() && FLinesLanguage == FProject.ActiveLanguageId();
}

// FPositionOf is sized to the largest shown row plus one, -1 for rows not shown: rows {2, 5} give
// [-1, -1, 0, -1, -1, 1].
void TVnGridModel::Install(std::vector<int> rows, int languages) {
  // Views see the lines made so far until the reset: an open editor can
  // still tell whether its line stands for its row.
  beginResetModel();
  FRows = std::move(rows);
  FLanguages = languages;
  FPositionOf.assign(FRows.empty() ? 0 : std::size_t(*std::max_element(FRows.begin(), FRows.end())) + 1, -1);
  for (std::size_t i = 0; i < FRows.size(); ++i)
    FPositionOf[std::size_t(FRows[i])] = int(i);
  endResetModel();
}

bool TVnGridModel::RowVisible(int row) {
  bool removed = false;
  return RowVisibleIn(FProject.Targets().GetCurrentTarget(), row, &removed);
}

// *removed is set only for removed rows, which are always hidden, so the caller must pass a bool
// already set to false.
bool TVnGridModel::RowVisibleIn(TVnV7ProjectTarget &view, int row, bool *removed) {
  const TVnRowStatus rowStatus = view.RowStatus(row);
  if (rowStatus == TVnRowStatus::Removed) {
    *removed = true;
    return false;
  }
  if (!FPrefix.isEmpty() && !PrefixMatches(view.GetRowValue(row, rfName), FPrefix))
    return false;
  // Case-insensitive substring search in the column chosen as the filtering column.
  if (!FFilter.Filter().isEmpty() && !view.GetRowValue(row, VnFieldOfColumn(FFilter.FilteringColumn()))
                                          .contains(FFilter.Filter(), Qt::CaseInsensitive))
    return false;
  // The filters hide known statuses only: none and unknown ones always pass.
  const auto known = [](auto status) { return status != decltype(status)::None && status != decltype(status)::Unknown; };
  // Known statuses start at 1 while the flags start at 0, so status value 1 reads flag 0.
  if (known(rowStatus) && FFilter.RowStatusHidden(int(rowStatus) - 1))
    return false;
  // The translation status is read only when some translation flag is set.
  if (FFilter.TranslationFilterInt() != 0) {
    const TVnTransStatus transStatus = view.TransStatus(row);
    if (known(transStatus) && FFilter.TransStatusHidden(int(transStatus) - 1))
      return false;
  }
  if (FFilter.ReadOnlyFilter() && view.IsReadOnly(row))
    return false;
  // Keeps only rows that have a row comment or a translation comment.
  if (FFilter.CommentedRowsFilter() && view.GetRowValue(row, rfRowComment).isEmpty() &&
      view.GetRowValue(row, rfTransComment).isEmpty())
    return false;
  // ValidateRow gives 1 for a warning and 2 for an error here: with only the errors filter on, a
  // row scoring 1 is hidden and a row scoring 2 is shown.
  if ((FFilter.ValidationErrorsFilter() || FFilter.ValidationWarnsFilter()) && ValidateRow) {
    // A row exempted from validation has no issue: the filters that show
    // issues hide it like any valid row.
    const int result = FProject.IsRowValidated(row) ? ValidateRow(row) : 0;
    if (result == 0 || (result == 1 && !FFilter.ValidationWarnsFilter()) ||
        (result == 2 && !FFilter.ValidationErrorsFilter()))
      return false;
  }
  // Keeps rows whose native text upper-cases to itself, which includes empty text and text without
  // letters.
  if (FFilter.CapsFilter()) {
    const QString native = view.GetRowValue(row, rfNative);
    if (native != native.toUpper())
      return false;
  }
  return true;
}

// Groups every row of the view by case-folded native text and keeps all rows of a group whose
// translations are not all equal; a one-row group never qualifies. Natives "OK", "ok", "Cancel"
// with translations "A", "B", "C" keep the two OK rows.
void TVnGridModel::ApplySameNativeFilter(TVnV7ProjectTarget &view, std::vector<int> &rows) {
  const int count = view.RowCount(true);
  std::vector<std::pair<QString, int>> natives;
  natives.reserve(std::size_t(count));
  for (int row = 0; row < count; ++row)
    natives.emplace_back(view.GetRowValue(row, rfNative).toCaseFolded(), row);
  // Ordinal comparison of the folded texts; the stable sort keeps each group in ascending row
  // order.
  std::stable_sort(natives.begin(), natives.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  rows.clear();
  for (std::size_t first = 0; first < natives.size();) {
    std::size_t last = first + 1;
    while (last < natives.size() && natives[last].first == natives[first].first)
      ++last;
    bool differ = false;
    const QString translation = view.GetRowValue(natives[first].second, rfTranslation);
    for (std::size_t i = first + 1; i < last && !differ; ++i)
      differ = view.GetRowValue(natives[i].second, rfTranslation) != translation;
    if (differ)
      for (std::size_t i = first; i < last; ++i)
        rows.push_back(natives[i].second);
    first = last;
  }
  std::sort(rows.begin(), rows.end());
}

// Builds one collator key per row up front, then sorts indices; descending uses c > 0 instead of
// reversing, so rows with equal keys keep their order in both directions.
void TVnGridModel::SortRows(TVnV7ProjectTarget &view, std::vector<int> &rows) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseSensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(rows.size());
  for (int row : rows)
    keys.push_back(collator.sortKey(view.GetRowValue(row, VnFieldOfColumn(FSortColumn))));
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  const bool ascending = FSortOrder == Qt::AscendingOrder;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = keys[std::size_t(a)].compare(keys[std::size_t(b)]);
    return ascending ? c < 0 : c > 0;
  });
  std::vector<int> sorted;
  sorted.reserve(rows.size());
  for (int i : order)
    sorted.push_back(rows[std::size_t(i)]);
  rows = std::move(sorted);
}

// With refresh false the new prefix takes effect at the next refresh.
void TVnGridModel::SetContextPrefix(const QString &prefix, bool refresh) {
  if (prefix == FPrefix)
    return;
  FPrefix = prefix;
  if (refresh)
    RefreshView();
}

void TVnGridModel::SetSortColumn(int column, Qt::SortOrder order) {
  FSortColumn = column;
  FSortOrder = order;
  RefreshView();
}

// -1 for a position outside the installed lines.
int TVnGridModel::ProjectRow(int position) const {
  return position >= 0 && position < int(FRows.size()) ? FRows[std::size_t(position)] : -1;
}

// -1 for a row not shown or outside the mapped range.
int TVnGridModel::PositionOfRow(int row) const {
  return row >= 0 && row < int(FPositionOf.size()) ? FPositionOf[std::size_t(row)] : -1;
}

bool TVnGridModel::IsReadOnly(int row) { return FProject.IsReadOnly(row); }

void TVnGridModel::SetReadOnly(int row, bool readOnly) {
  WriteCell(row, rfReadOnly, VnReadOnlyText(readOnly));
}

// Each row steps to its next status, and a next status of Unknown leaves the row untouched. The
// field announced is the translation status whenever that is toggled, even if row statuses changed
// too.
void TVnGridModel::ToggleStatuses(const QList<int> &rows, bool rowStatus, bool transStatus) {
  WriteMany(transStatus ? rfTransStatus : rfRowStatus, [&](bool &written, bool &progress) {
    for (int row : rows) {
      if (rowStatus) {
        const TVnRowStatus next = VnNextRowStatus(FProject.RowStatus(row));
        if (next != TVnRowStatus::Unknown)
          written = Write(row, rfRowStatus, VnRowStatusText(next), progress) || written;
      }
      if (transStatus) {
        const TVnTransStatus next = VnNextTransStatus(FProject.TransStatus(row));
        if (next != TVnTransStatus::Unknown)
          written = Write(row, rfTransStatus, VnTransStatusText(next), progress) || written;
      }
    }
  });
}

// A single row goes through WriteCell, so only its line repaints and CellWritten names it; several
// rows repaint the whole grid once and CellWritten gets -1.
void TVnGridModel::WriteCells(const QList<int> &rows, TVnRowField field, const QString &text) {
  if (rows.size() == 1) {
    WriteCell(rows.first(), field, text);
    return;
  }
  WriteMany(field, [&](bool &written, bool &progress) {
    for (int row : rows)
      written = Write(row, field, text, progress) || written;
  });
}

void TVnGridModel::WriteCells(const QList<QPair<int, QString>> &texts, TVnRowField field) {
  if (texts.size() == 1) {
    WriteCell(texts.first().first, field, texts.first().second);
    return;
  }
  WriteMany(field, [&](bool &written, bool &progress) {
    for (const auto &[row, text] : texts)
      written = Write(row, field, text, progress) || written;
  });
}

// written and progress accumulate over all writes, and the grid is told once at the end, or before
// a failure is rethrown.
void TVnGridModel::WriteMany(TVnRowField field, const std::function<void(bool &written, bool &progress)> &writes) {
  bool written = false;
  bool progress = false;
  try {
    writes(written, progress);
  } catch (...) {
    // The rows written before the failure are news all the same.
    if (written)
      AnnounceMany(field, progress);
    throw;
  }
  if (written)
    AnnounceMany(field, progress);
}

bool TVnGridModel::WriteCell(int row, TVnRowField field, const QString &text) {
  bool progress = false;
  if (!Write(row, field, text, progress))
    return false;
  // A row written while filtered out has no line to repaint, but CellWritten still fires.
  const int position = PositionOfRow(row);
  if (position >= 0)
    emit dataChanged(index(position, 0), index(position, columnCount() - 1));
  emit CellWritten(row, field);
  if (progress)
    emit ProgressChanged();
  return true;
}

// Status texts are stored in lower case; a value equal to the stored one is not written and
// returns false. progress is only ever set, never cleared, so one flag can cover many rows.
bool TVnGridModel::Write(int row, TVnRowField field, const QString &text, bool &progress) {
  const QString value = field == rfTransStatus || field == rfRowStatus ? text.toLower() : text;
  if (FProject.GetRowValue(row, field) == value)
    return false;
  // The tree counts translations by their status and read-only mark.
  const TVnTransStatus status = FProject.TransStatus(row);
  const bool readOnly = FProject.IsReadOnly(row);
  FProject.SetRowValue(row, field, value);
  progress = progress || status != FProject.TransStatus(row) || readOnly != FProject.IsReadOnly(row);
  return true;
}

// Repaints every line, because the rows written may lie anywhere in the grid.
void TVnGridModel::AnnounceMany(TVnRowField field, bool progress) {
  if (!FRows.empty())
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit CellWritten(-1, field);
  if (progress)
    emit ProgressChanged();
}

int TVnGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(FRows.size()); }

int TVnGridModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : kFixedColumns + FLanguages;
}

QVariant TVnGridModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return {};
  // Positions index FRows; the checkIndex call above keeps index.row() within it.
  const int row = FRows[std::size_t(index.row())];
  const int column = index.column();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    // Raw text: whitespace symbols are the delegate's business, never the data's.
    return FProject.GetRowValue(row, VnFieldOfColumn(column));
  case Qt::ToolTipRole: {
    // The whole text of a cell too narrow for it, and what its colour says.
    QString tip = FProject.GetRowValue(row, VnFieldOfColumn(column));
    const std::optional<TVnCellColouring> colouring = Colouring(row, column, true);
    if (colouring && !colouring->Meaning.isEmpty())
      tip += (tip.isEmpty() ? QString() : QStringLiteral("\n\n")) + colouring->Meaning;
    return tip.isEmpty() ? QVariant() : QVariant(tip);
  }
  case Qt::BackgroundRole:
    if (const std::optional<TVnCellColouring> colouring = Colouring(row, column, false))
      return colouring->Background;
    return {};
  case Qt::ForegroundRole:
    if (Colouring(row, column, false))
      return VnTextOnColour();
    return {};
  // Marks a native or translation cell whose row has a comment of that kind, comparing the column
  // directly with the field numbers.
  case CommentRole:
    if (column == rfNative)
      return !FProject.GetRowValue(row, rfRowComment).isEmpty();
    if (column == rfTranslation)
      return !FProject.GetRowValue(row, rfTransComment).isEmpty();
    return false;
  case ProjectRowRole:
    return row;
  case Qt::DecorationRole:
    if (column == rfNative && BookmarkImage)
      return BookmarkImage(row);
    return {};
  default:
    return {};
  }
}

// Read-only outranks everything, then the CellColour callback, then the length check on the
// translation column only. With meaning false no explanation text is built.
std::optional<TVnCellColouring> TVnGridModel::Colouring(int row, int column, bool meaning) const {
  if (FProject.IsReadOnly(row))
    return TVnCellColouring{VnReadOnlyColour(), meaning ? VnReadOnlyMeaning() : QString()};
  // A validation issue outranks the length: an error stops the build, a long
  // translation only may not fit.
  if (CellColour) {
    if (auto colouring = CellColour(row, column, meaning))
      return colouring;
  }
  if (column == rfTranslation) {
    const QString native = FProject.GetRowValue(row, rfNative);
    const QString translation = FProject.GetRowValue(row, rfTranslation);
    if (auto colour = VnLengthCheckColour(native, translation, FLengthCheck))
      return TVnCellColouring{*colour, meaning ? VnLengthCheckMeaning(native, translation, FLengthCheck) : QString()};
  }
  return std::nullopt;
}

// The project row is looked up only after LinesMatchProject passes; written stays false when the
// text equals what is stored.
bool TVnGridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || !(flags(index) & Qt::ItemIsEditable))
    return false;
  // An editor opened before the project changed under the lines (another
  // target or language, rows added or removed, a refresh still running)
  // would write into whatever row now has that number: refused.
  if (!LinesMatchProject())
    return false;
  bool written = false;
  VnRunCommand([&] { written = WriteCell(FRows[std::size_t(index.row())], VnFieldOfColumn(index.column()), value.toString()); });
  return written;
}

// Only the translation, the two comment columns and the maximum length are editable, and only on
// rows that are not read-only.
Qt::ItemFlags TVnGridModel::flags(const QModelIndex &index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  const int column = index.column();
  const bool editableKind = column == rfTranslation || column == rfRowComment || column == rfTransComment ||
                            column == rfMaxLength;
  if (editableKind && !FProject.IsReadOnly(FRows[std::size_t(index.row())]))
    result |= Qt::ItemIsEditable;
  return result;
}

// Sections from kFixedColumns on are preview columns, one per project language; the translation
// header names the active language when there is one.
QVariant TVnGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
    return {};
  if (section >= kFixedColumns)
    return QStringLiteral("Preview (%1)").arg(DisplayNameOfCode(FProject.GetLanguage(section - kFixedColumns)));
  const QString language = FProject.GetActiveLanguage();
  if (section == rfTranslation && !language.isEmpty())
    return QStringLiteral("Translation (%1)").arg(DisplayNameOfCode(language));
  return QString::fromLatin1(VnRowFieldInfo(VnFieldOfColumn(section))->Caption);
}

#include "moc_VnGridModel.cpp"
