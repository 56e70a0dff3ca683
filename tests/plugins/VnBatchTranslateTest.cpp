// Batch translation over the test memory and importer: which rows are asked,
// which candidate wins, what the row keeps, and how a run ends.

#include "plugins/VnBatchTranslateControlForm.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "core/VnError.h"
#include "core/VnProgress.h"
#include "project/VnV7Project.h"

#include "VnProjectFixture.h"
#include "VnTestControlHelpers.h"

#include <gtest/gtest.h>

namespace {

// Rows: r0 untranslated; r1 read-only; r2 fuzzy without a translation;
// r3 translated without a status; r4 with no native text.
const char *kBatchProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<xml version="1.0.0.0">
  <targets>
    <target>
      <options><filename>one.txt</filename>
        <encodings><native_encoding><code>en</code></native_encoding></encodings></options>
      <stringdata>
        <row name="r0"><native>&quot;Open&quot;</native><lang id="fr">&quot;Ouvrir&quot;</lang></row>
        <row name="r1" readonly="yes"><native>&quot;Close&quot;</native></row>
        <row name="r2"><native>&quot;Save&quot;</native><lang id="de" status="fuzzy">&quot;&quot;</lang></row>
        <row name="r3"><native>&quot;Quit&quot;</native><lang id="de">&quot;Beenden&quot;</lang></row>
        <row name="r4"><native>&quot;&quot;</native></row>
      </stringdata>
    </target>
  </targets>
  <languages active="0"><language>de</language><language>fr</language></languages>
</xml>
)";

// Builds a lookup answer with one t element per candidate, in the given order; for example
// {{"neu", 100}} gives <r><translations><t match="100">neu</t></translations></r>.
QString Answer(std::initializer_list<std::pair<const char *, int>> candidates) {
  QString document = QStringLiteral("<r><translations>");
  for (const auto &candidate : candidates)
    document += QStringLiteral("<t match=\"%1\">%2</t>").arg(candidate.second).arg(QLatin1String(candidate.first));
  return document + QStringLiteral("</translations></r>");
}

/// A project with the rows above, a live test memory and one connected test importer.
struct TBatchFixture {
  TVnV7Project Project;
  TVnTMManager Memories;
  TVnImporterManager Importers;
  TVnComPtr<IVnTestControl> Memory;
  TVnComPtr<IVnTestControl> Importer;

  TBatchFixture() {
    VnLoadProjectText(Project, kBatchProject);
    VnRegisterServer(QStringLiteral(VN_TEST_TM_PLUGIN));
    VnRegisterServer(QStringLiteral(VN_TEST_IMPORTER_PLUGIN));
    TVnTMConfig &memory = Memories.AddConfig();
    memory.ClassId = VnGuidText(CLSID_VnTestTM);
    memory.CreateObject();
    // Entry 0 is made live, so every lookup of a run goes to this memory.
    Memories.SetLiveIndex(0);
    Memory = VnControlOf(memory.Memory());
    TVnImporterConfig &importer = Importers.AddConfig();
    importer.ClassId = VnGuidText(CLSID_VnTestImporter);
    importer.CreateObject();
    // Enabled through the manager rather than the field, so the importer is connected for the run.
    Importers.SetEnabled(importer, true);
    Importer = VnControlOf(importer.Importer());
  }

  TVnBatchCounts Run(TVnBatchOptions options = {}) {
    TVnBatchTranslateControlForm batch(Project, Memories, Importers, options);
    // All five rows are offered; which of them reach a source is up to the batch.
    return batch.TranslateRows({0, 1, 2, 3, 4});
  }
  QString Field(int row, TVnRowField field) { return Project.GetRowValue(row, field); }
};

TEST(VnBatchTranslate, FillsOnlyRowsWithoutTranslationOrStatusUnlessOverwriteIsOn) {
  struct TCase {
    bool Overwrite;
    const char *Expected[5]; // the translation of each row after the run
  } const cases[] = {
      {false, {"neu", "", "", "Beenden", ""}},
      {true, {"neu", "", "neu", "neu", ""}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Overwrite ? "overwrite" : "fill only");
    TBatchFixture f;
    // The project's active language is de (index 0), so r0, which has only a French text, counts
    // as untranslated.
    VnAnswerText(f.Memory.Get(), opTMLookup, Answer({{"neu", 100}}));
    TVnBatchOptions options;
    options.Overwrite = c.Overwrite;
    const TVnBatchCounts counts = f.Run(options);
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(f.Field(row, rfTranslation), QString::fromUtf8(c.Expected[row])) << "row " << row;
    // A 100 match stores the status "auto".
    EXPECT_EQ(f.Field(0, rfTransStatus), QStringLiteral("auto"));
    // Rows counts every row offered, whether or not it was asked.
    EXPECT_EQ(counts.Rows, 5);
    // The read-only row and the row without native text never reach a source.
    EXPECT_EQ(VnCalls(f.Memory.Get(), opTMLookup), c.Overwrite ? 3 : 1);
    EXPECT_EQ(VnCalls(f.Importer.Get(), opImpTranslate), c.Overwrite ? 3 : 1);
    EXPECT_EQ(counts.Filled, c.Overwrite ? 3 : 1);
  }
}

TEST(VnBatchTranslate, TheHighestMatchWinsAndTiesGoToTheFirstAnswer) {
  struct TCase {
    const char *Name;
    QString MemoryAnswer;
    QString ImporterAnswer;
    const char *Translation;
    const char *Status;
  } const cases[] = {
      {"sorted text does not matter", Answer({{"b", 80}}), Answer({{"a", 90}}), "a", "fuzzy"},
      {"a reviewed match beats an exact one", Answer({{"x", 100}}), Answer({{"y", 200}}), "y", "translated"},
      {"a tie goes to the memory", Answer({{"m", 100}}), Answer({{"i", 100}}), "m", "auto"},
      {"within one answer, the first", Answer({}), Answer({{"p", 75}, {"q", 75}}), "p", "fuzzy"},
      {"a match far out of range counts as 200", Answer({{"w", 99999}}), Answer({{"v", 150}}), "w", "translated"},
      {"an unreadable match counts as exact", Answer({}), QStringLiteral("<r><translations><t match=\"x\">u</t>"
                                                                         "</translations></r>"),
       "u", "auto"},
      {"no candidates leave the row", Answer({}), Answer({}), "", ""},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TBatchFixture f;
    VnAnswerText(f.Memory.Get(), opTMLookup, c.MemoryAnswer);
    VnAnswerText(f.Importer.Get(), opImpTranslate, c.ImporterAnswer);
    TVnBatchTranslateControlForm batch(f.Project, f.Memories, f.Importers, {});
    batch.TranslateRows({0});
    EXPECT_EQ(f.Field(0, rfTranslation), QLatin1String(c.Translation));
    EXPECT_EQ(f.Field(0, rfTransStatus), QLatin1String(c.Status));
  }
}

TEST(VnBatchTranslate, ACandidateEqualToTheTranslationChangesNothing) {
  TBatchFixture f;
  // With overwrite on, r3's candidate equals its stored "Beenden": it is found, but nothing is
  // written, not even a status.
  VnAnswerText(f.Memory.Get(), opTMLookup, Answer({{"Beenden", 80}}));
  TVnBatchOptions options;
  options.Overwrite = true;
  TVnBatchTranslateControlForm batch(f.Project, f.Memories, f.Importers, options);
  const TVnBatchCounts counts = batch.TranslateRows({3});
  EXPECT_EQ(f.Field(3, rfTranslation), QStringLiteral("Beenden"));
  EXPECT_EQ(f.Field(3, rfTransStatus), QString());
  EXPECT_EQ(counts.Found, 1);
  EXPECT_EQ(counts.Filled, 0);
}

TEST(VnBatchTranslate, AsksForThePivotLanguageUnlessProjectLanguagesAreOverridden) {
  struct TCase {
    int Pivot;
    bool Override;
    const char *Sent;
  } const cases[] = {{1, false, "Ouvrir"}, {1, true, "Open"}, {-1, false, "Open"}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Sent);
    TBatchFixture f;
    TVnBatchOptions options;
    options.PivotIndex = c.Pivot;
    options.OverrideProjectLangs = c.Override;
    TVnBatchTranslateControlForm batch(f.Project, f.Memories, f.Importers, options);
    batch.TranslateRows({0});
    EXPECT_EQ(VnLastArguments(f.Memory.Get(), opTMLookup), QLatin1String(c.Sent) + QStringLiteral("|0"));
    // The importer also gets the row name as its context, hence "|r0|0".
    EXPECT_EQ(VnLastArguments(f.Importer.Get(), opImpTranslate), QLatin1String(c.Sent) + QStringLiteral("|r0|0"));
  }
}

TEST(VnBatchTranslate, AnUnreadableAnswerStopsTheRunKeepingEarlierRows) {
  TBatchFixture f;
  TVnProgress progress;
  VnAnswerText(f.Memory.Get(), opTMLookup, Answer({{"neu", 100}}));
  TVnBatchOptions options;
  options.Overwrite = true;
  TVnBatchTranslateControlForm batch(f.Project, f.Memories, f.Importers, options, &progress);
  int rows = 0;
  // OnRow runs before each row is asked: the second call comes before row 2, so row 2 reads the
  // broken answer while row 0 keeps "neu".
  batch.OnRow = [&] {
    if (++rows == 2)
      VnAnswerText(f.Memory.Get(), opTMLookup, QStringLiteral("not a document"));
  };
  try {
    batch.TranslateRows({0, 2, 3});
    FAIL() << "the unreadable answer was taken";
  } catch (const EVnError &error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("not a document"))) << error.Message().toStdString();
  }
  EXPECT_EQ(f.Field(0, rfTranslation), QStringLiteral("neu"));
  EXPECT_EQ(f.Field(2, rfTranslation), QString());
  // Even when the run ends with an error, the progress is reset to "Ready" and 0 percent.
  EXPECT_EQ(progress.Text(), QStringLiteral("Ready"));
  EXPECT_EQ(progress.Percent(), 0);
}

TEST(VnBatchTranslate, CancelStopsBeforeTheNextRow) {
  TBatchFixture f;
  VnAnswerText(f.Memory.Get(), opTMLookup, Answer({{"neu", 100}}));
  TVnBatchOptions options;
  options.Overwrite = true;
  TVnBatchTranslateControlForm batch(f.Project, f.Memories, f.Importers, options);
  batch.OnRow = [&] {
    // After row 0's lookup the count is 1, so the cancel takes effect before row 2, and only row 0
    // is filled.
    if (VnCalls(f.Memory.Get(), opTMLookup) == 1)
      batch.RequestCancel();
  };
  const TVnBatchCounts counts = batch.TranslateRows({0, 2, 3});
  EXPECT_TRUE(counts.Cancelled);
  EXPECT_EQ(counts.Filled, 1);
  EXPECT_EQ(f.Field(2, rfTranslation), QString());
}

} // namespace
