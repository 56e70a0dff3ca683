#pragma once

// The filter settings file kept beside each project (".v7d"): the grid's
// filter state, one element per property under "TVnFilterConfig".

#include <QString>

class TVnFilterConfig;

/// The filter settings file of a project: its path with the extension ".v7d".
QString VnFilterSettingsPath(const QString &projectPath);

/// Reads the settings file at `path` into `config`, which refreshes its grid
/// once at the end (not once per property). An element that is missing, or
/// whose value is not one the property can hold (a bit beyond the flags, a
/// column outside 0..2, text for a number, a boolean other than "True" or
/// "False"), leaves its property as it was; the others still apply.
/// Throws EVnError naming the file when it cannot be read or is not XML; the
/// state is then unchanged.
void LoadFilterSettings(TVnFilterConfig &config, const QString &path);

/// Writes the ten properties of `config` to the settings file at `path`. An
/// existing file keeps its root element, whatever its name, and everything
/// else it holds; one that is not XML is replaced by a new document, so a
/// damaged file does not stop the settings from being stored ever again.
/// Throws EVnError naming the file when it cannot be read or written.
void SaveFilterSettings(const TVnFilterConfig &config, const QString &path);
