// Feeds arbitrary bytes to the TMX reader. Nothing may crash, hang or read
// out of bounds; bad input may only end in an EVnError. A memory that was
// read must be written so that it reads back with the same languages and
// texts: a memory the program writes and cannot read again would be a
// memory it destroyed.

#include "core/VnError.h"
#include "core/VnTmx.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool SameTexts(const TVnTmxDocument &a, const TVnTmxDocument &b) {
  if (a.Units.size() != b.Units.size())
    return false;
  for (qsizetype u = 0; u < a.Units.size(); ++u) {
    const auto &x = a.Units[u].Variants, &y = b.Units[u].Variants;
    if (x.size() != y.size())
      return false;
    for (qsizetype v = 0; v < x.size(); ++v)
      if (x[v].Language != y[v].Language || x[v].Text != y[v].Text)
        return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  TVnTmxDocument memory;
  try {
    memory = VnTmxRead(bytes, QStringLiteral("fuzz.tmx"));
  } catch (const EVnError &) {
    return 0; // refusing bad input with a message is the expected outcome
  }
  try {
    if (SameTexts(memory, VnTmxRead(VnTmxWrite(memory), QStringLiteral("written.tmx"))))
      return 0;
    std::fprintf(stderr, "a written memory reads back with other texts\n");
  } catch (const EVnError &error) {
    std::fprintf(stderr, "a written memory does not read back: %s\n", error.what());
  }
  std::abort();
}
