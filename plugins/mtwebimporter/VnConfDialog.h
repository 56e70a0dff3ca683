#pragma once

// The importer's configuration dialog: which service answers, the proxy and
// its credentials, and a test of the connection. It can only be confirmed
// after a test succeeded, so that a confirmed set-up is one that worked once.

#include "VnGoogleOptions.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

/// Tries the service (see TestConnection).
using TVnMtTestFn = std::function<bool(const TVnMtService &, const std::optional<TProxySettings> &)>;

/// The page the dialog's Help button opens, before "&lang=en" is appended.
inline constexpr char kVnMtHelpPage[] = "https://vantriadesk.example.org/help/plugins?page=mtwebimporter";

/// Edits the service and proxy part of a TGoogleOptions; the options change
/// only on OK.
class TConfDialog : public QDialog {
public:
  TConfDialog(TGoogleOptions &options, TVnMtTestFn test, QWidget *parent = nullptr);
  ~TConfDialog() override;

  /// Stores the dialog into the options, then closes confirmed.
  void accept() override;
  /// Whether the dialog was closed with OK.
  bool Confirmed() const { return FConfirmed; }

  /// The proxy the dialog describes now; none unless the proxy box is ticked.
  std::optional<TProxySettings> ProxyFromDialog() const;
  /// The service the dialog describes now.
  TVnMtService ServiceFromDialog() const;

  /// The dialog's controls (built by the page makers of its source file).
  struct TControls;

private:
  void RunTest();
  void OpenHelp();

  std::unique_ptr<TControls> F;
  TGoogleOptions &FOptions;
  TVnMtTestFn FTest;
  bool FConfirmed = false;
};

/// Shows the dialog modally over `options`; true when confirmed. False without
/// a QApplication or off its GUI thread, where no dialog can be shown.
bool VnMtEditOptions(TGoogleOptions &options, const TVnMtTestFn &test);
