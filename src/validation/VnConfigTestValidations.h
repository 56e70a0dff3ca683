#pragma once

// The validation engine: whether a translation is acceptable next to its
// native text, by 37 checks with stable rule keys (validation/VnValidationRules.h).
// One engine object is one context: the texts, language, encodings and hotkey
// of the row under test and the settings it runs with. The program's own
// context is Default(); the command-line tool, benchmarks and plug-ins hold
// their own, so that nothing a callback does can disturb a run.

#include "validation/VnValidationSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TVnCheckState;

class TVnConfigTestValidations {
public:
  /// A context with `settings`; hotkey "&", no failure, fatal-only off.
  explicit TVnConfigTestValidations(TVnValidationSettings settings = TVnValidationSettings::Defaults());
  ~TVnConfigTestValidations();
  TVnConfigTestValidations(const TVnConfigTestValidations &) = delete;
  TVnConfigTestValidations &operator=(const TVnConfigTestValidations &) = delete;

  /// The program's context, for the grid and the build; main thread only.
  static TVnConfigTestValidations &Default();

  const TVnValidationSettings &Settings() const { return FSettings; }
  void SetSettings(TVnValidationSettings settings);

  void SetNative(const QString &text);
  /// Sets the translation under test (and its system form, which some checks read).
  void SetTranslation(const QString &text);
  /// The translation's language code: Japanese, Chinese, Korean and Thai
  /// translations write hotkeys their own way.
  void SetLanguage(const QString &code);
  void SetNativeEncoding(const QString &name) { FNativeEncoding = name; }
  /// The encoding name the translation will be written in, as the code-page
  /// table spells it; empty or a Unicode encoding holds every character.
  void SetTargetEncoding(const QString &name);
  /// "&", or "_" for targets whose hotkeys are written so.
  void SetHotkeyChar(QChar hotkey);
  /// Restricts runs to the checks of severity Fatal.
  void SetFatalOnly(bool fatalOnly) { FFatalOnly = fatalOnly; }

  const QString &Native() const;
  const QString &Translation() const;
  const QString &NativeEncoding() const { return FNativeEncoding; }
  const QString &Language() const { return FLanguage; }

  /// Told each failure of a run: the check, and a flag that ends the run when set.
  using TVnFailureCallback = std::function<void(int check, bool &stop)>;
  /// Runs every switched-on check in index order. The failed check is then
  /// the first failure, replaced by the first fatal one (which ends the run).
  void Validate();
  /// Runs every switched-on check, telling `onFailure` of each failure; the
  /// failed check is then the last one told.
  void Validate(const TVnFailureCallback &onFailure);
  /// Repairs the translation by check `index` (when it is fixable), or for a
  /// negative index by every switched-on fixable check in order. True only
  /// when the translation changed; FixedTranslation() holds the result.
  bool Fix(int index);
  /// The check that failed, -1 when none.
  int FailedCheck() const { return FFailedCheck; }
  const QString &FixedTranslation() const { return FFixedTranslation; }
  bool TranslationPresent() const;

  /// What a cell of the grid shows: sets the two texts, runs the checks and
  /// answers 0 when nothing failed, 1 for a Normal failure, 2 for a Fatal one.
  /// `group` (when given) gets the failed check's group, `text` (when given)
  /// its issue text without row name.
  int ValidateCell(const QString &native, const QString &translation, std::optional<TVnCheckGroup> *group = nullptr,
                   QString *text = nullptr);

  /// The text of an issue of `check` for logs and reports: quoted `rowText`
  /// when given, "Fixed." for a repaired one, the check's message and, when
  /// not fixed, its time to fix. Check -1 says "No errors". Also sets
  /// LastSeverityText() to the check's severity.
  QString FormatIssue(int check, const QString &rowText, bool fixed);
  const QString &LastSeverityText() const { return FLastSeverityText; }

private:
  bool Runs(int check) const;
  QString IssueMessage(int check) const;

  TVnValidationSettings FSettings;
  std::unique_ptr<TVnCheckState> FState; // owned
  QString FLanguage;
  QString FNativeEncoding;
  QString FFixedTranslation;
  QString FLastSeverityText;
  int FFailedCheck = -1;
  bool FFatalOnly = false;
};

/// FormatIssue of the program's context.
QString FormatIssue(int check, const QString &rowText, bool fixed);
/// True when text in `nativeEncoding` must change code page to be written in
/// `targetEncoding`: a target encoding that is set, not UTF-8 or UTF-16, and
/// not the native one (names compared without regard to case).
bool NeedsCodePageConversion(const QString &nativeEncoding, const QString &targetEncoding);
