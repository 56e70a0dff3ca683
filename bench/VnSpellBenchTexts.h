#pragma once

// The texts the spelling benchmarks check: 5,000 UTF-16 units each.

#include <QString>
#include <QStringList>

inline const QStringList kBenchDictionaries{QStringLiteral("/usr/share/hunspell/")};

/// Ordinary prose with a misspelt word in about every tenth, 5,000 units long.
inline QString SpellBenchText() {
  const QString sentence = QStringLiteral(
      "The quick brown fox jumps over the lazy dog, and the translatr doesn't mind "
      "checking every sentense of the user's documentation twice. ");
  QString text;
  while (text.size() < 5000)
    text += sentence;
  text.truncate(5000);
  return text;
}

/// The worst case: 5,000 units of made-up words, every one misspelt.
inline QString SpellBenchNonsense() {
  QString text;
  quint32 seed = 12345;
  while (text.size() < 5000) {
    seed = seed * 1103515245u + 12345u;
    const int length = 3 + int(seed >> 28) % 8;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += QChar(u'a' + int(seed >> 24) % 26);
    }
    text += QLatin1Char(' ');
  }
  text.truncate(5000);
  return text;
}
