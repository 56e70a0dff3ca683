#pragma once

// The validation engine as the translation grid uses it: the colour of a
// translation cell that fails a check, and the result the validation filters
// keep rows by. Each row's result is kept and judged again only when its
// texts, the view, the active language, a target's options or the settings
// changed, so that filtering many rows costs one run each.

#include "ui/grid/VnGridRules.h"

#include "project/VnCustomProject.h"

#include <QChar>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TVnConfigTestValidations;
class TVnV7Project;
class TVnV7ProjectTarget;

/// What the engine must know of a target to judge its translations into one language.
struct TVnValidationContext {
  QChar Hotkey = QLatin1Char('&');
  QString NativeEncoding;
  /// The encoding the translations of the language are written in.
  QString TargetEncoding;
  QString Language;

  bool operator==(const TVnValidationContext &) const = default;
  void Apply(TVnConfigTestValidations &engine) const;
};

/// The context of target `index` for the project's active language.
TVnValidationContext VnValidationContextOf(TVnV7Project &project, int index);

/// The background of a translation cell whose result is `severity` (1 a
/// warning: yellow, 2 an error: red); none for 0.
std::optional<QColor> VnValidationColour(int severity);
/// What such a colour says: the severity and the issue text.
QString VnValidationMeaning(int severity, const QString &issue);

/// Judges rows of the project's current view with one engine (not owned),
/// each row in the context of the target that holds it, and keeps the results.
class TVnGridValidation : public TVnProjectListener {
public:
  TVnGridValidation(TVnV7Project &project, TVnConfigTestValidations &engine);
  ~TVnGridValidation();
  TVnGridValidation(const TVnGridValidation &) = delete;
  TVnGridValidation &operator=(const TVnGridValidation &) = delete;

  TVnConfigTestValidations &Engine() { return FEngine; }

  /// 0 without a failure, 1 for a warning, 2 for an error. The grid's
  /// filters skip rows the validation excludes exempt before asking.
  int ValidateRow(int row);
  /// The colour of a row's translation cell (column 2) and, with `meaning`,
  /// the issue it shows; none for other columns, for rows without a failure
  /// and for rows the validation excludes exempt.
  std::optional<TVnCellColouring> CellColour(int row, int column, bool meaning = true);
  /// Tells the engine the current target's context; nothing while no target
  /// is current (the all-targets view judges each row by its own target).
  void ApplyCurrentContext();
  /// The engine's settings changed: every row is judged again, and
  /// OnSettingsChanged tells the grid (whose validation filters may now keep
  /// other rows).
  void SettingsChanged();
  std::function<void()> OnSettingsChanged;
  /// Number of engine runs so far (what the kept results save).
  quint64 Runs() const { return FRuns; }

protected:
  void ProjectUpdated(TVnUpdateKind kind) override;

private:
  struct TRowResult {
    size_t Texts = 0; ///< hash of the native text and translation judged
    int Check = -2;   ///< the failed check, -1 none, -2 not judged
  };
  /// The failed check of a row (-1 none), judged again when its texts changed.
  int FailedCheck(int row);
  /// Forgets kept results that no longer hold for the current view.
  void Revalidate();
  /// The context of a target (an index below FContexts.size()).
  const TVnValidationContext &ContextOf(int target);
  /// Sets the engine to the context of the target holding `row`.
  void ApplyContextOfRow(TVnV7ProjectTarget &view, int row);
  int SeverityOf(int check) const;

  TVnV7Project &FProject;            // not owned
  TVnConfigTestValidations &FEngine; // not owned
  std::vector<std::optional<TVnValidationContext>> FContexts; // per target, read when first needed
  bool FContextsStale = true;
  // What the kept results were judged for.
  TVnV7ProjectTarget *FView = nullptr; // not owned
  std::string FLanguage;
  quint64 FStructure = 0;
  std::vector<TRowResult> FResults; // per row of the view
  quint64 FRuns = 0;
};
