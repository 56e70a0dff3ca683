#pragma once

// What the catalog tests share: parsing inline catalogs and running programs.

#include "VnPoParser.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

/// Parses an inline catalog named "test.po".
inline TVnPoCatalog VnPoTestParse(const QByteArray &text) { return VnPoParse(text, QStringLiteral("test.po")); }

/// Runs a program to its end: its exit code, -1 when it did not run; its
/// error output in `errors`.
inline int VnPoTestRun(const QString &program, const QStringList &args, QString *errors = nullptr,
                       QString *output = nullptr) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
    return -1;
  if (errors)
    *errors = QString::fromUtf8(process.readAllStandardError());
  if (output)
    *output = QString::fromUtf8(process.readAllStandardOutput());
  return process.exitCode();
}
