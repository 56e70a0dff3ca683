#pragma once

// Language codes of the self-hosted translation server: it names languages
// by three-letter codes ("eng", "spa", "eng_US") and lists the pairs it
// translates at "/listPairs".

#include "VnWebTranslator.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

/// A pair the server translates: source and target code as it lists them.
using TVnMtPair = QPair<QString, QString>;

/// The three-letter code of a program language code ("en_US" -> "eng",
/// "kok_IN" -> "kok"); empty when the language is not known.
QString VnMtThreeLetterCode(const QString &code);

/// The codes a server may name program code `code` by, best first: with its
/// region ("eng_US"), the bare language ("eng"), and for a language missing
/// from the built-in table its own primary code ("xx").
QStringList VnMtServerCodes(const QString &code);

/// The listed pair that translates program code `source` into `target`;
/// none when the server has no such pair.
std::optional<TVnMtPair> VnMtServerPair(const QString &source, const QString &target,
                                        const QList<TVnMtPair> &pairs);

/// The pairs of the server at `endpoint`, read once per endpoint and kept;
/// none when they cannot be read (then asked again next time).
std::optional<QList<TVnMtPair>> VnMtServerPairs(const QString &endpoint,
                                                const std::optional<TProxySettings> &proxy);

/// Forgets the pairs read so far (for tests that restart a server).
void VnMtForgetServerPairs();
