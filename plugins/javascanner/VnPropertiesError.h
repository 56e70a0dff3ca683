#pragma once

#include "core/VnError.h"

/// A properties file that cannot be read: its message names the file and,
/// where there is one, the line (from 1) of the fault.
class EVnPropertiesError : public EVnError {
public:
  EVnPropertiesError(const QString &message, int line) : EVnError(message), FLine(line) {}
  /// The line of the fault; 0 when the fault is not on one line.
  int Line() const noexcept { return FLine; }

private:
  int FLine;
};
