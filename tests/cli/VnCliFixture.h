#pragma once

// Runs the tool in-process over a throw-away folder and configuration,
// keeping what it wrote to stdout and stderr.

#include "cli/VnCliMain.h"

#include "config/VnConfiguration.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

class VnCliFixture : public ::testing::Test {
protected:
  /// Runs `vantria` with `args`; its output lands in FOut and FErr.
  int Run(QStringList args) {
    FOut.clear();
    FErr.clear();
    QTextStream out(&FOut), err(&FErr);
    return VnCliMain(args, out, err, FConfig);
  }
  QString Path(const char *name) const { return FDir.filePath(QLatin1String(name)); }

  QTemporaryDir FDir;
  TVnConfiguration FConfig{FDir.filePath(QStringLiteral("settings.vno"))};
  QString FOut, FErr;
};
