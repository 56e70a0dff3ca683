#pragma once

// The project's view of the scanner plug-ins the scanner manager found.

#include "plugins/VnFileSniffer.h"

#include "project/VnScannerHost.h"

class TVnScannerManager;

class TVnInstalledScanners : public TVnScannerHost {
public:
  /// Serves the scanners of `scanners` (not owned; must outlive this).
  explicit TVnInstalledScanners(TVnScannerManager &scanners) : FScanners(scanners), FSniffer(scanners) {}

  bool HasScanner(const QString &classId) override;
  TVnComPtr<IGeneralScanner> CreateScanner(const QString &classId) override;
  QString ScannerFile(const QString &classId) override;
  QString ScannerVersion(const QString &classId) override;
  QString FileKind(const QString &path) override;

private:
  /// The manager's entry of the class; raises EVnError when none serves it.
  int IndexOf(const QString &classId);

  TVnScannerManager &FScanners;
  TVnFileSniffer FSniffer;
};
