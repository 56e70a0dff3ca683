#include "project/VnOptionsXml.h"

#include "core/VnError.h"
#include "core/VnPaths.h"
#include "core/VnXml.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The separator of the paths below a folder: a Windows path keeps the one it
// was written with, so that it stays as a Windows program would read it;
// paths of this system use "/".
QChar OptionsSeparatorOf(const QString &folder) {
  return VnIsWindowsPath(folder) && folder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
}

QString OptionsWithSeparator(QString path, QChar separator) {
  return path.replace(separator == QLatin1Char('/') ? QLatin1Char('\\') : QLatin1Char('/'), separator);
}

// `folder` with a trailing separator; empty stays empty.
QString OptionsEndWithSeparator(const QString &folder, QChar separator) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
    return folder;
  return folder + separator;
}

// Where the extension of a path's file name begins; the path's end when the
// name has none.
qsizetype OptionsExtensionStart(const QString &path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot >= VnStoredFolder(path).size() ? dot : path.size();
}

// Windows file systems ignore case, so a Windows path that differs from
// another only in case names the same file. Here a file reached through a
// link is the file it links to.
bool OptionsSameFile(const QString &a, const QString &b) {
  const Qt::CaseSensitivity cs = VnIsWindowsPath(a) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  if (VnCanonicalPath(a).compare(VnCanonicalPath(b), cs) == 0)
    return true;
  if (VnIsWindowsPath(a) || VnIsWindowsPath(b))
    return false;
  const QString realA = QFileInfo(a).canonicalFilePath(); // empty for a file that does not exist
  return !realA.isEmpty() && realA == QFileInfo(b).canonicalFilePath();
}

// `file` relative to `folder` when it lies below it; its bare name otherwise,
// so that a localised file never lands outside the output folder.
QString OptionsPathBelow(const QString &file, const QString &folder) {
  const Qt::CaseSensitivity cs = VnIsWindowsPath(file) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const QString canonicalFile = VnCanonicalPath(file);
  QString canonicalFolder = VnCanonicalPath(folder);
  if (!canonicalFolder.endsWith(QLatin1Char('/')))
    canonicalFolder += QLatin1Char('/');
  if (canonicalFile.startsWith(canonicalFolder, cs))
    return canonicalFile.mid(canonicalFolder.size());
  return VnStoredFileName(file);
}

// A stored file name made absolute against the project folder. Never against
// the process's current folder: that would put a build's files wherever the
// program happened to be started.
QString OptionsResolve(const QString &stored, const QString &baseFolder) {
  if (stored.isEmpty())
    throw EVnError(QStringLiteral("The target has no file name."));
  const QString path = VnResolveStoredPath(stored, baseFolder);
  if (!VnIsStoredPathAbsolute(path))
    throw EVnError(QStringLiteral("The file name \"%1\" is relative, and the project has no folder yet to "
                                  "resolve it against. Save the project first.")
                       .arg(stored));
  return path;
}

void OptionsCreateFolder(const QString &folder) {
  if (VnIsWindowsPath(folder))
    throw EVnError(QStringLiteral("Cannot create the folder \"%1\": a Windows path cannot be reached here.").arg(folder));
  if (!QDir().mkpath(folder))
    throw EVnError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
}

} // namespace

TOptionsXml::TOptionsXml() { FDoc.append_child("options"); }

TOptionsXml::TOptionsXml(pugi::xml_node options, const QString &baseFolder) : FBaseFolder(baseFolder) {
  if (!options) {
    FDoc.append_child("options");
    return;
  }
  FDoc.append_copy(options).set_name("options"); // a template's root may have any name
}

QString TOptionsXml::FileName() const { return VnXmlText(Root().child("filename")); }

QString TOptionsXml::NativeEncoding() const {
  return VnXmlText(Root().child("encodings").child("native_encoding").child("encoding"));
}

QString TOptionsXml::OutputText(const char *name) const {
  return VnXmlText(Root().child("output_settings").child(name));
}

TVnOutputType TOptionsXml::OutputType() const { return VnOutputTypeOf(OutputText("output_type")); }
TVnOutputCoding TOptionsXml::OutputCoding() const { return VnOutputCodingOf(OutputText("output_coding")); }
TVnOutputFileType TOptionsXml::FileType() const { return VnOutputFileTypeOf(OutputText("file_type")); }
QString TOptionsXml::OutputDirectory() const { return OutputText("output_directory"); }

void TOptionsXml::SetOutputDirectory(const QString &folder) {
  VnXmlSetText(VnXmlEnsureChild(VnXmlEnsureChild(Root(), "output_settings"), "output_directory"), folder);
}

bool TOptionsXml::Embedding() const { return VnXmlParseElementBool(OutputText("embedding")).value_or(false); }

QString TOptionsXml::LangDelimiter() const {
  const QString delimiter = VnXmlText(Root().child("output_lang_delimiter"));
  return delimiter.isEmpty() ? QStringLiteral("_") : delimiter;
}

QString TOptionsXml::TargetPath() const { return OptionsResolve(FileName(), FBaseFolder); }

QString TOptionsXml::OutputFolder(const QString &target, const QString &file, const QString &languageCode) const {
  const QString directory = OutputDirectory();
  const QString targetFolder = VnStoredFolder(target);
  // Without an output folder a localised file lies beside its own file: in
  // the target's folder it could take the place of another file there.
  QString folder = directory.isEmpty() ? VnStoredFolder(file) : targetFolder;
  if (VnIsStoredPathAbsolute(directory))
    folder = OptionsEndWithSeparator(directory, OptionsSeparatorOf(directory));
  else if (!directory.isEmpty())
    folder += OptionsEndWithSeparator(OptionsWithSeparator(directory, OptionsSeparatorOf(targetFolder)),
                                      OptionsSeparatorOf(targetFolder));

  const QChar separator = OptionsSeparatorOf(folder);
  const TVnOutputType type = OutputType();
  const TVnOutputFileType fileType = FileType();
  if (type == TVnOutputType::Subdirectory || type == TVnOutputType::SubdirAndExtension) {
    const QString sub = fileType == TVnOutputFileType::MultiLingual ? QStringLiteral("multilingual") : languageCode;
    if (!sub.isEmpty())
      folder += sub + separator;
  }
  if (fileType == TVnOutputFileType::Resource && Embedding() && type == TVnOutputType::FileExtension)
    folder += QStringLiteral("emb") + separator;
  return folder;
}

QString TOptionsXml::OutputName(const QString &file, const QString &target, const QString &languageCode,
                                QChar separator) const {
  const QString below = OutputDirectory().isEmpty() ? VnStoredFileName(file) : OptionsPathBelow(file, VnStoredFolder(target));
  const QString name = OptionsWithSeparator(below, separator);
  const qsizetype extension = OptionsExtensionStart(name);
  switch (OutputType()) {
  case TVnOutputType::BundleName:
    return name.left(extension) + LangDelimiter() + languageCode + name.mid(extension);
  case TVnOutputType::FileExtension:
  case TVnOutputType::SubdirAndExtension:
    return languageCode.isEmpty() ? name : name.left(extension) + QLatin1Char('.') + languageCode;
  case TVnOutputType::Subdirectory:
    break;
  }
  return name;
}

QString TOptionsXml::GetOutputFileName(const QString &languageCode, bool createFolders, const QString &fileName) {
  const QString target = TargetPath();
  const QString file = fileName.isEmpty() ? target : OptionsResolve(fileName, FBaseFolder);
  if (OutputDirectory() == QLatin1String("\\"))
    SetOutputDirectory({});
  const QString folder = OutputFolder(target, file, languageCode);
  QString path = folder + OutputName(file, target, languageCode, OptionsSeparatorOf(folder));
  const TVnOutputType type = OutputType();
  if (FileType() == TVnOutputFileType::Resource &&
      (type == TVnOutputType::Subdirectory || type == TVnOutputType::BundleName))
    path = path.left(OptionsExtensionStart(path)) + QStringLiteral(".dll");
  if (!VnIsWindowsPath(path))
    path = QDir::cleanPath(path);
  // A build writes this file: were it the source, the source would be lost.
  if (OptionsSameFile(path, target) || OptionsSameFile(path, file)) {
    const QString language = languageCode.isEmpty() ? QStringLiteral("without a language code")
                                                    : QStringLiteral("for the language \"%1\"").arg(languageCode);
    const QString source = file == target ? QStringLiteral("\"%1\"").arg(target)
                                          : QStringLiteral("\"%1\" (a file of the target \"%2\")").arg(file, target);
    throw EVnError(QStringLiteral("The localized file of %1 %2 would be that file itself, and a build would "
                                  "overwrite it. Set a language code or an output directory.")
                       .arg(source, language));
  }
  if (createFolders)
    OptionsCreateFolder(VnStoredFolder(path));
  return path;
}

QString TOptionsXml::GetRunFileName(const QString &languageCode) {
  if (FileType() == TVnOutputFileType::Resource || Root().child("netversion"))
    return TargetPath();
  return GetOutputFileName(languageCode, false);
}

bool TOptionsXml::IsRelativePath(const QString &path) { return !VnIsStoredPathAbsolute(path); }
