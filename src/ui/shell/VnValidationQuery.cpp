/*
 * Turns the first fatal validation issue of a build into go on or stop. With the native-text
 * fallback, the build goes on silently. Otherwise the user gets an error that names the check,
 * either on the row if the grid could show it, or in the target's configuration.
 */
#include "ui/shell/VnValidationQuery.h"

#include "config/VnValidationRuleKeys.h"
#include "core/VnMessages.h"
#include "validation/VnValidationRules.h"

#include <QString>

namespace {

/// The check's name as the messages put it into their sentences: without the
/// final period the catalogue gives every name, which the sentence brings.
QString IssueNameInSentence(int check) {
  // A check outside the rule table is named by its number, so check 99 with fewer rules gives
  // "99".
  if (check < 0 || check >= VnValidationRuleCount)
    return QString::number(check);
  QString name = CheckName(check);
  if (name.endsWith(QLatin1Char('.')))
    name.chop(1);
  return name;
}

} // namespace

bool VnAnswerValidationQuery(int check, int row, bool buildNativeIfFatal, const std::function<bool(int row)> &showRow) {
  if (buildNativeIfFatal)
    return true;
  const QString issue = IssueNameInSentence(check);
  // showRow is skipped when row is -1 or the callback is unset, which sends the message to the
  // configuration wording.
  const bool shown = row >= 0 && showRow && showRow(row);
  if (shown)
    VnMessageDlg(QStringLiteral("A fatal issue prevents from building the localized file. Please fix the following "
                                "issue on the current row: %1.")
                     .arg(issue),
                 TVnMsgType::Error, TVnMsgButton::OK | TVnMsgButton::Help, hcFatalIssueOnRow);
  else
    VnMessageDlg(QStringLiteral("A fatal issue is found in target configuration (%1). Please fix the issue before "
                                "building localized files.")
                     .arg(issue),
                 TVnMsgType::Error, TVnMsgButton::OK | TVnMsgButton::Help, hcFatalIssueInTarget);
  return false;
}
