#pragma once

// Which scanner suits a file: the fixed table of the scanner kinds the
// program knows, the choice by extension and, for executables, by contents,
// the filter of the open-file dialog, and whether a kind is installed.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class TVnScannerManager;

/// How a file's contents bear on its proposal.
enum TVnSnifferFlag : int {
  sfNormal = 0,
  sfMui = -1,    ///< the file carries MUI resources: refused
  sfPacked = -2, ///< the file looks packed: the user is asked
};

/// One known scanner kind.
struct TVnSnifferInfo {
  QString Name;
  QString Extensions; ///< ".exe; .dll" ("; " between entries)
  QString ClassId;    ///< the scanner's CLSID in braced registry form
  QString Extra1;     ///< kept for the record's shape; empty in every row
  QString Extra2;
  int Flag = sfNormal;
};

/// The two texts of the open-file dialog's filter.
struct TVnFileSnifferODFilter {
  QString AllPatterns; ///< "*.mdb; *.gds; …" of every installed kind
  QString Filters;     ///< "DbScanner files (*.mdb; …)|*.mdb; …|" for every kind
};

/// Created with the scanner manager for one task (one file to add, one
/// dialog filter); it remembers the classes the folder's files serve and
/// that it has registered those files, so the folder must not change under it.
class TVnFileSniffer {
public:
  explicit TVnFileSniffer(TVnScannerManager &scanners) : FScanners(scanners) {}

  /// The known kinds, in the order that decides ties.
  static std::span<const TVnSnifferInfo> Kinds();
  /// The kind named `name` without regard to case; an empty record when none is.
  static TVnSnifferInfo FindKind(const QString &name);

  /// True when a scanner file of the folder serves `classId`. Files that
  /// have not registered their class yet (copied in by hand) are registered
  /// once, on the first answer that would otherwise be "no".
  bool IsInstalled(const QString &classId);

  /// Proposes a kind for `fileName` into `info` (with its flag) and answers
  /// whether its scanner is installed. Executables are examined: one that
  /// does not exist, is no regular file or cannot be read raises EVnError
  /// naming it.
  bool Sniff(const QString &fileName, TVnSnifferInfo &info);

  void BuildFilter(TVnFileSnifferODFilter &filter);

  // The content probes, each on its own; a file that cannot be read raises
  // EVnError naming it.
  static bool HasNoMuiResources(const QString &fileName);
  static bool IsVclFile(const QString &fileName);
  static bool IsVbFile(const QString &fileName);
  static bool IsNetAssembly(const QString &fileName);
  static double Entropy(const QString &fileName);
  static bool IsPacked(const QString &fileName);

private:
  /// The class each file of the folder serves (empty when none), read from
  /// the class registry on first use: asking the manager reads it anew for
  /// every file on every question.
  const QStringList &ClassIds();
  void RegisterFolderOnce();

  TVnScannerManager &FScanners; // not owned
  std::optional<QStringList> FClassIds;
  bool FRegistered = false;
};
