/*
 * Drives the options dialog through its named child controls and checks what each one shows,
 * stores, saves and leaves alone. Each test builds the dialog over one configuration store, which
 * the fixture loads lazily from the test's configuration file and keeps for the whole test. Edits
 * made on the store before a dialog is built are what that dialog shows. OK is checked by
 * reloading the file into a second store. Cancel and a closed font dialog are checked by comparing
 * the serialized document before and after. The font dialog and help are replaced through the
 * dialog's ChooseFont and ShowHelp callbacks, so no real window opens.
 */
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/settings/VnOptionsForm.h"
#include "ui/help/VnHelp.h"
#include "ui/shell/VnMainForm.h"

#include "core/VnFolders.h"
#include "core/VnXmlWriter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <stdexcept>
#include <string>

namespace {

// Every check box of the dialog: its name, whether it is shown, and its check
// state for a store in which each of these settings is at its default.
const struct {
  // Object name of the check box, looked up with findChild.
  const char *Name;
  // False for boxes the dialog creates but hides; they still hold and store a value.
  bool Shown;
  // Check state with nothing stored; for the inverted switch_imp_lang_mode this is the state for a
  // stored 0.
  bool Default;
} kChecks[] = {
    {"create_backups", true, true},
    {"project_logging", true, true},
    {"disabled_after_error", false, true},
    {"allow_clear_rowstatus", false, false},
    {"startup", true, true},
    {"single_click", true, false},
    {"hide_menu", true, true},
    {"tips", true, true},
    {"download_tips", true, true},
    {"post_build", true, true},
    {"descriptions_prompting", true, true},
    {"scanner_dialog_close_self", true, false},
    {"batch_dialog_close_self", false, false},
    {"show_removed", true, true},
    {"unprintable_chars", true, false},
    {"simple_navigation", true, false},
    {"switch_lang_by_columns", false, true},
    {"use_country_neutral", true, true},
    {"switch_imp_lang_mode", false, true}, // stored 0: the dialog is shown
    {"save_statuses_fuzzy", false, false},
    {"save_statuses_auto", false, false},
    {"save_statuses_translated", false, false},
    {"save_statuses_qaed", false, true},
    {"save_statuses_ready", false, true},
    {"check_onopen", true, true},
    {"show_invisible", false, false}, // on the Tree page, which is not offered
};

// Gives each test one lazily loaded store, a way to read the saved file back, and lookups that
// fail by name.
class VnOptionsFormTest : public VnUiTest {
protected:
  // Built and loaded on first use only, so every later call returns the same store and its
  // in-memory edits reach forms built afterwards.
  TVnConfiguration &Config() {
    if (!FConfig) {
      FConfig = std::make_unique<TVnConfiguration>(ConfigFile());
      FConfig->LoadConfiguration();
    }
    return *FConfig;
  }
  /// The store as the next start of the program reads it.
  std::unique_ptr<TVnConfiguration> Reloaded() {
    // A separate store over the same file, so its values come from disk and not from the store the
    // form edited.
    auto config = std::make_unique<TVnConfiguration>(ConfigFile());
    config->LoadConfiguration();
    return config;
  }
  // Finds a control by its object name; used for every control the tests touch.
  template <typename T> static T *Control(const TVnOptionsForm &form, const char *name) {
    T *control = form.findChild<T *>(QLatin1String(name));
    if (!control) // the test fails with the name rather than crashing on it
      throw std::runtime_error(std::string("the dialog has no control ") + name);
    return control;
  }
  // Takes the first button box found; the OK, Cancel and Help buttons are fetched from it.
  static QDialogButtonBox *Buttons(const TVnOptionsForm &form) { return form.findChild<QDialogButtonBox *>(); }
};

TEST_F(VnOptionsFormTest, TheTreeChoosesThePageAndNamesItInTheTitle) {
  TVnOptionsForm form(Config());
  QTreeWidget *tree = form.PageTree();
  // One top-level node, so index 0 below is the Environment node.
  ASSERT_EQ(tree->topLevelItemCount(), 1) << "Tree, Validations and Visual editors are removed";
  QTreeWidgetItem *environment = tree->topLevelItem(0);
  EXPECT_EQ(environment->text(0), QStringLiteral("Environment"));
  QStringList pages;
  for (int i = 0; i < environment->childCount(); ++i)
    pages << environment->child(i)->text(0);
  EXPECT_EQ(pages, QStringList({"Settings", "Dialogs", "Grid", "Translations", "Translation Memory",
                                "Integrity Check"}));
  // Before any selection the first child page is current, and both Title() and the title label
  // name it.
  EXPECT_EQ(form.Title(), QStringLiteral("Environment - Settings"));
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("Environment - Settings"));

  // Shown so isVisible reflects the current page; on a hidden form every control reports not
  // visible.
  form.show();
  ASSERT_TRUE(form.SelectPage(QStringLiteral("Translation Memory")));
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("title"))->text(),
            QStringLiteral("Environment - Translation Memory"));
  EXPECT_TRUE(Control<QLabel>(form, "restart_note")->isVisible());
  EXPECT_EQ(Control<QLabel>(form, "restart_note")->text(),
            QStringLiteral("This setting takes effect after restart of Vantria."));
  EXPECT_FALSE(Control<QCheckBox>(form, "create_backups")->isVisible()) << "on another page";
  ASSERT_TRUE(form.SelectPage(QStringLiteral("Grid")));
  EXPECT_TRUE(Control<QCheckBox>(form, "show_removed")->isVisible());
  EXPECT_EQ(form.Title(), QStringLiteral("Environment - Grid"));
  // Names that are not in the tree make SelectPage return false and keep the current page.
  EXPECT_FALSE(form.SelectPage(QStringLiteral("Validations")));
  EXPECT_FALSE(form.SelectPage(QStringLiteral("Tree")));
}

// Compares every box in kChecks with its default, then changes the store and builds a second form
// to see the stored values.
TEST_F(VnOptionsFormTest, ControlsShowTheStoredSettingsAndHiddenOnesStayHidden) {
  TVnOptionsForm defaults(Config());
  // isHidden is used because the form is never shown, so isVisible would be false for every box.
  for (const auto &check : kChecks) {
    QCheckBox *box = Control<QCheckBox>(defaults, check.Name);
    EXPECT_EQ(box->isChecked(), check.Default) << check.Name;
    EXPECT_EQ(box->isHidden(), !check.Shown) << check.Name;
  }
  EXPECT_EQ(Control<QSpinBox>(defaults, "max_report_files")->maximum(), 1000);
  // With nothing stored the combo box shows index 1; index 2 shows Never and index 0 reads back as
  // Always in the OK test.
  EXPECT_EQ(Control<QComboBox>(defaults, "overwrite_translations")->currentIndex(), 1);
  QListWidget *checks = Control<QListWidget>(defaults, "integrity_checks");
  ASSERT_EQ(checks->count(), 3);
  EXPECT_EQ(checks->item(1)->text(), QStringLiteral("Convert old Serbian language code (\"hr\") to new (\"sr\")"));
  const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(checks->item(i)->checkState(), expected[i]) << i;

  // 1 is the unchecked state of this inverted box, so the form built below must show it cleared.
  Config().Dialogs().SetInt(TVnConfigIntKey::SwitchImpLangMode, 1);
  Config().Environment().SetInt(TVnConfigIntKey::MaxReportFiles, 12);
  Config().Translations().SetOverwriteTranslations(TVnOverwriteTranslations::Never);
  Config().TM().SetSaveStatus(TVnSaveStatus::Fuzzy, true);
  TVnFont font;
  font.Name = QStringLiteral("DejaVu Serif");
  font.Size = 11;
  Config().Grid().SetFont(font);
  // Built after the edits above, so it reads the changed store.
  TVnOptionsForm stored(Config());
  EXPECT_FALSE(Control<QCheckBox>(stored, "switch_imp_lang_mode")->isChecked()) << "stored inverted";
  EXPECT_TRUE(Control<QCheckBox>(stored, "save_statuses_fuzzy")->isChecked());
  EXPECT_EQ(Control<QSpinBox>(stored, "max_report_files")->value(), 12);
  EXPECT_EQ(Control<QComboBox>(stored, "overwrite_translations")->currentIndex(), 2);
  // Font text is the name and the size joined by a comma.
  EXPECT_EQ(Control<QLineEdit>(stored, "grid_font")->text(), QStringLiteral("DejaVu Serif, 11"));
}

// Flips every control away from its default, clicks OK, then reads the saved file through a fresh
// store and form.
TEST_F(VnOptionsFormTest, OkStoresEveryControlAndSavesTheFile) {
  TVnOptionsForm form(Config());
  // Every box is flipped, so any box that is not written and read back fails the loop at the end.
  for (const auto &check : kChecks)
    Control<QCheckBox>(form, check.Name)->setChecked(!check.Default);
  Control<QSpinBox>(form, "max_report_files")->setValue(7);
  Control<QComboBox>(form, "overwrite_translations")->setCurrentIndex(0);
  QListWidget *checks = Control<QListWidget>(form, "integrity_checks");
  // Flips each item: defaults Checked, Unchecked, Checked become Unchecked, Checked, Unchecked,
  // which is what the three ProjectCheck reads below expect.
  for (int i = 0; i < checks->count(); ++i)
    checks->item(i)->setCheckState(checks->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  TVnFont chosen;
  chosen.Name = QStringLiteral("Mono Test");
  chosen.Size = 9;
  chosen.Bold = true;
  // Replaces the font dialog so the change button takes this font at once.
  form.ChooseFont = [&](const TVnFont &) { return std::optional<TVnFont>(chosen); };
  Control<QPushButton>(form, "translation_font_change")->click();
  EXPECT_EQ(Control<QLineEdit>(form, "translation_font")->text(), QStringLiteral("Mono Test, 9"));
  Buttons(form)->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);

  // The reread form shows each box from the file, so flipped values prove both the write and the
  // read.
  auto saved = Reloaded(); // OK saved the file
  TVnOptionsForm reread(*saved);
  for (const auto &check : kChecks)
    EXPECT_EQ(Control<QCheckBox>(reread, check.Name)->isChecked(), !check.Default) << check.Name;
  EXPECT_EQ(saved->Dialogs().GetInt(TVnConfigIntKey::SwitchImpLangMode), 1) << "unchecked is stored as 1";
  // ready defaults to checked and was flipped, so false here.
  EXPECT_FALSE(saved->TM().GetSaveStatus(TVnSaveStatus::Ready));
  EXPECT_EQ(saved->Environment().GetInt(TVnConfigIntKey::MaxReportFiles), 7);
  EXPECT_EQ(saved->Translations().GetOverwriteTranslations(), TVnOverwriteTranslations::Always);
  EXPECT_FALSE(saved->ProjectCheck().GetBool(TVnConfigBoolKey::CheckQuots));
  EXPECT_TRUE(saved->ProjectCheck().GetBool(TVnConfigBoolKey::CheckSerbian));
  EXPECT_FALSE(saved->ProjectCheck().GetBool(TVnConfigBoolKey::CheckScannerLangs));
  EXPECT_EQ(saved->Translations().GetFont(), chosen);
  // Only the translation font was changed; the grid font keeps no stored value.
  EXPECT_FALSE(saved->Grid().GetFont().has_value()) << "a font never chosen is not written";
}

// Stores a grid font, edits everything on a form that is then cancelled, and expects the document
// byte for byte as it was and no file written.
TEST_F(VnOptionsFormTest, CancelAndAClosedFontDialogChangeNothing) {
  TVnFont font;
  font.Name = QStringLiteral("DejaVu Sans");
  font.Size = 13;
  font.Color = 0x0000FF;
  Config().Grid().SetFont(font);
  {
    // Reading a setting creates its element; the dialog reads them all.
    TVnOptionsForm reader(Config());
  }
  // Snapshot taken after the reading form, so the comparison below fails only on writes made by
  // the cancelled form.
  const QByteArray before = VnXmlSerialize(Config().Document());
  {
    TVnOptionsForm form(Config());
    TVnFont offered;
    // Records the font it is given and returns no font, as a font dialog closed without a choice
    // would.
    form.ChooseFont = [&](const TVnFont &current) {
      offered = current;
      return std::optional<TVnFont>();
    };
    Control<QPushButton>(form, "grid_font_change")->click();
    EXPECT_EQ(offered, font) << "the dialog starts from the stored font";
    EXPECT_EQ(Control<QLineEdit>(form, "grid_font")->text(), QStringLiteral("DejaVu Sans, 13"));
    for (const auto &check : kChecks)
      Control<QCheckBox>(form, check.Name)->setChecked(!check.Default);
    Control<QSpinBox>(form, "max_report_files")->setValue(99);
    // Cancel must drop the font attempt, the flipped boxes and the spin box value.
    Buttons(form)->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_EQ(VnXmlSerialize(Config().Document()), before);
  // Nothing was saved, so the configuration file still does not exist.
  EXPECT_FALSE(QFileInfo::exists(ConfigFile()));
}

// The Help button runs the ShowHelp callback once; the topic maps to options.html, which must
// exist under the shared help folder.
TEST_F(VnOptionsFormTest, HelpShowsTheOptionsTopic) {
  TVnOptionsForm form(Config());
  int shown = 0;
  form.ShowHelp = [&] { ++shown; };
  Buttons(form)->button(QDialogButtonBox::Help)->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(VnHelpPageOf(hcOptionsDialog), QStringLiteral("options.html"));
  EXPECT_TRUE(QFileInfo::exists(SharedApplicationFolder() + QStringLiteral("help/options.html")));
}

// Runs the dialog from the Tools command of a started main window.
TEST_F(VnOptionsFormTest, TheToolsCommandOpensTheDialog) {
  TVnDataModule &data = Start();
  TMainForm window(data, {Path(QStringLiteral("nowhere.v7p"))});
  QAction *options = data.Commands().Action(QStringLiteral("aToolsOptions"));
  EXPECT_TRUE(options->isEnabled());
  QString seen;
  // trigger() blocks while the dialog runs modally; this zero-delay timer fires from that dialog's
  // event loop, reads the title and rejects so trigger returns.
  QTimer::singleShot(0, [&] {
    if (auto *form = qobject_cast<TVnOptionsForm *>(QApplication::activeModalWidget())) {
      seen = form->Title();
      form->reject();
    }
  });
  options->trigger();
  // Empty if no options form was the active modal widget when the timer fired.
  EXPECT_EQ(seen, QStringLiteral("Environment - Settings"));
}

} // namespace
