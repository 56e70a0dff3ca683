#pragma once

// What the user may do with a target's localised file once it is built: start
// it, or copy it to paste it in a file manager.

#include <QString>

#include <memory>

class QMimeData;

/// The clipboard's form of a copied file: a file list of that one file, as
/// file managers paste it (its URL in text/uri-list, and the copy request
/// that GNOME's file managers read).
std::unique_ptr<QMimeData> VnFileListMimeData(const QString &file);

/// Puts `file` on the clipboard as a file list.
void VnCopyFileToClipboard(const QString &file);
