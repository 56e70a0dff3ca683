#pragma once

// The 37 checks of a translation against its native text, over one state the
// engine (TVnConfigTestValidations) keeps. Internal to the validation library.

#include "validation/VnValidationSettings.h"

#include "core/VnCodePageConversion.h"

#include <QByteArray>
#include <QString>

#include <memory>

/// What the checks read, and the translation the fixes repair.
class TVnCheckState {
public:
  TVnCheckState();
  ~TVnCheckState();

  QString Native;
  QChar Hotkey = QLatin1Char('&');
  /// The language writes Japanese, Chinese, Korean or Thai: hotkeys go in
  /// brackets after the text, and a missing hotkey is no fault.
  bool FarEastern = false;
  /// Failing fixable checks repair the translation.
  bool FixMode = false;
  const TVnValidationSettings *Settings = nullptr; // not owned

  const QString &Translation() const { return FTranslation; }
  /// Sets the translation; its system form follows it.
  void SetTranslation(const QString &text);
  /// The translation in the system's narrow code page (Windows-1252, no best
  /// fit, "?" for what it lacks), composed first as the system composes.
  const QByteArray &SystemForm() const { return FSystemForm; }
  /// The same for any text.
  QByteArray SystemFormOf(const QString &text) const;

  /// The name the translation will be written in; its converter opens when
  /// the code page check first needs it.
  const QString &TargetEncoding() const { return FTargetEncoding; }
  void SetTargetEncoding(const QString &name);
  /// No target encoding, or a Unicode one: every character can be written.
  bool TargetHoldsEverything() const { return FTargetHoldsEverything; }
  /// The converter of the target encoding; null when the table lacks the
  /// name or the system cannot convert it.
  TVnCodePageConverter *TargetConverter();
  /// The table knows the target encoding's name.
  bool TargetEncodingKnown() const;

private:
  QString FTranslation;
  QByteArray FSystemForm;
  std::unique_ptr<TVnCodePageConverter> FSystem; // owned
  QString FTargetEncoding;
  std::unique_ptr<TVnCodePageConverter> FTarget; // owned; null until needed
  bool FTargetResolved = false;
  bool FTargetHoldsEverything = true;
};

/// Runs check `index` (0 to 36); true when it passes. In fix mode a failing
/// fixable check repairs the translation of `state`. Settings-level checks
/// (19, 24, 27, 28, 29) always pass here.
bool VnRunCheck(int index, TVnCheckState &state);
