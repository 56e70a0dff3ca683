#pragma once

// The clipboard commands of the main window: Cut, Copy, Paste, Paste Native
// and Clear act on the focused text field (or the target tree) when one has
// the focus, else on the grid's rows; Copy Link To Row, Copy Selected Rows,
// Paste From Excel and Paste to Selected Rows act on the grid's rows.

class TVnDataModule;
class TVnGridVST;
class TVnGridVSTUI;
class TVnTargetsVST;
struct TVnCommandState;

/// The operation of each clipboard command, by its tag.
enum class TVnClipboardTag {
  Cut = 0,
  Copy = 1,
  Paste = 2,
  PasteNative = 3,
  Clear = 4,
  CopyLink = 5,
  CopyRows = 6,
  PasteExcel = 7,
  PasteSelected = 8,
};

/// Runs one clipboard command where the focus is.
void VnRunClipboardCommand(TVnClipboardTag tag, TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui,
                           TVnTargetsVST &tree);

/// Wires the nine commands of the catalogue to VnRunClipboardCommand.
void VnConnectClipboardCommands(TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui, TVnTargetsVST &tree);

/// The focus's part of the state the clipboard commands are enabled by.
void VnAddClipboardState(TVnCommandState &state, const TVnTargetsVST &tree);
