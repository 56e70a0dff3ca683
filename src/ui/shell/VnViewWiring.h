#pragma once

// How the views of the main window hear each other's news.

class TVnGridModel;
class TVnGridValidation;
class TVnGridVST;
class TVnTargetsVST;

/// Lets the project tree and the translation grid (with its model and
/// editors) follow each other: each announces what it did, and this wiring
/// passes it on, so that neither calls the other. The main window wires its
/// views so, and tests wire theirs the same way.
void VnConnectViews(TVnTargetsVST &tree, TVnGridVST &grid);

/// Lets the grid colour translation cells by `validation`'s results and its
/// validation filters keep rows by them; a change of the validation settings
/// refilters the rows while such a filter is on. Undo with VnDisconnectValidation
/// before the model goes.
void VnConnectValidation(TVnGridModel &model, TVnGridValidation &validation);
void VnDisconnectValidation(TVnGridModel &model, TVnGridValidation &validation);
