#pragma once

// What the scanner selection window shows and allows, apart from its widgets:
// the proposal for a file, the questions asked before the window opens, and
// the list of every known kind with whether it can be chosen.

#include <QList>
#include <QString>
#include <QUrl>

class TVnFileSniffer;

/// One line of the list: a known scanner kind.
struct TVnScannerChoice {
  QString Name;     ///< the kind's name, as the sniffer knows it
  QString Caption;  ///< "  XML Scanner"
  QString Formats;  ///< its extensions
  QString ClassId;
  QString IconFile; ///< empty when the icon folder has none for it
  bool Installed = false;
};

class TVnScannerSelection {
public:
  /// Lists every known kind; `iconFolder` (ending in "/") holds an icon per
  /// class id, "<class id>.ico", for those that have one.
  TVnScannerSelection(TVnFileSniffer &sniffer, const QString &iconFolder);

  /// Sniffs `fileName` and asks what has to be asked first: a packed file
  /// goes on only when the user says so; a MUI application, or a file that
  /// cannot be read, is explained and goes no further. False when the window
  /// must not open.
  bool Open(const QString &fileName);

  const QList<TVnScannerChoice> &Choices() const { return FChoices; }
  /// "Vantria suggests using the XML scanner for this file." or "Please select a scanner.".
  const QString &Message() const { return FMessage; }
  /// The row selected when the window opens: the proposed kind, else the first.
  int Proposed() const { return FProposed; }
  /// OK is possible only on a row whose scanner is installed.
  bool CanAccept(int row) const { return row >= 0 && row < FChoices.size() && FChoices[row].Installed; }

  /// The new mail message "Send Feedback..." opens.
  static QUrl FeedbackMail();

private:
  TVnFileSniffer &FSniffer; // not owned
  QList<TVnScannerChoice> FChoices;
  QString FMessage;
  int FProposed = 0;
};
