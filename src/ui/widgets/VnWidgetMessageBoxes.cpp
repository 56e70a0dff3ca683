/*
 * Shows a message as a modal QMessageBox. Each requested button is added with a role from kRoles,
 * and the clicked widget is mapped back to its TVnMsgButton. Help with a context shows the help
 * page and opens the box again. Closing the box without pressing a listed button gives the
 * cautious answer for the requested buttons.
 */
#include "ui/widgets/VnWidgetMessageBoxes.h"

#include "ui/help/VnHelp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// Buttons are added in this table's order, not in the order of the flags; the role tells Qt where
// the platform style places each button.
const std::vector<std::pair<TVnMsgButton, QMessageBox::ButtonRole>> kRoles{
    {TVnMsgButton::Yes, QMessageBox::YesRole},       {TVnMsgButton::No, QMessageBox::NoRole},
    {TVnMsgButton::OK, QMessageBox::AcceptRole},     {TVnMsgButton::Cancel, QMessageBox::RejectRole},
    {TVnMsgButton::Abort, QMessageBox::RejectRole},  {TVnMsgButton::Retry, QMessageBox::AcceptRole},
    {TVnMsgButton::Ignore, QMessageBox::AcceptRole}, {TVnMsgButton::All, QMessageBox::YesRole},
    {TVnMsgButton::NoToAll, QMessageBox::NoRole},    {TVnMsgButton::YesToAll, QMessageBox::YesRole},
    {TVnMsgButton::Help, QMessageBox::HelpRole},
};

QMessageBox::Icon IconOf(TVnMsgType type) {
  switch (type) {
  case TVnMsgType::Warning: return QMessageBox::Warning;
  case TVnMsgType::Error: return QMessageBox::Critical;
  case TVnMsgType::Information: return QMessageBox::Information;
  case TVnMsgType::Confirmation: return QMessageBox::Question;
  }
  // Reached only for a type outside the four cases above.
  return QMessageBox::NoIcon;
}

} // namespace

TVnMsgButton TVnWidgetMessageBoxes::Show(const TVnMessage &message) {
  QMessageBox box(IconOf(message.Type), VnMessageCaption(message), message.Text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  std::vector<std::pair<QAbstractButton *, TVnMsgButton>> buttons;
  for (const auto &[button, role] : kRoles)
    if (message.Buttons.testFlag(button))
      buttons.emplace_back(box.addButton(VnButtonCaption(button), role), button);
  // With no requested button the box would offer nothing to press, so a plain OK is added and
  // reported as OK.
  if (buttons.empty())
    buttons.emplace_back(box.addButton(QMessageBox::Ok), TVnMsgButton::OK);
  for (;;) {
    box.exec();
    // Stays None when the box was closed without any of the listed buttons.
    TVnMsgButton pressed = TVnMsgButton::None;
    for (const auto &[widget, button] : buttons)
      if (box.clickedButton() == widget)
        pressed = button;
    // Help opens the page of the message's context and asks again.
    if (pressed != TVnMsgButton::Help || message.HelpContext == 0) {
      if (pressed != TVnMsgButton::None)
        return pressed;
      break;
    }
    // The box is the parent, so the help opens over the dialog that stays on screen.
    VnShowHelp(message.HelpContext, &box);
  }
  // Closed with Escape or the title bar: the cautious answer.
  return VnCautiousAnswer(message.Buttons);
}
