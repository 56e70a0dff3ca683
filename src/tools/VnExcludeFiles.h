#pragma once

// Exclude files: a copy of a project's "excludes" element, or a plain list
// of native texts ("fields") or contexts ("contexts") to exclude everywhere.

#include "tools/VnApplyExcludes.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

class TVnV7Project;

/// What an exclude file holds, by its root element's name (any case).
enum class TVnExcludeFileKind {
  Excludes, ///< "excludes": replaces every rule
  Fields,   ///< "fields": each child's text becomes a global "native" rule
  Contexts, ///< "contexts": each child's text becomes a global "context" rule
  Other,    ///< any other root: nothing is added
};

/// The save dialog's filter and the open dialog's (which also takes the
/// older ".vni" files), and the default extension.
QString VnExcludeSaveFilter();
QString VnExcludeLoadFilter();
inline constexpr const char *kVnExcludeFileExt = "vn7excludes";
/// Asks for an exclude file to load, or for where to save one; empty when
/// the user cancelled.
QString VnChooseExcludeFileToLoad();
QString VnChooseExcludeFileToSave();

TVnExcludeFileKind VnExcludeFileKindOf(pugi::xml_node root);

/// Reads an exclude file into `doc`. A file that cannot be read or is no XML
/// raises EVnError naming it, before anything else happened.
TVnExcludeFileKind VnReadExcludeFile(const QString &fileName, pugi::xml_document &doc);

/// Writes `excludes` (an empty "excludes" when null) as an exclude file.
void VnSaveExcludeFile(pugi::xml_node excludes, const QString &fileName);

/// Makes `target` hold what `source` holds: its attributes and children.
/// With `dropUnusable`, "exclude" children without text or without type
/// are left out (a file's items that could never be meant as rules).
/// Answers how many were left out.
int VnReplaceExcludes(pugi::xml_node target, pugi::xml_node source, bool dropUnusable = true);

/// Appends a global rule of `type` with an empty "filename" for each child
/// element of `list` that has a text; answers how many were added.
int VnAppendListRules(pugi::xml_node excludes, pugi::xml_node list, const char *type);

/// What the command's load did.
struct TVnExcludeLoadResult {
  TVnExcludeFileKind Kind = TVnExcludeFileKind::Other;
  int Added = 0;           ///< rules added ("fields", "contexts") or read ("excludes")
  int Skipped = 0;         ///< items without text or type, left out
  TVnExcludeCounts Counts; ///< what the application of the rules deleted
};

/// Changes the project's rules by what `file` (a document read by
/// VnReadExcludeFile) holds, as VnMergeProjectExcludes does.
TVnExcludeLoadResult VnMergeExcludeDocument(TVnV7Project &project, const pugi::xml_document &file);

/// Reads an exclude file and changes the project's rules by the file's kind
/// (see TVnExcludeFileKind; contexts are taken unchanged), applying nothing.
/// When the file cannot be read the project is left as it was and EVnError
/// names the file.
TVnExcludeLoadResult VnMergeProjectExcludes(TVnV7Project &project, const QString &fileName);

/// The load command: reads the file, changes the project's rules by the
/// file's kind (see TVnExcludeFileKind; contexts are taken unchanged) and
/// applies the rules to every target. When the file cannot be read the
/// project is left as it was and EVnError names the file.
TVnExcludeLoadResult VnLoadProjectExcludes(TVnV7Project &project, const QString &fileName);

/// A context of a "contexts" file as the Excluded Strings dialog takes it.
struct TVnConvertedContext {
  QString Text;
  QString FileName;
  bool Global = true;
};

/// Converts a context for the dialog: when the lower-cased file name part of
/// a target (`targetFileNames`, in target order) occurs in it, the rule
/// belongs to that file and keeps what follows the name and the character
/// after it; otherwise it is global and loses its first two "."-separated
/// segments. A "Strings.<n>." beginning then becomes "String.".
TVnConvertedContext VnConvertExcludeContext(const QString &context, const QStringList &targetFileNames);

/// The lower-cased file name parts of the project's targets, in order.
QStringList VnTargetFileNames(TVnV7Project &project);
