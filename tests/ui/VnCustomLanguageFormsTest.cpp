/*
 * Tests three language dialogs on the VnUiTest fixture. The custom language editor takes a code
 * and a visible name, enables OK only when both are filled, checks the form of the code on OK, and
 * can fill both from a base-language picker injected with SetSelectLanguage. The select-language
 * form shows primary languages as a tree with country children and maps the current node to a
 * code. The custom languages form lists a TVnCustomLanguages store, edits rows through an editor
 * injected with SetEditEntry, and only on OK writes the rows back to the store and saves the file.
 * Injecting callbacks keeps modal dialogs from blocking the tests, except where one test drives
 * the real editor from a timer.
 */
#include "VnUiFixture.h"

#include "ui/languages/VnCustomLanguagesForm.h"
#include "ui/languages/VnEditCustomLanguageForm.h"
#include "ui/languages/VnSelectLanguageForm.h"

#include "core/VnCustomLanguages.h"
#include "core/VnLanguages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The exact error text for a badly formed code, \r\n line break included. It must match the shown
// message character for character.
const QString kInvalidCodeText =
    QStringLiteral("Invalid ISO language code!\r\nRight format is xx_XX.xx where first two symbols are required "
                   "((e.g.: \"en_US\" or \"en\")).");

// Returns null when the dialog has no button box.
QPushButton *OkButton(const QDialog &form) {
  auto *box = form.findChild<QDialogButtonBox *>();
  return box ? box->button(QDialogButtonBox::Ok) : nullptr;
}

// Matches column 0 of top-level items only and returns the first match, or null.
QTreeWidgetItem *TopLevelNamed(QTreeWidget *tree, const QString &text) {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(0) == text)
      return tree->topLevelItem(i);
  return nullptr;
}

// A null parent ends the loop at once and gives null, so lookups can be chained without a check in
// between.
QTreeWidgetItem *ChildNamed(QTreeWidgetItem *parent, const QString &text) {
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (parent->child(i)->text(0) == text)
      return parent->child(i);
  return nullptr;
}

class VnLanguageDialogs : public VnUiTest {};

// --- Edit custom language ---------------------------------------------------

TEST_F(VnLanguageDialogs, EditOkIsEnabledOnlyWithBothFields) {
  // One form is reused, and each case overwrites both fields, so OK must follow the current texts:
  // enabled only when both are non-empty, whatever the code looks like.
  const struct {
    const char *code, *name;
    bool enabled;
  } cases[] = {{"", "", false}, {"qx", "", false}, {"", "Example", false}, {"qx", "Example", true},
               {"not a code", "x", true}}; // the form of the code is checked on OK, not while typing
  TVnEditCustomLanguageForm form;
  for (const auto &c : cases) {
    form.CodeEdit()->setText(QString::fromLatin1(c.code));
    form.NameEdit()->setText(QString::fromLatin1(c.name));
    EXPECT_EQ(OkButton(form)->isEnabled(), c.enabled) << c.code << " / " << c.name;
  }
}

TEST_F(VnLanguageDialogs, EditChecksTheFormOfTheCodeOnOk) {
  const struct {
    const char *code;
    bool valid;
  } cases[] = {
      {"qx", true},        {"qx_QQ", true},     {"qx_QQ.ab", true},  {"q", false},         {"qxz", false},
      {"QX", false},       {"qX", false},       {"qx_qq", false},    {"qx-QQ", false},     {"qx_QQQ", false},
      {"qx_Q", false},     {"qx_QQ.", false},   {"qx_QQ.AB", false}, {"qx_QQ.abc", false}, {"qx.ab", false},
      {" qx", false},      {"qx ", false},      {"qx_QQ_ab", false}, {"q1", false},        {"qx\nqx", false},
  };
  // The accepted cases have the shape xx, xx_XX or xx_XX.xx: two lowercase letters, then an
  // optional underscore and two uppercase letters, then an optional dot and two lowercase letters.
  // For example, qx_QQ. fails on its empty suffix, and qx.ab fails because a dot part needs a
  // country part. Each case gets a fresh form and message recorder, so one message per refused
  // code is exact.
  for (const auto &c : cases) {
    TVnScriptedMessageBoxes messages;
    TVnEditCustomLanguageForm form;
    form.show();
    form.CodeEdit()->setText(QString::fromUtf8(c.code));
    form.NameEdit()->setText(QStringLiteral("Example"));
    // Focus is moved away first so that the later check proves the refusal puts it back on the
    // code field.
    form.NameEdit()->setFocus();
    OkButton(form)->click();
    EXPECT_EQ(form.result() == QDialog::Accepted, c.valid) << c.code;
    // A refused code keeps the form open for correction, while an accepted one closes it.
    EXPECT_EQ(form.isVisible(), !c.valid) << c.code;
    if (c.valid) {
      EXPECT_TRUE(messages.Shown().isEmpty()) << c.code;
      continue;
    }
    ASSERT_EQ(messages.Shown().size(), 1) << c.code;
    EXPECT_EQ(messages.Shown()[0].Text, kInvalidCodeText);
    EXPECT_EQ(messages.Shown()[0].Type, TVnMsgType::Error);
    EXPECT_EQ(form.focusWidget(), form.CodeEdit()) << c.code;
  }
}

// Built-in codes are accepted both when chosen through "..." and when typed with a name.
TEST_F(VnLanguageDialogs, EditAcceptsABaseLanguageChosenWithTheDotsAndEveryBuiltInCode) {
  const struct {
    const char *code;
    bool chosen; // through "...", else typed
  } cases[] = {{"de_CH", true}, {"he", true}, {"en", false}, {"de_DE", false}};
  for (const auto &c : cases) {
    TVnScriptedMessageBoxes messages;
    TVnEditCustomLanguageForm form;
    const QString code = QString::fromLatin1(c.code);
    // The picker is replaced with a lambda returning the case's code, so no select dialog opens.
    form.SetSelectLanguage([&](QWidget *) { return std::optional<QString>(code); });
    form.show();
    if (c.chosen) {
      // Choosing alone must be enough to enable OK, so the choice must also fill the empty name
      // field.
      form.SelectButton()->click();
    } else {
      form.CodeEdit()->setText(code);
      form.NameEdit()->setText(QStringLiteral("Mine"));
    }
    ASSERT_TRUE(OkButton(form)->isEnabled()) << c.code;
    OkButton(form)->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << c.code;
    EXPECT_FALSE(form.isVisible()) << c.code;
    EXPECT_TRUE(messages.Shown().isEmpty()) << c.code;
    EXPECT_EQ(form.Code(), code);
  }
}

// An empty name takes the chosen language's display name, a typed name is kept, and a cancelled
// picker (nullopt) leaves both the code and the name unchanged.
TEST_F(VnLanguageDialogs, EditTakesTheChosenBaseLanguage) {
  const struct {
    const char *nameBefore;
    std::optional<QString> chosen;
    const char *codeAfter;
    QString nameAfter;
  } cases[] = {
      {"", QStringLiteral("de_CH"), "de_CH", DisplayNameOfCode(QStringLiteral("de_CH"))},
      {"Mine", QStringLiteral("de_CH"), "de_CH", QStringLiteral("Mine")},
      {"", std::nullopt, "qx", QString()},
  };
  // If the display name were empty, the first case could not be told apart from the cancelled one.
  ASSERT_FALSE(DisplayNameOfCode(QStringLiteral("de_CH")).isEmpty());
  for (const auto &c : cases) {
    TVnEditCustomLanguageForm form;
    form.CodeEdit()->setText(QStringLiteral("qx"));
    form.NameEdit()->setText(QString::fromLatin1(c.nameBefore));
    int asked = 0;
    form.SetSelectLanguage([&](QWidget *parent) {
      ++asked;
      // The picker must be opened with the editor as its parent.
      EXPECT_EQ(parent, &form);
      return c.chosen;
    });
    form.SelectButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.Code(), QLatin1String(c.codeAfter));
    EXPECT_EQ(form.Name(), c.nameAfter);
  }
}

TEST_F(VnLanguageDialogs, EditDialogTextsAreThoseTheUserKnows) {
  TVnEditCustomLanguageForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit custom language"));
  EXPECT_EQ(form.SelectButton()->text(), QStringLiteral("..."));
  EXPECT_EQ(form.SelectButton()->toolTip(), QStringLiteral("Select base language"));
  QStringList labels;
  for (const QLabel *label : form.findChildren<QLabel *>())
    labels.append(label->text());
  EXPECT_TRUE(labels.contains(QStringLiteral("&ISO Language Code:")));
  EXPECT_TRUE(labels.contains(QStringLiteral("&Visible Name:")));
}

// --- Select language ---------------------------------------------------------

TEST_F(VnLanguageDialogs, SelectLanguageCodesOfNodes) {
  // An empty child means the top-level node, which gives the primary code. A country child appends
  // its region, as German / Switzerland gives de_CH.
  const struct {
    const char *primary, *child; // child empty: the top-level node
    const char *code;
  } cases[] = {
      {"German", "", "de"},           {"German", "Switzerland", "de_CH"}, {"German", "Germany", "de_DE"},
      {"German", "Austria", "de_AT"}, {"Hebrew", "", "he"},               {"Icelandic", "", "is"},
  };
  TVnSelectLanguageForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Select language"));
  for (const auto &c : cases) {
    QTreeWidgetItem *node = TopLevelNamed(form.Tree(), QString::fromLatin1(c.primary));
    ASSERT_NE(node, nullptr) << c.primary;
    // Reading the first character tests whether the child name is non-empty.
    if (*c.child)
      node = ChildNamed(node, QString::fromLatin1(c.child));
    ASSERT_NE(node, nullptr) << c.primary << " / " << c.child;
    form.Tree()->setCurrentItem(node);
    EXPECT_EQ(form.SelectedCode(), QLatin1String(c.code)) << c.primary << " / " << c.child;
  }
}

// A language spoken in a single country shows no children, while German keeps its five countries.
TEST_F(VnLanguageDialogs, SelectLanguageShowsNoSingleChild) {
  TVnSelectLanguageForm form;
  // Hebrew and Icelandic have one country each: no children.
  for (const char *single : {"Hebrew", "Icelandic"}) {
    QTreeWidgetItem *node = TopLevelNamed(form.Tree(), QString::fromLatin1(single));
    ASSERT_NE(node, nullptr) << single;
    EXPECT_EQ(node->childCount(), 0) << single;
  }
  EXPECT_EQ(TopLevelNamed(form.Tree(), QStringLiteral("German"))->childCount(), 5);
  // No node anywhere has exactly one child, and no child has children.
  for (QTreeWidgetItemIterator it(form.Tree()); *it; ++it) {
    EXPECT_NE((*it)->childCount(), 1) << (*it)->text(0).toStdString();
    if ((*it)->parent()) {
      EXPECT_EQ((*it)->childCount(), 0);
    }
  }
}

TEST_F(VnLanguageDialogs, SelectLanguageListsPrimaryLanguagesSortedByName) {
  TVnSelectLanguageForm form;
  QList<TVnNamedId> primaries;
  // ListPrimaryLanguages fills the list and returns its count, and the tree must have exactly one
  // top node per primary language.
  ASSERT_EQ(form.Tree()->topLevelItemCount(), ListPrimaryLanguages(primaries));
  // Neighbours compare case-insensitively in non-decreasing order.
  for (int i = 1; i < form.Tree()->topLevelItemCount(); ++i)
    EXPECT_LE(QString::compare(form.Tree()->topLevelItem(i - 1)->text(0), form.Tree()->topLevelItem(i)->text(0),
                               Qt::CaseInsensitive),
              0)
        << i;
}

TEST_F(VnLanguageDialogs, SelectLanguageOkNeedsASelectionAndDoubleClickAccepts) {
  TVnSelectLanguageForm form;
  form.show();
  // With nothing selected, OK is disabled and SelectedCode is empty.
  form.Tree()->clearSelection();
  EXPECT_FALSE(OkButton(form)->isEnabled());
  EXPECT_TRUE(form.SelectedCode().isEmpty());
  QTreeWidgetItem *hebrew = TopLevelNamed(form.Tree(), QStringLiteral("Hebrew"));
  ASSERT_NE(hebrew, nullptr);
  form.Tree()->setCurrentItem(hebrew);
  EXPECT_TRUE(OkButton(form)->isEnabled());
  // A double click accepts and closes the dialog the same way OK does.
  emit form.Tree()->itemDoubleClicked(hebrew, 0);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.SelectedCode(), QStringLiteral("he"));
}

// SelectCode selects the node of a code and reports whether it found one. It works for a country
// code and for a primary code, and returns false for an unknown code.
TEST_F(VnLanguageDialogs, SelectLanguageFindsTheNodeOfACode) {
  TVnSelectLanguageForm form;
  for (const char *code : {"de_CH", "he", "de"}) {
    EXPECT_TRUE(form.SelectCode(QString::fromLatin1(code))) << code;
    EXPECT_EQ(form.SelectedCode(), QLatin1String(code));
  }
  EXPECT_FALSE(form.SelectCode(QStringLiteral("qx_QQ")));
}

// --- Custom languages --------------------------------------------------------

class VnCustomLanguagesDialog : public VnUiTest {
protected:
  // Each test starts from a file holding the three entries, so SavedEntries can show whether the
  // dialog wrote anything.
  void SetUp() override {
    FStore = std::make_unique<TVnCustomLanguages>(Path(QStringLiteral("settings/customlangs.xml")));
    FStore->SetEntries(kEntries);
    FStore->Save();
  }
  // A second store reads the file, so the result reflects what is on disk and not FStore's memory.
  QList<TVnCustomLanguage> SavedEntries() const {
    TVnCustomLanguages reread(FStore->FileName());
    reread.Load();
    return reread.Entries();
  }
  static QStringList Column(const TVnCustomLanguagesForm &form, int column) {
    QStringList texts;
    for (int i = 0; i < form.List()->topLevelItemCount(); ++i)
      texts.append(form.List()->topLevelItem(i)->text(column));
    return texts;
  }

  // One entry for each shape of code: bare language, with a country, and with a dot part.
  const QList<TVnCustomLanguage> kEntries = {{QStringLiteral("qx"), QStringLiteral("Example")},
                                             {QStringLiteral("qy_QQ"), QStringLiteral("Other")},
                                             {QStringLiteral("qz_QQ.ab"), QStringLiteral("Third")}};
  std::unique_ptr<TVnCustomLanguages> FStore;
};

// Rows follow store order, the first row starts selected, and Edit and Remove are enabled only
// while a row is selected.
TEST_F(VnCustomLanguagesDialog, ShowsTheStoreInOrderWithTheFirstLineSelected) {
  TVnCustomLanguagesForm form(*FStore);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Custom languages"));
  EXPECT_EQ(form.List()->headerItem()->text(0), QStringLiteral("Visible Name"));
  EXPECT_EQ(form.List()->headerItem()->text(1), QStringLiteral("ISO Code"));
  EXPECT_EQ(Column(form, 0), (QStringList{"Example", "Other", "Third"}));
  EXPECT_EQ(Column(form, 1), (QStringList{"qx", "qy_QQ", "qz_QQ.ab"}));
  EXPECT_EQ(form.List()->selectedItems(), QList<QTreeWidgetItem *>{form.List()->topLevelItem(0)});
  EXPECT_TRUE(form.EditButton()->isEnabled());
  EXPECT_TRUE(form.RemoveButton()->isEnabled());
  form.List()->clearSelection();
  EXPECT_FALSE(form.EditButton()->isEnabled());
  EXPECT_FALSE(form.RemoveButton()->isEnabled());
}

TEST_F(VnCustomLanguagesDialog, AnEmptyStoreSelectsNothing) {
  FStore->SetEntries({});
  TVnCustomLanguagesForm form(*FStore);
  EXPECT_EQ(form.List()->topLevelItemCount(), 0);
  EXPECT_FALSE(form.EditButton()->isEnabled());
  EXPECT_FALSE(form.RemoveButton()->isEnabled());
  // Add needs no selection, so it stays enabled on an empty list.
  EXPECT_TRUE(form.AddButton()->isEnabled());
}

// With rows 0 and 2 both selected, a single click removes both and shows no confirmation.
TEST_F(VnCustomLanguagesDialog, RemoveTakesEverySelectedLineWithoutAsking) {
  TVnCustomLanguagesForm form(*FStore);
  form.List()->topLevelItem(0)->setSelected(true);
  form.List()->topLevelItem(2)->setSelected(true);
  form.RemoveButton()->click();
  EXPECT_EQ(Column(form, 1), QStringList{"qy_QQ"});
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  form.List()->clearSelection();
  EXPECT_FALSE(form.RemoveButton()->isEnabled());
}

// The editor callback receives an empty entry for Add and the current row for Edit, and it must be
// parented to the form. An answer adds or replaces a row, while nullopt leaves the list alone.
TEST_F(VnCustomLanguagesDialog, AddAndEditHandTheEntryToTheEditorAndTakeItsAnswer) {
  TVnCustomLanguagesForm form(*FStore);
  QList<TVnCustomLanguage> calls;
  std::optional<TVnCustomLanguage> answer;
  form.SetEditEntry([&](const TVnCustomLanguage &entry, QWidget *parent) {
    EXPECT_EQ(parent, &form);
    calls.append(entry);
    return answer;
  });

  answer = TVnCustomLanguage{QStringLiteral("qw"), QStringLiteral("Added")};
  form.AddButton()->click();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0], TVnCustomLanguage{});
  EXPECT_EQ(Column(form, 1), (QStringList{"qx", "qy_QQ", "qz_QQ.ab", "qw"}));
  // The added row becomes current and selected.
  EXPECT_EQ(form.List()->currentItem(), form.List()->topLevelItem(3));
  EXPECT_TRUE(form.List()->topLevelItem(3)->isSelected());

  form.List()->setCurrentItem(form.List()->topLevelItem(1));
  answer = TVnCustomLanguage{QStringLiteral("qv_QQ"), QStringLiteral("Renamed")};
  form.EditButton()->click();
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[1], (TVnCustomLanguage{QStringLiteral("qy_QQ"), QStringLiteral("Other")}));
  EXPECT_EQ(Column(form, 0), (QStringList{"Example", "Renamed", "Third", "Added"}));
  // Edit replaces the row in place, so row 1 keeps its position with the new code and name.
  EXPECT_EQ(Column(form, 1), (QStringList{"qx", "qv_QQ", "qz_QQ.ab", "qw"}));

  // With a cancelled answer, neither Edit nor Add changes the list.
  answer.reset(); // the editor is cancelled
  form.EditButton()->click();
  form.AddButton()->click();
  EXPECT_EQ(Column(form, 1), (QStringList{"qx", "qv_QQ", "qz_QQ.ab", "qw"}));
}

// OK copies the rows into the store in list order and saves them. The removed first entry is gone
// and the added one comes last, both in memory and on disk.
TEST_F(VnCustomLanguagesDialog, OkWritesTheLinesInOrderAndSavesThem) {
  TVnCustomLanguagesForm form(*FStore);
  form.SetEditEntry([](const TVnCustomLanguage &, QWidget *) {
    return std::optional<TVnCustomLanguage>({QStringLiteral("qw_QQ"), QStringLiteral("Added")});
  });
  form.show();
  form.List()->setCurrentItem(form.List()->topLevelItem(0));
  form.RemoveButton()->click();
  form.AddButton()->click();
  OkButton(form)->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const QList<TVnCustomLanguage> expected = {kEntries[1], kEntries[2], {QStringLiteral("qw_QQ"), QStringLiteral("Added")}};
  EXPECT_EQ(FStore->Entries(), expected);
  EXPECT_EQ(SavedEntries(), expected);
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

// The list form refuses neither a code already listed (qx) nor a built-in one (de_CH), and it
// keeps every row in order on OK.
TEST_F(VnCustomLanguagesDialog, TheEditorTakesRepeatedAndBuiltInCodesAndOkStoresThemAsListed) {
  TVnCustomLanguagesForm form(*FStore);
  form.show();
  const QList<TVnCustomLanguage> typed = {{QStringLiteral("qx"), QStringLiteral("Again")},
                                          {QStringLiteral("de_CH"), QStringLiteral("Swiss")}};
  for (const TVnCustomLanguage &entry : typed) {
    // AddButton's click blocks in the real editor's modal loop, so this zero-delay timer fires
    // inside that loop and fills the editor found as the active modal widget. The captured entry
    // is still alive because the click returns only after the editor closes.
    QTimer::singleShot(0, [&] {
      auto *editor = qobject_cast<TVnEditCustomLanguageForm *>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      editor->CodeEdit()->setText(entry.Code);
      editor->NameEdit()->setText(entry.Name);
      OkButton(*editor)->click();
      // A refused editor stays visible and would keep the click from returning, so rejecting it
      // ends its loop.
      if (editor->isVisible())
        editor->reject(); // refused: leave the loop of the modal editor
    });
    form.AddButton()->click();
  }
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  OkButton(form)->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The file holds the three original entries followed by the two typed ones.
  EXPECT_EQ(SavedEntries(), kEntries + typed);
  // With a repeated code, NameOf answers with the earlier entry's name.
  EXPECT_EQ(FStore->NameOf(QStringLiteral("qx")), QStringLiteral("Example")) << "the first entry answers";
}

// Cancel discards the removal of every row: the store and the file keep the three entries.
TEST_F(VnCustomLanguagesDialog, CancelLeavesStoreAndFileAsTheyWere) {
  TVnCustomLanguagesForm form(*FStore);
  form.show();
  form.List()->selectAll();
  form.RemoveButton()->click();
  ASSERT_EQ(form.List()->topLevelItemCount(), 0);
  form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(FStore->Entries(), kEntries);
  EXPECT_EQ(SavedEntries(), kEntries);
}

// When saving fails, the error names the file, the dialog stays open and unaccepted, and the store
// keeps its old entries. The list keeps the user's removal so OK can be tried again.
TEST_F(VnCustomLanguagesDialog, ASaveFailureIsReportedAndKeepsTheDialogAndStoreAsTheyWere) {
  // The store's folder is a file: nothing can be written there.
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("blocked")), "not a folder"));
  TVnCustomLanguages store(Path(QStringLiteral("blocked/customlangs.xml")));
  store.SetEntries(kEntries);
  TVnCustomLanguagesForm form(store);
  form.show();
  form.List()->setCurrentItem(form.List()->topLevelItem(0));
  form.RemoveButton()->click();
  OkButton(form)->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].Type, TVnMsgType::Error);
  EXPECT_TRUE(FMessages.Shown()[0].Text.contains(store.FileName()));
  EXPECT_EQ(store.Entries(), kEntries);
  EXPECT_EQ(form.List()->topLevelItemCount(), 2); // the user's edits are still there to retry
}

} // namespace
