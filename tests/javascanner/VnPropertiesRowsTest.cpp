/*
 * Tests how parsed property entries become stringdata rows, and how the Java scanner's options are
 * read and written. VnPropertyRowNames gives each entry a name that no other name matches
 * regardless of case. VnAppendPropertyRows writes the entries as row elements under those names.
 * TVnRequestRows and VnRowTranslation then find a row by name and read one language's text from
 * it.
 */
#include "VnPropertiesRows.h"

#include "VnJavaOptions.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include "VnTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Only Key is set on each entry, so the names produced depend on the keys alone.
std::vector<TVnPropertyEntry> EntriesWithKeys(const QStringList &keys) {
  std::vector<TVnPropertyEntry> entries;
  for (const QString &key : keys) {
    TVnPropertyEntry entry;
    entry.Key = key;
    entries.push_back(entry);
  }
  return entries;
}

// A repeated key gets " (n)", where n is its occurrence number regardless of case, and a number is
// skipped when a real key already has that name. In a, A, a, "a (2)", b, the real "a (2)" keeps
// its name, so A becomes "A (3)" and the third a becomes "a (4)".
TEST(VnPropertiesRows, NamesAreUniqueRegardlessOfCaseAndStable) {
  const struct {
    QStringList keys;
    QStringList names;
  } cases[] = {
      {{"a", "b", "c"}, {"a", "b", "c"}},
      {{"Key", "key", "KEY"}, {"Key", "key (2)", "KEY (3)"}},
      {{"a", "a", "a"}, {"a", "a (2)", "a (3)"}},
      // A real key that looks like a made name keeps it; the made one moves on.
      {{"a", "A", "a", "a (2)", "b"}, {"a", "A (3)", "a (4)", "a (2)", "b"}},
      {{"", ""}, {"", " (2)"}},
      {{QStringLiteral("stra\u00DFe"), QStringLiteral("STRASSE")}, {QStringLiteral("stra\u00DFe"), "STRASSE"}},
      {{QStringLiteral("\u00C9t\u00E9"), QStringLiteral("\u00E9T\u00C9")}, {QStringLiteral("\u00C9t\u00E9"), QStringLiteral("\u00E9T\u00C9 (2)")}},
  };
  for (const auto &c : cases) {
    const std::vector<QString> names = VnPropertyRowNames(EntriesWithKeys(c.keys));
    EXPECT_EQ(QStringList(names.begin(), names.end()), c.names) << c.keys.join('|').toStdString();
    // The folded set has as many members as there are names only if no two names match after
    // toCaseFolded.
    QSet<QString> folded;
    for (const QString &name : names)
      folded.insert(name.toCaseFolded());
    EXPECT_EQ(folded.size(), qsizetype(names.size())) << c.keys.join('|').toStdString();
    EXPECT_EQ(VnPropertyRowNames(EntriesWithKeys(c.keys)), names) << "the same keys give the same names";
  }
  // Many copies of one key are named in one pass each, not counted up anew.
  const std::vector<QString> many = VnPropertyRowNames(EntriesWithKeys(QStringList(20000, QStringLiteral("k"))));
  EXPECT_EQ(many.back(), QStringLiteral("k (20000)"));
}

// Values are stored quoted and XML-escaped inside native, with rows indented and lines ended by CR
// LF. Inside text a CR becomes &#13; while the LF stays literal. Inside attributes the newline and
// the tab are written as &#10; and &#9;.
TEST(VnPropertiesRows, RowsAreStoredAsTheProjectStoresThem) {
  std::vector<TVnPropertyEntry> entries = EntriesWithKeys({"save", "multi", "tab\tkey"});
  entries[0].Value = QStringLiteral("Save \"%s\" & <quit>?");
  entries[0].Comment = QStringLiteral("%s: file\nname");
  entries[1].Value = QStringLiteral("one\r\ntwo");
  entries[2].Value = QStringLiteral("x");
  pugi::xml_document doc;
  pugi::xml_node stringdata = doc.append_child("stringdata");
  VnAppendPropertyRows(stringdata, entries, VnPropertyRowNames(entries));
  const QByteArray xml = VnXmlSerialize(doc);
  EXPECT_TRUE(xml.contains("<row name=\"save\" comment=\"%s: file&#10;name\">\r\n"
                           "    <native>&quot;Save &quot;%s&quot; &amp; &lt;quit&gt;?&quot;</native>\r\n"))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains("<native>&quot;one&#13;\ntwo&quot;</native>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<row name=\"tab&#9;key\">")) << xml.toStdString();
  // Read back as the program reads rows.
  const pugi::xml_node first = stringdata.child("row");
  // VnRowNative removes the surrounding quotes and undoes the escaping, giving back the original
  // value.
  EXPECT_EQ(VnRowNative(first), entries[0].Value);
  EXPECT_EQ(VnXmlAttr(first, "comment"), entries[0].Comment);
}

// Find prefers a row whose name matches exactly and otherwise takes the first one that matches
// regardless of case. VnRowTranslation removes only the outer quotes, and returns nullopt when the
// lang element is empty or missing.
TEST(VnPropertiesRows, BuildRequestRowsAreFoundByNameAndTranslation) {
  const pugi::xml_document doc = VnTestParse(
      "<stringdata>"
      "<row name=\"Title\"><native>&quot;T&quot;</native><lang id=\"de\">&quot;Titel&quot;</lang>"
      "<lang id=\"fr\" status=\"fuzzy\">&quot;&quot;</lang></row>"
      "<row name=\"title\"><native>&quot;t&quot;</native><lang id=\"de\">&quot;klein&quot;</lang></row>"
      "<row name=\"Open\"><native>&quot;Open&quot;</native><lang id=\"pt_BR\">&quot;Abrir &quot;x&quot;&quot;</lang></row>"
      "</stringdata>");
  const TVnRequestRows rows(doc.child("stringdata"));
  const struct {
    const char *name;
    const char *language;
    std::optional<QString> expected;
  } cases[] = {
      {"Title", "de", QStringLiteral("Titel")},
      {"title", "de", QStringLiteral("klein")},   // the exact name before the one equal regardless of case
      {"TITLE", "de", QStringLiteral("Titel")},   // else the first equal regardless of case
      {"open", "pt_BR", QStringLiteral("Abrir \"x\"")},
      {"Title", "fr", std::nullopt},              // empty: no translation
      {"Title", "it", std::nullopt},              // missing
      {"Close", "de", std::nullopt},              // no such row
  };
  for (const auto &c : cases) {
    const pugi::xml_node row = rows.Find(QString::fromLatin1(c.name));
    EXPECT_EQ(row ? VnRowTranslation(row, QString::fromLatin1(c.language)) : std::nullopt, c.expected)
        << c.name << "/" << c.language;
  }
}

// An options element with no Java settings reads as an empty encoding, BundleName and an empty
// directory.
TEST(VnJavaOptions, ReadsWritesAndCompletesTheScannersSettings) {
  pugi::xml_document doc = VnTestParse("<options><filename>m.properties</filename><keep>x</keep></options>");
  pugi::xml_node options = doc.document_element();
  const TVnJavaOptions shown = VnReadJavaOptions(options);
  EXPECT_EQ(shown, (TVnJavaOptions{QString(), TVnOutputType::BundleName, QString()}));

  const QByteArray before = VnXmlSerialize(doc);
  // output_type is always written, but an empty setting with no element yet is not created, and
  // unrelated children such as keep stay untouched.
  VnWriteJavaOptions(options, {QString(), TVnOutputType::BundleName, QString()});
  EXPECT_EQ(VnXmlText(options.child("output_settings").child("output_type")), QStringLiteral("bundle_name"));
  EXPECT_FALSE(options.child("encodings")) << "an empty setting never written stays unwritten";
  EXPECT_FALSE(options.child("output_settings").child("output_directory"));
  EXPECT_FALSE(VnCompleteJavaOptions(options)) << "an output type that is set is kept";

  const TVnJavaOptions changed{QStringLiteral("UTF-8"), TVnOutputType::Subdirectory, QStringLiteral("out")};
  VnWriteJavaOptions(options, changed);
  EXPECT_EQ(VnReadJavaOptions(options), changed);
  EXPECT_EQ(VnXmlText(options.child("keep")), QStringLiteral("x"));
  EXPECT_NE(VnXmlSerialize(doc), before);

  pugi::xml_document bare = VnTestParse("<options><output_settings><output_directory>o</output_directory>"
                                        "</output_settings></options>");
  // VnCompleteJavaOptions returns true only when it added a missing output_type, and leaves an
  // existing output_directory as it was.
  EXPECT_TRUE(VnCompleteJavaOptions(bare.document_element()));
  EXPECT_EQ(VnXmlText(bare.document_element().child("output_settings").child("output_type")),
            QStringLiteral("bundle_name"));
  EXPECT_EQ(VnXmlText(bare.document_element().child("output_settings").child("output_directory")), QStringLiteral("o"));
}

} // namespace
