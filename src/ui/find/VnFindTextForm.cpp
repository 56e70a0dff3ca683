#include "ui/find/VnFindTextForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/shell/VnDataModule.h"
#include "ui/help/VnHelp.h"
#include "ui/widgets/VnBusyCursor.h"
#include "ui/widgets/VnInputOnlyTo.h"

#include "config/VnConfiguration.h"
#include "core/VnMessages.h"
#include "project/VnV7Project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int hcStringNotFound = 2028;
/// The histories keep this many texts; older ones drop off the end.
constexpr int kFindHistoryLength = 50;

/// Sets a flag for the lifetime of a scope, also when the scope ends by a failure.
class TVnFindFlag {
public:
  explicit TVnFindFlag(bool &flag) : FFlag(flag) { FFlag = true; }
  ~TVnFindFlag() { FFlag = false; }
  TVnFindFlag(const TVnFindFlag &) = delete;
  TVnFindFlag &operator=(const TVnFindFlag &) = delete;

private:
  bool &FFlag;
};

/// What Replace All holds while it runs, given back however it ends: the
/// hourglass, the dialog's controls (all but Cancel disabled), the user's
/// input (only the dialog takes it) and the all-enabled switches of the
/// importers and the memories (off, so that no row the run passes asks them).
class TVnReplaceAllRun {
public:
  TVnReplaceAllRun(QDialog &dialog, const QList<QWidget *> &controls, TVnImporterManager &importers,
                   TVnImporterManager &memories)
      : FInput(dialog), FImporters(importers), FMemories(memories), FImportersWere(importers.AllEnabled()),
        FMemoriesWere(memories.AllEnabled()) {
    for (QWidget *control : controls)
      if (control->isEnabled()) {
        control->setEnabled(false);
        FDisabled.append(control);
      }
    FImporters.SetAllEnabled(false);
    FMemories.SetAllEnabled(false);
  }
  ~TVnReplaceAllRun() {
    for (QWidget *control : std::as_const(FDisabled))
      control->setEnabled(true);
    // Turning a switch back on tells its listeners; none of them may end
    // the program from a destructor.
    for (auto [manager, was] :
         {std::pair{&FImporters, FImportersWere}, std::pair{&FMemories, FMemoriesWere}}) {
      try {
        manager->SetAllEnabled(was);
      } catch (...) {
      }
    }
  }
  TVnReplaceAllRun(const TVnReplaceAllRun &) = delete;
  TVnReplaceAllRun &operator=(const TVnReplaceAllRun &) = delete;

private:
  TVnBusyCursor FBusy;
  TVnInputOnlyTo FInput;
  QList<QWidget *> FDisabled;
  TVnImporterManager &FImporters;
  TVnImporterManager &FMemories;
  bool FImportersWere;
  bool FMemoriesWere;
};

QStringList VnHistoryOf(const QComboBox &box) {
  QStringList items;
  for (int i = 0; i < box.count() && i < kFindHistoryLength; ++i)
    items.append(box.itemText(i));
  return items;
}

} // namespace

TVnFindTextForm::TVnFindTextForm(TVnDataModule &data, TVnFindInGrid finder, QWidget *parent)
    : QDialog(parent), FData(data), FFinder(finder) {
  setObjectName(QStringLiteral("VnFindTextForm"));
  CreateControls();
  ConnectControls();
  ApplyMode();
  UpdateButtons();
}

TVnFindTextForm::~TVnFindTextForm() {
  // A dialog still open when the window goes keeps its histories too.
  try {
    StoreHistories();
  } catch (...) {
  }
}

void TVnFindTextForm::CreateControls() {
  TControls &c = FControls;
  const auto history = [this](const char *name) {
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the dialog decides what the history keeps
    box->setMinimumContentsLength(32);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
  };
  c.FindBox = history("FindBox");
  c.ReplaceBox = history("ReplaceBox");
  auto *findLabel = new QLabel(QStringLiteral(" &Text to find: "), this);
  findLabel->setBuddy(c.FindBox);
  c.ReplaceLabel = new QLabel(QStringLiteral(" &Replace with: "), this);
  c.ReplaceLabel->setBuddy(c.ReplaceBox);

  c.TextOptions = new QGroupBox(QStringLiteral(" Text options: "), this);
  c.CaseSensitive = new QCheckBox(QStringLiteral("&Case sensitive"));
  c.WholeWord = new QCheckBox(QStringLiteral("&Whole word"));
  c.WholeString = new QCheckBox(QStringLiteral("W&hole string"));
  auto *textOptions = new QVBoxLayout(c.TextOptions);
  for (QCheckBox *box : {c.CaseSensitive, c.WholeWord, c.WholeString})
    textOptions->addWidget(box);
  textOptions->addStretch();

  c.Scope = new QGroupBox(QStringLiteral(" Scope and direction: "), this);
  c.Direction = new QComboBox;
  c.Direction->setObjectName(QStringLiteral("Direction"));
  c.Direction->addItems({QStringLiteral("All"), QStringLiteral("Down"), QStringLiteral("Up")});
  auto *searchLabel = new QLabel(QStringLiteral("&Search:"));
  searchLabel->setBuddy(c.Direction);
  c.AllColumns = new QCheckBox(QStringLiteral("&All columns"));
  c.AllColumns->setChecked(true);
  c.Incremental = new QCheckBox(QStringLiteral("&Incremental search"));
  auto *scope = new QGridLayout(c.Scope);
  scope->addWidget(searchLabel, 0, 0);
  scope->addWidget(c.Direction, 0, 1);
  scope->addWidget(c.AllColumns, 1, 0, 1, 2);
  scope->addWidget(c.Incremental, 2, 0, 1, 2);
  scope->setColumnStretch(1, 1);
  scope->setRowStretch(3, 1); // the rows stay at the top when "All columns" is hidden

  c.Find = new QPushButton(this);
  c.Find->setObjectName(QStringLiteral("FindButton"));
  c.Find->setDefault(true);
  c.FindNext = new QPushButton(this);
  c.FindNext->setObjectName(QStringLiteral("FindNextButton"));
  c.Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  c.Cancel->setObjectName(QStringLiteral("CancelButton"));
  c.Help = new QPushButton(QStringLiteral("Help"), this);
  c.Help->setObjectName(QStringLiteral("HelpButton"));
  c.Status = new QLabel(this);
  c.Status->setObjectName(QStringLiteral("Status"));
  c.Status->setWordWrap(true);
  c.Status->hide();

  // The boxes above the options; when the replace box is hidden its row
  // closes and the options move up into its place.
  auto *boxes = new QGridLayout;
  boxes->addWidget(findLabel, 0, 0);
  boxes->addWidget(c.FindBox, 0, 1);
  boxes->addWidget(c.ReplaceLabel, 1, 0);
  boxes->addWidget(c.ReplaceBox, 1, 1);
  boxes->setColumnStretch(1, 1);
  // The boxes start at the same place in both modes, so the dialog keeps its width.
  findLabel->setMinimumWidth(std::max(findLabel->sizeHint().width(), c.ReplaceLabel->sizeHint().width()));
  auto *options = new QHBoxLayout;
  options->addWidget(c.TextOptions, 1);
  options->addWidget(c.Scope, 1);
  auto *left = new QVBoxLayout;
  left->addLayout(boxes);
  left->addLayout(options);
  left->addWidget(c.Status);
  auto *buttons = new QVBoxLayout;
  for (QPushButton *button : {c.Find, c.FindNext, c.Cancel, c.Help})
    buttons->addWidget(button);
  buttons->addStretch();
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  // The dialog takes the size its mode needs.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TVnFindTextForm::ConnectControls() {
  const TControls &c = FControls;
  connect(c.FindBox, &QComboBox::editTextChanged, this, [this] { FindTextChanged(); });
  connect(c.ReplaceBox, &QComboBox::editTextChanged, this, [this] { UpdateButtons(); });
  connect(c.CaseSensitive, &QCheckBox::toggled, this, [this] { OptionChanged(); });
  connect(c.AllColumns, &QCheckBox::toggled, this, [this] { OptionChanged(); });
  // Whole word and whole string exclude each other.
  const std::pair<QCheckBox *, QCheckBox *> exclusive[] = {{c.WholeWord, c.WholeString},
                                                           {c.WholeString, c.WholeWord}};
  for (const auto &boxes : exclusive)
    connect(boxes.first, &QCheckBox::toggled, this, [this, other = boxes.second](bool on) {
      if (on)
        other->setChecked(false);
      OptionChanged();
    });
  connect(c.Direction, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
  connect(c.Incremental, &QCheckBox::toggled, this, [this] { UpdateButtons(); });
  connect(c.Find, &QPushButton::clicked, this,
          [this] { VnRunCommand([this] { FMode == TMode::Find ? FindClicked() : ReplaceClicked(); }); });
  connect(c.FindNext, &QPushButton::clicked, this, [this] { VnRunCommand([this] { FindNextClicked(); }); });
  connect(c.Cancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
  connect(c.Help, &QPushButton::clicked, this,
          [this] { VnShowHelpKeyword(QStringLiteral("VnFindTextForm.htm"), this); });
}

// --- Showing and closing -------------------------------------------------------------

void TVnFindTextForm::ShowMode(TMode mode) {
  FMode = mode;
  LoadHistories();
  ApplyMode();
  FCancelled = false;
  ShowStatus({});
  UpdateButtons();
  show();
  raise();
  activateWindow();
  FControls.FindBox->setFocus();
  FControls.FindBox->lineEdit()->selectAll();
}

void TVnFindTextForm::ApplyMode() {
  const TControls &c = FControls;
  const bool replace = FMode == TMode::Replace;
  c.ReplaceLabel->setVisible(replace);
  c.ReplaceBox->setVisible(replace);
  c.Find->setText(replace ? QStringLiteral("Replace") : QStringLiteral("&Find"));
  c.FindNext->setText(replace ? QStringLiteral("Replace All") : QStringLiteral("Find &Next"));
  setWindowTitle(replace ? QStringLiteral("Replace text") : QStringLiteral("Find text"));
  // Replacing works on translations only.
  c.AllColumns->setChecked(!replace);
  c.AllColumns->setVisible(!replace);
}

void TVnFindTextForm::LoadHistories() {
  // Both histories are read, whatever the mode: both are written back at the
  // close, and a replace history never shown must not be lost then.
  TVnConfigDialogs &dialogs = FData.Config().Dialogs();
  const std::pair<QComboBox *, QStringList> histories[] = {{FControls.FindBox, dialogs.GetFindItems()},
                                                           {FControls.ReplaceBox, dialogs.GetReplaceItems()}};
  for (const auto &[box, items] : histories) {
    const QString text = box->currentText();
    TVnFindFlag setting(FSettingText);
    box->clear();
    box->addItems(items);
    // The text the user left stays; a first showing offers the latest.
    if (!text.isEmpty() || items.isEmpty())
      box->setEditText(text);
  }
}

void TVnFindTextForm::StoreHistories() {
  TVnConfigDialogs &dialogs = FData.Config().Dialogs();
  dialogs.SetFindItems(VnHistoryOf(*FControls.FindBox));
  dialogs.SetReplaceItems(VnHistoryOf(*FControls.ReplaceBox));
}

void TVnFindTextForm::done(int result) {
  // Closing the dialog ends a search that is still walking.
  if (FSearching)
    FCancelled = true;
  StoreHistories();
  QDialog::done(result);
  if (OnStateChanged)
    OnStateChanged();
}

// --- Buttons and options -----------------------------------------------------------------

void TVnFindTextForm::UpdateButtons() {
  const TControls &c = FControls;
  const bool hasFind = !c.FindBox->currentText().isEmpty();
  if (FMode == TMode::Replace) {
    const bool ready = hasFind && !c.ReplaceBox->currentText().isEmpty();
    c.Find->setEnabled(ready);
    c.FindNext->setEnabled(ready);
  } else {
    // Incremental search finds as the text is typed: Find has nothing left
    // to do, while Find Next goes on from the match the typing found.
    c.Find->setEnabled(hasFind && !c.Incremental->isChecked());
    c.FindNext->setEnabled(hasFind && FLastFound.Valid());
  }
  if (OnStateChanged)
    OnStateChanged();
}

bool TVnFindTextForm::FindNextReady() const {
  return FMode == TMode::Find && FControls.FindNext->isEnabled();
}

void TVnFindTextForm::OptionChanged() {
  ForgetFound();
  UpdateButtons();
}

void TVnFindTextForm::FindTextChanged() {
  if (FSettingText)
    return;
  if (!FControls.Incremental->isChecked()) {
    UpdateButtons();
    return;
  }
  if (FSearching) {
    // A key typed while a search walks: that search stops, and one for the
    // new text runs once it has (searches never run inside each other).
    FSuperseded = true;
    FIncrementalDue = true;
    return;
  }
  FCancelled = false;
  FIncrementalDue = true;
  RunDueSearches();
}

void TVnFindTextForm::RunDueSearches() {
  while (FIncrementalDue && !FSearching && FControls.Incremental->isChecked()) {
    FIncrementalDue = false;
    UpdateButtons();
    FindRow(TVnFindDirection(FControls.Direction->currentIndex()), true);
    UpdateButtons();
    FControls.FindBox->setFocus();
    FControls.FindBox->lineEdit()->end(false);
  }
  FIncrementalDue = false;
}

void TVnFindTextForm::FindClicked() {
  if (FSearching)
    return;
  FCancelled = false;
  if (FindRow(TVnFindDirection(FControls.Direction->currentIndex())) == TOutcome::NotFound)
    NotFound();
  UpdateButtons();
  AddToHistory(*FControls.FindBox, FControls.FindBox->currentText(), Qt::CaseInsensitive);
  FControls.FindBox->setFocus();
  accept();
}

void TVnFindTextForm::FindNextClicked() {
  if (FMode == TMode::Replace) {
    ReplaceAllClicked();
    return;
  }
  if (FSearching)
    return;
  FCancelled = false;
  // Find Next goes on from where the grid stands: "All" goes down.
  const TVnFindDirection direction = FControls.Direction->currentIndex() == int(TVnFindDirection::Up)
                                         ? TVnFindDirection::Up
                                         : TVnFindDirection::Down;
  if (FindRow(direction) == TOutcome::NotFound)
    NotFound();
  UpdateButtons();
}

void TVnFindTextForm::ReplaceClicked() {
  if (FSearching)
    return;
  FCancelled = false;
  if (SameTexts())
    return;
  FinishGridEdit();
  const TOutcome outcome = FindRow(TVnFindDirection(FControls.Direction->currentIndex()));
  if (outcome == TOutcome::NotFound)
    NotFound();
  AddToHistory(*FControls.FindBox, FControls.FindBox->currentText(), Qt::CaseInsensitive);
  FControls.FindBox->setFocus();
  if (outcome == TOutcome::Found)
    ReplaceInFound();
  UpdateButtons();
}

void TVnFindTextForm::ReplaceInFound() {
  if (!FLastFound.Valid())
    return;
  const QString replace = FControls.ReplaceBox->currentText();
  AddToHistory(*FControls.ReplaceBox, replace, Qt::CaseSensitive);
  TVnRowSearch search = NewSearch();
  const TVnRowPlace place = std::exchange(FLastFound, TVnRowPlace{});
  // The row that was found is written, whichever row the grid focuses.
  if (!search.ReplacementOf(place, replace)) {
    ShowStatus(QStringLiteral("The row found is read-only: nothing was replaced."));
    return;
  }
  FData.Project().PerformHistory(4); // Undo takes the whole replacement back
  const bool written = search.ReplaceInRow(place, replace);
  if (written)
    FFinder.AnnounceWrites();
}

void TVnFindTextForm::ReplaceAllClicked() {
  if (FSearching)
    return;
  FCancelled = false;
  if (SameTexts())
    return;
  const QString find = FControls.FindBox->currentText();
  const QString replace = FControls.ReplaceBox->currentText();
  if (VnMessageDlg(
          QStringLiteral("Do you want to replace all ocurrences of string \"%1\" with string \"%2\"?")
              .arg(find, replace),
          TVnMsgType::Confirmation, TVnMsgButton::Yes | TVnMsgButton::No, 0,
          QStringLiteral("Replace All")) != TVnMsgButton::Yes)
    return;
  FinishGridEdit();
  AddToHistory(*FControls.ReplaceBox, replace, Qt::CaseSensitive);
  ShowStatus({});
  TVnRowSearch search = NewSearch();
  const auto direction = TVnFindDirection(FControls.Direction->currentIndex());
  const TVnRowPlace start = StartPlace(search, direction, true);
  // Nothing to replace: nothing changes, not even the undo snapshot.
  std::optional<TVnRowPlace> first;
  {
    TVnFindFlag searching(FSearching);
    TVnInputOnlyTo input(*this);
    first = search.FindRow(direction, start);
  }
  if (!first) {
    if (!search.Cancelled())
      NotFound();
    ForgetFound();
    UpdateButtons();
    return;
  }
  FData.Project().PerformHistory(4); // one Undo takes the whole run back
  const TVnReplaceSummary summary = RunReplaceAll(search, direction, *first, replace);
  if (summary.Rows > 0)
    FFinder.AnnounceWrites();
  ForgetFound();
  if (summary.Rows > 0)
    VnMessageDlg(QStringLiteral("Search finished, %1 strings replaced.").arg(summary.Rows),
                 TVnMsgType::Information, TVnMsgButton::OK, 0, windowTitle());
  else if (!summary.Cancelled)
    NotFound();
  UpdateButtons();
  accept();
}

TVnReplaceSummary TVnFindTextForm::RunReplaceAll(TVnRowSearch &search, TVnFindDirection direction,
                                                 TVnRowPlace first, const QString &replace) {
  TVnFindFlag searching(FSearching);
  const TControls &c = FControls;
  TVnReplaceAllRun run(*this,
                       {c.FindBox, c.ReplaceBox, c.CaseSensitive, c.WholeWord, c.WholeString, c.Direction,
                        c.AllColumns, c.Incremental, c.Find, c.FindNext, c.Help},
                       FData.ImporterManager(), FData.TMManager());
  // The views hear of the rows once, at the end, also when a write fails.
  try {
    return search.ReplaceAll(direction, first, replace);
  } catch (...) {
    FFinder.AnnounceWrites();
    ForgetFound();
    throw;
  }
}

void TVnFindTextForm::CancelClicked() {
  FCancelled = true;
  reject();
}

// --- Searching ---------------------------------------------------------------------------

TVnFindQuery TVnFindTextForm::Query() {
  const TControls &c = FControls;
  TVnFindQuery query;
  query.Text = c.FindBox->currentText();
  query.Match.CaseSensitive = c.CaseSensitive->isChecked();
  query.Match.WholeWord = c.WholeWord->isChecked();
  query.Match.WholeString = c.WholeString->isChecked();
  if (c.AllColumns->isChecked())
    query.Columns = fcAllColumns;
  else if (FMode == TMode::Replace)
    query.Columns = fcTranslation;
  else
    query.Columns = FFinder.FocusedColumns();
  // The grid's "show_removed" off hides removed rows; find passes them over too.
  query.SkipRemoved = !FData.Config().Grid().GetShowRemoved();
  return query;
}

TVnRowSearch TVnFindTextForm::NewSearch() {
  TVnRowSearch search(FData.Project(), Query());
  search.YieldIntervalMs = YieldIntervalMs;
  search.KeepGoing = [this] {
    QCoreApplication::processEvents();
    return !FCancelled && !FSuperseded;
  };
  return search;
}

TVnRowPlace TVnFindTextForm::StartPlace(TVnRowSearch &search, TVnFindDirection direction, bool inclusive) {
  if (direction == TVnFindDirection::All)
    return {};
  const TVnRowPlace focused = FFinder.FocusedPlace();
  // The walk goes on from the last match while the grid's focus stayed where
  // the search left it (also when the grid could not show the match);
  // otherwise it starts from the focused row.
  const bool fromMatch = FResume.Place.Valid() && FResume.Focus == focused &&
                         FResume.Structure == FData.Project().StructureCounter();
  const TVnRowPlace anchor = fromMatch ? FResume.Place : focused;
  if (!anchor.Valid()) {
    const int target = FFinder.StartTarget(direction);
    return {target, direction == TVnFindDirection::Down ? 0 : search.RowCount(target) - 1};
  }
  if (direction == TVnFindDirection::Down)
    return {anchor.Target, fromMatch && !inclusive ? anchor.Row + 1 : anchor.Row};
  // Up begins above the focused row; a custom-data row lies below every string row.
  const int row = fromMatch && inclusive ? anchor.Row : anchor.Row - 1;
  return {anchor.Target, std::min(row, search.RowCount(anchor.Target) - 1)};
}

TVnFindTextForm::TOutcome TVnFindTextForm::FindRow(TVnFindDirection direction, bool inclusive) {
  if (FSearching)
    return TOutcome::Stopped;
  ShowStatus({});
  TVnRowSearch search = NewSearch();
  const TVnRowPlace start = StartPlace(search, direction, inclusive);
  std::optional<TVnRowPlace> found;
  {
    TVnFindFlag searching(FSearching);
    FSuperseded = false;
    TVnInputOnlyTo input(*this);
    found = search.FindRow(direction, start);
  }
  TOutcome outcome = TOutcome::Found;
  if (found) {
    FLastFound = *found;
    if (FFinder.Show(*found) == TVnFoundShown::NotShown)
      ShowStatus(NotShownText(search, *found));
    FResume = {*found, FFinder.FocusedPlace(), FData.Project().StructureCounter()};
  } else if (search.Cancelled()) {
    outcome = TOutcome::Stopped;
  } else {
    outcome = TOutcome::NotFound;
    ForgetFound();
  }
  // Typing superseded this search: the search for the new text runs now.
  if (FSuperseded) {
    FSuperseded = false;
    RunDueSearches();
  }
  return outcome;
}

QString TVnFindTextForm::NotShownText(TVnRowSearch &search, TVnRowPlace place) {
  const QString target = QFileInfo(FData.Project().GetTargetFileName(place.Target)).fileName();
  return QStringLiteral(
             "Found in row %1 (\"%2\") of %3, which the grid does not show: it is filtered out or removed.")
      .arg(place.Row + 1)
      .arg(search.CellText(place, rfName), target);
}

void TVnFindTextForm::FinishGridEdit() {
  // An edit still open in the grid would be written over the replacement
  // when it closes: it goes to the project first.
  if (FData.FinishEditing)
    FData.FinishEditing();
}

void TVnFindTextForm::ForgetLastFound() {
  ForgetFound();
  UpdateButtons();
}

void TVnFindTextForm::ForgetFound() {
  FLastFound = {};
  FResume = {};
}

bool TVnFindTextForm::SameTexts() {
  const Qt::CaseSensitivity cs =
      FControls.CaseSensitive->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (FControls.FindBox->currentText().compare(FControls.ReplaceBox->currentText(), cs) != 0)
    return false;
  VnMessageDlg(QStringLiteral("Text for find is the same as text for replace!"), TVnMsgType::Warning,
               TVnMsgButton::OK, 0, QStringLiteral("Error"));
  return true;
}

void TVnFindTextForm::NotFound() {
  VnMessageDlg(QStringLiteral("String not found!"), TVnMsgType::Information,
               TVnMsgButton::OK | TVnMsgButton::Help, hcStringNotFound);
}

void TVnFindTextForm::AddToHistory(QComboBox &box, const QString &text, Qt::CaseSensitivity cs) {
  if (text.isEmpty())
    return;
  for (int i = 0; i < box.count(); ++i)
    if (box.itemText(i).compare(text, cs) == 0)
      return;
  TVnFindFlag setting(FSettingText);
  box.insertItem(0, text);
  box.setEditText(text);
}

void TVnFindTextForm::ShowStatus(const QString &text) {
  FControls.Status->setText(text);
  FControls.Status->setVisible(!text.isEmpty());
}

#include "moc_VnFindTextForm.cpp"
