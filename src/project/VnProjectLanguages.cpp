/*
 * Keeps the project languages and each target's output language list consistent.
 * VnApplyProjectLanguages edits the native language and the language section inside one update
 * scope, restores the active language by its code, and then calls SyncOutputLanguageLists so every
 * target's list matches the new language set.
 */
#include "project/VnProjectLanguages.h"

#include "project/VnV7Project.h"

#include "core/VnXml.h"

#include <vector>

void SyncOutputLanguageLists(TVnV7Project &project) {
  TVnV7ProjectSection &targets = project.Targets();
  for (int t = 0; t < targets.Count(); ++t) {
    project.GetTargetInfo(t); // makes sure the target has its options skeleton
    pugi::xml_node list =
        VnXmlEnsureChild(targets.Item(t).child("options").child("encodings"), "output_language_list");
    // Entries without a code are collected and removed after the loop, since removing the node an
    // iteration stands on would break the iteration.
    std::vector<pugi::xml_node> invalid;
    QStringList present;
    for (pugi::xml_node entry : list.children("language")) {
      const QString code = VnXmlText(entry.child("code"));
      if (code.isEmpty())
        invalid.push_back(entry);
      else
        present.append(code);
    }
    for (pugi::xml_node entry : invalid)
      list.remove_child(entry);
    for (int l = 0; l < project.Languages().Count(); ++l) {
      const QString code = project.GetLanguage(l);
      // present also guards against duplicate project codes, and entries for languages no longer
      // in the project are kept. With the list de, empty, fr and the languages de, it, the empty
      // entry goes and it is appended, leaving de, fr, it.
      if (code.isEmpty() || present.contains(code))
        continue;
      pugi::xml_node entry = list.append_child("language");
      VnXmlSetText(entry.append_child("code"), code);
      entry.append_child("encoding");
      present.append(code);
    }
  }
}

namespace {

int IndexOfLanguage(TVnV7Project &project, const QString &code) {
  for (int l = 0; l < project.Languages().Count(); ++l)
    if (project.GetLanguage(l) == code)
      return l;
  return -1;
}

} // namespace

bool VnApplyProjectLanguages(TVnV7Project &project, const QString &nativeCode, const QStringList &targetCodes) {
  const QString current = project.GetActiveLanguage();
  const int currentIndex = project.Languages().ItemIndex();
  bool changed = false;
  if (!project.IsEmpty()) {
    TVnTargetInfo first = project.GetTargetInfo(0);
    if (first.NativeLanguage != nativeCode) {
      first.NativeLanguage = nativeCode;
      project.SetTargetInfo(0, first);
      changed = true;
    }
  }
  {
    TVnUpdateScope update(project);
    TVnV7ProjectSection &languages = project.Languages();
    // Deleting from the back keeps the indices still to visit valid.
    for (int l = languages.Count() - 1; l >= 0; --l)
      if (!targetCodes.contains(project.GetLanguage(l))) {
        languages.Delete(l);
        changed = true;
      }
    for (const QString &code : targetCodes)
      if (IndexOfLanguage(project, code) < 0) {
        languages.Add(code);
        changed = true;
      }
    update.End(true);
  }
  // With languages de, fr, it, fr active and targets fr, es: de and it go, es is appended, and fr
  // moves to index 0 and becomes the item index again.
  const int now = IndexOfLanguage(project, current);
  if (now < 0 && project.Languages().Count() > 0)
    project.Languages().SetItemIndex(0);
  else if (now >= 0 && now != currentIndex)
    project.Languages().SetItemIndex(now);
  // Every choice leaves the output lists in step, whatever happened to the active language.
  SyncOutputLanguageLists(project);
  if (changed)
    project.SetModified(true);
  return changed;
}
