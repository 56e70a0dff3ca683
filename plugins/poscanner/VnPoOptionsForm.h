#pragma once

// The scanner's own options dialog: the catalog file, the language of its
// source texts, and whether translations already in the catalog are read.

#include <QString>

class QWidget;

/// Shows the dialog over `options` (an options document as text, empty for
/// new options). True, with `edited` the changed document as text, when the
/// user accepted a change; false when the user cancelled or changed nothing.
/// Raises EVnError when `options` is not XML. Call on the GUI thread only.
bool VnPoEditOptions(const QString &options, QString &edited, QWidget *parent = nullptr);
