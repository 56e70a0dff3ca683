/*
 * Decides which main-window commands are enabled. Each row of kRules pairs a command name with a
 * predicate over TVnCommandState, and VnCommandAvailable scans the rows for a name and runs that
 * row's predicate. The predicates build on each other, for example CanBuild on CanScan and
 * CanFindNext on WithGridRows, and most that touch the project also require Opened. Dialog
 * commands test their tag's bit in DialogsReady, the same bit layout that
 * TVnDialogCommands::ReadyMask produces.
 */
#include "ui/commands/VnCommandRules.h"

#include "ui/commands/VnDialogCommands.h"

#include <array>

namespace {

using TState = TVnCommandState;

// The predicates are captureless functions, so each converts to the plain function pointer that
// TVnCommandRule::Available holds.
constexpr bool Always(const TState &) { return true; }
constexpr bool WhenOpen(const TState &s) { return s.Opened; }
// Save needs unsaved changes in an open document, while Save As and Close only need one to be
// open.
constexpr bool WhenModified(const TState &s) { return s.Opened && s.Modified; }
// Row commands need a target as well as a focused row, so a focused row with no targets still
// leaves them disabled.
constexpr bool OnFocusedRow(const TState &s) { return s.Opened && s.HasTargets && s.RowFocused; }
constexpr bool CanGoBack(const TState &s) { return s.Opened && s.HasTargets && s.CanGoBack; }
constexpr bool CanGoForward(const TState &s) { return s.Opened && s.HasTargets && s.CanGoForward; }
// Reports are not tied to a project: a report written in this run keeps its Show commands enabled
// after the project closes.
constexpr bool WithReport(const TState &s) { return s.HasReport; }
constexpr bool CanUndo(const TState &s) { return s.Opened && s.CanUndo; }
constexpr bool CanRedo(const TState &s) { return s.Opened && s.CanRedo; }
constexpr bool WithSpelling(const TState &s) { return s.SpellingOffered; }
constexpr bool WithDbScanner(const TState &s) { return s.DbScannerInstalled; }
// Scanning needs the current target's scanner object and an enabled current target; it does not
// test Opened.
constexpr bool CanScan(const TState &s) { return s.ScannerBound && s.TargetCurrent && s.TargetEnabled; }
// Building adds an active language to CanScan, so a target that can be scanned but has no active
// language can only be scanned.
constexpr bool CanBuild(const TState &s) { return CanScan(s) && s.LanguageActive; }
constexpr bool WithTargets(const TState &s) { return s.HasTargets; }
constexpr bool WithTargetsAndLanguage(const TState &s) { return s.HasTargets && s.LanguageActive; }
constexpr bool WithNativeFile(const TState &s) { return s.NativeExists; }
constexpr bool WithFileName(const TState &s) { return s.HasFileName; }
// Editing works on one target: with two or more tree nodes selected it is disabled even when a
// target is current.
constexpr bool CanEditTarget(const TState &s) { return s.TargetCurrent && !s.SeveralTargetsSelected; }
constexpr bool WithMemory(const TState &s) { return s.Opened && s.MemoryLive; }
// Cut, Copy, Paste and Clear act on the focused text field when there is
// one, else on the grid's selected rows; the other clipboard commands on rows.
constexpr bool CanCopy(const TState &s) { return s.TextFieldFocused || OnFocusedRow(s); }
// Paste and Clear change text. With a text field focused they follow its writability, so a focused
// read-only field gives false even when a grid row is focused. Without a focused field they fall
// back to the row rule.
constexpr bool CanChange(const TState &s) { return s.TextFieldFocused ? s.TextFieldWritable : OnFocusedRow(s); }
constexpr bool WithGridRows(const TState &s) { return s.Opened && s.GridHasRows; }
// Find Next needs both visible grid rows and a find dialog last used in find mode.
constexpr bool CanFindNext(const TState &s) { return WithGridRows(s) && s.FindNextReady; }
// Unlike OnFocusedRow, this needs no focused row, which lets bookmarks act on the target itself.
constexpr bool WithRows(const TState &s) { return s.Opened && s.HasTargets; }
// A dialog command needs its dialog; those that work on the project need one open.
template <TVnDialogTag Tag> constexpr bool DialogReady(const TState &s) { return s.DialogsReady & (1u << int(Tag)); }
// Combines the dialog's readiness bit with an open project. For example, Import is tag 1, so it
// tests bit 1 (mask 0x2); bit 0 is never used because tags start at 1.
template <TVnDialogTag Tag> constexpr bool DialogOnProject(const TState &s) { return s.Opened && DialogReady<Tag>(s); }
constexpr bool WithLanguage(const TState &s) { return s.Opened && s.LanguageActive; }
// Removing a target needs the current target to name its scanner's class; unlike editing, it
// ignores how many nodes are selected.
constexpr bool CanRemoveTarget(const TState &s) { return s.TargetCurrent && s.TargetHasScannerId; }

// Names are compared case-sensitively with the catalogue's action names, and the first matching
// row wins. A misspelt row leaves its command disabled, and a later duplicate row is never
// consulted.
constexpr auto kRules = std::to_array<TVnCommandRule>({
    // File
    {"aFileNew", Always},
    {"aFileNewDB", WithDbScanner},
    {"aFileNewTemplate", Always},
    {"aFileOpen", Always},
    {"aFileSave", WhenModified},
    {"aFileSaveAs", WhenOpen},
    {"aFileClose", WhenOpen},
    {"aFileImport", DialogOnProject<TVnDialogTag::Import>},
    {"aFileExport", DialogOnProject<TVnDialogTag::Export>},
    {"aFileExchange", DialogOnProject<TVnDialogTag::Exchange>},
    {"aFileExit", Always},
    // Edit
    {"aEditUndo", CanUndo},
    {"aEditRedo", CanRedo},
    {"aEditCut", CanCopy},
    {"aEditCopy", CanCopy},
    {"aEditPaste", CanChange},
    {"aEditPasteNative", OnFocusedRow},
    {"aEditClear", CanChange},
    {"aEditCopyLink", OnFocusedRow},
    {"aEditCopyRows", OnFocusedRow},
    {"aEditPasteExcel", OnFocusedRow},
    {"aEditPasteSelected", OnFocusedRow},
    {"aEditSearch", WithGridRows},
    {"aEditFindNext", CanFindNext},
    {"aEditReplace", WithGridRows},
    // View
    {"aViewStandard", Always},
    {"aViewDummy", Always},
    {"aViewNavigation", Always},
    {"aViewFiltering", WhenOpen},
    {"aViewSegmented", WhenOpen}, // the bar filters the grid, shown only with a project
    // The filter state belongs to the grid and outlives a project (it is kept
    // when the next one has no settings file): setting it needs no project.
    {"aViewFilterContext", Always},
    {"aViewFilterNative", Always},
    {"aViewFilterTranslation", Always},
    {"aViewFilter", DialogReady<TVnDialogTag::Filter>},
    {"aViewContextColumn", Always},
    {"aViewLog", Always},
    {"aViewExperts", Always},
    {"aViewTextPlaceholders", Always},
    {"aViewSaveDesktop", Always},
    {"aViewLoadDesktop", Always},
    // The log pane's reports
    {"aReportShowHtml", WithReport},
    {"aReportShowXml", WithReport},
    // The grid's keys
    {"aToggleRowStatus", OnFocusedRow},
    {"aNavigateBack", CanGoBack},
    {"aNavigateForward", CanGoForward},
    {"aRowPrevious", WithGridRows},
    {"aRowNext", WithGridRows},
    {"aGridPageUp", WithGridRows},
    {"aGridPageDown", WithGridRows},
    {"aSwitchDataGroup", WithTargets},
    {"aFocusSwitch", WhenOpen},
    {"aCtrlTab", Always},
    // Bookmarks: a row or, with none focused, the target itself is marked
    {"aToggleBookmark0", WithRows},
    {"aToggleBookmark1", WithRows},
    {"aToggleBookmark2", WithRows},
    {"aToggleBookmark3", WithRows},
    {"aToggleBookmark4", WithRows},
    {"aToggleBookmark5", WithRows},
    {"aToggleBookmark6", WithRows},
    {"aToggleBookmark7", WithRows},
    {"aToggleBookmark8", WithRows},
    {"aToggleBookmark9", WithRows},
    {"aGotoBookmark0", WithRows},
    {"aGotoBookmark1", WithRows},
    {"aGotoBookmark2", WithRows},
    {"aGotoBookmark3", WithRows},
    {"aGotoBookmark4", WithRows},
    {"aGotoBookmark5", WithRows},
    {"aGotoBookmark6", WithRows},
    {"aGotoBookmark7", WithRows},
    {"aGotoBookmark8", WithRows},
    {"aGotoBookmark9", WithRows},
    // The assisted-translation pane
    {"aExpertSuggestion1", OnFocusedRow},
    {"aExpertSuggestion2", OnFocusedRow},
    {"aExpertSuggestion3", OnFocusedRow},
    {"aExpertSuggestion4", OnFocusedRow},
    {"aExpertSuggestion5", OnFocusedRow},
    {"aToggleMachineTranslation", Always},
    // Project, Tools, Help
    {"aProjectLang", WhenOpen},
    {"aProjectScan", CanScan},
    {"aProjectBuild", CanBuild},
    {"aProjectScanAll", WithTargets},
    {"aProjectBuildAll", WithTargetsAndLanguage},
    {"aProjectBuildAllActLang", WithTargetsAndLanguage},
    {"aProjectTargetFolder", CanBuild},
    {"aProjectCopyTarget", CanBuild},
    {"aProjectRunTranslated", CanBuild},
    {"aProjectRunNative", WithNativeFile},
    {"aProjectTargetAdd", WithFileName},
    {"aProjectTargetEdit", CanEditTarget},
    {"aProjectTargetRemove", CanRemoveTarget},
    {"aProjectShowTargets", WhenOpen},
    {"aProjectClearNew", WhenOpen},
    {"aProjectClearChanged", WhenOpen},
    {"aProjectClearRemoved", WhenOpen},
    {"aProjectClearAll", WhenOpen},
    {"aProjectCheck", WhenOpen},
    {"aProjectInfo", DialogOnProject<TVnDialogTag::ProjectInfo>},
    {"aProjectPseudoLang", WithLanguage}, // hidden without a key: never reached from the window
    {"aProjectExclude", DialogOnProject<TVnDialogTag::Excludes>},
    {"aProjectExcludeSave", WhenOpen},
    {"aProjectExcludeLoad", WhenOpen},
    {"aProjectValidate", WhenOpen},
    {"aProjectValidateCorrect", WhenOpen},
    {"aBatchTranslation", WithTargets},
    {"aProjectLiteTranslate", WithTargets},
    {"aProjectSaveToTM", WithMemory},
    {"aToolsTM", DialogReady<TVnDialogTag::Memories>},
    {"aToolsSwitchTM", Always},
    {"aToolsImporters", DialogReady<TVnDialogTag::Importers>},
    {"aToolsOptions", DialogReady<TVnDialogTag::Options>},
    {"aToolsSpellCheck", WithSpelling},
    {"aHelpContents", Always},
    {"aHelpIndex", Always},
    {"aHelpColours", Always},
    {"aHelpTutorial", Always}, // tells when the tutorial is not installed
    {"aHelpTip", DialogReady<TVnDialogTag::Tips>},
    {"aHelpAbout", Always},
});

} // namespace

// Returns a view over static storage, so callers can walk every rule without copying, and the view
// stays valid for the program's life.
std::span<const TVnCommandRule> VnCommandRules() { return kRules; }

// Performs a linear scan on each call. A name with no row yields false, so that command stays
// disabled in every state.
bool VnCommandAvailable(const QString &name, const TVnCommandState &state) {
  for (const TVnCommandRule &rule : kRules)
    if (name == QLatin1String(rule.Name))
      return rule.Available(state);
  return false;
}
