// The translation memory at project scale, through the TMX memory plug-in as
// the program drives it: saving every translation of 100,000 rows in four
// languages (goal 10 s, the file written once, when the memory closes), and
// batch translating 100,000 untranslated rows that all have an exact match
// in a memory filled from their translated twin.

#include "VnBenchFiles.h"

#include "plugins/VnBatchTranslateControlForm.h"
#include "plugins/VnImporterManager.h"
#include "plugins/VnSaveToMemory.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "core/VnError.h"
#include "core/VnFolders.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

TVnGeneratedProjectShape Shape(TVnGeneratedTranslations translations, int languages) {
  TVnGeneratedProjectShape shape;
  shape.Translations = translations;
  shape.Languages = VnGeneratedLanguageCodes(languages);
  return shape;
}

/// Makes the TMX memory of `file` the live one of `memories`, opened for the
/// pair (an empty target: every stored row names its own).
void OpenTmxMemory(TVnTMManager &memories, const QString &file, const QString &source, const QString &target) {
  CLSID clsid{};
  if (FAILED(VnCLSIDFromProgID(QStringLiteral("TmxStore.TM"), &clsid)))
    VnRegisterServer(QDir(VnPluginsFolder()).filePath(QStringLiteral("TmxStoreTM.so")));
  if (FAILED(VnCLSIDFromProgID(QStringLiteral("TmxStore.TM"), &clsid)))
    throw EVnError(QStringLiteral("The TMX memory plug-in is not in %1.").arg(VnPluginsFolder()));
  TVnTMConfig &memory = memories.AddConfig();
  memory.ClassId = VnGuidText(clsid);
  memory.CreateObject();
  if (memory.Setup(file, source, target, true) < 0 || memory.Open() < 0)
    throw EVnError(QStringLiteral("The memory %1 cannot be opened.").arg(file));
  memories.SetLiveIndex(memories.ConfigCount() - 1);
}

void Open(TVnV7Project &project, const QString &file) {
  if (!project.Open(file))
    throw EVnError(QStringLiteral("%1 did not open.").arg(file));
}

/// Saves every translation of `project` into a new memory file; the stored count.
int SaveAll(TVnV7Project &project, const QString &memoryFile) {
  QFile::remove(memoryFile);
  TVnTMManager memories;
  OpenTmxMemory(memories, memoryFile, project.GetProjectNativeLanguage(), QString());
  TVnSaveToMemory save(project, memories);
  save.ReportFolder = VnBenchFilePath(QStringLiteral("reports"));
  const TVnSaveToMemoryResult result = save.SaveTranslations();
  memories.Configs(0).Close(1);
  if (result.Problems)
    throw EVnError(QStringLiteral("The memory refused translations."));
  return result.Stored;
}

void BM_SaveTranslationsToMemory(benchmark::State &state) {
  TVnV7Project project;
  Open(project, VnGeneratedProjectFile(QStringLiteral("complete4.v7p"),
                                       Shape(TVnGeneratedTranslations::Complete, 4)));
  const QString memoryFile = VnBenchFilePath(QStringLiteral("saved.tmx"));
  int stored = 0;
  for (auto _ : state)
    stored = SaveAll(project, memoryFile);
  state.counters["stored"] = stored;
  state.counters["tmx_MB"] = double(QFileInfo(memoryFile).size()) / (1 << 20);
}
BENCHMARK(BM_SaveTranslationsToMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BatchTranslateFromMemory(benchmark::State &state) {
  const QString memoryFile = VnBenchFilePath(QStringLiteral("de.tmx"));
  {
    TVnV7Project complete;
    Open(complete, VnGeneratedProjectFile(QStringLiteral("complete1.v7p"),
                                          Shape(TVnGeneratedTranslations::Complete, 1)));
    SaveAll(complete, memoryFile);
  }
  const QString untranslated = VnGeneratedProjectFile(QStringLiteral("untranslated1.v7p"),
                                                      Shape(TVnGeneratedTranslations::None, 1));
  TVnBatchCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    TVnV7Project project;
    Open(project, untranslated);
    project.Targets().SetItemIndex(-1);
    QList<int> rows;
    for (int row = 0; row < project.RowCount(); ++row)
      rows.append(row);
    state.ResumeTiming();
    TVnTMManager memories;
    TVnImporterManager importers;
    OpenTmxMemory(memories, memoryFile, project.GetProjectNativeLanguage(), project.GetActiveLanguage());
    TVnBatchTranslateControlForm batch(project, memories, importers, {});
    counts = batch.TranslateRows(rows);
  }
  state.counters["rows"] = counts.Rows;
  state.counters["filled"] = counts.Filled;
}
BENCHMARK(BM_BatchTranslateFromMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
