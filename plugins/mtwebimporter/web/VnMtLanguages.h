#pragma once

// Language codes of the self-hosted translation server: it names languages
// by three-letter codes ("eng", "spa", "eng_US") and lists the pairs it
// translates at "/listPairs".

#include "VnWebTranslator.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

/// A pair the server translates: source and target code as it lists them.
using TVnMtPair = QPair<QString, QString>;

/// The three-letter code of a program language code ("en_US" -> "eng",
/// "kok_IN" -> "kok"); empty when the language is not known.
QString VnMtThreeLetterCode(const QString &code);

/// The server's code for program code `code` among the codes of `listed`
/// (one side of its pairs): the code with its region ("eng_US") when listed,
/// else the bare language; empty when the server has neither.
QString VnMtServerCode(const QString &code, const QStringList &listed);

/// The pairs of the server at `endpoint`, read once per endpoint and kept;
/// none when they cannot be read (then asked again next time).
std::optional<QList<TVnMtPair>> VnMtServerPairs(const QString &endpoint,
                                                const std::optional<TProxySettings> &proxy);

/// Forgets the pairs read so far (for tests that restart a server).
void VnMtForgetServerPairs();
