#pragma once

// The commands that put the translation memory and the importers to work on
// the whole project: Batch Translate, and Save Translations to Memory (also
// offered after a build).

#include <QList>
#include <QObject>

#include <functional>

class QWidget;
class TVnDataModule;

/// Help contexts of the memory commands' messages.
enum TVnMemoryHelpContext {
  hcSaveToMemoryQuestion = 2005,
  hcTranslationsSaved = 2029,
};

class TVnMemoryCommands : public QObject {
  Q_OBJECT
public:
  explicit TVnMemoryCommands(TVnDataModule &data);

  /// The window dialogs are shown over; none in tests.
  QWidget *Parent = nullptr;
  /// The rows the batch translates, in display order: the grid's visible
  /// rows, set by the window. Without it, every row of the current view.
  std::function<QList<int>()> VisibleRows;
  /// Repaints the grid after a batch.
  std::function<void()> RepaintGrid;
  /// The assisted translation's part: its source index (the project
  /// language a batch asks for; -1 the native text), reopening the memory
  /// for its pair after a save, and running plug-in calls while no other
  /// thread calls the same plug-ins. Unset, the batch asks for the native
  /// text, the memory is reopened for the project's pair, calls run as they come.
  std::function<int()> PivotIndex;
  std::function<void()> ReopenMemory;
  std::function<void(const std::function<void()> &calls)> WithPlugins;

  void Wire();

  /// Fills the untranslated rows the grid shows from the memory and the
  /// importers, in the batch window.
  void BatchTranslate();
  /// Stores every translation of the project in the live memory and tells
  /// how it went. `ask`: first ask whether to (after a build, on Close).
  /// Nothing happens while no memory is live.
  void SaveToMemory(bool ask);

private:
  TVnDataModule &FData; // not owned
};
