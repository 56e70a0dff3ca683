// vantria translate: what it refuses, and a generated project filled from a
// memory that another project's translations were stored in.

#include "cli/VnCliMain.h"

#include "config/VnConfiguration.h"
#include "core/VnSafeFile.h"
#include "project/VnV7Project.h"

#include "VnProjectGenerator.h"
#include "VnTestSupport.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class VnCliTranslate : public ::testing::Test {
protected:
  int Run(QStringList args) {
    FOut.clear();
    FErr.clear();
    QTextStream out(&FOut), err(&FErr);
    return VnCliMain(args, out, err, FConfig);
  }
  QString Path(const char *name) const { return FDir.filePath(QLatin1String(name)); }
  /// A generated project of 2 targets of 30 rows in German.
  QString Generated(const char *name, TVnGeneratedTranslations translations) {
    TVnGeneratedProjectShape shape{2, 30};
    shape.Languages = {QStringLiteral("de")};
    shape.Translations = translations;
    EXPECT_TRUE(VnTestWriteBytes(Path(name), VnGenerateProject(shape)));
    return Path(name);
  }

  QTemporaryDir FDir;
  TVnConfiguration FConfig{FDir.filePath(QStringLiteral("settings.vno"))};
  QString FOut, FErr;
};

TEST_F(VnCliTranslate, RefusesWhatItCannotUse) {
  const QString project = Generated("p.v7p", TVnGeneratedTranslations::None);
  ASSERT_TRUE(VnTestWriteBytes(Path("empty.v7p"), "<xml><languages><language>de</language></languages></xml>"));
  const struct {
    QStringList Args;
    const char *InErr;
  } cases[] = {
      {{"translate"}, "Usage: vantria translate FILE"},
      {{"translate", project}, "Give a memory (--memory FILE.tmx) or an importer"},
      {{"translate", project, "--memory", Path("none.tmx")}, "does not exist"},
      {{"translate", project, "--importer", "Nobody.Importer"}, "No installed plug-in serves \"Nobody.Importer\""},
      {{"translate", project, "--importer-config", "x", "--importer", "Nobody.Importer"},
       "--importer-config must follow the --importer"},
      {{"translate", project, "--importer", "Nobody.Importer", "--lang", "fr"}, "\"fr\" is not a language"},
      {{"translate", project, "--importer", "Nobody.Importer", "--target", "5"}, "has no target 5"},
      {{"translate", Path("empty.v7p"), "--importer", "Nobody.Importer"}, "has no targets"},
      {{"translate", Path("missing.v7p"), "--importer", "Nobody.Importer"}, "missing.v7p"},
  };
  const QByteArray before = VnReadFile(project);
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.Args), ecUsage) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(FErr.contains(QString::fromUtf8(c.InErr))) << FErr.toStdString();
  }
  EXPECT_EQ(VnReadFile(project), before); // nothing was written
}

} // namespace
