/*
 * Parses generate_project's command line. Words not starting with -- are collected in order as
 * positionals, while each option goes to ReadOption, which may take the next word as its value.
 * Afterwards exactly three positionals must remain: two positive counts and the output path. The
 * first error stops parsing and leaves its reason in error.
 */
#include "VnGenerateProjectArgs.h"

namespace {

// Empty when the text is not an integer or is zero or negative: "0" and "-3" fail, "12" gives 12.
std::optional<int> PositiveNumber(const QString &text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

int LanguageCount() {
  return int(VnGeneratedLanguages().size());
}

// Reads the option at args[i] (and its value, moving i past it); false with
// `error` set when it is unknown or its value is missing or wrong.
bool ReadOption(const QStringList &args, qsizetype &i, TVnGenerateProjectArgs &out, QString &error) {
  const QString &option = args[i];
  if (option == QLatin1String("--dotted")) {
    out.Shape.DottedContexts = true;
    return true;
  }
  // Both options set the same field, so the last one given wins.
  if (option == QLatin1String("--complete") || option == QLatin1String("--untranslated")) {
    out.Shape.Translations = option == QLatin1String("--complete") ? TVnGeneratedTranslations::Complete
                                                                   : TVnGeneratedTranslations::None;
    return true;
  }
  // Only --languages and --po are left here, and both take the next word as their value.
  if (option != QLatin1String("--languages") && option != QLatin1String("--po")) {
    error = QStringLiteral("unknown option %1").arg(option);
    return false;
  }
  // i moves onto the value even when this fails, and an empty word counts as missing. A word
  // starting with -- is still taken as the value: "--po --dotted" sets the folder to "--dotted".
  if (++i >= args.size() || args[i].isEmpty()) {
    error = QStringLiteral("%1 needs a value").arg(option);
    return false;
  }
  if (option == QLatin1String("--po")) {
    out.PoFolder = args[i];
    return true;
  }
  // The count must lie from 1 to the number of generated languages; "2" keeps the first two
  // language codes.
  const std::optional<int> count = PositiveNumber(args[i]);
  if (!count || *count > LanguageCount()) {
    error = QStringLiteral("--languages takes a number from 1 to %1, not \"%2\"")
                .arg(LanguageCount())
                .arg(args[i]);
    return false;
  }
  out.Shape.Languages = VnGeneratedLanguageCodes(*count);
  return true;
}

} // namespace

std::optional<TVnGenerateProjectArgs> VnParseGenerateProjectArgs(const QStringList &args, QString &error) {
  TVnGenerateProjectArgs out;
  QStringList positional;
  // Options and positionals may interleave, and ReadOption moves i past any value it takes, so the
  // loop never reads that value as a positional.
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (!args[i].startsWith(QLatin1String("--")))
      positional.append(args[i]);
    else if (!ReadOption(args, i, out, error))
      return std::nullopt;
  }
  if (positional.size() != 3) {
    error = QStringLiteral("expected TARGETS, ROWS_PER_TARGET and OUT.v7p, got %1 arguments")
                .arg(positional.size());
    return std::nullopt;
  }
  // Both counts are checked before either is stored, so out stays unused on failure.
  const std::optional<int> targets = PositiveNumber(positional[0]);
  const std::optional<int> rows = PositiveNumber(positional[1]);
  if (!targets || !rows) {
    error = QStringLiteral("TARGETS and ROWS_PER_TARGET are positive numbers");
    return std::nullopt;
  }
  out.Shape.Targets = *targets;
  out.Shape.RowsPerTarget = *rows;
  out.ProjectFile = positional[2];
  return out;
}

QString VnGenerateProjectUsage() {
  QStringList codes;
  for (const TVnGeneratedLanguage &language : VnGeneratedLanguages())
    codes.append(QString::fromLatin1(language.Code));
  // The language codes come from VnGeneratedLanguages, so the message lists the same codes that
  // --languages picks from.
  return QStringLiteral(
             "Usage: generate_project TARGETS ROWS_PER_TARGET OUT.v7p [--dotted] [--languages N] [--po DIR]\n"
             "                        [--complete|--untranslated]\n"
             "  --dotted        group the row names by dots, as dialogs and panels do\n"
             "  --languages N   translate into the first N of: %1 (default 4)\n"
             "  --po DIR        also write DIR/<language>.po for each language, holding the\n"
             "                  project's strings (removed rows as obsolete entries)\n"
             "  --complete      plain rows, every one translated in every language\n"
             "  --untranslated  the same plain rows (the same native texts) untranslated\n")
      .arg(codes.join(QLatin1Char(' ')));
}
