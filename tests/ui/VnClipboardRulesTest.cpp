#include "ui/grid/VnClipboardRules.h"

#include "VnGridProjectFixture.h"

#include <gtest/gtest.h>

namespace {

/// Rows by name, native text and translation, looked up as the project does.
struct TFakeRow {
  const char *Name, *Native, *Translation;
};

TVnLinkLookup FakeLookup(const std::vector<TFakeRow> &rows) {
  TVnLinkLookup lookup;
  lookup.FindRow = [rows](const QString &context, bool prefix) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const QString name = QString::fromUtf8(rows[i].Name);
      if (prefix ? name.startsWith(context) : name == context)
        return int(i);
    }
    return -1;
  };
  lookup.RowValue = [rows](int row, TVnRowField field) {
    const TFakeRow &r = rows[std::size_t(row)];
    return QString::fromUtf8(field == rfNative ? r.Native : r.Translation);
  };
  return lookup;
}

TEST(VnClipboardRules, CopiedTextExpandsEachMarkerWhereItStands) {
  // "Button10" comes first: a prefix search alone would take it for "Button1".
  const TVnLinkLookup lookup = FakeLookup({{"Button10", "Ten", "Zehn"},
                                           {"Button1", "One", "Eins"},
                                           {"A", "{[vnz.link]:B}", ""},
                                           {"B", "Bee", ""},
                                           {"Empty", "Native only", ""},
                                           {"Dialog.Title", "Title", "Titel"}});
  const struct {
    const char *Text;
    TVnRowField Field;
    const char *Expected;
  } cases[] = {
      {"{[vnz.link]:Button1}", rfNative, "One"},
      {"{[vnz.link]:Button1}", rfTranslation, "Eins"},
      {"{[vnz.link]:Dialog}", rfNative, "Title"}, // no exact name: the first that begins with it
      {"a {[vnz.link]:Missing} b", rfTranslation, "a <no text> b"},
      {"{[vnz.link]:Empty}", rfTranslation, "Native only"},
      // The expansion of the first marker holds the second marker's text: the
      // second is still replaced where it stands, the expansion left alone.
      {"{[vnz.link]:A} {[vnz.link]:B}", rfNative, "{[vnz.link]:B} Bee"},
      {"{[vnz.link]:A}{[vnz.link]:A}", rfTranslation, "{[vnz.link]:B}{[vnz.link]:B}"},
      // A read-only marker becomes its UTF-8 fragment, as the grid shows it.
      {"Press {[vnz.readonly]:4869C3A9} now", rfTranslation, "Press Hi\u00E9 now"},
      {"{[vnz.other]:x} {[vnz.link", rfNative, "{[vnz.other]:x} {[vnz.link"},
      // Other columns are copied as stored.
      {"{[vnz.link]:Button1}", rfRowComment, "{[vnz.link]:Button1}"},
      // A real middle dot, not sign or pilcrow is text, never a painted blank.
      {"a\u00B7b\u00AC\u00B6 c\td", rfTranslation, "a\u00B7b\u00AC\u00B6 c\td"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnCopiedCellText(QString::fromUtf8(c.Text), c.Field, lookup), QString::fromUtf8(c.Expected))
        << c.Text;
}

TEST(VnClipboardRules, ALinkFindsItsRowInTheProjectExactlyBeforeByPrefix) {
  TVnV7Project project;
  VnLoadTestProject(project, VnTestTargetXml("a.rc", {{"Button10", "Ten", "Zehn"}, {"Button1", "One", ""}}));
  const TVnLinkLookup lookup = VnProjectLinkLookup(project);
  EXPECT_EQ(VnLinkedRow(lookup, QStringLiteral("Button1")), 1);
  EXPECT_EQ(VnLinkedRow(lookup, QStringLiteral("Butt")), 0);
  EXPECT_EQ(VnCopiedCellText(QStringLiteral("{[vnz.link]:Button1}"), rfTranslation, lookup),
            QStringLiteral("One"));
}

TEST(VnClipboardRules, PastedTextSplitsIntoLines) {
  const struct {
    const char *Text;
    QStringList Lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}}, // the closing break makes no empty line
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\"two\r\nlines\"\r\nnext\r\n", {"two\r\nlines", "next"}},
      {"\"say \"\"hi\"\"\"\nx", {"say \"hi\"", "x"}},
      {"\"\"", {""}},
      {"a\t\"b\nc\"\td", {"a\tb\nc\td"}},
      // Quotes that do not make a cell are text.
      {"\"Hello\" world\nx", {"\"Hello\" world", "x"}},
      {"\"open\nx", {"\"open", "x"}},
      {"it's \"so\"", {"it's \"so\""}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnSplitPastedLines(QString::fromUtf8(c.Text)), c.Lines) << c.Text;
}

TEST(VnClipboardRules, PastedLinesSkipReadOnlyRowsButUseUpTheirLines) {
  const QStringList lines{"one", "two", "three"};
  const auto readOnly = [](int row) { return row == 11; };
  EXPECT_EQ(VnPastedLineWrites(lines, {10, 11, 12, 13}, readOnly),
            (QList<TVnRowText>{{10, "one"}, {12, "three"}}));
  // More lines than rows: the rest is dropped.
  EXPECT_EQ(VnPastedLineWrites(lines, {12}, readOnly), (QList<TVnRowText>{{12, "one"}}));
}

TEST(VnClipboardRules, SelectedRowsAreTabTerminatedCellsSeparatedByCrLf) {
  QString text;
  VnAppendRowCells(text, {"r1", "Hello", "Hallo"});
  text += VnClipboardRowBreak();
  VnAppendRowCells(text, {"r2", "", "x\u00B7"});
  EXPECT_EQ(text, QStringLiteral("r1\tHello\tHallo\t\r\nr2\t\tx\u00B7\t"));
}

TEST(VnClipboardRules, LinkMarkersAreCounted) {
  EXPECT_EQ(
      VnLinkMarkerCount(QStringLiteral("{[vnz.link]:a} {[vnz.LINK]:b} {[vnz.readonly]:41} {[vnz.link]:c")),
      2);
  EXPECT_EQ(VnLinkMarkerCount(QString()), 0);
}

} // namespace
