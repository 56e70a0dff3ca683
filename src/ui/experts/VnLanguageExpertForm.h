#pragma once

// The language expert: a tab of the experts pane that shows the language
// pair of the importers and the memory, the translations they offer for the
// focused row, and keeps the Translate command's icon and hint up to date.

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QToolButton;
class QTreeWidget;
class TVnAssistedTranslation;
struct TVnTranslationCheck;

class TVnLanguageExpertForm : public QWidget {
  Q_OBJECT
public:
  /// Takes over `assisted`'s answers (OnChecked) for its lifetime.
  explicit TVnLanguageExpertForm(TVnAssistedTranslation &assisted, QWidget *parent = nullptr);
  ~TVnLanguageExpertForm() override;

  /// The text the pane checks: the focused row's native text, empty while no
  /// row is focused. Set by the window.
  std::function<QString()> PaneTextSource;
  /// Whether checks may run: the translation area is shown and a row is
  /// focused. Set by the window; without it checks always run.
  std::function<bool()> CanCheck;
  /// Receives a suggestion the user takes (double-click, Ctrl+1 to Ctrl+5).
  std::function<void(const QString &translation)> OnTakeSuggestion;

  /// The command whose icon and hint follow the checks (not owned); its
  /// icon now stands for "nothing found".
  void SetTranslateCommand(QAction *translate);
  /// The tool button whose text turns green while something was found.
  void SetMemoryButton(QWidget *button) { FMemoryButton = button; }
  /// The spell-check switch the spelling button shows and toggles.
  void SetSpellingCommand(QAction *spelling);

  /// Shows the pair's languages and effective codes.
  void RefreshLanguages();
  /// Re-reads the pane text and checks it.
  void RefreshPane();
  /// Resets the Translate command to "nothing found" and asks the worker;
  /// its answer updates the command and the list when it arrives.
  void CheckTranslations();
  /// Hands suggestion `index` (from 0) to OnTakeSuggestion; false when there
  /// is none.
  bool TakeSuggestion(int index);

  const QString &PaneText() const { return FPaneText; }
  int ImageIndex() const { return FImageIndex; }
  QTreeWidget *SuggestionList() const { return FList; }
  QLabel *SourceLabel() const { return FSourceLabel; }
  QLabel *TargetLabel() const { return FTargetLabel; }
  QLabel *StatusLabel() const { return FStatus; }
  QToolButton *ConnectAllButton() const { return FConnectAll; }
  QToolButton *DisconnectAllButton() const { return FDisconnectAll; }
  QToolButton *SpellingButton() const { return FSpelling; }

private:
  void ShowCheck(const TVnTranslationCheck &check);
  void ApplyImage(int index, const QString &hint);
  void ConnectAll(bool connected);

  TVnAssistedTranslation &FAssisted; // not owned
  QAction *FTranslate = nullptr;     // not owned
  QWidget *FMemoryButton = nullptr;  // not owned
  QIcon FIdleIcon;
  QString FIdleToolTip;
  QString FPaneText;
  int FImageIndex = 0;
  QLabel *FSourceLabel = nullptr;
  QLabel *FTargetLabel = nullptr;
  QLabel *FStatus = nullptr;
  QToolButton *FConnectAll = nullptr;
  QToolButton *FDisconnectAll = nullptr;
  QToolButton *FSpelling = nullptr;
  QTreeWidget *FList = nullptr;
};
