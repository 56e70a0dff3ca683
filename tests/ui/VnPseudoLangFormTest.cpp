// The Pseudolanguage Wizard: its pages and buttons, samples, marked numbers
// and the run on Finish.

#include "VnUiFixture.h"

#include "ui/pseudo/VnPseudoLangForm.h"

#include "project/VnV7Project.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Each test starts from a project of two rows: "a" has only its native text and "b" also has a
// German translation; the first target is made current before any form is built.
class VnPseudoLangFormTest : public VnUiTest {
protected:
  void SetUp() override {
    // An ASSERT inside SetUp ends the test at once if the written project cannot be opened.
    ASSERT_TRUE(FProject.Open(WriteRows(QStringLiteral("p.v7p"),
                                        "<row name=\"a\"><native>&quot;Open&quot;</native></row>"
                                        "<row name=\"b\"><native>&quot;Save&quot;</native><lang id=\"de\">"
                                        "&quot;Sichern&quot;</lang></row>")));
    FProject.Targets().SetItemIndex(0);
  }
  // Both helpers look widgets up by object name and return null when no widget has that name, so
  // renaming a widget in the form breaks every test that uses them.
  QPushButton *Forward(TVnPseudoLangForm &form) { return form.findChild<QPushButton *>(QStringLiteral("ForwardButton")); }
  QLineEdit *Edit(TVnPseudoLangForm &form, const char *name) { return form.findChild<QLineEdit *>(QLatin1String(name)); }

  TVnV7Project FProject;
};

// Traced here: ModeButton2 goes straight to pgMinimum, while Pseudo goes Settings, Expansion,
// Simulation, Finish, and Back retraces that order back to Welcome.
TEST_F(VnPseudoLangFormTest, PagesFollowTheModeAndGoBackWhereTheyCameFrom) {
  TVnPseudoLangForm form(FProject, Path(QStringLiteral("none.xml")));
  EXPECT_EQ(form.Page(), TVnPseudoLangForm::pgWelcome);
  EXPECT_FALSE(Forward(form)->isVisibleTo(&form));
  form.findChild<QPushButton *>(QStringLiteral("ModeButton2"))->click();
  EXPECT_EQ(form.Page(), TVnPseudoLangForm::pgMinimum);
  EXPECT_EQ(Forward(form)->text(), QStringLiteral("&Finish"));
  form.Back();
  EXPECT_EQ(form.Page(), TVnPseudoLangForm::pgWelcome);

  form.ChooseMode(TVnPseudoMode::Pseudo);
  EXPECT_EQ(form.Page(), TVnPseudoLangForm::pgSettings);
  EXPECT_EQ(Forward(form)->text(), QStringLiteral("&Next >"));
  // Two steps from Settings pass Expansion and land on Simulation, as the Back loop below
  // confirms.
  form.Next();
  form.Next();
  ASSERT_EQ(form.Page(), TVnPseudoLangForm::pgSimulation);
  // Simulating needs an entry chosen; without simulating, none does.
  EXPECT_FALSE(Forward(form)->isEnabled());
  QCheckBox *simulate = form.findChild<QCheckBox *>(QStringLiteral("SimulateCheck"));
  simulate->setChecked(false);
  EXPECT_TRUE(Forward(form)->isEnabled());
  simulate->setChecked(true);
  // Any current entry in the list turns the forward button back on while simulating stays checked.
  form.findChild<QListWidget *>(QStringLiteral("CodePageList"))->setCurrentRow(8);
  EXPECT_TRUE(Forward(form)->isEnabled());
  form.Next();
  EXPECT_EQ(form.Page(), TVnPseudoLangForm::pgFinish);
  EXPECT_EQ(Forward(form)->text(), QStringLiteral("&Finish"));
  // Each Back steps one page toward Welcome, in the reverse of the order the Next calls took.
  for (int page : {TVnPseudoLangForm::pgSimulation, TVnPseudoLangForm::pgExpansion, TVnPseudoLangForm::pgSettings,
                   TVnPseudoLangForm::pgWelcome}) {
    form.Back();
    EXPECT_EQ(form.Page(), page);
  }
}

// The shows helper searches every line edit of the form for an exact text, so the checks do not
// depend on which edit holds the sample.
TEST_F(VnPseudoLangFormTest, SamplesShowTheSettingsAndANonNumberIsMarkedAndStopsFinish) {
  TVnPseudoLangForm form(FProject, Path(QStringLiteral("none.xml")));
  form.ChooseMode(TVnPseudoMode::Cover);
  const QList<QLineEdit *> edits = form.findChildren<QLineEdit *>();
  const auto shows = [&](const QString &text) {
    return std::any_of(edits.begin(), edits.end(), [&](QLineEdit *edit) { return edit->text() == text; });
  };
  EXPECT_TRUE(shows(QString(16, QLatin1Char('.'))));
  Edit(form, "CoverCharacter")->setText(QStringLiteral("#"));
  EXPECT_TRUE(shows(QString(16, QLatin1Char('#'))));

  form.Back();
  form.ChooseMode(TVnPseudoMode::Pseudo);
  form.Next();
  // A text that is not a number is marked with a non-empty style sheet, and a valid number clears
  // it; NumbersValid and the forward button follow the same check.
  QLineEdit *percent = Edit(form, "Percent3");
  percent->setText(QStringLiteral("fifty"));
  EXPECT_FALSE(percent->styleSheet().isEmpty());
  EXPECT_FALSE(Forward(form)->isEnabled());
  EXPECT_FALSE(form.NumbersValid());
  percent->setText(QStringLiteral("50"));
  EXPECT_TRUE(percent->styleSheet().isEmpty());
  EXPECT_TRUE(Forward(form)->isEnabled());
  // The default expansion of the sample: 16 characters, 70 %.
  form.findChild<QCheckBox *>(QStringLiteral("ExpandString"))->setChecked(true);
  // The expected sample gains 12 characters: 11 underscores and a closing X.
  EXPECT_TRUE(shows(kVnPseudoSample + QString(11, QLatin1Char('_')) + QLatin1Char('X')));
}

// Row 0's native Open has four letters and becomes four dots, the default cover character seen in
// the test above.
TEST_F(VnPseudoLangFormTest, FinishWritesTheTestTranslationsAndCloses) {
  TVnPseudoLangForm form(FProject, Path(QStringLiteral("none.xml")));
  form.ChooseMode(TVnPseudoMode::Cover);
  Forward(form)->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(FProject.GetRowValue(0, rfTestTranslation), QStringLiteral("...."));
  EXPECT_TRUE(FProject.GetRowValue(1, rfTestTranslation).isEmpty()); // a real translation stands
}

// The list caption is the simulation's name followed by its find and replace pair in parentheses;
// the hint attribute does not appear in it.
TEST_F(VnPseudoLangFormTest, TheLanguageSimulationsOfTheFileAreListed) {
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("sims.xml")),
                               "<s><languagesimulation name=\"Leet\" hint=\"numbers\"><p find=\"e\" replace=\"3\"/>"
                               "</languagesimulation></s>"));
  TVnPseudoLangForm form(FProject, Path(QStringLiteral("sims.xml")));
  QListWidget *list = form.findChild<QListWidget *>(QStringLiteral("LanguageSimulationList"));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Leet (e-3)"));
  // With the second tab current, choosing the row sets both UseLanguageSimulation and Simulate and
  // puts the simulation's name into Settings().
  form.findChild<QTabWidget *>()->setCurrentIndex(1);
  list->setCurrentRow(0);
  const TVnPseudoSettings settings = form.Settings();
  EXPECT_TRUE(settings.UseLanguageSimulation && settings.Simulate);
  EXPECT_EQ(settings.Language.Name, QStringLiteral("Leet"));
}

} // namespace
