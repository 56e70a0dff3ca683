/*
 * Tests TVnV7Project, the project model over an XML document, using a fixture that loads
 * kVnSampleProject and then registers itself as one of the project's listeners. Each
 * ProjectUpdated call is recorded in FHeard as "listener N", so tests can check the order in which
 * listeners and the OnUpdate callback hear news. Row reads and writes go through the target chosen
 * with Targets().SetItemIndex. Index -1 chooses the all-targets view, which joins the string rows
 * of the enabled targets. The remaining tests cover the language and target sections, undo
 * snapshots, row lookup, and listeners that change the project while they are being notified.
 */
#include "project/VnV7Project.h"

#include "core/VnXml.h"

#include "VnProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace {

// Satisfied only by a section type that has a GetTarget taking an index. The static_assert below
// uses it, so the check runs at compile time instead of at run time.
template <typename TSection>
concept HasRowViews = requires(TSection &section) { section.GetTarget(0); };

// The fixture is both the gtest fixture and a listener of its own project, so every update
// FProject sends ends up in FHeard.
class VnV7ProjectModel : public ::testing::Test, public TVnProjectListener {
protected:
  void SetUp() override {
    VnLoadProjectText(FProject, kVnSampleProject);
    // The listener is added after loading, so any news raised while loading is not recorded.
    FProject.AddListener(this);
  }
  // The kind is stored as its integer value. The expectations below show View as 1 and Content as
  // 0.
  void ProjectUpdated(TVnUpdateKind kind) override { FHeard.append(QStringLiteral("listener %1").arg(int(kind))); }

  TVnV7Project FProject;
  QStringList FHeard;
};

// With two languages, an out-of-range index such as 7, a non-numeric one, or a missing attribute
// all give 0. An explicit -1 stays -1. A document with no language elements gives -1 even when
// active says 0.
TEST_F(VnV7ProjectModel, ActiveLanguageComesFromTheFile) {
  const struct {
    const char *languages;
    int expected;
  } cases[] = {
      {"<languages active=\"1\"><language>de</language><language>fr</language></languages>", 1},
      {"<languages active=\"7\"><language>de</language><language>fr</language></languages>", 0},
      {"<languages active=\"-1\"><language>de</language></languages>", -1},
      {"<languages><language>de</language></languages>", 0},
      {"<languages active=\"x\"><language>de</language></languages>", 0},
      {"<languages active=\"0\"/>", -1},
      {"", -1},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    // Each case is wrapped in an xml root, so the empty case loads a document with no languages
    // element at all.
    VnLoadProjectText(project, QByteArray("<xml>") + c.languages + "</xml>");
    EXPECT_EQ(project.Languages().ItemIndex(), c.expected) << c.languages;
    // Loading leaves the project opened and unmodified whatever the active index resolved to.
    EXPECT_TRUE(project.Opened());
    EXPECT_FALSE(project.Modified());
  }
}

// VnLanguageField(n) reads the translation in language n regardless of the active one. A row past
// the view's string and custom rows, such as row 4 of target 0, returns an error text instead of
// throwing.
TEST_F(VnV7ProjectModel, ReadsEveryRowField) {
  const struct {
    int target, row;
    TVnRowField field;
    const char *expected;
  } cases[] = {
      {0, 0, rfName, "r0"},
      {0, 0, rfNative, "Open & go"},
      {0, 0, rfTranslation, "Öffnen"},
      {0, 0, rfRowComment, "greeting"},
      {0, 0, rfTransComment, "ok"},
      {0, 0, rfMaxLength, "10"},
      {0, 0, rfTransStatus, "translated"},
      {0, 0, rfRowStatus, "new"},
      {0, 0, VnLanguageField(1), "Ouvrir"},
      {0, 0, VnLanguageField(2), ""},
      {0, 1, rfReadOnly, "yes"},
      {0, 1, rfTranslation, "[Close]"}, // empty translation: the test text stands in
      {0, 1, rfTransStatus, "auto"},
      {0, 1, rfTestTranslation, "[Close]"},
      {0, 3, rfNative, "Custom"},    // custom rows follow the string rows
      {0, 3, rfTranslation, ""},
      {0, 4, rfName, "An error occured when reading string at row 4 col 0"},
      {2, 1, rfNative, "Four"},
      {-1, 3, rfName, "t0"},          // all targets: string rows of enabled targets
      {-1, 2, rfName, "r2"},
      {-1, 5, rfName, "An error occured when reading string at row 5 col 0"},
  };
  for (const auto &c : cases) {
    // The selection changes before each read, so the row number is counted within that target's
    // view.
    FProject.Targets().SetItemIndex(c.target);
    EXPECT_EQ(FProject.GetRowValue(c.row, c.field), QString::fromUtf8(c.expected))
        << c.target << "/" << c.row << "/" << c.field;
  }
}

// RowCount counts string rows, and RowCountAll adds custom rows. Target 0 has 3 string rows plus 1
// custom row. The disabled target 1 shows nothing. Target 2 has 2. The all-targets view shows 3 +
// 2 = 5 rows with no custom rows.
TEST_F(VnV7ProjectModel, RowCountsPerView) {
  const struct {
    int target, strings, all;
  } cases[] = {{0, 3, 4}, {1, 0, 0}, {2, 2, 2}, {-1, 5, 5}};
  for (const auto &c : cases) {
    FProject.Targets().SetItemIndex(c.target);
    EXPECT_EQ(FProject.RowCount(), c.strings) << c.target;
    EXPECT_EQ(FProject.RowCountAll(), c.all) << c.target;
  }
  int local = -1;
  // Row 4 of the all-targets view comes after target 0's three rows, so it maps to target 2, local
  // row 4 - 3 = 1.
  EXPECT_EQ(FProject.Targets().TargetOfRow(4, &local), 2);
  EXPECT_EQ(local, 1);
  // Row 5 is past the five joined rows, so no target owns it.
  EXPECT_EQ(FProject.Targets().TargetOfRow(5, &local), -1);
  // GetTarget(-1) is the all-targets view. Asking it for an out-of-range row element raises
  // EVnAssertion.
  EXPECT_THROW(FProject.Targets().GetTarget(-1).GetRowXml(5), EVnAssertion);
  // Only the target section has row views: asking another for one does not compile.
  static_assert(HasRowViews<TVnV7TargetSection> && !HasRowViews<TVnV7LanguageSection>);
}

TEST_F(VnV7ProjectModel, ARowOfATargetHasTheNumberTheCurrentViewGivesIt) {
  // Target 0 has three string rows, target 1 is disabled, target 2 has two.
  const struct {
    // CurrentViewRow maps a row local to one target into the row number of the selected view. For
    // example, in the all-targets view, target 2 row 1 becomes 3 + 1 = 4. A target that is hidden
    // from the view, a disabled target, or a negative row gives -1.
    int Current, Target, Row, Expected;
  } cases[] = {
      {0, 0, 2, 2},  {0, 0, 3, -1}, {0, 2, 0, -1}, // the custom row is no string row
      {-1, 0, 1, 1}, {-1, 2, 1, 4}, {-1, 1, 0, -1},
      {2, 2, 1, 1},  {2, 0, 0, -1}, {2, 5, 0, -1}, {2, 2, -1, -1},
  };
  for (const auto &c : cases) {
    FProject.Targets().SetItemIndex(c.Current);
    EXPECT_EQ(FProject.Targets().CurrentViewRow(c.Target, c.Row), c.Expected)
        << c.Current << "/" << c.Target << "/" << c.Row;
    // Whenever a row is visible, reading its name through the view must match the name attribute
    // of the element fetched from the target directly.
    if (c.Expected >= 0) {
      EXPECT_EQ(FProject.GetRowValue(c.Expected, rfName),
                VnXmlAttr(FProject.Targets().GetTarget(c.Target).GetRowXml(c.Row), "name"));
    }
  }
}

// Target 2 is selected, so row 0 is that target's first string row.
TEST_F(VnV7ProjectModel, WritingTranslationsSetsStatusAndQuotes) {
  FProject.Targets().SetItemIndex(2);
  FProject.SetRowValue(0, rfTranslation, QStringLiteral("Drei \"3\""));
  EXPECT_TRUE(FProject.Modified());
  EXPECT_EQ(FProject.GetRowValue(0, rfTranslation), QStringLiteral("Drei \"3\""));
  EXPECT_EQ(FProject.GetRowValue(0, rfTransStatus), QStringLiteral("translated"));
  pugi::xml_node lang = FProject.CurrentTargetElement().child("stringdata").child("row").child("lang");
  // The stored text holds the quoted form, with each quote character written as an entity
  // sequence, unlike the plain text read back above.
  EXPECT_STREQ(lang.child_value(), "&quot;Drei &quot;3&quot;&quot;");

  FProject.SetRowValue(0, rfTranslation, QString()); // deletes the translation
  EXPECT_FALSE(FProject.CurrentTargetElement().child("stringdata").child("row").child("lang"));
  FProject.SetRowValue(0, rfTranslation, QString()); // none there: an empty one appears
  lang = FProject.CurrentTargetElement().child("stringdata").child("row").child("lang");
  EXPECT_EQ(VnXmlText(lang), QStringLiteral("\"\""));
  // The empty translation that is created in place of a missing one gets no status attribute,
  // whereas a non-empty write sets the status to translated.
  EXPECT_EQ(VnXmlAttr(lang, "status"), QString());

  FProject.SetRowValue(0, rfNative, QStringLiteral("New native"));
  FProject.SetRowValue(0, rfCheckout, QStringLiteral("me"));
  // Writes to rfLanguage are dropped, which is why reading it back gives an empty string.
  FProject.SetRowValue(0, rfLanguage, QStringLiteral("ignored"));
  EXPECT_EQ(FProject.GetRowValue(0, rfNative), QStringLiteral("New native"));
  EXPECT_EQ(FProject.GetRowValue(0, rfCheckout), QStringLiteral("me"));
  EXPECT_EQ(FProject.GetRowValue(0, rfLanguage), QString());
  // RemoveTranslation reports whether a translation was there to remove, so the second call
  // returns false.
  EXPECT_TRUE(FProject.RemoveTranslation(0));
  EXPECT_FALSE(FProject.RemoveTranslation(0));
}

TEST_F(VnV7ProjectModel, SelectingItems) {
  TVnV7ProjectSection &targets = FProject.Targets();
  FHeard.clear();
  // An index past the three targets falls back to 0, and listeners still hear kind 1 once.
  targets.SetItemIndex(5);
  EXPECT_EQ(targets.ItemIndex(), 0);
  EXPECT_EQ(FHeard, QStringList{QStringLiteral("listener 1")});

  TVnV7Project empty;
  empty.AddListener(this);
  FHeard.clear();
  // On a project with no targets the index stays -1, and no listener is told anything.
  empty.Targets().SetItemIndex(3);
  EXPECT_EQ(empty.Targets().ItemIndex(), -1);
  EXPECT_TRUE(FHeard.isEmpty());
}

TEST_F(VnV7ProjectModel, DeletingTargetsMovesTheCurrentOne) {
  TVnV7ProjectSection &targets = FProject.Targets();
  targets.SetItemIndex(2);
  // Deleting the selected last target moves the selection back to the new last target.
  EXPECT_EQ(targets.Delete(2), 2);
  EXPECT_EQ(targets.ItemIndex(), 1);
  targets.SetItemIndex(0);
  // Deleting the selected first target keeps index 0, which now refers to the former second
  // target, two.rc.
  targets.Delete(0);
  EXPECT_EQ(targets.ItemIndex(), 0);
  EXPECT_EQ(FProject.GetCurrentTargetInfo().FileName, QStringLiteral("two.rc"));
  EXPECT_TRUE(FProject.Modified());
}

TEST_F(VnV7ProjectModel, DeletingALanguageRemovesItsTranslationsEverywhere) {
  // Deleting a language removes every lang element with its id, and also its entry in each
  // target's output language list.
  FProject.Languages().Delete(0); // "de"
  EXPECT_EQ(FProject.Languages().Count(), 2);
  EXPECT_EQ(FProject.GetLanguage(0), QStringLiteral("fr"));
  EXPECT_TRUE(FProject.Root().select_nodes("//lang[@id='de']").empty());
  EXPECT_FALSE(FProject.Root().select_nodes("//lang[@id='fr']").empty());
  pugi::xml_node list = FProject.Targets().Item(0).child("options").child("encodings").child("output_language_list");
  EXPECT_EQ(VnXmlText(list.child("language").child("code")), QStringLiteral("fr"));
  EXPECT_FALSE(list.child("language").next_sibling("language"));
}

TEST_F(VnV7ProjectModel, LanguagesAreRegisteredWithEveryTarget) {
  // Add returns the new language's index: 3, after the sample's three languages.
  const int index = FProject.Languages().Add(QStringLiteral("pt_BR"));
  EXPECT_EQ(index, 3);
  TVnV7ProjectSection &targets = FProject.Targets();
  for (int t = 0; t < targets.Count(); ++t) {
    auto hits = targets.Item(t).select_nodes("options/encodings/output_language_list/language[code='pt_BR']");
    EXPECT_EQ(hits.size(), 1u) << t;
  }
  // SetLanguage with a code that is already registered must not add a second list entry.
  FProject.SetLanguage(0, QStringLiteral("de")); // known already: nothing added
  EXPECT_EQ(targets.Item(0).select_nodes(".//output_language_list/language[code='de']").size(), 1u);
}

TEST_F(VnV7ProjectModel, TargetInfoReadsAndWrites) {
  FProject.Languages().SetItemIndex(0);
  TVnTargetInfo info = FProject.GetTargetInfo(0);
  EXPECT_EQ(info.FileName, QStringLiteral("one.rc"));
  EXPECT_EQ(info.NativeLanguage, QStringLiteral("en"));
  EXPECT_EQ(info.NativeEncoding, QStringLiteral("utf-8"));
  EXPECT_EQ(info.TranslatedEncoding, QStringLiteral("cp1252"));
  EXPECT_EQ(info.Scanner, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_TRUE(info.Visible);
  EXPECT_FALSE(FProject.GetTargetInfo(1).Enabled);

  int languageChanges = 0;
  // OnLanguageChanged should fire exactly once, for the changed native language in SetTargetInfo.
  FProject.OnLanguageChanged = [&](TVnCustomProject &) { ++languageChanges; };
  info.NativeLanguage = QStringLiteral("en_GB");
  info.Visible = false;
  FProject.SetTargetInfo(0, info);
  EXPECT_EQ(languageChanges, 1);
  // Every field that was written reads back equal.
  EXPECT_EQ(FProject.GetTargetInfo(0), info);
  EXPECT_EQ(FProject.GetProjectNativeLanguage(), QStringLiteral("en_GB"));

  TVnTargetInfo enabled = FProject.GetTargetInfo(1);
  enabled.Enabled = true;
  FProject.SetTargetInfo(1, enabled);
  // Once enabled, target 1 shows its one string row, where before it showed none.
  FProject.Targets().SetItemIndex(1);
  EXPECT_EQ(FProject.RowCount(), 1);

  // An out-of-range index throws EVnError, and its message names the method and the index.
  // ADD_FAILURE catches a call that returns instead of throwing.
  try {
    FProject.GetTargetInfo(9);
    ADD_FAILURE();
  } catch (const EVnError &e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Internal error in GetTargetInfo(9): \""))) << e.what();
  }
}

TEST_F(VnV7ProjectModel, ListenersHearFirstThenOnUpdate) {
  FProject.OnUpdate = [&](TVnCustomProject &) { FHeard.append(QStringLiteral("OnUpdate")); };
  FHeard.clear();
  FProject.BeginUpdate();
  // Held during BeginUpdate, then sent once by EndUpdate(true) as kind 0, with each listener
  // notified before OnUpdate.
  FProject.Update(TVnUpdateKind::Content, false); // held back during the update
  FProject.EndUpdate(true);
  FProject.Languages().SetItemIndex(1);
  EXPECT_EQ(FHeard, QStringList({QStringLiteral("listener 0"), QStringLiteral("OnUpdate"),
                                 QStringLiteral("listener 1"), QStringLiteral("OnUpdate")}));

  int changes = 0;
  FProject.OnChanged = [&](TVnCustomProject &) { ++changes; };
  // OnChanged fires when the flag turns true and on every SetModified(false). A repeated true is
  // silent, which gives a count of 3.
  FProject.SetModified(true);
  FProject.SetModified(true); // already modified: silent
  FProject.SetModified(false);
  FProject.SetModified(false); // raised again
  EXPECT_EQ(changes, 3);
}

TEST_F(VnV7ProjectModel, RemoveRemovedRowsAndFindRow) {
  // RemoveRemovedRows deletes rows whose status is removed and marks the project modified. After
  // it, target 0 has 3 rows in all.
  FProject.RemoveRemovedRows();
  EXPECT_TRUE(FProject.Root().select_nodes("//row[@status='removed']").empty());
  EXPECT_TRUE(FProject.Modified());
  FProject.Targets().SetItemIndex(0);
  EXPECT_EQ(FProject.RowCountAll(), 3);
  EXPECT_EQ(FProject.FindRow(QStringLiteral("c0"), false), 2);
  // A prefix search returns the first matching row.
  EXPECT_EQ(FProject.FindRow(QStringLiteral("r"), true), 0);
  // r2 was a removed row, so it is gone now.
  EXPECT_EQ(FProject.FindRow(QStringLiteral("r2"), false), -1);
  // Renamed rows are found by their new names only, index or not.
  EXPECT_EQ(FProject.FindRow(QStringLiteral("r1"), false), 1);
  FProject.SetRowValue(1, rfName, QStringLiteral("renamed"));
  EXPECT_EQ(FProject.FindRow(QStringLiteral("renamed"), false), 1);
  EXPECT_EQ(FProject.FindRow(QStringLiteral("r1"), false), -1);
  FProject.SetRowValue(0, rfName, QStringLiteral("c0")); // now a name two rows share
  EXPECT_EQ(FProject.FindRow(QStringLiteral("c0"), false), 0); // the first of them
  FProject.Targets().SetItemIndex(-1);
  // After the removal, t0 is the last row of the all-targets view.
  EXPECT_EQ(FProject.FindRow(QStringLiteral("t0"), false), FProject.RowCountAll() - 1);
}

TEST_F(VnV7ProjectModel, UndoAndRedoExchangeTheSnapshot) {
  EXPECT_FALSE(FProject.GetHistoryStatus(0));
  FProject.Targets().SetItemIndex(0);
  // Code 4 takes a snapshot, which makes undo (0) available.
  FProject.PerformHistory(4);
  EXPECT_TRUE(FProject.GetHistoryStatus(0));
  FProject.SetRowValue(0, rfTranslation, QStringLiteral("Auf"));
  FProject.Languages().SetItemIndex(1);

  // Undo restores the snapshot's document but keeps the language index chosen after it, and leaves
  // the project modified.
  FProject.PerformHistory(0);
  EXPECT_TRUE(FProject.Modified());
  EXPECT_EQ(FProject.Languages().ItemIndex(), 1) << "the language chosen before undo stays";
  FProject.Languages().SetItemIndex(0);
  FProject.Targets().SetItemIndex(0);
  EXPECT_EQ(FProject.GetRowValue(0, rfTranslation), QStringLiteral("Öffnen"));
  EXPECT_TRUE(FProject.GetHistoryStatus(1));
  // After undo, only redo (1) is available.
  EXPECT_FALSE(FProject.GetHistoryStatus(0));

  FProject.PerformHistory(1);
  FProject.Targets().SetItemIndex(0);
  EXPECT_EQ(FProject.GetRowValue(0, rfTranslation), QStringLiteral("Auf"));
  EXPECT_TRUE(FProject.GetHistoryStatus(0));

  // Code 2 is accepted with no effect here. Code 7 and a status query for 2 are out of range and
  // throw.
  EXPECT_NO_THROW(FProject.PerformHistory(2));
  EXPECT_THROW(FProject.PerformHistory(7), EVnError);
  EXPECT_THROW(FProject.GetHistoryStatus(2), EVnError);

  // A snapshot belongs to its document: another document cannot be undone into it.
  VnLoadProjectText(FProject, "<xml><targets/></xml>");
  // Reloading discards the snapshot, so neither undo nor redo is available.
  EXPECT_FALSE(FProject.GetHistoryStatus(0));
  EXPECT_FALSE(FProject.GetHistoryStatus(1));
  // Clear drops the snapshot that was just taken as well.
  FProject.PerformHistory(4);
  FProject.Clear();
  EXPECT_FALSE(FProject.GetHistoryStatus(0));
}

TEST_F(VnV7ProjectModel, UndoingOrRedoingASavedProjectLeavesItModified) {
  // What is shown after an undo differs from the file: closing must ask to save it.
  for (const int kind : {0, 1}) {
    TVnV7Project project;
    VnLoadProjectText(project, kVnSampleProject);
    project.PerformHistory(4);
    project.SetRowValue(0, rfTranslation, QStringLiteral("Auf"));
    project.SetModified(false); // as a save leaves it
    int changes = 0;
    project.OnChanged = [&](TVnCustomProject &) { ++changes; };
    project.PerformHistory(kind);
    EXPECT_TRUE(project.Modified()) << kind;
    EXPECT_EQ(changes, 1) << kind; // the caption and status bar hear of it
  }
}

TEST_F(VnV7ProjectModel, FindingARowEndsCachingWhicheverWayItIsFound) {
  // FindRow on a target view has to switch caching off whether the row is found exactly, by
  // prefix, or not at all.
  TVnV7ProjectTarget &view = FProject.Targets().GetTarget(0);
  const struct {
    const char *name;
    bool prefix;
    int row;
  } cases[] = {{"r1", false, 1}, {"r", true, 0}, {"none", false, -1}};
  for (const auto &c : cases) {
    view.SetCaching(true);
    EXPECT_EQ(view.FindRow(QString::fromLatin1(c.name), c.prefix), c.row) << c.name;
    EXPECT_FALSE(view.Caching()) << c.name;
  }
}

TEST_F(VnV7ProjectModel, DeletingWithNoCurrentItemKeepsNone) {
  // Deleting item 1 while nothing is selected must not select anything, in either section.
  for (TVnV7ProjectSection *section : std::initializer_list<TVnV7ProjectSection *>{&FProject.Targets(), &FProject.Languages()}) {
    section->SetItemIndex(-1);
    section->Delete(1);
    EXPECT_EQ(section->ItemIndex(), -1) << section->Name().toStdString();
  }
  // With no selected language there is no active language code.
  EXPECT_EQ(FProject.GetActiveLanguage(), QString());
}

// Two of the changes run inside a BeginUpdate that is never ended, so the views hear nothing. The
// row index must still follow the change.
TEST_F(VnV7ProjectModel, RowIndexesFollowStructureChangesWithoutAnUpdate) {
  const struct {
    const char *what;
    std::function<void(TVnV7Project &)> change;
    int target, rows;
  } cases[] = {
      {"removed rows, views silent", [](TVnV7Project &p) {
         p.BeginUpdate();
         p.RemoveRemovedRows();
       }, 0, 3},
      {"target disabled", [](TVnV7Project &p) {
         TVnTargetInfo info = p.GetTargetInfo(0);
         info.Enabled = false;
         p.BeginUpdate();
         p.SetTargetInfo(0, info);
       }, 0, 0},
      {"row deleted in the document", [](TVnV7Project &p) {
         pugi::xml_node rows = p.Targets().Item(2).child("stringdata");
         rows.remove_child(rows.first_child());
         // StructureChanged is the call that follows a direct edit of the document.
         p.StructureChanged();
       }, 2, 1},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, kVnSampleProject);
    project.Targets().SetItemIndex(c.target);
    ASSERT_GT(project.RowCountAll(), 0);
    // Reading the last row builds the row index first, so a stale index would show up in the
    // counts below.
    project.GetRowValue(project.RowCountAll() - 1, rfName); // the index is built
    c.change(project);
    EXPECT_EQ(project.RowCountAll(), c.rows) << c.what;
    for (int row = 0; row < c.rows; ++row)
      EXPECT_FALSE(project.GetRowValue(row, rfName).startsWith(QStringLiteral("An error"))) << c.what;
  }
}

// The rows are looked up by element name, so stringdata may come after options, and bookmarks
// between them are ignored.
TEST(VnV7ProjectRows, RowListsAreFoundByName) {
  TVnV7Project project;
  VnLoadProjectText(project, "<xml><targets>"
                             "<target><stringdata><row name=\"s\"/></stringdata><options/></target>"
                             "<target><stringdata><row name=\"a\"/></stringdata><bookmarks><b/><b/></bookmarks>"
                             "<customdata><row name=\"c\"/></customdata></target>"
                             "</targets><languages><language>de</language></languages></xml>");
  // Target 0 is selected by default and has no custom rows.
  EXPECT_EQ(project.RowCountAll(), 1);
  EXPECT_EQ(project.GetRowValue(0, rfName), QStringLiteral("s"));
  project.Targets().SetItemIndex(1);
  EXPECT_EQ(project.RowCountAll(), 2);
  EXPECT_EQ(project.GetRowValue(1, rfName), QStringLiteral("c"));
}

// With no languages element there is no active language to write a translation into.
TEST(VnV7ProjectRows, TranslationsNeedAnActiveLanguage) {
  TVnV7Project project;
  VnLoadProjectText(project, "<xml><targets><target><options/><stringdata><row name=\"r\"/></stringdata></target>"
                             "</targets></xml>");
  // The failed write leaves no lang element behind.
  EXPECT_THROW(project.SetRowValue(0, rfTranslation, QStringLiteral("x")), EVnError);
  EXPECT_FALSE(project.Targets().Item(0).child("stringdata").child("row").child("lang"));
  // Row-level fields need no active language.
  project.SetRowValue(0, rfRowComment, QStringLiteral("row fields need none"));
  EXPECT_EQ(project.GetRowValue(0, rfRowComment), QStringLiteral("row fields need none"));
}

// A scanner that cannot be bound, as when its plug-in is missing.
class TFailingBindProject : public TVnV7Project {
protected:
  // Throws while loading, so the update begun by the load has to be ended on the error path.
  bool BindScannerOfCurrentTarget() override { throw EVnError(QStringLiteral("no scanner")); }
};

TEST(VnV7ProjectRows, AnErrorDuringLoadingDoesNotLeaveTheProjectUpdating) {
  TFailingBindProject project;
  EXPECT_THROW(VnLoadProjectText(project, kVnSampleProject), EVnError);
  // After the failure the project is no longer updating, so a later SetModified reaches OnChanged
  // at once.
  EXPECT_FALSE(project.Updating());
  int changes = 0;
  project.OnChanged = [&](TVnCustomProject &) { ++changes; };
  project.SetModified(true);
  EXPECT_EQ(changes, 1);
}

TEST_F(VnV7ProjectModel, NewsThatComesWhileListenersHearTheLastIsPassedOnAfterwards) {
  // A view that lets events run while it refreshes may see the project change
  // again (another target chosen, the project closed): the others must hear it.
  struct TYielder : TVnProjectListener {
    TVnV7Project *Project = nullptr;
    QList<int> Heard;
    // During its first notification this listener raises View and then Content. Only the more
    // general kind is passed on, once, in a second round.
    void ProjectUpdated(TVnUpdateKind kind) override {
      Heard.append(int(kind));
      if (Heard.size() == 1) {
        Project->Update(TVnUpdateKind::View, false);
        Project->Update(TVnUpdateKind::Content, false); // the more general news wins
      }
    }
  };
  struct TCounter : TVnProjectListener {
    QList<int> Heard;
    void ProjectUpdated(TVnUpdateKind kind) override { Heard.append(int(kind)); }
  };
  TYielder yielder;
  yielder.Project = &FProject;
  TCounter other;
  FProject.AddListener(&yielder);
  FProject.AddListener(&other);
  FProject.Update(TVnUpdateKind::View, false);
  // Both listeners hear View (1) and then the Content (0) raised during the first round.
  EXPECT_EQ(yielder.Heard, QList<int>({1, 0}));
  EXPECT_EQ(other.Heard, QList<int>({1, 0}));

  // A listener that changes the project every time cannot loop forever.
  struct TRestless : TVnProjectListener {
    TVnV7Project *Project = nullptr;
    int Heard = 0;
    // Raising Content on every notification must not loop without end. The count stays between 2
    // and 99.
    void ProjectUpdated(TVnUpdateKind) override {
      ++Heard;
      Project->Update(TVnUpdateKind::Content, false);
    }
  };
  FProject.RemoveListener(&yielder);
  FProject.RemoveListener(&other);
  TRestless restless;
  restless.Project = &FProject;
  FProject.AddListener(&restless);
  FProject.Update(TVnUpdateKind::Content, false);
  EXPECT_GT(restless.Heard, 1);
  EXPECT_LT(restless.Heard, 100);
  FProject.RemoveListener(&restless);
}

TEST_F(VnV7ProjectModel, AListenerMayRemoveAnotherWhileHearingTheNews) {
  struct TRemover : TVnProjectListener {
    TVnV7Project *Project = nullptr;
    TVnProjectListener *Victim = nullptr;
    int Heard = 0;
    // During the first notification this listener removes the other one. The victim is destroyed
    // before the second Update, so it must not be called again.
    void ProjectUpdated(TVnUpdateKind) override {
      ++Heard;
      Project->RemoveListener(Victim);
    }
  };
  struct TCounter : TVnProjectListener {
    int Heard = 0;
    void ProjectUpdated(TVnUpdateKind) override { ++Heard; }
  };
  auto victim = std::make_unique<TCounter>();
  TRemover remover;
  remover.Project = &FProject;
  remover.Victim = victim.get();
  FProject.AddListener(&remover);
  FProject.AddListener(victim.get());
  FProject.Update(TVnUpdateKind::Content, false);
  victim.reset(); // gone, as a closed view would be
  FProject.Update(TVnUpdateKind::Content, false);
  // The remover hears both updates, and nothing touches the destroyed victim.
  EXPECT_EQ(remover.Heard, 2);
  FProject.RemoveListener(&remover);
}

} // namespace
