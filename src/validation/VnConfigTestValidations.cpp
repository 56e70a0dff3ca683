/*
 * Runs the numbered checks over one row through a TVnCheckState the context owns. Setters load the
 * texts, language, encodings and hotkey into that state. Validate runs each enabled check through
 * VnRunCheck, Fix runs the fixable ones in fix mode so that they rewrite the translation, and
 * FormatIssue turns a check into report text.
 */
#include "validation/VnConfigTestValidations.h"

#include "validation/VnValidationChecks.h"
#include "validation/VnValidationRules.h"

#include "core/VnLanguages.h"
#include "core/VnScripts.h"

#include <QScopedValueRollback>

#include <utility>

namespace {

// Empty code is false without parsing; otherwise true when any script of the language is Japanese,
// Chinese, Korean or Thai.
bool WritesFarEastern(const QString &code) {
  if (code.isEmpty())
    return false;
  const QSet<int> scripts = ScriptsOfLanguage(ParseLanguageCode(code).Language);
  for (int script : {vnScriptJapanese, vnScriptTraditionalChinese, vnScriptSimplifiedChinese, vnScriptKorean,
                     vnScriptThai})
    if (scripts.contains(script))
      return true;
  return false;
}

} // namespace

TVnConfigTestValidations::TVnConfigTestValidations(TVnValidationSettings settings)
    : FSettings(std::move(settings)), FState(std::make_unique<TVnCheckState>()) {
  // The state points into this object's FSettings; SetSettings assigns in place, so that pointer
  // stays valid.
  FState->Settings = &FSettings;
}

TVnConfigTestValidations::~TVnConfigTestValidations() = default;

TVnConfigTestValidations &TVnConfigTestValidations::Default() {
  static TVnConfigTestValidations context;
  return context;
}

void TVnConfigTestValidations::SetSettings(TVnValidationSettings settings) { FSettings = std::move(settings); }

void TVnConfigTestValidations::SetNative(const QString &text) { FState->Native = text; }

void TVnConfigTestValidations::SetTranslation(const QString &text) { FState->SetTranslation(text); }

void TVnConfigTestValidations::SetLanguage(const QString &code) {
  if (code == FLanguage)
    return; // the language table is read once per language, not per row
  FLanguage = code;
  FState->FarEastern = WritesFarEastern(code);
}

void TVnConfigTestValidations::SetTargetEncoding(const QString &name) { FState->SetTargetEncoding(name); }

void TVnConfigTestValidations::SetHotkeyChar(QChar hotkey) { FState->Hotkey = hotkey; }

const QString &TVnConfigTestValidations::Native() const { return FState->Native; }

const QString &TVnConfigTestValidations::Translation() const { return FState->Translation(); }

bool TVnConfigTestValidations::TranslationPresent() const { return !FState->Translation().isEmpty(); }

bool TVnConfigTestValidations::Runs(int check) const {
  const int severity = FSettings.Severity[check];
  if (severity == vsNone || (FFatalOnly && severity != vsFatal))
    return false;
  // Without a translation only the checks of the native text have something
  // to judge, and the check that a translation is missing.
  return check == 0 || check == 20 || VnValidationRuleKeys()[check].Group == TVnCheckGroup::Source ||
         TranslationPresent();
}

void TVnConfigTestValidations::Validate() {
  // Fix mode is off for the run and restored on every return, so failing checks report without
  // rewriting the translation.
  QScopedValueRollback fixMode(FState->FixMode, false);
  FFailedCheck = -1;
  if (FState->Native.isEmpty())
    return;
  for (int check = 0; check < VnValidationRuleCount; ++check) {
    if (!Runs(check) || VnRunCheck(check, *FState))
      continue;
    const bool fatal = FSettings.Severity[check] == vsFatal;
    // Failures at checks 5 and 9 leave 5; a later fatal failure at 18 replaces it with 18 and ends
    // the run.
    if (FFailedCheck < 0 || fatal)
      FFailedCheck = check;
    if (fatal)
      return;
  }
}

void TVnConfigTestValidations::Validate(const TVnFailureCallback &onFailure) {
  QScopedValueRollback fixMode(FState->FixMode, false);
  FFailedCheck = -1;
  if (FState->Native.isEmpty())
    return;
  for (int check = 0; check < VnValidationRuleCount; ++check) {
    if (!Runs(check) || VnRunCheck(check, *FState))
      continue;
    // Each failure overwrites the last, unlike the other overload.
    FFailedCheck = check;
    bool stop = false;
    onFailure(check, stop);
    if (stop)
      return;
  }
}

bool TVnConfigTestValidations::Fix(int index) {
  // In fix mode failing checks repair the translation through SetTranslation.
  QScopedValueRollback fixMode(FState->FixMode, true);
  FFailedCheck = -1;
  const QString before = FState->Translation();
  if (!before.isEmpty()) {
    // Index 26 runs only check 26, even when it is switched off; -1 runs every fixable check whose
    // severity is not None.
    for (int check = index < 0 ? 0 : index; check < (index < 0 ? VnValidationRuleCount : index + 1); ++check) {
      if (!IsFixable(check) || (index < 0 && FSettings.Severity[check] == vsNone))
        continue;
      // Later checks see earlier repairs; FFailedCheck ends as the last failure.
      if (!VnRunCheck(check, *FState))
        FFailedCheck = check;
    }
  }
  // An empty translation runs nothing, leaving this empty and the result false.
  FFixedTranslation = FState->Translation();
  // A check can fail and still find nothing it could change: that is no fix.
  return FFixedTranslation != before;
}

int TVnConfigTestValidations::ValidateCell(const QString &native, const QString &translation,
                                           std::optional<TVnCheckGroup> *group, QString *text) {
  SetNative(native);
  SetTranslation(translation);
  Validate();
  const int check = FFailedCheck;
  if (group)
    *group = check < 0 ? std::nullopt : std::optional(CheckGroup(check));
  if (text)
    *text = check < 0 ? QString() : FormatIssue(check, {}, false);
  // A failure of a check set to Fatal gives 2.
  return check < 0 ? 0 : FSettings.Severity[check] == vsFatal ? 2 : 1;
}

QString TVnConfigTestValidations::IssueMessage(int check) const {
  // An encoding the code-page table lacks is named, not judged against another code page.
  if (check == 25 && !FState->TargetConverter()) {
    const QString name = FState->TargetEncoding();
    // An unknown name gives code page 0; a known one failed to open.
    return FState->TargetEncodingKnown()
               ? QStringLiteral("The target encoding \"%1\" cannot be converted on this system, so its characters "
                                "cannot be checked.")
                     .arg(name)
               : QStringLiteral("The target encoding \"%1\" is unknown, so its characters cannot be checked.").arg(name);
  }
  return CheckMessage(check);
}

QString TVnConfigTestValidations::FormatIssue(int check, const QString &rowText, bool fixed) {
  QString text;
  // With fixed and an empty rowText the text starts " - Fixed. ".
  if (fixed)
    text = (rowText.isEmpty() ? QString() : QLatin1Char('"') + rowText + QLatin1Char('"')) +
           QStringLiteral(" - Fixed. ");
  else if (!rowText.isEmpty())
    text = QLatin1Char('"') + rowText + QStringLiteral("\". ");
  if (check < 0)
    return text + CheckMessage(-1);
  text += IssueMessage(check);
  if (!fixed)
    text += QStringLiteral(" Time to fix: %1 sec").arg(FSettings.TimeFix[check]);
  FLastSeverityText = SeverityString(FSettings.Severity[check]);
  return text;
}

QString FormatIssue(int check, const QString &rowText, bool fixed) {
  return TVnConfigTestValidations::Default().FormatIssue(check, rowText, fixed);
}

// With target "Windows-1250": native "windows-1250" gives false, "Windows-1252" gives true; target
// "utf-8" always gives false.
bool NeedsCodePageConversion(const QString &nativeEncoding, const QString &targetEncoding) {
  return !targetEncoding.isEmpty() &&
         !QStringLiteral("UTF-8;UTF-16").contains(targetEncoding, Qt::CaseInsensitive) &&
         targetEncoding.compare(nativeEncoding, Qt::CaseInsensitive) != 0;
}
