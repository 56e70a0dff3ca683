// Typing into a 5,000-character translation while it is spell-checked: the
// translation editor as the window has it (history, marks, write-back
// signal), its text checked by the worker after every key. Each iteration
// is one key (a letter, then a Backspace, in turn) up to the moment its
// marks are shown. Reported: "longest_block_ms", the longest time the main
// thread was busy at once (a key, or a result being shown and painted),
// which must stay within 16 ms, and the iteration time itself, from key to
// marks, which must stay within 200 ms.

#include "ui/editor/VnEditorSpelling.h"
#include "ui/editor/VnRichEdit.h"

#include "tools/VnSpellCheckThread.h"

#include "VnSpellBenchTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

/// Runs the main thread's events until the editor's newest text is checked
/// and shown; answers the longest time one round of events took.
double SettleEditor(TVnRichEdit &editor) {
  double longest = 0;
  do {
    QElapsedTimer round;
    round.start();
    QCoreApplication::processEvents();
    longest = std::max(longest, double(round.nsecsElapsed()) / 1e6);
    if (editor.IsSpellRunning())
      QThread::usleep(100); // the worker's time, not the main thread's
  } while (editor.IsSpellRunning());
  QCoreApplication::processEvents(); // the repaint the marks asked for
  return longest;
}

void BM_TypingWhileChecked(benchmark::State &state) {
  QTemporaryDir dir;
  TSpellCheckThread checker(kBenchDictionaries);
  TVnRichEdit editor;
  editor.resize(900, 300);
  editor.show();
  editor.UseSpelling(checker, kBenchDictionaries, dir.filePath(QStringLiteral("words.txt")));
  editor.SetSpellLanguage(QStringLiteral("en"));
  if (editor.SpellLanguage().isEmpty()) {
    state.SkipWithError("no en_US dictionary");
    return;
  }
  editor.SetSpellCheck(true);
  editor.LoadText(state.range(0) ? SpellBenchNonsense() : SpellBenchText());
  editor.ResetHistory();
  SettleEditor(editor);
  // Typing in the middle moves the most marks and lays out the most text.
  QTextCursor middle(editor.document());
  middle.setPosition(2500);
  editor.setTextCursor(middle);

  double longest = 0;
  bool letter = true;
  for (auto _ : state) {
    QElapsedTimer key;
    key.start();
    QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                    letter ? QStringLiteral("a") : QString());
    QCoreApplication::sendEvent(&editor, &press);
    longest = std::max(longest, double(key.nsecsElapsed()) / 1e6);
    longest = std::max(longest, SettleEditor(editor));
    letter = !letter;
  }
  state.counters["longest_block_ms"] = longest;
  state.counters["marks"] = double(editor.Spelling().Marks().size());
}
BENCHMARK(BM_TypingWhileChecked)->ArgName("nonsense")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
