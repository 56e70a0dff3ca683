#pragma once

// The memory's own set-up dialog: the TMX file (an existing one or a new
// name) and how alike a text must be to be offered.

#include "VnTmxStoreConfig.h"

#include <optional>

/// Shows the dialog with `current`; the chosen configuration, or nothing when
/// the user cancels. Call only on the GUI thread of a QApplication.
std::optional<TVnTmxStoreConfig> VnTmxStoreEditConfig(const TVnTmxStoreConfig &current);
