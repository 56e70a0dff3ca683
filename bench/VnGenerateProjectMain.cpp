// Writes a generated project file and, when asked, its strings as gettext
// catalogs; VnGenerateProjectUsage tells the arguments.

#include "VnGenerateProjectArgs.h"
#include "VnPoCatalog.h"
#include "VnProjectGenerator.h"

#include "core/VnError.h"
#include "core/VnSafeFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  QString error;
  const auto args = VnParseGenerateProjectArgs(QCoreApplication::arguments().mid(1), error);
  if (!args) {
    err << "generate_project: " << error << "\n" << VnGenerateProjectUsage();
    return 2;
  }
  try {
    VnWriteFile(args->ProjectFile, VnGenerateProject(args->Shape));
    if (!args->PoFolder.isEmpty())
      VnWriteCatalogs(args->Shape, args->PoFolder);
  } catch (const EVnError &e) {
    err << e.Message() << "\n";
    return 2;
  }
  return 0;
}
