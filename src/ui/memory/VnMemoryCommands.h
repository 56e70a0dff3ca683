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
  void Wire();

  /// Fills the untranslated rows the grid shows from the memory and the
  /// importers, in the batch window, asking for the assisted translation's
  /// source language.
  void BatchTranslate();
  /// Stores every translation of the project in the live memory, tells how
  /// it went and reopens the memory for the assisted translation's pair.
  /// `ask`: first ask whether to (after a build, on Close).
  /// Nothing happens while no memory is live.
  void SaveToMemory(bool ask);
  /// Stores the active language's translations of the rows with status
  /// "removed" (Save asks first), telling how it went as SaveToMemory does.
  /// Nothing happens while no memory is live.
  void SaveRemovedRowsToMemory();

private:
  /// The work of both: stores, reopens the memory for the assisted
  /// translation's pair and tells the result.
  void StoreInMemory(bool removedRows);

  TVnDataModule &FData; // not owned
};
