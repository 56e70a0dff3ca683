#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

/// How converting one text went.
enum class TVnConversionStatus {
  Done,
  UnknownCodePage, ///< no converter exists for the number
  OpenFailed,      ///< the converter exists but could not be opened
  Failed,          ///< the converter refused the text
};

/// Converts UTF-16 text as one piece, NULs included. Characters the code page
/// cannot represent, and unpaired surrogates, become "?". `out` is empty unless Done.
TVnConversionStatus VnFromUnicode(QStringView text, int codePage, QByteArray &out);
/// Converts narrow text as one piece, NULs included. Invalid bytes become a
/// replacement character. `out` is empty unless Done.
TVnConversionStatus VnToUnicode(QByteArrayView text, int codePage, QString &out);

/// UTF-16 text in a code page. Every NUL of the text becomes one NUL byte, a
/// trailing one included, and the pieces between NULs are converted separately.
/// False, with `out` empty, when the code page has no converter or conversion fails.
bool WideToCodePage(const QString &text, int codePage, QByteArray &out);
/// WideToCodePage for callers that accept empty text on failure.
QByteArray WideToCodePage(const QString &text, int codePage);

/// Narrow text in a code page as UTF-16, keeping NULs as WideToCodePage does.
/// False, with `out` empty, when the code page has no converter or conversion fails.
bool CodePageToWide(const QByteArray &text, int codePage, QString &out);
/// CodePageToWide for callers that accept empty text on failure.
QString CodePageToWide(const QByteArray &text, int codePage);

/// One code page's converter kept open across many texts: opening a converter
/// costs more than converting a short text, and checks run per row. Not for
/// two threads at once; each user holds its own.
class TVnCodePageConverter {
public:
  /// A converter for `codePage`; IsOpen() tells whether the code page has one.
  explicit TVnCodePageConverter(int codePage);
  ~TVnCodePageConverter();
  TVnCodePageConverter(const TVnCodePageConverter &) = delete;
  TVnCodePageConverter &operator=(const TVnCodePageConverter &) = delete;

  bool IsOpen() const { return FConverter != nullptr; }
  int CodePage() const { return FCodePage; }
  /// `text` in the code page as one piece, "?" for what the code page lacks.
  /// False, with `out` empty, when there is no converter or conversion fails.
  bool FromUnicode(QStringView text, QByteArray &out);
  /// True when `text` converts to the code page and back unchanged; false
  /// without a converter.
  bool RoundTrips(QStringView text);

private:
  bool BuildSingleByteTable();
  bool SingleByteRoundTrips(QStringView text) const;
  void SingleByteFromUnicode(QStringView text, QByteArray &out) const;

  struct UConverter *FConverter = nullptr; // owned
  int FCodePage = 0;
  QByteArray FBytes; // reused between texts
  QString FBack;
  /// For a single-byte code page: the byte of each UTF-16 unit that converts
  /// there and back, kNoByte for the others. Built on first use.
  std::vector<quint16> FSingleByte;
  bool FTableTried = false;
};
