#pragma once

// Translation memory exchange files (TMX 1.4): a plain model of units and
// their language variants, read from and written to files. Reading keeps what
// a round trip needs (identifiers, dates, properties, notes, the header and
// inline codes of segments that were not changed); everything else of a file
// is left out.

#include "core/VnError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>

class QDateTime;

/// A TMX file that cannot be read: not XML, not a memory, refused input.
class EVnTmxError : public EVnError {
public:
  using EVnError::EVnError;
};

/// A TMX file in an encoding other than UTF-8 or UTF-16.
class EVnTmxEncodingError : public EVnTmxError {
public:
  using EVnTmxError::EVnTmxError;
};

/// The largest file read (400 MiB). A memory of a million units of ordinary
/// sentences in two languages takes about 250 MB; a file beyond the cap is
/// refused before a byte of it is read, so a stray huge file cannot exhaust
/// the memory of the program that opens it.
inline constexpr qint64 VnTmxMaxFileSize = qint64(400) << 20;

/// A "prop" (Type is its "type") or, with an empty Type, a "note".
struct TVnTmxProp {
  QString Type;
  QString Value;
  bool operator==(const TVnTmxProp &) const = default;
};

/// One language of a unit ("tuv").
struct TVnTmxVariant {
  QString Language; ///< "xml:lang" (or the old "lang") as written
  QString Text;     ///< the segment's text, inline codes left out
  QString CreationDate;
  QString ChangeDate;
  QList<TVnTmxProp> Props;
  /// The segment's content as stored when it held inline elements: written
  /// back as it was while Text is unchanged, so codes survive a round trip.
  /// Cleared whenever the text is replaced.
  std::string InlineXml;
  bool operator==(const TVnTmxVariant &) const = default;
};

/// One translation unit ("tu").
struct TVnTmxUnit {
  QString Tuid;
  QString SourceLanguage; ///< the unit's own "srclang"; empty when it has none
  QString CreationDate;
  QString ChangeDate;
  QList<TVnTmxProp> Props;
  QList<TVnTmxVariant> Variants;
  bool operator==(const TVnTmxUnit &) const = default;
};

/// A whole memory: the header's attributes in file order, its props and
/// notes, and the units.
struct TVnTmxDocument {
  QList<TVnTmxProp> HeaderAttributes; ///< Type: the attribute's name
  QList<TVnTmxProp> HeaderProps;
  QList<TVnTmxUnit> Units;

  /// The header's "srclang" ("*all*" or a language); empty when missing.
  QString SourceLanguage() const;
  /// Sets a header attribute, adding it when missing.
  void SetHeaderAttribute(const QString &name, const QString &value);
};

/// The segment's text with the content of its inline codes in place: what
/// the original file held there ("Click <b>here</b>" rather than
/// "Click here"), for a conversion that keeps the text whole.
QString VnTmxSegmentWithCodes(const TVnTmxVariant &variant);

/// Reads a memory from bytes; `sourceName` names it in errors. Refused with
/// EVnTmxError: bytes that are not XML, a root other than "tmx", a document
/// type declaration with an internal subset (its entities would silently
/// change texts; a bare reference to the TMX DTD is accepted and never
/// fetched), a "tuv" without "xml:lang" or "lang". EVnTmxEncodingError: an
/// encoding other than UTF-8 or UTF-16. In segments, the content of native
/// codes (bpt, ept, it, ph, ut) is left out of the text; the text of
/// highlighting ("hi") and of any other element is kept.
TVnTmxDocument VnTmxRead(const QByteArray &bytes, const QString &sourceName);
/// Reads a memory file; errors name the file. A file larger than
/// VnTmxMaxFileSize is refused before it is read.
TVnTmxDocument VnTmxReadFile(const QString &fileName);
/// Throws EVnTmxEncodingError when the start of a file declares (or its byte
/// order mark shows) an encoding VnTmxRead does not take; cheap, for checking
/// a file before loading it.
void VnTmxCheckEncoding(const QByteArray &head, const QString &sourceName);

/// The memory as a TMX 1.4 document in the house layout (UTF-8).
QByteArray VnTmxWrite(const TVnTmxDocument &document);
/// Writes the memory atomically: the old file stays until the new one is
/// complete. Errors name the file.
void VnTmxWriteFile(const TVnTmxDocument &document, const QString &fileName);

/// A date in TMX form ("20261213T162600Z", UTC).
QString VnTmxDate(const QDateTime &moment);
