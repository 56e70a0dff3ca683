#pragma once

#include <QString>

// The program's folders, each ending with a slash so that callers append
// relative names directly. They are computed on every call and not created.

/// The user's documents folder of the program ("~/Documents/Vantria/", or
/// $VANTRIA_DOCUMENTS): reports, templates, demo projects.
QString UserDocumentsFolder();
/// The read-only data the program ships (help, demo projects, report styles,
/// templates): $VANTRIA_DATA, else share/vantria beside the installed
/// program, else the source tree's data folder.
QString SharedApplicationFolder();
/// Data the program writes for every project of the user (settings/customlangs.xml,
/// dictionaries the user adds): QStandardPaths::AppDataLocation
/// ("~/.local/share/vantria/").
QString VnWritableSharedDataFolder();
/// The plug-ins folder: $VANTRIA_PLUGINS, else lib/vantria/plugins beside
/// the installed program, else the build tree's plugins folder.
QString VnPluginsFolder();
/// The user's templates: localisation templates, segmentation rules,
/// language simulations ("templates/" of the user documents folder).
QString VnUserTemplatesFolder();
/// Copies each template the program ships into the user's templates folder
/// when no file of that name is there yet; the user's own files are never
/// replaced. Failures are silent.
void VnEnsureUserTemplates();
/// Where the user's copies of the demo projects live.
QString VnDemoProjectsFolder();

/// On first start, copies the shipped demo projects into the demo projects
/// folder. An existing folder is left alone: the user may have changed the
/// copies. Failures are silent; the program works without demos.
void VnEnsureDemoProjects();
