/*
 * Builds the importer's configuration dialog from two tab pages and links its buttons to the
 * options it edits. The page makers fill a TControls record that the dialog owns, so the
 * constructor can load the options into the controls and ServiceFromDialog and ProxyFromDialog can
 * read them back. OK is enabled only after RunTest's call of the supplied test function returns
 * true, and accept then writes every control back into the referenced options. VnMtEditOptions
 * gives the dialog a copy and copies it back only when the dialog ends confirmed.
 */
#include "VnConfDialog.h"

#include "core/VnGuiThread.h"
#include "core/VnMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTabWidget>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The description as twelve lines; the blanks at some line ends belong there.
const char *const kConfDescription[] = {
    "This Vantria plug-in imports translations from the Google machine translation engine. ",
    "No configuration is required but you must be connected to the Internet.",
    "",
    "Please view the product description by clicking Help button.",
    "",
    "If you get no translations, check that Google machine translation supports your native ",
    "and target languages. Check also that you are connected to the Internet and your ",
    "firewall or virus protection does not prevent Vantria from connecting to the Internet.",
    "",
    "Note that using this importer relies on Google's good will. If you translate large texts, ",
    "you may be temporarily blocked from the machine translation engine to avoid excess ",
    "load.",
};

// Joined with single LFs, so each array entry is exactly one line of the shown text; ConfBasicPage
// measures the same entries to size the box.
QString ConfDescriptionText() {
  QStringList lines;
  for (const char *line : kConfDescription)
    lines << QString::fromUtf8(line);
  return lines.join(u'\n');
}

// Names the edit so that findChild can find it. Qt reparents the edit once the layout that holds
// it is installed on a widget.
QLineEdit *ConfNamedEdit(const char *name) {
  auto *edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

} // namespace

// Non-owning pointers. Every control ends up in the dialog's widget tree, which deletes it; the
// record only passes the widgets from the page makers to the dialog.
struct TConfDialog::TControls {
  QTabWidget *Pages = nullptr;
  QComboBox *Kind = nullptr;
  QLineEdit *Endpoint = nullptr;
  QCheckBox *NeedProxy = nullptr;
  QCheckBox *NeedAuth = nullptr;
  QLineEdit *Server = nullptr;
  QLineEdit *Port = nullptr;
  QLineEdit *User = nullptr;
  QLineEdit *Password = nullptr;
  QCheckBox *ShowPassword = nullptr;
  QPushButton *Ok = nullptr;
};

namespace {

// Fills Kind and Endpoint in `c` and places the caller's Test button there; the dialog itself
// connects the button's click.
QWidget *ConfBasicPage(TConfDialog::TControls &c, QPushButton *test) {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("basicPage"));
  auto *layout = new QVBoxLayout(page);
  auto *description = new QPlainTextEdit(ConfDescriptionText());
  description->setObjectName(QStringLiteral("description"));
  description->setReadOnly(true);
  // The text breaks its own lines; wrapping them again leaves ragged stubs.
  description->setLineWrapMode(QPlainTextEdit::NoWrap);
  int widest = 0;
  for (const char *line : kConfDescription)
    widest = qMax(widest, description->fontMetrics().horizontalAdvance(QString::fromUtf8(line)));
  // The minimum width adds four frame widths, both document margins and a vertical scroll bar's
  // width to the widest measured line. Example: a 500 px line, frame 1, margin 4 and a 16 px bar
  // give 500 + 4 + 8 + 16 = 528.
  description->setMinimumWidth(widest + 4 * description->frameWidth() +
                               2 * int(description->document()->documentMargin()) +
                               description->verticalScrollBar()->sizeHint().width());
  layout->addWidget(description);

  auto *service = new QGroupBox(QStringLiteral("Service"));
  auto *form = new QFormLayout(service);
  c.Kind = new QComboBox;
  c.Kind->setObjectName(QStringLiteral("serviceKind"));
  // The item data holds the enum value, so the constructor and ServiceFromDialog find and read
  // items by kind, not by position or label.
  c.Kind->addItem(QStringLiteral("Self-hosted translation server"), int(TVnMtServiceKind::SelfHosted));
  c.Kind->addItem(QStringLiteral("Web service"), int(TVnMtServiceKind::Web));
  c.Endpoint = ConfNamedEdit("serviceEndpoint");
  form->addRow(QStringLiteral("&Kind:"), c.Kind);
  form->addRow(QStringLiteral("&Address:"), c.Endpoint);
  layout->addWidget(service);

  auto *row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Test Google translation engine.")));
  row->addStretch();
  row->addWidget(test);
  layout->addLayout(row);
  return page;
}

// Fills the proxy controls in `c`. The boxes are not connected to the edits, so ticking a box
// neither enables nor disables any field.
QWidget *ConfConnectionPage(TConfDialog::TControls &c) {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("connectionPage"));
  auto *layout = new QVBoxLayout(page);
  c.NeedProxy = new QCheckBox(QStringLiteral("My connection requires proxy"));
  c.NeedProxy->setObjectName(QStringLiteral("needProxy"));
  c.NeedAuth = new QCheckBox(QStringLiteral("Proxy requires authentication"));
  c.NeedAuth->setObjectName(QStringLiteral("needAuth"));
  layout->addWidget(c.NeedProxy);
  layout->addWidget(c.NeedAuth);
  auto *form = new QFormLayout;
  c.Server = ConfNamedEdit("proxyServer");
  c.Port = ConfNamedEdit("proxyPort");
  c.User = ConfNamedEdit("proxyUser");
  c.Password = ConfNamedEdit("proxyPassword");
  c.Password->setEchoMode(QLineEdit::Password);
  c.ShowPassword = new QCheckBox(QStringLiteral("Show"));
  c.ShowPassword->setObjectName(QStringLiteral("showPassword"));
  // The password edit is the connection's context object, so the connection ends when the edit is
  // deleted. Ticking Show turns on plain echo, and unticking masks the text again.
  QObject::connect(c.ShowPassword, &QCheckBox::toggled, c.Password, [password = c.Password](bool shown) {
    password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  });
  auto *passwordRow = new QHBoxLayout;
  passwordRow->addWidget(c.Password);
  passwordRow->addWidget(c.ShowPassword);
  form->addRow(QStringLiteral("Proxyserver:"), c.Server);
  form->addRow(QStringLiteral("Proxyport:"), c.Port);
  form->addRow(QStringLiteral("Username:"), c.User);
  form->addRow(QStringLiteral("Password:"), passwordRow);
  layout->addLayout(form);
  // Said plainly: the stored form keeps a password from a glance, not from
  // anyone who reads the configuration with this plug-in at hand.
  auto *note = new QLabel(QStringLiteral("The user name and password are stored obscured, not encrypted: "
                                         "anyone who can read the configuration can recover them."));
  note->setObjectName(QStringLiteral("passwordNote"));
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addStretch();
  return page;
}

} // namespace

TConfDialog::TConfDialog(TGoogleOptions &options, TVnMtTestFn test, QWidget *parent)
    : QDialog(parent), F(std::make_unique<TControls>()), FOptions(options), FTest(std::move(test)) {
  setWindowTitle(QStringLiteral("Configure Translation Source"));
  auto *layout = new QVBoxLayout(this);
  auto *header = new QLabel(QStringLiteral("<b>Google on-line translations.</b>"));
  header->setObjectName(QStringLiteral("header"));
  layout->addWidget(header);

  auto *testButton = new QPushButton(QStringLiteral("Test"));
  testButton->setObjectName(QStringLiteral("testButton"));
  F->Pages = new QTabWidget;
  F->Pages->setObjectName(QStringLiteral("pages"));
  F->Pages->addTab(ConfBasicPage(*F, testButton), QStringLiteral("Basic"));
  F->Pages->addTab(ConfConnectionPage(*F), QStringLiteral("Connection"));
  layout->addWidget(F->Pages);

  auto *buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  F->Ok = buttons->button(QDialogButtonBox::Ok);
  F->Ok->setDefault(true);
  // Starts disabled, so even an unchanged set-up must pass a test before OK can confirm it.
  F->Ok->setEnabled(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TConfDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TConfDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OpenHelp(); });
  connect(testButton, &QPushButton::clicked, this, [this] { RunTest(); });

  const TVnMtService service = options.Service();
  F->Kind->setCurrentIndex(F->Kind->findData(int(service.Kind)));
  F->Endpoint->setText(service.Endpoint);
  F->Endpoint->setPlaceholderText(QString::fromUtf16(kVnMtSelfHostedDefault));
  // The kind is read through ServiceFromDialog, so the placeholder follows the item data, not the
  // visible label.
  connect(F->Kind, &QComboBox::currentIndexChanged, this, [this] {
    F->Endpoint->setPlaceholderText(ServiceFromDialog().Kind == TVnMtServiceKind::SelfHosted
                                        ? QString::fromUtf16(kVnMtSelfHostedDefault)
                                        : QStringLiteral("(the service's own address)"));
  });
  F->NeedProxy->setChecked(options.Flag("need_proxy"));
  F->NeedAuth->setChecked(options.Flag("proxy_need_auth"));
  F->Server->setText(options.Text("proxy_server"));
  // The port is shown as stored text; only ProxyFromDialog turns it into a number.
  F->Port->setText(options.Text("proxy_port"));
  // User and password come back deciphered, so the edits hold plain text; accept enciphers them
  // again through SetProxyCredentials.
  F->User->setText(options.ProxyUser());
  F->Password->setText(options.ProxyPassword());
  F->Pages->setCurrentIndex(0);
}

TConfDialog::~TConfDialog() = default;

std::optional<TProxySettings> TConfDialog::ProxyFromDialog() const {
  if (!F->NeedProxy->isChecked())
    return std::nullopt;
  TProxySettings proxy;
  proxy.Server = F->Server->text();
  bool number = false;
  // Example: " 8080 " parses to 8080 after trimming, while "" or "abc" fail the parse and give 80.
  const int port = F->Port->text().trimmed().toInt(&number);
  proxy.Port = number ? port : 80;
  proxy.NeedAuth = F->NeedAuth->isChecked();
  proxy.User = F->User->text();
  proxy.Password = F->Password->text();
  return proxy;
}

TVnMtService TConfDialog::ServiceFromDialog() const {
  TVnMtService service;
  service.Kind = TVnMtServiceKind(F->Kind->currentData().toInt());
  service.Endpoint = F->Endpoint->text().trimmed();
  return service;
}

// A missing test function counts as failed. Each run decides OK again, so a failure after a
// success disables it once more.
void TConfDialog::RunTest() {
  bool passed = false;
  try {
    passed = FTest && FTest(ServiceFromDialog(), ProxyFromDialog());
  } catch (...) {
    // A test that throws is a test that failed; the dialog stays open.
    passed = false;
  }
  F->Ok->setEnabled(passed);
  if (!passed)
    VnMessageDlg(QStringLiteral("Test failed"), TVnMsgType::Warning, TVnMsgButton::OK);
}

void TConfDialog::OpenHelp() {
  // The base page is followed by a fixed English language parameter.
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(kVnMtHelpPage) + QStringLiteral("&lang=en")));
}

// Writes back the same elements the constructor read. The port is stored as typed text, and
// TGoogleOptions::ProxyPort parses it later. FConfirmed is set before QDialog::accept, so
// Confirmed is already true when exec returns.
void TConfDialog::accept() {
  FOptions.SetService(ServiceFromDialog());
  FOptions.SetText("proxy_server", F->Server->text());
  FOptions.SetText("proxy_port", F->Port->text());
  FOptions.SetProxyCredentials(F->User->text(), F->Password->text());
  FOptions.SetFlag("need_proxy", F->NeedProxy->isChecked());
  FOptions.SetFlag("proxy_need_auth", F->NeedAuth->isChecked());
  FConfirmed = true;
  QDialog::accept();
}

bool VnMtEditOptions(TGoogleOptions &options, const TVnMtTestFn &test) {
  // Without a dialog the options are left untouched.
  if (!VnCanShowDialog())
    return false;
  // The dialog edits a copy: Cancel, or closing the window, leaves the options as they were.
  TGoogleOptions edited = options;
  TConfDialog dialog(edited, test);
  dialog.exec();
  if (!dialog.Confirmed())
    return false;
  // Copies back the whole document, including any options the dialog does not show.
  options = edited;
  return true;
}
