#include "tools/VnPseudoApply.h"

#include "tools/VnPseudoLanguage.h"

#include "project/VnV7Project.h"

TVnPseudoResult VnApplyPseudoLanguage(TVnV7Project &project, TVnPseudoTranslator &translator) {
  TVnPseudoResult result;
  const bool remove = translator.Settings().Mode == TVnPseudoMode::Remove;
  project.BeginUpdate();
  try {
    const int rows = project.RowCount();
    for (int row = 0; row < rows; ++row) {
      if (project.IsReadOnly(row)) {
        ++result.RowsSkipped;
        continue;
      }
      const QString test = project.GetRowValue(row, rfTestTranslation);
      if (remove) {
        if (test.isEmpty())
          continue; // nothing to remove: no translation element is made for it
        project.SetRowValue(row, rfTestTranslation, QString());
        ++result.RowsWritten;
        continue;
      }
      // An empty real translation reads as the test one: only such rows get a pseudo text.
      if (project.GetRowValue(row, rfTranslation) != test) {
        ++result.RowsSkipped;
        continue;
      }
      const QString native = project.GetRowValue(row, rfNative);
      project.SetRowValue(row, rfTestTranslation, translator.Repair(native, translator.Transform(native)));
      ++result.RowsWritten;
    }
  } catch (...) {
    project.EndUpdate(true);
    throw;
  }
  project.EndUpdate(true);
  return result;
}
