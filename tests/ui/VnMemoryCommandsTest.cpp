// Batch Translate and Save Translations to Memory through the data module,
// over the test memory: the batch window's run, cancel and failure, and the
// save's question and messages.

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/memory/VnBatchTranslateLiteForm.h"
#include "ui/memory/VnMemoryCommands.h"


#include "VnTestControlHelpers.h"
#include "VnUiFixture.h"
#include "VnUiTestMemory.h"

#include <QAction>
#include <QPushButton>

namespace {

// Fixture whose StartWithMemory opens a fresh project and keeps the live test memory in FMemory,
// so each test can script its replies and count its calls.
class VnMemoryCommandsTest : public VnUiTest {
protected:
  /// A project of three untranslated rows, open, with the test memory live.
  TVnDataModule &StartWithMemory() {
    TVnDataModule &data = Start();
    const QString path = WriteRows(QStringLiteral("p.v7p"), "<row name=\"a\"><native>&quot;One&quot;</native></row>"
                                                            "<row name=\"b\"><native>&quot;Two&quot;</native></row>"
                                                            "<row name=\"c\"><native>&quot;Three&quot;</native></row>");
    // The rest of the setup assumes the project opened, so a failed open shows up here first.
    EXPECT_TRUE(data.OpenProject(path));
    FMemory = VnMakeTestMemoryLive(data);
    // Every lookup gets the same single 100 match, so any row that is looked up ends up as "Eins".
    VnAnswerText(FMemory.Get(), opTMLookup,
                 QStringLiteral("<r><translations><t match=\"100\">Eins</t></translations></r>"));
    return data;
  }
  QString Translation(int row) { return FData->Project().GetRowValue(row, rfTranslation); }

  TVnComPtr<IVnTestControl> FMemory;
};

TEST_F(VnMemoryCommandsTest, BatchTranslateFillsTheRowsAndClosesItsWindow) {
  TVnDataModule &data = StartWithMemory();
  // Only rows 2 and 0 are visible, so row 1 must stay empty after the batch run.
  data.MemoryCommands().VisibleRows = [] { return QList<int>{2, 0}; }; // what the grid shows, in its order
  data.Commands().Action(QStringLiteral("aBatchTranslation"))->trigger();
  EXPECT_EQ(Translation(0), QStringLiteral("Eins"));
  EXPECT_EQ(Translation(1), QString());
  EXPECT_EQ(Translation(2), QStringLiteral("Eins"));
  EXPECT_TRUE(data.Project().Modified());
  // The batch run must end the project's update even though it changed rows.
  EXPECT_FALSE(data.Project().Updating());
  EXPECT_EQ(data.Progress().Text(), QStringLiteral("Ready"));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST_F(VnMemoryCommandsTest, TheBatchWindowStopsOnCancelAndOnAFailure) {
  struct TCase {
    const char *Name;
    bool Cancel;
    int Filled; // rows filled before the run ended
    qsizetype Errors;
  } const cases[] = {{"cancel", true, 1, 0}, {"failure", false, 1, 1}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDataModule &data = StartWithMemory();
    const qsizetype before = FMessages.Shown().size();
    // The window is given all three rows directly, without going through the command.
    TVnBatchTranslateLiteForm form(data, {0, 1, 2}, -1);
    int rows = 0;
    // The first row is left alone; at the second row the run is either cancelled or the memory's
    // reply is broken, so row 1 is never filled.
    form.OnRow = [&] {
      if (++rows < 2)
        return;
      if (c.Cancel)
        form.CancelButton()->click();
      else
        VnAnswerText(FMemory.Get(), opTMLookup, QStringLiteral("<broken"));
    };
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(Translation(0), QStringLiteral("Eins"));
    EXPECT_EQ(Translation(1), QString());
    // Messages are counted from before the run, so earlier messages do not affect the count.
    EXPECT_EQ(FMessages.Shown().size() - before, c.Errors);
    EXPECT_FALSE(data.Project().Updating());
    // Each case calls Start again, so the previous one is stopped first.
    Stop();
  }
}

TEST_F(VnMemoryCommandsTest, SaveAsksAfterABuildAndTellsHowItWent) {
  struct TCase {
    const char *Name;
    TVnMsgButton Answer;
    int StoreAnswer;
    int Stores;
    const char *Told; // the message after the question; empty for none
    int Help;
  } const cases[] = {
      {"declined", TVnMsgButton::No, 0, 0, "", 0},
      {"stored", TVnMsgButton::Yes, 0, 1, "1 translations have been saved", hcTranslationsSaved},
      {"refused", TVnMsgButton::Yes, -3, 1, "There were problems in storing translations", 0},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDataModule &data = StartWithMemory();
    // One translated row, so a successful store reports "1 translations".
    data.Project().SetRowValue(1, rfTranslation, QStringLiteral("Zwei"));
    // A store reply of 0 counts as success, and -3 makes the save report problems.
    VnAnswerInt(FMemory.Get(), opTMStore, c.StoreAnswer);
    const qsizetype before = FMessages.Shown().size();
    // This answer is queued for the question the save asks before storing.
    FMessages.Answer(c.Answer);
    ASSERT_TRUE(data.AskSaveTranslationsToMemory);
    data.AskSaveTranslationsToMemory();
    // Only messages shown by this save are checked: the question first, then at most one report.
    const QList<TVnMessage> shown = FMessages.Shown().mid(before);
    ASSERT_GE(shown.size(), 1);
    EXPECT_EQ(shown[0].HelpContext, hcSaveToMemoryQuestion);
    EXPECT_EQ(VnCalls(FMemory.Get(), opTMStore), c.Stores);
    // An empty Told means the question is the only message.
    ASSERT_EQ(shown.size(), *c.Told ? 2 : 1);
    if (*c.Told) {
      EXPECT_TRUE(shown[1].Text.startsWith(QLatin1String(c.Told))) << shown[1].Text.toStdString();
      EXPECT_EQ(shown[1].HelpContext, c.Help);
    }
    Stop();
  }
}

TEST_F(VnMemoryCommandsTest, NothingIsOfferedWhileNoMemoryIsLive) {
  TVnDataModule &data = StartWithMemory();
  // With the live index at -1, the save shows no message at all, not even the question.
  data.TMManager().SetLiveIndex(-1);
  data.AskSaveTranslationsToMemory();
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

} // namespace
