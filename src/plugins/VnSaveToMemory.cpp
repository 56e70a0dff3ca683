#include "plugins/VnSaveToMemory.h"

#include "plugins/VnImporterManager.h"

#include "core/VnError.h"
#include "core/VnFolders.h"
#include "core/VnProgress.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

// Making an item current binds a scanner or re-reads a language: done only
// when it changes.
void SelectItem(TVnV7ProjectSection &section, int index) {
  if (section.ItemIndex() != index)
    section.SetItemIndex(index);
}

void AppendStoredRow(pugi::xml_node report, const QString &source, const QString &target, bool stored,
                     const QString &native, const QString &translation) {
  pugi::xml_node tp = report.append_child("tp");
  VnXmlSetAttr(tp, "source", source);
  VnXmlSetAttr(tp, "target", target);
  VnXmlSetAttr(tp, "savestatus", stored ? QStringLiteral("Ok") : QStringLiteral("Failure"));
  VnXmlSetText(tp.append_child("native"), VnXmlCharsOnly(native));
  VnXmlSetText(tp.append_child("translation"), VnXmlCharsOnly(translation));
}

/// Stores one row; false when the memory refused or failed. A failing memory
/// is one problem row, not the end of the run: the other rows still count.
bool StoreRow(TVnTMConfig &memory, const QString &native, const QString &translation, const QString &source,
              const QString &target) {
  try {
    return memory.Store(native, translation, source, target) >= 0;
  } catch (const EVnError &) {
    return false;
  }
}

/// Whether a row's translation goes to the memory: a translation of the kind
/// of rows asked for. A pseudo text standing in for a missing translation is
/// no translation another project should reuse.
bool IsStored(TVnV7Project &project, int row, bool removedRows) {
  if ((project.RowStatus(row) == TVnRowStatus::Removed) != removedRows)
    return false;
  const QString translation = project.GetRowValue(row, rfTranslation);
  return !translation.isEmpty() && translation != project.GetRowValue(row, rfTestTranslation);
}

} // namespace

TVnSaveToMemory::TVnSaveToMemory(TVnV7Project &project, TVnTMManager &memories, TVnProgress *progress)
    : ReportFolder(UserDocumentsFolder() + QStringLiteral("reports")), FProject(project), FMemories(memories),
      FProgress(progress) {}

TVnSaveToMemoryResult TVnSaveToMemory::SaveTranslations() { return Run(false); }

TVnSaveToMemoryResult TVnSaveToMemory::SaveRemovedRows() { return Run(true); }

QString TVnSaveToMemory::ReportFileName(const QString &folder, const QString &stamp) {
  const QString base = QDir(folder).filePath(QStringLiteral("SaveToTM_%1").arg(stamp));
  QString name = base + QStringLiteral(".xml");
  for (int n = 2; QFileInfo::exists(name); ++n)
    name = QStringLiteral("%1 (%2).xml").arg(base).arg(n);
  return name;
}

TVnSaveToMemoryResult TVnSaveToMemory::Run(bool removedRows) {
  VnAssert(FMemories.LiveIndex() >= 0, "saving to a translation memory while none is live");
  TVnTMConfig &memory = FMemories.Configs(FMemories.LiveIndex());
  const QString source = FProject.GetProjectNativeLanguage();
  // Every row names its own pair; the memory is opened for the source alone.
  memory.Close(0);
  memory.Setup(memory.GetText(0), source, QString(), true);
  if (memory.Open() < 0) {
    FMemories.SetLiveIndex(-1); // closed above: no lookup may reach it
    throw EVnError(QStringLiteral("The translation memory could not be opened."));
  }

  pugi::xml_document report;
  pugi::xml_node root = report.append_child("TVnReport");
  TVnSaveToMemoryResult result;
  TVnV7TargetSection &targets = FProject.Targets();
  TVnV7LanguageSection &languages = FProject.Languages();
  const int target = targets.ItemIndex();
  const int language = languages.ItemIndex();
  QList<int> walked;
  for (int l = 0; l < languages.Count(); ++l)
    if (!removedRows || l == language)
      walked.append(l);

  // The views hear nothing of the walk; whatever happens, the user finds
  // the target and language they had, and the project not left updating.
  TVnUpdateScope update(FProject);
  const auto restore = [&] {
    SelectItem(languages, language);
    SelectItem(targets, target);
  };
  if (FProgress)
    FProgress->SetStatus(QStringLiteral("Saving translations to the memory"), 0);
  try {
    SelectItem(targets, -1);
    for (qsizetype done = 0; done < walked.size(); ++done) {
      SelectItem(languages, walked[done]);
      const QString code = FProject.GetLanguage(walked[done]);
      const int rows = FProject.RowCount();
      for (int row = 0; row < rows; ++row) {
        if (FProgress)
          FProgress->SetPercent(int((done * rows + row) * 100 / (walked.size() * qint64(rows))));
        if (!IsStored(FProject, row, removedRows))
          continue;
        const QString translation = FProject.GetRowValue(row, rfTranslation);
        const QString native = FProject.GetRowValue(row, rfNative);
        const bool stored = StoreRow(memory, native, translation, source, code);
        result.Stored += stored;
        result.Problems |= !stored;
        AppendStoredRow(root, source, code, stored, native, translation);
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  update.End(false);

  try {
    QDir().mkpath(ReportFolder);
    const QString name =
        ReportFileName(ReportFolder, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")));
    VnXmlSaveFile(report, name);
    result.ReportFile = name;
  } catch (const EVnError &error) {
    result.ReportError = error.Message();
  }
  return result;
}
