#include "project/VnTmxConversion.h"

#include "project/VnCountedRows.h"
#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnFileHelpers.h"
#include "core/VnTmx.h"
#include "core/VnTmxLanguage.h"
#include "core/VnVersion.h"
#include "core/VnXml.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

// A TMX variant must name its language; a project without a native language
// writes its native texts as "und", the code for an undetermined language.
const QString kTmxUndetermined = QStringLiteral("und");

// The unit of one row: its native text and its stored translations, and
// nothing else a row may hold (comments, tests, editor data).
TVnTmxUnit TmxUnitOfRow(pugi::xml_node row, const QString &nativeLanguage) {
  TVnTmxUnit unit;
  for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element)
      continue;
    if (qstricmp(child.name(), "native") == 0) {
      unit.Variants.append({nativeLanguage, VnReadStoredText(child), {}, {}, {}, {}});
    } else if (std::strcmp(child.name(), "lang") == 0) {
      const QString language = VnXmlAttr(child, "id");
      // A translation element that only carries attributes has no text to give.
      if (!language.isEmpty() && child.first_child())
        unit.Variants.append({VnTmxLanguageForFile(language), VnReadStoredText(child), {}, {}, {}, {}});
    }
  }
  return unit;
}

void TmxSetHeader(TVnTmxDocument &tmx) {
  const char *const fixed[][2] = {
      {"datatype", "PlainText"}, {"segtype", "sentence"}, {"adminlang", ""},
      {"srclang", "*all*"},      {"o-tmf", "VN7Project"},
  };
  tmx.SetHeaderAttribute(QStringLiteral("creationtool"), VnProgramName());
  tmx.SetHeaderAttribute(QStringLiteral("creationtoolversion"), VnProgramVersion());
  for (const auto &pair : fixed)
    tmx.SetHeaderAttribute(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
}

} // namespace

TVnTmxDocument TmxDocumentOfProject(TVnV7Project &project, const std::function<bool()> &includeRemoved,
                                    TVnTmxExportResult &result) {
  TVnTmxDocument tmx;
  TmxSetHeader(tmx);
  QString native = VnTmxLanguageForFile(project.GetProjectNativeLanguage());
  if (native.isEmpty())
    native = kTmxUndetermined;
  std::optional<bool> removedIn; // asked at the first removed row only
  for (pugi::xml_node target : VnTargetElements(project.Root())) {
    for (const char *list : {"stringdata", "customdata"}) {
      for (pugi::xml_node row = target.child(list).first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element)
          continue;
        if (row.first_child() && VnIsRemovedRow(row)) {
          if (!removedIn)
            removedIn = includeRemoved && includeRemoved();
          if (!*removedIn) {
            ++result.RemovedLeftOut;
            continue;
          }
        }
        TVnTmxUnit unit = TmxUnitOfRow(row, native);
        if (!unit.Variants.isEmpty()) // a unit without a variant is no TMX
          tmx.Units.append(std::move(unit));
      }
    }
  }
  result.Units = int(tmx.Units.size());
  return tmx;
}

TVnTmxExportResult ExportTmx(TVnV7Project &project, const QString &path,
                             const std::function<bool()> &includeRemoved) {
  TVnTmxExportResult result;
  VnTmxWriteFile(TmxDocumentOfProject(project, includeRemoved, result), path);
  return result;
}

namespace {

// How many "removed" rows follow the units of a converted file.
constexpr int kTmxRemovedRows = 11;

// A text stored the way the row fields store it: escaped, between quotes.
void TmxSetQuotedText(pugi::xml_node element, const QString &text) {
  const std::string stored = "&quot;" + VnXmlEscapeText(text) + "&quot;";
  element.append_child(pugi::node_pcdata).set_value(stored.data(), stored.size());
}

// Rows are written straight into new elements: a converted file makes
// hundreds of thousands of them, and the plain values need no escaping.
pugi::xml_node TmxAppendRow(pugi::xml_node rows, const QString &name, const char *status, const QString &native) {
  pugi::xml_node row = rows.append_child("row");
  const std::string storedName = VnXmlEscapeAttribute(name);
  row.append_attribute("name").set_value(storedName.data(), storedName.size());
  row.append_attribute("status").set_value(status);
  TmxSetQuotedText(row.append_child("native"), native);
  return row;
}

/// `storedCode`: the language code as an attribute stores it.
void TmxAppendTranslation(pugi::xml_node row, const std::string &storedCode, const QString &text) {
  pugi::xml_node lang = row.append_child("lang");
  lang.append_attribute("id").set_value(storedCode.data(), storedCode.size()); // first, where readers look for it
  lang.append_attribute("status").set_value("translated");
  TmxSetQuotedText(lang, text);
}

// A file that names no source language for a unit ("*all*", as exports of
// this program write, or nothing) gives its native text in the first variant.
bool TmxAnySource(const QString &source) {
  return source.isEmpty() || source.compare(QLatin1String("*all*"), Qt::CaseInsensitive) == 0;
}

class TTmxProjectBuilder {
public:
  TTmxProjectBuilder(pugi::xml_node rows, const QString &fileName, const QString &headerSource)
      : FRows(rows), FFileName(fileName), FHeaderSource(headerSource) {}

  void AddUnit(int number, const TVnTmxUnit &unit) {
    const QString source = unit.SourceLanguage.isEmpty() ? FHeaderSource : unit.SourceLanguage;
    const bool anySource = TmxAnySource(source);
    const QString sourceCode = anySource ? QString() : ProjectCode(source);
    // The variant that gives the native text: the first one when the file
    // names no source language (it is then no translation), else the first
    // in the source language (kept as a translation too, as the file has it).
    qsizetype native = anySource && !unit.Variants.isEmpty() ? 0 : -1;
    for (qsizetype i = 0; native < 0 && i < unit.Variants.size(); ++i)
      if (ProjectCode(unit.Variants[i].Language) == sourceCode)
        native = i;
    const QString name = RowName(number);
    const QString nativeText = native < 0 ? name : VnTmxSegmentWithCodes(unit.Variants[native]);
    if (native >= 0 && FNativeLanguage.isEmpty())
      FNativeLanguage = ProjectCode(unit.Variants[native].Language);
    pugi::xml_node row = TmxAppendRow(FRows, name, "new", nativeText);
    for (qsizetype i = anySource ? 1 : 0; i < unit.Variants.size(); ++i) {
      const QString code = ProjectCode(unit.Variants[i].Language);
      NoteLanguage(code);
      TmxAppendTranslation(row, StoredCode(code), i == native ? nativeText : VnTmxSegmentWithCodes(unit.Variants[i]));
    }
  }

  void AddRemovedRows(int first) {
    for (int number = first; number < first + kTmxRemovedRows; ++number)
      TmxAppendRow(FRows, RowName(number), "removed", RowName(number));
  }

  const QStringList &Languages() const { return FLanguages; }
  const QString &NativeLanguage() const { return FNativeLanguage; }

private:
  QString RowName(int number) const { return FFileName + QStringLiteral(".tu[%1]").arg(number); }

  // A file has a handful of codes in many variants: each is converted once.
  const QString &ProjectCode(const QString &code) {
    const auto found = FCodes.constFind(code);
    return found != FCodes.constEnd() ? *found : *FCodes.insert(code, VnTmxLanguageForProject(code));
  }
  const std::string &StoredCode(const QString &code) {
    const auto found = FStoredCodes.constFind(code);
    return found != FStoredCodes.constEnd() ? *found : *FStoredCodes.insert(code, VnXmlEscapeAttribute(code));
  }
  // Whole codes: "de" is another language than "de_CH".
  void NoteLanguage(const QString &code) {
    if (!FLanguages.contains(code))
      FLanguages.append(code);
  }

  pugi::xml_node FRows;
  QString FFileName;
  QString FHeaderSource;
  QStringList FLanguages;
  QString FNativeLanguage;
  QHash<QString, QString> FCodes; // as the file writes them, as the project does
  QHash<QString, std::string> FStoredCodes; // project codes as attributes store them
};

// A name of the temporary folder ending in ".tmx" that no file has yet; the
// empty file that reserved its stem is removed by the caller.
std::pair<QString, QString> TmxTemporaryProjectName() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString reserved = NewTempFileName();
    const QFileInfo info(reserved);
    const QString name = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".tmx");
    if (!QFileInfo::exists(name))
      return {reserved, name};
    QFile::remove(reserved);
  }
  throw EVnError(QStringLiteral("No free name for the converted project was found in the temporary folder."));
}

} // namespace

void ProjectOfTmxDocument(TVnV7Project &project, const TVnTmxDocument &tmx, const QString &fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const int target = project.Targets().Add(name);
  pugi::xml_node rows = VnXmlEnsureChild(project.Targets().Item(target), "stringdata");
  TTmxProjectBuilder builder(rows, name, tmx.SourceLanguage());
  int number = 0;
  for (const TVnTmxUnit &unit : tmx.Units)
    builder.AddUnit(number++, unit);
  builder.AddRemovedRows(number);
  project.StructureChanged();
  if (!builder.NativeLanguage().isEmpty()) {
    TVnTargetInfo info = project.GetTargetInfo(target);
    info.NativeLanguage = builder.NativeLanguage();
    project.SetTargetInfo(target, info);
  }
  for (const QString &code : builder.Languages())
    project.SetLanguage(project.Languages().Count(), code);
  if (!builder.Languages().isEmpty())
    project.Languages().SetItemIndex(0);
}

QString ImportTmx(const QString &tmxPath, const QString &outPath, TVnTmxImportResult *result) {
  const TVnTmxDocument tmx = VnTmxReadFile(tmxPath);
  TVnV7Project project;
  ProjectOfTmxDocument(project, tmx, tmxPath);
  QString reserved;
  QString path = outPath;
  if (path.isEmpty())
    std::tie(reserved, path) = TmxTemporaryProjectName();
  path = QFileInfo(path).absoluteFilePath();
  try {
    project.SaveAs(path);
  } catch (...) {
    if (!reserved.isEmpty())
      QFile::remove(reserved);
    throw;
  }
  if (!reserved.isEmpty())
    QFile::remove(reserved);
  if (result) {
    result->Rows = int(tmx.Units.size()) + kTmxRemovedRows;
    result->NativeLanguage = project.GetProjectNativeLanguage();
    result->Languages.clear();
    for (int i = 0; i < project.Languages().Count(); ++i)
      result->Languages.append(project.GetLanguage(i));
  }
  // A write that failed was reported by the save and kept the old name.
  return project.FileName() == path && !project.Modified() ? path : QString();
}
