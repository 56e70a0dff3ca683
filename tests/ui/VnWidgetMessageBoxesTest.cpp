/*
 * Tests the message box shown by TVnWidgetMessageBoxes. A zero-delay timer runs inside the box's
 * modal loop, notes the window title and clicks a button by its caption. The returned button and
 * the title are then compared with each case's expectations.
 */
#include "ui/widgets/VnWidgetMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using B = TVnMsgButton;

// Shows `message` as the program does; once the box is up, notes its title
// and presses the button captioned `press`.
TVnMsgButton ShowAndPress(const TVnMessage &message, B press, QString &title) {
  // Delay 0 fires once Show's modal loop runs, so the box is already the active modal widget.
  // Captures by reference hold because Show blocks until the box closes.
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    for (QAbstractButton *button : box->buttons())
      if (button->text() == VnButtonCaption(press))
        return button->click();
    // With no button of that caption, rejecting still closes the box, so Show returns instead of
    // waiting.
    box->reject();
  });
  return TVnWidgetMessageBoxes().Show(message);
}

// A non-empty caption becomes the title whatever the type. An empty caption falls back to the
// type's word: Confirm, Error, Warning or Information.
TEST(VnWidgetMessageBoxes, TheTitleIsTheMessagesCaptionOrItsTypes) {
  const struct {
    TVnMsgType type;
    const char *own;
    const char *title;
    TVnMsgButtons offered;
    B press;
  } cases[] = {
      {TVnMsgType::Confirmation, "Delete language", "Delete language", B::Yes | B::No, B::Yes},
      {TVnMsgType::Error, "Error opening", "Error opening", B::Yes | B::No, B::No},
      {TVnMsgType::Confirmation, "", "Confirm", B::Yes | B::No | B::Cancel, B::Cancel},
      {TVnMsgType::Error, "", "Error", B::OK, B::OK},
      {TVnMsgType::Warning, "", "Warning", B::OK, B::OK},
      {TVnMsgType::Information, "", "Information", B::OK, B::OK},
  };
  for (const auto &c : cases) {
    QString title;
    const TVnMessage message{c.type, QStringLiteral("Text"), c.offered, 0, QString::fromLatin1(c.own)};
    // Show must return the pressed button, so for example Cancel among Yes, No and Cancel comes
    // back as Cancel.
    EXPECT_EQ(ShowAndPress(message, c.press, title), c.press) << c.title;
    EXPECT_EQ(title, QLatin1String(c.title));
  }
}

} // namespace
