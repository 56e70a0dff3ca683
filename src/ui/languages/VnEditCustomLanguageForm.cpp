/*
 * Dialog that edits one custom language's code and visible name. OK stays disabled until both
 * fields hold text, and accept also checks the form of the code with
 * TVnCustomLanguages::IsValidCode before it closes the dialog. The "..." button calls
 * FSelectLanguage, which starts as the static ShowSelectLanguage and can be replaced through
 * SetSelectLanguage. A picked code fills the code field, and it also fills the name with a derived
 * one, but only when the name is empty. Callers fill the fields with SetEntry before exec and read
 * Code and Name once it returns Accepted.
 */
#include "ui/languages/VnEditCustomLanguageForm.h"

#include "ui/languages/VnSelectLanguageForm.h"

#include "core/VnCustomLanguages.h"
#include "core/VnLanguages.h"
#include "core/VnMessages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TVnEditCustomLanguageForm::TVnEditCustomLanguageForm(QWidget *parent)
    : QDialog(parent), FSelectLanguage(&ShowSelectLanguage), FCode(new QLineEdit), FName(new QLineEdit),
      FSelect(new QToolButton),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName(QStringLiteral("EditCustomLanguageForm"));
  setWindowTitle(QStringLiteral("Edit custom language"));
  setMinimumWidth(360);

  FCode->setObjectName(QStringLiteral("Code"));
  FName->setObjectName(QStringLiteral("Name"));
  FSelect->setText(QStringLiteral("..."));
  FSelect->setToolTip(QStringLiteral("Select base language"));

  auto *codeLabel = new QLabel(QStringLiteral("&ISO Language Code:"));
  codeLabel->setBuddy(FCode);
  auto *nameLabel = new QLabel(QStringLiteral("&Visible Name:"));
  nameLabel->setBuddy(FName);

  auto *fields = new QGridLayout;
  fields->addWidget(codeLabel, 0, 0);
  fields->addWidget(FCode, 0, 1);
  fields->addWidget(FSelect, 0, 2);
  fields->addWidget(nameLabel, 1, 0);
  fields->addWidget(FName, 1, 1, 1, 2);
  fields->setColumnStretch(1, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addWidget(FButtons);

  // OK is routed to the overridden accept, so the code check runs before the dialog can close.
  connect(FButtons, &QDialogButtonBox::accepted, this, &TVnEditCustomLanguageForm::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FSelect, &QToolButton::clicked, this, &TVnEditCustomLanguageForm::SelectBaseLanguage);
  connect(FCode, &QLineEdit::textChanged, this, &TVnEditCustomLanguageForm::UpdateButtons);
  connect(FName, &QLineEdit::textChanged, this, &TVnEditCustomLanguageForm::UpdateButtons);
  // This first run sees both fields empty, so OK starts disabled. Later textChanged signals,
  // including those caused by SetEntry, keep it current.
  UpdateButtons();
}

void TVnEditCustomLanguageForm::SetEntry(const QString &code, const QString &name) {
  FCode->setText(code);
  FName->setText(name);
}

QString TVnEditCustomLanguageForm::Code() const { return FCode->text(); }

QString TVnEditCustomLanguageForm::Name() const { return FName->text(); }

void TVnEditCustomLanguageForm::UpdateButtons() {
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(!FCode->text().isEmpty() && !FName->text().isEmpty());
}

std::optional<QString> TVnEditCustomLanguageForm::ShowSelectLanguage(QWidget *parent) {
  TVnSelectLanguageForm form(parent);
  // A cancelled dialog and an accepted one with nothing selected both give no value, so callers
  // never receive an empty code from here.
  if (form.exec() != QDialog::Accepted || form.SelectedCode().isEmpty())
    return std::nullopt;
  return form.SelectedCode();
}

void TVnEditCustomLanguageForm::SelectBaseLanguage() {
  if (!FSelectLanguage)
    return;
  const std::optional<QString> code = FSelectLanguage(this);
  if (!code || code->isEmpty())
    return;
  FCode->setText(*code);
  // A name the user already typed is kept; only an empty name is filled from the picked code.
  if (FName->text().isEmpty())
    FName->setText(DisplayNameOfCode(*code));
}

void TVnEditCustomLanguageForm::accept() {
  // OK is disabled while a field is empty; this guards calls made another way.
  if (FCode->text().isEmpty() || FName->text().isEmpty())
    return;
  // Text that passed the emptiness check can still fail here. The dialog then stays open with the
  // whole code selected for retyping.
  if (!TVnCustomLanguages::IsValidCode(Code())) {
    VnMessageDlg(
        QStringLiteral("Invalid ISO language code!\r\nRight format is xx_XX.xx where first two symbols "
                       "are required ((e.g.: \"en_US\" or \"en\"))."),
        TVnMsgType::Error);
    FCode->setFocus();
    FCode->selectAll();
    return;
  }
  QDialog::accept();
}

#include "moc_VnEditCustomLanguageForm.cpp"
