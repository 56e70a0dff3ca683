#pragma once

// The commands that bring translations from memories and importers: Translate,
// Translation Memories, the memory switch and the importers dialog. They live
// apart from the data module, which owns the plug-in managers and the
// assisted translation they work with.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TVnDataModule;

/// Help contexts of the Translate command's messages.
inline constexpr int hcTranslateNeedsSourceLanguage = 2009;
inline constexpr int hcTranslateNeedsMemory = 2010;
/// Help context of the importers dialog.
inline constexpr int hcImportersDialog = 1300;

class TVnTranslateCommands : public QObject {
  Q_OBJECT
public:
  explicit TVnTranslateCommands(TVnDataModule &data);

  /// The window dialogs are shown over; none in tests.
  QWidget *Parent = nullptr;
  /// The native text of the grid's focused row; none while no row is
  /// focused. Set by the window.
  std::function<std::optional<QString>()> FocusedNativeText;
  /// Puts a translation into the translation editor. Set by the window.
  std::function<void(const QString &translation)> PutTranslation;
  /// Runs the importers dialog; tests may replace it.
  std::function<void()> RunImportersDialog;

  void Wire();

  /// Puts the best translation the memory, else the importers, offer for
  /// the focused row into the translation editor.
  void Translate();
  /// Sets up the TMX memory (its own dialog) and makes it live.
  void SetUpMemory();
  /// Turns the live memory off, or the first configured one on.
  void SwitchMemory();
  void ShowImporters();
  /// The memory switch's caption follows whether a memory is live.
  void UpdateSwitchCaption();

private:
  TVnDataModule &FData; // not owned
};
