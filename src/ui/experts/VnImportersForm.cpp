/*
 * Shows the assisted translation's configured importer entries as a checkable list, plus a page of
 * options kept in the configuration. Each change to the entries (add, configure, check, move,
 * remove, enable or disable all) is made on the importer manager, most of them while a
 * TVnPluginCallLock on the assisted translation is held, and is followed by Refill, which rebuilds
 * the list from the manager so the text and marks show what the entries became. Refill sets
 * FFilling so the itemChanged signals its own setCheckState calls raise are ignored. The options
 * are read into the controls at construction and written back in done().
 */
#include "ui/experts/VnImportersForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/help/VnHelp.h"
#include "ui/shell/VnTranslateCommands.h"
#include "ui/help/VnWebAddresses.h"
#include "ui/widgets/VnBusyCursor.h"

#include "com/VnPluginRules.h"
#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnMessages.h"
#include "plugins/VnAssistedTranslation.h"
#include "plugins/VnImporterManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The position of each choice is what is stored: StoreOptions saves the combo index, so index 0
// means "Never".
const char *const kCommentChoices[] = {"Never", "Overwrite existing comment", "Append to existing comment"};

} // namespace

TVnImportersForm::TVnImportersForm(TVnAssistedTranslation &assisted, TVnConfiguration &config, QWidget *parent)
    : QDialog(parent), FAssisted(assisted), FImporters(assisted.Importers()), FConfig(config) {
  setObjectName(QStringLiteral("ImportersForm"));
  setWindowTitle(QStringLiteral("Assisted Translation Expert Options"));
  // ShowHelp is a public callback that can be replaced; the Help button checks it is set before
  // calling it.
  ShowHelp = [this] { VnShowHelp(hcImportersDialog, this); };

  FPages = new QTabWidget;
  FPages->addTab(MakeImportersPage(), QStringLiteral("Configured Importers"));
  FPages->addTab(MakeOptionsPage(), QStringLiteral("Advanced Options"));

  FLink = new QLabel(QStringLiteral("<a href=\"%1\">Read more about available importers...</a>")
                         .arg(QLatin1String(kVnImportersAddress)));
  FLink->setOpenExternalLinks(true);
  auto *close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("Close"));
  close->setDefault(true);
  auto *help = new QPushButton(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("Help"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [this] {
    if (ShowHelp)
      ShowHelp();
  });
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FLink);
  bottom->addStretch(1);
  bottom->addWidget(close);
  bottom->addWidget(help);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FPages);
  layout->addLayout(bottom);
  LoadOptions();
  Refill();
  resize(560, 360);
}

QWidget *TVnImportersForm::MakeImportersPage() {
  auto *page = new QWidget;
  FList = new QListWidget;
  FList->setObjectName(QStringLiteral("ImporterList"));
  FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(FList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(FList, &QListWidget::itemChanged, this, &TVnImportersForm::ItemChanged);
  connect(FList, &QListWidget::itemDoubleClicked, this, [this] { ConfigureSelected(); });

  auto *buttons = new QVBoxLayout;
  QPushButton *add = nullptr;
  // The entry with no handler is the Add button, which gets a menu instead of a click handler.
  // Object names are derived from the captions, e.g. "&Add >>" becomes "Add" and "Move Do&wn"
  // becomes "Move Down"; Button() and UpdateButtons look buttons up by these names, so a caption
  // change changes the lookup name.
  const std::pair<const char *, std::function<void()>> actions[] = {
      {"&Add >>", nullptr},
      {"&Configure", [this] { ConfigureSelected(); }},
      {"&Remove", [this] { RemoveSelected(); }},
      {"E&nable All", [this] { SetAllConnected(true); }},
      {"D&isable All", [this] { SetAllConnected(false); }},
      {"Move &Up", [this] { MoveSelected(-1); }},
      {"Move Do&wn", [this] { MoveSelected(1); }},
  };
  for (const auto &[caption, handler] : actions) {
    auto *button = new QPushButton(QLatin1String(caption));
    button->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char('&')).remove(QStringLiteral(" >>")));
    buttons->addWidget(button);
    if (handler)
      connect(button, &QPushButton::clicked, this, handler);
    else
      add = button;
  }
  buttons->addStretch(1);
  FAddMenu = new QMenu(this);
  FillAddMenu();
  // add is set by the loop because the first action has no handler, so it is not null here.
  add->setMenu(FAddMenu);

  auto *layout = new QHBoxLayout(page);
  layout->addWidget(FList, 1);
  layout->addLayout(buttons);
  return page;
}

QWidget *TVnImportersForm::MakeOptionsPage() {
  auto *page = new QWidget;
  FOrder = new QComboBox;
  FOrder->setObjectName(QStringLiteral("trans_priority"));
  FOrder->addItems({QStringLiteral("by match % (best matches first)"),
                    QStringLiteral("in the order of configured importers")});
  FRowComments = new QComboBox;
  FRowComments->setObjectName(QStringLiteral("row_comments_priority"));
  FTransComments = new QComboBox;
  FTransComments->setObjectName(QStringLiteral("trans_comments_priority"));
  for (QComboBox *combo : {FRowComments, FTransComments})
    for (const char *choice : kCommentChoices)
      combo->addItem(QLatin1String(choice));
  // Kept for the stored setting; nothing offers it to the user.
  FUpdateInfo = new QCheckBox(QStringLiteral("Add Importer info in Editor data"));
  FUpdateInfo->setObjectName(QStringLiteral("updateinfo"));
  FUpdateInfo->setVisible(false);

  auto *form = new QFormLayout(page);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->addRow(QStringLiteral("Order translations:"), FOrder);
  form->addRow(QStringLiteral("Import row comments:"), FRowComments);
  form->addRow(QStringLiteral("Import translation comments:"), FTransComments);
  form->addRow(FUpdateInfo);
  return page;
}

// A name that matches no child fails the assertion rather than returning null to the caller.
QPushButton *TVnImportersForm::Button(const QString &name) const {
  auto *button = findChild<QPushButton *>(name);
  VnAssert(button != nullptr, "TVnImportersForm.Button: no such button");
  return button;
}

void TVnImportersForm::FillAddMenu() {
  FAddMenu->clear();
  // One menu entry per importer file; each captures its file index for AddImporter. With no files
  // the menu is disabled.
  for (int file = 0; file < FImporters.Count(); ++file) {
    QAction *item = FAddMenu->addAction(FImporters.BaseName(file));
    connect(item, &QAction::triggered, this, [this, file] { AddImporter(file); });
  }
  FAddMenu->setEnabled(!FAddMenu->isEmpty());
}

// The prefix is the base name of the importer file whose class ID matches the entry, or the
// entry's plug-in name when no file matches. The rest comes from the live object when there is
// one, otherwise from the loaded settings, giving e.g. "base: settings".
QString TVnImportersForm::ItemText(int entry) {
  TVnImporterConfig &config = FImporters.Configs(entry);
  const int file = FImporters.IndexOfClassID(config.ClassId);
  const QString base = file >= 0 ? FImporters.BaseName(file) : config.PluginName();
  QString shown;
  try {
    shown = VnConfigurationDisplayText(config.HasObject() ? config.GetText(0) : config.LoadedSettings);
  } catch (const EVnError &e) {
    shown = e.Message(); // the list still shows the entry, and why it cannot tell more
  }
  return QStringLiteral("%1: %2").arg(base, shown);
}

void TVnImportersForm::Refill() {
  TVnPluginCallLock lock(FAssisted);
  const int selected = FList->currentRow();
  FFilling = true;
  FList->clear();
  for (int i = 0; i < FImporters.ConfigCount(); ++i) {
    auto *item = new QListWidgetItem(ItemText(i), FList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(FImporters.Configs(i).Enabled ? Qt::Checked : Qt::Unchecked);
  }
  // Keeps the selection, clamped to the new size: with row 4 selected and three entries left, row
  // 2 becomes current; with no selection or an empty list the value is -1 and nothing is current.
  FList->setCurrentRow(std::min(selected, FList->count() - 1));
  FFilling = false;
  UpdateButtons();
}

void TVnImportersForm::UpdateButtons() {
  const bool selected = FList->currentRow() >= 0;
  for (const char *name : {"Configure", "Remove", "Move Up", "Move Down"})
    Button(QLatin1String(name))->setEnabled(selected);
  for (const char *name : {"Enable All", "Disable All"})
    Button(QLatin1String(name))->setEnabled(FList->count() > 0);
}

// The new entry is appended, so on a failed CreateObject the last entry is the one to delete; the
// list is refilled before the error is rethrown to VnRunCommand. On success the new last row is
// selected and its configuration opened at once.
void TVnImportersForm::AddImporter(int file) {
  VnRunCommand([&] {
    TVnPluginCallLock lock(FAssisted);
    const QString classId = FImporters.GetClassID(file);
    TVnImporterConfig &entry = FImporters.AddConfig();
    entry.ClassId = classId;
    try {
      entry.CreateObject();
    } catch (const EVnError &) {
      // An entry without its object could never work: it does not stay.
      FImporters.DeleteConfig(FImporters.ConfigCount() - 1);
      Refill();
      throw;
    }
    Refill();
    FList->setCurrentRow(FList->count() - 1);
    ConfigureSelected();
  });
}

void TVnImportersForm::ConfigureSelected() {
  const int row = FList->currentRow();
  if (row < 0)
    return;
  VnRunCommand([&] {
    TVnPluginCallLock lock(FAssisted);
    TVnImporterConfig &entry = FImporters.Configs(row);
    FImporters.SetSilent(false); // the plug-in may ask the user
    // A negative result leaves the entry's text and enabled state untouched; the Refill below runs
    // either way.
    const int result = FImporters.SetupEntry(entry, FAssisted.SourceCode(), FAssisted.TargetCode());
    if (result >= 0) {
      FList->item(row)->setText(ItemText(row));
      TVnBusyCursor busy; // while plug-ins connect
      FImporters.SetEnabled(entry, true);
    }
  });
  Refill();
}

void TVnImportersForm::ItemChanged(QListWidgetItem *item) {
  // Skips the signals raised by Refill's own setCheckState calls, which would otherwise re-enable
  // or disable every entry while the list is rebuilt.
  if (FFilling)
    return;
  const int row = FList->row(item);
  const bool checked = item->checkState() == Qt::Checked;
  // Made current first so Refill keeps the changed entry selected.
  FList->setCurrentRow(row);
  VnRunCommand([&] {
    TVnPluginCallLock lock(FAssisted);
    TVnBusyCursor busy; // while plug-ins connect
    FImporters.SetEnabled(FImporters.Configs(row), checked);
  });
  Refill(); // the marks say what the plug-ins made of it
}

void TVnImportersForm::SetAllConnected(bool connected) {
  VnRunCommand([&] {
    TVnBusyCursor busy; // while plug-ins connect
    FAssisted.SetAllConnected(connected);
  });
  Refill();
}

void TVnImportersForm::MoveSelected(int step) {
  const int row = FList->currentRow();
  const int to = row + step;
  // Out-of-range moves are ignored, e.g. Move Up on row 0 gives -1 and Move Down on the last row
  // gives the count.
  if (row < 0 || to < 0 || to >= FList->count())
    return;
  {
    TVnPluginCallLock lock(FAssisted);
    FImporters.MoveConfig(row, to);
  }
  // Set before Refill so the selection Refill keeps follows the moved entry.
  FList->setCurrentRow(to);
  Refill();
}

void TVnImportersForm::RemoveSelected() {
  const int row = FList->currentRow();
  if (row < 0)
    return;
  {
    TVnPluginCallLock lock(FAssisted);
    FImporters.DeleteConfig(row);
  }
  // Refill clamps the selection, so removing the last row selects the new last one.
  Refill();
}

void TVnImportersForm::LoadOptions() {
  TVnConfigImporters &section = FConfig.Importers();
  // Stored values are clamped into each combo's range, e.g. 5 for a three-item combo selects index
  // 2 and a negative value selects 0.
  FOrder->setCurrentIndex(std::clamp(section.GetInt(TVnConfigIntKey::TransPriority), 0, FOrder->count() - 1));
  FRowComments->setCurrentIndex(
      std::clamp(section.GetInt(TVnConfigIntKey::RowCommentsPriority), 0, FRowComments->count() - 1));
  FTransComments->setCurrentIndex(
      std::clamp(section.GetInt(TVnConfigIntKey::TransCommentsPriority), 0, FTransComments->count() - 1));
  FUpdateInfo->setChecked(section.GetBool(TVnConfigBoolKey::UpdateInfo));
}

void TVnImportersForm::StoreOptions() {
  TVnConfigImporters &section = FConfig.Importers();
  section.SetInt(TVnConfigIntKey::TransPriority, FOrder->currentIndex());
  section.SetInt(TVnConfigIntKey::RowCommentsPriority, FRowComments->currentIndex());
  section.SetInt(TVnConfigIntKey::TransCommentsPriority, FTransComments->currentIndex());
  section.SetBool(TVnConfigBoolKey::UpdateInfo, FUpdateInfo->isChecked());
}

// accept and reject both end here, so the options are stored however the dialog is closed, Escape
// included.
void TVnImportersForm::done(int result) {
  StoreOptions();
  QDialog::done(result);
}

#include "moc_VnImportersForm.cpp"
