/*
 * Tests for reading PO bytes into a TVnPoCatalog and for the helpers around it. They cover entries
 * with every keyword and kind of comment, line numbers, the raw layout kept for VnPoWrite, escape
 * decoding with a VnPoQuote round trip, and the line and wording of each parse error. Other cases
 * cover line ends, byte order marks and charsets, very large input, aborting and progress reports,
 * and editing the fuzzy flag in a comment list. The last test checks header fields, built-in
 * plural rules and how language codes are matched.
 */
#include "VnPoError.h"
#include "VnPoHeader.h"
#include "VnPoParser.h"
#include "VnPoPlurals.h"
#include "VnPoString.h"
#include "VnPoWriter.h"

#include "VnPoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A header, three live entries and an obsolete one, with a comment after the last entry. The
// layout is the usual one, so writing the parse back must give this exact text.
const char *const kCatalog = R"(# Translation of the demo.
#, fuzzy
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

# A translator's note.
#. Shown on the main window.
#: src/main.c:12 src/main.c:40
#, c-format, fuzzy
#| msgid "Open %s"
msgctxt "Menu"
msgid "Open %s"
msgstr "Öffne %s"

msgid ""
"Two\n"
"lines"
msgstr "Zwei\nZeilen"

msgid "%d file"
msgid_plural "%d files"
msgstr[0] "%d Datei"
msgstr[1] "%d Dateien"

# gone for good
#~ msgid "Old"
#~ msgstr "Alt"

# trailing words
)";

TEST(VnPoParser, ReadsEntriesWithEveryKeywordAndComment) {
  const TVnPoCatalog catalog = VnPoTestParse(kCatalog);
  ASSERT_EQ(catalog.Entries.size(), 5u);
  ASSERT_EQ(catalog.Header, 0);
  EXPECT_EQ(VnPoHeaderCharset(catalog.HeaderEntry()->Translation()), "UTF-8");

  const TVnPoEntry &menu = catalog.Entries[1];
  EXPECT_EQ(menu.Line, 9);
  ASSERT_TRUE(menu.Context.has_value());
  EXPECT_EQ(menu.Context->Text, "Menu");
  EXPECT_EQ(menu.Id.Text, "Open %s");
  EXPECT_EQ(menu.Id.Line, 15);
  EXPECT_EQ(menu.Translation(), "Öffne %s");
  EXPECT_EQ(menu.Comments.size(), 5u);
  EXPECT_EQ(VnPoFlags(menu), (std::vector<std::string>{"c-format", "fuzzy"}));
  EXPECT_TRUE(VnPoIsFuzzy(menu));

  const TVnPoEntry &lines = catalog.Entries[2];
  EXPECT_EQ(lines.Id.Text, "Two\nlines");
  // Raw holds the keyword line and each continuation line, joined with "\n", undecoded.
  EXPECT_EQ(lines.Id.Raw, "msgid \"\"\n\"Two\\n\"\n\"lines\"") << "the layout is kept for writing back";
  EXPECT_EQ(lines.Translation(), "Zwei\nZeilen");
  EXPECT_FALSE(VnPoIsFuzzy(lines));

  const TVnPoEntry &plural = catalog.Entries[3];
  ASSERT_TRUE(plural.IsPlural());
  EXPECT_EQ(plural.IdPlural->Text, "%d files");
  EXPECT_EQ(plural.Translation(1), "%d Dateien");

  const TVnPoEntry &old = catalog.Entries[4];
  EXPECT_TRUE(old.Obsolete);
  // An obsolete entry keeps its "#~" lines as comments, with the ordinary comment before them.
  EXPECT_EQ(old.Comments,
            (std::vector<std::string_view>{"# gone for good", "#~ msgid \"Old\"", "#~ msgstr \"Alt\""}));
  // A comment with no entry after it is kept apart as a trailing comment of the catalog.
  EXPECT_EQ(catalog.TrailingComments, std::vector<std::string_view>{"# trailing words"});

  EXPECT_EQ(VnPoWrite(catalog), std::string(kCatalog)) << "a catalog in the usual layout is written back as read";
}

// Each case is decoded, then quoted with VnPoQuote and read again, so quoting must give back the
// same text.
TEST(VnPoParser, DecodesEscapes) {
  const struct {
    const char *written;
    std::string text;
  } cases[] = {
      {R"("a\nb\tc\rd")", "a\nb\tc\rd"},
      {R"("say \"hi\" \\ back")", "say \"hi\" \\ back"},
      {R"("\a\b\f\v\'\?")", "\a\b\f\v'?"},
      {R"("\101\60\0601")", "A0" "01"},
      {R"("\x41\x7e\x7E")", "A~~"},
      {R"("\303\251" "\xc3\xa9")", "éé"},
      {R"("")", ""},
      {R"(  "blanks before"   )", "blanks before"},
  };
  for (const auto &c : cases) {
    const TVnPoCatalog catalog = VnPoTestParse(QByteArray("msgid \"x\"\nmsgstr ") + c.written + "\n");
    ASSERT_EQ(catalog.Entries.size(), 1u) << c.written;
    EXPECT_EQ(catalog.Entries[0].Translation(), c.text) << c.written;
    const std::string quoted = VnPoQuote(c.text);
    EXPECT_EQ(VnPoTestParse(QByteArray("msgid \"x\"\nmsgstr ") + quoted.c_str() + "\n").Entries[0].Translation(),
              c.text)
        << "quoting reads back: " << quoted;
  }
}

// Each case must throw EVnPoError with the line where the fault lies, a problem text containing
// the given words, and a message naming the file "test.po".
TEST(VnPoParser, FaultsNameTheLine) {
  const struct {
    QByteArray text;
    int line;
    const char *problem;
  } cases[] = {
      {"msgid \"a\nmsgstr \"b\"\n", 1, "not terminated"},
      {"msgid \"a\\\n\"\nmsgstr \"\"\n", 1, "not terminated"},
      {"msgid \"a\"\nmsgstr \"\\q\"\n", 2, "\\q"},
      {"msgid \"a\"\nmsgstr \"\\0\"\n", 2, "NUL"},
      {"msgid \"a\"\nmsgstr \"\\x\"\n", 2, "escape"},
      {"msgid \"a\"\nmsgstr \"\\777\"\n", 2, "above 255"},
      {"msgid \"a\"\n# note\nmsgstr \"b\"\n", 2, "msgstr is missing"},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n", 3, "msgstr is missing"},
      {"msgid \"a\"\n", 1, "msgstr is missing"},
      {"msgctxt \"c\"\n", 1, "msgid is missing"},
      {"msgid \"a\"\nmsgctxt \"c\"\nmsgstr \"\"\n", 2, "msgctxt must come before"},
      {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"\"\n", 3, "msgstr[0]"},
      {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"\"\n", 3, "out of order"},
      {"msgid \"a\"\nmsgstr[0] \"\"\n", 2, "msgid_plural"},
      {"msgid \"a\"\nmsgstr \"\"\nmsgstr \"\"\n", 3, "repeated"},
      {"msgstr \"\"\n", 1, "must follow msgid"},
      {"\"loose\"\nmsgid \"a\"\nmsgstr \"\"\n", 1, "without a keyword"},
      {"msgid \"a\"\nmsgstr \"b\" x\n", 2, "after a string"},
      {"msgid \"a\"\nmsgtxt \"b\"\n", 2, "keyword"},
      {"msgid \"a\"\nmsgstr[x] \"b\"\n", 2, "plural index"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", 4, "line 1"},
      {QByteArray("msgid \"a\"\nmsgstr \"b\0\"\n", 20), 2, "NUL byte"},
      {"msgid \"a\"\nmsgstr \"\xC3\x28\"\n", 2, "not valid UTF-8"},
      {"msgid \"a\"\nmsgstr \"\\303\"\n\"(\"\n", 2, "do not give UTF-8"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=NO-SUCH-SET\\n\"\n", 1, "NO-SUCH-SET"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=EUC-JP\\n\"\n\nmsgid \"a\"\nmsgstr \"\xFF\xFF\"\n", 5,
       "EUC-JP"},
  };
  for (const auto &c : cases) {
    try {
      VnPoTestParse(c.text);
      ADD_FAILURE() << "accepted: " << c.text.toStdString();
    } catch (const EVnPoError &e) {
      EXPECT_EQ(e.Line(), c.line) << c.text.toStdString() << "\n" << e.Message().toStdString();
      EXPECT_TRUE(e.Problem().contains(QString::fromUtf8(c.problem))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("\"test.po\""))) << e.Message().toStdString();
    }
  }
}

// LF, CRLF and CR line ends; a UTF-8 byte order mark; UTF-16 in both byte orders with a mark; and
// 8-bit charsets named in the header. The UTF-16 cases give their length because they contain NUL
// bytes, and the CHARSET placeholder is read as UTF-8.
TEST(VnPoParser, LineEndsByteOrderMarksAndCharsets) {
  const struct {
    QByteArray bytes;
    const char *text;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"\xC3\xA9\"\n", "é"},
      {"msgid \"a\"\r\nmsgstr \"\xC3\xA9\"\r\n", "é"},
      {"msgid \"a\"\rmsgstr \"\xC3\xA9\"\r", "é"},
      {"\xEF\xBB\xBFmsgid \"a\"\nmsgstr \"\xC3\xA9\"", "é"},
      {QByteArray("\xFF\xFEm\0s\0g\0i\0d\0 \0\"\0a\0\"\0\n\0m\0s\0g\0s\0t\0r\0 \0\"\0\xE9\0\"\0", 42), "é"},
      {QByteArray("\xFE\xFF\0m\0s\0g\0i\0d\0 \0\"\0a\0\"\0\n\0m\0s\0g\0s\0t\0r\0 \0\"\0\xE9\0\"", 42), "é"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\nmsgid \"a\"\nmsgstr \"\xE9\"\n", "é"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KOI8-R\\n\"\n\nmsgid \"a\"\nmsgstr \"\xD0\xD2\xC9\"\n",
       "при"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CHARSET\\n\"\n\nmsgid \"a\"\nmsgstr \"\xC3\xA9\"\n", "é"},
  };
  for (const auto &c : cases) {
    const TVnPoCatalog catalog = VnPoTestParse(c.bytes);
    ASSERT_FALSE(catalog.Entries.empty()) << c.bytes.toStdString();
    const TVnPoEntry &entry = catalog.Entries.back();
    EXPECT_EQ(entry.Id.Text, "a") << c.bytes.toStdString();
    EXPECT_EQ(entry.Translation(), c.text) << c.bytes.toStdString();
    // The msgstr line must be the msgid line plus one, so CRLF counts as a single line end.
    EXPECT_EQ(entry.Strings[0].Line, entry.Id.Line + 1) << "line ends of every kind count once";
  }
}

TEST(VnPoParser, HugeLinesAndAbortingStopCleanly) {
  // One string of 8 MB, and one that never ends: read to the end, no more.
  const std::string huge(8 << 20, 'x');
  const TVnPoCatalog big = VnPoTestParse(QByteArray::fromStdString("msgid \"a\"\nmsgstr \"" + huge + "\"\n"));
  EXPECT_EQ(big.Entries[0].Translation().size(), huge.size());
  // The same string without its closing quote and line end must fail, not read past the end.
  EXPECT_THROW(VnPoTestParse(QByteArray::fromStdString("msgid \"a\"\nmsgstr \"" + huge)), EVnPoError);

  // Many lines with one kind of line end: each line is found without
  // searching the rest of the file for the other kind.
  std::string many, manyCr;
  // 200000 entries of three lines each; manyCr is the same text with CR only.
  for (int i = 0; i < 200000; ++i)
    many += "msgid \"m" + std::to_string(i) + "\"\nmsgstr \"\"\n\n";
  std::replace_copy(many.begin(), many.end(), std::back_inserter(manyCr), '\n', '\r');
  EXPECT_EQ(VnPoTestParse(QByteArray::fromStdString(manyCr)).Entries.size(), 200000u);
  // With the abort flag set before the start, the parse throws EVnPoAborted. Cleared, the same
  // progress object lets the parse finish and the percent callback report more than 50.
  std::atomic<bool> abort{true};
  TVnPoProgress progress;
  int heard = -1;
  progress.OnPercent = [&heard](int percent) { heard = percent; };
  progress.Abort = &abort;
  EXPECT_THROW(VnPoParse(QByteArray::fromStdString(many), QStringLiteral("many.po"), progress), EVnPoAborted);
  abort = false;
  EXPECT_EQ(VnPoParse(QByteArray::fromStdString(many), QStringLiteral("many.po"), progress).Entries.size(), 200000u);
  EXPECT_GT(heard, 50) << "the read reports its progress";
}

// fuzzy goes first into an existing "#," line, or into a new "#, fuzzy" line placed before any
// "#|" line, otherwise at the end. When cleared, the flag is taken from its line, and a line that
// held only fuzzy is removed.
TEST(VnPoParser, FuzzyFlagIsSetAndClearedInPlace) {
  const struct {
    std::vector<std::string_view> comments;
    bool fuzzy;
    std::vector<std::string> expected;
  } cases[] = {
      {{"# note", "#: a.c:1"}, true, {"# note", "#: a.c:1", "#, fuzzy"}},
      {{"# note", "#| msgid \"x\""}, true, {"# note", "#, fuzzy", "#| msgid \"x\""}},
      {{"#, c-format", "#| msgid \"x\""}, true, {"#, fuzzy, c-format", "#| msgid \"x\""}},
      {{"#, fuzzy, c-format", "# after"}, false, {"#, c-format", "# after"}},
      {{"#. x", "#, fuzzy", "#, no-wrap"}, false, {"#. x", "#, no-wrap"}},
      {{"#, fuzzy"}, false, {}},
      {{}, true, {"#, fuzzy"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnPoCommentsWithFuzzy(c.comments, c.fuzzy), c.expected);
}

TEST(VnPoParser, HeaderFieldsPluralRulesAndLanguages) {
  // The field name is found regardless of case ("language:"). Setting an existing field rewrites
  // it in place under the given spelling, and setting a missing one appends it at the end.
  std::string header = "Project-Id-Version: x\nlanguage: fr\nContent-Type: text/plain; charset=iso-8859-2\n";
  EXPECT_EQ(VnPoHeaderField(header, "Language"), "fr");
  EXPECT_EQ(VnPoHeaderCharset(header), "iso-8859-2");
  EXPECT_FALSE(VnPoHeaderField(header, "Plural-Forms").has_value());
  VnPoSetHeaderField(header, "Language", "de");
  VnPoSetHeaderField(header, "Plural-Forms", "nplurals=2; plural=(n != 1);");
  EXPECT_EQ(header, "Project-Id-Version: x\nLanguage: de\nContent-Type: text/plain; charset=iso-8859-2\n"
                    "Plural-Forms: nplurals=2; plural=(n != 1);\n");

  const struct {
    const char *code;
    int count;
    const char *expression;
  } rules[] = {
      {"de", 2, "(n != 1)"}, {"fr", 2, "(n > 1)"},   {"pt_BR", 2, "(n > 1)"}, {"pt-br", 2, "(n > 1)"},
      {"pt", 2, "(n != 1)"}, {"ru", 3, nullptr},     {"sr_RS.lat", 3, nullptr}, {"ja", 1, "0"},
      {"zh_TW", 1, "0"},     {"ar", 6, nullptr},     {"xx", 2, "(n != 1)"},     {"", 2, "(n != 1)"},
  };
  for (const auto &r : rules) {
    const TVnPoPluralForms forms = VnPoPluralFormsOf(QString::fromUtf8(r.code));
    EXPECT_EQ(forms.Count, r.count) << r.code;
    if (r.expression) {
      EXPECT_STREQ(forms.Expression, r.expression) << r.code;
    }
    // The rule turned back into header text must give the same count when read again.
    EXPECT_EQ(VnPoPluralCount(VnPoPluralFormsText(forms)), r.count) << r.code;
  }
  // Placeholders, zero, no nplurals and a count of 99 are rejected.
  for (const char *bad : {"nplurals=INTEGER; plural=EXPRESSION;", "nplurals=0; plural=0;", "plural=0;", "nplurals=99;"})
    EXPECT_FALSE(VnPoPluralCount(bad).has_value()) << bad;

  // ".lat" becomes "@latin" and a hyphen becomes "_".
  EXPECT_EQ(VnPoLanguageHeader(QStringLiteral("sr_RS.lat")), "sr_RS@latin");
  EXPECT_EQ(VnPoLanguageHeader(QStringLiteral("pt-BR")), "pt_BR");
  const struct {
    const char *header;
    const char *code;
    bool same;
  } languages[] = {
      {"de", "de", true},           {"de_DE", "de", false},         {"pt-BR", "pt_BR", true},
      {"de_DE.UTF-8", "de_DE", true}, {"sr_RS@latin", "sr_RS.lat", true}, {"sr_RS", "sr_RS.lat", false},
      {"", "de", false},
  };
  for (const auto &l : languages)
    EXPECT_EQ(VnPoSameLanguage(l.header, QString::fromUtf8(l.code)), l.same) << l.header << " " << l.code;
}

} // namespace
