/*
 * Shows the Java scanner's options as a modal dialog and returns the edited XML text.
 * VnEditJavaOptions parses the text, or starts a bare "options" element, and fills
 * TJavaOptionsForm from VnReadJavaOptions. After OK it writes the dialog's settings back through
 * VnWriteJavaOptions. It serializes the document before and after the edit, so a cancel or an edit
 * that leaves the bytes unchanged returns no value.
 */
#include "VnJavaOptionsForm.h"

#include "VnJavaOptions.h"

#include "core/VnPaths.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The leading three bytes are the UTF-8 byte order mark. They are stripped so the bytes compare
// cleanly and become a QString without one.
QByteArray FormSerialize(const pugi::xml_document &doc) {
  QByteArray bytes = VnXmlSerialize(doc);
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  return bytes;
}

// What a localised file of each output type is called, shown with the
// target's own name so that the choice needs no explanation.
QString FormOutputExample(TVnOutputType type, const QString &fileName) {
  // Take "app.properties": base "app" and suffix ".properties" give "app_de.properties (Java
  // resource bundle)", "de/app.properties", "app.de" and "de/app.de". A name with no suffix, such
  // as "strings", gives "strings_de" for the first. completeBaseName keeps every dot but the last,
  // so "a.b.properties" has the base "a.b".
  const QFileInfo info(fileName.isEmpty() ? QStringLiteral("messages.properties") : fileName);
  const QString base = info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  switch (type) {
  case TVnOutputType::BundleName: return QStringLiteral("%1_de%2 (Java resource bundle)").arg(base, suffix);
  case TVnOutputType::Subdirectory: return QStringLiteral("de/%1%2").arg(base, suffix);
  case TVnOutputType::FileExtension: return QStringLiteral("%1.de").arg(base);
  case TVnOutputType::SubdirAndExtension: return QStringLiteral("de/%1.de").arg(base);
  }
  // Reached only for a value outside the four cases, which gets an empty label.
  return {};
}

class TJavaOptionsForm : public QDialog {
public:
  TJavaOptionsForm(const TVnJavaOptions &settings, const QString &fileName) {
    setWindowTitle(QStringLiteral("Java Properties Scanner Options"));
    FEncoding = new QComboBox(this);
    FEncoding->setObjectName(QStringLiteral("encoding"));
    FEncoding->addItems({QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8")});
    const QString encoding = settings.Encoding.isEmpty() ? QStringLiteral("ISO-8859-1") : settings.Encoding;
    // MatchFixedString compares without case, so a stored "utf-8" selects the "UTF-8" entry
    // instead of adding a second item.
    if (FEncoding->findText(encoding, Qt::MatchFixedString) < 0)
      FEncoding->addItem(encoding); // shown as stored; a scan explains why it cannot be used
    FEncoding->setCurrentIndex(FEncoding->findText(encoding, Qt::MatchFixedString));

    FOutputType = new QComboBox(this);
    FOutputType->setObjectName(QStringLiteral("outputType"));
    // Each item's data is its enum integer, in table order, so findData below selects the stored
    // type by value.
    for (int type = 0; type < int(std::size(kVnOutputTypes)); ++type)
      FOutputType->addItem(FormOutputExample(TVnOutputType(type), fileName), type);
    FOutputType->setCurrentIndex(FOutputType->findData(int(settings.OutputType)));

    FOutputDirectory = new QLineEdit(settings.OutputDirectory, this);
    FOutputDirectory->setObjectName(QStringLiteral("outputDirectory"));
    FOutputDirectory->setPlaceholderText(QStringLiteral("beside the file"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("File &encoding:"), FEncoding);
    form->addRow(QStringLiteral("Localized file &names:"), FOutputType);
    form->addRow(QStringLiteral("Output &folder:"), FOutputDirectory);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(
        new QLabel(QStringLiteral("Java reads .properties files as ISO-8859-1 unless they are "
                                  "resource bundles in UTF-8. Characters the encoding cannot hold "
                                  "are written as \\uXXXX escapes."),
                   this));
    layout->addWidget(buttons);
  }

  TVnJavaOptions Settings() const {
    TVnJavaOptions settings;
    settings.Encoding = FEncoding->currentText();
    settings.OutputType = TVnOutputType(FOutputType->currentData().toInt());
    // Trimming makes a whitespace-only folder empty, so VnWriteJavaOptions leaves an absent
    // output_directory unwritten.
    settings.OutputDirectory = FOutputDirectory->text().trimmed();
    return settings;
  }

private:
  QComboBox *FEncoding;        // owned by the dialog
  QComboBox *FOutputType;      // owned by the dialog
  QLineEdit *FOutputDirectory; // owned by the dialog
};

} // namespace

std::optional<QString> VnEditJavaOptions(const QString &optionsText) {
  pugi::xml_document doc;
  // Blank or whitespace-only text is taken as a target with no options yet.
  if (optionsText.trimmed().isEmpty())
    doc.append_child("options"); // a target not configured yet
  else
    VnXmlLoad(doc, optionsText.toUtf8(), QStringLiteral("options"));
  const pugi::xml_node options = doc.document_element();
  // This snapshot is taken before the dialog runs, so the later comparison sees only what
  // VnWriteJavaOptions changed.
  const QByteArray before = FormSerialize(doc);
  // The "filename" child serves only to label the output-type choices with the target's own name.
  TJavaOptionsForm form(VnReadJavaOptions(options), VnStoredFileName(VnXmlText(options.child("filename"))));
  if (form.exec() != QDialog::Accepted)
    return std::nullopt;
  VnWriteJavaOptions(options, form.Settings());
  const QByteArray after = FormSerialize(doc);
  // An OK that leaves the serialized bytes unchanged still reports no change.
  if (after == before)
    return std::nullopt;
  return QString::fromUtf8(after);
}
