#pragma once

#include "VnProjectGenerator.h"

#include <QString>
#include <QStringList>

#include <optional>

/// What generate_project is asked to write.
struct TVnGenerateProjectArgs {
  TVnGeneratedProjectShape Shape;
  QString ProjectFile;
  QString PoFolder; ///< where the catalogs go; empty: none are written
};

/// Reads generate_project's arguments (without the program's name):
/// TARGETS ROWS_PER_TARGET OUT.v7p, with the options --dotted,
/// --languages N and --po DIR anywhere among them. Nothing, with the reason
/// in `error`, for anything else.
std::optional<TVnGenerateProjectArgs> VnParseGenerateProjectArgs(const QStringList &args, QString &error);

/// How generate_project is called, for its usage message.
QString VnGenerateProjectUsage();
