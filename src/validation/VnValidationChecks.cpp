#include "validation/VnValidationChecks.h"

#include "validation/VnKeyNames.h"
#include "validation/VnValidationRules.h"

#include "core/VnCodePages.h"
#include "core/VnFormatPlaceholders.h"
#include "core/VnMarkers.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t kEllipsis = u'\u2026';
constexpr char16_t kIdeographicStop = u'\u3002';
// The system code page a narrow form is made in: this platform has no system
// ANSI code page, and Windows-1252 is what the native texts mostly use.
constexpr int kSystemCodePage = 1252;

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Characters that end a hotkey's reach: after one of these a hotkey symbol marks nothing.
bool BreaksHotkey(QChar c) { return IsLineBreak(c) || c == QLatin1Char('\t') || c == QLatin1Char(' '); }

// Line breaks, a CR LF pair counting once.
int LineBreaks(const QString &text) {
  int breaks = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
      ++i;
    if (IsLineBreak(text[i]))
      ++breaks;
  }
  return breaks;
}

bool HasLineBreak(const QString &text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Texts of several lines keep their number of lines; one line on either side is not compared.
bool LineCountsMatch(const QString &native, const QString &translation) {
  if (!HasLineBreak(native) || !HasLineBreak(translation))
    return true;
  return LineBreaks(native) == LineBreaks(translation);
}

// Lines as a list holds them: a break that ends the text opens no new line.
int LinesOf(const QString &text) {
  if (text.isEmpty())
    return 0;
  return LineBreaks(text) + (IsLineBreak(text.back()) ? 0 : 1);
}

// ---- Vantria placeholders ----

// Most texts hold no brace at all: one character search answers for them.
bool MayHoldPlaceholder(const QString &text) {
  return text.contains(QLatin1Char('{')) && text.contains(QLatin1String("{[vnz."));
}

int PlaceholderCount(const QString &text) {
  if (!MayHoldPlaceholder(text))
    return 0;
  int count = 0;
  for (int start = 0, end = 0; FindMarker(text, start, end); start = end + 1)
    ++count;
  return count;
}

QStringList PlaceholderContents(const QString &text) {
  QStringList contents;
  for (const TVnMarker &marker : ListMarkers(text, false))
    contents.append(marker.Text);
  return contents;
}

enum class TPlaceholderOrder { Same, Changed, Mismatch };

TPlaceholderOrder ComparePlaceholders(const QString &native, const QString &translation) {
  if (!MayHoldPlaceholder(native) && !MayHoldPlaceholder(translation))
    return TPlaceholderOrder::Same;
  const QStringList ours = PlaceholderContents(native), theirs = PlaceholderContents(translation);
  if (ours.size() != theirs.size())
    return TPlaceholderOrder::Same; // the count check tells that
  if (ours == theirs)
    return TPlaceholderOrder::Same;
  // Sets, so that thousands of placeholders compare in linear time.
  const QSet<QString> ourSet(ours.begin(), ours.end()), theirSet(theirs.begin(), theirs.end());
  for (qsizetype i = 0; i < ours.size(); ++i)
    if (ours[i] != theirs[i] && (!ourSet.contains(theirs[i]) || !theirSet.contains(ours[i])))
      return TPlaceholderOrder::Mismatch;
  return TPlaceholderOrder::Changed;
}

// ---- Format strings ----

bool IsIntegerText(QStringView text) {
  if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
    text = text.mid(1);
  if (text.isEmpty() || text.size() > 9)
    return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The "{n}" placeholders (n an integer) of a text in order. Each "}" is
// looked for once, so a text of many "{" and few "}" stays linear.
class TIntegerPlaceholders {
public:
  TIntegerPlaceholders(const QString &text, qsizetype from) : FText(text), FAt(from) {}

  /// The next placeholder's "{" and "}" positions; false when there is none.
  bool Next(qsizetype &open, qsizetype &close) {
    while ((open = FText.indexOf(QLatin1Char('{'), FAt)) >= 0) {
      FAt = open + 1;
      if (FClose < FAt && (FClose = FText.indexOf(QLatin1Char('}'), FAt)) < 0)
        return false;
      if (IsIntegerText(QStringView(FText).sliced(open + 1, FClose - open - 1))) {
        close = FClose;
        FAt = close + 1;
        return true;
      }
    }
    return false;
  }

private:
  const QString &FText;
  qsizetype FAt;
  qsizetype FClose = -1;
};

// The native text's "{n}" placeholders must appear in the translation in the
// same order, and the translation may have no others after the last.
bool BracePlaceholdersMatch(const QString &native, const QString &translation) {
  qsizetype at = 0, open = 0, close = 0;
  for (TIntegerPlaceholders ours(native, 0); ours.Next(open, close);) {
    const QStringView placeholder = QStringView(native).sliced(open, close - open + 1);
    const qsizetype found = translation.indexOf(placeholder, at);
    if (found < 0)
      return false;
    at = found + placeholder.size();
  }
  return !TIntegerPlaceholders(translation, at).Next(open, close);
}

// Every "%" specifier of a text, lower-cased, sorted: two texts match when
// their lists are equal (order and case do not matter, repetition does).
std::vector<QString> PercentSpecifiers(const QString &text) {
  std::vector<QString> specifiers;
  int start = 1, length = 0;
  while (FindPercentSpecifier(text, start, length)) {
    specifiers.push_back(text.mid(start - 1, length).toLower());
    start += length;
  }
  std::sort(specifiers.begin(), specifiers.end());
  return specifiers;
}

bool PercentSpecifiersMatch(TVnCheckState &state) {
  if (!state.Native.contains(QLatin1Char('%')) && !state.Translation().contains(QLatin1Char('%')))
    return true;
  // Compared in the system's narrow forms, as the texts will be formatted there.
  return PercentSpecifiers(QString::fromLatin1(state.SystemFormOf(state.Native))) ==
         PercentSpecifiers(QString::fromLatin1(state.SystemForm()));
}

// With more than one specifier, each must name its argument ("%0:s"), or a
// translation cannot reorder them.
bool SpecifiersAreIndexed(const QString &native) {
  if (native.count(QLatin1Char('%')) < 2)
    return true;
  QStringList specifiers;
  int start = 1, length = 0;
  while (FindPercentSpecifier(native, start, length)) {
    specifiers.append(native.mid(start - 1, length));
    ++start; // every "%" is looked at
  }
  return specifiers.size() < 2 ||
         std::all_of(specifiers.begin(), specifiers.end(), [](const QString &s) { return s.contains(QLatin1Char(':')); });
}

// ---- White space at the ends ----

qsizetype LeadingRun(const QString &text, QChar c) {
  qsizetype n = 0;
  while (n < text.size() && text[n] == c)
    ++n;
  return n;
}

qsizetype TrailingRun(const QString &text, QChar c) {
  qsizetype n = 0;
  while (n < text.size() && text[text.size() - 1 - n] == c)
    ++n;
  return n;
}

bool EndRunsMatch(TVnCheckState &state, QChar c) {
  const QString &native = state.Native, &translation = state.Translation();
  if (LeadingRun(native, c) == LeadingRun(translation, c) && TrailingRun(native, c) == TrailingRun(translation, c))
    return true;
  if (state.FixMode) {
    const qsizetype lead = LeadingRun(translation, c);
    const QString core = translation.mid(lead, std::max<qsizetype>(0, translation.size() - lead - TrailingRun(translation, c)));
    state.SetTranslation(native.left(LeadingRun(native, c)) + core + native.right(TrailingRun(native, c)));
  }
  return false;
}

// ---- Endings ----

enum TEnding { enBoth = 0, enTranslationOnly = 1, enNativeOnly = 2, enNeither = 3 };

TEnding EndingOf(bool native, bool translation) {
  return native && translation ? enBoth : translation ? enTranslationOnly : native ? enNativeOnly : enNeither;
}

bool EndsWithBytes(const QByteArray &bytes, QLatin1String suffix) { return bytes.endsWith(QByteArrayView(suffix.data(), suffix.size())); }

// As many ideographic full stops as `suffix` has characters: what a period
// (or three) is in Chinese and Japanese.
bool EndsWithIdeographicStops(const QString &text, QLatin1String suffix) {
  if (!suffix.startsWith(QLatin1Char('.')) || text.size() < suffix.size())
    return false;
  const QStringView end = QStringView(text).last(suffix.size());
  return std::all_of(end.begin(), end.end(), [](QChar c) { return c == QChar(kIdeographicStop); });
}

// Whether each text ends with `suffix`: the native text as it is, the
// translation in its system form, except for the ideographic full stops,
// which the system form cannot hold and so are looked for in the translation.
TEnding CompareEndings(const TVnCheckState &state, QLatin1String suffix) {
  const QString &native = state.Native, &translation = state.Translation();
  const bool nativeEnds = native.endsWith(suffix) || EndsWithIdeographicStops(native, suffix);
  const bool translationEnds =
      EndsWithBytes(state.SystemForm(), suffix) || EndsWithIdeographicStops(translation, suffix);
  if (suffix == QLatin1String("...")) {
    const bool nativeEllipsis = native.endsWith(QChar(kEllipsis));
    const bool translationEllipsis = translation.endsWith(QChar(kEllipsis));
    // The one-character ellipsis is the three dots written as one.
    if (nativeEllipsis || translationEllipsis)
      return EndingOf(nativeEnds || nativeEllipsis, translationEnds || translationEllipsis);
  }
  return EndingOf(nativeEnds, translationEnds);
}

bool IsStop(QChar c) { return c == QLatin1Char('.') || c == QChar(kIdeographicStop) || c == QChar(kEllipsis); }

// The translation ends with the native text's trailing stops, ellipses included.
void CopyTrailingStops(TVnCheckState &state) {
  QString translation = state.Translation();
  while (!translation.isEmpty() && IsStop(translation.back()))
    translation.chop(1);
  qsizetype run = 0;
  while (run < state.Native.size() && IsStop(state.Native[state.Native.size() - 1 - run]))
    ++run;
  state.SetTranslation(translation + state.Native.right(run));
}

// A check that fails on `failed`, repaired by `fix` in fix mode.
bool PassesUnless(TVnCheckState &state, bool failed, void (*fix)(TVnCheckState &)) {
  if (failed && state.FixMode && fix)
    fix(state);
  return !failed;
}

void AppendColon(TVnCheckState &state) { state.SetTranslation(state.Translation() + QLatin1Char(':')); }
void RemoveLastCharacter(TVnCheckState &state) { state.SetTranslation(state.Translation().chopped(1)); }

bool PeriodCheck(TVnCheckState &state, TEnding failing) {
  const TEnding ellipsis = CompareEndings(state, QLatin1String("..."));
  // An ellipsis ends the text in its own right: it is no period missing or added.
  const bool ellipsisDecides = failing == enNativeOnly ? (ellipsis == enBoth || ellipsis == enNativeOnly)
                                                       : (ellipsis == enTranslationOnly || ellipsis == enNativeOnly);
  if (ellipsisDecides)
    return true;
  return PassesUnless(state, CompareEndings(state, QLatin1String(".")) == failing, CopyTrailingStops);
}

bool EndsWithBreak(const QString &text) { return !text.isEmpty() && IsLineBreak(text.back()); }

bool LinefeedCheck(TVnCheckState &state, TEnding failing) {
  if (!EndsWithBreak(state.Native) && !EndsWithBreak(state.Translation()))
    return true; // nothing ends with a break to compare
  if (LinesOf(state.Native) >= 2 || LinesOf(state.Translation()) >= 2)
    return true;
  for (const char *end : {"\r\n", "\r", "\n"})
    if (CompareEndings(state, QLatin1String(end)) == failing)
      return false;
  return true;
}

// ---- Hotkeys ----

bool HotkeyCharacterValid(const QString &text, QChar hotkey) {
  const qsizetype at = text.indexOf(hotkey);
  return at < 0 || at + 1 >= text.size() || text[at + 1].unicode() > 32;
}

bool HotkeyPositionValid(const QString &text, QChar hotkey) { return text.size() < 2 || text.back() != hotkey; }

// The word around position `at`, between characters below 33.
QString WordAround(const QString &text, qsizetype at) {
  qsizetype from = at, to = at;
  while (from > 0 && text[from - 1].unicode() >= 33)
    --from;
  while (to < text.size() && text[to].unicode() >= 33)
    ++to;
  return text.mid(from, to - from);
}

enum class THotkeys { Agree, TranslationOnly, NativeOnly };

// The positions of a text a hotkey must not go before: those of format
// specifiers ("%s", "%1:d", "{0:N2}") and Vantria placeholders, which a
// hotkey symbol inside would break.
std::vector<bool> FormattingPositions(const QString &text) {
  std::vector<bool> inside(std::size_t(text.size()), false);
  for (const auto &[from, to] : VnFormattingRanges(text))
    std::fill(inside.begin() + from, inside.begin() + to, true);
  return inside;
}

// The first `letter` of `text` outside format specifiers and placeholders.
qsizetype FindLetter(const QString &text, QChar letter, Qt::CaseSensitivity cs, const std::vector<bool> &formatting) {
  qsizetype at = text.indexOf(letter, 0, cs);
  while (at >= 0 && formatting[std::size_t(at)])
    at = text.indexOf(letter, at + 1, cs);
  return at;
}

// Puts the hotkey before the native hotkey letter where the translation has
// it (its case first, then any case), unless that word is a shortcut or the
// letter belongs to a format specifier or placeholder.
bool InsertHotkey(TVnCheckState &state, QChar letter) {
  const QString &translation = state.Translation();
  const std::vector<bool> formatting = FormattingPositions(translation);
  qsizetype at = FindLetter(translation, letter, Qt::CaseSensitive, formatting);
  if (at < 0)
    at = FindLetter(translation, letter, Qt::CaseInsensitive, formatting);
  if (at < 0 || VnIsKeyboardShortcut(WordAround(translation, at)))
    return false;
  state.SetTranslation(translation.left(at) + state.Hotkey + translation.mid(at));
  return true;
}

THotkeys CompareHotkeys(TVnCheckState &state) {
  const QString &native = state.Native, &translation = state.Translation();
  const qsizetype at = native.indexOf(state.Hotkey);
  // A hotkey symbol at the end or before a break marks nothing; without one
  // the text's first character decides the same way.
  const qsizetype next = at < 0 ? 1 : at + 1;
  if (next >= native.size() || BreaksHotkey(native[next]))
    return THotkeys::Agree;
  if (at < 0)
    return translation.contains(state.Hotkey) ? THotkeys::TranslationOnly : THotkeys::Agree;
  if (translation.contains(state.Hotkey))
    return THotkeys::Agree;
  if (state.FixMode)
    return InsertHotkey(state, native[next]) ? THotkeys::NativeOnly : THotkeys::Agree;
  return THotkeys::NativeOnly;
}

// The bracketed hotkey Far Eastern translations carry: "(&O)" for "&Open".
bool EasternHotkeyPresent(TVnCheckState &state) {
  const qsizetype at = state.Native.indexOf(state.Hotkey);
  if (at < 0 || at + 1 >= state.Native.size())
    return true;
  const QString bracketed =
      QLatin1Char('(') + state.Hotkey + state.Native[at + 1].toUpper() + QLatin1Char(')');
  if (state.SystemForm().contains(state.SystemFormOf(bracketed)))
    return true;
  if (state.FixMode) {
    // After the last character the system code page cannot show: the end of
    // the Far Eastern text, before any Latin that follows it.
    const QString &translation = state.Translation();
    qsizetype after = 0;
    for (qsizetype i = translation.size() - 1; i >= 0 && after == 0; --i)
      if (translation[i] != QLatin1Char('?') && state.SystemFormOf(translation.mid(i, 1)) == "?")
        after = i + 1;
    state.SetTranslation(translation.left(after) + bracketed + translation.mid(after));
  }
  return false;
}

// ---- Keyboard shortcuts after a tab ----

bool ShortcutKept(TVnCheckState &state) {
  const QString &native = state.Native;
  qsizetype at = native.size() - 1;
  while (at >= 0 && !IsLineBreak(native[at]) && native[at] != QLatin1Char('\t'))
    --at;
  if (at < 0 || !VnIsKeyboardShortcut(QStringView(native).mid(at + 1)))
    return true;
  const QString tail = native.mid(at);
  if (state.Translation().endsWith(tail, Qt::CaseInsensitive))
    return true;
  if (state.FixMode)
    state.SetTranslation(state.Translation() + tail);
  return false;
}

// ---- Numbers, symbols, code page, case, filters ----

QString WithoutPlaceholders(const QString &text) {
  if (!MayHoldPlaceholder(text))
    return text;
  QString out;
  int from = 0;
  for (int start = 0, end = 0; FindMarker(text, start, end); start = from = end + 1)
    out += QStringView(text).sliced(from, start - from);
  return out.append(QStringView(text).sliced(from));
}

// The runs of digits of a text as a sorted set: order and repetition do not count.
std::vector<QStringView> NumbersOf(const QString &text) {
  std::vector<QStringView> numbers;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsAsciiDigit(text[i]))
      continue;
    qsizetype end = i;
    while (end < text.size() && IsAsciiDigit(text[end]))
      ++end;
    numbers.push_back(QStringView(text).sliced(i, end - i));
    i = end;
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

bool HasAsciiDigit(const QString &text) { return std::any_of(text.begin(), text.end(), IsAsciiDigit); }

bool NumbersMatch(const TVnCheckState &state) {
  if (!HasAsciiDigit(state.Native) && !HasAsciiDigit(state.Translation()))
    return true;
  const QString native = WithoutPlaceholders(state.Native), translation = WithoutPlaceholders(state.Translation());
  return NumbersOf(native) == NumbersOf(translation);
}

bool SymbolsMatch(const TVnCheckState &state) {
  for (const TVnValidationSymbol &symbol : state.Settings->Symbols)
    if (symbol.Checked && !symbol.Text.isEmpty() &&
        state.Native.contains(symbol.Text) != state.Translation().contains(symbol.Text))
      return false;
  return true;
}

bool CodePageHoldsTranslation(TVnCheckState &state) {
  if (state.TargetHoldsEverything())
    return true;
  // A name the table lacks, or one the system cannot convert, is never
  // judged against some other code page: the issue says so instead.
  TVnCodePageConverter *converter = state.TargetConverter();
  return converter && converter->RoundTrips(state.Translation());
}

// The first character that is no line break or tab, looked for at most up to
// the text's second-to-last character.
qsizetype FirstVisible(const QString &text) {
  qsizetype i = 0;
  while (i + 1 < text.size() && (IsLineBreak(text[i]) || text[i] == QLatin1Char('\t')))
    ++i;
  return i;
}

bool CapitalizationMatches(TVnCheckState &state) {
  const QString &translation = state.Translation();
  if (state.Native.isEmpty())
    return true;
  const qsizetype n = FirstVisible(state.Native), t = FirstVisible(translation);
  const QChar ours = state.Native[n], theirs = translation[t];
  const bool cased = (ours.isUpper() || ours.isLower()) && (theirs.isUpper() || theirs.isLower());
  if (!cased || ours.isUpper() == theirs.isUpper())
    return true;
  if (state.FixMode) {
    QString fixed = translation;
    fixed[t] = ours.isUpper() ? theirs.toUpper() : theirs.toLower();
    state.SetTranslation(fixed);
  }
  return false;
}

bool FiltersMatch(const TVnCheckState &state) {
  if (!state.Native.contains(QLatin1Char('|')))
    return true;
  // The "1" keeps an empty last part, as in "Text files|*.txt|".
  const QStringList ours = (state.Native + QLatin1Char('1')).split(QLatin1Char('|'));
  const QStringList theirs = (state.Translation() + QLatin1Char('1')).split(QLatin1Char('|'));
  if (ours.size() % 2 != 0)
    return true;
  if (ours.size() != theirs.size())
    return false;
  for (qsizetype i = 1; i < ours.size(); i += 2)
    if (ours[i] != theirs[i])
      return false;
  return true;
}

} // namespace

TVnCheckState::TVnCheckState() : FSystem(std::make_unique<TVnCodePageConverter>(kSystemCodePage)) {}

TVnCheckState::~TVnCheckState() = default;

void TVnCheckState::SetTranslation(const QString &text) {
  FTranslation = text;
  FSystemForm = SystemFormOf(text);
}

QByteArray TVnCheckState::SystemFormOf(const QString &text) const {
  // The system composes a letter and its combining accent into one character
  // before converting; only text with such accents pays for that.
  const bool combining = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x300 && c.unicode() <= 0x36F; });
  QByteArray out;
  FSystem->FromUnicode(combining ? text.normalized(QString::NormalizationForm_C) : text, out);
  return out;
}

void TVnCheckState::SetTargetEncoding(const QString &name) {
  if (name == FTargetEncoding)
    return; // the converter already open stays
  FTargetEncoding = name;
  FTargetHoldsEverything = name.isEmpty() || name.contains(QLatin1String("UTF"), Qt::CaseInsensitive) ||
                           name.contains(QLatin1String("UNICODE"), Qt::CaseInsensitive);
  FTarget.reset();
  FTargetResolved = false;
}

bool TVnCheckState::TargetEncodingKnown() const { return CodePageOfName(FTargetEncoding) != 0; }

TVnCodePageConverter *TVnCheckState::TargetConverter() {
  if (!FTargetResolved) {
    FTargetResolved = true;
    if (const int codePage = CodePageOfName(FTargetEncoding)) {
      FTarget = std::make_unique<TVnCodePageConverter>(codePage);
      if (!FTarget->IsOpen())
        FTarget.reset();
    }
  }
  return FTarget.get();
}

bool VnRunCheck(int index, TVnCheckState &state) {
  const QString &native = state.Native, &translation = state.Translation();
  switch (index) {
  case 0:
    return !translation.isEmpty();
  case 14:
    return HotkeyCharacterValid(native, state.Hotkey);
  case 15:
    return HotkeyPositionValid(native, state.Hotkey);
  case 21:
    return translation.isEmpty() || CompareHotkeys(state) != THotkeys::TranslationOnly;
  case 34:
    return SpecifiersAreIndexed(native);
  }
  if (translation.isEmpty())
    return true;
  switch (index) {
  case 1:
    return BracePlaceholdersMatch(native, translation);
  case 2:
    return PercentSpecifiersMatch(state);
  case 3:
    return PlaceholderCount(native) == PlaceholderCount(translation);
  case 4:
    return ComparePlaceholders(native, translation) != TPlaceholderOrder::Changed;
  case 23:
    return ComparePlaceholders(native, translation) != TPlaceholderOrder::Mismatch;
  case 30:
    return !translation.contains(QLatin1Char('<')) ||
           (!translation.contains(QLatin1String("<vnz>")) && !translation.contains(QLatin1String("</vnz>")));
  case 5:
    return LineCountsMatch(native, translation);
  case 6:
    return EndRunsMatch(state, QLatin1Char(' '));
  case 7:
    return EndRunsMatch(state, QLatin1Char('\t'));
  case 8:
    return PassesUnless(state, CompareEndings(state, QLatin1String("...")) == enNativeOnly, CopyTrailingStops);
  case 13:
    return PassesUnless(state, CompareEndings(state, QLatin1String("...")) == enTranslationOnly, CopyTrailingStops);
  case 9:
    return PassesUnless(state, CompareEndings(state, QLatin1String(":")) == enNativeOnly, AppendColon);
  case 12:
    return PassesUnless(state, CompareEndings(state, QLatin1String(":")) == enTranslationOnly, RemoveLastCharacter);
  case 10:
    return PeriodCheck(state, enNativeOnly);
  case 11:
    return PeriodCheck(state, enTranslationOnly);
  case 35:
    return LinefeedCheck(state, enTranslationOnly);
  case 36:
    return LinefeedCheck(state, enNativeOnly);
  case 16:
    return HotkeyCharacterValid(translation, state.Hotkey);
  case 17:
    return HotkeyPositionValid(translation, state.Hotkey);
  case 22:
    return state.FarEastern || CompareHotkeys(state) != THotkeys::NativeOnly;
  case 32:
    return !state.FarEastern || EasternHotkeyPresent(state);
  case 31:
    return ShortcutKept(state);
  case 18:
    return NumbersMatch(state);
  case 20:
    return SymbolsMatch(state);
  case 25:
    return CodePageHoldsTranslation(state);
  case 26:
    return CapitalizationMatches(state);
  case 33:
    return FiltersMatch(state);
  }
  return true; // the settings-level checks are judged over a whole project
}
