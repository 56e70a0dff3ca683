/*
 * Tests VnClearRowStatus on the sample project. Each case loads a fresh project, selects the
 * target view, registers the fixture as a listener and runs one clear command. It then checks the
 * returned counts, the status of every string row, the updates heard, and the Modified and
 * Updating flags. The fixture is its own listener, so FHeard collects every update kind reported
 * between AddListener and RemoveListener. A second test checks that repeating the "All" clear
 * finds nothing and leaves the project unmodified.
 */
#include "project/VnClearRowStatus.h"

#include "core/VnXml.h"

#include "VnProjectFixture.h"

#include <gtest/gtest.h>

namespace {

class VnClearRowStatusTest : public ::testing::Test, public TVnProjectListener {
protected:
  // Stores each kind as an int so the list can be compared with a plain QList<int>.
  void ProjectUpdated(TVnUpdateKind kind) override { FHeard.append(int(kind)); }

  // Every string row of the document as "name=status", in document order.
  static QString RowStatuses(TVnV7Project &project) {
    // Walks every target, disabled ones included, and only their stringdata rows, so a command's
    // effect on rows outside the current view still shows; a row without a status prints as
    // "name=".
    QStringList rows;
    for (pugi::xml_node target : project.Root().child("targets").children("target"))
      for (pugi::xml_node row : target.child("stringdata").children("row"))
        rows << VnXmlAttr(row, "name") + QLatin1Char('=') + VnXmlAttr(row, "status");
    return rows.join(QLatin1Char(' '));
  }

  // Cleared before each command so only that command's notifications are compared.
  QList<int> FHeard;
};

// Worked counts: New clears only r0 (new to active); Changed finds nothing; Removed drops r2 and
// t1, so 2; All on view 0 clears r0 and r1 and removes 2; All on view -1 also reaches t0, so 3.
TEST_F(VnClearRowStatusTest, EachCommandChangesItsRowsInOneNotifiedUpdate) {
  const struct {
    TVnClearCommand command;
    int view; // the current target; -1 the all-targets view
    int cleared, removed;
    const char *statuses;
  } cases[] = {
      {TVnClearCommand::New, 0, 1, 0, "r0=active r1= r2=removed d0= t0= t1=removed"},
      {TVnClearCommand::Changed, 0, 0, 0, "r0=new r1= r2=removed d0= t0= t1=removed"},
      // Removed rows go from every target, not only the one shown.
      {TVnClearCommand::Removed, 0, 0, 2, "r0=new r1= d0= t0="},
      {TVnClearCommand::All, 0, 2, 2, "r0=active r1=active d0= t0="},
      // The disabled target's row is not in the all-targets view.
      {TVnClearCommand::All, -1, 3, 2, "r0=active r1=active d0= t0=active"},
      {TVnClearCommand::New, -1, 1, 0, "r0=active r1= r2=removed d0= t0= t1=removed"},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, kVnSampleProject);
    project.Targets().SetItemIndex(c.view);
    project.AddListener(this);
    // Cleared after the view is set and the listener added, so nothing but the command's own
    // updates is recorded.
    FHeard.clear();
    const TVnClearResult result = VnClearRowStatus(project, c.command);
    const QString where = QStringLiteral("command %1, view %2").arg(int(c.command)).arg(c.view);
    EXPECT_EQ(result.StatusesCleared, c.cleared) << where.toStdString();
    EXPECT_EQ(result.RowsRemoved, c.removed) << where.toStdString();
    EXPECT_EQ(RowStatuses(project), QLatin1String(c.statuses)) << where.toStdString();
    // Exactly one Content update is expected even when nothing changes, as in the Changed case
    // with zero counts.
    EXPECT_EQ(FHeard, QList<int>{int(TVnUpdateKind::Content)}) << where.toStdString();
    // Modified only when something was cleared or removed, so the Changed case must leave it
    // false.
    EXPECT_EQ(project.Modified(), c.cleared + c.removed > 0) << where.toStdString();
    // Shows that any update bracket the command opened was closed again.
    EXPECT_FALSE(project.Updating()) << where.toStdString();
    project.RemoveListener(this);
  }
}

TEST_F(VnClearRowStatusTest, ClearingTwiceFindsNothingMore) {
  TVnV7Project project;
  VnLoadProjectText(project, kVnSampleProject);
  VnClearRowStatus(project, TVnClearCommand::All);
  // Reset so the check below reflects only the second clear.
  project.SetModified(false);
  const TVnClearResult again = VnClearRowStatus(project, TVnClearCommand::All);
  EXPECT_EQ(again.StatusesCleared + again.RowsRemoved, 0);
  EXPECT_FALSE(project.Modified());
}

} // namespace
