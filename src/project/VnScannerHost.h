#pragma once

// What the project needs of the installed scanners. The scanner manager
// lives above the project; the data module or the command-line tool installs
// its side (TVnV7Project::SetScannerHost).

#include "vantria/IGeneralScanner.h"
#include "vantria/com/VnComPtr.h"

#include <QString>

class TVnScannerHost {
public:
  /// Whether a scanner of the class (registry form) is installed.
  virtual bool HasScanner(const QString &classId) = 0;
  /// A new object of that scanner; raises EVnError with the reason.
  virtual TVnComPtr<IGeneralScanner> CreateScanner(const QString &classId) = 0;
  /// The scanner's plug-in file, and its version ("1.2.0.0"; empty when it
  /// tells none).
  virtual QString ScannerFile(const QString &classId) = 0;
  virtual QString ScannerVersion(const QString &classId) = 0;
  /// The kind of file `path` is, as detection names it ("PO"); empty when unknown.
  virtual QString FileKind(const QString &path) = 0;

protected:
  ~TVnScannerHost() = default;
};
