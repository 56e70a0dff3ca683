/*
 * Tests the background spell-check worker. Editors register callbacks with AddEditor, and Check
 * hands the worker a text and a language. Results come back through the Qt event loop, which the
 * tests pump with processEvents. A newer text replaces an older one, and removing an editor or
 * destroying the worker must stop any callback to it.
 */
#include "tools/VnSpellCheckThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList kThreadDictionaries{QStringLiteral("/usr/share/hunspell/")};

/// Lets queued results arrive until `done` holds or five seconds pass.
template <typename TDone>
bool SpellWaitFor(TDone done) {
  // processEvents delivers the queued results on this thread, and the 1 ms sleep keeps the loop
  // from spinning. done() is checked once more at the end so that a success at the deadline still
  // counts.
  QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return done();
}

/// Waits until the worker is idle and its last result has had its chance.
void SpellSettle(TSpellCheckThread &thread) {
  SpellWaitFor([&] { return !thread.IsRunning(); });
  // Twenty more rounds after the worker goes idle give a result posted at the end the chance to
  // arrive, so a wrong or extra call shows up.
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
}

QStringList MisspeltTexts(const TVnSpellResult &result) {
  QStringList words;
  for (const TVnSpellWord &word : result.Misspelled)
    words.append(QStringLiteral("%1@%2").arg(word.Word).arg(word.Start));
  return words;
}

// Repeats the misspelt sentence until the text is at least size characters long.
QString LongText(int size) {
  QString text;
  while (text.size() < size)
    text += QStringLiteral("Thiss sentense is checkd word by word. ");
  return text;
}

TEST(VnSpellCheckThread, DeliversTheMisspeltWordsOfTheNewestTextOnly) {
  TSpellCheckThread thread(kThreadDictionaries);
  QList<TVnSpellResult> results;
  const quint64 editor = thread.AddEditor([&](const TVnSpellResult &result) { results.append(result); });
  thread.Check(editor, QStringLiteral("en"), LongText(200000));
  thread.Check(editor, QStringLiteral("en"), QStringLiteral("A helo to the wrld, don't wory"));
  SpellSettle(thread);
  ASSERT_EQ(results.size(), 1) << "a replaced text is abandoned or its result dropped";
  EXPECT_TRUE(results[0].HasDictionary);
  // Starts are UTF-16 offsets: "helo" begins at 2, "wrld" at 14, "wory" at 26, and "don't" passes.
  EXPECT_EQ(MisspeltTexts(results[0]), (QStringList{"helo@2", "wrld@14", "wory@26"}));
}

TEST(VnSpellCheckThread, ServesEveryEditorAndSaysWhenNoDictionaryFits) {
  TSpellCheckThread thread(kThreadDictionaries);
  QStringList heard;
  const quint64 first = thread.AddEditor([&](const TVnSpellResult &r) { heard.append("1:" + MisspeltTexts(r).join(',')); });
  const quint64 second = thread.AddEditor([&](const TVnSpellResult &r) {
    heard.append(QStringLiteral("2:%1").arg(r.HasDictionary ? "dictionary" : "none"));
  });
  thread.Check(first, QStringLiteral("en_US"), QStringLiteral("Fine texxt"));
  // "qq" has no dictionary, so the result says HasDictionary is false.
  thread.Check(second, QStringLiteral("qq"), QStringLiteral("Whatever"));
  SpellSettle(thread);
  // Sorted because the order in which the two editors hear back is not fixed.
  heard.sort();
  EXPECT_EQ(heard, (QStringList{"1:texxt@5", "2:none"}));
}

TEST(VnSpellCheckThread, NeverCallsAnEditorRemovedWhileItsTextIsChecked) {
  TSpellCheckThread thread(kThreadDictionaries);
  // The flag is captured by value in a shared pointer, so the callback can still read it after it
  // is cleared.
  auto alive = std::make_shared<bool>(true);
  int calls = 0;
  // The callback stands for the editor: calling it after removal would touch a destroyed object.
  const quint64 editor = thread.AddEditor([&calls, alive](const TVnSpellResult &) {
    EXPECT_TRUE(*alive) << "a removed editor was called";
    ++calls;
  });
  thread.Check(editor, QStringLiteral("en"), QStringLiteral("Short texxt"));
  ASSERT_TRUE(SpellWaitFor([&] { return !thread.IsRunning(); })); // checked, its result queued
  thread.RemoveEditor(editor);
  *alive = false;
  SpellSettle(thread);
  EXPECT_EQ(calls, 0);

  // Removal under way: the long check is abandoned and the worker is free again.
  const quint64 other = thread.AddEditor([&calls](const TVnSpellResult &) { ++calls; });
  // About a million characters, removed at once; the worker must become idle within the
  // five-second wait.
  thread.Check(other, QStringLiteral("en"), LongText(1 << 20));
  thread.RemoveEditor(other);
  EXPECT_TRUE(SpellWaitFor([&] { return !thread.IsRunning(); }));
  SpellSettle(thread);
  EXPECT_EQ(calls, 0);
}

TEST(VnSpellCheckThread, EndsWhileAMegabyteIsBeingChecked) {
  // Held in a unique_ptr so that its destruction can be timed with reset().
  auto thread = std::make_unique<TSpellCheckThread>(kThreadDictionaries);
  const quint64 editor = thread->AddEditor([](const TVnSpellResult &) { ADD_FAILURE() << "called after its end"; });
  thread->Check(editor, QStringLiteral("en"), LongText(1 << 20));
  QDeadlineTimer deadline(2000);
  thread.reset(); // abandons the check instead of finishing it
  EXPECT_FALSE(deadline.hasExpired());
  // Delivers anything still queued, so a callback after destruction would record a failure.
  QCoreApplication::processEvents();
}

} // namespace
