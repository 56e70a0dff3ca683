// Validation excludes keep rows out of validation by name, in one target file
// or in all of them.

#include "project/VnV7Project.h"

#include "core/VnXml.h"

#include "VnProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// Rows of the all-targets view: 0 IDS_OK, 1 IDS_CANCEL, 2 Menu&File (Main.rc),
// 3 IDS_OK, 4 ids_help (other.rc). Main.rc also has a custom row, IDS_CUSTOM
// (row 3 of its own view).
const char *kProject = R"(<xml>
  <targets>
    <target>
      <options><filename>sub\Main.rc</filename></options>
      <stringdata><row name="IDS_OK"/><row name="IDS_CANCEL"/><row name="Menu&amp;File"/></stringdata>
      <customdata><row name="IDS_CUSTOM"/></customdata>
    </target>
    <target>
      <options><filename>C:\Work\other.rc</filename></options>
      <stringdata><row name="IDS_OK"/><row name="ids_help"/></stringdata>
    </target>
  </targets>
  <languages active="0"><language>de</language></languages>
  <excludes>%1</excludes>
</xml>)";

void LoadWithExcludes(TVnV7Project &project, const char *excludes) {
  VnLoadProjectText(project, QString::fromUtf8(kProject).arg(QString::fromUtf8(excludes)).toUtf8());
}

const char *kWildcardInMain = R"(<exclude type="validation" wildcard="1" filename="main.rc">IDS_*</exclude>)";
const char *kWildcardEverywhere = R"(<exclude type="validation" wildcard="1" global="2">ids_*</exclude>)";
const char *kExactEverywhere = R"(<exclude type="validation" global="2">ids_ok</exclude>)";

TEST(VnValidationExcludes, ExemptRowsByNameInTheTargetsTheyApplyTo) {
  const struct {
    const char *Excludes;
    int Target, Row;
    bool Validated;
  } cases[] = {
      // Not global: only rows of the target whose file name the entry names.
      {kWildcardInMain, 0, 0, false},
      {kWildcardInMain, 0, 3, false},  // custom rows too
      {kWildcardInMain, 0, 2, true},   // a name the pattern does not match
      {kWildcardInMain, 1, 0, true},   // same name, other file
      {kWildcardInMain, -1, 0, false}, // all targets: the row's own target counts
      {kWildcardInMain, -1, 3, true},
      // Global: every target; the pattern ignores case.
      {kWildcardEverywhere, 1, 1, false},
      {kWildcardEverywhere, -1, 3, false},
      {kWildcardEverywhere, -1, 2, true},
      // Without wildcard the whole name must be equal, without regard to case.
      {kExactEverywhere, 0, 0, false},
      {kExactEverywhere, -1, 3, false},
      {kExactEverywhere, 0, 1, true},
      {R"(<exclude type="validation" global="2">IDS_*</exclude>)", 0, 0, true}, // the star is literal
      {R"(<exclude type="validation" global="2">menu&amp;file</exclude>)", 0, 2, false}, // text decoded
      // Flags as the program writes them, and flags that are off.
      {R"(<exclude type="validation" wildcard="True" global="True" filename="">IDS_C</exclude>)", 0, 1,
       false},
      {R"(<exclude type="validation" wildcard="False" global="False" filename="Main.rc">IDS_*</exclude>)", 0,
       0, true},
      // No flags: neither global nor wildcard, so the entry needs its file name.
      {R"(<exclude type="validation">IDS_OK</exclude>)", 0, 0, true},
      {R"(<exclude type="validation" filename="OTHER.RC">IDS_OK</exclude>)", 1, 0, false},
      // Only validation excludes count.
      {R"(<exclude type="context" global="2">IDS_OK</exclude>)"
       R"(<exclude type="native" global="2" wildcard="1">*</exclude>)",
       0, 0, true},
      // Every entry is tried: one for another file does not stop one for this file.
      {R"(<exclude type="validation" filename="other.rc">IDS_CANCEL</exclude>)"
       R"(<exclude type="validation" filename="Main.rc">IDS_CANCEL</exclude>)",
       0, 1, false},
      {kWildcardEverywhere, 0, 9, true}, // no such row
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    LoadWithExcludes(project, c.Excludes);
    project.Targets().SetItemIndex(c.Target);
    EXPECT_EQ(project.IsRowValidated(c.Row), c.Validated)
        << c.Excludes << " target " << c.Target << " row " << c.Row;
  }
}

TEST(VnValidationExcludes, ExcludesAddedOrRemovedThroughTheSectionTakeEffect) {
  TVnV7Project project;
  LoadWithExcludes(project, "");
  project.Targets().SetItemIndex(1);
  ASSERT_TRUE(project.IsRowValidated(1));

  // As the grid's exclude command adds one: the item first, then its flags.
  TVnV7ProjectSection &excludes = project.Sections(QStringLiteral("exclude"));
  const int added = excludes.Add(QStringLiteral("IDS_H*"), QStringLiteral("validation"));
  VnXmlSetAttr(excludes.Item(added), "wildcard", QStringLiteral("True"));
  VnXmlSetAttr(excludes.Item(added), "filename", QStringLiteral("other.rc"));
  EXPECT_FALSE(project.IsRowValidated(1));
  EXPECT_TRUE(project.IsRowValidated(0));

  excludes.Delete(added);
  EXPECT_TRUE(project.IsRowValidated(1));
}

TEST(VnValidationExcludes, ExcludesEditedInTheDocumentTakeEffectOnUpdateOrNews) {
  TVnV7Project project;
  LoadWithExcludes(project, kExactEverywhere);
  ASSERT_FALSE(project.IsRowValidated(0));

  // Edited in the document, as loading an exclude file does, then an Update.
  pugi::xml_node list = project.Root().child("excludes");
  VnXmlSetText(list.child("exclude"), QStringLiteral("IDS_CANCEL"));
  project.Update(TVnUpdateKind::Content, false);
  EXPECT_TRUE(project.IsRowValidated(0));
  EXPECT_FALSE(project.IsRowValidated(1));

  project.Root().remove_child(list);
  project.ExcludesChanged();
  EXPECT_TRUE(project.IsRowValidated(1));
}

} // namespace
