/*
 * Reads, writes and merges exclude files into a project's "excludes" element. A file is classified
 * by its root element's name. VnMergeExcludeDocument then either replaces the project's rules
 * wholesale (an "excludes" root) or appends one global rule per listed text ("fields" or
 * "contexts"). In every case it tells the project its excludes changed and marks it modified.
 * VnLoadProjectExcludes runs that merge and then applies the rules to every target. The context
 * conversion and the target name list serve turning a "contexts" entry into a per-file or global
 * rule.
 */
#include "tools/VnExcludeFiles.h"

#include "tools/VnExcludeRules.h"

#include "project/VnV7Project.h"

#include "core/VnFileDialogs.h"
#include "core/VnPaths.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <cstring>

namespace {

// The comparison ignores case, so "Excludes" or "EXCLUDES" roots count too; a null root has an
// empty name and matches none of the kinds.
bool RootNamed(pugi::xml_node root, const char *name) {
  return QString::fromUtf8(root.name()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// An "exclude" element that could be a rule: it has a text and a type.
bool IsUsableRule(pugi::xml_node node) {
  // Only "exclude" elements are judged; comments, text nodes and other elements pass, so
  // VnReplaceExcludes copies them along.
  if (node.type() != pugi::node_element || std::strcmp(node.name(), "exclude") != 0)
    return true; // not a rule: kept as it stands
  return !VnXmlText(node).isEmpty() && !VnXmlAttr(node, "type").isEmpty();
}

// Removes "Strings.<anything>." from the start of a converted context in
// favour of "String.", as older files named their string tables.
QString ShortenStringsPrefix(QString text) {
  if (!text.startsWith(QLatin1String("Strings."), Qt::CaseInsensitive))
    return text;
  // Searching from index 9 skips the first character after "Strings.", so the middle segment holds
  // at least one character: "Strings.Main.Hello" becomes "String.Hello", while "Strings.Main" with
  // no further dot stays as it is.
  const qsizetype dot = text.indexOf(QLatin1Char('.'), 9);
  if (dot < 0)
    return text;
  return QStringLiteral("String.") + text.mid(dot + 1);
}

// "a.b.c" gives "b.c"; a text without a dot comes back unchanged.
QString WithoutFirstSegment(const QString &text) {
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  return dot < 0 ? text : text.mid(dot + 1);
}

} // namespace

QString VnExcludeSaveFilter() {
  return QStringLiteral("Vantria exclude settings (*.vn7excludes)|*.vn7excludes");
}

QString VnExcludeLoadFilter() {
  return QStringLiteral("Vantria exclude settings (*.vn7excludes; *.vni)|*.vn7excludes;*.vni");
}

TVnExcludeFileKind VnExcludeFileKindOf(pugi::xml_node root) {
  if (RootNamed(root, "excludes"))
    return TVnExcludeFileKind::Excludes;
  if (RootNamed(root, "fields"))
    return TVnExcludeFileKind::Fields;
  if (RootNamed(root, "contexts"))
    return TVnExcludeFileKind::Contexts;
  return TVnExcludeFileKind::Other;
}

TVnExcludeFileKind VnReadExcludeFile(const QString &fileName, pugi::xml_document &doc) {
  VnXmlLoadFile(doc, fileName);
  return VnExcludeFileKindOf(doc.document_element());
}

void VnSaveExcludeFile(pugi::xml_node excludes, const QString &fileName) {
  pugi::xml_document doc;
  if (excludes)
    doc.append_copy(excludes).set_name("excludes");
  else
    doc.append_child("excludes");
  VnXmlSaveFile(doc, fileName);
}

int VnReplaceExcludes(pugi::xml_node target, pugi::xml_node source, bool dropUnusable) {
  // The target is cleared first, so nothing of the old rules survives the copy, not even the
  // container's attributes that hold the system-wide settings.
  target.remove_attributes();
  target.remove_children();
  for (pugi::xml_attribute attr : source.attributes())
    target.append_copy(attr);
  int skipped = 0;
  for (pugi::xml_node child : source.children()) {
    if (dropUnusable && !IsUsableRule(child)) {
      ++skipped;
      continue;
    }
    target.append_copy(child);
  }
  return skipped;
}

int VnAppendListRules(pugi::xml_node excludes, pugi::xml_node list, const char *type) {
  int added = 0;
  for (pugi::xml_node item : list.children()) {
    if (item.type() != pugi::node_element)
      continue;
    const QString text = VnXmlText(item);
    if (text.isEmpty())
      continue;
    VnAppendExcludeElement(excludes, text, type, true, QString());
    ++added;
  }
  return added;
}

TVnExcludeLoadResult VnMergeProjectExcludes(TVnV7Project &project, const QString &fileName) {
  pugi::xml_document file;
  VnReadExcludeFile(fileName, file); // nothing changed when this fails
  return VnMergeExcludeDocument(project, file);
}

TVnExcludeLoadResult VnMergeExcludeDocument(TVnV7Project &project, const pugi::xml_document &file) {
  TVnExcludeLoadResult result;
  const pugi::xml_node root = file.document_element();
  result.Kind = VnExcludeFileKindOf(root);
  // Only element children are counted, so comments or text between items never show up as skipped
  // in a list file.
  int listed = 0;
  for (pugi::xml_node child : root.children())
    listed += child.type() == pugi::node_element ? 1 : 0;
  switch (result.Kind) {
  case TVnExcludeFileKind::Excludes: {
    pugi::xml_node excludes = VnXmlEnsureChild(project.EnsureRoot(), "excludes");
    // Added counts every "exclude" child that survived, not just new ones, since all the old rules
    // were removed by the replacement.
    result.Skipped = VnReplaceExcludes(excludes, root);
    result.Added = int(VnReadExcludeInfos(excludes).size());
    break;
  }
  case TVnExcludeFileKind::Fields:
  case TVnExcludeFileKind::Contexts: {
    pugi::xml_node excludes = VnXmlEnsureChild(project.EnsureRoot(), "excludes");
    const char *type = result.Kind == TVnExcludeFileKind::Fields ? kVnExcludeNative : kVnExcludeContext;
    result.Added = VnAppendListRules(excludes, root, type);
    // The difference is the element children without text: a list of five items with one empty
    // gives Added 4 and Skipped 1.
    result.Skipped = listed - result.Added;
    break;
  }
  // An unknown root adds nothing, yet the change notice and the modified flag below are still
  // issued.
  case TVnExcludeFileKind::Other: break;
  }
  project.ExcludesChanged();
  project.SetModified(true);
  return result;
}

TVnExcludeLoadResult VnLoadProjectExcludes(TVnV7Project &project, const QString &fileName) {
  TVnExcludeLoadResult result = VnMergeProjectExcludes(project, fileName);
  ApplyExcludes(project, true, result.Counts);
  return result;
}

TVnConvertedContext VnConvertExcludeContext(const QString &context, const QStringList &targetFileNames) {
  TVnConvertedContext converted;
  const QString lower = context.toLower();
  // The first target name in list order that occurs wins; names come lower-cased and are looked
  // for in the lower-cased context.
  for (const QString &name : targetFileNames) {
    if (name.isEmpty())
      continue; // an empty name would be found everywhere
    const qsizetype at = lower.indexOf(name);
    if (at < 0)
      continue;
    converted.FileName = name;
    converted.Global = false;
    // Skips the name and the one separator after it: with "main.exe" and
    // "Proj.Main.exe.Form1.Caption", at is 5 and the text is "Form1.Caption".
    converted.Text = context.mid(at + name.size() + 1);
    converted.Text = ShortenStringsPrefix(converted.Text);
    return converted;
  }
  // No target name occurs, so the rule stays global and drops two leading segments: "A.B.String.x"
  // becomes "String.x".
  converted.Text = ShortenStringsPrefix(WithoutFirstSegment(WithoutFirstSegment(context)));
  return converted;
}

QStringList VnTargetFileNames(TVnV7Project &project) {
  QStringList names;
  TVnV7TargetSection &targets = project.Targets();
  for (int t = 0; t < targets.Count(); ++t)
    names << VnStoredFileName(VnXmlText(targets.Item(t).child("options").child("filename"))).toLower();
  return names;
}

QString VnChooseExcludeFileToLoad() {
  TVnFileDialogRequest request;
  request.Title = QStringLiteral("Load Excludes");
  request.Filter = VnExcludeLoadFilter();
  request.DefaultExt = QLatin1String(kVnExcludeFileExt);
  const TVnFileDialogResult chosen = VnFileDialogs().Open(request);
  // Only the first chosen file is used.
  return chosen.Accepted() ? chosen.Files.first() : QString();
}

QString VnChooseExcludeFileToSave() {
  TVnFileDialogRequest request;
  request.Title = QStringLiteral("Save Excludes");
  request.Filter = VnExcludeSaveFilter();
  request.DefaultExt = QLatin1String(kVnExcludeFileExt);
  request.ConfirmOverwrite = true;
  const TVnFileDialogResult chosen = VnFileDialogs().Save(request);
  return chosen.Accepted() ? chosen.Files.first() : QString();
}
