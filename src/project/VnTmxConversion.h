#pragma once

// A project as a TMX file and a TMX file as a project: the whole project
// written as translation units (Save As with the TMX file type), and a TMX
// file converted into a new project file, which the program then opens.
// Neither touches a translation memory plug-in; both read and write TMX
// through core/VnTmx.

#include <QString>
#include <QStringList>

#include <functional>

class TVnV7Project;
struct TVnTmxDocument;

/// What an export wrote.
struct TVnTmxExportResult {
  int Units = 0;
  /// Removed rows left out because the caller said so.
  int RemovedLeftOut = 0;
};

/// The project's rows as a TMX document: one unit per row that has a native
/// text or a stored translation, in document order (targets in order, each
/// with its string rows, then its custom data rows); the native text in the
/// project's native language, each translation in its language. Removed rows
/// go in when `includeRemoved`, asked at the first of them only, says so.
TVnTmxDocument TmxDocumentOfProject(TVnV7Project &project, const std::function<bool()> &includeRemoved,
                                    TVnTmxExportResult &result);
/// Writes the project as the TMX file `path`; the project is not saved and
/// keeps its file name. Raises EVnError when the file cannot be written.
TVnTmxExportResult ExportTmx(TVnV7Project &project, const QString &path,
                             const std::function<bool()> &includeRemoved);

/// What an import made.
struct TVnTmxImportResult {
  int Rows = 0;
  QString NativeLanguage;
  QStringList Languages;
};

/// Fills an empty project from a TMX document read from `fileName`: one
/// target named after the file, a "new" row per unit, the languages met in
/// order of first appearance (the first active), and eleven "removed" rows
/// after the units.
void ProjectOfTmxDocument(TVnV7Project &project, const TVnTmxDocument &tmx, const QString &fileName);
/// Converts the TMX file `tmxPath` into a project file saved as `outPath`,
/// or, when that is empty, as a new file of the temporary folder with the
/// extension ".tmx". Answers the project file's path. Raises EVnError
/// (naming the file) when the TMX file cannot be read or the project file
/// cannot be written.
QString ImportTmx(const QString &tmxPath, const QString &outPath = {}, TVnTmxImportResult *result = nullptr);
