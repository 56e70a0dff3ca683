#pragma once

// The project-wide validation run: every string row of every target, in every
// project language, through a validation engine of its own, beside the checks
// that judge targets and the project as a whole (native encodings and
// languages, code-page conversion, consistent translations). Widget-free:
// progress and cancelling go through a callback and Cancel(), issues into a
// list, an XML node of report events and the project's report sink.

#include "quality/VnTranslationConsistency.h"

#include "validation/VnConfigTestValidations.h"
#include "validation/VnValidationSettings.h"

#include <QString>

#include <pugixml.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class TVnReportManager;
class TVnV7Project;

/// One issue a run found.
struct TVnValidationIssue {
  int Check = -1;   ///< the rule, 0..36
  int Severity = 0; ///< the rule's severity in the run's settings
  int Target = -1;  ///< index of the target
  QString TargetName;
  /// The row (an index within its target); -1 for an issue of a whole target.
  int Row = -1;
  QString RowName;
  /// The language code; empty for an issue that holds in every language.
  QString Language;
  /// What the report says: the engine's issue text, without the row name.
  QString Message;
  bool Fixed = false; ///< the run repaired what the rule found
};

/// What a run covers and which statuses it gives.
struct TVnProjectValidationOptions {
  /// The translation status (an index of the status table, kVnTransStatuses)
  /// given to a translation that fails, respectively passes, validation; -1,
  /// or an index outside the table, leaves the status as it is.
  int ErrorStatus = -1;
  int NoErrorStatus = -1;
  /// Only this target (an index); -1 for every target.
  int Target = -1;
  /// Only this language (a code of the project); empty for every language.
  QString Language;
};

/// Validates an open project. The project is left as it was found (its
/// current target and active language) except for what the run writes:
/// fixed translations (their statuses kept) and validation statuses, and the
/// project then counts as modified. A caller that wants the run undoable
/// takes the project's undo snapshot first (PerformHistory(4)).
class TVnProjectValidation {
public:
  /// `project` (not owned) must outlive the run.
  TVnProjectValidation(TVnV7Project &project, TVnValidationSettings settings,
                       TVnProjectValidationOptions options = {});
  TVnProjectValidation(const TVnProjectValidation &) = delete;
  TVnProjectValidation &operator=(const TVnProjectValidation &) = delete;

  /// Told as each row comes up: its place in the run (1 for the first) and
  /// the run's rows in all (rows of the targets times languages). It may
  /// call Cancel(), which stops the run before that row.
  std::function<void(qint64 position, qint64 maximum)> OnProgress;
  /// Asks the run to stop before its next row; safe from any thread.
  void Cancel() { FCancel = true; }

  /// Runs every check over the project; with `fix`, repairs what the fixable
  /// checks can instead of judging targets, consistency and statuses. Issues
  /// go into Issues() and, when `reportNode` is given, as "event" elements
  /// into it, handed to the project's report sink after each language (which
  /// leaves the node empty and named "validate_report"); a
  /// fault of a native text alone is one issue of its row, not one a
  /// language. False when cancelled (earlier work stays).
  bool ValidateProject(bool fix, pugi::xml_node reportNode);

  /// Writes the validation report: the checks with their settings, the
  /// events still in `reportNode` (those of a cancelled language), and then
  /// the report itself.
  void BuildValidationReport(TVnReportManager &reports, pugi::xml_node reportNode) const;

  const TVnValidationSettings &Settings() const { return FEngine.Settings(); }
  /// Issues of the last run in the order they were found.
  const std::vector<TVnValidationIssue> &Issues() const { return FIssues; }
  /// How many issues of each rule the last run found.
  const std::array<int, VnValidationRuleCount> &IssueCounts() const { return FCounts; }
  /// Rows validated by the last run, a row once per language.
  qint64 RowsChecked() const { return FRowsChecked; }
  /// Repairs the last run made: translations and native languages.
  int FixedCount() const { return FFixed; }
  bool Cancelled() const { return FCancel; }

private:
  struct TTargetRun;

  void StartRun(pugi::xml_node reportNode);
  bool Run(bool fix);
  qint64 RowsToCheck(int languages);
  void CheckTarget(TTargetRun &target, bool fix);
  bool ValidateLanguage(TTargetRun &target, int language, bool fix);
  void ValidateRow(TTargetRun &target, pugi::xml_node element, int row, bool fix);
  bool Consistent(int language, const QString &native, const QString &translation);
  void WriteTranslation(pugi::xml_node lang, const QString &text);
  void SetStatus(int row, pugi::xml_node lang, const QString &status);
  void Record(const TTargetRun &target, int check, pugi::xml_node element, int row, bool fixed);
  const QString &MessageOf(int check, bool fixed);
  void HandOver();
  bool Runs(int check) const { return Settings().Severity[std::size_t(check)] != 0; }

  TVnV7Project &FProject; // not owned
  TVnConfigTestValidations FEngine;
  TVnProjectValidationOptions FOptions;
  std::atomic<bool> FCancel = false;
  std::optional<QString> FErrorStatus, FNoErrorStatus; // the stored words; none leaves the status

  // The state of one run.
  pugi::xml_node FReportNode; // the caller's; null without one
  std::vector<bool> FLanguages; // the project languages the run covers
  QString FProjectEncoding, FProjectLanguage;
  qint64 FPosition = 0, FMaximum = 0;
  std::vector<TVnValidationIssue> FIssues;
  std::array<int, VnValidationRuleCount> FCounts{};
  qint64 FRowsChecked = 0;
  int FFixed = 0;
  /// Per language: the first translation seen of each native text.
  std::vector<TVnTranslationConsistency> FFirstTranslations;
  /// Issue texts of the current language, built once each (unfixed, fixed).
  std::array<QString, 2 * VnValidationRuleCount> FMessages;
};
