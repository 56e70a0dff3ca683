/*
 * Maps stored option words to enum values. Each *Of function casts the index from
 * VnVocabularyIndex, so each name table must stay in its enum's order.
 */
#include "project/VnOptionsVocabulary.h"

#include <QLatin1String>

// For example, "Bundle_Name" matches "bundle_name" at index 1; a name not in the list falls
// through to 0.
int VnVocabularyIndex(std::span<const char *const> names, QStringView stored) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (stored.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
      return int(i);
  return 0;
}

TVnOutputType VnOutputTypeOf(QStringView stored) {
  return TVnOutputType(VnVocabularyIndex(kVnOutputTypes, stored));
}

TVnOutputCoding VnOutputCodingOf(QStringView stored) {
  return TVnOutputCoding(VnVocabularyIndex(kVnOutputCodings, stored));
}

TVnOutputFileType VnOutputFileTypeOf(QStringView stored) {
  return TVnOutputFileType(VnVocabularyIndex(kVnOutputFileTypes, stored));
}
