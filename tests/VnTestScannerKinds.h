#pragma once

// A scanner folder and class registry of a test's own, in which known scanner
// kinds count as installed: a file per kind, registered for the kind's class.

#include "plugins/VnFileSniffer.h"
#include "plugins/VnScannerManager.h"

#include "com/VnClassRegistry.h"
#include "com/VnComText.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

class TVnTestScannerKinds {
public:
  TVnTestScannerKinds()
      : FOldRegistry(qgetenv("VANTRIA_CLASS_REGISTRY")),
        FHadRegistry(qEnvironmentVariableIsSet("VANTRIA_CLASS_REGISTRY")) {
    qputenv("VANTRIA_CLASS_REGISTRY", FDir.filePath(QStringLiteral("classes.xml")).toUtf8());
    QDir(FDir.path()).mkpath(QStringLiteral("scanners"));
    Scanners.SetFolder(Folder());
  }
  ~TVnTestScannerKinds() {
    // Set but empty is not the same as unset for whoever reads it next.
    if (FHadRegistry)
      qputenv("VANTRIA_CLASS_REGISTRY", FOldRegistry);
    else
      qunsetenv("VANTRIA_CLASS_REGISTRY");
  }
  TVnTestScannerKinds(const TVnTestScannerKinds &) = delete;
  TVnTestScannerKinds &operator=(const TVnTestScannerKinds &) = delete;

  QString Folder() const { return FDir.filePath(QStringLiteral("scanners")); }

  /// Makes the kinds named installed, in addition to those already are.
  void Install(const QStringList &kinds) {
    TVnClassRegistry registry;
    for (const QString &name : kinds) {
      const TVnSnifferInfo kind = TVnFileSniffer::FindKind(name);
      const QString file = Folder() + QLatin1Char('/') + QString(name).remove(QLatin1Char(' ')) + "Scanner.so";
      ASSERT_TRUE(VnTestWriteBytes(file, "not loaded by these tests"));
      registry.Add(QFileInfo(file).completeBaseName() + ".Scanner", *VnGuidFromText(kind.ClassId), file);
    }
    registry.Save();
    Scanners.SetFolder(Folder());
  }

  TVnScannerManager Scanners;

private:
  QTemporaryDir FDir;
  QByteArray FOldRegistry;
  bool FHadRegistry;
};
