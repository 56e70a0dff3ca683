#pragma once

// Validation settings read from a ".validationsettings" file (a copy of the
// configuration's "validation_settings" section) for one run, never through
// the user's configuration: the command-line tool validates with a rule set
// the user names without changing the settings the program keeps.

#include "validation/VnValidationSettings.h"

#include <QString>

/// The settings a validation settings file holds, read as importing it into
/// the configuration would (rules the file lacks are Normal, 30 seconds).
/// A file that cannot be read or holds no validation settings raises EVnError
/// naming it.
TVnValidationSettings VnReadValidationSettingsFile(const QString &fileName);
