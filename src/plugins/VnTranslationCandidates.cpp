/*
 * Collects translation candidates for one text from the live memory and from the importers into
 * one list. Each candidate's match is clamped to 0..200 as it is appended. ChooseCandidate then
 * picks one, and VnStatusOfMatch turns its match into a row status. The order of appends decides
 * ties, so a source whose candidates are added first wins a tie.
 */
#include "plugins/VnTranslationCandidates.h"

#include "core/VnError.h"

#include <algorithm>

namespace {

// Matches are percentages, 200 marking a reviewed translation. A plug-in
// answering far outside that must not outrank every honest candidate.
constexpr int kLowestMatch = 0;
constexpr int kHighestMatch = 200;

void Append(TVnCandidateList &candidates, const TVnImporterCallbackData &data) {
  TVnImporterCallbackData candidate = data;
  // A plug-in answering 500 is stored as 200 and so reads as translated; one answering -5 is
  // stored as 0, which reads as fuzzy.
  candidate.Match = std::clamp(candidate.Match, kLowestMatch, kHighestMatch);
  candidates.append(candidate);
}

} // namespace

// Only a strictly higher match replaces the best, so matches 90, 100, 100 give index 1, the
// earlier of the two hundreds.
int ChooseCandidate(const TVnCandidateList &candidates) {
  int best = -1;
  for (int i = 0; i < candidates.size(); ++i)
    if (best < 0 || candidates[i].Match > candidates[best].Match)
      best = i;
  return best;
}

TVnTransStatus VnStatusOfMatch(int match) {
  if (match == 100)
    return TVnTransStatus::Auto;
  if (match == 200)
    return TVnTransStatus::Translated;
  return TVnTransStatus::Fuzzy;
}

void VnAddMemoryCandidates(TVnCandidateList &candidates, TVnTMManager &memories, const QString &text) {
  if (memories.LiveIndex() < 0 || text.isEmpty())
    return;
  const QString answer = memories.Configs(memories.LiveIndex()).Lookup(text);
  TVnImporterCallbackData data;
  try {
    TVnImporterManager::ParseTranslations(answer, data, [&](const TVnImporterCallbackData &one) {
      Append(candidates, one);
    });
  } catch (const EVnError &) {
    // Any EVnError from parsing is replaced by one that carries the memory's raw answer.
    throw VnUnreadableTranslations(answer);
  }
}

void VnAddImporterCandidates(TVnCandidateList &candidates, TVnImporterManager &importers, const QString &text,
                             const QString &context) {
  if (text.isEmpty())
    return;
  importers.QueryTranslations(text, context, [&](const TVnImporterCallbackData &one) { Append(candidates, one); });
}
