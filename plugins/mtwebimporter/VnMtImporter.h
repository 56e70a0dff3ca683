#pragma once

// The machine-translation importer as the program drives it, free of the
// boundary types: its configuration string, its language pair, and one
// machine translation per text. The web request and the dialog come in as
// callables, so that the module passes the real ones and tests their stand-ins.
//
// Translate may run on the host's worker thread while the main thread calls
// the other operations: the options and languages sit behind a mutex and are
// copied before a request, which runs without holding it.

#include "VnGoogleOptions.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

/// Asks the service for one translation (see TranslateText).
using TVnMtTranslateFn = std::function<QString(
    const TVnMtService &, const QString &source, const QString &target, const QString &cleaned,
    const QString &uncleaned, const std::optional<TProxySettings> &)>;
/// Lets the user edit `options`; true when confirmed (the options then hold
/// the edits), false when cancelled or no dialog can be shown.
using TVnMtEditFn = std::function<bool(TGoogleOptions &options)>;

/// One configured machine-translation importer. Result codes: 0 success, -1
/// cancelled, -2 configuration file not found, -3 illegal configuration string.
class TImporter {
public:
  TImporter(TVnMtTranslateFn translate, TVnMtEditFn edit);

  void Enable() { FEnabled = true; }
  void Disable() { FEnabled = false; }
  bool Enabled() const { return FEnabled; }

  /// Takes a configuration string and the language pair. `silent` never shows
  /// the dialog. A result other than 0 keeps the options the object had.
  int Setup(const QString &configuration, const QString &source, const QString &target, bool silent);
  /// The translations document for `text`: "result" alone when disabled or
  /// when the service gave nothing.
  QString Translate(const QString &text);
  /// Code 0: the options as XML; negative codes: the message of that result.
  QString Text(int code) const;

  /// A copy of the current options (taken under the lock).
  TGoogleOptions Options() const;

private:
  int SetupFrom(const QString &configuration, TGoogleOptions &options) const;

  TVnMtTranslateFn FTranslate;
  TVnMtEditFn FEdit;
  std::atomic<bool> FEnabled{false};
  mutable std::mutex FLock; ///< guards everything below
  TGoogleOptions FOptions;
  QString FSource, FTarget;
};

/// `text` without its accelerator marks: every "&" goes unless a blank
/// follows it (an "&" at the end is removed too). The scan looks on only while
/// more than one character is left, so a text that is a lone "&" keeps it.
QString VnMtRemoveAccelerators(const QString &text);

/// The translations document: <result><native>…</native><translations><lang
/// id="target" match="80">…</lang></translations></result>, or <result/>
/// when `translation` is empty.
QString VnMtTranslationsDocument(const QString &native, const QString &target, const QString &translation);
