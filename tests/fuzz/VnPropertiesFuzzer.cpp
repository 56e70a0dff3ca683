// Feeds arbitrary bytes to the properties reader (the first byte picks the
// encoding the target names), then writes new values into the file and reads
// it again. Nothing may crash, hang or read out of bounds; bad input may only
// end in an EVnError. What is written must read back as written: the same
// keys in the same order with the new values, and with no new values the
// very same text. Row names must be unique regardless of case.

#include "VnPropertiesEncoding.h"
#include "VnPropertiesParser.h"
#include "VnPropertiesRows.h"
#include "VnPropertiesWriter.h"

#include "core/VnError.h"

#include <QSet>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

void Require(bool condition) {
  if (!condition)
    std::abort(); // a finding: the fuzzer keeps the input
}

// A value unlike the old one that still tries the writer: reversed (which
// turns surrogate pairs into lone surrogates), with characters every
// encoding treats differently around it.
QString FuzzNewValue(const QString &old, std::size_t index) {
  QString value = old;
  std::reverse(value.begin(), value.end());
  switch (index % 4) {
  case 0: return QStringLiteral(" =") + value + QStringLiteral("\\");
  case 1: return value + QStringLiteral("\u20AC\r\n\u00E9") + QChar(0);
  case 2: return QString();
  default: return QStringLiteral("#") + value + QChar(0xD800);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  const TVnPropertiesEncoding asked =
      data[0] & 1 ? TVnPropertiesEncoding::Utf8 : TVnPropertiesEncoding::Latin1;
  const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
  const QString name = QStringLiteral("fuzz.properties");
  try {
    const TVnPropertiesText text = VnDecodeProperties(bytes, asked, name);
    const TVnProperties parsed = VnParseProperties(text.Text, name);

    const std::vector<QString> names = VnPropertyRowNames(parsed.Entries);
    QSet<QString> folded;
    for (const QString &rowName : names)
      folded.insert(rowName.toCaseFolded());
    Require(folded.size() == qsizetype(names.size()));

    Require(VnReplacePropertyValues(parsed, {}, text.Encoding) == text.Text);
    Require(VnEncodeProperties(text.Text, text) == bytes);

    std::vector<std::optional<QString>> values(parsed.Entries.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = FuzzNewValue(parsed.Entries[i].Value, i);
    const QByteArray written =
        VnEncodeProperties(VnReplacePropertyValues(parsed, values, text.Encoding), text);
    const TVnPropertiesText back = VnDecodeProperties(written, asked, name);
    const TVnProperties reread = VnParseProperties(back.Text, name);
    Require(reread.Entries.size() == parsed.Entries.size());
    for (std::size_t i = 0; i < reread.Entries.size(); ++i) {
      Require(reread.Entries[i].Key == parsed.Entries[i].Key);
      Require(reread.Entries[i].Value == *values[i]);
    }
  } catch (const EVnError &) {
    // Refusing bad input with a message is the expected outcome.
  }
  return 0;
}
