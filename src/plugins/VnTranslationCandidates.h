#pragma once

// The candidates that memories and importers answer for one text, and the
// rule by which one of them becomes the row's translation. The Translate
// command, batch translation and `vantria translate` all choose alike.

#include "plugins/VnImporterManager.h"

#include "project/VnProjectTypes.h"

#include <QList>

/// Candidates for one text, in the order their sources answered them.
using TVnCandidateList = QList<TVnImporterCallbackData>;

/// The index of the best candidate: the highest match, and among equal
/// matches the one answered first (so a memory, asked first, wins a tie).
/// -1 for an empty list.
int ChooseCandidate(const TVnCandidateList &candidates);

/// The translation status a candidate's match earns: 100 auto, 200
/// translated (a reviewed translation), anything else fuzzy.
TVnTransStatus VnStatusOfMatch(int match);

/// Appends the live memory's candidates for `text` (its answer read as
/// UTF-16). Nothing when no memory is live or `text` is empty. A document
/// that cannot be read raises EVnError.
void VnAddMemoryCandidates(TVnCandidateList &candidates, TVnTMManager &memories, const QString &text);
/// Appends the candidates of every connected importer, in their order.
/// Nothing when `text` is empty: an empty text has nothing to translate.
void VnAddImporterCandidates(TVnCandidateList &candidates, TVnImporterManager &importers, const QString &text,
                             const QString &context);
