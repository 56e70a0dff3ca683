/*
 * Reads and writes the Java scanner's settings in an "options" XML element. VnReadJavaOptions
 * takes the encoding, output type and output directory from fixed child paths, and
 * VnWriteJavaOptions puts them back, creating elements only where a value needs them.
 * VnCompleteJavaOptions adds a bundle_name output type where none is named.
 */
#include "VnJavaOptions.h"

#include "core/VnXml.h"

namespace {

pugi::xml_node JavaOutputTypeElement(pugi::xml_node options) {
  return options.child("output_settings").child("output_type");
}

} // namespace

TVnJavaOptions VnReadJavaOptions(pugi::xml_node options) {
  TVnJavaOptions settings;
  settings.Encoding = VnXmlText(options.child("encodings").child("native_encoding").child("encoding"));
  // Without an output_type element, OutputType keeps the struct's BundleName default.
  if (const pugi::xml_node type = JavaOutputTypeElement(options))
    settings.OutputType = VnOutputTypeOf(VnXmlText(type));
  settings.OutputDirectory = VnXmlText(options.child("output_settings").child("output_directory"));
  return settings;
}

void VnWriteJavaOptions(pugi::xml_node options, const TVnJavaOptions &settings) {
  // Empty settings that were never written stay unwritten, so that confirming
  // the dialog unchanged leaves the options as they were.
  const auto set = [](pugi::xml_node parent, const char *name, const QString &value) {
    if (!value.isEmpty() || parent.child(name))
      VnXmlSetText(VnXmlEnsureChild(parent, name), value);
  };
  // This outer check keeps an empty, absent encoding from creating "encodings/native_encoding".
  // Inside set() the check comes too late, because the parents would already have been made.
  if (!settings.Encoding.isEmpty() || options.child("encodings").child("native_encoding").child("encoding"))
    set(VnXmlEnsureChild(VnXmlEnsureChild(options, "encodings"), "native_encoding"), "encoding",
        settings.Encoding);
  pugi::xml_node output = VnXmlEnsureChild(options, "output_settings");
  // The output type is written every time, indexing kVnOutputTypes by the enum's integer value, so
  // the enum's order must match the table's.
  VnXmlSetText(VnXmlEnsureChild(output, "output_type"),
               QString::fromLatin1(kVnOutputTypes[static_cast<int>(settings.OutputType)]));
  set(output, "output_directory", settings.OutputDirectory);
}

bool VnCompleteJavaOptions(pugi::xml_node options) {
  // An output type that is already present, whatever its value, is left alone.
  if (JavaOutputTypeElement(options))
    return false;
  VnXmlSetText(VnXmlEnsureChild(VnXmlEnsureChild(options, "output_settings"), "output_type"),
               QString::fromLatin1(kVnOutputTypes[static_cast<int>(TVnOutputType::BundleName)]));
  return true;
}
