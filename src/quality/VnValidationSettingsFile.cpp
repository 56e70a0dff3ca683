#include "quality/VnValidationSettingsFile.h"

#include "config/VnConfigValidation.h"

#include <pugixml.hpp>

TVnValidationSettings VnReadValidationSettingsFile(const QString &fileName) {
  // A section of a document of its own: the import reads the file exactly as
  // the Options dialog does, and nothing of it reaches the user's settings.
  pugi::xml_document scratch;
  TVnConfigValidation section(scratch);
  section.ImportSettings(fileName);
  return TVnValidationSettings::From(section);
}
