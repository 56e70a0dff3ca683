/*
 * Asks for a work-log description in a modal dialog with one plain-text field, and offers a helper
 * that runs it. VnPromptWorkLog fills in the field, runs exec and turns the outcome into an
 * optional: the typed text on OK, no value on Skip, Escape or closing the window.
 */
#include "ui/history/VnInputWorkLogForm.h"

#include "ui/help/VnHelp.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TVnInputWorkLogForm::TVnInputWorkLogForm(QWidget *parent)
    : QDialog(parent), FMemo(new QPlainTextEdit), FSkip(new QPushButton(QStringLiteral("&Skip"))) {
  setObjectName(QStringLiteral("InputWorkLogForm"));
  setWindowTitle(QStringLiteral("Work logging"));
  resize(420, 220);

  auto *label = new QLabel(QStringLiteral("&Enter a short description of what was done:"));
  label->setBuddy(FMemo);
  FMemo->setObjectName(QStringLiteral("Memo"));
  // Tab leaves the field for the buttons instead of typing a tab character into the description.
  FMemo->setTabChangesFocus(true);

  auto *buttons = new QDialogButtonBox;
  QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  // With the reject role, Skip ends the dialog as Escape and closing do, so VnPromptWorkLog
  // answers no value for all three.
  buttons->addButton(FSkip, QDialogButtonBox::RejectRole);
  QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { VnShowHelpKeyword(QStringLiteral("VnInputWorkLogForm.htm"), this); });

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(FMemo, 1);
  layout->addWidget(buttons);
}

QString TVnInputWorkLogForm::Text() const { return FMemo->toPlainText(); }

void TVnInputWorkLogForm::SetText(const QString &text) { FMemo->setPlainText(text); }

std::optional<QString> VnPromptWorkLog(QWidget *parent, const QString &text) {
  TVnInputWorkLogForm form(parent);
  form.SetText(text);
  if (form.exec() != QDialog::Accepted)
    return std::nullopt;
  // The form still lives on the stack after exec, so its text can be read here. OK with an empty
  // field gives an empty string, not a missing value.
  return form.Text();
}

#include "moc_VnInputWorkLogForm.cpp"
