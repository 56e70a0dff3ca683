// The grid's validation colours and filters, judged in the context of each
// row's target and the active language, and the program's engine following
// the project and the settings.

#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridValidation.h"
#include "ui/shell/VnViewWiring.h"

#include "validation/VnConfigTestValidations.h"

#include "VnProjectFixture.h"
#include "VnUiFixture.h"

#include <gtest/gtest.h>

namespace {

// main.rc writes German in windows-1251 (no Latin letters beyond ASCII) and
// French in windows-1252; app.resx is a .NET 3 target, whose hotkeys are "_".
const char *kTwoTargets = R"(<xml>
  <targets>
    <target>
      <options><filename>main.rc</filename><encodings>
        <native_encoding><code>en</code><encoding>windows-1252</encoding></native_encoding>
        <output_language_list>
          <language><code>de</code><encoding>windows-1251</encoding></language>
          <language><code>fr</code><encoding>windows-1252</encoding></language>
        </output_language_list></encodings></options>
      <stringdata>
        <row name="none"><native>&quot;Open&quot;</native><lang id="de">&quot;Offen&quot;</lang></row>
        <row name="warn"><native>&quot;Save:&quot;</native><lang id="de">&quot;Speichern&quot;</lang></row>
        <row name="fatal"><native>&quot;{0} files&quot;</native><lang id="de">&quot;Dateien&quot;</lang></row>
        <row name="readonly" readonly="yes"><native>&quot;{0} rows&quot;</native><lang id="de">&quot;Zeilen&quot;</lang></row>
        <row name="excluded"><native>&quot;{0} closed&quot;</native><lang id="de">&quot;zu&quot;</lang></row>
        <row name="codepage"><native>&quot;Open&quot;</native><lang id="de">&quot;&#214;ffnen&quot;</lang>
          <lang id="fr">&quot;&#214;ffnen&quot;</lang></row>
      </stringdata>
    </target>
    <target>
      <options><filename>app.resx</filename><netversion>3.5</netversion><encodings>
        <native_encoding><code>en</code><encoding>utf-8</encoding></native_encoding>
        <output_language_list><language><code>de</code><encoding>utf-8</encoding></language></output_language_list>
      </encodings></options>
      <stringdata>
        <row name="underscore"><native>&quot;_Open&quot;</native><lang id="de">&quot;Offen&quot;</lang></row>
        <row name="ampersand"><native>&quot;&amp;Open&quot;</native><lang id="de">&quot;Offen&quot;</lang></row>
      </stringdata>
    </target>
  </targets>
  <languages active="0"><language>de</language><language>fr</language></languages>
  <excludes><exclude type="validation" global="2">excluded</exclude></excludes>
</xml>)";

const QColor kYellow(255, 255, 128), kRed(255, 128, 128), kGrey(192, 192, 192);

class VnGridValidationTest : public ::testing::Test {
protected:
  void SetUp() override {
    VnLoadProjectText(FProject, kTwoTargets);
    VnConnectValidation(FModel, FValidation);
  }
  void TearDown() override { VnDisconnectValidation(FModel, FValidation); }

  /// The translation cell of the row named `name` in the current view.
  QModelIndex Cell(const char *name, int column = rfTranslation) {
    FModel.RefreshView();
    return FModel.index(FModel.PositionOfRow(FProject.FindRow(QLatin1String(name), false)), column);
  }
  QColor Background(const char *name) { return FModel.data(Cell(name), Qt::BackgroundRole).value<QColor>(); }
  QStringList Shown() {
    QStringList names;
    for (int line = 0; line < FModel.rowCount(); ++line)
      names << FModel.data(FModel.index(line, rfName), Qt::DisplayRole).toString();
    return names;
  }
  void SetSeverity(int check, int severity) {
    TVnValidationSettings settings = FEngine.Settings();
    settings.Severity[std::size_t(check)] = severity;
    FEngine.SetSettings(settings);
    FValidation.SettingsChanged();
  }

  TVnV7Project FProject;
  TVnConfigTestValidations FEngine;
  TVnGridValidation FValidation{FProject, FEngine};
  TVnGridModel FModel{FProject};
};

TEST_F(VnGridValidationTest, TranslationCellsTakeTheColourOfTheirIssueAndSayItInTheToolTip) {
  const struct {
    const char *Row;
    QColor Colour; // invalid: none
    const char *Tip;
  } cases[] = {
      {"none", QColor(), "Offen"},
      {"warn", kYellow, "Speichern\n\nNormal validation issue: A colon is missing in translation. Time to fix: 30 sec"},
      {"fatal", kRed,
       "Dateien\n\nFatal validation issue: Native text and translation contain different (C, Java, .NET) format "
       "strings. Time to fix: 30 sec"},
      // Ö cannot be written in windows-1251, the German encoding of main.rc.
      {"codepage", kRed,
       "\u00d6ffnen\n\nFatal validation issue: Translation contains a character that is illegal in the specified "
       "target codepage. Time to fix: 30 sec"},
      {"readonly", kGrey, "Zeilen\n\nRead-only row: its texts are not to be translated or changed."},
      {"excluded", QColor(), "zu"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(FModel.data(Cell(c.Row), Qt::BackgroundRole).value<QColor>(), c.Colour) << c.Row;
    EXPECT_EQ(FModel.data(Cell(c.Row), Qt::ToolTipRole).toString(), QString::fromUtf8(c.Tip)) << c.Row;
    // Only the translation says what is wrong with it.
    EXPECT_NE(FModel.data(Cell(c.Row, rfNative), Qt::BackgroundRole).value<QColor>(), kRed) << c.Row;
  }
  // A fatal issue outranks a long translation.
  FModel.SetLengthCheck({true, 20});
  EXPECT_EQ(Background("fatal"), kRed);
}

TEST_F(VnGridValidationTest, FiltersKeepRowsByResultAndCountExcludedRowsAsValid) {
  TVnFilterConfig &filter = FModel.FilterConfig();
  // "excluded" has an error the excludes exempt it from; "none" then has no native text to judge.
  FProject.SetRowValue(FProject.FindRow(QStringLiteral("none"), false), rfNative, QString());
  filter.SetValidationErrorsFilter(true);
  EXPECT_EQ(Shown(), (QStringList{"fatal", "readonly", "codepage"}));
  filter.SetValidationWarnsFilter(true);
  filter.SetValidationErrorsFilter(false);
  EXPECT_EQ(Shown(), (QStringList{"warn"}));
  // A change of the settings refilters at once: the missing colon turns fatal.
  SetSeverity(9, 2);
  EXPECT_EQ(Shown(), QStringList());
  filter.SetValidationErrorsFilter(true);
  EXPECT_EQ(Shown(), (QStringList{"warn", "fatal", "readonly", "codepage"}));
}

TEST_F(VnGridValidationTest, ResultsAreJudgedAgainWhenTextsOrSettingsChange) {
  EXPECT_EQ(Background("warn"), kYellow);
  const quint64 runs = FValidation.Runs();
  EXPECT_EQ(Background("warn"), kYellow);
  EXPECT_EQ(FValidation.Runs(), runs) << "an unchanged row is not judged again";

  // An edit, whoever makes it, is judged by the new text.
  const int warn = FProject.FindRow(QStringLiteral("warn"), false);
  FProject.SetRowValue(warn, rfTranslation, QStringLiteral("Speichern:"));
  EXPECT_FALSE(FModel.data(Cell("warn"), Qt::BackgroundRole).isValid());
  FModel.WriteCell(warn, rfTranslation, QStringLiteral("Speichern"));
  EXPECT_EQ(Background("warn"), kYellow);

  SetSeverity(9, 2);
  EXPECT_EQ(Background("warn"), kRed);
  SetSeverity(9, 0);
  EXPECT_FALSE(FModel.data(Cell("warn"), Qt::BackgroundRole).isValid());
}

TEST_F(VnGridValidationTest, EachRowIsJudgedInTheContextOfItsTargetAndTheActiveLanguage) {
  // The .NET 3 target marks hotkeys with "_": "_Open" lacks one in its
  // translation, "&Open" has none to lack. Alone or among all targets alike.
  for (const int view : {1, -1}) {
    FProject.Targets().SetItemIndex(view);
    EXPECT_EQ(Background("underscore"), kYellow) << view;
    EXPECT_FALSE(FModel.data(Cell("ampersand"), Qt::BackgroundRole).isValid()) << view;
  }
  EXPECT_EQ(Background("codepage"), kRed); // main.rc's German encoding, also among all targets
  FProject.Targets().SetItemIndex(0);
  FValidation.ApplyCurrentContext();
  EXPECT_EQ(FEngine.Language(), QStringLiteral("de"));
  EXPECT_EQ(FEngine.NativeEncoding(), QStringLiteral("windows-1252"));
  // French is written in windows-1252, which has Ö.
  FProject.Languages().SetItemIndex(1);
  EXPECT_FALSE(FModel.data(Cell("codepage"), Qt::BackgroundRole).isValid());
  FProject.Languages().SetItemIndex(0);
  EXPECT_EQ(Background("codepage"), kRed);
  // A target's options edited in place are read again on the next news.
  FProject.Targets().Item(0).child("options").child("encodings").child("output_language_list").first_child()
      .child("encoding").text().set("utf-8");
  FProject.Update(TVnUpdateKind::Content, false);
  EXPECT_FALSE(FModel.data(Cell("codepage"), Qt::BackgroundRole).isValid());
}

class VnDataModuleValidation : public VnUiTest {};

TEST_F(VnDataModuleValidation, TheProgramsEngineFollowsTheCurrentTargetLanguageAndSettings) {
  TVnConfigTestValidations &engine = TVnConfigTestValidations::Default();
  TVnDataModule &data = Start();
  const QString path = Path(QStringLiteral("two.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(path, kTwoTargets));
  ASSERT_TRUE(data.OpenProject(path));
  EXPECT_EQ(engine.Language(), QStringLiteral("de"));
  EXPECT_EQ(engine.NativeEncoding(), QStringLiteral("windows-1252"));
  data.Project().Targets().SetItemIndex(1);
  EXPECT_EQ(engine.NativeEncoding(), QStringLiteral("utf-8"));
  // The hotkey of the .NET 3 target: "_Open" without one in its translation fails.
  EXPECT_EQ(engine.ValidateCell(QStringLiteral("_Open"), QStringLiteral("Offen")), 1);
  data.Project().Languages().SetItemIndex(1);
  EXPECT_EQ(engine.Language(), QStringLiteral("fr"));

  // Settings come from the configuration at start and when Options is confirmed.
  EXPECT_EQ(engine.Settings().Severity[9], 1);
  FConfig->Validation().SetSeverity(9, 2);
  data.ReadSettings();
  EXPECT_EQ(engine.Settings().Severity[9], 2);
  Stop();
  Start();
  EXPECT_EQ(engine.Settings().Severity[9], 2);
  FConfig->Validation().SetSeverity(9, 1);
  FData->ReadSettings();
}

} // namespace
