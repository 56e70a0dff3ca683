/*
 * Builds the Options dialog: a tree on the left picks a page of the stacked area on the right.
 * Each page's controls are loaded from TVnConfiguration when the page is made and written back
 * only on OK. Most check boxes come from the kChecks table, whose rows carry page, group, caption
 * and a getter and setter. AddChecks makes one page's boxes and records each with its row index,
 * so WriteSettings can call the matching setter. The constructor makes every page in TPage order,
 * then selects the first nested page; accept writes all controls into the configuration, saves it,
 * and reports a failed save before closing.
 */
#include "ui/settings/VnOptionsForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/help/VnHelp.h"
#include "ui/widgets/VnWidgetFonts.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Nested pages of the Environment page, in the order of the tree. The pages
// from pgTree on are not offered in the tree: their controls are still made,
// loaded and written back, as hidden controls are, so their settings keep
// their values.
enum TPage { pgSettings, pgDialogs, pgGrid, pgTranslations, pgMemory, pgIntegrity, pgTree };
// Pages with an index below this get a tree item; pgTree is made but cannot be reached from the
// tree.
constexpr int kOfferedPages = pgTree;
// Indexed by TPage; the constructor's static_assert checks that it has as many entries as there
// are page makers.
const char *const kPageCaptions[] = {"Settings",           "Dialogs",         "Grid", "Translations",
                                     "Translation Memory", "Integrity Check", "Tree"};
// Each tree item holds the index of its outer page in FPages under this role, and its nested page
// index under the next, -1 for the outer item itself.
constexpr int kOuterRole = Qt::UserRole;
constexpr int kInnerRole = Qt::UserRole + 1;
// Used on the integrity list items, a separate widget, so sharing the value of kOuterRole does not
// clash.
constexpr int kKeyRole = Qt::UserRole;

using K = TVnConfigBoolKey;

// Looks up the key's section from its key info, so table rows need only name the key.
template <K Key> bool GetKey(TVnConfiguration &config) {
  return config.Section(VnKeyInfo(Key).Section).GetBool(Key);
}
template <K Key> void SetKey(TVnConfiguration &config, bool value) {
  config.Section(VnKeyInfo(Key).Section).SetBool(Key, value);
}
// The status indexes 0 to 4 used in kChecks go with the captions Fuzzy, Auto, Translated, QAed and
// Ready, in that order.
template <int Status> bool GetSaveStatus(TVnConfiguration &config) { return config.TM().GetSaveStatus(Status); }
template <int Status> void SetSaveStatus(TVnConfiguration &config, bool value) {
  config.TM().SetSaveStatus(Status, value);
}

// One check box of the dialog: its page and group box, the name of the
// setting, its caption, whether it is hidden, and how it reads and writes the
// store.
struct TCheckRow {
  TPage Page;
  // Empty: the box sits directly on the page; otherwise it goes into a group box with this
  // caption, shared by every row of the page with the same text.
  const char *Group;
  // Becomes the check box's object name.
  const char *Name;
  const char *Caption;
  // Hidden boxes are still loaded and written back, so their settings keep their values.
  bool Hidden;
  // Plain function pointers; the captureless lambdas in the table convert to them.
  bool (*Get)(TVnConfiguration &);
  void (*Set)(TVnConfiguration &, bool);
};

// Fills the last two fields of a row with the getter and setter for a boolean key.
#define VN_KEY(key) GetKey<K::key>, SetKey<K::key>

// Within a page, rows appear in table order; a group box is placed where its first row comes.
const TCheckRow kChecks[] = {
    {pgSettings, "", "create_backups", "Create backup files", false, VN_KEY(CreateBackups)},
    {pgSettings, "", "project_logging", "Add log entries in project", false, VN_KEY(ProjectLogging)},
    {pgSettings, "", "disabled_after_error", "Disable target after an error during scan/build", true,
     VN_KEY(DisabledAfterError)},
    {pgSettings, "", "allow_clear_rowstatus", "Allow scanners to clear row statuses", true,
     VN_KEY(AllowClearRowStatus)},
    {pgDialogs, "Startup dialog", "startup", "Show dialog", false,
     [](TVnConfiguration &c) { return c.Dialogs().GetShowStartup(); },
     [](TVnConfiguration &c, bool v) { c.Dialogs().SetShowStartup(v); }},
    {pgDialogs, "Startup dialog", "single_click", "Open project with a single click", false,
     [](TVnConfiguration &c) { return c.Dialogs().GetStartupSingleClick(); },
     [](TVnConfiguration &c, bool v) { c.Dialogs().SetStartupSingleClick(v); }},
    {pgDialogs, "Startup dialog", "hide_menu", "Hide the toolbar when the project is not open", false,
     [](TVnConfiguration &c) { return c.Dialogs().GetHideMenu(); },
     [](TVnConfiguration &c, bool v) { c.Dialogs().SetHideMenu(v); }},
    {pgDialogs, "Tip of the day", "tips", "Show dialog on startup", false, VN_KEY(Tips)},
    {pgDialogs, "Tip of the day", "download_tips", "Download latest tips from Vantria Web site", false,
     VN_KEY(DownloadTips)},
    {pgDialogs, "", "post_build", "Show the actions dialog after building localized files", false,
     [](TVnConfiguration &c) { return c.Dialogs().GetPostBuild(); },
     [](TVnConfiguration &c, bool v) { c.Dialogs().SetPostBuild(v); }},
    {pgDialogs, "", "descriptions_prompting", "Prompt for description on save", false, VN_KEY(DescriptionsPrompting)},
    {pgDialogs, "", "scanner_dialog_close_self", "Close Scan/Build dialog after complete operation", false,
     VN_KEY(ScannerDialogCloseSelf)},
    {pgDialogs, "", "batch_dialog_close_self", "Close Batch Translate dialog after complete operation", true,
     VN_KEY(BatchDialogCloseSelf)},
    {pgGrid, "", "show_removed", "Show unused (removed) rows", false,
     [](TVnConfiguration &c) { return c.Grid().GetShowRemoved(); },
     [](TVnConfiguration &c, bool v) { c.Grid().SetShowRemoved(v); }},
    {pgGrid, "", "unprintable_chars", "Show whitespace characters", false, VN_KEY(UnprintableChars)},
    {pgGrid, "", "simple_navigation", "Use simple navigation", false, VN_KEY(SimpleNavigation)},
    {pgGrid, "", "switch_lang_by_columns", "Switch the active language by selecting a translation column", true,
     VN_KEY(SwitchLangByColumns)},
    {pgMemory, "", "use_country_neutral", "Ignore country code when saving to and retrieving from TM", false,
     [](TVnConfiguration &c) { return c.Translations().GetUseCountryNeutral(); },
     [](TVnConfiguration &c, bool v) { c.Translations().SetUseCountryNeutral(v); }},
    // Stored inverted: 0 means the dialog is shown.
    {pgMemory, "", "switch_imp_lang_mode", "Show \"Switch Translation Memory\" dialog when switching language", true,
     [](TVnConfiguration &c) { return c.Dialogs().GetInt(TVnConfigIntKey::SwitchImpLangMode) == 0; },
     [](TVnConfiguration &c, bool v) { c.Dialogs().SetInt(TVnConfigIntKey::SwitchImpLangMode, v ? 0 : 1); }},
    {pgMemory, "Save rows to the translation memory with the status", "save_statuses_fuzzy", "Fuzzy", true,
     GetSaveStatus<0>, SetSaveStatus<0>},
    {pgMemory, "Save rows to the translation memory with the status", "save_statuses_auto", "Auto", true,
     GetSaveStatus<1>, SetSaveStatus<1>},
    {pgMemory, "Save rows to the translation memory with the status", "save_statuses_translated", "Translated", true,
     GetSaveStatus<2>, SetSaveStatus<2>},
    {pgMemory, "Save rows to the translation memory with the status", "save_statuses_qaed", "QAed", true,
     GetSaveStatus<3>, SetSaveStatus<3>},
    {pgMemory, "Save rows to the translation memory with the status", "save_statuses_ready", "Ready", true,
     GetSaveStatus<4>, SetSaveStatus<4>},
    {pgIntegrity, "", "check_onopen", "Run integrity check on opening a project", false, VN_KEY(CheckOnOpen)},
    {pgTree, "", "show_invisible", "Show invisible targets", true, VN_KEY(ShowInvisible)},
};

#undef VN_KEY

// The integrity checks, shown as a list of check items.
const struct {
  // These keys are read and written through the ProjectCheck section as list items, not through
  // kChecks.
  K Key;
  const char *Caption;
} kIntegrityChecks[] = {
    {K::CheckQuots, "Verify that every row has valid xml-quotes"},
    {K::CheckSerbian, "Convert old Serbian language code (\"hr\") to new (\"sr\")"},
    {K::CheckScannerLangs, "Verify that scanner languages the same as project languages"},
};

// The choice's index is cast to and from TVnOverwriteTranslations, so this order has to follow
// that enum's values.
const char *const kOverwriteChoices[] = {"Always", "Overwrite only empty translations", "Never"};

// Table captions are decoded as UTF-8.
QString Text(const char *text) { return QString::fromUtf8(text); }

} // namespace

// A font box: the font the store holds (none: the view's built-in font,
// shown but not written unless the user picks one) and the box showing it.
struct TVnOptionsForm::TFontControl {
  // Left empty when the store holds no font; WriteSettings passes it back as it stands.
  std::optional<TVnFont> Font;
  // What the box displays and what the font dialog starts from; equal to Font once one is set.
  TVnFont Shown;
  QLineEdit *Edit = nullptr;
};

struct TVnOptionsForm::TPrivate {
  // The kChecks index lets WriteSettings find the setter for each box.
  QList<std::pair<int, QCheckBox *>> Checks; // index into kChecks, box
  QSpinBox *MaxReports = nullptr;
  QComboBox *Overwrite = nullptr;
  QListWidget *Integrity = nullptr;
  TFontControl GridFont, TranslationFont;
};

TVnOptionsForm::TVnOptionsForm(TVnConfiguration &config, QWidget *parent)
    : QDialog(parent), FConfig(config), FP(std::make_unique<TPrivate>()), FTree(new QTreeWidget),
      FTitle(new QLabel), FPages(new QStackedWidget) {
  setObjectName(QStringLiteral("OptionsForm"));
  setWindowTitle(QStringLiteral("Options"));
  FTree->setHeaderHidden(true);
  FTree->setRootIsDecorated(false);
  FTree->setMaximumWidth(180);
  QFont titleFont = FTitle->font();
  titleFont.setBold(true);
  FTitle->setFont(titleFont);
  FTitle->setObjectName(QStringLiteral("title"));

  // One outer page remains of the page control: Environment, with its nested
  // pages. The tree lists both levels.
  auto *environment = new QStackedWidget;
  // Indexed like TPage, so a maker's index is both its nested stack index and its caption index.
  QWidget *(TVnOptionsForm::*makers[])() = {
      &TVnOptionsForm::MakeSettingsPage, &TVnOptionsForm::MakeDialogsPage,
      &TVnOptionsForm::MakeGridPage,     &TVnOptionsForm::MakeTranslationsPage,
      &TVnOptionsForm::MakeMemoryPage,   &TVnOptionsForm::MakeIntegrityPage,
      &TVnOptionsForm::MakeTreePage};
  static_assert(std::size(makers) == std::size(kPageCaptions));
  auto *outer = new QTreeWidgetItem(FTree, {QStringLiteral("Environment")});
  // addWidget returns the index of the Environment stack in FPages, 0 as the first page, matching
  // the constant stored in the children below.
  outer->setData(0, kOuterRole, FPages->addWidget(environment));
  outer->setData(0, kInnerRole, -1);
  for (int page = 0; page < int(std::size(makers)); ++page) {
    environment->addWidget((this->*makers[page])());
    // Pages from kOfferedPages on are still made and added, so their controls load and write back,
    // but get no tree item.
    if (page >= kOfferedPages)
      continue;
    auto *item = new QTreeWidgetItem(outer, {Text(kPageCaptions[page])});
    item->setData(0, kOuterRole, 0);
    item->setData(0, kInnerRole, page);
  }
  FTree->expandAll();

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  auto *right = new QVBoxLayout;
  right->addWidget(FTitle);
  right->addWidget(FPages, 1);
  auto *main = new QHBoxLayout;
  main->addWidget(FTree);
  main->addLayout(right, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(main, 1);
  layout->addWidget(buttons);

  // Default chooser: returns nullopt when the dialog is cancelled, and carries the current colour
  // into the picked font.
  ChooseFont = [this](const TVnFont &current) -> std::optional<TVnFont> {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, VnToQFont(current), this);
    return ok ? std::optional<TVnFont>(VnFromQFont(chosen, current.Color)) : std::nullopt;
  };
  // Assigned here as the default; the Help button calls whatever ShowHelp holds.
  ShowHelp = [this] { VnShowHelp(hcOptionsDialog, this); };
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelp(); });
  connect(FTree, &QTreeWidget::currentItemChanged, this, &TVnOptionsForm::PageSelected);

  // Connected first, so this selection runs PageSelected and sets both stacks and the title.
  FTree->setCurrentItem(outer->child(0));
  // The form is laid out for page tabs the tree replaces: 30 pixels less.
  resize(600, 440);
  resize(width(), height() - 30);
}

TVnOptionsForm::~TVnOptionsForm() = default;

void TVnOptionsForm::AddChecks(int page, QBoxLayout *layout) {
  // This page's group boxes by caption, so rows naming the same group share one box.
  QMap<QString, QGroupBox *> groups;
  for (int i = 0; i < int(std::size(kChecks)); ++i) {
    const TCheckRow &row = kChecks[i];
    if (row.Page != page)
      continue;
    auto *box = new QCheckBox(Text(row.Caption));
    box->setObjectName(QLatin1String(row.Name));
    box->setChecked(row.Get(FConfig));
    // Recorded even when hidden, so WriteSettings writes every box back.
    FP->Checks.append({i, box});
    // An empty group string is spotted by its first character being the terminator.
    if (!*row.Group) {
      layout->addWidget(box);
      box->setVisible(!row.Hidden);
      continue;
    }
    QGroupBox *group = groups.value(Text(row.Group));
    if (!group) {
      group = new QGroupBox(Text(row.Group));
      group->setLayout(new QVBoxLayout);
      // Starts hidden and is shown only when a visible box joins it.
      group->setVisible(false);
      groups.insert(Text(row.Group), group);
      layout->addWidget(group);
    }
    group->layout()->addWidget(box);
    box->setVisible(!row.Hidden);
    if (!row.Hidden)
      group->setVisible(true); // a group of hidden boxes only is hidden itself
  }
}

QWidget *TVnOptionsForm::MakeSettingsPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  AddChecks(pgSettings, layout);
  FP->MaxReports = new QSpinBox;
  FP->MaxReports->setObjectName(QStringLiteral("max_report_files"));
  // 0 is a valid value, meaning keep all reports, as the label says.
  FP->MaxReports->setRange(0, 1000);
  FP->MaxReports->setValue(FConfig.Environment().GetInt(TVnConfigIntKey::MaxReportFiles));
  auto *label = new QLabel(QStringLiteral("Number of reports to keep in reports folder (0=keep all):"));
  label->setBuddy(FP->MaxReports);
  auto *row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(FP->MaxReports);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  return page;
}

QWidget *TVnOptionsForm::MakeDialogsPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  AddChecks(pgDialogs, layout);
  layout->addStretch();
  return page;
}

QWidget *TVnOptionsForm::MakeFontRow(TFontControl &font, const char *name) {
  font.Edit = new QLineEdit;
  font.Edit->setObjectName(QLatin1String(name));
  font.Edit->setReadOnly(true);
  // A view without a configured font shows the program's own font.
  const QFontInfo builtIn(QApplication::font());
  // An unset font is displayed from the application font's actual family and point size, while
  // Font stays empty so that font is not written.
  font.Shown = font.Font.value_or(TVnFont{builtIn.family(), 0, builtIn.pointSize()});
  font.Edit->setText(VnFontCaption(font.Shown));
  auto *change = new QPushButton(QStringLiteral("Change..."));
  change->setObjectName(QLatin1String(name) + QStringLiteral("_change"));
  // Captures the control by reference; it lives in FP, which lives as long as the dialog.
  connect(change, &QPushButton::clicked, this, [this, &font] { ChangeFont(font); });
  auto *label = new QLabel(QStringLiteral("Font:"));
  label->setBuddy(font.Edit);
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(font.Edit, 1);
  layout->addWidget(change);
  return row;
}

void TVnOptionsForm::ChangeFont(TFontControl &font) {
  // The dialog starts from the shown font; cancelling leaves Font and the box unchanged.
  const std::optional<TVnFont> chosen = ChooseFont(font.Shown);
  if (!chosen)
    return;
  // Picking sets Font, so from then on it is written back even if it matches the built-in font.
  font.Font = font.Shown = *chosen;
  font.Edit->setText(VnFontCaption(*chosen));
}

QWidget *TVnOptionsForm::MakeGridPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  // Loaded before MakeFontRow, which reads Font to decide what to show.
  FP->GridFont.Font = FConfig.Grid().GetFont();
  layout->addWidget(MakeFontRow(FP->GridFont, "grid_font"));
  AddChecks(pgGrid, layout);
  layout->addStretch();
  return page;
}

QWidget *TVnOptionsForm::MakeTranslationsPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  FP->TranslationFont.Font = FConfig.Translations().GetFont();
  layout->addWidget(MakeFontRow(FP->TranslationFont, "translation_font"));
  FP->Overwrite = new QComboBox;
  FP->Overwrite->setObjectName(QStringLiteral("overwrite_translations"));
  for (const char *choice : kOverwriteChoices)
    FP->Overwrite->addItem(Text(choice));
  // The stored enum value is used directly as the combo index.
  FP->Overwrite->setCurrentIndex(int(FConfig.Translations().GetOverwriteTranslations()));
  auto *label = new QLabel(QStringLiteral("Allow scanners overwrite project translations:"));
  label->setBuddy(FP->Overwrite);
  layout->addWidget(label);
  layout->addWidget(FP->Overwrite);
  AddChecks(pgTranslations, layout);
  layout->addStretch();
  return page;
}

QWidget *TVnOptionsForm::MakeMemoryPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  AddChecks(pgMemory, layout);
  auto *note = new QLabel(QStringLiteral("This setting takes effect after restart of Vantria."));
  note->setObjectName(QStringLiteral("restart_note"));
  layout->addWidget(note);
  layout->addStretch();
  return page;
}

QWidget *TVnOptionsForm::MakeIntegrityPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  FP->Integrity = new QListWidget;
  FP->Integrity->setObjectName(QStringLiteral("integrity_checks"));
  for (const auto &check : kIntegrityChecks) {
    auto *item = new QListWidgetItem(Text(check.Caption), FP->Integrity);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(FConfig.ProjectCheck().GetBool(check.Key) ? Qt::Checked : Qt::Unchecked);
    // The key is kept as an int and cast back to K in WriteSettings.
    item->setData(kKeyRole, int(check.Key));
  }
  auto *label = new QLabel(QStringLiteral("Perform the following checks:"));
  label->setBuddy(FP->Integrity);
  layout->addWidget(label);
  layout->addWidget(FP->Integrity, 1);
  // No stretch here: the list already takes the spare height.
  AddChecks(pgIntegrity, layout);
  return page;
}

QWidget *TVnOptionsForm::MakeTreePage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  AddChecks(pgTree, layout);
  layout->addStretch();
  return page;
}

void TVnOptionsForm::PageSelected(QTreeWidgetItem *item) {
  if (!item)
    return;
  // The outer item stores -1 as its inner index, so selecting it keeps whichever nested page was
  // showing.
  FPages->setCurrentIndex(item->data(0, kOuterRole).toInt());
  if (const int inner = item->data(0, kInnerRole).toInt(); inner >= 0)
    static_cast<QStackedWidget *>(FPages->currentWidget())->setCurrentIndex(inner);
  FTitle->setText(Title());
}

QString TVnOptionsForm::Title() const {
  // The outer page's caption, then the active nested page's.
  QTreeWidgetItem *outer = FTree->topLevelItem(FPages->currentIndex());
  if (!outer)
    return {};
  QStringList captions{outer->text(0)};
  const int inner = static_cast<QStackedWidget *>(FPages->currentWidget())->currentIndex();
  // Nested pages without a tree item give only the outer caption; for Grid the title reads
  // "Environment - Grid".
  if (inner >= 0 && inner < outer->childCount())
    captions << outer->child(inner)->text(0);
  return captions.join(QStringLiteral(" - "));
}

bool TVnOptionsForm::SelectPage(const QString &caption) {
  // Matches captions at both levels and takes the first match; "Environment" selects the outer
  // item.
  const auto found = FTree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty())
    return false;
  FTree->setCurrentItem(found.first());
  return true;
}

void TVnOptionsForm::WriteSettings() {
  // Writes every recorded box, hidden ones included, through its row's setter.
  for (const auto &[index, box] : FP->Checks)
    kChecks[index].Set(FConfig, box->isChecked());
  FConfig.Environment().SetInt(TVnConfigIntKey::MaxReportFiles, FP->MaxReports->value());
  // An empty Font is passed on as empty.
  FConfig.Grid().SetFont(FP->GridFont.Font);
  FConfig.Translations().SetFont(FP->TranslationFont.Font);
  FConfig.Translations().SetOverwriteTranslations(TVnOverwriteTranslations(FP->Overwrite->currentIndex()));
  for (int i = 0; i < FP->Integrity->count(); ++i) {
    const QListWidgetItem *item = FP->Integrity->item(i);
    FConfig.ProjectCheck().SetBool(K(item->data(kKeyRole).toInt()), item->checkState() == Qt::Checked);
  }
}

void TVnOptionsForm::accept() {
  if (!VnRunCommand([this] { WriteSettings(); }))
    return; // shown; the dialog stays
  // A failed save is reported, yet the dialog still closes, and the values WriteSettings put into
  // FConfig stay there.
  try {
    FConfig.SaveConfiguration();
  } catch (const EVnError &e) {
    VnMessageDlg(e.Message(), TVnMsgType::Error);
  }
  QDialog::accept();
}

#include "moc_VnOptionsForm.cpp"
