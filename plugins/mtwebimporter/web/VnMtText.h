#pragma once

// The text side of a machine translation: shielding what a translation
// engine would mangle (format specifiers, apostrophes) behind keys, the
// request encoding of a text, the character references of an answer and
// putting the shielded parts back.

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

/// A text with its format specifiers and apostrophes replaced by keys.
struct TVnMtShielded {
  /// The text to send.
  QString Text;
  /// Key -> specifier, in the order the specifiers stand in the text.
  QList<QPair<QString, QString>> Keys;
};

/// The key an apostrophe is sent as.
QString VnMtApostropheKey();

/// Replaces the format specifiers ("%-5.2f") and apostrophes of `text` by
/// 32-digit keys that translation engines leave alone.
TVnMtShielded VnMtShield(const QString &text);

/// The request form of `text`: UTF-8 bytes, "!$'()*-.@_" letters and digits
/// as they are, blank as "+", every other byte as "%" and two lower-case
/// hexadecimal digits.
QString VnMtEncode(const QString &text);

/// Decodes the HTML 4.01 character references (and "&#39;") of `text` once:
/// "&amp;lt;" gives "&lt;". Unknown references stay as they are.
QString VnMtDecodeReferences(const QString &text);

/// Puts the specifiers and apostrophes of `shielded` back into `translation`.
/// Empty when a specifier's key did not come back or came back more often
/// than it was sent: a translation without its specifier (or with a key in
/// it) would be worse than none.
std::optional<QString> VnMtRestore(const QString &translation, const TVnMtShielded &shielded);
