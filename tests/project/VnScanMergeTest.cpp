#include "project/VnScanMerge.h"

#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

/// A target's stringdata or a scan result from a compact form: rows
/// separated by ";", each "name=native" with an optional "@status".
QByteArray Rows(const char *compact) {
  QByteArray xml;
  for (const QString &row : QString::fromUtf8(compact).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList statusParts = row.split(QLatin1Char('@'));
    const QStringList parts = statusParts[0].split(QLatin1Char('='));
    xml += "<row name=\"" + parts[0].toUtf8() + "\"";
    if (statusParts.size() > 1)
      xml += " status=\"" + statusParts[1].toUtf8() + "\"";
    xml += "><native>&quot;" + parts.value(1).toUtf8() + "&quot;</native></row>";
  }
  return xml;
}

/// The target's rows as "name=native@status", in order.
QString Shown(pugi::xml_node stringdata) {
  QStringList rows;
  for (pugi::xml_node row = stringdata.first_child(); row; row = row.next_sibling())
    rows << QStringLiteral("%1=%2@%3")
                .arg(VnXmlAttr(row, "name"), VnXmlText(row.child("native")).mid(1).chopped(1),
                     VnXmlAttr(row, "status"));
  return rows.join(QLatin1Char(';'));
}

TEST(VnScanMerge, RowsTakeTheScannersOrderAndStatusesAsTheyChanged) {
  const struct {
    const char *Project, *Scanned, *Expected;
    int New, Changed, Removed;
    bool AllowClear;
  } cases[] = {
      // A new row takes the scanner's place; a missing one is marked removed.
      {"a=A;c=C", "a=A;b=B", "a=A@;b=B@new;c=C@removed", 1, 0, 1, false},
      // The scanner's order wins: rows trade places.
      {"a=A;b=B;c=C", "c=C;a=A;b=B", "c=C@;a=A@;b=B@", 0, 0, 0, false},
      // A row the scanner no longer returns trades places with the rows after it.
      {"a=A;x=X;b=B", "a=A;b=B", "a=A@;b=B@;x=X@removed", 0, 0, 1, false},
      // A changed native text; a row returned again after it was removed.
      {"a=A@active;b=B@removed", "a=A2;b=B", "a=A2@changed;b=B@new", 1, 1, 0, false},
      // Unchanged rows become active again when that is allowed.
      {"a=A@new;b=B@changed", "a=A;b=B", "a=A@active;b=B@active", 0, 0, 0, true},
      {"a=A@new", "a=A", "a=A@new", 0, 0, 0, false},
      // Names match regardless of case; the second project row of one name
      // is never matched, the second result row never added.
      {"a=A;A=A2", "A=A;a=X", "a=A@;A=A2@removed", 0, 0, 1, false},
  };
  for (const auto &c : cases) {
    pugi::xml_document project = VnTestParse(("<stringdata>" + Rows(c.Project) + "</stringdata>").constData());
    pugi::xml_document scan =
        VnTestParse(("<result><stringdata>" + Rows(c.Scanned) + "</stringdata></result>").constData());
    TVnScanMergeRules rules;
    rules.AllowClearRowStatus = c.AllowClear;
    rules.Today = QStringLiteral("12/13/26");
    const TVnScanMergeResult merged = VnMergeScanRows(project.child("stringdata"), scan.child("result"), rules);
    EXPECT_EQ(Shown(project.child("stringdata")).toStdString(), c.Expected) << c.Project << " <- " << c.Scanned;
    EXPECT_EQ(merged.New, c.New) << c.Project << " <- " << c.Scanned;
    EXPECT_EQ(merged.Changed, c.Changed) << c.Project << " <- " << c.Scanned;
    EXPECT_EQ(merged.Removed, c.Removed) << c.Project << " <- " << c.Scanned;
  }
}

TEST(VnScanMerge, NotesTranslationsCommentsAndComponentData) {
  pugi::xml_document project = VnTestParse(
      "<stringdata><row name=\"a\" editor=\"x\" maxchar=\"20\"><native>&quot;Old&quot;</native>"
      "<lang id=\"de\">&quot;Mein&quot;</lang><lang id=\"fr\">&quot;&quot;</lang></row></stringdata>");
  pugi::xml_document scan = VnTestParse(
      "<result><stringdata><group><row name=\"a\" comment=\"c\" formname=\"F\"><native>&quot;New&quot;</native>"
      "<lang id=\"de\">&quot;Sein&quot;</lang><lang id=\"fr\">&quot;Neu&quot;</lang>"
      "<lang id=\"it\">&quot;Nuovo&quot;</lang></row><row name=\"b\"><native>&quot;B&quot;</native></row>"
      "<row name=\"B\"><native>&quot;dup&quot;</native></row><row><native>&quot;?&quot;</native></row>"
      "</group></stringdata>"
      "<customdata><row name=\"z\"/></customdata></result>");
  TVnScanMergeRules rules;
  rules.Today = QStringLiteral("12/13/26");
  const TVnScanMergeResult merged = VnMergeScanRows(project.child("stringdata"), scan.child("result"), rules);
  const pugi::xml_node row = project.child("stringdata").child("row");
  // The old native text is noted with its quotes; rows at any depth count,
  // custom data never; the duplicate is named.
  EXPECT_EQ(VnXmlAttr(row, "editor"), QStringLiteral("x[Old value 12/13/26] \"Old\""));
  EXPECT_EQ(merged.Total, 4);
  EXPECT_EQ(merged.Duplicates, QStringList{QStringLiteral("B")}); // new rows are one key regardless of case too
  EXPECT_EQ(merged.Nameless, 1);
  EXPECT_EQ(Shown(project.child("stringdata")), QStringLiteral("a=New@changed;b=B@new"));
  // Only empty translations are overwritten by default; a missing one is added.
  QStringList langs;
  for (pugi::xml_node lang = row.child("lang"); lang; lang = lang.next_sibling("lang"))
    langs << VnXmlAttr(lang, "id") + QLatin1Char('=') + VnXmlText(lang);
  EXPECT_EQ(langs.join(' '), QStringLiteral("de=\"Mein\" fr=\"Neu\" it=\"Nuovo\""));
  // The comment and component data come over; a maximum length the scanner
  // does not send stays the translators'.
  EXPECT_EQ(VnXmlAttr(row, "comment"), QStringLiteral("c"));
  EXPECT_EQ(VnXmlAttr(row, "formname"), QStringLiteral("F"));
  EXPECT_EQ(VnXmlAttr(row, "maxchar"), QStringLiteral("20"));
  EXPECT_TRUE(merged.Modified);

  // Never: translations stay; Always: every one is replaced. A rescan of
  // what is already there changes nothing.
  for (const auto overwrite : {TVnOverwriteTranslations::Never, TVnOverwriteTranslations::Always}) {
    pugi::xml_document again = VnTestParse(
        "<stringdata><row name=\"a\"><native>&quot;N&quot;</native><lang id=\"de\">&quot;Mein&quot;</lang></row>"
        "</stringdata>");
    pugi::xml_document rescan = VnTestParse(
        "<r><stringdata><row name=\"a\"><native>&quot;N&quot;</native><lang id=\"de\">&quot;Sein&quot;</lang></row>"
        "</stringdata></r>");
    rules.Overwrite = overwrite;
    const TVnScanMergeResult result = VnMergeScanRows(again.child("stringdata"), rescan.child("r"), rules);
    EXPECT_EQ(VnXmlText(again.child("stringdata").child("row").child("lang")),
              overwrite == TVnOverwriteTranslations::Never ? QStringLiteral("\"Mein\"") : QStringLiteral("\"Sein\""));
    EXPECT_EQ(result.Modified, overwrite == TVnOverwriteTranslations::Always);
    EXPECT_FALSE(VnMergeScanRows(again.child("stringdata"), rescan.child("r"), rules).Modified);
  }
}

} // namespace
