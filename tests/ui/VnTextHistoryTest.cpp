#include "ui/editor/VnTextHistory.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Runs a script of steps on a history that starts from "a": "+x" records x,
// "<" undoes, ">" redoes, "=x" resets to x. Answers what each step shows,
// then "u"/"r" for each direction still open.
QString RunHistory(const QStringList &steps) {
  TVnTextHistory history;
  history.Reset(QStringLiteral("a"));
  QStringList shown;
  for (const QString &step : steps) {
    if (step == QLatin1String("<"))
      shown << history.Undo();
    else if (step == QLatin1String(">"))
      shown << history.Redo();
    else if (step.startsWith(QLatin1Char('=')))
      history.Reset(step.mid(1));
    else
      history.Record(step.mid(1));
  }
  return shown.join(QLatin1Char(' ')) + QLatin1Char('|') + (history.CanUndo() ? QStringLiteral("u") : QString()) +
         (history.CanRedo() ? QStringLiteral("r") : QString());
}

} // namespace

TEST(VnTextHistory, UndoAndRedoWalkTheSnapshots) {
  const struct {
    QStringList Steps;
    const char *Expected;
  } cases[] = {
      {{}, "|"},                                 // one snapshot: nothing to undo
      {{"<", ">"}, "a a|"},                      // and both steps leave the text as it is
      {{"+ab", "+abc", "<", "<"}, "ab a|r"},     // back to the first snapshot, no further
      {{"+ab", "<", ">"}, "a ab|u"},             // redo gives the later text back
      {{"+ab", "+ab", "<"}, "a|r"},              // an unchanged text is no new snapshot
      {{"+ab", "<", "+ax", ">"}, "a ax|u"},      // a new change forgets what could be redone
      {{"+ab", "+abc", "<", "=z", "<"}, "ab z|"}, // a new row starts afresh
  };
  for (const auto &c : cases)
    EXPECT_EQ(RunHistory(c.Steps), QString::fromLatin1(c.Expected)) << c.Steps.join(QLatin1Char(' ')).toStdString();
}

TEST(VnTextHistory, KeepsWithinItsBudgetByLettingTheOldestGo) {
  // A keystroke at a time into a long text: each snapshot is the whole text.
  TVnTextHistory history(10 * 1000);
  QString text(900, QLatin1Char('x'));
  history.Reset(text);
  for (int key = 0; key < 1000; ++key)
    history.Record(text += QLatin1Char('y'));
  EXPECT_LE(history.Size(), 10 * 1000);
  EXPECT_GE(history.UndoCount(), 2u);
  // The newest snapshots stay, so the last keystrokes can still be undone.
  EXPECT_EQ(history.Undo(), text.chopped(1));

  // A text longer than the whole budget is still kept: it is what is shown.
  history.Record(QString(20 * 1000, QLatin1Char('z')));
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Redo(), QString(20 * 1000, QLatin1Char('z')));
}
