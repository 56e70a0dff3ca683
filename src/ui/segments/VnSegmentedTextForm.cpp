/*
 * Shows the focused row's native text and translation split into paired segments, and writes an
 * edited translation segment back as a rebuilt whole translation. Parse reads the row through
 * FocusedRow, splits it with VnParseSegments under the current rules and fills the two-column
 * view. When the segment counts differ, the segments are dropped and only the message shows. An
 * edit in the translation column goes from SegmentEdited to EditSegment, which checks it with
 * VnSegmentEditAccepted; Rebuild then joins the segments against FNative and hands the result to
 * PutTranslation. FFilling is raised while the code sets item texts itself, so those changes are
 * not taken as user edits.
 */
#include "ui/segments/VnSegmentedTextForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/segments/VnSegmentRulesForm.h"

#include "core/VnFileDialogs.h"
#include "core/VnFolders.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char *const kRulesFilter = "Files with segmentation rules (*.segrules)|*.segrules";

// Copies the rules in their configured order into the list VnParseSegments takes; with zero rules
// the list is empty.
QList<TVnSegmentRule> SegmentRulesIn(TVnConfigSegmentRules &rules) {
  QList<TVnSegmentRule> list;
  for (int i = 0; i < rules.RuleCount(); ++i)
    list.append(rules.GetRule(i));
  return list;
}

// Shared by Load and Save; SaveRules adds its own flags on top of this request.
TVnFileDialogRequest RulesFileRequest(const QString &title) {
  TVnFileDialogRequest request;
  request.Title = title;
  request.Filter = QLatin1String(kRulesFilter);
  request.DefaultExt = QStringLiteral("segrules");
  // The user's templates, where the shipped rules are: the program's own
  // folder is not writable once installed.
  request.FileName = VnUserTemplatesFolder();
  return request;
}

} // namespace

TVNSegmentedTextForm::TVNSegmentedTextForm(TVnConfigSegmentRules &rules, QWidget *parent)
    : QWidget(parent), FRules(rules) {
  setObjectName(QStringLiteral("SegmentedTextForm"));
  FCount = new QLabel;
  FCount->setObjectName(QStringLiteral("RuleCount"));
  FRulesButton = new QPushButton(QStringLiteral("Segmentation Rules >>"));
  FRulesMenu = new QMenu(this);
  // Each menu action runs its command inside VnRunCommand rather than calling it directly.
  FRulesMenu->addAction(QStringLiteral("Edit..."), this, [this] { VnRunCommand([this] { EditRules(); }); });
  FRulesMenu->addAction(QStringLiteral("Load..."), this, [this] { VnRunCommand([this] { LoadRules(); }); });
  QAction *save = FRulesMenu->addAction(QStringLiteral("Save..."), this, [this] { VnRunCommand([this] { SaveRules(); }); });
  // Enabled afresh each time the menu opens, so Save follows the current rule count: with zero
  // rules it is greyed out.
  connect(FRulesMenu, &QMenu::aboutToShow, this, [this, save] { save->setEnabled(FRules.RuleCount() > 0); });
  connect(FRulesButton, &QPushButton::clicked, this, [this] { FRulesMenu->popup(QCursor::pos()); });
  FMessage = new QLabel(QStringLiteral("Segmentation is enabled only when the counts of native and translated segments are equal."));
  FMessage->setObjectName(QStringLiteral("CountsMessage"));
  FMessage->setWordWrap(true);
  FMessage->hide();
  FView = new QTreeWidget;
  FView->setObjectName(QStringLiteral("SegmentView"));
  FView->setHeaderLabels({QStringLiteral("Native"), QStringLiteral("Translation")});
  FView->setRootIsDecorated(false);
  FView->setWordWrap(true);
  FView->header()->setSectionResizeMode(QHeaderView::Stretch);
  // With the default triggers off, editing starts only from the double-click handler below, and
  // only in column 1 of items that ShowSegments flagged editable.
  FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Only the translation column is edited.
  connect(FView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int column) {
    if (column == 1 && (item->flags() & Qt::ItemIsEditable))
      FView->editItem(item, 1);
  });
  connect(FView, &QTreeWidget::itemChanged, this, &TVNSegmentedTextForm::SegmentEdited);

  auto *top = new QHBoxLayout;
  top->addWidget(FCount, 1);
  top->addWidget(FRulesButton);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addWidget(FMessage);
  layout->addWidget(FView, 1);
}

void TVNSegmentedTextForm::Parse() {
  FCount->setText(QStringLiteral("%1 segmentation rule(s) selected").arg(FRules.RuleCount()));
  // Without a FocusedRow callback an empty TRow is parsed: empty native text, no translation, not
  // read-only.
  const TRow row = FocusedRow ? FocusedRow() : TRow{};
  FNative = row.Native;
  // A row without a translation is parsed against an empty string.
  FSegmentation = VnParseSegments(row.Native, row.Translation.value_or(QString()), SegmentRulesIn(FRules));
  const bool differ = FSegmentation.CountsDiffer;
  if (differ) // the translation's segments cannot be paired: nothing to edit
    FSegmentation.Segments.clear();
  FMessage->setVisible(differ);
  FCount->setVisible(!differ);
  FRulesButton->setVisible(!differ);
  FView->setEnabled(!differ);
  // Editable only when the parse found a translation and the row is not read-only; with unequal
  // counts the view is empty anyway.
  ShowSegments(FSegmentation.HasTranslation && !row.ReadOnly);
  // Passes the freshly parsed segments through Rebuild, which writes only when the rebuilt text
  // differs from the row's; rows without a translation, read-only rows and unequal counts are
  // skipped.
  if (!differ && FSegmentation.HasTranslation && row.Translation && !row.ReadOnly)
    Rebuild();
}

void TVNSegmentedTextForm::ShowSegments(bool editable) {
  // Raised while items are created and flagged, so any itemChanged they emit is ignored by
  // SegmentEdited.
  FFilling = true;
  FView->clear();
  for (const TVnSegment &segment : FSegmentation.Segments) {
    auto *item = new QTreeWidgetItem(FView, {segment.Native, segment.Translation});
    if (editable)
      item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  FFilling = false;
}

bool TVNSegmentedTextForm::EditSegment(int index, const QString &text) {
  // Out-of-range indexes are refused, including -1 for an item not found in the view.
  if (index < 0 || index >= FSegmentation.Segments.size())
    return false;
  TVnSegment &segment = FSegmentation.Segments[index];
  if (!VnSegmentEditAccepted(segment, text))
    return false;
  // An emptied segment falls back to its native text: native "Hello" with text "" stores "Hello".
  segment.Translation = text.isEmpty() ? segment.Native : text;
  Rebuild();
  return true;
}

void TVNSegmentedTextForm::SegmentEdited(QTreeWidgetItem *item, int column) {
  if (FFilling || column != 1)
    return;
  // The row position is the segment index, since ShowSegments adds one top-level item per segment
  // in order.
  const int index = FView->indexOfTopLevelItem(item);
  if (!EditSegment(index, item->text(1))) {
    FFilling = true; // a refused edit: the segment keeps its text
    // value() yields a default-constructed segment for an invalid index instead of reading out of
    // range.
    item->setText(1, FSegmentation.Segments.value(index).Translation);
    FFilling = false;
    return;
  }
  FFilling = true;
  // The stored text can differ from what was typed (an emptied cell holds the native text), so the
  // cell is set to it.
  item->setText(1, FSegmentation.Segments[index].Translation);
  FFilling = false;
}

void TVNSegmentedTextForm::Rebuild() {
  // Rebuilds against FNative, the native text kept at the last Parse.
  const QString rebuilt = VnRebuildTranslation(FNative, FSegmentation.Segments);
  const TRow row = FocusedRow ? FocusedRow() : TRow{};
  // Nothing is written without a focused translation, without a PutTranslation callback, or when
  // the text would not change.
  if (row.Translation && rebuilt != *row.Translation && PutTranslation)
    PutTranslation(rebuilt);
}

void TVNSegmentedTextForm::EditRules() {
  // The modal form edits FRules in place; Parse afterwards picks up whatever it left, whichever
  // way it was closed.
  TTntFormRule form(FRules, this);
  form.exec();
  Parse();
}

void TVNSegmentedTextForm::LoadRules() {
  const TVnFileDialogResult chosen = VnFileDialogs().Open(RulesFileRequest(QStringLiteral("Load segmentation rules")));
  if (!chosen.Accepted())
    return;
  FRules.ImportRules(chosen.Files.first()); // a file of another kind changes nothing and says so
  Parse();
}

void TVNSegmentedTextForm::SaveRules() {
  TVnFileDialogRequest request = RulesFileRequest(QStringLiteral("Save segmentation rules"));
  // Saving may name a new file; naming an existing one asks before overwriting it.
  request.MustExist = false;
  request.ConfirmOverwrite = true;
  const TVnFileDialogResult chosen = VnFileDialogs().Save(request);
  if (chosen.Accepted())
    FRules.ExportRules(chosen.Files.first());
}

#include "moc_VnSegmentedTextForm.cpp"
