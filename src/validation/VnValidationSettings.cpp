/*
 * Builds the settings for one run in one of three ways: from the catalogue defaults, copied from a
 * configuration's validation section, or with every rule forced to a single severity.
 */
#include "validation/VnValidationSettings.h"

#include "config/VnConfigValidation.h"

TVnValidationSettings TVnValidationSettings::Defaults() {
  TVnValidationSettings settings;
  for (int i = 0; i < VnValidationRuleCount; ++i) {
    settings.Severity[i] = VnValidationRuleKey(i).DefaultSeverity;
    settings.TimeFix[i] = VnDefaultTimeFix;
  }
  return settings;
}

TVnValidationSettings TVnValidationSettings::From(TVnConfigValidation &config) {
  TVnValidationSettings settings;
  for (int i = 0; i < VnValidationRuleCount; ++i) {
    settings.Severity[i] = config.GetSeverity(i);
    settings.TimeFix[i] = config.GetTimeFix(i);
  }
  // Symbols are appended in configuration order, and each keeps its checked flag.
  for (int i = 0; i < config.CharSetCount(); ++i)
    settings.Symbols.append({config.CharSetText(i), config.CharSetChecked(i)});
  return settings;
}

TVnValidationSettings TVnValidationSettings::AllAt(int severity) {
  // Starting from Defaults keeps the default times to fix and an empty symbol list; only the
  // severities change, to whatever int the caller passes.
  TVnValidationSettings settings = Defaults();
  settings.Severity.fill(severity);
  return settings;
}
