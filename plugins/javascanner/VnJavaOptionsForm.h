#pragma once

#include <QString>

#include <optional>

/// Shows the scanner's options dialog (encoding of the file, how localised
/// files are named, where they go) for an "options" document, modally, on
/// the GUI thread. The changed document when the user confirmed a change; no
/// value when cancelled or nothing changed. Raises EVnError when the text is
/// not an options document.
std::optional<QString> VnEditJavaOptions(const QString &optionsText);
