#include "ui/editor/VnEditorSpelling.h"
#include "ui/editor/VnRichEdit.h"

#include "tools/VnPersonalWords.h"
#include "tools/VnSpellCheckThread.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QThread>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList kSystemDictionaries{QStringLiteral("/usr/share/hunspell/")};

/// Types `keys` into `editor`: letters, "<" for Backspace, "^z" for Ctrl+Z,
/// "^Z" for Ctrl+Shift+Z.
void Type(TVnRichEdit &editor, const QString &keys) {
  for (qsizetype i = 0; i < keys.size(); ++i) {
    if (keys[i] == QLatin1Char('<'))
      QTest::keyClick(&editor, Qt::Key_Backspace);
    else if (keys[i] == QLatin1Char('^') && i + 1 < keys.size())
      QTest::keyClick(&editor, Qt::Key_Z,
                      keys[++i] == QLatin1Char('z') ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    else
      QTest::keyClicks(&editor, QString(keys[i]));
  }
}

TEST(VnRichEdit, HistoryAndMaximumLengthAsTyped) {
  const struct {
    const char *Loaded;
    int MaxLength;
    const char *Keys;
    const char *Shown;
    const char *Steps; // "u"/"r" for the directions still open
  } cases[] = {
      {"ab", -1, "^z", "ab", ""},             // undo with one snapshot does nothing
      {"ab", -1, "cd^z", "abc", "ur"},        // a snapshot per key
      {"ab", -1, "cd^z^z^Z", "abc", "ur"},    // redo steps forward again
      {"ab", -1, "c^zx", "abx", "u"},         // typing after an undo forgets the redo
      {"ab", 3, "cd", "abc", "u"},            // one character past the limit: refused
      {"ab", 3, "cd^z", "ab", "r"},           // and the refused one is no snapshot
      {"abcdef", 3, "x", "abcdef", ""},       // a text over the limit grows no more
      {"abcdef", 3, "<<x", "abcd", "u"},      // but shrinks key by key, never to grow again past the limit
      {"abcdef", 3, "<<<<<xyz", "axy", "u"},  // under the limit it grows up to it
  };
  for (const auto &c : cases) {
    TVnRichEdit editor;
    editor.LoadText(QString::fromUtf8(c.Loaded));
    editor.ResetHistory();
    editor.SetMaxLength(c.MaxLength);
    editor.moveCursor(QTextCursor::End);
    Type(editor, QString::fromUtf8(c.Keys));
    const QString steps = QString(editor.CanUndo() ? QStringLiteral("u") : QString()) +
                          (editor.CanRedo() ? QStringLiteral("r") : QString());
    EXPECT_EQ(editor.toPlainText().toStdString(), c.Shown) << c.Loaded << " " << c.Keys;
    EXPECT_EQ(steps.toStdString(), c.Steps) << c.Loaded << " " << c.Keys;
  }
}

TEST(VnRichEdit, APasteIsOneStepAndLoadingIsNeverRefused) {
  TVnRichEdit editor;
  QSignalSpy changes(&editor, &TVnRichEdit::Change2);
  editor.SetMaxLength(4);
  editor.LoadText(QStringLiteral("longer than four"));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("longer than four"));
  editor.ResetHistory();
  // A paste past the limit is refused whole, and reported as no change.
  editor.moveCursor(QTextCursor::End);
  const int before = int(changes.count());
  editor.insertPlainText(QStringLiteral(" and more"));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("longer than four"));
  EXPECT_EQ(changes.count(), before);
  // A paste of several lines is one snapshot; undo gives back the text and
  // puts the caret where the change was.
  editor.SetMaxLength(-1);
  editor.moveCursor(QTextCursor::Start);
  editor.insertPlainText(QStringLiteral("one\ntwo\u00A0"));
  ASSERT_EQ(editor.RawText(), QStringLiteral("one\u2029two\u00A0longer than four"));
  editor.Undo();
  EXPECT_EQ(editor.RawText(), QStringLiteral("longer than four"));
  EXPECT_EQ(editor.textCursor().position(), 0);
  editor.Redo();
  EXPECT_EQ(editor.RawText(), QStringLiteral("one\u2029two\u00A0longer than four"));
  EXPECT_EQ(editor.textCursor().position(), 8);
  // A read-only editor keeps no history.
  editor.setReadOnly(true);
  editor.LoadText(QStringLiteral("shown"));
  editor.Undo();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("shown"));
}

TEST(VnRichEdit, HintsSayWhatTheMouseIsOver) {
  TVnRichEdit editor;
  editor.resize(400, 100);
  editor.show(); // laid out, as the mouse sees it
  editor.LoadText(QStringLiteral("see Other row here"));
  editor.FormatLink(4, 13, QStringLiteral("ctx"));
  const auto hintAt = [&](int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    const QPoint at = editor.cursorRect(cursor).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, at, editor.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor.viewport(), &help);
    return QToolTip::text();
  };
  EXPECT_EQ(hintAt(6), QStringLiteral("Double-click to open this link"));
  EXPECT_TRUE(hintAt(15).startsWith(QStringLiteral("Write your translation here."))) << hintAt(15).toStdString();
  ASSERT_TRUE(editor.LinkAt(4));
  EXPECT_EQ(editor.LinkAt(4)->Target, QStringLiteral("ctx"));
  EXPECT_FALSE(editor.LinkAt(13));
  // A double click on the link selects it and asks for it to be followed.
  QSignalSpy clicks(&editor, &TVnRichEdit::URLClick);
  QTextCursor inside(editor.document());
  inside.setPosition(7);
  QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(inside).center());
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0][1].toString(), QStringLiteral("Other row"));
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("Other row"));
}

/// Lets queued results arrive until `done` holds or ten seconds pass.
template <typename TDone> bool WaitFor(TDone done) {
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return done();
}

/// The ranges drawn with a wavy underline, as "start+length".
QStringList WavyRanges(const TVnRichEdit &editor) {
  QStringList ranges;
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
      if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
        ranges << QStringLiteral("%1+%2").arg(block.position() + range.start).arg(range.length);
  return ranges;
}

QStringList MarkedWords(TVnRichEdit &editor) {
  QStringList words;
  for (const TVnSpellWord &word : editor.Spelling().Marks())
    words << QStringLiteral("%1@%2").arg(word.Word).arg(word.Start);
  return words;
}

class VnRichEditSpelling : public ::testing::Test {
protected:
  void SetUp() override {
    FEditor.UseSpelling(FChecker, kSystemDictionaries, FDir.filePath(QStringLiteral("own.txt")));
    FEditor.SetSpellLanguage(QStringLiteral("en"));
    ASSERT_FALSE(FEditor.SpellLanguage().isEmpty()) << "scripts/install-deps installs the en_US dictionary";
    FEditor.SetSpellCheck(true);
  }
  /// Shows `text` and waits for its check.
  QStringList Check(const QString &text) {
    QSignalSpy finished(&FEditor, &TVnRichEdit::SpellerFinished);
    FEditor.LoadText(text);
    EXPECT_TRUE(WaitFor([&] { return !finished.isEmpty() && !FEditor.IsSpellRunning(); }));
    return MarkedWords(FEditor);
  }

  QTemporaryDir FDir;
  TSpellCheckThread FChecker{kSystemDictionaries};
  TVnRichEdit FEditor;
};

TEST_F(VnRichEditSpelling, MisspeltWordsAreMarkedApartFromTheTextItsHistoryAndModifiedFlag) {
  EXPECT_EQ(FEditor.SpellLanguage(), QStringLiteral("en_US"));
  QSignalSpy checked(&FEditor, &TVnRichEdit::SpellerFinished);
  FEditor.LoadText(QStringLiteral("Ths don't wrk, a"));
  FEditor.ResetHistory();
  FEditor.document()->setModified(false);
  ASSERT_TRUE(WaitFor([&] { return !checked.isEmpty() && !FEditor.IsSpellRunning(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(MarkedWords(FEditor).join(' '), QStringLiteral("Ths@0 wrk@10"));
  EXPECT_EQ(WavyRanges(FEditor).join(' '), QStringLiteral("0+3 10+3"));
  EXPECT_EQ(FEditor.RawText(), QStringLiteral("Ths don't wrk, a"));
  EXPECT_FALSE(FEditor.CanUndo());
  EXPECT_FALSE(FEditor.document()->isModified());
  // Typing moves the marks along with their words, and drops the one it changes.
  FEditor.moveCursor(QTextCursor::Start);
  FEditor.insertPlainText(QStringLiteral("\n"));
  EXPECT_EQ(WavyRanges(FEditor).join(' '), QStringLiteral("1+3 11+3"));
  QTextCursor inWord(FEditor.document());
  inWord.setPosition(12);
  inWord.insertText(QStringLiteral("o"));
  EXPECT_EQ(WavyRanges(FEditor).join(' '), QStringLiteral("1+3"));
  // Words of links and protected fragments are program text, never marked.
  FEditor.LoadText(QStringLiteral("Ths zzyzx"));
  FEditor.FormatLink(4, 9, QStringLiteral("r"));
  QSignalSpy finished(&FEditor, &TVnRichEdit::SpellerFinished);
  FEditor.insertPlainText(QStringLiteral(" "));
  ASSERT_TRUE(WaitFor([&] { return !finished.isEmpty(); }));
  EXPECT_EQ(MarkedWords(FEditor).join(' '), QStringLiteral("Ths@1")); // typed at the start
  // Switched off, no marks; without a dictionary for the language, none either.
  FEditor.SetSpellCheck(false);
  EXPECT_TRUE(WavyRanges(FEditor).isEmpty());
  FEditor.SetSpellCheck(true);
  FEditor.SetSpellLanguage(QStringLiteral("xx"));
  EXPECT_TRUE(FEditor.SpellLanguage().isEmpty());
  EXPECT_TRUE(WavyRanges(FEditor).isEmpty());
}

TEST_F(VnRichEditSpelling, TheMenuProposesWordsAndAWordAddedIsGoodFromThenOn) {
  ASSERT_EQ(Check(QStringLiteral("A smalll Vantriax")).join(' '), QStringLiteral("smalll@2 Vantriax@9"));
  QMenu menu;
  menu.addAction(QStringLiteral("Copy"));
  FEditor.Spelling().AddMenuActions(menu, 4);
  QStringList captions;
  for (QAction *action : menu.actions())
    captions << action->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("small"))) << captions.join('|').toStdString();
  EXPECT_TRUE(captions.contains(QStringLiteral("Add to dictionary")));
  EXPECT_EQ(captions.last(), QStringLiteral("Copy"));
  // Taking a proposal is an edit like typing.
  FEditor.ResetHistory();
  for (QAction *action : menu.actions())
    if (action->text() == QLatin1String("small"))
      action->trigger();
  EXPECT_EQ(FEditor.toPlainText(), QStringLiteral("A small Vantriax"));
  EXPECT_TRUE(FEditor.CanUndo());
  // A word added is written to the list and no longer marked, here or in a
  // text checked later.
  QSignalSpy finished(&FEditor, &TVnRichEdit::SpellerFinished);
  FEditor.Spelling().AddToDictionary(QStringLiteral("Vantriax"));
  ASSERT_TRUE(WaitFor([&] { return !finished.isEmpty() && !FEditor.IsSpellRunning(); }));
  EXPECT_TRUE(MarkedWords(FEditor).isEmpty()) << MarkedWords(FEditor).join(' ').toStdString();
  EXPECT_EQ(VnReadPersonalWords(FDir.filePath(QStringLiteral("own.txt"))), QStringList{QStringLiteral("Vantriax")});
  EXPECT_EQ(Check(QStringLiteral("Vantriax again")).join(' '), QString());
  // Nothing is offered where no word is marked.
  QMenu plain;
  FEditor.Spelling().AddMenuActions(plain, 10);
  EXPECT_TRUE(plain.actions().isEmpty());
}

TEST_F(VnRichEditSpelling, HostileTextsAndAnEditorGoneMidCheckAreSurvived) {
  // A word longer than the engine takes, right-to-left text, combining marks,
  // surrogate pairs: checked without harm.
  const QString hostile = QString(300, QLatin1Char('q')) + QStringLiteral(" \u05E9\u05DC\u05D5\u05DD e\u0301te \U0001D400bc");
  const QStringList marks = Check(hostile);
  EXPECT_TRUE(marks.contains(QStringLiteral("%1@0").arg(QString(300, QLatin1Char('q')))));
  // A 1 MB paste, then the editor is destroyed while its text is checked.
  QString big;
  while (big.size() < 1024 * 1024)
    big += QStringLiteral("Thiss sentense is checkd. ");
  auto doomed = std::make_unique<TVnRichEdit>();
  doomed->UseSpelling(FChecker, kSystemDictionaries, FDir.filePath(QStringLiteral("own.txt")));
  doomed->SetSpellLanguage(QStringLiteral("en_US"));
  doomed->SetSpellCheck(true);
  doomed->insertPlainText(big);
  EXPECT_TRUE(doomed->IsSpellRunning());
  doomed.reset();
  // The worker is still usable for the editors that remain.
  EXPECT_EQ(Check(QStringLiteral("Fine wrds")).join(' '), QStringLiteral("wrds@5"));
}

} // namespace
