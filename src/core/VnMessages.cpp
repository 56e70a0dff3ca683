/*
 * Every message goes through one installed TVnMessageBoxes, which starts as the stderr writer and
 * can be swapped with VnSetMessageBoxes. VnMessageDlg packs its arguments into a TVnMessage for
 * whichever is installed. The stderr writer prints the type, any caption of the message's own and
 * the text, then answers with VnCautiousAnswer. Type and button captions come from the fixed table
 * and switch here.
 */
#include "core/VnMessages.h"

#include <QTextStream>

#include <array>
#include <utility>

namespace {

TVnStderrMessageBoxes gStderrBoxes;
// Never null: VnSetMessageBoxes maps null back to gStderrBoxes.
TVnMessageBoxes *gBoxes = &gStderrBoxes;

// The order here is VnCautiousAnswer's fallback order: Yes|Retry gives Yes.
const std::array<std::pair<TVnMsgButton, const char *>, 11> kButtonCaptions{{
    {TVnMsgButton::Yes, "Yes"},
    {TVnMsgButton::No, "No"},
    {TVnMsgButton::OK, "OK"},
    {TVnMsgButton::Cancel, "Cancel"},
    {TVnMsgButton::Abort, "Abort"},
    {TVnMsgButton::Retry, "Retry"},
    {TVnMsgButton::Ignore, "Ignore"},
    {TVnMsgButton::All, "All"},
    {TVnMsgButton::NoToAll, "No to All"},
    {TVnMsgButton::YesToAll, "Yes to All"},
    {TVnMsgButton::Help, "Help"},
}};

const char *TypeName(TVnMsgType type) {
  switch (type) {
  case TVnMsgType::Warning: return "Warning";
  case TVnMsgType::Error: return "Error";
  case TVnMsgType::Information: return "Information";
  case TVnMsgType::Confirmation: return "Confirm";
  }
  return "";
}

} // namespace

TVnMsgButton VnCautiousAnswer(TVnMsgButtons buttons) {
  for (TVnMsgButton b : {TVnMsgButton::Cancel, TVnMsgButton::No, TVnMsgButton::OK})
    if (buttons.testFlag(b))
      return b;
  for (const auto &[b, caption] : kButtonCaptions)
    if (buttons.testFlag(b))
      return b;
  // Reached only when no bit of the table's buttons is set.
  return TVnMsgButton::None;
}

TVnMsgButton TVnStderrMessageBoxes::Show(const TVnMessage &message) {
  QTextStream err(stderr);
  err << TypeName(message.Type);
  // A caption of the message's own says what the box is about; keep it.
  if (const QString caption = VnMessageCaption(message); caption != QLatin1String(TypeName(message.Type)))
    err << " (" << caption << ")";
  err << ": " << message.Text << Qt::endl;
  return VnCautiousAnswer(message.Buttons);
}

TVnMessageBoxes *VnSetMessageBoxes(TVnMessageBoxes *boxes) {
  return std::exchange(gBoxes, boxes ? boxes : &gStderrBoxes);
}

TVnMsgButton VnMessageDlg(const QString &text, TVnMsgType type, TVnMsgButtons buttons,
                          int helpContext, const QString &caption) {
  return gBoxes->Show(TVnMessage{type, text, buttons, helpContext, caption});
}

QString VnMessageCaption(const TVnMessage &message) {
  return message.Caption.isEmpty() ? QString::fromLatin1(TypeName(message.Type)) : message.Caption;
}

QString VnButtonCaption(TVnMsgButton button) {
  for (const auto &[b, caption] : kButtonCaptions)
    if (b == button)
      return QString::fromLatin1(caption);
  return {};
}
