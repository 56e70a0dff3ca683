// vantria spell: the misspelt words of every translation in one language,
// against the dictionary the translation editor would pick for it.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "tools/VnHunspell.h"
#include "tools/VnPersonalWords.h"
#include "tools/VnWordSplitter.h"

#include "project/VnRowFields.h"
#include "project/VnV7Project.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <utility>

namespace {

const char *const kSpellUsage = "spell FILE [--lang CODE] [--target N] [--json]";

/// Makes `code` (or, when empty, the project's active language) the active
/// language; answers it.
QString SelectSpellLanguage(TVnV7Project &project, const QString &code) {
  // With an empty code, the active language is kept and returned unchanged.
  if (code.isEmpty())
    return project.GetActiveLanguage();
  for (int l = 0; l < project.Languages().Count(); ++l)
    if (project.GetLanguage(l) == code) {
      project.Languages().SetItemIndex(l);
      return code;
    }
  throw EVnUsage(QStringLiteral("\"%1\" is not a language of the project \"%2\".").arg(code, project.FileName()));
}

/// The targets a run covers: target N, or every one for none or -1.
std::pair<int, int> SpellTargets(const TVnCliArgs &parsed, TVnV7Project &project) {
  if (!parsed.HasValue(QStringLiteral("--target")))
    return {0, project.Targets().Count()};
  const int target = VnCliInt(parsed.Value(QStringLiteral("--target")), "N");
  // -1 is accepted and means every target. With three targets, no --target or -1 gives {0, 3}, 1
  // gives {1, 2}, and 3 or -2 is a usage error.
  if (target < -1 || target >= project.Targets().Count())
    throw EVnUsage(QStringLiteral("The project \"%1\" has no target %2 (it has %3).")
                       .arg(project.FileName()).arg(target).arg(project.Targets().Count()));
  return target < 0 ? std::pair{0, project.Targets().Count()} : std::pair{target, target + 1};
}

/// Checks one target's translations; appends a JSON entry and a line per misspelt word.
void SpellTarget(TVnV7Project &project, int target, THunspell &speller, QJsonArray &json, QTextStream &lines) {
  // The target is made current before its rows are read, because GetRowValue below takes only a
  // row index.
  project.Targets().SetItemIndex(target);
  const QString file = project.GetTargetInfo(target).FileName;
  for (int row = 0; row < project.RowCountAll(); ++row) {
    const QString translation = project.GetRowValue(row, rfTranslation);
    // Only misspelt words produce output, so a row with none costs no name lookup.
    for (const TVnSpellWord &word : VnSpellableWords(translation)) {
      if (!speller.IsMisspelled(word.Word))
        continue;
      const QString name = project.GetRowValue(row, rfName);
      json.append(QJsonObject{{"target", target}, {"file", file}, {"row", row}, {"name", name},
                              {"word", word.Word}, {"position", qint64(word.Start)}});
      // Text form: target, row, name, word, and the word's start offset in the translation,
      // separated by tabs.
      lines << target << '\t' << row << '\t' << VnCliLineField(name) << '\t'
            << word.Word << '\t' << word.Start << '\n';
    }
  }
}

} // namespace

int VnCliSpell(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json")}, {QStringLiteral("--lang"), QStringLiteral("--target")});
  const QStringList &positional = parsed.Expect(1, kSpellUsage);
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  const QString language = SelectSpellLanguage(project, parsed.Value(QStringLiteral("--lang")));
  const auto [first, last] = SpellTargets(parsed, project);
  THunspell speller;
  // Personal words are added to the speller before the language's dictionary is chosen.
  speller.AddWords(VnReadPersonalWords(VnPersonalWordsFile()));
  const QString dictionary = speller.SelectLanguage(language);
  // An empty dictionary name means no dictionary matched the language. The count of dictionaries
  // found goes into the message.
  if (dictionary.isEmpty())
    throw EVnUsage(QStringLiteral("No spelling dictionary for the language \"%1\" (%2 dictionaries found).")
                       .arg(language).arg(speller.DictionaryCount()));

  QJsonArray json;
  QString text;
  // Text lines are collected in a string, so the output mode is chosen only after all targets are
  // checked.
  QTextStream lines(&text);
  for (int target = first; target < last; ++target)
    SpellTarget(project, target, speller, json, lines);
  // Flushes whatever the stream still buffers into text before text is written.
  lines.flush();
  if (parsed.Has(QStringLiteral("--json")))
    VnCliWriteJson(out, QJsonObject{{"lang", language}, {"dictionary", dictionary}, {"words", json}});
  else
    out << text;
  // Any misspelt word, in either output mode, gives ecCheckFoundErrors.
  return json.isEmpty() ? ecSuccess : ecCheckFoundErrors;
}
