#pragma once

// A desktop: the window's layout saved to a ".vndesktop" file and read back.
// This part reads and writes the document; the window measures and applies.

#include <QString>

#include <pugixml.hpp>

#include <optional>

class TVnConfiguration;

/// The sizes of the window's panes in pixels, under the names the file uses.
/// A size the file does not hold (or holds as no number) is empty.
struct TVnPaneSizes {
  std::optional<int> Ext;     ///< "pExt" height: the grid, above the row editors
  std::optional<int> Targets; ///< "Targets" width: the target tree
  std::optional<int> Bottom;  ///< "pBottom" height: the log pane
  std::optional<int> Experts; ///< "pcExperts" width: the experts pane
  std::optional<int> Panel6;  ///< "TntPanel6" height: the row editors, below the grid

  bool operator==(const TVnPaneSizes &) const = default;
};

/// Everything a desktop holds besides the two configuration elements.
struct TVnDesktopState {
  TVnPaneSizes Panes;
  std::optional<int> FilterMode;       ///< the filtering column
  std::optional<QString> FilterString; ///< the filter text
  std::optional<int> SortColumn;       ///< -1: unsorted
  std::optional<int> SortDirection;    ///< 0 ascending, 1 descending

  bool operator==(const TVnDesktopState &) const = default;
};

/// A desktop document in memory.
class TVnDesktopFile {
public:
  /// A document with copies of the configuration's "environment" and "grid"
  /// elements (store the window and the grid columns there first) and `state`.
  static TVnDesktopFile Make(TVnConfiguration &config, const TVnDesktopState &state);
  /// Reads `path`. Throws EVnError when it is no XML or its root is not
  /// "desktop_configuration"; nothing else is then touched.
  static TVnDesktopFile Load(const QString &path);

  /// Writes the document to `path` (throws EVnError naming the file).
  void Save(const QString &path) const;
  const TVnDesktopState &State() const { return FState; }
  /// Replaces the configuration's "environment" and "grid" elements by the
  /// desktop's copies, each where it stood; a copy the file lacks leaves the
  /// configuration's own.
  void ApplyTo(TVnConfiguration &config) const;

private:
  pugi::xml_document FDoc;
  TVnDesktopState FState;
};

/// The size to give a pane: the stored one kept within 1..`limit`, or
/// `current` when nothing usable was stored (a missing, non-numeric or
/// non-positive size would collapse the pane).
int VnFitPaneSize(std::optional<int> stored, int current, int limit);
