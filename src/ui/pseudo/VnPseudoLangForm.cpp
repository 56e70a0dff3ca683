/*
 * Builds the Pseudolanguage Wizard as a stack of pages whose indexes are the TPage values, and
 * turns its widgets into one TVnPseudoSettings. The welcome page's mode buttons jump to a mode
 * page. Remove, Cover and Minimum finish from their own page, while Pseudo walks through Settings,
 * Expansion and Simulation to the Finish page. Every edit reaches UpdateState or UpdateSamples,
 * which check the number fields, enable or disable the forward button and redraw the three sample
 * translations from Settings(). Finish builds a translator from the same settings and applies it
 * to the project inside VnRunCommand, accepting the dialog only when that apply returns.
 */
#include "ui/pseudo/VnPseudoLangForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/help/VnHelp.h"

#include "tools/VnPseudoApply.h"

#include "core/VnLanguages.h"
#include "project/VnV7Project.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Theme icon names indexed by a welcome button's position, which is also the TVnPseudoMode value
// that position is cast to; the welcome buttons and ChooseMode's header picture both read it.
constexpr std::array<const char *, 4> kModeIcons{"edit-clear", "format-justify-fill", "format-text-strikethrough",
                                                 "preferences-desktop-locale"};
// Labels of the six expansion percentage bands, in the order of TVnPseudoSettings::ExpandPercent;
// ExpansionPage makes one edit per label and Settings reads them back by the same index.
constexpr std::array<const char *, 6> kBands{"1..5:", "6..10:", "11..20:", "21..30:", "31..50:", "Over 50:"};
// A letter of each code page simulation's script, drawn as its picture.
constexpr std::array<char16_t, kVnCodePageSimulations> kScriptLetters{u'ا', u'Ж', u'Ω', u'א', u'あ',
                                                                     u'汉', u'漢', u'한', u'Ａ', u'Ⓐ'};

// Draws `letter` centred at 13 pixels on a transparent 16 by 16 pixmap, so a code page list item
// gets a picture of its script without an icon file.
QIcon LetterIcon(QChar letter) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QFont font = painter.font();
  font.setPixelSize(13);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, QString(letter));
  return QIcon(picture);
}

QLabel *WrappedLabel(const QString &text) {
  auto *label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

// A one-line edit prefilled with `value` and capped at about eight average characters wide, used
// for the percentages and the maximum length.
QLineEdit *NumberEdit(int value) {
  auto *edit = new QLineEdit(QString::number(value));
  edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 8);
  return edit;
}

// Reads an edit as a non-negative int after trimming spaces: " 12 " gives 12, while "", "abc" and
// "-1" give nullopt, which UpdateState marks in red and NumbersValid counts as invalid.
std::optional<int> NumberIn(const QLineEdit *edit) {
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// FLanguage and FSimulations are filled in the initializer list because the page builders below
// put FLanguage into their texts and SimulationPage lists FSimulations.
TVnPseudoLangForm::TVnPseudoLangForm(TVnV7Project &project, const QString &simulationsFile, QWidget *parent)
    : QDialog(parent), FProject(project), FLanguage(DisplayNameOfCode(project.GetActiveLanguage())),
      FSimulations(VnReadLanguageSimulations(simulationsFile)) {
  setObjectName(QStringLiteral("PseudoLangForm"));
  setWindowTitle(QStringLiteral("Pseudolanguage Wizard"));
  FHeaderIcon = new QLabel;
  FHeaderIcon->setFixedSize(32, 32);
  FHeaderText = new QLabel(QStringLiteral("<b>Pseudolanguage Wizard</b>"));
  auto *header = new QHBoxLayout;
  header->addWidget(FHeaderIcon);
  header->addWidget(FHeaderText, 1);

  FPages = new QStackedWidget;
  // Pages are added in TPage order, so each stack index equals its TPage value, which Page,
  // ShowPage, Next and Back all rely on; the sample pages also join FSamples in this order: cover,
  // minimum, finish.
  for (QWidget *page : {WelcomePage(), RemovePage(), CoverPage(), MinimumPage(), SettingsPage(), ExpansionPage(),
                        SimulationPage(), FinishPage()})
    FPages->addWidget(page);

  FBack = new QPushButton(QStringLiteral("< &Back"));
  FForward = new QPushButton(QStringLiteral("&Next >"));
  FForward->setObjectName(QStringLiteral("ForwardButton"));
  FForward->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"));
  auto *help = new QPushButton(QStringLiteral("&Help"));
  connect(FBack, &QPushButton::clicked, this, &TVnPseudoLangForm::Back);
  // The single forward button steps on through the three pseudolanguage setting pages and finishes
  // on every other page it is shown on: Remove, Cover, Minimum and Finish.
  connect(FForward, &QPushButton::clicked, this, [this] {
    const int page = Page();
    if (page == pgSettings || page == pgExpansion || page == pgSimulation)
      Next();
    else
      Finish();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { VnShowHelpKeyword(QStringLiteral("VnPseudoLangForm.htm"), this); });
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(help);
  buttons->addStretch(1);
  for (QPushButton *button : {FBack, FForward, cancel})
    buttons->addWidget(button);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(FPages, 1);
  layout->addLayout(buttons);
  // Called last, once every widget exists, because ShowPage runs UpdateState, which reads widgets
  // of all pages.
  ShowPage(pgWelcome);
}

QWidget *TVnPseudoLangForm::WelcomePage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  const char *const texts[] = {
      "Remove pseudolanguage.",
      "Cover test language. Replace every character in a string with a specified character.",
      "Minimum test language. Replace every string with a specified character or string.",
      "Pseudolanguage. Apply comprehensive settings for simulating character sets and languages.",
  };
  // Button index `mode` is cast to TVnPseudoMode, and ChooseMode picks kModeIcons and its page
  // array by that same value, so these texts, the icons and ChooseMode's pages must stay in one
  // order.
  for (int mode = 0; mode < 4; ++mode) {
    auto *button = new QCommandLinkButton(QString::fromUtf8(texts[mode]));
    button->setObjectName(QStringLiteral("ModeButton%1").arg(mode));
    button->setIcon(QIcon::fromTheme(QLatin1String(kModeIcons[std::size_t(mode)])));
    connect(button, &QCommandLinkButton::clicked, this, [this, mode] { ChooseMode(TVnPseudoMode(mode)); });
    layout->addWidget(button);
  }
  layout->addWidget(WrappedLabel(QStringLiteral("Apply the following setting to the active language: \"%1\".").arg(FLanguage)));
  layout->addStretch(1);
  return page;
}

QWidget *TVnPseudoLangForm::RemovePage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(WrappedLabel(
      QStringLiteral("Press the Finish button to remove the existing pseudolanguage settings from: \"%1\".").arg(FLanguage)));
  layout->addStretch(1);
  return page;
}

// Shared by the Cover, Minimum and Finish pages. It holds a read-only original and a read-only
// result; only the result edit is kept, appended to FSamples so that UpdateSamples can fill it by
// position.
QWidget *TVnPseudoLangForm::SamplePage(const QString &text, QWidget *settings) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(WrappedLabel(text));
  if (settings)
    layout->addWidget(settings);
  auto *group = new QGroupBox(QStringLiteral(" Sample "));
  auto *form = new QFormLayout(group);
  auto *original = new QLineEdit(kVnPseudoSample);
  original->setReadOnly(true);
  auto *sample = new QLineEdit;
  sample->setReadOnly(true);
  form->addRow(QStringLiteral("Original text:"), original);
  form->addRow(QStringLiteral("Translated text:"), sample);
  layout->addWidget(group);
  layout->addStretch(1);
  FSamples.append(sample);
  return page;
}

QWidget *TVnPseudoLangForm::CoverPage() {
  auto *settings = new QWidget;
  auto *row = new QHBoxLayout(settings);
  row->setContentsMargins(0, 0, 0, 0);
  FCoverCharacter = new QLineEdit(QStringLiteral("."));
  FCoverCharacter->setObjectName(QStringLiteral("CoverCharacter"));
  FCoverCharacter->setMaxLength(1);
  FCoverCharacter->setMaximumWidth(FCoverCharacter->fontMetrics().averageCharWidth() * 5);
  connect(FCoverCharacter, &QLineEdit::textChanged, this, &TVnPseudoLangForm::UpdateSamples);
  row->addWidget(new QLabel(QStringLiteral("Replace every character with the following character:")));
  row->addWidget(FCoverCharacter);
  row->addStretch(1);
  return SamplePage(
      QStringLiteral("Press the Finish button to apply the Cover test language settings to the active language: \"%1\".")
          .arg(FLanguage),
      settings);
}

QWidget *TVnPseudoLangForm::MinimumPage() {
  auto *settings = new QWidget;
  auto *grid = new QGridLayout(settings);
  grid->setContentsMargins(0, 0, 0, 0);
  FMinimumFirst = new QRadioButton(QStringLiteral("Reduce strings to the first character in the string  "));
  auto *custom = new QRadioButton(QStringLiteral("Reduce strings to the following string: "));
  // The first-character choice starts checked, so the custom text starts disabled; toggling the
  // custom choice enables the edit and redraws the samples.
  FMinimumFirst->setChecked(true);
  FMinimumText = new QLineEdit(QStringLiteral("X"));
  FMinimumText->setObjectName(QStringLiteral("MinimumText"));
  FMinimumText->setEnabled(false);
  connect(custom, &QRadioButton::toggled, FMinimumText, &QLineEdit::setEnabled);
  connect(custom, &QRadioButton::toggled, this, &TVnPseudoLangForm::UpdateSamples);
  connect(FMinimumText, &QLineEdit::textChanged, this, &TVnPseudoLangForm::UpdateSamples);
  grid->addWidget(FMinimumFirst, 0, 0, 1, 2);
  grid->addWidget(custom, 1, 0);
  grid->addWidget(FMinimumText, 1, 1);
  return SamplePage(QStringLiteral("Press the Finish button to apply the Minimum test language settings to the "
                                   "active language: \"%1\".")
                        .arg(FLanguage),
                    settings);
}

QWidget *TVnPseudoLangForm::SettingsPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Select settings for the pseudolanguage:")));
  FOptions = new QListWidget;
  FOptions->setObjectName(QStringLiteral("PseudoOptions"));
  for (const char *option : {"Enclose in braces", "Alternate case", "Upper case", "Diacritics"}) {
    auto *item = new QListWidgetItem(QString::fromUtf8(option), FOptions);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Sized for exactly the four options: four row heights, both frame edges and a 4-pixel margin,
  // so all four show without scrolling.
  FOptions->setMaximumHeight(FOptions->sizeHintForRow(0) * 4 + 2 * FOptions->frameWidth() + 4);
  connect(FOptions, &QListWidget::itemChanged, this, &TVnPseudoLangForm::UpdateSamples);
  layout->addWidget(FOptions);
  auto *group = new QGroupBox(QStringLiteral(" Prefix and Suffix "));
  auto *form = new QFormLayout(group);
  FPrefix = new QLineEdit;
  FSuffix = new QLineEdit;
  form->addRow(QStringLiteral("Prefix:"), FPrefix);
  form->addRow(QStringLiteral("Suffix:"), FSuffix);
  for (QLineEdit *edit : {FPrefix, FSuffix})
    connect(edit, &QLineEdit::textChanged, this, &TVnPseudoLangForm::UpdateSamples);
  layout->addWidget(group);
  layout->addStretch(1);
  return page;
}

QWidget *TVnPseudoLangForm::ExpansionPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  FExpand = new QCheckBox(QStringLiteral("Expand string"));
  FExpand->setObjectName(QStringLiteral("ExpandString"));
  FExpand->setChecked(true);
  layout->addWidget(FExpand);

  auto *characters = new QGroupBox(QStringLiteral(" Expand characters "));
  auto *characterForm = new QFormLayout(characters);
  FExpandText = new QLineEdit(QStringLiteral("_"));
  FLastText = new QLineEdit(QStringLiteral("X"));
  characterForm->addRow(QStringLiteral("Expand:"), FExpandText);
  characterForm->addRow(QStringLiteral("Last:"), FLastText);
  auto *percent = new QGroupBox(QStringLiteral(" Expand percentage "));
  auto *percentGrid = new QGridLayout(percent);
  // A default TVnPseudoSettings supplies each band's starting percentage.
  const TVnPseudoSettings defaults;
  for (int band = 0; band < int(kBands.size()); ++band) {
    QLineEdit *edit = NumberEdit(defaults.ExpandPercent[std::size_t(band)]);
    edit->setObjectName(QStringLiteral("Percent%1").arg(band));
    FPercents.append(edit);
    // Bands fill three rows, with three cells each (label, edit, "%"): band 4 gives row 4 % 3 = 1
    // and column 4 / 3 * 3 = 3, so its label, edit and sign sit in columns 3, 4 and 5 of row 1.
    const int row = band % 3, column = band / 3 * 3;
    percentGrid->addWidget(new QLabel(QString::fromUtf8(kBands[std::size_t(band)])), row, column);
    percentGrid->addWidget(edit, row, column + 1);
    percentGrid->addWidget(new QLabel(QStringLiteral("%")), row, column + 2);
  }
  auto *groups = new QHBoxLayout;
  groups->addWidget(characters);
  groups->addWidget(percent);
  layout->addLayout(groups);
  // Unchecking Expand string only disables both groups; Settings still reads their values.
  for (QWidget *group : {static_cast<QWidget *>(characters), static_cast<QWidget *>(percent)})
    connect(FExpand, &QCheckBox::toggled, group, &QWidget::setEnabled);

  auto *maximum = new QGroupBox(QStringLiteral(" Maximum length of translation "));
  auto *maximumRow = new QHBoxLayout(maximum);
  FMaxLength = NumberEdit(0);
  FMaxLength->setObjectName(QStringLiteral("MaxLength"));
  maximumRow->addWidget(FMaxLength);
  maximumRow->addWidget(new QLabel(QStringLiteral("characters (0=no limit)")));
  maximumRow->addStretch(1);
  layout->addWidget(maximum);
  layout->addStretch(1);

  connect(FExpand, &QCheckBox::toggled, this, &TVnPseudoLangForm::UpdateSamples);
  // These edits go through UpdateState rather than straight to UpdateSamples, so a percentage or
  // maximum that stops being a number is marked at once and disables the forward button.
  for (QLineEdit *edit : QList<QLineEdit *>{FExpandText, FLastText, FMaxLength} + FPercents)
    connect(edit, &QLineEdit::textChanged, this, &TVnPseudoLangForm::UpdateState);
  return page;
}

QWidget *TVnPseudoLangForm::SimulationPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Select a codepage or language simulation:")));
  FSimulationTabs = new QTabWidget;
  FCodePages = new QListWidget;
  FCodePages->setObjectName(QStringLiteral("CodePageList"));
  // Item i is code page simulation i, so Settings can turn the current row straight into a
  // TVnCodePageSimulation.
  for (int i = 0; i < kVnCodePageSimulations; ++i)
    new QListWidgetItem(LetterIcon(QChar(kScriptLetters[std::size_t(i)])),
                        VnCodePageSimulationName(TVnCodePageSimulation(i)), FCodePages);
  FLanguages = new QListWidget;
  FLanguages->setObjectName(QStringLiteral("LanguageSimulationList"));
  for (const TVnLanguageSimulation &simulation : FSimulations) {
    QPixmap picture;
    auto *item = new QListWidgetItem(simulation.Caption(), FLanguages);
    // A simulation whose icon data does not load as a picture is listed without an icon.
    if (picture.loadFromData(simulation.Icon))
      item->setIcon(QIcon(picture));
    item->setToolTip(simulation.Hint);
  }
  FSimulationTabs->addTab(FCodePages, QStringLiteral("Codepage simulation"));
  FSimulationTabs->addTab(FLanguages, QStringLiteral("Language simulation"));
  FSimulate = new QCheckBox(QStringLiteral("Simulate codepage/language"));
  FSimulate->setObjectName(QStringLiteral("SimulateCheck"));
  FSimulate->setChecked(true);
  layout->addWidget(FSimulationTabs, 1);
  layout->addWidget(FSimulate);
  // Each list keeps its own selection while the other tab is shown.
  for (QListWidget *list : {FCodePages, FLanguages})
    connect(list, &QListWidget::currentRowChanged, this, &TVnPseudoLangForm::UpdateState);
  // Switching tabs changes which list's selection counts, so the forward button is checked again.
  connect(FSimulationTabs, &QTabWidget::currentChanged, this, &TVnPseudoLangForm::UpdateState);
  connect(FSimulate, &QCheckBox::toggled, this, &TVnPseudoLangForm::UpdateState);
  return page;
}

QWidget *TVnPseudoLangForm::FinishPage() {
  return SamplePage(QStringLiteral("Press the Finish button to apply the Pseudo language settings to the current "
                                   "language: \"%1\".")
                        .arg(FLanguage),
                    nullptr);
}

int TVnPseudoLangForm::Page() const { return FPages->currentIndex(); }

void TVnPseudoLangForm::ChooseMode(TVnPseudoMode mode) {
  FMode = mode;
  FHeaderIcon->setPixmap(QIcon::fromTheme(QLatin1String(kModeIcons[std::size_t(mode)])).pixmap(32, 32));
  // Indexed by the mode's value: the Remove, Cover and Minimum pages, then Pseudo's first settings
  // page.
  const int pages[] = {pgRemove, pgCover, pgMinimum, pgSettings};
  ShowPage(pages[int(mode)]);
}

void TVnPseudoLangForm::Next() {
  // Moves only within the pseudolanguage run, from Settings up to Simulation, and only while the
  // current page allows going on.
  if (Page() >= pgSettings && Page() < pgFinish && FForward->isEnabled())
    ShowPage(Page() + 1);
}

// The mode pages and the first settings page return to the welcome page, and later pseudolanguage
// pages step back by one, e.g. Simulation to Expansion.
void TVnPseudoLangForm::Back() { ShowPage(Page() <= pgSettings ? pgWelcome : Page() - 1); }

void TVnPseudoLangForm::ShowPage(int page) {
  FPages->setCurrentIndex(page);
  // These four pages end the wizard, so the forward button reads Finish; on the welcome page both
  // navigation buttons are hidden, leaving the mode buttons as the only way on.
  const bool finishes = page == pgRemove || page == pgCover || page == pgMinimum || page == pgFinish;
  FForward->setText(finishes ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
  FForward->setVisible(page != pgWelcome);
  FBack->setVisible(page != pgWelcome);
  UpdateState();
}

// Checks the maximum length and all six percentages with NumberIn.
bool TVnPseudoLangForm::NumbersValid() const {
  bool valid = true;
  for (QLineEdit *edit : QList<QLineEdit *>{FMaxLength} + FPercents)
    valid = valid && NumberIn(edit).has_value();
  return valid;
}

void TVnPseudoLangForm::UpdateState() {
  // A field that is not a number is marked, and keeps the wizard from going on.
  for (QLineEdit *edit : QList<QLineEdit *>{FMaxLength} + FPercents)
    edit->setStyleSheet(NumberIn(edit) ? QString() : QStringLiteral("QLineEdit { border: 2px solid #d0021b; }"));
  bool allowed = true;
  // Invalid numbers block only the Expansion page, where they are edited, and the Finish page,
  // which applies them.
  if (Page() == pgExpansion || Page() == pgFinish)
    allowed = NumbersValid();
  // With simulation on, the list of the shown tab needs a chosen row. For example, the language
  // tab with nothing selected disables the button even when a code page is selected on the other
  // tab.
  if (Page() == pgSimulation && FSimulate->isChecked()) {
    const QListWidget *list = FSimulationTabs->currentIndex() == 0 ? FCodePages : FLanguages;
    allowed = list->currentRow() >= 0;
  }
  FForward->setEnabled(allowed);
  // Every state change also refreshes the samples, which is how the number edits reach them.
  UpdateSamples();
}

// Reads every page whatever the mode, so one call serves both UpdateSamples and Finish; numbers
// that do not read become 0.
TVnPseudoSettings TVnPseudoLangForm::Settings() const {
  TVnPseudoSettings s;
  s.Mode = FMode;
  s.CoverCharacter = FCoverCharacter->text();
  s.MinimumFirstCharacter = FMinimumFirst->isChecked();
  s.MinimumText = FMinimumText->text();
  s.Braces = FOptions->item(0)->checkState() == Qt::Checked;
  s.AlternateCase = FOptions->item(1)->checkState() == Qt::Checked;
  s.UpperCase = FOptions->item(2)->checkState() == Qt::Checked;
  s.Diacritics = FOptions->item(3)->checkState() == Qt::Checked;
  s.Prefix = FPrefix->text();
  s.Suffix = FSuffix->text();
  s.Expand = FExpand->isChecked();
  s.ExpandText = FExpandText->text();
  s.LastText = FLastText->text();
  for (int band = 0; band < int(FPercents.size()); ++band)
    s.ExpandPercent[std::size_t(band)] = NumberIn(FPercents[band]).value_or(0);
  s.MaxLength = NumberIn(FMaxLength).value_or(0);
  s.Simulate = FSimulate->isChecked();
  s.UseLanguageSimulation = FSimulationTabs->currentIndex() == 1;
  // With no row chosen (-1) the code page falls back to 0, the first one; the check below then
  // turns simulation off.
  s.CodePage = TVnCodePageSimulation(std::max(0, FCodePages->currentRow()));
  if (s.UseLanguageSimulation && FLanguages->currentRow() >= 0)
    s.Language = FSimulations.value(FLanguages->currentRow());
  // Without an entry chosen there is nothing to simulate.
  s.Simulate = s.Simulate && (s.UseLanguageSimulation ? FLanguages->currentRow() >= 0 : FCodePages->currentRow() >= 0);
  return s;
}

void TVnPseudoLangForm::UpdateSamples() {
  if (FSamples.size() < 3)
    return; // still building the pages
  // The modes of the three samples, in FSamples order: cover, minimum, finish page.
  const TVnPseudoMode modes[] = {TVnPseudoMode::Cover, TVnPseudoMode::Minimum, TVnPseudoMode::Pseudo};
  for (int i = 0; i < 3; ++i) {
    // Each sample takes the current settings with its own mode forced, so the Cover page shows a
    // Cover result whatever FMode holds.
    TVnPseudoSettings settings = Settings();
    settings.Mode = modes[i];
    TVnPseudoTranslator translator(settings, 1); // the same sample for the same settings
    FSamples[i]->setText(translator.Transform(kVnPseudoSample));
  }
}

void TVnPseudoLangForm::Finish() {
  // Keeps Finish from running while the current page disallows going on, e.g. with an unreadable
  // number on the Finish page.
  if (!FForward->isEnabled())
    return;
  TVnPseudoTranslator translator(Settings());
  bool done = false;
  // done is set only after VnApplyPseudoLanguage returns, so a failure inside the command leaves
  // the dialog open.
  VnRunCommand([&] {
    VnApplyPseudoLanguage(FProject, translator);
    done = true;
  });
  if (done)
    accept();
}

#include "moc_VnPseudoLangForm.cpp"
