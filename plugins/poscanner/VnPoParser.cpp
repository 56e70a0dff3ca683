#include "VnPoParser.h"

#include "VnPoCharset.h"
#include "VnPoError.h"
#include "VnPoHeader.h"
#include "VnPoString.h"

#include "core/VnSafeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace {

std::string_view PoSkipBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The line (1-based) at the end of `text`, counting line ends as the parser
// does: LF, CR LF and a lone CR.
int PoCountLines(std::string_view text) {
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
      ++line;
  return line;
}

// The keyword a string line continues.
enum class TPoSlot { None, Context, Id, IdPlural, Str };

/// Reads the lines of a catalog, already UTF-8, into entries.
class TPoLineParser {
public:
  TPoLineParser(std::string_view text, const QString &fileName, const TVnPoProgress &progress, bool headerOnly)
      : FText(text), FFileName(fileName), FProgress(progress), FHeaderOnly(headerOnly) {}

  TVnPoCatalog Run() {
    if (const void *nul = std::memchr(FText.data(), 0, FText.size())) {
      FLine = PoCountLines(FText.substr(0, std::size_t(static_cast<const char *>(nul) - FText.data())));
      Fail(QStringLiteral("the line holds a NUL byte: this is no text catalog."));
    }
    FCatalog.Entries.reserve(FText.size() / 128);
    std::size_t pos = 0;
    // Where the next LF and CR stand, each looked for once: a file of one
    // kind of line end must not be searched to its end for the other on
    // every line.
    std::size_t lf = 0, cr = 0;
    bool lfKnown = false, crKnown = false;
    while (pos < FText.size() && !FStop) {
      ++FLine;
      if (!lfKnown || lf < pos) {
        lf = NextOf('\n', pos);
        lfKnown = true;
      }
      if (!crKnown || cr < pos) {
        cr = NextOf('\r', pos);
        crKnown = true;
      }
      // A line ends at LF, CR LF or a lone CR.
      const std::size_t end = std::min(lf, cr);
      std::size_t next = end;
      if (end < FText.size())
        next = end == cr && end + 1 == lf ? end + 2 : end + 1;
      Line(FText.substr(pos, end - pos));
      pos = next;
      if ((FLine & 4095) == 0)
        Report(pos);
    }
    if (FStop)
      return std::move(FCatalog); // the header alone was asked for: the entry after it is not read to its end
    if (FEntry.Obsolete) {
      Finish();
    } else if (FHasId) {
      if (FEntry.Strings.empty())
        Fail(QStringLiteral("msgstr is missing after msgid."), FEntry.Id.Line);
      Finish();
    } else if (FHasKeywords) {
      Fail(QStringLiteral("msgid is missing after msgctxt."), FEntry.Context->Line);
    } else {
      FCatalog.TrailingComments = std::move(FEntry.Comments);
    }
    CheckUnique();
    return std::move(FCatalog);
  }

private:
  [[noreturn]] void Fail(const QString &problem, int line = 0) { throw EVnPoError(FFileName, line ? line : FLine, problem); }

  void Report(std::size_t pos) {
    if (FProgress.Abort && FProgress.Abort->load())
      throw EVnPoAborted();
    if (FProgress.OnPercent)
      FProgress.OnPercent(int(pos * 100 / FText.size()));
  }

  // The offset of the next `c` from `pos` on; the text's size when none.
  std::size_t NextOf(char c, std::size_t pos) const {
    const void *found = std::memchr(FText.data() + pos, c, FText.size() - pos);
    return found ? std::size_t(static_cast<const char *>(found) - FText.data()) : FText.size();
  }

  bool Complete() const { return FHasId && !FEntry.Strings.empty(); }

  void Line(std::string_view line) {
    const std::string_view text = PoSkipBlanks(line);
    if (text.empty()) {
      if (FEntry.Obsolete)
        Finish(); // a blank line ends a run of "#~" lines
      return;
    }
    if (text[0] == '#')
      Comment(text);
    else if (text[0] == '"')
      Continuation(text);
    else
      Keyword(text);
  }

  void Begin() {
    if (FEntry.Line == 0)
      FEntry.Line = FLine;
  }

  void Comment(std::string_view text) {
    const bool obsolete = text.starts_with("#~");
    if (FEntry.Obsolete) {
      if (obsolete) {
        FEntry.Comments.push_back(text);
        return;
      }
      Finish();
    } else if (FHasKeywords) {
      if (!Complete())
        Fail(QStringLiteral("msgstr is missing before this comment."));
      Finish();
    }
    Begin();
    FEntry.Comments.push_back(text);
    FEntry.Obsolete = obsolete;
  }

  void Continuation(std::string_view text) {
    if (FSlot == TPoSlot::None)
      Fail(QStringLiteral("a string stands without a keyword before it."));
    TVnPoString &slot = Slot();
    slot.Raw = std::string_view(slot.Raw.data(), std::size_t(text.data() + text.size() - slot.Raw.data()));
    ReadStrings(text, slot);
  }

  TVnPoString &Slot() {
    switch (FSlot) {
    case TPoSlot::Context: return *FEntry.Context;
    case TPoSlot::IdPlural: return *FEntry.IdPlural;
    case TPoSlot::Str: return FEntry.Strings.back();
    default: return FEntry.Id;
    }
  }

  void ReadStrings(std::string_view text, TVnPoString &into) {
    QString problem;
    for (;;) {
      const std::optional<std::string_view> rest = VnPoReadString(text, into.Text, problem);
      if (!rest)
        Fail(problem);
      text = PoSkipBlanks(*rest);
      if (text.empty())
        return;
      if (text[0] != '"')
        Fail(QStringLiteral("unexpected text after a string."));
    }
  }

  // The keyword at the start of `text`, its index for "msgstr[N]" (-1 for
  // none), and the rest of the line.
  std::string_view SplitKeyword(std::string_view text, int &index, std::string_view &rest) {
    std::size_t i = 0;
    while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || text[i] == '_'))
      ++i;
    const std::string_view name = text.substr(0, i);
    index = -1;
    if (i < text.size() && text[i] == '[') {
      std::size_t digits = 0;
      int value = 0;
      for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4; ++i, ++digits)
        value = value * 10 + (text[i] - '0');
      if (digits == 0 || i >= text.size() || text[i] != ']')
        Fail(QStringLiteral("a plural index \"[N]\" is malformed."));
      index = value;
      ++i;
    }
    rest = text.substr(i);
    const bool known = name == "msgctxt" || name == "msgid" || name == "msgid_plural" || name == "msgstr";
    if (!known || (index >= 0 && name != "msgstr") || (!rest.empty() && rest[0] != ' ' && rest[0] != '\t' && rest[0] != '"'))
      Fail(QStringLiteral("unexpected text \"%1\": a keyword (msgctxt, msgid, msgid_plural, msgstr) is expected.")
               .arg(QString::fromUtf8(text.substr(0, std::min<std::size_t>(text.size(), 40)))));
    return name;
  }

  void Keyword(std::string_view text) {
    int index = -1;
    std::string_view rest;
    const std::string_view name = SplitKeyword(text, index, rest);
    if (FEntry.Obsolete || ((name == "msgctxt" || name == "msgid") && Complete()))
      Finish();
    Begin();
    TVnPoString value;
    value.Line = FLine;
    value.Raw = text;
    ReadStrings(rest, value);
    if (name == "msgctxt") {
      if (FHasKeywords)
        Fail(QStringLiteral("msgctxt must come before msgid."));
      FEntry.Context = std::move(value);
      FSlot = TPoSlot::Context;
    } else if (name == "msgid") {
      if (FHasId)
        Fail(QStringLiteral("msgstr is missing before this msgid."));
      FEntry.Id = std::move(value);
      FHasId = true;
      FSlot = TPoSlot::Id;
    } else if (name == "msgid_plural") {
      if (!FHasId || FEntry.IdPlural || !FEntry.Strings.empty())
        Fail(QStringLiteral("msgid_plural must follow msgid."));
      FEntry.IdPlural = std::move(value);
      FSlot = TPoSlot::IdPlural;
    } else {
      AddTranslation(index, std::move(value));
    }
    FHasKeywords = true;
  }

  void AddTranslation(int index, TVnPoString &&value) {
    if (!FHasId)
      Fail(QStringLiteral("msgstr must follow msgid."));
    if (index < 0 && FEntry.IdPlural)
      Fail(QStringLiteral("an entry with msgid_plural needs msgstr[0], msgstr[1], ... instead of msgstr."));
    if (index < 0 && !FEntry.Strings.empty())
      Fail(QStringLiteral("msgstr is repeated."));
    if (index >= 0 && !FEntry.IdPlural)
      Fail(QStringLiteral("msgstr[%1] belongs to an entry with msgid_plural.").arg(index));
    if (index >= 0 && std::size_t(index) != FEntry.Strings.size())
      Fail(QStringLiteral("msgstr[%1] is out of order: msgstr[%2] is expected.").arg(index).arg(FEntry.Strings.size()));
    FEntry.Strings.push_back(std::move(value));
    FSlot = TPoSlot::Str;
  }

  // Escapes give bytes ("\303\251"); what they give must be UTF-8 text like
  // the rest, or the texts could not go into rows or built catalogs.
  void CheckText(const TVnPoString &value) {
    if (VnPoInvalidUtf8Offset(value.Text) != std::string_view::npos)
      Fail(QStringLiteral("the escape sequences of this string do not give UTF-8 text."), value.Line);
  }

  void Finish() {
    if (!FEntry.Obsolete) {
      if (FEntry.Context)
        CheckText(*FEntry.Context);
      CheckText(FEntry.Id);
      if (FEntry.IdPlural)
        CheckText(*FEntry.IdPlural);
      for (const TVnPoString &value : FEntry.Strings)
        CheckText(value);
      NoteKey();
      if (FEntry.IsHeader())
        FCatalog.Header = int(FCatalog.Entries.size());
      FStop = FHeaderOnly;
    }
    FCatalog.Entries.push_back(std::move(FEntry));
    FEntry = TVnPoEntry();
    FHasKeywords = FHasId = false;
    FSlot = TPoSlot::None;
  }

  // Notes the entry's msgctxt and msgid for CheckUnique.
  void NoteKey() {
    FKey.clear();
    if (FEntry.Context)
      FKey.append(1, 'c').append(std::to_string(FEntry.Context->Text.size())).append(1, ':').append(FEntry.Context->Text);
    else
      FKey.append(1, 'n');
    FKey += FEntry.Id.Text;
    FKeys.emplace_back(std::hash<std::string>()(FKey), FCatalog.Entries.size());
  }

public:
  /// gettext refuses two entries of one msgctxt and msgid: the first repeat
  /// in document order is reported. Checked once all is read, by sorting.
  void CheckUnique() {
    std::sort(FKeys.begin(), FKeys.end());
    std::size_t repeat = SIZE_MAX, original = 0;
    for (std::size_t run = 0; run < FKeys.size();) {
      std::size_t end = run + 1;
      while (end < FKeys.size() && FKeys[end].first == FKeys[run].first)
        ++end;
      // Within one hash, in document order: the first earlier entry alike.
      for (std::size_t j = run + 1; j < end; ++j) {
        const TVnPoEntry &b = FCatalog.Entries[FKeys[j].second];
        for (std::size_t i = run; i < j; ++i) {
          const TVnPoEntry &a = FCatalog.Entries[FKeys[i].second];
          const bool same = a.Id.Text == b.Id.Text && bool(a.Context) == bool(b.Context) &&
                            (!a.Context || a.Context->Text == b.Context->Text);
          if (!same)
            continue;
          if (FKeys[j].second < repeat) {
            repeat = FKeys[j].second;
            original = FKeys[i].second;
          }
          break;
        }
      }
      run = end;
    }
    if (repeat != SIZE_MAX)
      Fail(QStringLiteral("this entry repeats the one at line %1 (the same msgctxt and msgid).")
               .arg(FCatalog.Entries[original].Id.Line),
           FCatalog.Entries[repeat].Id.Line);
  }

private:
  std::string_view FText;
  QString FFileName;
  const TVnPoProgress &FProgress;
  bool FHeaderOnly;
  TVnPoCatalog FCatalog;
  TVnPoEntry FEntry;
  bool FHasKeywords = false;
  bool FHasId = false;
  TPoSlot FSlot = TPoSlot::None;
  int FLine = 0;
  bool FStop = false;
  std::vector<std::pair<std::size_t, std::size_t>> FKeys; // hash of msgctxt and msgid, entry
  std::string FKey;                                        // reused for every entry
};

// The line (1-based) that `offset` lies on.
int PoLineOfOffset(std::string_view text, std::size_t offset) {
  return PoCountLines(text.substr(0, std::min(offset, text.size())));
}

// The charset the header declares, read from the first entry only; empty
// when there is no readable header there (the full parse reports faults).
std::string PoDeclaredCharset(std::string_view text, const QString &fileName, int &headerLine) {
  try {
    const TVnPoProgress none;
    const TVnPoCatalog first = TPoLineParser(text, fileName, none, true).Run();
    if (const TVnPoEntry *header = first.HeaderEntry()) {
      headerLine = header->Line;
      return VnPoHeaderCharset(header->Translation());
    }
  } catch (const EVnPoError &) {
  }
  return {};
}

// `text` (which begins with a UTF-16 byte order mark) as UTF-8.
std::string PoFromUtf16(std::string_view text, bool bigEndian) {
  QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
  const QString wide = decoder(QByteArrayView(text.data() + 2, qsizetype(text.size() - 2)));
  const QByteArray utf8 = wide.toUtf8();
  return std::string(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

TVnPoCatalog VnPoParse(QByteArrayView bytes, const QString &fileName, const TVnPoProgress &progress) {
  std::string_view text(bytes.data(), std::size_t(bytes.size()));
  std::string converted; // the text in UTF-8 when the bytes are not
  bool unicode = false;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
    unicode = true;
  } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    converted = PoFromUtf16(text, text[0] == '\xFE');
    text = converted;
    unicode = true;
  }
  int headerLine = 0;
  const std::string charset = unicode ? std::string() : PoDeclaredCharset(text, fileName, headerLine);
  if (!VnPoIsUtf8Charset(charset)) {
    std::size_t bad = 0;
    switch (VnPoConvertToUtf8(text, charset, converted, bad)) {
    case TVnPoConversion::UnknownCharset:
      throw EVnPoError(fileName, headerLine,
                       QStringLiteral("the charset \"%1\" that the header declares is not known.")
                           .arg(QString::fromStdString(charset)));
    case TVnPoConversion::InvalidBytes:
      throw EVnPoError(fileName, PoLineOfOffset(text, bad),
                       QStringLiteral("the text is not valid %1, the charset the header declares.")
                           .arg(QString::fromStdString(charset)));
    case TVnPoConversion::Done:
      text = converted;
      break;
    }
  } else if (const std::size_t bad = VnPoInvalidUtf8Offset(text); bad != std::string_view::npos) {
    throw EVnPoError(fileName, PoLineOfOffset(text, bad), QStringLiteral("the text is not valid UTF-8."));
  }
  // The catalog keeps its text: its entries are views into it.
  auto source = std::make_shared<std::string>();
  if (text.data() == converted.data())
    *source = std::move(converted);
  else
    source->assign(text);
  TVnPoCatalog catalog = TPoLineParser(*source, fileName, progress, false).Run();
  catalog.Source = std::move(source);
  return catalog;
}

TVnPoCatalog VnPoReadFile(const QString &fileName, const TVnPoProgress &progress) {
  const QByteArray bytes = VnReadFile(fileName);
  return VnPoParse(bytes, fileName, progress);
}
