/*
 * Builds every command of the main window from one static table, whose rows carry a name, caption,
 * shortcut, hint, theme icon, menu, flags and an optional separate menu caption. The constructor
 * turns each row that is not a separator or submenu heading into a QAction owned by this object
 * and keyed by its name. CreateMenus then walks the same table in order to fill the menu bar, so a
 * row's position in the table is its position in its menu. ApplyRules enables the actions from the
 * current state and records what Available later answers, and OnTriggered hooks handlers that all
 * pass through Run.
 */
#include "ui/commands/VnCommandCatalogue.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/commands/VnCommandRules.h"

#include "core/VnError.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

using M = TVnMenu;
// Short aliases for the flag bits so the table rows stay on one line; rows combine them with |
// (for example C | H is a checkable command that starts hidden).
constexpr unsigned H = cfHidden, C = cfCheckable, S = cfSeparator, SUB = cfSubmenu, IN = cfInSubmenu;

// Order matters. Separators and submenus are placed where they appear, and each IN row joins the
// most recent SUB row before it, so mClear is followed by its four aProjectClear rows and
// mEmptyStatus by its five status rows. Rows with M::None get an action but no menu item, which is
// how keyboard-only and pop-up commands are declared. In the shortcut field, | separates
// alternative keys.
const std::vector<TVnCommandSpec> kCommands{
    // File
    {"aFileNew", "&New...", "Ctrl+N", "Create a new localization project", "document-new", M::File, 0},
    {"aFileNewDB", "New &DB...", "", "Create a new database localization project", "", M::File, H},
    {"aFileNewTemplate", "New From &Template...", "", "Create a new localization project using a localization template", "", M::File, H},
    {"aFileOpen", "&Open...", "Ctrl+O", "Open an existing localization project", "document-open", M::File, 0},
    {"mReopen", "&Reopen", "", "", "", M::File, SUB},
    {"-", "", "", "", "", M::File, S},
    {"aFileSave", "&Save", "Ctrl+S", "Save the current project", "document-save", M::File, 0},
    {"aFileSaveAs", "Save &As...", "F12", "Save the current project with a new name", "document-save-as", M::File, 0},
    {"aFileClose", "&Close", "Ctrl+F4", "", "document-close", M::File, 0},
    {"-", "", "", "", "", M::File, S},
    {"aFileImport", "Import...", "", "Launch Import wizard", "document-import", M::File, 0},
    {"aFileExport", "Export...", "", "Launch Export wizard", "document-export", M::File, 0},
    {"aFileExchange", "Exchange...", "", "Launch Exchange wizard", "document-send", M::File, 0},
    {"-", "", "", "", "", M::File, S},
    {"aFileExit", "E&xit", "", "", "application-exit", M::File, 0},
    // Edit
    {"aEditUndo", "Undo", "Ctrl+Z", "", "edit-undo", M::Edit, 0},
    {"aEditRedo", "Redo", "Shift+Ctrl+Z", "", "edit-redo", M::Edit, 0},
    {"-", "", "", "", "", M::Edit, S},
    {"aEditCut", "Cut", "Ctrl+X", "", "edit-cut", M::Edit, 0},
    {"aEditCopy", "Copy", "Ctrl+C", "", "edit-copy", M::Edit, 0},
    {"aEditPaste", "Paste", "Ctrl+V", "", "edit-paste", M::Edit, 0},
    {"aEditPasteNative", "Paste Native", "Ctrl+Alt+V", "", "", M::Edit, 0, "Paste Native Text"},
    {"aEditClear", "Clear", "Del", "", "edit-delete", M::Edit, 0},
    {"-", "", "", "", "", M::Edit, S},
    {"aEditSearch", "&Find...", "Ctrl+F", "", "edit-find", M::Edit, 0},
    {"aEditFindNext", "Find Next", "F3", "", "go-down-search", M::Edit, 0},
    {"aEditReplace", "&Replace...", "Ctrl+H", "", "edit-find-replace", M::Edit, 0},
    {"-", "", "", "", "", M::Edit, S},
    {"aEditNextUntranslated", "Go to the Next Untranslated Row", "Ctrl+G", "", "go-jump", M::Edit, 0},
    // Commands of the grid's pop-up menu and keys of the window
    {"aEditCopyLink", "Copy Link To Row", "", "", "insert-link", M::None, 0},
    {"aEditCopyRows", "Copy Selected Rows", "", "", "", M::None, 0},
    {"aEditPasteExcel", "Paste From Excel", "", "", "", M::None, 0},
    {"aEditPasteSelected", "Paste to Selected Rows", "", "", "", M::None, 0},
    {"aToggleRowStatus", "Toggle Row Status", "Ctrl+R", "", "", M::None, 0},
    {"aGridPageDown", "", "Alt+PgDown", "", "", M::None, 0},
    {"aGridPageUp", "", "Alt+PgUp", "", "", M::None, 0},
    {"aCtrlTab", "", "Ctrl+Tab", "", "", M::None, 0},
    // The previous-row and next-row keys of the window (the translation
    // editor answers Alt and Ctrl with Up and Down itself while it has the focus)
    {"aRowPrevious", "Previous Row", "Alt+Up|Ctrl+Up", "", "", M::None, 0},
    {"aRowNext", "Next Row", "Alt+Down|Ctrl+Down", "", "", M::None, 0},
    {"aSwitchDataGroup", "Switch Between String and Custom Data", "Alt+F12", "", "", M::None, 0},
    {"aFocusSwitch", "Switch Between Grid and Translation", "Esc", "", "", M::None, 0},
    {"aNavigateBack", "Back", "Alt+Left", "Go back to the previously focused row", "go-previous", M::None, 0},
    {"aNavigateForward", "Forward", "Alt+Right", "Go forward to the next focused row", "go-next", M::None, 0},
    // Bookmarks by digit: Alt+Shift+digit (with or without Ctrl) sets or clears one on the focused row,
    // Alt+digit goes to it
    {"aToggleBookmark0", "Toggle Bookmark 0", "Alt+Shift+0|Ctrl+Alt+Shift+0", "", "", M::None, 0},
    {"aToggleBookmark1", "Toggle Bookmark 1", "Alt+Shift+1|Ctrl+Alt+Shift+1", "", "", M::None, 0},
    {"aToggleBookmark2", "Toggle Bookmark 2", "Alt+Shift+2|Ctrl+Alt+Shift+2", "", "", M::None, 0},
    {"aToggleBookmark3", "Toggle Bookmark 3", "Alt+Shift+3|Ctrl+Alt+Shift+3", "", "", M::None, 0},
    {"aToggleBookmark4", "Toggle Bookmark 4", "Alt+Shift+4|Ctrl+Alt+Shift+4", "", "", M::None, 0},
    {"aToggleBookmark5", "Toggle Bookmark 5", "Alt+Shift+5|Ctrl+Alt+Shift+5", "", "", M::None, 0},
    {"aToggleBookmark6", "Toggle Bookmark 6", "Alt+Shift+6|Ctrl+Alt+Shift+6", "", "", M::None, 0},
    {"aToggleBookmark7", "Toggle Bookmark 7", "Alt+Shift+7|Ctrl+Alt+Shift+7", "", "", M::None, 0},
    {"aToggleBookmark8", "Toggle Bookmark 8", "Alt+Shift+8|Ctrl+Alt+Shift+8", "", "", M::None, 0},
    {"aToggleBookmark9", "Toggle Bookmark 9", "Alt+Shift+9|Ctrl+Alt+Shift+9", "", "", M::None, 0},
    {"aGotoBookmark0", "Go to Bookmark 0", "Alt+0", "", "", M::None, 0},
    {"aGotoBookmark1", "Go to Bookmark 1", "Alt+1", "", "", M::None, 0},
    {"aGotoBookmark2", "Go to Bookmark 2", "Alt+2", "", "", M::None, 0},
    {"aGotoBookmark3", "Go to Bookmark 3", "Alt+3", "", "", M::None, 0},
    {"aGotoBookmark4", "Go to Bookmark 4", "Alt+4", "", "", M::None, 0},
    {"aGotoBookmark5", "Go to Bookmark 5", "Alt+5", "", "", M::None, 0},
    {"aGotoBookmark6", "Go to Bookmark 6", "Alt+6", "", "", M::None, 0},
    {"aGotoBookmark7", "Go to Bookmark 7", "Alt+7", "", "", M::None, 0},
    {"aGotoBookmark8", "Go to Bookmark 8", "Alt+8", "", "", M::None, 0},
    {"aGotoBookmark9", "Go to Bookmark 9", "Alt+9", "", "", M::None, 0},
    {"aReportShowHtml", "Show detailed report as HTML", "", "The whole last report in the web browser", "text-html", M::None, 0},
    {"aReportShowXml", "Show detailed report as XML", "", "The last report's file in its viewer", "text-xml", M::None, 0},
    // The assisted-translation pane: its suggestions by number, and the
    // machine-translation item of the Translate button's menu
    {"aExpertSuggestion1", "Take Suggestion 1", "Ctrl+1", "", "", M::None, 0},
    {"aExpertSuggestion2", "Take Suggestion 2", "Ctrl+2", "", "", M::None, 0},
    {"aExpertSuggestion3", "Take Suggestion 3", "Ctrl+3", "", "", M::None, 0},
    {"aExpertSuggestion4", "Take Suggestion 4", "Ctrl+4", "", "", M::None, 0},
    {"aExpertSuggestion5", "Take Suggestion 5", "Ctrl+5", "", "", M::None, 0},
    {"aToggleMachineTranslation", "Enable Machine Translation", "", "", "", M::None, 0},
    // View
    {"aViewStandard", "Standard Toolbar", "", "", "", M::View, C},
    {"aViewDummy", "Beginner's Toolbar", "", "", "", M::View, C},
    {"aViewFiltering", "Filtering Toolbar", "", "", "", M::View, C},
    {"aViewNavigation", "Navigation Toolbar", "", "", "", M::View, C},
    {"aViewTargets", "Targets Toolbar", "", "", "", M::View, C | H},
    {"aViewClear", "Clear Toolbar", "", "", "", M::View, C | H},
    {"-", "", "", "", "", M::View, S},
    {"aViewFilterContext", "Filter by Context", "", "", "", M::View, C | H},
    {"aViewFilterNative", "Filter by Native Text", "", "", "", M::View, C},
    {"aViewFilterTranslation", "Filter by Translation", "", "", "", M::View, C},
    {"aViewFilter", "Configure &Filter...", "", "", "view-filter", M::View, 0},
    {"-", "", "", "", "", M::View, S},
    {"aViewContextColumn", "Context Column", "", "", "", M::View, C},
    {"aViewTranslationsWindow", "Translation &Window", "", "", "", M::View, C | H},
    {"aViewLog", "Log Window", "", "", "", M::View, C},
    {"aViewExperts", "Experts", "", "Show the translations that memories and importers offer", "", M::View, C},
    {"aViewSegmented", "Segmented Text", "", "Split the focused row's texts into segments to translate them piece by piece", "", M::View, C},
    {"aViewTextPlaceholders", "Vantria Text &Placeholders", "", "", "", M::View, C},
    {"-", "", "", "", "", M::View, S},
    {"aViewSaveDesktop", "Save Desktop...", "", "", "", M::View, 0},
    {"aViewLoadDesktop", "Load Desktop...", "", "", "", M::View, 0},
    // Project
    {"aProjectScan", "Scan", "F7", "", "view-refresh", M::Project, 0},
    {"aProjectBuild", "Build", "F8", "", "run-build", M::Project, 0},
    {"aProjectScanAll", "Scan All", "Ctrl+F7", "", "", M::Project, H},
    {"aProjectBuildAll", "Build All", "Ctrl+F8", "", "", M::Project, H},
    {"aProjectBuildAllActLang", "Build all targets for: \"%s\"", "", "", "", M::Project, H},
    {"-", "", "", "", "", M::Project, S},
    {"aProjectRunNative", "Run Native", "Ctrl+F9", "", "media-playback-start", M::Project, 0},
    {"aProjectRunTranslated", "Run Translated", "F9", "", "system-run", M::Project, 0},
    {"aProjectTargetFolder", "Open the Target &Folder", "", "", "folder-open", M::Project, 0},
    {"aProjectCopyTarget", "Copy the Localized &File to Clipboard", "", "", "edit-copy", M::Project, 0},
    {"-", "", "", "", "", M::Project, S},
    {"aProjectQualityValidation", "Validation Report", "", "", "", M::Project, H},
    {"aProjectValidate", "Validate", "F6", "", "checkmark", M::Project, H},
    {"aProjectValidateCorrect", "Validate/Correct", "Ctrl+F6", "", "", M::Project, H},
    {"aProjectCheck", "&Integrity Check", "", "", "tools-report-bug", M::Project, 0},
    {"-", "", "", "", "", M::Project, S},
    {"aProjectTargetAdd", "&Add Target...", "", "", "list-add", M::Project, H},
    {"aProjectTargetRemove", "&Remove Target", "", "", "list-remove", M::Project, H},
    {"aProjectTargetEdit", "&Edit Target...", "", "", "document-edit", M::Project, 0},
    {"aProjectEnabled", "Disable/Enable Target", "", "", "", M::Project, H},
    {"aProjectVisible", "Hide Target", "", "", "", M::Project, H},
    {"aProjectShowTargets", "Make All Targets &Visible", "", "", "", M::Project, H},
    {"-", "", "", "", "", M::Project, S},
    {"aProjectLang", "Select Languages...", "Ctrl+L", "", "preferences-desktop-locale", M::Project, 0},
    {"mActiveLanguage", "Active &Language", "", "", "", M::Project, SUB},
    {"mClear", "&Clear", "", "", "", M::Project, SUB | H},
    {"aProjectClearNew", "Clear Row Status \"New\"", "", "", "", M::Project, IN},
    {"aProjectClearChanged", "Clear Row Status \"Changed\"", "", "", "", M::Project, IN},
    {"aProjectClearRemoved", "Remove Rows With Status \"Removed\"", "", "", "", M::Project, IN},
    {"aProjectClearAll", "Remove Rows with Status \"Removed\" and Clear All Row Statuses", "", "", "", M::Project, IN},
    {"-", "", "", "", "", M::Project, S},
    {"aProjectPseudoLang", "Pseudo Language\u2026", "", "", "", M::Project, H},
    {"aBatchTranslation", "Batch Translation Wizard...", "", "", "media-skip-forward", M::Project, 0},
    {"aProjectLiteTranslate", "Translate", "Ctrl+T", "", "applications-education-language", M::Project, 0},
    {"aProjectInfo", "&Project Info...", "", "", "document-properties", M::Project, 0},
    {"aProjectSaveToTM", "&Save Translations to Memory", "Shift+Ctrl+T", "", "document-save-all", M::Project, 0},
    {"-", "", "", "", "", M::Project, S},
    {"aProjectExclude", "E&xcluded Strings...", "", "", "view-hidden", M::Project, 0},
    {"aProjectExcludeSave", "Save...", "", "", "", M::Project, 0},
    {"aProjectExcludeLoad", "Load...", "", "", "", M::Project, 0},
    {"aBatchCopy", "Batch Copy...", "F11", "", "", M::Project, H},
    // Advanced (the whole menu is hidden in this program's layout)
    {"aAdvancedClearChanged", "Remove All Translations From Rows With 'C' Status", "", "", "", M::Advanced, 0},
    {"aAdvancedClearEqual", "Remove All Translations Where Native Equals Translation", "", "", "", M::Advanced, 0},
    {"aAdvancedClearEmpty", "Remove Empty Translations", "", "", "", M::Advanced, 0},
    {"aAdvancedPopulate", "Populate All Untranslated Rows With Native Text", "", "", "", M::Advanced, 0},
    {"mEmptyStatus", "Set the Translation Status of Empty Translations", "", "", "", M::Advanced, SUB},
    {"aAdvancedEmptyFuzzy", "Fuzzy", "", "", "", M::Advanced, IN},
    {"aAdvancedEmptyAuto", "Auto", "", "", "", M::Advanced, IN},
    {"aAdvancedEmptyTranslated", "Translated", "", "", "", M::Advanced, IN},
    {"aAdvancedEmptyQAed", "QAed", "", "", "", M::Advanced, IN},
    {"aAdvancedEmptyReady", "Ready", "", "", "", M::Advanced, IN},
    // Tools
    {"aToolsTM", "Translation Memories...", "", "", "server-database", M::Tools, 0},
    {"aToolsSwitchTM", "Enable Translation Memory", "", "", "", M::Tools, 0},
    {"aToolsOptions", "Options...", "", "", "preferences-system", M::Tools, 0},
    {"aToolsImporters", "Assisted Translation Expert Options...", "", "", "", M::Tools, H},
    {"aToolsValidations", "Validation Options...", "", "", "checkmark", M::Tools, 0},
    {"aToolsSpellCheck", "Use MS Office Spelling Checker", "", "", "tools-check-spelling", M::Tools, C, "Use OpenOffice Spelling Checker"},
    // Help
    {"aHelpContents", "&Contents", "F1", "", "help-contents", M::Help, 0},
    {"aHelpIndex", "Help &Index", "", "", "help-browser", M::Help, 0},
    {"aHelpColours", "Colours in the &Grid", "", "What the colours of the grid and the project tree mean", "color-management", M::Help, 0},
    {"-", "", "", "", "", M::Help, S},
    {"aHelpTip", "&Tip of the Day...", "", "", "help-hint", M::Help, 0},
    {"aHelpTutorial", "T&utorial", "", "", "", M::Help, 0},
    {"-", "", "", "", "", M::Help, S},
    {"aHelpAbout", "&About...", "", "", "help-about", M::Help, 0},
};

// The menu-bar titles, indexed by the integer value of TVnMenu; CreateMenus looks menus up by
// int(spec.Menu), so this list must follow the enum's order from File to Help.
const char *const kMenuCaptions[] = {"&File", "&Edit", "&View", "&Project", "&Advanced", "&Tools", "&Help"};

} // namespace

// Exposes the same rows the actions are built from, so other code reads names and flags without
// creating actions.
const std::vector<TVnCommandSpec> &VnCommandTable() { return kCommands; }

// The actions are parented to this object, so they live exactly as long as the list.
TVnCommandList::TVnCommandList(QObject *parent) : QObject(parent) {
  for (const TVnCommandSpec &spec : kCommands) {
    // Separator rows are all named "-" and submenu rows get a QMenu in CreateMenus instead, so
    // neither becomes an action; every other row does, including hidden and menu-less ones.
    if (spec.Flags & (cfSeparator | cfSubmenu))
      continue;
    auto *action = new QAction(QString::fromUtf8(spec.Caption), this);
    action->setObjectName(QLatin1String(spec.Name));
    // An empty shortcut field leaves the action with no keys. "Alt+Up|Ctrl+Up" becomes "Alt+Up;
    // Ctrl+Up", which listFromString reads as two sequences, so both keys trigger the action.
    if (*spec.Shortcut)
      action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(spec.Shortcut).replace(u'|', QLatin1String("; "))));
    action->setStatusTip(QString::fromUtf8(spec.Hint));
    // A tool button says what it does and which key does the same.
    QString tip = QString::fromUtf8(spec.Caption).remove(QLatin1Char('&')).remove(QStringLiteral("...")).remove(QChar(0x2026));
    // shortcut() answers only the first key, so "Previous Row" with "Alt+Up|Ctrl+Up" gets the tip
    // "Previous Row (Alt+Up)". "&Find..." with Ctrl+F gives "Find (Ctrl+F)" in the platform's
    // native key text, and "Pseudo Language…" loses its ellipsis character the same way.
    if (*spec.Shortcut)
      tip += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
    action->setToolTip(tip);
    // Theme icons are looked up by name; an empty icon field leaves the action without one.
    if (*spec.Icon)
      action->setIcon(QIcon::fromTheme(QLatin1String(spec.Icon)));
    action->setCheckable(spec.Flags & cfCheckable);
    // Hidden rows still get working actions, so their shortcuts and handlers exist even though
    // menus and tool buttons do not show them.
    action->setVisible(!(spec.Flags & cfHidden));
    // Keyed by object name; a second row with the same name would replace the first entry here
    // while its action stayed a child of this object.
    FActions.insert(action->objectName(), action);
  }
}

// Every lookup by command name goes through here, including the ones in CreateMenus and
// OnTriggered.
QAction *TVnCommandList::Action(const QString &name) const {
  QAction *action = FActions.value(name);
  // An unknown name looks up as null; the assertion reports the name mismatch before the caller
  // uses the pointer.
  VnAssert(action != nullptr, "TVnCommandList.Action: no such command");
  return action;
}

// `context` bounds the connection: Qt drops it when that object is destroyed, so a handler never
// outlives the window that owns it.
void TVnCommandList::OnTriggered(const QString &name, QObject *context, std::function<void()> handler) {
  // The handler is moved into the lambda and stays there for as long as the connection exists; it
  // does not run directly but goes through Run.
  connect(Action(name), &QAction::triggered, context, [this, handler = std::move(handler)] { Run(handler); });
}

// Every triggered command enters here, so whatever BeforeCommand does happens before each handler,
// inside the same VnRunCommand call.
void TVnCommandList::Run(const std::function<void()> &handler) {
  VnRunCommand([&] {
    // BeforeCommand is optional; an empty function is skipped rather than called.
    if (BeforeCommand)
      BeforeCommand();
    handler();
  });
}

// Call again whenever the state the rules depend on changes; until the first call Available
// answers false for every command.
void TVnCommandList::ApplyRules(const TVnCommandState &state) {
  for (auto it = FActions.cbegin(); it != FActions.cend(); ++it) {
    // Availability is decided by name alone from the rules; menu-less and hidden actions are
    // enabled or disabled like the others.
    const bool available = VnCommandAvailable(it.key(), state);
    FAvailable.insert(it.key(), available);
    // setEnabled emits QAction::changed, which also updates any separate menu item that
    // CreateMenus made for this command.
    it.value()->setEnabled(available);
  }
}

// Answers the value recorded by the last ApplyRules, and false for an unknown name or before rules
// were ever applied.
bool TVnCommandList::Available(const QString &name) const { return FAvailable.value(name, false); }

// Meant to run once per menu bar, after the constructor has made all the actions that the items
// below refer to.
void TVnCommandList::CreateMenus(QMenuBar *bar) {
  // The loop index is the TVnMenu integer value, the key that int(spec.Menu) uses below.
  for (int m = 0; m < int(std::size(kMenuCaptions)); ++m)
    FMenus.insert(m, bar->addMenu(QString::fromUtf8(kMenuCaptions[m])));
  // The submenu most recently created; IN rows that follow are added to it until the next SUB row
  // replaces it.
  QMenu *submenu = nullptr;
  for (const TVnCommandSpec &spec : kCommands) {
    // Keyboard and pop-up commands have actions but no place in the menu bar.
    if (spec.Menu == TVnMenu::None)
      continue;
    // Only the IN flag routes a row into the submenu. A plain row after mReopen, such as the
    // separator that follows it, goes back to the File menu itself.
    QMenu *menu = (spec.Flags & cfInSubmenu) ? submenu : FMenus.value(int(spec.Menu));
    if (spec.Flags & cfSeparator) {
      menu->addSeparator();
    } else if (spec.Flags & cfSubmenu) {
      // The submenu keeps the row's name as its object name and is registered under it, so other
      // code can fill it, as with the reopen and active-language lists.
      submenu = menu->addMenu(QString::fromUtf8(spec.Caption));
      submenu->setObjectName(QLatin1String(spec.Name));
      // A hidden submenu row hides its whole entry in the parent menu, items included; mClear
      // starts this way while its four commands exist as actions.
      submenu->menuAction()->setVisible(!(spec.Flags & cfHidden));
      FSubmenus.insert(submenu->objectName(), submenu);
    } else if (spec.MenuCaption) {
      // The menu shows its own caption but runs the command; the shortcut is
      // only shown, so that the key has one owner.
      QAction *command = Action(QLatin1String(spec.Name));
      // Rows with their own menu caption, such as aEditPasteNative shown as "Paste Native Text",
      // get a separate item in place of the shared action.
      QString caption = QString::fromUtf8(spec.MenuCaption);
      // The tab puts the key text in the menu's shortcut column without giving the item the
      // shortcut itself, so Ctrl+Alt+V belongs to the command alone: "Paste Native
      // Text\tCtrl+Alt+V".
      if (!command->shortcut().isEmpty())
        caption += QLatin1Char('\t') + command->shortcut().toString(QKeySequence::NativeText);
      QAction *item = menu->addAction(caption);
      item->setCheckable(command->isCheckable());
      // Choosing the item triggers the command, so handlers connected through OnTriggered run and
      // a checkable command toggles its own state.
      connect(item, &QAction::triggered, command, &QAction::trigger);
      // The item mirrors the command whenever the command changes, including after ApplyRules or a
      // toggle, and since the item is the context, the connection ends with it.
      connect(command, &QAction::changed, item, [item, command] {
        item->setEnabled(command->isEnabled());
        item->setVisible(command->isVisible());
        item->setChecked(command->isChecked());
      });
    } else {
      // Plain rows add the shared action itself, so menu, tool buttons and keys all show the same
      // enabled, visible and checked state.
      menu->addAction(Action(QLatin1String(spec.Name)));
    }
  }
}

#include "moc_VnCommandCatalogue.cpp"
