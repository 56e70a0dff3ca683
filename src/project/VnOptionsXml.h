#pragma once

// A target's options: the settings its scanner reads when it scans and builds.
// The program reads a few of them to know where a build writes the localised
// files, so that running, copying or opening them finds the right file.

#include "project/VnImeList.h"
#include "project/VnOptionsVocabulary.h"

#include <QString>

#include <pugixml.hpp>

/// One "options" document. Children the program does not read belong to the
/// scanner and are kept as they are.
class TOptionsXml {
public:
  /// A new document whose root is an empty "options" element.
  TOptionsXml();
  /// A copy of `options` (a target's "options" element, or a template's root)
  /// as the root "options". A relative "filename" resolves against
  /// `baseFolder`, the project file's folder; empty for a project not saved yet.
  explicit TOptionsXml(pugi::xml_node options, const QString &baseFolder = {});

  pugi::xml_document &Document() { return FDoc; }
  pugi::xml_node Root() const { return FDoc.document_element(); }
  const TImeList &ImeList() const { return FImeList; }
  const QString &BaseFolder() const { return FBaseFolder; }

  /// "filename" as stored.
  QString FileName() const;
  QString NativeEncoding() const;
  TVnOutputType OutputType() const;
  TVnOutputCoding OutputCoding() const;
  TVnOutputFileType FileType() const;
  QString OutputDirectory() const;
  void SetOutputDirectory(const QString &folder);
  bool Embedding() const;
  /// The separator between a file name and its language code; "_" when none is set.
  QString LangDelimiter() const;

  /// The target file: "filename" resolved against the base folder. Raises
  /// EVnError when there is no file name or it cannot be made absolute.
  QString TargetPath() const;
  /// The localised file a build writes for `languageCode`: of `fileName`
  /// (stored form, resolved like "filename"), or of the target file when
  /// empty. Raises EVnError naming the target when that file would be the
  /// source itself, and when `createFolders` and its folder cannot be made.
  /// A stored "\" output directory means "none" and is rewritten as empty.
  QString GetOutputFileName(const QString &languageCode, bool createFolders, const QString &fileName = {});
  /// The file to start to try the localised program: the target itself when
  /// the build makes a resource library or a satellite of a .NET program,
  /// otherwise the localised file of the language.
  QString GetRunFileName(const QString &languageCode);

  /// True when `path` is relative in stored form (see VnIsStoredPathAbsolute).
  static bool IsRelativePath(const QString &path);

private:
  QString OutputText(const char *name) const;
  /// The folder the localised file goes to, with its trailing separator.
  QString OutputFolder(const QString &target, const QString &file, const QString &languageCode) const;
  /// The localised name of `file` below the output folder.
  QString OutputName(const QString &file, const QString &target, const QString &languageCode, QChar separator) const;

  pugi::xml_document FDoc;
  TImeList FImeList;
  QString FBaseFolder;
};
