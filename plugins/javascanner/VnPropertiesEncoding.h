#pragma once

// The bytes of a properties file and the text they hold. Java reads these
// files as ISO-8859-1 (everything else written as \uXXXX escapes) or, for
// resource bundles since Java 9, as UTF-8; nothing else.

#include <QByteArray>
#include <QString>

#include <optional>

enum class TVnPropertiesEncoding { Latin1, Utf8 };

/// The encoding a target's "native_encoding" names: ISO-8859-1 when empty.
/// No value for a name that is neither ISO-8859-1 nor UTF-8 (by any of their
/// usual names or code page numbers).
std::optional<TVnPropertiesEncoding> VnPropertiesEncodingOf(const QString &name);
/// The name written for an encoding: "ISO-8859-1" or "UTF-8".
QString VnPropertiesEncodingName(TVnPropertiesEncoding encoding);

/// A file's text and how it was stored, so that a localised copy is stored alike.
struct TVnPropertiesText {
  QString Text; ///< without the byte order mark
  TVnPropertiesEncoding Encoding = TVnPropertiesEncoding::Latin1;
  bool Bom = false; ///< the file began with the UTF-8 byte order mark
};

/// Decodes a file's bytes. A UTF-8 byte order mark makes the file UTF-8
/// whatever `encoding` says. NUL bytes are characters like any other. Bytes
/// that are not UTF-8 in a UTF-8 file raise EVnPropertiesError naming
/// `fileName` and the line: read on, they would come back from a build as
/// replacement characters in place of the user's text.
TVnPropertiesText VnDecodeProperties(const QByteArray &bytes, TVnPropertiesEncoding encoding,
                                     const QString &fileName);

/// The bytes of `text` stored as `like` was (encoding and byte order mark).
/// Text for an ISO-8859-1 file must hold no character above U+00FF (the
/// writer escapes those); one that does is a programming error.
QByteArray VnEncodeProperties(const QString &text, const TVnPropertiesText &like);
