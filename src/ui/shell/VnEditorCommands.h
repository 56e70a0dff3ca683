#pragma once

// The commands that act on the translation editor, or on the project when
// the grid has the focus: Undo and Redo, and spell checking on or off.

class TVnDataModule;
class TVnGridVST;
class TVnGridVSTUI;
class TVnRichEdit;
struct TVnCommandState;

/// Wires Undo, Redo and the spelling switch (its state kept in the
/// configuration) and keeps their availability in step with the focus and
/// the editor's history.
void VnConnectEditorCommands(TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui, TVnRichEdit &translation);

/// The editor's part of the state commands are enabled by.
void VnAddEditorState(TVnCommandState &state, TVnDataModule &data, const TVnGridVST &grid,
                      const TVnRichEdit &translation);
