#pragma once

// What the tests of the properties scanner share: texts shown with their
// control characters visible, and a parsed file as "key=value" lines.

#include "VnPropertiesParser.h"

#include <QString>
#include <QStringList>

#include <string>

/// `text` with backslashes, control characters and everything beyond ASCII
/// written as escapes, so that a failing comparison shows what differs.
inline std::string VnShown(const QString &text) {
  std::string shown;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\')
      shown += "\\\\";
    else if (u >= 0x20 && u < 0x7F)
      shown += char(u);
    else {
      static const char digits[] = "0123456789ABCDEF";
      shown += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4)
        shown += digits[(u >> shift) & 0xF];
    }
  }
  return shown;
}

/// Each entry as "key=value", in order.
inline QStringList VnEntryPairs(const TVnProperties &properties) {
  QStringList pairs;
  for (const TVnPropertyEntry &entry : properties.Entries)
    pairs.append(entry.Key + QLatin1Char('=') + entry.Value);
  return pairs;
}

inline std::string VnShown(const QStringList &list) { return VnShown(list.join(QStringLiteral(" | "))); }
