#pragma once

// The commands that make a project from files to localise and work on its
// targets: New, New DB, New From Template, Add/Edit/Remove Target, the scan
// and build commands, Run Native and Open the Target Folder. They live apart
// from the data module so that it stays the owner of the project and its
// file commands only.

#include "plugins/VnScanBuildRun.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TVnDataModule;
class TVnV7Project;
class TVnScannerManager;
struct TVnCommandState;

/// The class id of the database scanner New DB needs.
inline constexpr const char *kVnDbScannerClassId = "{5F6F7FDD-6C7F-47A0-B8AB-CFB380306D38}";

/// Help context of the warning about a file added twice.
inline constexpr int hcFileAlreadyInProject = 2013;

/// Adds what the target commands depend on to `state`: the scanner, the
/// active language, the current target and its native file.
/// `dbScannerInstalled`: whether the database scanner was found (known once
/// the scanners folder was searched; the registry is not read for every update).
void VnAddTargetState(TVnV7Project &project, bool dbScannerInstalled, TVnCommandState &state);
/// Whether the database scanner is among `scanners`.
bool VnHasDbScanner(TVnScannerManager &scanners);

/// The scanner (class id) a template's "scanner" attribute names among the
/// installed scanners (see VnTemplateScannerIndex). Empty when none is meant.
QString VnTemplateScannerClass(const QString &scanner, TVnScannerManager &scanners);

class TVnTargetCommands : public QObject {
  Q_OBJECT
public:
  explicit TVnTargetCommands(TVnDataModule &data);

  /// The window dialogs are shown over; none in tests.
  QWidget *Parent = nullptr;
  /// Starts a file or opens a folder with the desktop's default handler;
  /// false when it could not. Tests replace it.
  std::function<bool(const QString &path)> Open;
  /// Shows the project's languages dialog. The window's own command sets
  /// it; until then the dialog is shown over Parent.
  std::function<void()> SelectLanguages;
  /// Runs the scan and build window. Tests may replace it.
  std::function<void(const TVnScanBuildOptions &options)> RunScanBuild;

  void Wire();

  void FileNew();
  void FileNewDb();
  void FileNewTemplate();
  /// Asks for files and adds each as a target; true when one was added.
  bool AddTargets();
  void EditTarget();
  void RemoveTarget();
  void ShowAllTargets();
  /// Makes the project's first target from the localisation template at
  /// `path`: its root becomes the target's options, its scanner the target's.
  /// A template that is no XML or names no installed scanner raises EVnError
  /// naming the file and adds nothing.
  void NewFromTemplateFile(const QString &path);
  void ScanBuild(const TVnScanBuildOptions &options);
  void RunNative();
  void OpenTargetFolder();

private:
  bool AddTarget(const QString &file);
  /// Starts a new empty project after a successful Close; false when the
  /// Close was refused or failed.
  bool StartNew();
  void LanguagesAfterNew();
  void ShowLanguages();

  TVnDataModule &FData; // not owned
};
