#pragma once

// The vocabulary of the project document: row fields, statuses, the kinds of
// news the project sends its views, and the record that describes a target.

#include <QString>
#include <QStringView>

/// The numbered pieces of a row; the same numbers are the grid's columns.
/// Translation fields (2, 4, 7, 8, 10) belong to the active language. The
/// numbering is open-ended: rfLanguage + i is the translation in project
/// language i (read only); VnLanguageField makes such a field.
enum TVnRowField : int {
  rfName = 0,
  rfNative = 1,
  rfTranslation = 2,
  rfRowComment = 3,
  rfTransComment = 4,
  rfMaxLength = 5,
  rfReadOnly = 6,
  rfTransStatus = 7,
  rfTestTranslation = 8,
  rfEditorNote = 9,
  rfCheckout = 10,
  rfRowStatus = 11,
  /// rfLanguage + i: the translation in project language i (read only).
  rfLanguage = 12,
};

/// The field that holds the translation in project language `language`.
constexpr TVnRowField VnLanguageField(int language) { return TVnRowField(rfLanguage + language); }
/// The project language a field reads; -1 for the fixed fields.
constexpr int VnLanguageOfField(TVnRowField field) { return field >= rfLanguage ? field - rfLanguage : -1; }
/// The field a grid column shows: columns are numbered like fields.
constexpr TVnRowField VnFieldOfColumn(int column) { return TVnRowField(column); }

/// Row status values, in the order of the program's status table.
inline constexpr const char *kVnRowStatuses[] = {"", "new", "active", "changed", "removed"};
/// Translation status values, in table order, and their display names.
inline constexpr const char *kVnTransStatuses[] = {"", "fuzzy", "auto", "translated", "qaed", "ready"};
inline constexpr const char *kVnTransStatusNames[] = {"", "Fuzzy", "Auto", "Translated", "QAed", "Ready"};

/// A row status as its position in the status table; Unknown for a stored
/// word the table does not have (kept as stored, never rewritten).
enum class TVnRowStatus { None, New, Active, Changed, Removed, Unknown };
/// A translation status as its position in the status table.
enum class TVnTransStatus { None, Fuzzy, Auto, Translated, QAed, Ready, Unknown };

TVnRowStatus VnRowStatusOf(QStringView stored);
TVnTransStatus VnTransStatusOf(QStringView stored);
/// The stored word of a status; empty for None and Unknown.
QString VnRowStatusText(TVnRowStatus status);
QString VnTransStatusText(TVnTransStatus status);
/// The name a translation status is shown by ("QAed"); empty for None and Unknown.
QString VnTransStatusName(TVnTransStatus status);
/// The stored form of the read-only mark.
inline constexpr const char *kVnReadOnlyMark = "yes";
/// What the read-only field holds for a row that is, or is not, read-only.
inline QString VnReadOnlyText(bool readOnly) { return readOnly ? QLatin1String(kVnReadOnlyMark) : QString(); }

/// What changed when the project tells its views: Content for any change of
/// the document, View when only the current target or the active language
/// changed.
enum class TVnUpdateKind { Content = 0, View = 1 };
/// The kinds of news a view sits out with a full refresh: the tree keeps its
/// nodes when only the view changed; the grid refreshes on every kind.
enum class TVnRefreshMask { Tree = 1, Grid = 2 };
/// True when a view of that mask refreshes in full on news of that kind.
constexpr bool VnRefreshesOn(TVnRefreshMask mask, TVnUpdateKind kind) { return (int(mask) & int(kind)) == 0; }

/// Describes one target; read with GetTargetInfo, written with SetTargetInfo.
struct TVnTargetInfo {
  QString FileName;
  QString NativeLanguage;
  /// Class id of the scanner plug-in in registry form.
  QString Scanner;
  QString NativeEncoding;
  /// Output encoding for the active language; empty when none is set.
  QString TranslatedEncoding;
  bool Visible = true;
  bool Enabled = true;

  bool operator==(const TVnTargetInfo &) const = default;
};
