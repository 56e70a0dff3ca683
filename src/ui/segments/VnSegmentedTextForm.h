#pragma once

// The "Segmented" page: the focused row's native text and translation split
// by the segmentation rules, side by side; a translation segment edited here
// goes back into the whole translation at that segment's place.

#include "tools/VnSegmentation.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TVnConfigSegmentRules;

class TVNSegmentedTextForm : public QWidget {
  Q_OBJECT
public:
  /// What the page reads of the focused row.
  struct TRow {
    QString Native;
    /// The translation cell's text; none without a focused row.
    std::optional<QString> Translation;
    bool ReadOnly = false;
  };

  explicit TVNSegmentedTextForm(TVnConfigSegmentRules &rules, QWidget *parent = nullptr);

  /// Set by the window: the focused row as it stands.
  std::function<TRow()> FocusedRow;
  /// Set by the window: puts a rebuilt translation into the translation
  /// editor, which writes it to the row as any edit does.
  std::function<void(const QString &translation)> PutTranslation;

  /// Splits the focused row again and shows its segments.
  void Parse();
  /// Gives segment `index` the translation `text` when it keeps the segment's
  /// shape, and rebuilds; false when the edit is refused.
  bool EditSegment(int index, const QString &text);
  const TVnSegmentation &Segmentation() const { return FSegmentation; }
  /// The rules menu of "Segmentation Rules >>".
  QMenu *RulesMenu() const { return FRulesMenu; }

  void EditRules();
  void LoadRules();
  void SaveRules();

private:
  void Rebuild();
  /// Fills the view; `editable`: the translation segments may be edited.
  void ShowSegments(bool editable);
  void SegmentEdited(QTreeWidgetItem *item, int column);

  TVnConfigSegmentRules &FRules;
  TVnSegmentation FSegmentation;
  QString FNative;
  QLabel *FCount;
  QLabel *FMessage;
  QPushButton *FRulesButton;
  QMenu *FRulesMenu;
  QTreeWidget *FView;
  bool FFilling = false;
};
