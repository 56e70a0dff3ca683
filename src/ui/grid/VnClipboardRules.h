#pragma once

// Rules of the clipboard commands that need no widget: what a copied grid cell
// becomes, how selected rows are laid out on the clipboard, how a block pasted
// from a spreadsheet splits into lines and which rows those lines fill.

#include "project/VnProjectTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TVnV7Project;

/// How copied text finds the rows its links name.
struct TVnLinkLookup {
  /// The row named `context` (exactly, or the first whose name begins with
  /// it when `prefix`); negative when there is none.
  std::function<int(const QString &context, bool prefix)> FindRow;
  /// A row's text in a column (rfNative or rfTranslation).
  std::function<QString(int row, TVnRowField field)> RowValue;
};

/// Looks links up in the project's current view.
TVnLinkLookup VnProjectLinkLookup(TVnV7Project &project);

/// The row a link names: the row of exactly that name, else the first whose
/// name begins with it (so "Button1" never takes the text of "Button10" while
/// "Button1" exists); negative when there is none.
int VnLinkedRow(const TVnLinkLookup &lookup, const QString &context);

/// The text of a cell of column `field` as the clipboard gets it. In the
/// native text and translation every link marker is replaced, where it
/// stands, by the linked row's text in that column (in the translation an
/// empty one gives the native text; "<no text>" when no row is found), and
/// every read-only marker by its fragment, as the grid shows them. Expanded
/// texts are not searched again. Other columns and other markers stay as
/// stored. Stored text is all a cell holds, so nothing else is converted.
QString VnCopiedCellText(const QString &text, TVnRowField field, const TVnLinkLookup &lookup);

/// Appends one row of Copy Selected Rows to `out`: every cell followed by a tab.
void VnAppendRowCells(QString &out, const QStringList &cells);
/// The row separator of the texts copied from several rows.
inline QLatin1String VnClipboardRowBreak() {
  return QLatin1String("\r\n");
}

/// Splits text pasted from a spreadsheet into its lines. Lines end at CR LF,
/// LF or CR; a break at the very end makes no further (empty) line. A cell
/// in double quotes is one cell whatever it holds (line breaks, tabs, quotes
/// doubled), and comes out unquoted; a quote that does not close such a cell
/// is an ordinary character.
QStringList VnSplitPastedLines(const QString &text);

/// One write of a paste: a project row and its new text.
struct TVnRowText {
  int Row;
  QString Text;
  bool operator==(const TVnRowText &) const = default;
};

/// What Paste From Excel writes: `rows` are the shown rows from the focused
/// one on, in grid order; each takes the next line, and a read-only row
/// takes its line without being written.
QList<TVnRowText> VnPastedLineWrites(const QStringList &lines, const QList<int> &rows,
                                     const std::function<bool(int row)> &readOnly);

/// Counts the link markers of a text (Paste warns when a translation's count
/// differs from its native text's).
int VnLinkMarkerCount(const QString &text);
