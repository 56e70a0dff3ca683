/*
 * Edits the scanner's options document through a dialog. The text is parsed into XML, and an empty
 * text gives a bare "options" root. Three values are read from the document and shown in the
 * dialog. When the user accepts a change, they are written back into that same document, which
 * keeps its other elements, and it is serialized to text again.
 */
#include "VnPoOptionsForm.h"

#include "VnPoRun.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The values the dialog edits, where the options keep them.
struct TPoOptionValues {
  QString FileName;
  QString NativeLanguage;
  bool ReadTranslations = true;

  // Compares all three fields, so that VnPoEditOptions can tell a dialog closed without changes
  // from a real edit.
  bool operator==(const TPoOptionValues &) const = default;
};

TPoOptionValues PoReadOptionValues(pugi::xml_node options) {
  TPoOptionValues values;
  values.FileName = VnXmlText(options.child("filename"));
  values.NativeLanguage = VnXmlText(options.child("encodings").child("native_encoding").child("code"));
  // An absent or unreadable setting reads as true, the same as the field's default.
  values.ReadTranslations =
      VnXmlParseElementBool(VnXmlText(options.child(kVnPoSettingsElement).child(kVnPoReadTranslations))).value_or(true);
  return values;
}

void PoWriteOptionValues(pugi::xml_node options, const TPoOptionValues &values) {
  // Writes to the same element paths that PoReadOptionValues reads, so a saved value reads back
  // unchanged.
  VnXmlSetText(VnXmlEnsureChild(options, "filename"), values.FileName);
  pugi::xml_node native = VnXmlEnsureChild(VnXmlEnsureChild(options, "encodings"), "native_encoding");
  VnXmlSetText(VnXmlEnsureChild(native, "code"), values.NativeLanguage);
  VnXmlSetText(VnXmlEnsureChild(VnXmlEnsureChild(options, kVnPoSettingsElement), kVnPoReadTranslations),
               VnXmlBoolText(values.ReadTranslations));
}

// Runs the dialog; false when the user cancelled.
bool PoShowOptionsDialog(TPoOptionValues &values, QWidget *parent) {
  // The dialog lives on the stack; the widgets made with new end up owned by it through the form
  // layout set on it, and they go when it does.
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("PO Scanner Options"));
  auto *fileName = new QLineEdit(values.FileName);
  fileName->setObjectName(QStringLiteral("fileName"));
  auto *browse = new QPushButton(QStringLiteral("&Browse..."));
  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(fileName);
  fileRow->addWidget(browse);
  auto *native = new QLineEdit(values.NativeLanguage);
  native->setObjectName(QStringLiteral("nativeLanguage"));
  native->setPlaceholderText(QStringLiteral("en"));
  auto *read = new QCheckBox(QStringLiteral("&Read the translations already in the catalog"));
  read->setObjectName(QStringLiteral("readTranslations"));
  read->setChecked(values.ReadTranslations);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  auto *form = new QFormLayout(&dialog);
  form->addRow(QStringLiteral("&Catalog file:"), fileRow);
  form->addRow(QStringLiteral("&Source language:"), native);
  form->addRow(read);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The dialog is the connection's context, so the lambda, which holds the dialog and line edit by
  // address, cannot outlive them.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, fileName] {
    const QString chosen = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Catalog File"), fileName->text(),
                                                        QStringLiteral("Catalogs (*.po *.pot);;All files (*)"));
    // A cancelled file dialog returns an empty name, which keeps the old text.
    if (!chosen.isEmpty())
      fileName->setText(chosen);
  });
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // Texts are trimmed: "  de " is saved as "de", and a field of blanks is saved as empty.
  values.FileName = fileName->text().trimmed();
  values.NativeLanguage = native->text().trimmed();
  values.ReadTranslations = read->isChecked();
  return true;
}

} // namespace

bool VnPoEditOptions(const QString &options, QString &edited, QWidget *parent) {
  pugi::xml_document doc;
  if (options.trimmed().isEmpty())
    doc.append_child("options");
  else
    VnXmlLoad(doc, options.toUtf8(), QStringLiteral("the scanner options"));
  // Also gives a root to a loaded document that has no element.
  if (!doc.document_element())
    doc.append_child("options");
  const pugi::xml_node root = doc.document_element();
  const TPoOptionValues before = PoReadOptionValues(root);
  TPoOptionValues after = before;
  // Unchanged values return false before anything is written, so the caller's options text is left
  // as it was.
  if (!PoShowOptionsDialog(after, parent) || after == before)
    return false;
  PoWriteOptionValues(root, after);
  const QByteArray bytes = VnXmlSerialize(doc);
  // A UTF-8 byte order mark at the start of the serialized bytes is dropped, so the text starts
  // with the XML itself.
  const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  edited = QString::fromUtf8(bytes.constData() + bom, bytes.size() - bom);
  return true;
}
