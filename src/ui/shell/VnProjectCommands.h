#pragma once

// The Project menu's checking commands: the integrity check of the project
// file, and Validate and Validate/Correct, which compare the rows'
// translations with what the importers answer.

class TVnDataModule;

/// The help context of the integrity check's report box.
inline constexpr int hcIntegrityReport = 2006;

/// Connects aProjectCheck, aProjectValidate and aProjectValidateCorrect of the
/// data module's command list to their work.
void VnWireProjectCommands(TVnDataModule &data);

/// Integrity Check: repairs the known defects of the open project with the
/// checks the configuration turns on and shows the report in an information box.
void VnRunIntegrityCheck(TVnDataModule &data);

/// Validate (or, with `correct`, Validate/Correct) over the rows of the
/// current view, holding the plug-in call lock; the report goes to the data
/// module's report manager. A plug-in failure is raised after the run ended.
void VnRunImporterValidation(TVnDataModule &data, bool correct);
