#pragma once

#include "ui/find/VnFindInGrid.h"

#include "project/VnRowSearch.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TVnDataModule;

/// The Find text / Replace text dialog: one instance, kept once created,
/// on top of the main window. It searches the project's rows (not only the
/// lines the grid shows) through TVnRowSearch, moves the grid to each match
/// and replaces in the translation of the row it found.
class TVnFindTextForm : public QDialog {
  Q_OBJECT
public:
  enum class TMode { Find, Replace };

  /// Every control, for the window and the tests.
  struct TControls {
    QComboBox *FindBox = nullptr;
    QLabel *ReplaceLabel = nullptr;
    QComboBox *ReplaceBox = nullptr;
    QGroupBox *TextOptions = nullptr;
    QCheckBox *CaseSensitive = nullptr;
    QCheckBox *WholeWord = nullptr;
    QCheckBox *WholeString = nullptr;
    QGroupBox *Scope = nullptr;
    QComboBox *Direction = nullptr;
    QCheckBox *AllColumns = nullptr;
    QCheckBox *Incremental = nullptr;
    /// "&Find" in find mode, "Replace" in replace mode.
    QPushButton *Find = nullptr;
    /// "Find &Next" in find mode, "Replace All" in replace mode.
    QPushButton *FindNext = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *Help = nullptr;
    /// Says where a match the grid cannot show was found.
    QLabel *Status = nullptr;
  };

  /// `data` and `finder` are not owned; the dialog stays on top of `parent`.
  TVnFindTextForm(TVnDataModule &data, TVnFindInGrid finder, QWidget *parent);
  ~TVnFindTextForm() override;

  const TControls &Controls() const { return FControls; }
  TMode Mode() const { return FMode; }

  /// Shows the dialog in a mode: loads the histories, lays the controls out
  /// for the mode and focuses the find box.
  void ShowMode(TMode mode);
  /// Find Next as its button runs it (the command Find Next runs it without
  /// showing the dialog). In replace mode the button is Replace All.
  void FindNextClicked();
  /// Whether the Find Next command can run: the Find Next button is enabled
  /// and the dialog was last in find mode.
  bool FindNextReady() const;
  /// Where the last match was found; invalid when none (reset by option
  /// changes, replacements and searches that found nothing).
  TVnRowPlace LastFound() const { return FLastFound; }
  /// Forgets the last match (another project was opened).
  void ForgetLastFound();

  /// How often a search lets the window's events run, in milliseconds.
  int YieldIntervalMs = 16;

  /// Called after the dialog closed, and after a search changed whether Find
  /// Next can run (the window recomputes its commands).
  std::function<void()> OnStateChanged;

protected:
  void done(int result) override;

private:
  void CreateControls();
  void ConnectControls();
  void ApplyMode();
  void LoadHistories();
  void StoreHistories();
  void UpdateButtons();
  void OptionChanged();
  void FindTextChanged();
  /// Runs the incremental search that typing asked for, once no search walks.
  void RunDueSearches();

  void FindClicked();
  void ReplaceClicked();
  void ReplaceAllClicked();
  void CancelClicked();
  /// Writes the replacement into the row last found, and forgets that row.
  void ReplaceInFound();
  /// Replace All's walk from its first match, with the dialog, the input
  /// and the plug-in switches held while it runs.
  TVnReplaceSummary RunReplaceAll(TVnRowSearch &search, TVnFindDirection direction, TVnRowPlace first,
                                  const QString &replace);

  /// How a search ended.
  enum class TOutcome { Found, NotFound, Stopped };

  /// The query the controls describe.
  TVnFindQuery Query();
  /// A search over the project with the controls' query, yielding to the
  /// window while it walks.
  TVnRowSearch NewSearch();
  /// Where a search in `direction` starts. `inclusive` (incremental search)
  /// starts on the last match itself rather than after it.
  TVnRowPlace StartPlace(TVnRowSearch &search, TVnFindDirection direction, bool inclusive);
  /// Runs one search and brings its match into the grid. A search that
  /// finds nothing forgets the last match; a cancelled or superseded one
  /// (Stopped) keeps it.
  TOutcome FindRow(TVnFindDirection direction, bool inclusive = false);
  /// What the status line says of a match the grid does not show.
  QString NotShownText(TVnRowSearch &search, TVnRowPlace place);
  void ForgetFound();
  void FinishGridEdit();
  bool SameTexts();
  void NotFound();
  /// Puts `text` on top of a history unless the history holds it already.
  void AddToHistory(QComboBox &box, const QString &text, Qt::CaseSensitivity cs);
  void ShowStatus(const QString &text);

  TVnDataModule &FData; // not owned
  TVnFindInGrid FFinder;
  TControls FControls;
  TMode FMode = TMode::Find;
  TVnRowPlace FLastFound;
  /// Where the walk stands: the last match (also after it was replaced),
  /// the grid's focused place just after it, and the rows' structure then.
  /// The next search goes on from it while the focus has not moved.
  struct TResume {
    TVnRowPlace Place;
    TVnRowPlace Focus;
    quint64 Structure = 0;
  } FResume;
  bool FCancelled = false;
  bool FSearching = false;
  bool FSuperseded = false;     ///< typing during an incremental search asks for a new one
  bool FIncrementalDue = false; ///< a new incremental search runs when the current ends
  bool FSettingText = false;    ///< the program, not the user, is changing a box
};
