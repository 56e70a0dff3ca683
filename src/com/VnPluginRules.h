#pragma once

// The host's side of the plug-in contracts: how results are read, shown and
// checked, the same for every plug-in of a kind.

#include "com/VnComLoader.h"

#include "vantria/com/VnComPtr.h"

#include <QList>
#include <QString>

/// Raises EVnComError naming the plug-in and the operation when `hr` failed:
/// a failing result is an error at the call site, never an ordinary outcome.
void VnCheckPluginCall(HRESULT hr, const QString &plugin, const char *operation);

/// What a configuration string shows: the root's "filename" of an XML string,
/// else the string itself; "<not configured>" when that is empty.
QString VnConfigurationDisplayText(const QString &configuration);

/// One candidate of a translations document.
struct TVnTranslationCandidate {
  QString Text;
  int Match = 100; ///< similarity in percent; 100 when absent or unreadable
  QString Comment;
  QString RowComment;
  bool operator==(const TVnTranslationCandidate &) const = default;
};
/// The candidates of a translations document (the children of the root's
/// "translations"); none when that is missing or empty. A document that is
/// not XML raises EVnError naming the plug-in.
QList<TVnTranslationCandidate> VnParseTranslations(const QString &document, const QString &plugin);

/// The scan result document: when the result is shorter than 256 characters
/// and names an existing file, that file's content (UTF-8), the file being
/// deleted only when it lies in the temporary folder (never a file of the
/// user's); else the result itself.
QString VnReadScanResult(const QString &result);

/// True when a plug-in of that version exchanges UTF-16 text: 1.1.0.0 and
/// newer, and every plug-in whose version is empty or cannot be read (taken
/// for a current one). Only two texts depend on it: a scanner's EditOptions
/// options and a memory's Lookup answer as the assisted-translation pane reads
/// it; every other text crosses as UTF-16 whatever the version.
bool VnPluginUsesUtf16(const QString &pluginVersion);
/// The options handed to a scanner's EditOptions: UTF-16, or a byte BSTR of
/// UTF-8 for a scanner older than 1.1.0.0.
TVnBstr VnPluginText(const QString &text, const QString &pluginVersion);
/// Text whose form follows the plug-in's version (options back from
/// EditOptions, a Lookup answer read for the pane): UTF-8 when it begins with
/// the UTF-8 byte order mark, else 8-bit UTF-8 from a plug-in older than
/// 1.1.0.0 and UTF-16 from any other.
QString VnPluginReturnedText(BSTR text, const QString &pluginVersion);

/// A result code in a plug-in's [out] variant read as an integer: a number, a
/// Boolean (-1 true), or a text holding a number; an empty variant is 0 and
/// anything else is `fallback`.
int VnVariantInt(const VARIANT &value, int fallback);
/// The text in a plug-in's [out] variant: a string as UTF-16, a number as its
/// digits, else empty.
QString VnVariantText(const VARIANT &value);
/// The same, with a string read by the version's text rule
/// (VnPluginReturnedText).
QString VnVariantTextByVersion(const VARIANT &value, const QString &pluginVersion);
