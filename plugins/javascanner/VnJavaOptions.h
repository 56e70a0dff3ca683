#pragma once

// The settings of a target's options that this scanner reads and its dialog
// edits. The localised file's name comes from the program's own reading of
// the output settings, so that a build writes exactly the file the program
// later runs or copies.

#include "project/VnOptionsVocabulary.h"

#include <QString>

#include <pugixml.hpp>

/// What the dialog shows and writes back.
struct TVnJavaOptions {
  QString Encoding; ///< "encodings/native_encoding/encoding" as stored
  TVnOutputType OutputType = TVnOutputType::BundleName;
  QString OutputDirectory; ///< "output_settings/output_directory"
  bool operator==(const TVnJavaOptions &) const = default;
};

/// The settings in `options`. A target that names no output type yet shows
/// the one its first scan gives it (see VnCompleteJavaOptions).
TVnJavaOptions VnReadJavaOptions(pugi::xml_node options);
/// Writes the settings into `options`, creating the elements a non-empty
/// setting and the output type need; other content stays as it is.
void VnWriteJavaOptions(pugi::xml_node options, const TVnJavaOptions &settings);

/// Gives options that name no output type the one Java's resource bundles
/// are found by ("bundle_name": messages.properties becomes
/// messages_de.properties); the program's default would put a copy of the
/// same name into a folder per language, where no bundle lookup finds it.
/// True when it added the setting.
bool VnCompleteJavaOptions(pugi::xml_node options);
