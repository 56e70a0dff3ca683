#pragma once

// The Project menu's "Clear" submenu: the four commands that clear row
// statuses and delete removed rows on the rows of the current view.

class TVnDataModule;

/// Connects aProjectClearNew, aProjectClearChanged, aProjectClearRemoved and
/// aProjectClearAll of the data module's command list to their work.
void VnWireClearCommands(TVnDataModule &data);
