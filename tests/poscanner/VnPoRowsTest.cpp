/*
 * Tests for the scan side, which turns a parsed catalog into row elements under result/stringdata
 * with VnPoScanDocument. Each row has a name, a comment and a quoted native text, plus a lang
 * element with a status when the catalog's own language is requested. Scan flattens those rows for
 * the checks, and the last test checks that VnPoPlanRows gives unique, stable names.
 */
#include "VnPoRowNames.h"
#include "VnPoScanRows.h"

#include "VnPoTestSupport.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

// A German catalog: a context entry with every comment kind, a plain one without translation, a
// two-form plural and an obsolete entry.
const char *const kGerman = R"(msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

# Keep it short.
#. Button caption
#: ui/main.c:7 ui/main.c:9
#, c-format, fuzzy
#| msgid "Open it"
msgctxt "Menu"
msgid "Open"
msgstr "Öffnen"

msgid "Save \"all\""
msgstr ""

msgid "%d file"
msgid_plural "%d files"
msgstr[0] "%d Datei"
msgstr[1] "%d Dateien"

#~ msgid "Old"
#~ msgstr "Alt"
)";

struct TScannedRow {
  QString Name, Comment, Native, Lang;
  pugi::xml_node Element;
};

std::vector<TScannedRow> Scan(const QByteArray &text, const QStringList &languages, const QString &file = {},
                              bool readTranslations = true) {
  TVnPoScanSettings settings;
  settings.Languages = languages;
  settings.FileName = file;
  settings.ReadTranslations = readTranslations;
  // The document is static so the returned Element nodes still point into it; each call replaces
  // the previous scan's rows.
  static pugi::xml_document doc; // the rows' elements stay readable until the next scan
  const int count = VnPoScanDocument(VnPoTestParse(text), settings, doc);
  std::vector<TScannedRow> rows;
  for (pugi::xml_node row : doc.child("result").child("stringdata").children("row")) {
    const pugi::xml_node native = row.child("native");
    rows.push_back({VnXmlAttr(row, "name"), VnXmlAttr(row, "comment"), QString::fromUtf8(native.text().get()),
                    QString::fromUtf8(row.child("lang").text().get()), row});
  }
  // The count VnPoScanDocument returns must equal the number of rows written.
  EXPECT_EQ(count, int(rows.size()));
  return rows;
}

TEST(VnPoScanRows, RowsCarryNamesSourceTextsCommentsAndTranslations) {
  const std::vector<TScannedRow> rows = Scan(kGerman, {"de", "fr"});
  ASSERT_EQ(rows.size(), 4u) << "header and obsolete entry are no rows; the plural entry is two";
  const struct {
    const char *name, *native, *lang, *status;
  } expected[] = {
      {"Menu|Open", "&quot;Open&quot;", "&quot;Öffnen&quot;", "fuzzy"},
      {"Save \"all\"", "&quot;Save &quot;all&quot;&quot;", "", ""},
      {"%d file[0]", "&quot;%d file&quot;", "&quot;%d Datei&quot;", "translated"},
      {"%d file[1]", "&quot;%d files&quot;", "&quot;%d Dateien&quot;", "translated"},
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r].Name, QString::fromUtf8(expected[r].name));
    EXPECT_EQ(rows[r].Native, QString::fromUtf8(expected[r].native)) << "stored in quotes, as the project stores it";
    EXPECT_EQ(rows[r].Lang, QString::fromUtf8(expected[r].lang));
    const pugi::xml_node lang = rows[r].Element.child("lang");
    EXPECT_EQ(VnXmlAttr(lang, "status"), QString::fromUtf8(expected[r].status));
    if (lang) {
      EXPECT_EQ(VnXmlAttr(lang, "id"), QStringLiteral("de"));
    }
  }
  // The comment gathers the translator note, extracted comment, references, flags without fuzzy
  // and the previous msgid, one per line.
  EXPECT_EQ(rows[0].Comment, QStringLiteral("Keep it short.\nButton caption\nReferences: ui/main.c:7 ui/main.c:9\n"
                                            "Flags: c-format\nPrevious source: msgid \"Open it\""));
  EXPECT_EQ(rows[2].Comment, QStringLiteral("Plural: %d files"));
  EXPECT_EQ(rows[3].Comment, QStringLiteral("Singular: %d file"));
}

// A plural entry gets as many rows as the largest form count among the languages (fr,ru gives 3,
// de,ar gives 6), and 2 with no language. Translations come over only when German is asked for and
// reading is on.
TEST(VnPoScanRows, PluralRowsAndTranslationsFollowTheLanguages) {
  const struct {
    QStringList languages;
    const char *file;
    bool read;
    int pluralRows;
    bool translated;
  } cases[] = {
      {{"de"}, "", true, 2, true},
      {{"fr", "ru"}, "", true, 3, false}, // the catalog is German: nothing to take over
      {{"ja"}, "", true, 1, false},
      {{}, "", true, 2, false},
      {{"de", "ar"}, "", true, 6, true},
      {{"de"}, "", false, 2, false},
  };
  for (const auto &c : cases) {
    const std::vector<TScannedRow> rows = Scan(kGerman, c.languages, QString::fromUtf8(c.file), c.read);
    EXPECT_EQ(int(rows.size()), 2 + c.pluralRows) << c.languages.join(',').toStdString();
    EXPECT_EQ(!rows[0].Lang.isEmpty(), c.translated) << c.languages.join(',').toStdString();
  }
  // Without a "Language" header the file's name tells the language.
  const QByteArray bare = "msgid \"Yes\"\nmsgstr \"Ja\"\n";
  // de.po names German, so the translation is taken; app.pot names no language, so it is not.
  EXPECT_EQ(Scan(bare, {"fr", "de"}, QStringLiteral("/po/de.po"))[0].Lang, QStringLiteral("&quot;Ja&quot;"));
  EXPECT_TRUE(Scan(bare, {"fr", "de"}, QStringLiteral("/po/app.pot"))[0].Lang.isEmpty());
}

TEST(VnPoRowNames, UniqueRegardlessOfCaseAndStableAcrossEdits) {
  auto names = [](const QByteArray &text) {
    QStringList list;
    // Names are collected for every row, so the plural entry adds two.
    for (const TVnPoRow &row : VnPoPlanRows(VnPoTestParse(text), 2))
      list << row.Name;
    return list;
  };
  const QByteArray entries[] = {
      "msgid \"open\"\nmsgstr \"\"\n",        "msgid \"Open\"\nmsgstr \"\"\n",
      "msgid \"OPEN\"\nmsgstr \"\"\n",        "msgctxt \"a\"\nmsgid \"b|c\"\nmsgstr \"\"\n",
      "msgctxt \"a|b\"\nmsgid \"c\"\nmsgstr \"\"\n", "msgid \"a|b|c\"\nmsgstr \"\"\n",
      "msgid \"x[0]\"\nmsgstr \"\"\n",
      "msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n",
      // Beyond ASCII: umlauts, the Kelvin sign that folds to "k", and a
      // letter outside the basic plane (Deseret) in both cases.
      "msgid \"\xC3\x84pfel\"\nmsgstr \"\"\n", "msgid \"\xC3\xA4pfel\"\nmsgstr \"\"\n",
      "msgid \"\xE2\x84\xAA\"\nmsgstr \"\"\n", "msgid \"k\"\nmsgstr \"\"\n",
      "msgid \"\xF0\x90\x90\x80\"\nmsgstr \"\"\n", "msgid \"\xF0\x90\x90\xA8\"\nmsgstr \"\"\n",
  };
  QByteArray forward, backward;
  for (const QByteArray &entry : entries)
    forward += entry + '\n';
  for (auto e = std::rbegin(entries); e != std::rend(entries); ++e)
    backward += *e + '\n';
  const QStringList first = names(forward);
  // 14 entries, one of them plural, give 15 names.
  ASSERT_EQ(first.size(), 15);
  for (qsizetype a = 0; a < first.size(); ++a)
    for (qsizetype b = a + 1; b < first.size(); ++b)
      EXPECT_NE(first[a].compare(first[b], Qt::CaseInsensitive), 0) << "the program takes these for one: "
                                                                    << first[a].toStdString() << " / "
                                                                    << first[b].toStdString();
  // Of open, Open and OPEN, the one that sorts first in code order, OPEN, keeps the plain name.
  EXPECT_TRUE(first.contains(QStringLiteral("OPEN"))) << "the name that sorts first keeps its text";
  EXPECT_TRUE(first.contains(QStringLiteral("a|b|c")));
  // Three entries come out as "a|b|c": context a with "b|c", context "a|b" with "c", and msgid
  // "a|b|c". One keeps the plain name, and the other two share a hash suffix, so one of them also
  // gets "~2".
  EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("^a\\|b\\|c #[0-9A-F]{8}~2$"))).size(), 1)
      << "three entries of one name: a hash cannot tell the last two apart, a number does";
  EXPECT_EQ(names(forward), first) << "the same catalog gives the same names";

  // Reordered, the entries keep their names: which one keeps the plain text
  // does not depend on document order (only entries of one exact text, which
  // nothing else tells apart, are numbered in it).
  QStringList reordered = names(backward);
  QStringList expected = first;
  std::sort(reordered.begin(), reordered.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reordered, expected);

  // A new entry whose name sorts after its namesakes renames none of them.
  const QStringList grown = names(forward + "msgid \"oPEN\"\nmsgstr \"\"\n");
  for (const QString &name : first)
    EXPECT_TRUE(grown.contains(name)) << name.toStdString();
}

} // namespace
