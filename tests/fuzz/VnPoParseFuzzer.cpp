// Feeds arbitrary bytes to the catalog reader, then scans and builds what it
// read. Nothing may crash, hang or read out of bounds; bad input may only end
// in an EVnError. What a build writes must read back: a catalog the scanner
// writes and cannot read again would be a catalog it broke.

#include "VnPoBuild.h"
#include "VnPoParser.h"
#include "VnPoScanRows.h"

#include "core/VnError.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void BuildAndReadBack(const TVnPoCatalog &catalog, pugi::xml_node rows, const QString &language) {
  TVnPoBuildSettings settings;
  settings.Language = language;
  settings.Languages = {QStringLiteral("de"), QStringLiteral("ru")};
  settings.SourceFileName = QStringLiteral("de.po");
  settings.Now = QDateTime::fromSecsSinceEpoch(0);
  TVnPoBuildStats stats;
  const std::string built = VnPoBuildCatalog(catalog, TVnPoBuildRows(rows), settings, stats);
  try {
    VnPoParse(QByteArray::fromStdString(built), QStringLiteral("built.po"));
  } catch (const EVnError &error) {
    std::fprintf(stderr, "a built catalog does not read back: %s\n", error.what());
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  TVnPoCatalog catalog;
  try {
    catalog = VnPoParse(bytes, QStringLiteral("de.po"));
  } catch (const EVnError &) {
    return 0; // refusing bad input with a message is the expected outcome
  }
  TVnPoScanSettings settings;
  settings.Languages = {QStringLiteral("de"), QStringLiteral("ru")};
  settings.FileName = QStringLiteral("de.po");
  pugi::xml_document rows;
  VnPoScanDocument(catalog, settings, rows);
  const pugi::xml_node scanned = rows.child("result").child("stringdata");
  BuildAndReadBack(catalog, scanned, QStringLiteral("de"));
  BuildAndReadBack(catalog, scanned, QStringLiteral("ru"));
  return 0;
}
