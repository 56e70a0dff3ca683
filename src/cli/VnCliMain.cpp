/*
 * Turns the first command-line argument into one of the vantria commands and hands the remaining
 * arguments to that command's function, which writes its results to `out`. The usage text has two
 * uses: it answers --help on `out` with success, and it follows a missing or unknown command on
 * `err` with the usage exit code. Every branch that reaches a command returns that command's own
 * exit code. An EVnError or std::bad_alloc escaping a command is caught here, reported on `err`
 * after a "vantria: " prefix and turned into the usage exit code, so neither exception leaves
 * VnCliMain.
 */
#include "cli/VnCliMain.h"

#include "cli/VnCliProject.h"

#include "core/VnVersion.h"

#include <QTextStream>

namespace {

// The whole help text: each command with its switches, a description indented to a fixed column,
// and then the exit codes. Every command listed here has its own branch in VnCliMain below, so
// adding, renaming or dropping a command means changing both places. The text is written
// unchanged, to out for --help and to err after a usage failure.
const char *const kUsage =
    "Usage: vantria COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  new OUT.v7p SOURCE... --native CODE --lang CODE... [--scanner NAME]\n"
    "      [--template FILE.scannersettings] [--no-scan]\n"
    "                              a new project OUT with a target per SOURCE, scanned\n"
    "                              by the scanner proposed for it (or NAME), native\n"
    "                              language CODE, every --lang a project language,\n"
    "                              each target's options from the template; every\n"
    "                              target is scanned unless --no-scan; OUT is written\n"
    "                              once, at the end, and never replaced\n"
    "  info FILE [--json]          targets, languages and row counts of a project\n"
    "  stats FILE [--target N] [--lang CODE]... [--json] [--report OUT.html]\n"
    "                              the figures of the statistics report for every\n"
    "                              project language (or each CODE), of every target\n"
    "                              (or target N): one line per figure: target,\n"
    "                              label, language, rows, words and, for\n"
    "                              translations, native words, tab-separated;\n"
    "                              --report writes the report of every target as\n"
    "                              HTML\n"
    "  row FILE TARGET ROW [--lang CODE] [--json]\n"
    "                              one row field by field; TARGET is a target index\n"
    "                              or -1 for all targets, ROW an index within it\n"
    "  check FILE [--fix]          the integrity check; with --fix the repaired\n"
    "                              project is saved (the old file kept as backup)\n"
    "  validate FILE [--target N] [--lang CODE] [--rules FILE.validationsettings]\n"
    "           [--json] [--fix]   the validation of every row in every language (or\n"
    "                              target N, language CODE) with the user's rules (or\n"
    "                              those of a rule-set file); one tab-separated line\n"
    "                              per issue: target, row, language, rule, severity,\n"
    "                              message; --fix saves the repairs (the old file kept\n"
    "                              as backup) and then reports what remains\n"
    "  languages                   every language code with its name, tab-separated:\n"
    "                              the built-in ones, then the custom languages\n"
    "  plugins [FOLDER]            the plug-ins in the plug-ins folder (or FOLDER) by\n"
    "                              category; scanners with their name, extensions and\n"
    "                              description, or why they cannot be used\n"
    "  report FILE.xml [--out FILE.html] [--summary] [--type N]\n"
    "                              a saved report rendered to HTML with the style its\n"
    "                              file name (or type N) selects; to stdout without\n"
    "                              --out; --summary leaves the details out\n"
    "  detect FILE... [--plugins FOLDER] [--json]\n"
    "                              per file the scanner kind proposed for it, its\n"
    "                              flag (normal, MUI, packed), whether that scanner\n"
    "                              is installed (in the plug-ins folder or FOLDER)\n"
    "                              and its class id, tab-separated\n"
    "  spell FILE [--lang CODE] [--target N] [--json]\n"
    "                              the misspelt words of every translation in the\n"
    "                              active language (or CODE), of every target (or\n"
    "                              target N), against its dictionary; one line per\n"
    "                              word: target, row, row name, word, position (in\n"
    "                              UTF-16 units from 0), tab-separated\n"
    "  scan FILE [--target N|--all]\n"
    "                              scans the current target (or target N, or every\n"
    "                              enabled one) with its scanner and saves the\n"
    "                              project (the old file kept as backup); progress\n"
    "                              on stderr, the counts and the report's path on\n"
    "                              stdout\n"
    "  build FILE [--target N|--all] [--lang CODE|--all-languages] [--native-if-fatal]\n"
    "                              builds the localised files of the current target\n"
    "                              (or target N, or every enabled one) for the\n"
    "                              active language (or CODE, or every language);\n"
    "                              a fatal validation issue stops it unless\n"
    "                              --native-if-fatal builds the native text there\n"
    "  translate FILE [--memory FILE.tmx] [--importer PROGID [--importer-config STRING]]...\n"
    "            [--lang CODE] [--target N]\n"
    "                              fills the untranslated rows of every target (or\n"
    "                              target N) in the active language (or CODE) from\n"
    "                              the TMX memory and the importers, in that order,\n"
    "                              the best match winning; an importer without\n"
    "                              STRING is set up with an empty one; saves the\n"
    "                              project (the old file kept as backup) and prints\n"
    "                              the counts\n"
    "  find FILE TEXT [--columns context,native,translation] [--case]\n"
    "       [--whole-word|--whole-string] [--lang CODE] [--json]\n"
    "                              the rows of every visible, enabled target whose\n"
    "                              context, native text or translation in the active\n"
    "                              language (or CODE) holds TEXT, as the Find dialog\n"
    "                              matches it; one line per match: target, row, row\n"
    "                              name, column, tab-separated\n"
    "  replace FILE FIND REPLACE [same switches as find] [--dry-run]\n"
    "                              Replace All of the window: FIND becomes REPLACE in\n"
    "                              the translations that hold it (read-only rows are\n"
    "                              left); saves the project (the old file kept as\n"
    "                              backup) unless --dry-run, and prints the row count\n"
    "  clear FILE --new|--changed|--removed|--all\n"
    "                              the Project menu's Clear commands over every\n"
    "                              enabled target: rows with status new (or changed)\n"
    "                              become active; --removed deletes the rows with\n"
    "                              status removed (of every target); --all does\n"
    "                              both and makes every row active; saves the\n"
    "                              project (the old file kept as backup) when a row\n"
    "                              changed, and prints the counts\n"
    "  exclude FILE [--load RULES.vn7excludes|RULES.vni] [--dry-run] [--json]\n"
    "                              applies the project's exclusion rules to every\n"
    "                              target: matching rows are deleted, matching\n"
    "                              custom data rows get an empty native text;\n"
    "                              --load first reads an exclude file (an\n"
    "                              \"excludes\" file replaces the rules, \"fields\"\n"
    "                              and \"contexts\" files add global rules); prints\n"
    "                              the counts by row status and saves the project\n"
    "                              (the old file kept as backup); --dry-run lists\n"
    "                              the rows that would go (target, row name, row\n"
    "                              status, native text) and saves nothing\n"
    "  bookmarks FILE [--json]     the project's numbered bookmarks in the order they\n"
    "                              were set: number, target (- for all targets),\n"
    "                              row name, and whether the row still exists\n"
    "  bookmark FILE TARGET ROW OUT.vnzbookmark\n"
    "                              writes a bookmark file for row ROW of target\n"
    "                              TARGET (-1 for all targets), which the program\n"
    "                              opens to show that row\n"
    "  export-tmx FILE OUT.tmx [--removed|--no-removed]\n"
    "                              the project as a TMX file, as Save As with the\n"
    "                              TMX file type writes it: a unit per row of every\n"
    "                              target; rows with status removed only with\n"
    "                              --removed\n"
    "  import-tmx IN.tmx OUT.v7p   a new project OUT converted from the TMX file, as\n"
    "                              the window opens one: a target named after IN, a\n"
    "                              row per unit, the languages met; OUT must not\n"
    "                              exist\n"
    "  pseudo FILE --lang CODE --mode remove|cover|minimum|pseudo [--char C]\n"
    "         [--string S] [--braces] [--alternate] [--upper] [--diacritics]\n"
    "         [--prefix P] [--suffix S] [--no-expand] [--max N]\n"
    "         [--codepage NAME|--simulation NAME] [--seed N]\n"
    "                              the Pseudolanguage Wizard: test translations in\n"
    "                              language CODE for every row of every enabled\n"
    "                              target without a real translation (remove clears\n"
    "                              them); cover uses C (default .), minimum the first\n"
    "                              character or S; pseudo expands unless --no-expand\n"
    "                              and simulates the code page NAME (as the wizard\n"
    "                              lists it) or the language simulation NAME of\n"
    "                              templates/languagesimulation.xml; --seed repeats a\n"
    "                              run; saves (the old file kept as backup)\n"
    "  segment --rules FILE.segrules (TEXT | --file F) [--json]\n"
    "                              TEXT (or the UTF-8 text of file F) split by the\n"
    "                              segmentation rules of the file, one segment per\n"
    "                              line (tabs and line breaks shown as blanks)\n"
    "  history FILE [--json|--tsv] the history the project keeps: one line per entry\n"
    "                              (kind, date and time, Open or Save for a log entry\n"
    "                              or the total for a snapshot, text), tab-separated;\n"
    "                              --tsv the table of the translation snapshots that\n"
    "                              Project Info copies\n"
    "  --help                      this text\n"
    "  --version                   the program's version\n"
    "\n"
    "Exit codes: 0 success, 1 the check found errors (without --fix) or the\n"
    "validation a fatal issue, or a file to detect that has no installed scanner or\n"
    "cannot be read, or a misspelt word, or nothing found or replaced, or a scan or\n"
    "build that failed or that a fatal issue stopped; 2 bad usage, a file that\n"
    "cannot be read or written, no spelling dictionary for the language, a target's\n"
    "scanner not installed, no installed scanner for a new target's file, a new\n"
    "project's file that exists, or a memory or importer that cannot be used.\n";

} // namespace

// Returns the process exit code. The first element of `args` is the command itself and everything
// after it belongs to that command. Commands that are handed `err` can write to it beside their
// results, and those handed `config` get the user's settings; the others see only `out`.
int VnCliMain(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config) {
  // With no command there is nothing to dispatch, so the usage goes to err rather than out, as a
  // failure, and the usage exit code follows.
  if (args.isEmpty()) {
    err << kUsage;
    return ecUsage;
  }
  // For example, `info a.v7p --json` gives command "info" and rest {"a.v7p", "--json"}. A command
  // function never sees its own name, so its positional arguments start at index 0.
  const QString command = args.first();
  const QStringList rest = args.mid(1);
  // Every branch, including the command's own work, runs inside this try. An EVnError or
  // std::bad_alloc thrown anywhere in a command therefore ends up in the handlers below instead of
  // ending the program.
  try {
    // Both --help and the bare word help print the usage to out and succeed; only --help appears
    // in the usage text.
    if (command == QLatin1String("--help") || command == QLatin1String("help")) {
      out << kUsage;
      return ecSuccess;
    }
    // Checked before any command, like --help, so asking for the version needs no project file or
    // other argument.
    if (command == QLatin1String("--version")) {
      out << "vantria " << VnProgramVersion() << "\n";
      return ecSuccess;
    }
    // Names are compared exactly, so case matters: `Info` or `NEW` falls through to the
    // unknown-command message. new is handed out, err and the configuration.
    if (command == QLatin1String("new"))
      return VnCliNew(rest, out, err, config);
    // info, stats and row are handed only out, with no err stream and no configuration.
    if (command == QLatin1String("info"))
      return VnCliInfo(rest, out);
    if (command == QLatin1String("stats"))
      return VnCliStats(rest, out);
    if (command == QLatin1String("row"))
      return VnCliRow(rest, out);
    // check and validate get the configuration but no err. The exit code they return, 1 for errors
    // or a fatal issue according to the usage text, passes straight through to the caller.
    if (command == QLatin1String("check"))
      return VnCliCheck(rest, out, config);
    if (command == QLatin1String("validate"))
      return VnCliValidate(rest, out, config);
    // languages, plugins, report, detect and spell likewise see only out and their own arguments.
    if (command == QLatin1String("languages"))
      return VnCliLanguages(rest, out);
    if (command == QLatin1String("plugins"))
      return VnCliPlugins(rest, out);
    if (command == QLatin1String("report"))
      return VnCliReport(rest, out);
    if (command == QLatin1String("detect"))
      return VnCliDetect(rest, out);
    if (command == QLatin1String("spell"))
      return VnCliSpell(rest, out);
    // scan and build get both err and the configuration. The usage text puts their progress on
    // stderr and their counts on stdout.
    if (command == QLatin1String("scan"))
      return VnCliScan(rest, out, err, config);
    if (command == QLatin1String("build"))
      return VnCliBuild(rest, out, err, config);
    // find gets the configuration but no err, while replace below also gets err.
    if (command == QLatin1String("find"))
      return VnCliFind(rest, out, config);
    if (command == QLatin1String("replace"))
      return VnCliReplace(rest, out, err, config);
    // clear and exclude get err but no configuration.
    if (command == QLatin1String("clear"))
      return VnCliClear(rest, out, err);
    if (command == QLatin1String("exclude"))
      return VnCliExclude(rest, out, err);
    // bookmarks, bookmark, export-tmx and import-tmx are handed only out. Note the two similar
    // names: bookmarks lists, bookmark writes a file, and each needs its own exact match.
    if (command == QLatin1String("bookmarks"))
      return VnCliBookmarks(rest, out);
    if (command == QLatin1String("bookmark"))
      return VnCliBookmark(rest, out);
    if (command == QLatin1String("export-tmx"))
      return VnCliExportTmx(rest, out);
    if (command == QLatin1String("import-tmx"))
      return VnCliImportTmx(rest, out);
    // pseudo gets err as well as out; segment and history below get only out.
    if (command == QLatin1String("pseudo"))
      return VnCliPseudo(rest, out, err);
    if (command == QLatin1String("segment"))
      return VnCliSegment(rest, out);
    if (command == QLatin1String("history"))
      return VnCliHistory(rest, out);
    // translate is the last known name and receives every stream and the configuration.
    if (command == QLatin1String("translate"))
      return VnCliTranslate(rest, out, err, config);
    // Reached only when no branch matched. The unknown name is quoted, a blank line separates it
    // from the full usage, and control then leaves the try and reaches the shared usage return
    // below.
    err << "Unknown command \"" << command << "\".\n\n" << kUsage;
  } catch (const EVnError &e) {
    // A command's EVnError becomes a single prefixed line with its message. Anything the command
    // had already written to out stays written.
    err << "vantria: " << e.Message() << "\n";
  } catch (const std::bad_alloc &) {
    // Memory exhaustion anywhere in a command gets a fixed message and the same usage exit code as
    // a bad argument.
    err << "vantria: not enough memory\n";
  }
  // Three paths share this return: an unknown command, an EVnError and a bad_alloc. Every other
  // path returned earlier with the code its command chose.
  return ecUsage;
}
