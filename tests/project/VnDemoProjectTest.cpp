// The demo project is what a new user sees first: it must show every state a
// row and a translation can be in.

#include "project/VnV7Project.h"

#include "core/VnCodePages.h"
#include "core/VnFolders.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Opens the demo project from the shared application folder and visits every row of every language
// in the all-targets view. It gathers the row and translation status values and notes whether any
// row has a comment, a maximum length, a read-only mark or a test translation. Each name in
// kVnRowStatuses and kVnTransStatuses must then turn up at least once.
TEST(VnDemoProject, ShowsEveryRowAndTranslationState) {
  TVnV7Project project;
  ASSERT_TRUE(project.Open(SharedApplicationFolder() + QStringLiteral("demo/Sample Editor.v7p")));
  EXPECT_EQ(project.Targets().Count(), 2);
  EXPECT_EQ(project.Languages().Count(), 3);

  QSet<QString> rowStatuses, transStatuses;
  bool comment = false, maxLength = false, readOnly = false, testTranslation = false;
  // -1 selects the all-targets view so that rows of both targets are visited.
  project.Targets().SetItemIndex(-1);
  for (int language = 0; language < project.Languages().Count(); ++language) {
    // Translation status and test translation are read for the current language, so each language
    // gets its own pass; the sets keep repeated row statuses once.
    project.Languages().SetItemIndex(language);
    for (int row = 0; row < project.RowCount(); ++row) {
      rowStatuses.insert(project.GetRowValue(row, rfRowStatus));
      transStatuses.insert(project.GetRowValue(row, rfTransStatus));
      comment |= !project.GetRowValue(row, rfRowComment).isEmpty();
      maxLength |= !project.GetRowValue(row, rfMaxLength).isEmpty();
      // Only the exact text "yes" counts as read-only.
      readOnly |= project.GetRowValue(row, rfReadOnly) == QLatin1String("yes");
      testTranslation |= !project.GetRowValue(row, rfTestTranslation).isEmpty();
    }
  }
  for (const char *status : kVnRowStatuses)
    EXPECT_TRUE(rowStatuses.contains(QLatin1String(status))) << status;
  for (const char *status : kVnTransStatuses)
    EXPECT_TRUE(transStatuses.contains(QLatin1String(status))) << status;
  EXPECT_TRUE(comment && maxLength && readOnly && testTranslation);
}

// Encodings are stored as names and mapped back with CodePageOfName for comparison. The language
// is set before GetTargetInfo because the translated encoding depends on it: target 0 gives 932
// for the third language and 1252 for the others.
TEST(VnDemoProject, StoresEncodingsAsCodePageNames) {
  TVnV7Project project;
  ASSERT_TRUE(project.Open(SharedApplicationFolder() + QStringLiteral("demo/Sample Editor.v7p")));
  const struct {
    int Target, Language, Native, Translated;
  } cases[] = {
      {0, 0, 1252, 1252}, {0, 1, 1252, 1252}, {0, 2, 1252, 932}, // de, fr, ja of the resource file
      {1, 0, 65001, 65001}, {1, 2, 65001, 65001},               // the properties file is UTF-8
  };
  for (const auto &c : cases) {
    project.Languages().SetItemIndex(c.Language);
    const TVnTargetInfo info = project.GetTargetInfo(c.Target);
    EXPECT_EQ(CodePageOfName(info.NativeEncoding), c.Native) << c.Target << "/" << c.Language;
    EXPECT_EQ(CodePageOfName(info.TranslatedEncoding), c.Translated) << c.Target << "/" << c.Language;
  }
}

} // namespace
