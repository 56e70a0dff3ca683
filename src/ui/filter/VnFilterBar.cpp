/*
 * Builds the filtering toolbar from the data module's commands and keeps it in step with the
 * grid's filter state. The constructor ties each mode command to SelectMode, the mode button's
 * click to NextMode, and the box's edits to a single-shot timer whose timeout runs ApplyBoxText.
 * Opening the menu runs MatchState: it applies any pending typed text, then pulls the box, the
 * mode and the check items back to the state. The data module's load and save hooks call into this
 * bar until the destructor clears them.
 */
#include "ui/filter/VnFilterBar.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnDialogCommands.h"
#include "ui/filter/VnFilterConfigForm.h"
#include "ui/filter/VnFilterMenu.h"
#include "ui/filter/VnFilterRules.h"
#include "ui/filter/VnFilterSettings.h"
#include "ui/grid/VnFilterConfig.h"
#include "ui/shell/VnDataModule.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace {

QAction *FilterModeCommand(TVnCommandList &commands, int mode) {
  return commands.Action(QLatin1String(kVnFilterModeCommands[std::size_t(mode)]));
}

} // namespace

TVnFilterBar::TVnFilterBar(TVnDataModule &data, TVnFilterConfig &config, QWidget *window)
    : QToolBar(QStringLiteral("Filtering Toolbar"), window), FData(data), FConfig(config), FWindow(window) {
  setObjectName(QStringLiteral("FilteringToolbar"));
  TVnCommandList &commands = FData.Commands();
  // QActionGroup is exclusive by default, so checking one mode command unchecks the others;
  // SelectMode only has to check the new one.
  auto *modes = new QActionGroup(this);
  for (int mode = 0; mode < int(kVnFilterModeCommands.size()); ++mode) {
    modes->addAction(FilterModeCommand(commands, mode));
    commands.OnTriggered(QLatin1String(kVnFilterModeCommands[std::size_t(mode)]), this,
                         [this, mode] { SelectMode(mode); });
  }
  FData.Dialogs().SetDialog(TVnDialogTag::Filter, this, [this] { ConfigureFilter(); });

  FMenu = new TVnFilterMenu(commands, FConfig, this);
  // Re-syncing just before the menu shows means its check marks and mode reflect state changed
  // elsewhere, such as by loaded settings.
  connect(FMenu, &QMenu::aboutToShow, this, &TVnFilterBar::MatchState);
  FModeButton = new QToolButton;
  FModeButton->setObjectName(QStringLiteral("FilterModeButton"));
  FModeButton->setMenu(FMenu);
  FModeButton->setPopupMode(QToolButton::MenuButtonPopup);
  FModeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FModeButton->setToolTip(QStringLiteral("Which text the filter searches: click for the next, or choose"));
  connect(FModeButton, &QToolButton::clicked, this, [this] { FData.Commands().Run([this] { NextMode(); }); });
  addWidget(FModeButton);

  // A line edit claims Delete (and the other editing keys) before shortcuts
  // see it, so the key deletes here although "Clear" has it in the menu.
  FBox = new QLineEdit;
  FBox->setObjectName(QStringLiteral("FilterBox"));
  FBox->setClearButtonEnabled(true);
  FBox->setPlaceholderText(QStringLiteral("Filter"));
  FBox->setToolTip(QStringLiteral("Show only the rows whose text contains this"));
  FBox->setMinimumWidth(FBox->fontMetrics().averageCharWidth() * 28);
  addWidget(FBox);
  FTimer = new QTimer(this);
  FTimer->setSingleShot(true);
  FTimer->setInterval(kFilterDelayMs);
  // Each edit restarts the timer, so the filter applies once, 400 ms after the last keystroke,
  // instead of after every keystroke.
  connect(FBox, &QLineEdit::textChanged, FTimer, qOverload<>(&QTimer::start));
  connect(FTimer, &QTimer::timeout, this, [this] { FData.Commands().Run([this] { ApplyBoxText(); }); });

  // Starts in native text mode, which also writes column 1 to the shared config when it differs
  // and sets the button's caption.
  SelectMode(1); // native text
  // These hooks capture this; the destructor resets them so the data module cannot call into a
  // destroyed bar.
  FData.LoadViewSettings = [this](const QString &path) { LoadSettings(path); };
  FData.SaveViewSettings = [this](const QString &path) { SaveFilterSettings(FConfig, path); };
}

TVnFilterBar::~TVnFilterBar() {
  FData.LoadViewSettings = nullptr;
  FData.SaveViewSettings = nullptr;
}

void TVnFilterBar::SelectMode(int mode) {
  VnAssert(mode >= 0 && mode < int(kVnFilterModeCommands.size()), "TVnFilterBar.SelectMode: no such mode");
  // Set only when it differs: the same column again would refresh the grid
  // each time the menu opens, for nothing.
  if (FConfig.FilteringColumn() != mode)
    FConfig.SetFilteringColumn(mode);
  TVnCommandList &commands = FData.Commands();
  FilterModeCommand(commands, mode)->setChecked(true);
  // Padding to the widest caption keeps the button one width in every mode: if "Translation" is
  // widest, "Context" gains blanks until it is at least as wide.
  std::array<QString, kVnFilterModeCommands.size()> captions;
  for (int i = 0; i < int(captions.size()); ++i)
    captions[std::size_t(i)] = FilterModeCommand(commands, i)->text();
  const QFontMetrics metrics(FWindow ? FWindow->font() : font());
  FModeButton->setText(
      VnPaddedFilterCaption(captions[std::size_t(mode)], captions,
                            [&metrics](const QString &text) { return metrics.horizontalAdvance(text); }));
  FData.UpdateCommands();
}

void TVnFilterBar::NextMode() {
  std::array<bool, kVnFilterModeCommands.size()> visible{};
  for (int i = 0; i < int(visible.size()); ++i)
    visible[std::size_t(i)] = FilterModeCommand(FData.Commands(), i)->isVisible();
  SelectMode(VnNextFilterMode(FConfig.FilteringColumn(), visible));
}

void TVnFilterBar::ApplyBoxText() {
  // Stopping the timer keeps a pending timeout from applying the same text a second time when
  // MatchState calls this early.
  FTimer->stop();
  const bool symbolsShown = FData.Config().Grid().GetBool(TVnConfigBoolKey::UnprintableChars);
  FConfig.SetFilter(VnFilterFromTypedText(FBox->text(), FConfig.FilteringColumn(), symbolsShown));
  if (OnFilterApplied)
    OnFilterApplied();
}

void TVnFilterBar::MatchState() {
  // Spans the whole method, so the filter, column and menu changes below refresh the grid once.
  const TVnFilterConfigUpdate update(FConfig); // one refresh for all of it
  // Text typed in the last moments is the user's latest wish: it becomes the
  // filter first, rather than being replaced by the filter it was to change.
  if (FTimer->isActive())
    ApplyBoxText();
  const bool symbolsShown = FData.Config().Grid().GetBool(TVnConfigBoolKey::UnprintableChars);
  // Compares in the stored form, so a box whose text already converts to the current filter is
  // left alone and keeps the symbols the user typed.
  if (VnFilterFromTypedText(FBox->text(), FConfig.FilteringColumn(), symbolsShown) != FConfig.Filter()) {
    // Without the blocker, setText would restart the timer, and the filter would be applied again
    // after the delay.
    const QSignalBlocker quiet(FBox); // the state already says it: nothing to apply later
    FBox->setText(FConfig.Filter());
  }
  const int column = FConfig.FilteringColumn();
  // A column outside 0..2 in the state falls back to native text instead of failing SelectMode's
  // assertion.
  SelectMode(column >= 0 && column < int(kVnFilterModeCommands.size()) ? column : 1);
  FMenu->MatchChecks();
}

void TVnFilterBar::LoadSettings(const QString &path) {
  // Held across the load and MatchState, so the grid refreshes once for both.
  const TVnFilterConfigUpdate update(FConfig);
  LoadFilterSettings(FConfig, path);
  MatchState();
}

void TVnFilterBar::ConfigureFilter() {
  TVnFilterConfigForm form(*FMenu, FWindow);
  form.exec();
}

#include "moc_VnFilterBar.cpp"
