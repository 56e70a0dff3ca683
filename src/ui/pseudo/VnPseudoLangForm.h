#pragma once

// The Pseudolanguage Wizard: a welcome page offering the four modes, a page
// for each of Remove, Cover and Minimum, and three pages of pseudolanguage
// settings before its Finish page. Finish writes the test translations of
// the active language over the rows of the current view.

#include "tools/VnPseudoLanguage.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TVnV7Project;

class TVnPseudoLangForm : public QDialog {
  Q_OBJECT
public:
  /// The pages, in page order.
  enum TPage { pgWelcome, pgRemove, pgCover, pgMinimum, pgSettings, pgExpansion, pgSimulation, pgFinish };

  /// Reads the language simulations of `simulationsFile` (none when it is
  /// missing or unreadable).
  TVnPseudoLangForm(TVnV7Project &project, const QString &simulationsFile, QWidget *parent = nullptr);

  int Page() const;
  /// The welcome page's button of a mode: its page, and its picture in the header.
  void ChooseMode(TVnPseudoMode mode);
  void Next();
  void Back();
  /// Writes the test translations and closes; an error keeps the wizard open.
  void Finish();
  /// The settings the pages show.
  TVnPseudoSettings Settings() const;
  /// Whether every number the pages hold reads as one.
  bool NumbersValid() const;

private:
  QWidget *WelcomePage();
  QWidget *RemovePage();
  QWidget *CoverPage();
  QWidget *MinimumPage();
  QWidget *SettingsPage();
  QWidget *ExpansionPage();
  QWidget *SimulationPage();
  QWidget *FinishPage();
  /// A page with `text`, `settings` and the sample group, whose result edit joins FSamples.
  QWidget *SamplePage(const QString &text, QWidget *settings);
  void ShowPage(int page);
  void UpdateState();
  void UpdateSamples();

  TVnV7Project &FProject;
  QString FLanguage; // the active language's display name
  QList<TVnLanguageSimulation> FSimulations;
  TVnPseudoMode FMode = TVnPseudoMode::Pseudo;
  QLabel *FHeaderIcon;
  QLabel *FHeaderText;
  QStackedWidget *FPages;
  QPushButton *FBack;
  QPushButton *FForward;
  QLineEdit *FCoverCharacter;
  QRadioButton *FMinimumFirst;
  QLineEdit *FMinimumText;
  QListWidget *FOptions;
  QLineEdit *FPrefix;
  QLineEdit *FSuffix;
  QCheckBox *FExpand;
  QLineEdit *FExpandText;
  QLineEdit *FLastText;
  QList<QLineEdit *> FPercents;
  QLineEdit *FMaxLength;
  QTabWidget *FSimulationTabs;
  QListWidget *FCodePages;
  QListWidget *FLanguages;
  QCheckBox *FSimulate;
  QList<QLineEdit *> FSamples; // cover, minimum, finish
};
