/*
 * Shows a modal dialog for editing the memory's configuration: a path field with a browse button,
 * plus two spin boxes for the lowest match and the most candidates. OK is enabled only while the
 * path holds more than blanks. On accept the function returns the form's values, trimmed path
 * included; on cancel it returns nothing.
 */
#include "VnTmxStoreForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

std::optional<TVnTmxStoreConfig> VnTmxStoreEditConfig(const TVnTmxStoreConfig &current) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("TMX Translation Memory"));
  // Every widget is parented to the dialog, so all are destroyed with it when the function
  // returns.
  auto *file = new QLineEdit(current.FileName, &dialog);
  file->setObjectName(QStringLiteral("fileName"));
  file->setMinimumWidth(360);
  auto *browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(file);
  fileRow->addWidget(browse);
  auto *threshold = new QSpinBox(&dialog);
  threshold->setObjectName(QStringLiteral("threshold"));
  // These ranges equal the clamping in VnTmxStoreParseConfig, so any value chosen here is kept
  // unchanged by parsing.
  threshold->setRange(1, 100);
  threshold->setSuffix(QStringLiteral(" %"));
  // The range is set first because QSpinBox clamps setValue into its range; an out-of-range
  // current value is shown at the nearest bound.
  threshold->setValue(current.Threshold);
  auto *candidates = new QSpinBox(&dialog);
  candidates->setObjectName(QStringLiteral("candidates"));
  candidates->setRange(1, 50);
  candidates->setValue(current.Candidates);
  auto *form = new QFormLayout;
  // A row holding a layout gets no buddy by itself: the mnemonic needs one.
  auto *fileLabel = new QLabel(QStringLiteral("Memory &file:"), &dialog);
  fileLabel->setBuddy(file);
  form->addRow(fileLabel, fileRow);
  form->addRow(QStringLiteral("Lowest &match:"), threshold);
  form->addRow(QStringLiteral("Most &candidates:"), candidates);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  auto *layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // The lambda captures locals by reference. That holds only because its connection has the dialog
  // as context and ends when the dialog is destroyed.
  const auto updateOk = [&] {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!file->text().trimmed().isEmpty());
  };
  // Run once up front so OK starts disabled when the current name is blank.
  updateOk();
  QObject::connect(file, &QLineEdit::textChanged, &dialog, updateOk);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // No overwrite prompt, since picking an existing memory is the usual case.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    // A new name is welcome: the memory file is created when it is closed.
    const QString chosen = QFileDialog::getSaveFileName(
        &dialog, QStringLiteral("Choose or create a TMX memory"), file->text(),
        QStringLiteral("TMX memories (*.tmx);;All files (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty answer means the file dialog was cancelled; the field keeps its text.
    if (!chosen.isEmpty())
      file->setText(chosen);
  });
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  TVnTmxStoreConfig chosen = current;
  // Trimmed exactly as updateOk tests it, so an accepted name is never blank.
  chosen.FileName = file->text().trimmed();
  chosen.Threshold = threshold->value();
  chosen.Candidates = candidates->value();
  return chosen;
}
