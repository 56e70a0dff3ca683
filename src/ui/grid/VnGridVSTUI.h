#pragma once

// "VST" stands for virtual string tree, the kind of view TVnGridVST and
// TVnTargetsVST are: they hold no texts of their own but ask their model for
// each cell as it is painted. "UI" is the grid's controller for the editors.

#include "ui/grid/VnMarkerExpander.h"

#include "project/VnProjectTypes.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class TVnGridVST;
class TVnRichEdit;

/// The main window's controls for the fields of the grid's focused row. A
/// control left null is not shown.
struct TVnRowEditors {
  TVnRichEdit *Native = nullptr; ///< shown, never edited
  TVnRichEdit *Translation = nullptr;
  QLineEdit *RowComment = nullptr;
  QLineEdit *TransComment = nullptr;
  QLineEdit *MaxLength = nullptr;
  /// One item per translation status, in table order (none first).
  QComboBox *TransStatus = nullptr;
};

/// The controller of the grid's row editors: fills them when the focused row
/// changes and writes their edits back to the project through the grid's
/// model. Markers in texts show expanded while placeholders are on, and go
/// back as markers.
class TVnGridVSTUI : public QObject {
  Q_OBJECT
public:
  explicit TVnGridVSTUI(TVnGridVST &grid, QObject *parent = nullptr);

  /// Binds the controls (not owned) and fills them.
  void Bind(const TVnRowEditors &editors);
  TVnRichEdit *TranslationEditor() const { return FTranslation.Editor; }

  bool ShowTextPlaceholders() const { return FShowPlaceholders; }
  void SetShowTextPlaceholders(bool on);

  /// Fills every bound control from the focused row.
  void FillEditors();
  /// Moves the keyboard focus into the translation editor, caret at the end,
  /// and types `text` there; false when the editor cannot take it.
  bool TypeIntoTranslation(const QString &text);
  /// The same for a key that is no text (Backspace), sent as the key press it is.
  bool ForwardKeyToTranslation(const QKeyEvent &key);
  /// Focuses the row an expanded link at `position` of the native text or
  /// translation editor refers to; false when no link is there.
  bool FollowLink(TVnRowField field, int position);
  /// Appends to the translation the linked texts the native text names but
  /// the translation lacks.
  void RestoreMissingPlaceholders();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  /// A link fragment shown in a text editor, in editor positions.
  struct TShownLink {
    int Start, End;
    QString Context;
  };
  /// A text editor and what it was filled with.
  struct TTextBinding {
    TVnRichEdit *Editor = nullptr;
    TVnRowField Field;
    /// The line breaks of the text it was filled with, and the break new lines get.
    QStringList Breaks;
    QString BreakStyle;
    QList<TShownLink> Links;
  };
  struct TLineBinding {
    QLineEdit *Edit;
    TVnRowField Field;
  };

  void FillEditors(std::optional<TVnRowField> skip);
  void FillText(TTextBinding &binding, int row, bool enabled, const QStringList &nativeBreaks);
  void FormatFragments(TTextBinding &binding, const QString &text, const QList<TVnExpandedFragment> &fragments);
  /// The stored form of what a text editor shows.
  QString StoredText(const TTextBinding &binding) const;
  void WriteBack(TVnRowField field, const QString &text);
  void WriteTranslation();
  /// The translation editor, focused with its caret at the end; null when it cannot take the focus.
  TVnRichEdit *FocusTranslationAtEnd();
  /// Starts the editors' histories again when they show another text than
  /// a change of theirs: another row, language or project.
  void ResetHistoriesFor(int row);
  /// Row moves from the translation editor; true when the key was one.
  /// With `perform` false only answers whether the key is one it moves by.
  bool NavigationKey(QKeyEvent *key, bool perform = true);

  TVnGridVST &FGrid; // not owned
  TTextBinding FNative{nullptr, rfNative, {}, {}, {}};
  TTextBinding FTranslation{nullptr, rfTranslation, {}, {}, {}};
  std::vector<TLineBinding> FLines;
  QComboBox *FStatus = nullptr; // not owned
  bool FShowPlaceholders = true;
  bool FFilling = false;
  /// The field a write of this controller is writing, so the refill after it
  /// leaves the control being typed in alone.
  std::optional<TVnRowField> FWriting;
  /// What the editors were last filled for (row, its name, the language).
  QString FHistoryOf;
  /// The markers that expanded when the translation editor was filled, in order.
  QList<TVnShownMarker> FShownMarkers;
  TVnMarkerExpander FExpander;
};
