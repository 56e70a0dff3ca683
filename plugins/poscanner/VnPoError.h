#pragma once

// Failures of reading and writing catalogs.

#include "core/VnError.h"

#include <QString>

/// A catalog that cannot be read: names the file and the line of the fault,
/// so that the user can go and mend it.
class EVnPoError : public EVnError {
public:
  EVnPoError(const QString &fileName, int line, const QString &problem);

  const QString &FileName() const noexcept { return FFileName; }
  /// The line of the fault (1-based); 0 when the fault has no line.
  int Line() const noexcept { return FLine; }
  /// What is wrong, without the file and the line.
  const QString &Problem() const noexcept { return FProblem; }

private:
  QString FFileName;
  int FLine;
  QString FProblem;
};

/// A scan or build that stopped because the user aborted it.
class EVnPoAborted : public EVnError {
public:
  EVnPoAborted();
};
