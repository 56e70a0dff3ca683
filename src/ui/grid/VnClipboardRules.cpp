#include "ui/grid/VnClipboardRules.h"

#include "core/VnMarkers.h"
#include "core/VnTextHelpers.h"
#include "project/VnV7Project.h"

namespace {

const QLatin1String kClipLinkStart("{[vnz.link]:");
const QLatin1String kClipReadOnlyStart("{[vnz.readonly]");

bool IsLinkMarker(const QString &marker) {
  return marker.startsWith(kClipLinkStart, Qt::CaseInsensitive);
}

/// What a link marker becomes in copied text of column `field`.
QString CopiedLinkText(const QString &context, TVnRowField field, const TVnLinkLookup &lookup) {
  const int row = VnLinkedRow(lookup, context);
  if (row < 0)
    return QStringLiteral("<no text>");
  QString text = lookup.RowValue(row, field);
  if (field == rfTranslation && text.isEmpty())
    text = lookup.RowValue(row, rfNative);
  return text;
}

bool IsLineBreak(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

/// Where the quoted cell opening at `open` ends (one past its closing quote),
/// or -1 when it is no quoted cell: the quote never closes, or something
/// other than a tab, a line break or the end follows the closing quote.
qsizetype QuotedCellEnd(const QString &text, qsizetype open) {
  for (qsizetype at = open + 1; at < text.size(); ++at) {
    if (text.at(at) != QLatin1Char('"'))
      continue;
    if (at + 1 < text.size() && text.at(at + 1) == QLatin1Char('"')) {
      ++at; // a doubled quote inside the cell
      continue;
    }
    const qsizetype end = at + 1;
    if (end == text.size() || text.at(end) == QLatin1Char('\t') || IsLineBreak(text.at(end)))
      return end;
    return -1;
  }
  return -1;
}

} // namespace

TVnLinkLookup VnProjectLinkLookup(TVnV7Project &project) {
  TVnLinkLookup lookup;
  lookup.FindRow = [&project](const QString &context, bool prefix) {
    return project.FindRow(context, prefix);
  };
  lookup.RowValue = [&project](int row, TVnRowField field) { return project.GetRowValue(row, field); };
  return lookup;
}

int VnLinkedRow(const TVnLinkLookup &lookup, const QString &context) {
  const int exact = lookup.FindRow(context, false);
  return exact >= 0 ? exact : lookup.FindRow(context, true);
}

QString VnCopiedCellText(const QString &text, TVnRowField field, const TVnLinkLookup &lookup) {
  if (field != rfNative && field != rfTranslation)
    return text;
  QString result = text;
  int start = 0, end = 0;
  while (FindMarker(result, start, end)) {
    const QString marker = result.mid(start, end - start + 1);
    QString expansion;
    if (IsLinkMarker(marker))
      expansion = CopiedLinkText(MarkerContent(marker), field, lookup);
    else if (marker.startsWith(kClipReadOnlyStart, Qt::CaseInsensitive))
      expansion = QString::fromUtf8(HexToBytes(MarkerContent(marker)));
    else {
      start = end + 1; // a marker of no known kind stays as it is
      continue;
    }
    // Replaced where it stands: an earlier expansion may hold the same text.
    result.replace(start, marker.size(), expansion);
    start += int(expansion.size());
  }
  return result;
}

void VnAppendRowCells(QString &out, const QStringList &cells) {
  for (const QString &cell : cells) {
    out += cell;
    out += QLatin1Char('\t');
  }
}

QStringList VnSplitPastedLines(const QString &text) {
  QStringList lines;
  QString line;
  bool cellStart = true;
  qsizetype at = 0;
  while (at < text.size()) {
    const QChar c = text.at(at);
    if (cellStart && c == QLatin1Char('"')) {
      const qsizetype end = QuotedCellEnd(text, at);
      if (end >= 0) {
        line += text.mid(at + 1, end - at - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        at = end;
        cellStart = false;
        continue;
      }
    }
    if (IsLineBreak(c)) {
      lines.append(line);
      line.clear();
      at += c == QLatin1Char('\r') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n') ? 2 : 1;
      cellStart = true;
      continue;
    }
    line += c;
    cellStart = c == QLatin1Char('\t');
    ++at;
  }
  // Text that ends with a line break has no further line after it.
  if (!line.isEmpty() || (!text.isEmpty() && !IsLineBreak(text.back())))
    lines.append(line);
  return lines;
}

QList<TVnRowText> VnPastedLineWrites(const QStringList &lines, const QList<int> &rows,
                                     const std::function<bool(int row)> &readOnly) {
  QList<TVnRowText> writes;
  for (qsizetype i = 0; i < rows.size() && i < lines.size(); ++i)
    if (!readOnly(rows[i]))
      writes.append({rows[i], lines[i]});
  return writes;
}

int VnLinkMarkerCount(const QString &text) {
  int count = 0;
  for (const TVnMarker &marker : ListMarkers(text, true))
    count += IsLinkMarker(marker.Text) ? 1 : 0;
  return count;
}
