#pragma once

// How the views of the main window hear each other's news.

class TVnGridVST;
class TVnTargetsVST;

/// Lets the project tree and the translation grid (with its model and
/// editors) follow each other: each announces what it did, and this wiring
/// passes it on, so that neither calls the other. The main window wires its
/// views so, and tests wire theirs the same way.
void VnConnectViews(TVnTargetsVST &tree, TVnGridVST &grid);
