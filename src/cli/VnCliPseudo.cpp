// vantria pseudo: the Pseudolanguage Wizard's modes over every enabled
// target's rows in one language, saved with the old file kept as backup.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "tools/VnPseudoApply.h"
#include "tools/VnPseudoLanguage.h"

#include "project/VnV7Project.h"

#include "core/VnFolders.h"

#include <QTextStream>

#include <random>

namespace {

const char *const kPseudoUsage =
    "pseudo FILE --lang CODE --mode remove|cover|minimum|pseudo [--char C] [--string S] [--braces] "
    "[--alternate] [--upper] [--diacritics] [--prefix P] [--suffix S] [--no-expand] [--max N] "
    "[--codepage NAME|--simulation NAME] [--seed N]";

// Matched exactly and with case: "Cover", or an absent --mode (whose value is then empty), throws
// with the usage.
TVnPseudoMode PseudoModeOf(const QString &name) {
  const std::pair<const char *, TVnPseudoMode> modes[] = {{"remove", TVnPseudoMode::Remove},
                                                          {"cover", TVnPseudoMode::Cover},
                                                          {"minimum", TVnPseudoMode::Minimum},
                                                          {"pseudo", TVnPseudoMode::Pseudo}};
  for (const auto &[text, mode] : modes)
    if (name == QLatin1String(text))
      return mode;
  throw EVnUsage(QStringLiteral("Give the mode: remove, cover, minimum or pseudo.\nUsage: vantria %1")
                     .arg(QLatin1String(kPseudoUsage)));
}

// toUInt rejects a minus sign, so "-1" throws, and so does a value beyond the uint range.
unsigned PseudoNumber(const TVnCliArgs &parsed, const char *flag, unsigned fallback) {
  if (!parsed.HasValue(QLatin1String(flag)))
    return fallback;
  bool ok = false;
  const uint value = parsed.Value(QLatin1String(flag)).toUInt(&ok);
  if (!ok)
    throw EVnUsage(QStringLiteral("%1 takes a number from 0 up.").arg(QLatin1String(flag)));
  return value;
}

// The simulation the switches name: a code page by its list name, or a
// language simulation of the user's "languagesimulation.xml"; none without.
void PseudoSimulation(const TVnCliArgs &parsed, TVnPseudoSettings &settings) {
  // Value gives an empty text for an absent switch, so an empty --codepage or --simulation counts
  // as not given.
  const QString codePage = parsed.Value(QStringLiteral("--codepage"));
  const QString language = parsed.Value(QStringLiteral("--simulation"));
  // Simulate is set before the lookups. Each lookup either sets its choice and returns or throws,
  // so Simulate is never left on without a chosen simulation.
  settings.Simulate = !codePage.isEmpty() || !language.isEmpty();
  if (!codePage.isEmpty() && !language.isEmpty())
    throw EVnUsage(QStringLiteral("Give --codepage or --simulation, not both."));
  if (!codePage.isEmpty()) {
    // Names compare without regard to case, over every simulation index from 0 to
    // kVnCodePageSimulations - 1.
    for (int i = 0; i < kVnCodePageSimulations; ++i)
      if (VnCodePageSimulationName(TVnCodePageSimulation(i)).compare(codePage, Qt::CaseInsensitive) == 0) {
        settings.CodePage = TVnCodePageSimulation(i);
        return;
      }
    // The error lists every known name so that the user can pick one.
    QStringList names;
    for (int i = 0; i < kVnCodePageSimulations; ++i)
      names << VnCodePageSimulationName(TVnCodePageSimulation(i));
    throw EVnUsage(QStringLiteral("No code page simulation \"%1\"; there are: %2.").arg(codePage, names.join(QStringLiteral(", "))));
  }
  if (language.isEmpty())
    return;
  const QString file = VnUserTemplatesFolder() + QStringLiteral("languagesimulation.xml");
  // The first simulation in the file whose name matches without regard to case is used.
  for (const TVnLanguageSimulation &simulation : VnReadLanguageSimulations(file))
    if (simulation.Name.compare(language, Qt::CaseInsensitive) == 0) {
      settings.UseLanguageSimulation = true;
      settings.Language = simulation;
      return;
    }
  throw EVnUsage(QStringLiteral("No language simulation \"%1\" in %2.").arg(language, file));
}

TVnPseudoSettings PseudoSettingsOf(const TVnCliArgs &parsed) {
  TVnPseudoSettings settings;
  // The mode is parsed first, so a bad --mode throws before any other switch is looked at.
  settings.Mode = PseudoModeOf(parsed.Value(QStringLiteral("--mode")));
  if (parsed.HasValue(QStringLiteral("--char")))
    settings.CoverCharacter = parsed.Value(QStringLiteral("--char")).left(1);
  if (parsed.HasValue(QStringLiteral("--string"))) {
    // Giving --string turns off the first-character minimum and uses this text instead, even when
    // it is empty.
    settings.MinimumFirstCharacter = false;
    settings.MinimumText = parsed.Value(QStringLiteral("--string"));
  }
  settings.Braces = parsed.Has(QStringLiteral("--braces"));
  settings.AlternateCase = parsed.Has(QStringLiteral("--alternate"));
  settings.UpperCase = parsed.Has(QStringLiteral("--upper"));
  settings.Diacritics = parsed.Has(QStringLiteral("--diacritics"));
  // An absent --prefix or --suffix gives an empty text.
  settings.Prefix = parsed.Value(QStringLiteral("--prefix"));
  settings.Suffix = parsed.Value(QStringLiteral("--suffix"));
  settings.Expand = !parsed.Has(QStringLiteral("--no-expand"));
  // An absent --max gives 0.
  settings.MaxLength = int(PseudoNumber(parsed, "--max", 0));
  PseudoSimulation(parsed, settings);
  return settings;
}

} // namespace

int VnCliPseudo(const QStringList &args, QTextStream &out, QTextStream &err) {
  const TVnCliArgs parsed(args,
                          {QStringLiteral("--braces"), QStringLiteral("--alternate"), QStringLiteral("--upper"),
                           QStringLiteral("--diacritics"), QStringLiteral("--no-expand")},
                          {QStringLiteral("--lang"), QStringLiteral("--mode"), QStringLiteral("--char"),
                           QStringLiteral("--string"), QStringLiteral("--prefix"), QStringLiteral("--suffix"),
                           QStringLiteral("--max"), QStringLiteral("--codepage"), QStringLiteral("--simulation"),
                           QStringLiteral("--seed")});
  // Exactly one positional argument, the project file.
  const QStringList &positional = parsed.Expect(1, kPseudoUsage);
  if (!parsed.HasValue(QStringLiteral("--lang")))
    throw EVnUsage(QStringLiteral("Give the language: --lang CODE.\nUsage: vantria %1").arg(QLatin1String(kPseudoUsage)));
  // The settings are built before the project is opened, so a bad switch fails without reading the
  // file.
  const TVnPseudoSettings settings = PseudoSettingsOf(parsed);
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  VnCliSelectLanguage(parsed, project);
  // With no targets the selection is left as it is.
  if (project.Targets().Count() > 0)
    project.Targets().SetItemIndex(-1); // every enabled target, as the window's all-targets view
  // A given --seed replaces the seed otherwise drawn from std::random_device.
  TVnPseudoTranslator translator(settings, PseudoNumber(parsed, "--seed", std::random_device()()));
  const TVnPseudoResult result = VnApplyPseudoLanguage(project, translator);
  out << QStringLiteral("%1 test translations written, %2 rows left (read-only or translated)\n")
             .arg(result.RowsWritten)
             .arg(result.RowsSkipped);
  // With nothing written no save runs, so no backup is made either.
  if (result.RowsWritten == 0) {
    err << "Nothing changed; the file is left as it was." << Qt::endl;
    return ecSuccess;
  }
  // Reached only when rows were written; VnCliSaveWithBackup throws EVnUsage if the save leaves
  // the project marked modified.
  const QString backup = VnCliSaveWithBackup(project);
  err << "Saved; the previous file is kept as " << backup << Qt::endl;
  return ecSuccess;
}
