// Feeds arbitrary bytes as a scanner's answer to a target of a few rows, as
// the project does when a scan ends. Nothing may crash, hang or read out of
// bounds; an answer that is no XML may only end in an EVnError.

#include "project/VnV7Project.h"

#include "core/VnError.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray kProject =
    "<xml><targets><target><options><filename>a.po</filename></options><stringdata>"
    "<row name=\"a\"><native>&quot;A&quot;</native><lang id=\"de\">&quot;X&quot;</lang></row>"
    "<row name=\"B\" status=\"removed\"><native>&quot;B&quot;</native></row>"
    "<row name=\"b\"><native>&quot;b&quot;</native></row>"
    "</stringdata></target></targets><languages active=\"0\"><language>de</language></languages></xml>";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  TVnV7Project project;
  QByteArray bytes = kProject;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  project.LoadFromStream(buffer);
  try {
    project.MergeScanResult(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
  } catch (const EVnError &) {
  }
  for (int row = 0; row < project.RowCount(); ++row)
    project.GetRowValue(row, rfNative);
  return 0;
}
