/*
 * Tests the validation engine TVnConfigTestValidations check by check and as a whole. Most cases
 * turn one check on at Normal with every other at 0, then expect FailedCheck to give that check or
 * -1. Further tests cover which failure a run reports, callbacks, fixes, issue texts, results per
 * cell, code page conversion, shortcut recognition and hostile input. An engine is first given
 * settings, language, target encoding, native text and translation, then Validate or Fix runs and
 * the results are read afterwards.
 */
#include "validation/VnConfigTestValidations.h"

#include "validation/VnKeyNames.h"
#include "validation/VnValidationRules.h"

#include "core/VnError.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One check switched on (Normal), every other off: what that check alone says.
TVnConfigTestValidations &Only(TVnConfigTestValidations &engine, int check) {
  // Severity 0 switches a check off and 1 is Normal. As the run tests show, 2 makes a check fatal.
  TVnValidationSettings settings = TVnValidationSettings::AllAt(0);
  settings.Severity[check] = 1;
  engine.SetSettings(settings);
  return engine;
}

// Passes true means FailedCheck must be -1. Language defaults to fi and the encoding to empty.
struct TCheckCase {
  int Check;
  const char16_t *Native;
  const char16_t *Translation;
  bool Passes;
  const char *Language = "fi";
  const char *Encoding = "";
};

void ExpectCases(std::initializer_list<TCheckCase> cases) {
  for (const TCheckCase &c : cases) {
    // A fresh engine for each case keeps settings, language and encoding from leaking between
    // cases.
    TVnConfigTestValidations engine;
    Only(engine, c.Check);
    engine.SetLanguage(QLatin1String(c.Language));
    engine.SetTargetEncoding(QLatin1String(c.Encoding));
    engine.SetNative(QString::fromUtf16(c.Native));
    engine.SetTranslation(QString::fromUtf16(c.Translation));
    engine.Validate();
    EXPECT_EQ(engine.FailedCheck(), c.Passes ? -1 : c.Check)
        << "check " << c.Check << ": \"" << QString::fromUtf16(c.Native).toStdString() << "\" / \""
        << QString::fromUtf16(c.Translation).toStdString() << "\"";
  }
}

TEST(VnValidationChecks, FormatStringsAndPlaceholders) {
  // Check 1 compares {n} placeholders by number and order: "{0} of {1}" against "{1} / {0}" fails,
  // and braces without an integer hold none. Check 2 compares % specifiers ignoring case and order
  // but not count. Check 34 judges the native text alone: repeated plain %s fails, while numbered
  // %0:s, %% and a trailing % pass. Checks 3, 4 and 23 compare {[vnz.link]:…} placeholders for
  // presence, order and differing names, each leaving the others' cases alone. Check 30 fails a
  // <vnz> tag in the translation.
  ExpectCases({
      {1, u"{0} of {1}", u"{0} / {1}", true},
      {1, u"{0} of {1}", u"{1} / {0}", false},
      {1, u"{0}", u"none", false},
      {1, u"none", u"{0}", false},
      {1, u"{0}", u"{0} {1}", false},
      {1, u"{0:N2} {a}", u"x", true}, // no integer between the braces: no placeholder
      {1, u"a {0", u"a", true},
      {1, u"{", u"{", true},
      {2, u"Name: %s", u"Nimi: %S", true}, // case is ignored
      {2, u"Name: %s", u"Nimi: %d", false},
      {2, u"%d of %s", u"%s / %d", true},
      {2, u"%s", u"%s %s", false},
      {2, u"100%", u"100 %", true},
      {2, u"%0:s", u"%1:s", false},
      {34, u"%s of %s", u"", false},
      {34, u"%0:s of %1:s", u"", true},
      {34, u"%d%%", u"", true},
      {34, u"100%", u"", true},
      {3, u"{[vnz.link]:a} b", u"{[vnz.link]:a} c", true},
      {3, u"{[vnz.link]:a} b", u"c", false},
      {4, u"{[vnz.link]:a} {[vnz.link]:b}", u"{[vnz.link]:b} {[vnz.link]:a}", false},
      {4, u"{[vnz.link]:a} {[vnz.link]:b}", u"{[vnz.link]:a} {[vnz.link]:b}", true},
      {4, u"{[vnz.link]:a}", u"{[vnz.link]:c}", true}, // a mismatch, not a new order
      {23, u"{[vnz.link]:a}", u"{[vnz.link]:c}", false},
      {23, u"{[vnz.link]:a} {[vnz.link]:b}", u"{[vnz.link]:b} {[vnz.link]:a}", true},
      {23, u"{[vnz.link]:a}", u"none", true}, // the count check tells that
      {30, u"Link", u"<vnz>Linkki</vnz>", false},
      {30, u"Link", u"Linkki", true},
  });
}

// Check 5 compares line counts only when both sides have several lines, with \n and \r\n alike.
// Checks 6 and 7 compare leading and trailing spaces and a leading tab, counts included: "a "
// against "b  " fails. Check 8 wants an ellipsis, written "..." or "…", that the native has. Check
// 13 rejects one the native lacks.
TEST(VnValidationChecks, LinesSpacesAndEndings) {
  ExpectCases({
      {5, u"a\r\nb", u"c\r\nd", true},
      {5, u"a\r\nb\r\nc", u"a\r\nb", false},
      {5, u"a", u"b\r\nc", true}, // one line on one side: not compared
      {5, u"a\nb", u"a\r\nb", true},
      {6, u" a", u" b", true},
      {6, u" a", u"b", false},
      {6, u"a ", u"b  ", false},
      {7, u"\ta", u"\tb", true},
      {7, u"\ta", u"b", false},
      {8, u"Open...", u"Avaa", false},
      {8, u"Open...", u"Avaa\u2026", true},
      {8, u"Open\u2026", u"Avaa", false}, // a missing ellipsis, whichever way it is written
      {13, u"Open...", u"Avaa\u2026", true},
      {13, u"Open", u"Avaa...", false},
      {13, u"Open", u"Avaa\u2026", false},
      {13, u"Open\u2026", u"Avaa", true},
      {9, u"Save:", u"Tallenna", false},
      {9, u"Save:", u"Tallenna:", true},
      {9, u"Save:", u"\u4FDD\u5B58\uFF1A", false}, // no best fit: a full-width colon is no colon
      {12, u"Save", u"Tallenna:", false},
      {12, u"Save:", u"Tallenna:", true},
      {10, u"Done.", u"Valmis", false},
      {10, u"Done.", u"\u5B8C\u4E86\u3002", true}, // the ideographic full stop ends a sentence too
      {10, u"Done.", u"Valmis\uFF0E", false},     // no best fit
      {10, u"Open...", u"Avaa", true},             // the ellipsis check tells that
      {11, u"Done", u"Valmis.", false},
      {11, u"Done", u"Valmis...", true},
      {11, u"Done", u"\u5B8C\u4E86\u3002", false},
      {13, u"Done", u"\u5B8C\u4E86\u3002", true}, // one full stop is no ellipsis
      {35, u"a", u"b\r\n", false},
      {35, u"a", u"b\n", false},
      {35, u"a\r\n", u"b\r\n", true},
      {35, u"a\r\nb", u"c\r\nd\r\n", true}, // two lines: not judged
      {36, u"a\r\n", u"b", false},
      {36, u"a", u"b", true},
  });
}

// Checks 14 to 17 judge hotkey placement: before a space or at the end in the native text, and
// before a tab or at the end in the translation. Check 21 fails a translation hotkey the native
// lacks. Check 22 fails a native hotkey the translation lacks, except for Japanese.
TEST(VnValidationChecks, Hotkeys) {
  // Check 32 wants the "(&O)" form for ja and zh_TW and ignores fi. Check 31 wants a shortcut
  // after a tab repeated, ignoring case, while "Name\tfirst" carries no shortcut.
  ExpectCases({
      {14, u"& File", u"", false},
      {14, u"&File", u"", true},
      {14, u"File&", u"", true},
      {15, u"File&", u"", false},
      {15, u"&", u"", true},
      {16, u"File", u"&\tTiedosto", false},
      {17, u"File", u"Tiedosto&", false},
      {17, u"File", u"&Tiedosto", true},
      {21, u"File", u"&Tiedosto", false},
      {21, u"&File", u"&Tiedosto", true},
      {21, u"File&", u"&Tiedosto", true}, // a hotkey symbol at the end marks nothing
      {22, u"&File", u"Tiedosto", false},
      {22, u"&File", u"&Tiedosto", true},
      {22, u"& File", u"Tiedosto", true},
      {22, u"&File", u"\u30D5\u30A1\u30A4\u30EB", true, "ja"}, // Far Eastern: the bracket form instead
      {32, u"&Open", u"\u958B\u304F(&O)", true, "ja"},
      {32, u"&Open", u"\u958B\u304F", false, "ja"},
      {32, u"&Open", u"\u958B\u304F", false, "zh_TW"},
      {32, u"&Open", u"Avaa", true, "fi"},
      {31, u"Open\tCtrl+O", u"Avaa\tCtrl+O", true},
      {31, u"Open\tCtrl+O", u"Avaa\tctrl+o", true},
      {31, u"Open\tCtrl+O", u"Avaa", false},
      {31, u"Refresh\tF5", u"P\u00E4ivit\u00E4", false},
      {31, u"Name\tfirst", u"Nimi", true}, // no shortcut after the tab
  });
}

TEST(VnValidationChecks, NumbersCodePagesCaseAndFilters) {
  // Check 18 compares numbers as sets, ignoring those inside placeholders. Check 25 fails
  // characters the target encoding cannot hold, where an empty encoding or UTF-8 holds all and the
  // unknown "1252" always fails. Check 26 compares the case of the first letter, even after a
  // leading line break, and skips a leading digit. Check 33 compares a filter's patterns when its
  // part count is even. Check 0 fails an empty translation.
  ExpectCases({
      {18, u"Copy 12 of 12 files", u"12 tiedostoa", true}, // compared as sets
      {18, u"Copy 12 files", u"13 tiedostoa", false},
      {18, u"Page {[vnz.link]:2} of 1", u"Sivu 1", true}, // numbers inside placeholders do not count
      {25, u"Hello", u"\u041F\u0440\u0438\u0432\u0435\u0442", false, "ru", "windows-1252"},
      {25, u"Hello", u"Gr\u00FC\u00DFe", true, "de", "windows-1252"},
      {25, u"Hello", u"\u041F\u0440\u0438\u0432\u0435\u0442", true, "ru", "windows-1251"},
      {25, u"Hello", u"\u041F\u0440\u0438\u0432\u0435\u0442", true, "ru", "UTF-8"},
      {25, u"Hello", u"\u041F\u0440\u0438\u0432\u0435\u0442", true, "ru", ""},
      {25, u"Hello", u"Hallo", false, "de", "1252"}, // a name the table lacks is never judged as another page
      {26, u"Open", u"avaa", false},
      {26, u"open", u"Avaa", false},
      {26, u"Open", u"Avaa", true},
      {26, u"Open", u"1 avaa", true},
      {26, u"\r\nOpen", u"\r\navaa", false},
      {33, u"Files|*.txt|All|*.*", u"Tiedostot|*.txt|Kaikki|*.*", true},
      {33, u"Files|*.txt|All|*.*", u"Tiedostot|*.doc|Kaikki|*.*", false},
      {33, u"Files|*.txt|All|*.*", u"Tiedostot", false},
      {33, u"a|b|c", u"x", true}, // an odd number of parts is no filter
      {0, u"Open", u"", false},
      {0, u"Open", u"Avaa", true},
  });
}

TEST(VnValidationChecks, UserSymbolsMustAppearOnBothSidesOrNeither) {
  TVnConfigTestValidations engine;
  TVnValidationSettings settings = TVnValidationSettings::AllAt(0);
  settings.Severity[20] = 1;
  // Only symbols flagged true are looked for. For those, the native text and the translation must
  // both have the symbol or both lack it, and an empty translation is not judged.
  settings.Symbols = {{QStringLiteral(u"\u2122"), true}, {QStringLiteral("(c)"), false}};
  engine.SetSettings(settings);
  const struct {
    const char16_t *Native, *Translation;
    bool Passes;
  } cases[] = {
      {u"Brand\u2122", u"Merkki", false},
      {u"Brand", u"Merkki\u2122", false},
      {u"Brand\u2122", u"Merkki\u2122", true},
      {u"Brand (c)", u"Merkki", true}, // unchecked symbols are not looked for
      {u"Brand\u2122", u"", true},
  };
  for (const auto &c : cases) {
    engine.SetNative(QString::fromUtf16(c.Native));
    engine.SetTranslation(QString::fromUtf16(c.Translation));
    engine.Validate();
    EXPECT_EQ(engine.FailedCheck(), c.Passes ? -1 : 20) << QString::fromUtf16(c.Translation).toStdString();
  }
}

// "Save:" against "tallenna" fails check 9 and check 26. At equal severity the first, 9, is
// reported, and raising 26 to 2 reports 26 instead. Fatal-only mode at severity 1 runs neither,
// all checks off gives -1, and an empty native text gives -1 even at severity 2.
TEST(VnConfigTestValidations, ARunReportsTheFirstFailureUnlessAFatalOneFollows) {
  TVnConfigTestValidations engine(TVnValidationSettings::AllAt(0));
  TVnValidationSettings settings = engine.Settings();
  settings.Severity[9] = 1;  // missing colon
  settings.Severity[26] = 1; // capitalization
  engine.SetSettings(settings);
  engine.SetNative(QStringLiteral("Save:"));
  engine.SetTranslation(QStringLiteral("tallenna"));
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), 9);
  settings.Severity[26] = 2;
  engine.SetSettings(settings);
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), 26);
  engine.SetFatalOnly(true);
  settings.Severity[26] = 1;
  engine.SetSettings(settings);
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), -1); // only fatal checks run
  engine.SetFatalOnly(false);
  engine.SetSettings(TVnValidationSettings::AllAt(0));
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), -1); // every check switched off
  engine.SetSettings(TVnValidationSettings::AllAt(2));
  engine.SetNative(QString());
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), -1); // nothing to judge without a native text
}

// "S& ave:" against "tallenna" fails 9, 14 and 26 in that order, and after the run FailedCheck is
// 26, the last heard. Setting stop halts after the first failure, 9.
TEST(VnConfigTestValidations, ACallbackHearsEveryFailureInOrderAndCanStop) {
  TVnConfigTestValidations engine(TVnValidationSettings::AllAt(1));
  engine.SetNative(QStringLiteral("S& ave:"));
  engine.SetTranslation(QStringLiteral("tallenna"));
  QList<int> heard;
  engine.Validate([&](int check, bool &) { heard.append(check); });
  EXPECT_EQ(heard, QList<int>({9, 14, 26}));
  EXPECT_EQ(engine.FailedCheck(), 26);
  heard.clear();
  engine.Validate([&](int check, bool &stop) {
    heard.append(check);
    stop = true;
  });
  EXPECT_EQ(heard, QList<int>({9}));
  // Without a translation only the missing translation and the native text's
  // own checks can fail.
  heard.clear();
  engine.SetTranslation(QString());
  engine.Validate([&](int check, bool &) { heard.append(check); });
  EXPECT_EQ(heard, QList<int>({0, 14}));
}

// Fix returns whether the translation changed, and FixedTranslation gives the result. Check 22
// puts & before the first letter, in either case, that matches the native hotkey letter, skipping
// shortcuts, format specifiers and placeholders; "{0 v}" is none of these. Fix(-1) chains every
// fix: " tallenna" becomes "Tallenna:".
TEST(VnConfigTestValidations, FixesRepairTheTranslationAndSayWhetherItChanged) {
  const struct {
    int Check;
    const char16_t *Native, *Translation, *Fixed;
    bool Changed;
    const char *Language = "fi";
  } cases[] = {
      {9, u"Save:", u"Tallenna", u"Tallenna:", true},
      {9, u"Save:", u"Tallenna:", u"Tallenna:", false},
      {12, u"Save", u"Tallenna:", u"Tallenna", true},
      {22, u"&File", u"Tiedosto", u"Tiedosto", false}, // neither F nor f to put the hotkey on
      {22, u"&File", u"Tiedosto fi", u"Tiedosto &fi", true},
      {22, u"&Open", u"Avaa Ctrl+O", u"Avaa Ctrl+O", false}, // never inside a shortcut
      // never inside a format specifier or placeholder, where it would break the formatting
      {22, u"&Save %s", u"Tallenna %s", u"Tallenna %s", false},
      {22, u"&Save %s", u"Tallenna %s sivu", u"Tallenna %s &sivu", true},
      {22, u"&Number %d", u"%1:d nro {0:N2}", u"%1:d &nro {0:N2}", true},
      {22, u"&Number", u"{:N2} Nummer", u"{:N2} &Nummer", true},
      {22, u"&Value", u"{0 v} v", u"{0 &v} v", true}, // no specifier, though in braces
      {22, u"&Link", u"{[vnz.link]:l} ja linkki", u"{[vnz.link]:l} ja &linkki", true},
      {6, u"  a ", u"b", u"  b ", true},
      {7, u"\ta", u"b\t", u"\tb", true},
      {8, u"Open...", u"Avaa", u"Avaa...", true},
      {8, u"Open\u2026", u"Avaa", u"Avaa\u2026", true},
      {13, u"Open", u"Avaa\u2026", u"Avaa", true},
      {10, u"Done.", u"Valmis", u"Valmis.", true},
      {11, u"Done", u"Valmis.", u"Valmis", true},
      {26, u"Open", u"avaa", u"Avaa", true},
      {31, u"Open\tCtrl+O", u"Avaa", u"Avaa\tCtrl+O", true},
      {32, u"&Open", u"\u958B\u304F", u"\u958B\u304F(&O)", true, "ja"},
      {32, u"&Open", u"\u958B\u304Ffile", u"\u958B\u304F(&O)file", true, "ja"},
      {32, u"&Open", u"file", u"(&O)file", true, "ja"},
      {0, u"Open", u"", u"", false},
      {-1, u"Save:", u" tallenna", u"Tallenna:", true}, // each fix works on the last one's result
      {-1, u"Save:", u"", u"", false},
  };
  for (const auto &c : cases) {
    TVnConfigTestValidations engine(TVnValidationSettings::AllAt(1));
    engine.SetLanguage(QLatin1String(c.Language));
    engine.SetNative(QString::fromUtf16(c.Native));
    engine.SetTranslation(QString::fromUtf16(c.Translation));
    const QString what = QString::number(c.Check) + QLatin1Char(' ') + QString::fromUtf16(c.Translation);
    EXPECT_EQ(engine.Fix(c.Check), c.Changed) << what.toStdString();
    EXPECT_EQ(engine.FixedTranslation(), QString::fromUtf16(c.Fixed)) << what.toStdString();
    // Unchanged or whole-run cases stop here. For the others, the repaired text is validated with
    // only its own check on and must pass.
    if (!c.Changed || c.Check < 0)
      continue;
    // A repaired translation passes the check that repaired it.
    engine.SetSettings(TVnValidationSettings::AllAt(0));
    Only(engine, c.Check).SetTranslation(engine.FixedTranslation());
    engine.Validate();
    EXPECT_EQ(engine.FailedCheck(), -1) << what.toStdString();
  }
}

// A non-empty row name is quoted, followed by ". " or by " - Fixed. ". The time to fix is added
// only when the issue is not fixed: 45 seconds for check 9, set here, and 30 seconds from the
// defaults otherwise. Check -1 reads "No errors".
TEST(VnConfigTestValidations, IssueTextsSayTheRowTheMessageAndTheTime) {
  TVnValidationSettings settings = TVnValidationSettings::Defaults();
  settings.TimeFix[9] = 45;
  TVnConfigTestValidations engine(settings);
  const struct {
    int Check;
    const char *Row;
    bool Fixed;
    const char *Text;
  } cases[] = {
      {9, "", false, "A colon is missing in translation. Time to fix: 45 sec"},
      {9, "IDS_SAVE", false, "\"IDS_SAVE\". A colon is missing in translation. Time to fix: 45 sec"},
      {9, "IDS_SAVE", true, "\"IDS_SAVE\" - Fixed. A colon is missing in translation."},
      {9, "", true, " - Fixed. A colon is missing in translation."},
      {1, "", false, "Native text and translation contain different (C, Java, .NET) format strings. Time to fix: 30 sec"},
      {-1, "X", false, "\"X\". No errors"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(engine.FormatIssue(c.Check, QLatin1String(c.Row), c.Fixed), QLatin1String(c.Text)) << c.Text;
  // LastSeverityText follows the last FormatIssue call that had a check. That is check 1, which is
  // fatal under the defaults.
  EXPECT_EQ(engine.LastSeverityText(), QStringLiteral("Fatal")); // of check 1, the last one with a check
  // An encoding the table lacks is named in the issue.
  engine.SetTargetEncoding(QStringLiteral("klingon-1"));
  EXPECT_EQ(engine.FormatIssue(25, {}, false),
            QStringLiteral("The target encoding \"klingon-1\" is unknown, so its characters cannot be checked. "
                           "Time to fix: 30 sec"));
  // Check 37 lies outside the severities and raises EVnAssertion, whose message names the bad
  // check.
  try {
    engine.FormatIssue(37, {}, false);
    ADD_FAILURE() << "no assertion";
  } catch (const EVnAssertion &e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Get invalid severity: 37"))) << e.Message().toStdString();
  }
}

TEST(VnConfigTestValidations, ACellIsCleanAWarningOrAnErrorWithItsGroupAndText) {
  // ValidateCell returns 0 when clean, 1 for a Normal failure and 2 for a Fatal one. It also fills
  // in the group, Row or Source (a native hotkey), and the issue text, or nullopt and an empty
  // text when clean.
  TVnConfigTestValidations engine; // the catalogue's defaults: colon Normal, C format Fatal
  const struct {
    const char *Native, *Translation;
    int Result;
    std::optional<TVnCheckGroup> Group;
    const char *Text;
  } cases[] = {
      {"Save:", "Tallenna:", 0, std::nullopt, ""},
      {"Save:", "Tallenna", 1, TVnCheckGroup::Row, "A colon is missing in translation. Time to fix: 30 sec"},
      {"{0} files", "tiedostoa", 2, TVnCheckGroup::Row,
       "Native text and translation contain different (C, Java, .NET) format strings. Time to fix: 30 sec"},
      {"File&", "Tiedosto", 2, TVnCheckGroup::Source, "Hotkey position is invalid in native text. Time to fix: 30 sec"},
      {"Save:", "", 0, std::nullopt, ""}, // a missing translation is off by default
  };
  for (const auto &c : cases) {
    // Preset to Project and "stale" to prove that ValidateCell overwrites both outputs even for a
    // clean cell.
    std::optional<TVnCheckGroup> group = TVnCheckGroup::Project;
    QString text = QStringLiteral("stale");
    EXPECT_EQ(engine.ValidateCell(QLatin1String(c.Native), QLatin1String(c.Translation), &group, &text), c.Result)
        << c.Translation;
    EXPECT_EQ(group, c.Group) << c.Translation;
    EXPECT_EQ(text, QLatin1String(c.Text)) << c.Translation;
  }
}

// Conversion is needed only between two different narrow pages, compared ignoring case. An empty
// target, UTF-8 or UTF-16 needs none, while utf-7 counts as a different page.
TEST(VnConfigTestValidations, CodePageConversionIsNeededOnlyBetweenDifferentNarrowPages) {
  const struct {
    const char *Native, *Target;
    bool Needed;
  } cases[] = {
      {"windows-1252", "windows-1251", true}, {"windows-1252", "Windows-1252", false},
      {"windows-1252", "", false},            {"windows-1252", "UTF-8", false},
      {"windows-1252", "utf-16", false},      {"windows-1252", "utf-7", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NeedsCodePageConversion(QLatin1String(c.Native), QLatin1String(c.Target)), c.Needed) << c.Target;
}

// A shortcut is modifiers joined by + followed by one key. F1 to F24 count, F0 and F25 do not, and
// "Ctrl++" has + as its key. A lone or trailing +, an empty text and a word like "first" are not
// shortcuts, while "^S" and "Page Down" are.
TEST(VnKeyNames, ShortcutsAreModifiersThenOneKey) {
  const struct {
    const char *Text;
    bool Shortcut;
  } cases[] = {
      {"Ctrl+O", true}, {"ctrl+shift+F5", true}, {"^S", true},     {"F1", true},  {"F24", true},
      {"F25", false},   {"Del", true},           {"Enter", true},  {"A", true},   {"7", true},
      {"Alt+F4", true}, {"Ctrl++", true},        {"Ctrl+", false}, {"+", false},  {"first", false},
      {"", false},      {"Ctrl+Page Down", true}, {"F0", false},   {"Shift+Del", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnIsKeyboardShortcut(QString::fromLatin1(c.Text)), c.Shortcut) << c.Text;
}

TEST(VnConfigTestValidations, HostileTextsNeitherCrashNorHang) {
  // 100,000 specifiers in one translation of a megabyte, beside texts that
  // end in the middle of what they open.
  QString huge, braces = QString(200000, QLatin1Char('{')) + QLatin1Char('}'), markers, reordered;
  // "huge" is 100,000 copies of a 10-character text, a million characters in all. "reordered"
  // holds the same 100,000 link names as "markers" in reverse.
  for (int i = 0; i < 100000; ++i) {
    huge += QStringLiteral("%d {1} &x ");
    markers += QStringLiteral("{[vnz.link]:%1}").arg(i);
    reordered += QStringLiteral("{[vnz.link]:%1}").arg(99999 - i);
  }
  const QStringList texts = {QStringLiteral("{"),      QStringLiteral("%"),        QStringLiteral("a{0"),
                             QStringLiteral("{[vnz."), QString(QChar(0xD800)),    QStringLiteral("x") + QChar(0xDC00),
                             QStringLiteral("&"),      QStringLiteral("a|"),       QString(),
                             QStringLiteral("\t"),     QStringLiteral("\r"),       huge,
                             braces,                    markers};
  TVnConfigTestValidations engine(TVnValidationSettings::AllAt(1));
  engine.SetTargetEncoding(QStringLiteral("windows-1252"));
  for (const QString &native : texts) {
    for (const QString &translation : texts) {
      // Skips pairs of two different large texts.
      if (native.size() > 100 && translation.size() > 100 && native != translation)
        continue; // one huge side is the case; two different ones would only repeat it
      engine.SetNative(native);
      engine.SetTranslation(translation);
      // Each pair runs every check at Normal and every fix. The test passes if these calls simply
      // return.
      engine.Validate([](int, bool &) {});
      engine.Fix(-1);
    }
  }
  // Many placeholders in another order are judged in linear time.
  Only(engine, 4).SetNative(markers);
  engine.SetTranslation(reordered);
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), 4);
  engine.SetSettings(TVnValidationSettings::AllAt(1));
  // And the huge text is still judged: its "{1}"s have no match.
  engine.SetNative(QStringLiteral("%d"));
  engine.SetTranslation(huge);
  engine.Validate();
  EXPECT_EQ(engine.FailedCheck(), 1);
}

} // namespace
