/*
 * Shows the language pair, the suggestions found for the pane text and the check status, and
 * mirrors each check's result on the Translate command and the memory button. The window supplies
 * the text through PaneTextSource and may gate checks with CanCheck. CheckTranslations resets the
 * image and asks FAssisted for a check. Its answer comes back through the OnChecked callback the
 * constructor installs, and ShowCheck drops answers for any text other than FPaneText before
 * refilling the list and calling ApplyImage. The destructor clears that callback and cancels
 * checks, so the assisted object keeps no way back into a destroyed form.
 */
#include "ui/experts/VnLanguageExpertForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/widgets/VnBusyCursor.h"

#include "core/VnLanguages.h"
#include "plugins/VnAssistedTranslation.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The Translate command's look for what was found: its own icon for
/// nothing, a memory for the memory, the network for machine translation.
QIcon IconOfImage(int index, const QIcon &idle) {
  // Only indexes 1 and 9 get theme icons; every other index, 0 included, falls through to `idle`.
  // The network icon falls back to the wired one when the theme lacks it.
  if (index == 1)
    return QIcon::fromTheme(QStringLiteral("server-database"));
  if (index == 9)
    return QIcon::fromTheme(QStringLiteral("network-server"), QIcon::fromTheme(QStringLiteral("network-wired")));
  return idle;
}

// `code` only decides between the placeholder and the named form; the name and code shown both
// come from `effective`.
QString LanguageText(const QString &code, const QString &effective) {
  if (code.isEmpty())
    return QStringLiteral("<language not defined>");
  return QStringLiteral("%1 (%2)").arg(DisplayNameOfCode(effective), effective);
}

/// Tool button columns of the suggestion list.
enum TSuggestionColumn { scTranslation, scMatch, scSource };

} // namespace

TVnLanguageExpertForm::TVnLanguageExpertForm(TVnAssistedTranslation &assisted, QWidget *parent)
    : QWidget(parent), FAssisted(assisted) {
  setObjectName(QStringLiteral("LanguageExpert"));
  FSourceLabel = new QLabel;
  FSourceLabel->setObjectName(QStringLiteral("SourceLanguage"));
  FTargetLabel = new QLabel;
  FTargetLabel->setObjectName(QStringLiteral("TargetLanguage"));
  for (QLabel *label : {FSourceLabel, FTargetLabel})
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *tools = new QHBoxLayout;
  FConnectAll = new QToolButton;
  FConnectAll->setObjectName(QStringLiteral("ConnectAll"));
  FConnectAll->setIcon(QIcon::fromTheme(QStringLiteral("network-connect"), QIcon::fromTheme(QStringLiteral("list-add"))));
  FConnectAll->setText(QStringLiteral("Connect All"));
  FConnectAll->setToolTip(QStringLiteral("Connect all translation sources"));
  FDisconnectAll = new QToolButton;
  FDisconnectAll->setObjectName(QStringLiteral("DisconnectAll"));
  FDisconnectAll->setIcon(
      QIcon::fromTheme(QStringLiteral("network-disconnect"), QIcon::fromTheme(QStringLiteral("list-remove"))));
  FDisconnectAll->setText(QStringLiteral("Disconnect All"));
  FDisconnectAll->setToolTip(QStringLiteral("Disconnect all translation sources"));
  FSpelling = new QToolButton;
  FSpelling->setObjectName(QStringLiteral("SpellingValidation"));
  // All three buttons share one look; FSpelling stays without an action until SetSpellingCommand.
  for (QToolButton *button : {FConnectAll, FDisconnectAll, FSpelling}) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    tools->addWidget(button);
  }
  tools->addStretch(1);
  // Both buttons go through ConnectAll, which checks the pane text again afterwards.
  connect(FConnectAll, &QToolButton::clicked, this, [this] { ConnectAll(true); });
  connect(FDisconnectAll, &QToolButton::clicked, this, [this] { ConnectAll(false); });

  FList = new QTreeWidget;
  FList->setObjectName(QStringLiteral("Suggestions"));
  FList->setHeaderLabels({QStringLiteral("Translation"), QStringLiteral("Match"), QStringLiteral("Source")});
  FList->setRootIsDecorated(false);
  FList->setUniformRowHeights(true);
  FList->header()->setStretchLastSection(false);
  FList->header()->setSectionResizeMode(scTranslation, QHeaderView::Stretch);
  FList->header()->setSectionResizeMode(scMatch, QHeaderView::ResizeToContents);
  FList->header()->setSectionResizeMode(scSource, QHeaderView::ResizeToContents);
  FList->setToolTip(QStringLiteral("Double-click a translation, or press Ctrl+1 to Ctrl+5, to take it"));
  // The clicked item is turned back into its row index, so a double-click takes the same path as
  // TakeSuggestion's other callers.
  connect(FList, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { TakeSuggestion(FList->indexOfTopLevelItem(item)); });
  FStatus = new QLabel;
  FStatus->setObjectName(QStringLiteral("CheckStatus"));
  FStatus->setWordWrap(true);

  auto *pair = new QFormLayout;
  pair->addRow(QStringLiteral("Source:"), FSourceLabel);
  pair->addRow(QStringLiteral("Target:"), FTargetLabel);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(pair);
  layout->addLayout(tools);
  layout->addWidget(FList, 1);
  layout->addWidget(FStatus);

  // From here on every check answer goes to ShowCheck. FTranslate and FMemoryButton are still
  // null, so the ApplyImage below only sets FImageIndex to 0.
  FAssisted.OnChecked = [this](const TVnTranslationCheck &check) { ShowCheck(check); };
  RefreshLanguages();
  ApplyImage(0, VnNoTranslationsHint());
}

TVnLanguageExpertForm::~TVnLanguageExpertForm() {
  // The callback is cleared first so that no answer reaches this form while it is being destroyed;
  // cancelling drops the checks still waiting.
  FAssisted.OnChecked = nullptr;
  FAssisted.CancelChecks();
}

void TVnLanguageExpertForm::SetTranslateCommand(QAction *translate) {
  FTranslate = translate;
  // The command's current icon and tip become the idle look that ApplyImage restores and prefixes;
  // a null command empties both. The command then shows "nothing found" at once.
  FIdleIcon = translate ? translate->icon() : QIcon();
  FIdleToolTip = translate ? translate->toolTip() : QString();
  ApplyImage(0, VnNoTranslationsHint());
}

void TVnLanguageExpertForm::SetSpellingCommand(QAction *spelling) {
  // setDefaultAction gives the button the action's text, so the shorter caption has to be set
  // after it.
  FSpelling->setDefaultAction(spelling);
  FSpelling->setText(QStringLiteral("Spelling"));
}

void TVnLanguageExpertForm::RefreshLanguages() {
  FSourceLabel->setText(LanguageText(FAssisted.SourceLanguage(), FAssisted.SourceCode()));
  FTargetLabel->setText(LanguageText(FAssisted.TargetLanguage(), FAssisted.TargetCode()));
}

void TVnLanguageExpertForm::RefreshPane() {
  // Without a PaneTextSource the text is empty, which CheckTranslations treats as nothing to
  // check.
  FPaneText = PaneTextSource ? PaneTextSource() : QString();
  CheckTranslations();
}

void TVnLanguageExpertForm::CheckTranslations() {
  FList->clear();
  // When CanCheck says no, the list and status are cleared and pending work is cancelled, but the
  // image keeps its last state. An unset CanCheck lets every check run.
  if (CanCheck && !CanCheck()) {
    FAssisted.CancelChecks();
    FStatus->clear();
    return;
  }
  ApplyImage(0, VnNoTranslationsHint());
  // With empty text the previous request is cancelled and the hint is shown, without asking the
  // worker.
  if (FPaneText.isEmpty()) {
    FAssisted.CancelChecks();
    FStatus->setText(VnNoTranslationsHint());
    return;
  }
  FStatus->setText(QStringLiteral("Looking for translations..."));
  FAssisted.RequestCheck(FPaneText);
}

void TVnLanguageExpertForm::ShowCheck(const TVnTranslationCheck &check) {
  // The worker answers the newest request only; the text may have changed
  // since without a new request (no row focused any more).
  if (check.Text != FPaneText)
    return;
  // Each suggestion becomes one row, with its match shown as a percentage: a Match of 85 is shown
  // as "85%".
  ApplyImage(check.ImageIndex, check.Hint);
  FList->clear();
  for (const TVnSuggestion &suggestion : check.Suggestions) {
    auto *item = new QTreeWidgetItem(FList);
    item->setText(scTranslation, suggestion.Translation);
    item->setText(scMatch, QStringLiteral("%1%").arg(suggestion.Match));
    item->setTextAlignment(scMatch, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(scSource, suggestion.Source);
    item->setToolTip(scTranslation, suggestion.Translation);
  }
  // An error takes the status line in place of the hint.
  FStatus->setText(check.Error.isEmpty() ? check.Hint : check.Error);
}

void TVnLanguageExpertForm::ApplyImage(int index, const QString &hint) {
  // FImageIndex is stored for ImageIndex() even when no command or button is set.
  FImageIndex = index;
  if (FTranslate) {
    FTranslate->setIcon(IconOfImage(index, FIdleIcon));
    FTranslate->setStatusTip(hint);
    // The tip still names the command and its key first.
    FTranslate->setToolTip(FIdleToolTip.isEmpty() ? hint : QStringLiteral("%1: %2").arg(FIdleToolTip, hint));
  }
  if (FMemoryButton) {
    QPalette palette = FMemoryButton->palette();
    // An index of 0 or below restores the application's button text colour. Any higher index
    // paints both the ButtonText and WindowText roles green.
    const QColor colour = index < 1 ? QApplication::palette().color(QPalette::ButtonText) : QColor(0, 128, 0);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    FMemoryButton->setPalette(palette);
  }
}

bool TVnLanguageExpertForm::TakeSuggestion(int index) {
  // A negative or past-the-end index gives no item and returns false; for example, index 5 with
  // three suggestions.
  QTreeWidgetItem *item = index >= 0 ? FList->topLevelItem(index) : nullptr;
  if (!item)
    return false;
  // The row is selected first, and it counts as taken even when no OnTakeSuggestion handler is
  // set.
  FList->setCurrentItem(item);
  if (OnTakeSuggestion)
    OnTakeSuggestion(item->text(scTranslation));
  return true;
}

void TVnLanguageExpertForm::ConnectAll(bool connected) {
  // The switch runs inside VnRunCommand, with a busy cursor for its length. The re-check after it
  // runs whatever happened inside, since the set of connected sources may have changed.
  VnRunCommand([&] {
    TVnBusyCursor busy;
    FAssisted.SetAllConnected(connected);
  });
  CheckTranslations();
}

#include "moc_VnLanguageExpertForm.cpp"
