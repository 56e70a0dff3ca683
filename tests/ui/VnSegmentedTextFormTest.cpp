// The "Segmented" page over a scripted focused row, and the rules dialog.

#include "VnUiFixture.h"

#include "ui/segments/VnSegmentRulesForm.h"
#include "ui/segments/VnSegmentedTextForm.h"

#include "config/VnConfiguration.h"
#include "core/VnFolders.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Each test starts with a single "|" at-rule. The form is built lazily on the first call to
// Form(), so a test can set FRow first. Every translation the form puts back is collected in FPut.
class VnSegmentedTextFormTest : public VnUiTest {
protected:
  // The rules are fetched from FConfig after Start() and emptied, so only the one rule added here
  // applies.
  void SetUp() override {
    Start();
    FRules = &FConfig->SegmentRules();
    FRules->ClearRules();
    FRules->AddRule({smAt, QStringLiteral("|"), false});
  }
  TVNSegmentedTextForm &Form() {
    if (!FForm) {
      FForm = std::make_unique<TVNSegmentedTextForm>(*FRules);
      // The callback returns FRow at the moment it is called, so reassigning FRow before the next
      // Parse changes what that Parse reads.
      FForm->FocusedRow = [this] { return FRow; };
      FForm->PutTranslation = [this](const QString &text) { FPut.append(text); };
    }
    return *FForm;
  }
  // Reads the text of one column across all top-level rows of SegmentView; column 0 holds native
  // segments and column 1 translated ones.
  QStringList Column(int column) {
    QStringList texts;
    auto *view = Form().findChild<QTreeWidget *>(QStringLiteral("SegmentView"));
    for (int i = 0; i < view->topLevelItemCount(); ++i)
      texts << view->topLevelItem(i)->text(column);
    return texts;
  }

  TVnConfigSegmentRules *FRules = nullptr;
  TVNSegmentedTextForm::TRow FRow;
  QStringList FPut;
  std::unique_ptr<TVNSegmentedTextForm> FForm;
};

TEST_F(VnSegmentedTextFormTest, ShowsPairedSegmentsAndPutsBackEachEditAtItsPlace) {
  FRow = {QStringLiteral("Yes|No|yes"), QStringLiteral("Ja|Nein|Ja"), false};
  Form().Parse();
  EXPECT_EQ(Column(0), (QStringList{"Yes", "No", "yes"}));
  EXPECT_EQ(Column(1), (QStringList{"Ja", "Nein", "Ja"}));
  EXPECT_EQ(Form().findChild<QLabel *>(QStringLiteral("RuleCount"))->text(), QStringLiteral("1 segmentation rule(s) selected"));
  // Parse alone puts nothing, because rejoining the segments gives back the row's own translation.
  EXPECT_TRUE(FPut.isEmpty()); // the rebuilt translation is the one the row has

  // Segment 2 is the third one. A text containing the delimiter would change the segment count, so
  // it is refused. An accepted edit rejoins all three segments with "|" and puts the result once.
  EXPECT_FALSE(Form().EditSegment(2, QStringLiteral("Ja|wohl"))); // a delimiter added: refused
  ASSERT_TRUE(Form().EditSegment(2, QStringLiteral("Jawohl")));
  EXPECT_EQ(FPut, QStringList{"Ja|Nein|Jawohl"});
  // Edited in the view: a refused text goes back to the segment's own.
  auto *view = Form().findChild<QTreeWidget *>(QStringLiteral("SegmentView"));
  // An edit made in the view goes through the same check; a refused text is put back to "Nein".
  view->topLevelItem(1)->setText(1, QStringLiteral("Ne|in"));
  EXPECT_EQ(view->topLevelItem(1)->text(1), QStringLiteral("Nein"));
}

// Three native segments against two translated ones cannot be paired.
TEST_F(VnSegmentedTextFormTest, UnequalCountsDisableTheViewAndSayWhy) {
  FRow = {QStringLiteral("a|b|c"), QStringLiteral("x|y"), false};
  // The form is shown first because isVisible is false for every child of a hidden widget, which
  // would make the label check meaningless.
  Form().show();
  Form().Parse();
  EXPECT_FALSE(Form().findChild<QTreeWidget *>(QStringLiteral("SegmentView"))->isEnabled());
  EXPECT_TRUE(Form().findChild<QLabel *>(QStringLiteral("CountsMessage"))->isVisible());
  EXPECT_TRUE(Column(0).isEmpty());
  // Without a translation the native segments show.
  FRow = {QStringLiteral("a|b|c"), QString(), false};
  Form().Parse();
  EXPECT_EQ(Column(0), (QStringList{"a", "b", "c"}));
  EXPECT_FALSE(Form().findChild<QLabel *>(QStringLiteral("CountsMessage"))->isVisible());
}

TEST_F(VnSegmentedTextFormTest, RuleFilesStartInTheTemplatesAndAFileOfAnotherKindChangesNothing) {
  // The scripted answer supplies the path the save dialog returns; the request records the folder
  // it started in.
  FDialogs.Answer({Path(QStringLiteral("r.segrules"))});
  Form().SaveRules();
  EXPECT_EQ(FDialogs.Asked().last().FileName, VnUserTemplatesFolder());
  // Clearing the rules and loading the saved file brings back exactly the one rule.
  FRules->ClearRules();
  FDialogs.Answer({Path(QStringLiteral("r.segrules"))});
  Form().LoadRules();
  EXPECT_EQ(FRules->RuleCount(), 1);
  // A project file passed to LoadRules throws EVnError and leaves the current rules untouched.
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("p.v7p")), "<xml/>"));
  FDialogs.Answer({Path(QStringLiteral("p.v7p"))});
  EXPECT_THROW(Form().LoadRules(), EVnError);
  EXPECT_EQ(FRules->RuleCount(), 1);
}

TEST_F(VnSegmentedTextFormTest, TheRulesDialogKeepsDelimiterAndNonPrintingApart) {
  TTntFormRule form(*FRules);
  auto *type = form.findChild<QComboBox *>(QStringLiteral("RuleType"));
  auto *delimiter = form.findChild<QLineEdit *>(QStringLiteral("Delimiter"));
  auto *nonPrinting = form.findChild<QComboBox *>(QStringLiteral("NonPrinting"));
  // The list's last rule is selected and shown.
  EXPECT_EQ(delimiter->text(), QStringLiteral("|"));
  // Choosing a non-printing item clears the typed delimiter. The added rule then stores the item's
  // name "TAB" as its delimiter.
  nonPrinting->setCurrentText(QStringLiteral("TAB"));
  emit nonPrinting->activated(nonPrinting->currentIndex());
  EXPECT_TRUE(delimiter->text().isEmpty());
  form.Add();
  ASSERT_EQ(FRules->RuleCount(), 2);
  EXPECT_EQ(FRules->GetRule(1).Delimiter, QStringLiteral("TAB"));
  // "ANY TAG" only with AT_TAG; choosing AT_TAG with no delimiter selects it.
  nonPrinting->setCurrentText(QStringLiteral("ANY TAG"));
  emit nonPrinting->activated(nonPrinting->currentIndex());
  EXPECT_EQ(nonPrinting->currentIndex(), 0);
  // Switching to AT_TAG while the delimiter is empty selects "ANY TAG" by itself.
  type->setCurrentIndex(smAtTag);
  emit type->activated(smAtTag);
  EXPECT_EQ(nonPrinting->currentText(), QStringLiteral("ANY TAG"));
  // Replace overwrites the selected rule, here the one at index 1 that Add made.
  form.Replace();
  EXPECT_EQ(FRules->GetRule(1), (TVnSegmentRule{smAtTag, QStringLiteral("ANY TAG"), false}));
  form.RemoveAll();
  EXPECT_EQ(FRules->RuleCount(), 0);
}

} // namespace
