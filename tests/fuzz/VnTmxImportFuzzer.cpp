// Feeds arbitrary bytes to the conversion of a TMX file into a project.
// Nothing may crash, hang or read out of bounds; bad input may only end in
// an EVnError. A project made from a memory that was read must be written so
// that it loads back with a row per unit and the eleven rows after them: a
// conversion the program cannot open again would be a conversion that lost
// the file.

#include "project/VnTmxConversion.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnTmx.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  TVnTmxDocument memory;
  try {
    memory = VnTmxRead(bytes, QStringLiteral("fuzz.tmx"));
  } catch (const EVnError &) {
    return 0; // refusing bad input with a message is the expected outcome
  }
  QByteArray written;
  try {
    TVnV7Project project;
    ProjectOfTmxDocument(project, memory, QStringLiteral("fuzz.tmx"));
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    project.SaveToStream(out);
    TVnV7Project loaded;
    QBuffer in(&written);
    in.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(in);
    loaded.Targets().SetItemIndex(0);
    if (loaded.RowCount() == memory.Units.size() + 11)
      return 0;
    std::fprintf(stderr, "the converted project loads back with %d rows for %d units\n", loaded.RowCount(),
                 int(memory.Units.size()));
  } catch (const EVnError &error) {
    std::fprintf(stderr, "the converted project does not load back: %s\n", error.what());
  }
  std::abort();
}
