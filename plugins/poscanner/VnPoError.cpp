/*
 * Builds the text of catalog errors: the file, then the line when there is one, then the problem;
 * the exception also keeps each part on its own.
 */
#include "VnPoError.h"

namespace {

QString PoErrorMessage(const QString &fileName, int line, const QString &problem) {
  // A line of 0 or less leaves out the "line N:" part.
  if (line <= 0)
    return QStringLiteral("The file \"%1\" cannot be read as a PO catalog: %2").arg(fileName, problem);
  return QStringLiteral("The file \"%1\" cannot be read as a PO catalog: line %2: %3")
      .arg(fileName, QString::number(line), problem);
}

} // namespace

EVnPoError::EVnPoError(const QString &fileName, int line, const QString &problem)
    : EVnError(PoErrorMessage(fileName, line, problem)), FFileName(fileName), FLine(line), FProblem(problem) {}

EVnPoAborted::EVnPoAborted() : EVnError(QStringLiteral("Aborted by the user.")) {}
