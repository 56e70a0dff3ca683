// The file commands' care for the memory through the data module, over the
// test memory: Save and Save As offer the rows with status "removed" to the
// memory and delete them, only after the file was written; Close offers the
// translations of a modified project first. The clear commands of the Project
// menu, which delete removed rows too, are here as well.

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/memory/VnMemoryCommands.h"

#include "core/VnXml.h"

#include "VnTestControlHelpers.h"
#include "VnUiFixture.h"
#include "VnUiTestMemory.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

using B = TVnMsgButton;

const QByteArray kRemovedRows = "<row name=\"a\" status=\"new\"><native>&quot;One&quot;</native>"
                                "<lang id=\"de\">&quot;Eins&quot;</lang></row>"
                                "<row name=\"b\" status=\"removed\"><native>&quot;Two&quot;</native>"
                                "<lang id=\"de\">&quot;Zwei&quot;</lang></row>"
                                "<row name=\"c\" status=\"changed\"><native>&quot;Three&quot;</native></row>";

class VnRemovedRowsTest : public VnUiTest, public TVnProjectListener {
protected:
  /// The project of three rows (one removed) open and modified, the test
  /// memory live.
  TVnDataModule &StartWithRemovedRows() {
    TVnDataModule &data = Start();
    EXPECT_TRUE(data.OpenProject(WriteRows(QStringLiteral("p.v7p"), kRemovedRows)));
    FMemory = VnMakeTestMemoryLive(data);
    data.Project().SetRowValue(2, rfTranslation, QStringLiteral("Drei"));
    return data;
  }
  void ProjectUpdated(TVnUpdateKind kind) override { FHeard.append(int(kind)); }
  /// The help contexts of the messages shown since `from`.
  QList<int> HelpsSince(qsizetype from) const {
    QList<int> helps;
    for (const TVnMessage &message : FMessages.Shown().mid(from))
      helps.append(message.HelpContext);
    return helps;
  }
  bool FileHoldsRemovedRow(const QString &path) {
    return VnTestReadBytes(path).contains("name=\"b\" status=\"removed\"");
  }

  TVnComPtr<IVnTestControl> FMemory;
  QList<int> FHeard;
};

TEST_F(VnRemovedRowsTest, SaveOffersRemovedRowsThenDeletesThemWhateverTheAnswer) {
  struct TCase {
    const char *Name;
    bool SaveAs;
    B Answer;
    int Stores;
    QList<int> Helps; // the question, then what the store tells
  } const cases[] = {
      {"save, no", false, B::No, 0, {hcSaveRemovedRows}},
      {"save, yes", false, B::Yes, 1, {hcSaveRemovedRows, hcTranslationsSaved}},
      {"save as, no", true, B::No, 0, {hcSaveRemovedRows}},
      {"save as, yes", true, B::Yes, 1, {hcSaveRemovedRows, hcTranslationsSaved}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDataModule &data = StartWithRemovedRows();
    const QString path = c.SaveAs ? Path(QStringLiteral("copy.v7p")) : data.Project().FileName();
    if (c.SaveAs)
      FDialogs.Answer({path});
    const qsizetype before = FMessages.Shown().size();
    FMessages.Answer(c.Answer);
    EXPECT_TRUE(c.SaveAs ? data.FileSaveAs() : data.FileSave());
    EXPECT_EQ(HelpsSince(before), c.Helps);
    EXPECT_EQ(FMessages.Shown()[before].Text, QStringLiteral("Do you want to save removed rows to tmx?"));
    EXPECT_EQ(FMessages.Shown()[before].Buttons, B::Yes | B::No | B::Help);
    EXPECT_EQ(VnCalls(FMemory.Get(), opTMStore), c.Stores);
    // The file keeps what was saved; the project lost the rows since.
    EXPECT_TRUE(FileHoldsRemovedRow(path));
    EXPECT_EQ(data.Project().RowCount(), 2);
    EXPECT_EQ(data.Project().GetRowValue(1, rfName), QStringLiteral("c"));
    EXPECT_TRUE(data.Project().Modified());
    EXPECT_TRUE(data.Commands().Action(QStringLiteral("aFileSave"))->isEnabled());
    Stop();
  }
}

TEST_F(VnRemovedRowsTest, AFailedOrCancelledSaveKeepsTheRowsAndAsksNothing) {
  struct TCase {
    const char *Name;
    bool SaveAs;
    qsizetype Errors; // the failure's error box
  } const cases[] = {{"failed save", false, 1}, {"failed save as", true, 1}, {"cancelled save as", true, 0}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDataModule &data = StartWithRemovedRows();
    const QString taken = Path(QStringLiteral("taken.v7p"));
    QDir().mkpath(taken); // a folder: it cannot be written as a file
    if (!c.SaveAs) {
      ASSERT_TRUE(QFile::remove(data.Project().FileName()));
      QDir().mkpath(data.Project().FileName());
    } else if (c.Errors > 0) {
      FDialogs.Answer({taken});
    } else {
      FDialogs.Cancel();
    }
    const qsizetype before = FMessages.Shown().size();
    EXPECT_FALSE(c.SaveAs ? data.FileSaveAs() : data.FileSave());
    EXPECT_EQ(FMessages.Shown().size() - before, c.Errors);
    EXPECT_FALSE(HelpsSince(before).contains(hcSaveRemovedRows));
    EXPECT_EQ(VnCalls(FMemory.Get(), opTMStore), 0);
    EXPECT_EQ(data.Project().RowCount(), 3);
    EXPECT_TRUE(data.Project().Modified());
    EXPECT_EQ(data.Project().FileName(), Path(QStringLiteral("p.v7p")));
    Stop();
    QDir(Path(QStringLiteral("p.v7p"))).removeRecursively();
  }
}

TEST_F(VnRemovedRowsTest, WithoutRemovedRowsSaveAsksNothing) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteProject(QStringLiteral("p.v7p"))));
  data.Project().SetRowValue(0, rfTranslation, QStringLiteral("Hallo"));
  EXPECT_TRUE(data.FileSave());
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  EXPECT_FALSE(data.Project().Modified());
}

TEST_F(VnRemovedRowsTest, CloseOffersAModifiedProjectsTranslationsFirst) {
  struct TCase {
    const char *Name;
    bool Modified;
    QList<B> Answers; // the last one to "Save changes to project p.v7p?"
    int Stores;
    QList<int> Helps;
  } const cases[] = {
      {"declined", true, {B::No, B::No}, 0, {hcSaveToMemoryQuestion, 0}},
      // The translated rows that are not removed: "Eins" and "Drei".
      {"stored", true, {B::Yes, B::OK, B::No}, 2, {hcSaveToMemoryQuestion, hcTranslationsSaved, 0}},
      {"unmodified", false, {}, 0, {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDataModule &data = StartWithRemovedRows();
    if (!c.Modified)
      data.Project().SetModified(false);
    const qsizetype before = FMessages.Shown().size();
    for (B answer : c.Answers)
      FMessages.Answer(answer);
    EXPECT_TRUE(data.FileClose());
    EXPECT_EQ(HelpsSince(before), c.Helps);
    if (c.Modified) {
      EXPECT_TRUE(FMessages.Shown().last().Text.startsWith(QStringLiteral("Save changes to project")));
    }
    EXPECT_EQ(VnCalls(FMemory.Get(), opTMStore), c.Stores);
    EXPECT_FALSE(data.Project().Opened());
    Stop();
  }
}

TEST_F(VnRemovedRowsTest, EachClearCommandNotifiesTheViewsOnce) {
  struct TCase {
    const char *Command;
    const char *Statuses; // of the rows left, in order
  } const cases[] = {
      {"aProjectClearNew", "active removed changed"},
      {"aProjectClearChanged", "new removed active"},
      {"aProjectClearRemoved", "new changed"},
      {"aProjectClearAll", "active active"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Command);
    TVnDataModule &data = Start();
    QAction *action = data.Commands().Action(QLatin1String(c.Command));
    EXPECT_FALSE(action->isEnabled()); // no project yet
    ASSERT_TRUE(data.OpenProject(WriteRows(QStringLiteral("p.v7p"), kRemovedRows)));
    ASSERT_TRUE(action->isEnabled());
    data.Project().AddListener(this);
    FHeard.clear();
    action->trigger();
    data.Project().RemoveListener(this);
    EXPECT_EQ(FHeard, QList<int>{int(TVnUpdateKind::Content)});
    QStringList statuses;
    for (int row = 0; row < data.Project().RowCount(); ++row)
      statuses << data.Project().GetRowValue(row, rfRowStatus);
    EXPECT_EQ(statuses.join(QLatin1Char(' ')), QLatin1String(c.Statuses));
    EXPECT_TRUE(data.Project().Modified());
    EXPECT_TRUE(FMessages.Shown().isEmpty());
    Stop();
  }
}

} // namespace
