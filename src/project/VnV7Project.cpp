/*
 * Keeps a whole project in one pugixml document whose root "xml" element holds the targets,
 * languages and excludes, each reached through a named section object owned by FSections. Row
 * reads and writes go through the current target's view, and translation fields through the active
 * language. The active language's code and escaped id stay cached until InvalidateActiveLanguage.
 * Validation excludes are read lazily and read again only when FExcludesVersion no longer equals
 * FExcludesReadAt. Edits call SetModified, and where rows or languages change they also call
 * StructureChanged, LanguageChanged or Update.
 */
#include "project/VnV7Project.h"

#include "project/VnBookmarks.h"
#include "project/VnRowElement.h"
#include "project/VnV7ExcludeSection.h"

#include "core/VnError.h"
#include "core/VnPaths.h"
#include "core/VnXml.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// Returns the existing child, or inserts a new one before all other children, so a created
// "options" precedes the target's row lists.
pugi::xml_node EnsureFirstChild(pugi::xml_node parent, const char *name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.prepend_child(name);
}

// The output-language entry of a target for a language code.
pugi::xml_node OutputLanguage(pugi::xml_node target, const QString &code, Qt::CaseSensitivity cs) {
  // A missing step on this path gives null nodes, so the loop finds nothing and a null entry is
  // returned.
  pugi::xml_node list = target.child("options").child("encodings").child("output_language_list");
  for (pugi::xml_node entry : list.children("language"))
    if (VnXmlText(entry.child("code")).compare(code, cs) == 0)
      return entry;
  return {};
}

// The file name (no folder) of the target that holds a row element: rows
// live in a list ("stringdata", "customdata") directly under their target.
QString TargetFileNameOfRow(pugi::xml_node row) {
  // Two steps up: from the row to its list, then to the target.
  const pugi::xml_node target = row.parent().parent();
  return VnStoredFileName(VnXmlText(target.child("options").child("filename")));
}

} // namespace

// The raw pointers are taken before the unique_ptrs move into FSections, which owns the sections
// for the project's lifetime; the exclude section is reached only by name through Sections. The
// plugin callbacks and the 50 ms poll timer capture this.
TVnV7Project::TVnV7Project(TVnProgress *progress) : TVnCustomProject(progress) {
  auto targets = std::make_unique<TVnV7TargetSection>(*this);
  auto languages = std::make_unique<TVnV7LanguageSection>(*this);
  auto excludes = std::make_unique<TVnV7ExcludeSection>(*this);
  FTargets = targets.get();
  FLanguages = languages.get();
  FSections[targets->Name()] = std::move(targets);
  FSections[languages->Name()] = std::move(languages);
  FSections[excludes->Name()] = std::move(excludes);
  FBookmarks = std::make_unique<TVnBookmarks>(*this);
  FDoc.append_child("xml");
  FPlugin.OnScanDone = [this] { ScanDone(); };
  FPlugin.OnBuildDone = [this] { BuildDone(); };
  FPoll.setInterval(50);
  QObject::connect(&FPoll, &QTimer::timeout, [this] { PollScanBuild(); });
}

TVnV7Project::~TVnV7Project() {
  // A worker still running is asked to stop; the record waits for it.
  if (FPlugin.Running() && FPlugin.Scanner)
    FPlugin.Scanner->Abort();
}

// Returns the document element, adding an "xml" root when the document has none.
pugi::xml_node TVnV7Project::EnsureRoot() {
  pugi::xml_node root = FDoc.document_element();
  return root ? root : FDoc.append_child("xml");
}

// operator[] inserts an empty slot for an unknown name, and it is filled with a plain section, so
// every name yields a section.
TVnV7ProjectSection &TVnV7Project::Sections(const QString &name) {
  auto &section = FSections[name];
  if (!section)
    section = std::make_unique<TVnV7ProjectSection>(*this, name);
  return *section;
}

pugi::xml_node TVnV7Project::CurrentTargetElement() { return Targets().Item(Targets().ItemIndex()); }

TVnV7ProjectTarget &TVnV7Project::CurrentView() { return Targets().GetCurrentTarget(); }

void TVnV7Project::CurrentTargetChanged() {
  if (BindScannerOfCurrentTarget())
    Update(TVnUpdateKind::View, false);
}

// The cache is dropped in either case; only an announced change reaches LanguageChanged.
void TVnV7Project::ActiveLanguageChanged(bool announced) {
  InvalidateActiveLanguage();
  if (announced)
    LanguageChanged();
}

void TVnV7Project::ReloadViews() {
  Targets().Reload();
  // Every Update passes here: code that replaced or edited the excludes
  // wholesale (an exclude file loaded, the exclusions dialog) sends one.
  ExcludesChanged();
}

bool TVnV7Project::IsEmpty() { return Targets().Count() == 0; }

// Reading has side effects: missing options, encodings, native_encoding, filename, code and
// encoding elements are created. TranslatedEncoding is the active language's entry, matched
// without regard to case, or empty when there is none. Visible and Enabled are true when their
// attribute is absent or not read as a boolean.
TVnTargetInfo TVnV7Project::GetTargetInfo(int index) {
  pugi::xml_node target = Targets().Item(index);
  // An index outside the targets gives a null node here, so every caller that passes a bad index
  // gets this error, GetTargetOptions and SetTargetInfo included.
  if (!target)
    throw EVnError(QStringLiteral("Internal error in GetTargetInfo(%1): \"%2\"")
                       .arg(index)
                       .arg(QStringLiteral("there is no such target")));
  // Every target read once has the full options skeleton.
  pugi::xml_node options = EnsureFirstChild(target, "options");
  pugi::xml_node encodings = VnXmlEnsureChild(options, "encodings");
  pugi::xml_node native = VnXmlEnsureChild(encodings, "native_encoding");
  TVnTargetInfo info;
  info.FileName = VnXmlText(VnXmlEnsureChild(options, "filename"));
  info.NativeLanguage = VnXmlText(VnXmlEnsureChild(native, "code"));
  info.NativeEncoding = VnXmlText(VnXmlEnsureChild(native, "encoding"));
  info.Scanner = VnXmlAttr(target, "scanner");
  info.TranslatedEncoding =
      VnXmlText(OutputLanguage(target, GetActiveLanguage(), Qt::CaseInsensitive).child("encoding"));
  info.Visible = VnXmlParseAttributeBool(VnXmlAttr(target, "visible")).value_or(true);
  info.Enabled = VnXmlParseAttributeBool(VnXmlAttr(target, "enabled")).value_or(true);
  return info;
}

void TVnV7Project::SetTargetInfo(int index, const TVnTargetInfo &info) {
  const TVnTargetInfo old = GetTargetInfo(index); // also creates the skeleton
  pugi::xml_node target = Targets().Item(index);
  // These child lookups rely on the elements that GetTargetInfo created. info.Scanner and
  // info.TranslatedEncoding are not written.
  pugi::xml_node options = target.child("options");
  pugi::xml_node native = options.child("encodings").child("native_encoding");
  VnXmlSetText(options.child("filename"), info.FileName);
  VnXmlSetText(native.child("encoding"), info.NativeEncoding);
  // The native code is rewritten, and LanguageChanged sent, only when it really differs; that
  // notice comes last, after SetModified.
  const bool languageChanged = info.NativeLanguage != old.NativeLanguage;
  if (languageChanged)
    VnXmlSetText(native.child("code"), info.NativeLanguage);
  VnXmlSetAttr(target, "visible", VnXmlBoolText(info.Visible));
  VnXmlSetAttr(target, "enabled", VnXmlBoolText(info.Enabled));
  if (info.Enabled != old.Enabled)
    StructureChanged(); // a disabled target shows no rows
  SetModified(true);
  if (languageChanged)
    LanguageChanged();
}

TVnTargetInfo TVnV7Project::GetCurrentTargetInfo(const TVnTargetInfo &unchanged) {
  const int index = Targets().ItemIndex();
  // Falls back to the caller's value when no target is current or the index is stale, instead of
  // throwing.
  return index >= 0 && index < Targets().Count() ? GetTargetInfo(index) : unchanged;
}

QString TVnV7Project::GetTargetFileName(int index) {
  // A relative stored name resolves against the project folder, which is empty for an unsaved
  // project.
  return VnResolveStoredPath(GetTargetInfo(index).FileName, ProjectFolder());
}

TOptionsXml TVnV7Project::GetTargetOptions(int index) {
  GetTargetInfo(index); // names a target that does not exist
  return TOptionsXml(Targets().Item(index).child("options"), ProjectFolder());
}

QString TVnV7Project::ProjectFolder() const {
  // An unsaved project has no folder: its relative paths stay relative.
  return FFileName.isEmpty() ? QString() : QFileInfo(FFileName).absolutePath();
}

QString TVnV7Project::GetLanguage(int index) { return VnXmlText(Languages().Item(index)); }

void TVnV7Project::SetLanguage(int index, const QString &code) {
  pugi::xml_node container = VnXmlEnsureChild(EnsureRoot(), "languages");
  // When there is no item at this index, a new element is appended at the end;
  // ProjectOfTmxDocument adds languages this way, passing Count().
  pugi::xml_node language = Languages().Item(index);
  if (!language)
    language = container.append_child("language");
  VnXmlSetText(language, code);
  InvalidateActiveLanguage();
  if (!code.isEmpty()) {
    TVnV7TargetSection &targets = Targets();
    for (int t = 0; t < targets.Count(); ++t) {
      pugi::xml_node target = targets.Item(t);
      // The test is case-sensitive, so "DE" gets its own entry even where "de" exists, although
      // GetTargetInfo would match either.
      if (OutputLanguage(target, code, Qt::CaseSensitive))
        continue;
      pugi::xml_node options = EnsureFirstChild(target, "options");
      pugi::xml_node list = VnXmlEnsureChild(VnXmlEnsureChild(options, "encodings"), "output_language_list");
      // The entry gets a code only, so OutputEncoding gives an empty encoding for it.
      VnXmlSetText(list.append_child("language").append_child("code"), code);
    }
  }
  // Sent even for an empty code, which registers nothing.
  Update(TVnUpdateKind::Content, false);
}

QString TVnV7Project::GetActiveLanguage() {
  if (!FActiveValid) {
    const int index = Languages().ItemIndex();
    FActiveCode = index >= 0 ? GetLanguage(index) : QString();
    // The code escaped as an attribute stores it, ready for comparison with lang ids; with no
    // current language both the code and the id are empty.
    FActiveId = VnXmlEscapeAttribute(FActiveCode);
    FActiveValid = true;
  }
  return FActiveCode;
}

const std::string &TVnV7Project::ActiveLanguageId() {
  GetActiveLanguage();
  return FActiveId;
}

QString TVnV7Project::GetProjectNativeLanguage() {
  // Only the first target's native language counts for the project.
  return IsEmpty() ? QString() : GetTargetInfo(0).NativeLanguage;
}

int TVnV7Project::RowCount() { return CurrentView().RowCount(true); }

int TVnV7Project::RowCountAll() { return CurrentView().RowCount(false); }

QString TVnV7Project::GetRowValue(int row, TVnRowField field) { return CurrentView().GetRowValue(row, field); }

int TVnV7Project::FindRow(const QString &text, bool prefix) { return CurrentView().FindRow(text, prefix); }

bool TVnV7Project::IsReadOnly(int row) { return CurrentView().IsReadOnly(row); }

void TVnV7Project::SetReadOnly(int row, bool readOnly) {
  // Goes through SetRowValue, so the row is looked up in the current view.
  SetRowValue(row, rfReadOnly, VnReadOnlyText(readOnly));
}

TVnRowStatus TVnV7Project::RowStatus(int row) { return CurrentView().RowStatus(row); }

TVnTransStatus TVnV7Project::TransStatus(int row) { return CurrentView().TransStatus(row); }

void TVnV7Project::SetRowValue(int row, TVnRowField field, const QString &text) {
  if (field >= rfLanguage)
    return; // the per-language columns are read only
  pugi::xml_node element = CurrentView().GetRowXml(row);
  if (!element)
    throw EVnError(QStringLiteral("There is no row %1 to write.").arg(row));
  WriteRowField(element, field, text);
}

void TVnV7Project::SetTargetRowValue(int target, int row, TVnRowField field, const QString &text) {
  if (field >= rfLanguage)
    return;
  if (target < 0 || target >= Targets().Count())
    throw EVnError(QStringLiteral("There is no target %1 to write.").arg(target));
  TVnV7ProjectTarget &view = Targets().GetTarget(target);
  // Bounded by RowCount(true), the count RowCount gives, not by RowCountAll.
  pugi::xml_node element = row < view.RowCount(true) ? view.GetRowXml(row) : pugi::xml_node();
  if (!element)
    throw EVnError(QStringLiteral("There is no row %1 to write.").arg(row));
  WriteRowField(element, field, text);
}

void TVnV7Project::WriteRowField(pugi::xml_node element, TVnRowField field, const QString &text) {
  if (field == rfName)
    ++FNames;
  // Fields with a row attribute are set directly. The native text is stored between quotes, so abc
  // becomes "abc". Anything else goes to the active language's lang element, which throws when no
  // language is active.
  if (const char *attr = VnRowAttributeOf(field))
    VnXmlSetAttr(element, attr, text);
  else if (field == rfNative)
    VnXmlSetText(VnXmlEnsureChild(element, "native"), QLatin1Char('"') + text + QLatin1Char('"'));
  else
    WriteTranslationField(element, field, text);
  // A translation typed in is a translation done: its status says so.
  if (field == rfTranslation && !text.isEmpty())
    WriteTranslationField(element, rfTransStatus, VnTransStatusText(TVnTransStatus::Translated));
  SetModified(true);
}

void TVnV7Project::WriteTranslationField(pugi::xml_node row, TVnRowField field, const QString &text) {
  const QString code = GetActiveLanguage();
  if (code.isEmpty())
    throw EVnError(QStringLiteral("No project language is active: the translation cannot be written."));
  pugi::xml_node lang = VnFindTranslation(row, ActiveLanguageId());
  // Clearing deletes the whole lang element, status included; clearing where none exists falls
  // through and creates one holding an empty quoted text.
  if (field == rfTranslation && text.isEmpty() && lang) {
    row.remove_child(lang);
    return;
  }
  if (!lang) {
    lang = row.append_child("lang");
    VnXmlSetAttr(lang, "id", code);
  }
  if (field == rfTranslation)
    VnXmlSetText(lang, QLatin1Char('"') + text + QLatin1Char('"'));
  else if (const char *attr = VnTranslationAttributeOf(field))
    VnXmlSetAttr(lang, attr, text);
}

bool TVnV7Project::RemoveTranslation(int row) {
  pugi::xml_node element = CurrentView().GetRowXml(row);
  // Leaves Modified unchanged and returns false when the row has no translation in the active
  // language.
  pugi::xml_node lang = VnFindTranslation(element, ActiveLanguageId());
  if (!lang)
    return false;
  element.remove_child(lang);
  SetModified(true);
  return true;
}

int TVnV7Project::RemoveRemovedRows() {
  int removed = 0;
  TVnV7TargetSection &targets = Targets();
  for (int t = 0; t < targets.Count(); ++t) {
    // Every child of the target is scanned, "options" included, though only lists hold rows.
    for (pugi::xml_node list : targets.Item(t).children()) {
      for (pugi::xml_node row = list.child("row"); row;) {
        // The next row is taken before any removal, since a removed node no longer leads to its
        // sibling.
        pugi::xml_node next = row.next_sibling("row");
        if (VnRowStatusOf(VnXmlAttr(row, "status")) == TVnRowStatus::Removed) {
          list.remove_child(row);
          ++removed;
        }
        row = next;
      }
    }
  }
  if (removed > 0) {
    StructureChanged();
    SetModified(true);
  }
  // Sent even when nothing was removed.
  Update(TVnUpdateKind::Content, false);
  return removed;
}

QString TVnV7Project::GetScanner() { return VnXmlAttr(CurrentTargetElement(), "scanner"); }

void TVnV7Project::SetScanner(const QString &classId) {
  // With no current target the attribute is not written, yet the scanner is still attached.
  if (pugi::xml_node target = CurrentTargetElement())
    VnXmlSetAttr(target, "scanner", classId);
  AttachScanner(classId);
}

void TVnV7Project::BuildValidationExcludes() {
  FValidationExcludes = VnReadValidationExcludes(Sections(QStringLiteral("exclude")).Container());
  FExcludesReadAt = FExcludesVersion;
}

void TVnV7Project::EnsureValidationExcludes() {
  // Runs at the start of each exclusion check, so changed excludes apply from the next
  // IsRowValidated.
  if (FExcludesReadAt == FExcludesVersion)
    return;
  BuildValidationExcludes();
  FExcludesReadAt = FExcludesVersion; // also when an override read them its own way
}

bool TVnV7Project::IsRowValidated(int row) {
  EnsureValidationExcludes();
  // Without excludes, rows are not looked up at all.
  if (FValidationExcludes.empty())
    return true;
  TVnV7ProjectTarget &view = CurrentView();
  if (row < 0 || row >= view.RowCount(false))
    return true; // no such row: nothing exempts it
  return IsRowElementValidated(view.GetRowXml(row));
}

bool TVnV7Project::IsRowElementValidated(pugi::xml_node element) {
  EnsureValidationExcludes();
  if (FValidationExcludes.empty() || !element)
    return true;
  const QString name = VnXmlAttr(element, "name");
  // The plain and upper-case names are built once and used for every entry.
  const QString upperName = name.toUpper();
  std::optional<QString> targetFileName; // read once, and only when an entry needs it
  for (const TVnValidationExclude &exclude : FValidationExcludes) {
    if (!VnExcludeMatchesName(exclude, name, upperName))
      continue;
    // Only a non-global entry reads the file name; a global entry met before any such entry is
    // checked against an empty name.
    if (!exclude.Global && !targetFileName)
      targetFileName = TargetFileNameOfRow(element);
    if (VnExcludeAppliesTo(exclude, targetFileName.value_or(QString())))
      return false;
  }
  return true;
}
