/*
 * Gives paths in one temporary folder kept for the whole run, and writes each named generated
 * project there only on its first request.
 */
#include "VnBenchFiles.h"

#include "core/VnSafeFile.h"

#include <QTemporaryDir>

#include <map>

QString VnBenchFilePath(const QString &name) {
  static QTemporaryDir folder;
  return folder.filePath(name);
}

const QString &VnGeneratedProjectFile(const QString &name, const TVnGeneratedProjectShape &shape) {
  static std::map<QString, QString> files;
  QString &file = files[name];
  if (file.isEmpty()) {
    file = VnBenchFilePath(name);
    VnWriteFile(file, VnGenerateProject(shape));
  }
  return file;
}
