/*
 * Tests message boxes: VnCautiousAnswer picks the answer that changes least among the offered
 * buttons. TVnScriptedMessageBoxes, while alive, answers VnMessageDlg calls from a queue, records
 * each box and falls back to the cautious answer when the queue is empty. Captions come from
 * VnMessageCaption, and TVnStderrMessageBoxes prints one line per box.
 */
#include "core/VnMessages.h"

#include "core/VnScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

using B = TVnMsgButton;

// The cautious answer is whichever offered button avoids an action: Cancel over No, No over Yes,
// Abort over Retry. With nothing offered it is None.
TEST(VnMessages, CautiousAnswerChangesLeast) {
  const struct {
    TVnMsgButtons offered;
    B answer;
  } cases[] = {
      {B::Yes | B::No | B::Cancel, B::Cancel},
      {B::Yes | B::No, B::No},
      {B::OK | B::Help, B::OK},
      {B::Abort | B::Retry | B::Ignore, B::Abort},
      {B::YesToAll | B::NoToAll, B::NoToAll},
      {TVnMsgButtons(), B::None},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnCautiousAnswer(c.offered), c.answer) << c.offered.toInt();
}

// Queued answers are used in order, one per box, whatever buttons the box offers. Each box is
// recorded with its text, type, buttons and help context.
TEST(VnMessages, ScriptedBoxesAnswerInOrderAndRecordWhatWasShown) {
  TVnScriptedMessageBoxes boxes;
  boxes.Answer(B::Yes);
  boxes.Answer(B::Retry);

  EXPECT_EQ(VnMessageDlg(QStringLiteral("Save changes?"), TVnMsgType::Confirmation,
                         B::Yes | B::No | B::Cancel, 120),
            B::Yes);
  EXPECT_EQ(VnMessageDlg(QStringLiteral("Disk full"), TVnMsgType::Error, B::Abort | B::Retry), B::Retry);
  // The script ran out: the cautious answer, never an accidental Yes.
  EXPECT_EQ(VnMessageDlg(QStringLiteral("Delete all?"), TVnMsgType::Warning, B::Yes | B::No), B::No);

  ASSERT_EQ(boxes.Shown().size(), 3);
  const TVnMessage &first = boxes.Shown()[0];
  EXPECT_EQ(first.Text, QStringLiteral("Save changes?"));
  EXPECT_EQ(first.Type, TVnMsgType::Confirmation);
  EXPECT_EQ(first.Buttons, B::Yes | B::No | B::Cancel);
  EXPECT_EQ(first.HelpContext, 120);
  // Both queued answers were used up by the first two boxes.
  EXPECT_EQ(boxes.PendingAnswers(), 0u);
}

// An inner scripted instance takes over while it lives and, when destroyed, restores the outer
// one, which then records only what was shown after that.
TEST(VnMessages, ScriptedBoxesRestoreThePreviousImplementation) {
  TVnScriptedMessageBoxes outer;
  {
    TVnScriptedMessageBoxes inner;
    VnMessageDlg(QStringLiteral("inner"), TVnMsgType::Information);
    EXPECT_EQ(inner.Shown().size(), 1);
  }
  VnMessageDlg(QStringLiteral("outer"), TVnMsgType::Information);
  ASSERT_EQ(outer.Shown().size(), 1);
  EXPECT_EQ(outer.Shown()[0].Text, QStringLiteral("outer"));
}

// An own caption wins even when it names another type, as "Error" on a Warning; otherwise the type
// gives it, with Confirmation shown as "Confirm".
TEST(VnMessages, ABoxShowsItsOwnCaptionElseItsTypes) {
  const struct {
    TVnMsgType type;
    const char *own; // empty: none given
    const char *shown;
  } cases[] = {
      {TVnMsgType::Warning, "", "Warning"},
      {TVnMsgType::Error, "", "Error"},
      {TVnMsgType::Information, "", "Information"},
      {TVnMsgType::Confirmation, "", "Confirm"},
      {TVnMsgType::Confirmation, "Delete language", "Delete language"},
      {TVnMsgType::Error, "Error opening", "Error opening"},
      {TVnMsgType::Warning, "Error", "Error"},
  };
  TVnScriptedMessageBoxes boxes;
  for (const auto &c : cases) {
    const QString own = QString::fromLatin1(c.own);
    EXPECT_EQ(VnMessageCaption(TVnMessage{c.type, QStringLiteral("text"), B::OK, 0, own}), QLatin1String(c.shown))
        << c.shown;
    // The scripted boxes record what the box would show; the other
    // arguments stay in place when a caption is given.
    VnMessageDlg(QStringLiteral("text"), c.type, B::Yes | B::No, 7, own);
    EXPECT_EQ(boxes.Shown().last().Caption, QLatin1String(c.shown));
    EXPECT_EQ(boxes.Shown().last().Buttons, B::Yes | B::No);
    EXPECT_EQ(boxes.Shown().last().HelpContext, 7);
  }
}

// The line is the type's name, then the own caption in parentheses if one is given, then ": " and
// the text; an own caption equal to the default ("Confirm") is not repeated.
TEST(VnMessages, StderrBoxesNameTheTypeAndAnOwnCaption) {
  const struct {
    TVnMsgType type;
    const char *own;
    const char *line;
  } cases[] = {
      {TVnMsgType::Warning, "", "Warning: Disk almost full\n"},
      {TVnMsgType::Error, "Error opening", "Error (Error opening): Disk almost full\n"},
      {TVnMsgType::Confirmation, "Confirm", "Confirm: Disk almost full\n"},
  };
  TVnStderrMessageBoxes boxes;
  for (const auto &c : cases) {
    // Captures stderr around this one Show, so each line is compared on its own.
    testing::internal::CaptureStderr();
    boxes.Show(TVnMessage{c.type, QStringLiteral("Disk almost full"), B::OK, 0, QString::fromLatin1(c.own)});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

TEST(VnMessages, ButtonCaptions) {
  EXPECT_EQ(VnButtonCaption(B::NoToAll), QStringLiteral("No to All"));
  EXPECT_EQ(VnButtonCaption(B::OK), QStringLiteral("OK"));
  // None has no caption, so it maps to an empty string rather than a label.
  EXPECT_EQ(VnButtonCaption(B::None), QString());
}

} // namespace
