#pragma once

// What a validation run reads of the user's validation settings, taken as a
// copy: a run never sees the settings change under it, and callers without a
// configuration (the command-line tool, benchmarks, plug-ins) run with the
// catalogue's defaults.

#include "config/VnValidationRuleKeys.h"

#include <QList>
#include <QString>

#include <array>

class TVnConfigValidation;

/// One user symbol of the symbols check.
struct TVnValidationSymbol {
  QString Text;
  bool Checked = true;
  bool operator==(const TVnValidationSymbol &) const = default;
};

/// Severity and time to fix of every rule, and the user symbols.
struct TVnValidationSettings {
  std::array<int, VnValidationRuleCount> Severity{}; ///< 0 off, 1 normal, 2 fatal
  std::array<int, VnValidationRuleCount> TimeFix{};  ///< seconds
  QList<TVnValidationSymbol> Symbols;

  /// The catalogue's default severities, 30 seconds each, no symbols.
  static TVnValidationSettings Defaults();
  /// The settings stored in the configuration's validation section.
  static TVnValidationSettings From(TVnConfigValidation &config);
  /// Every rule at `severity` (the benchmarks and tests switch all on or off).
  static TVnValidationSettings AllAt(int severity);
};
