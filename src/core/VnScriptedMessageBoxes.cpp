/*
 * Swaps itself in as the message boxes when built and restores the previous ones when destroyed,
 * recording each message with the caption the real box would show.
 */
#include "core/VnScriptedMessageBoxes.h"

TVnScriptedMessageBoxes::TVnScriptedMessageBoxes() : FPrevious(VnSetMessageBoxes(this)) {}

TVnScriptedMessageBoxes::~TVnScriptedMessageBoxes() { VnSetMessageBoxes(FPrevious); }

TVnMsgButton TVnScriptedMessageBoxes::Show(const TVnMessage &message) {
  FShown.append(message);
  FShown.last().Caption = VnMessageCaption(message);
  if (FAnswers.empty())
    return VnCautiousAnswer(message.Buttons);
  TVnMsgButton answer = FAnswers.front();
  FAnswers.pop_front();
  return answer;
}
