/*
 * Builds gettext PO catalogs from generated project rows, one per language, and writes them out as
 * files. VnGenerateCatalogs first puts a header entry into each catalog. It then walks the rows
 * once through VnGenerateRows, formats each row into a shared scratch string per language and
 * appends that string to the language's byte array. AppendEntry builds the comments, the flags and
 * the three quoted fields with VnPoQuoted. For removed rows it prefixes only the field lines with
 * "#~ ". VnWriteCatalogs builds every catalog in memory first and only then saves each one as
 * "<language>.po".
 */
#include "VnPoCatalog.h"

#include "core/VnError.h"
#include "core/VnSafeFile.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace {

void AppendHeader(std::string &out, const std::string &language) {
  out += "# The generated project's strings, translated into " + language + ".\n";
  out += "msgid \"\"\nmsgstr \"\"\n";
  // No Plural-Forms: the project has no plural entries.
  const std::string fields[] = {"Project-Id-Version: generated project", "Language: " + language,
                                "MIME-Version: 1.0", "Content-Type: text/plain; charset=UTF-8",
                                "Content-Transfer-Encoding: 8bit"};
  for (const std::string &field : fields)
    out += VnPoQuoted(field + "\n") + '\n';
}

// Extracted comments, one "#." line for each line of the text.
void AppendComment(std::string &out, std::string_view text) {
  while (!text.empty()) {
    // find gives npos when no LF is left, and min clamps that to the size. For "a\r\nb" the first
    // pass takes "a\r" (trimmed to "a") and drops 3 characters; the second pass takes "b" whole.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    out += "#. ";
    out += line;
    out += '\n';
    // min keeps the removal in bounds for a last line without LF. A text ending in LF leaves an
    // empty view and stops the loop, so no blank "#." line is written.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

void AppendEntry(std::string &out, const TVnGeneratedRow &row, const TVnGeneratedTranslation &translation) {
  // Only the msgctxt, msgid and msgstr lines get the obsolete prefix; the extracted comments and
  // the fuzzy flag stay as they are.
  const char *prefix = std::strcmp(row.Status, "removed") == 0 ? "#~ " : "";
  out += '\n';
  AppendComment(out, row.Comment);
  if (row.ReadOnly)
    out += "#. read-only\n";
  if (std::strcmp(translation.Status, "fuzzy") == 0)
    out += "#, fuzzy\n";
  // The parentheses build a std::string before prefix is added; without them two character
  // pointers would be added.
  out += prefix + ("msgctxt " + VnPoQuoted(row.Name)) + '\n';
  out += prefix + ("msgid " + VnPoQuoted(row.Native)) + '\n';
  out += prefix + ("msgstr " + VnPoQuoted(translation.Text)) + '\n';
}

} // namespace

std::string VnPoQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '"': out += "\\\""; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      // The cast matters because char may be signed: UTF-8 bytes would otherwise read as negative,
      // fall below 0x20 and be escaped. For 0x1B the digits are 0, 3, 3, giving \033.
      if (const auto code = static_cast<unsigned char>(c); code < 0x20) {
        out += '\\';
        out += char('0' + (code >> 6));
        out += char('0' + ((code >> 3) & 7));
        out += char('0' + (code & 7));
      } else {
        out += c;
      }
    }
  }
  return out + '"';
}

std::vector<QByteArray> VnGenerateCatalogs(const TVnGeneratedProjectShape &shape) {
  // Catalog l matches shape.Languages[l] and row.Translations[l].
  std::vector<QByteArray> catalogs(std::size_t(shape.Languages.size()));
  std::string text;
  // One scratch string is reused for every entry and copied into catalog l after each one.
  const auto append = [&](std::size_t l) { catalogs[l].append(text.data(), qsizetype(text.size())); };
  for (std::size_t l = 0; l < catalogs.size(); ++l) {
    text.clear();
    AppendHeader(text, shape.Languages[qsizetype(l)].toStdString());
    append(l);
  }
  // One walk over the rows fills every catalog: the rows are made only once.
  VnGenerateRows(shape, [&](int, const TVnGeneratedRow &row) {
    for (std::size_t l = 0; l < catalogs.size(); ++l) {
      text.clear();
      AppendEntry(text, row, row.Translations[l]);
      append(l);
    }
  });
  return catalogs;
}

void VnWriteCatalogs(const TVnGeneratedProjectShape &shape, const QString &folder) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder))
    throw EVnError(QStringLiteral("The folder \"%1\" could not be created.").arg(folder));
  // Every catalog is built before the first file is written.
  const std::vector<QByteArray> catalogs = VnGenerateCatalogs(shape);
  for (qsizetype l = 0; l < shape.Languages.size(); ++l)
    VnWriteFile(QDir(folder).filePath(shape.Languages[l] + QStringLiteral(".po")), catalogs[std::size_t(l)]);
}
