#pragma once

// Pseudo-translation: machine-made test translations that let localized files
// be built and tested before real translations exist. One text at a time:
// cover and minimum tests, and the pseudolanguage (case, diacritics, code
// page or language simulation, expansion, braces, prefix, suffix and a
// maximum length), with the markers of the text kept intact.

#include <QList>
#include <QString>

#include <array>
#include <random>
#include <utility>

/// What the wizard does to the test translations.
enum class TVnPseudoMode { Remove, Cover, Minimum, Pseudo };

/// The code page simulations, in list order.
enum class TVnCodePageSimulation {
  Arabic,
  Cyrillic,
  Greek,
  Hebrew,
  Hiragana,
  ChineseSimplified,
  ChineseTraditional,
  Hangul,
  Fullwidth,
  EnclosedAlpha,
};
inline constexpr int kVnCodePageSimulations = 10;
/// The name a code page simulation has in the list.
QString VnCodePageSimulationName(TVnCodePageSimulation simulation);

/// A language simulation: find/replace pairs applied in order.
struct TVnLanguageSimulation {
  QString Name;
  QString Hint;
  /// The 16 x 16 picture in its file form (decoded from the "icon" hex);
  /// empty when the file gave none that reads.
  QByteArray Icon;
  QList<std::pair<QString, QString>> Pairs;
  /// As the list shows it: "Name (find-replace, find-replace)".
  QString Caption() const;
};
/// The simulations of a "languagesimulation.xml": every element of that name
/// anywhere in the document. A file that is missing or not XML gives none;
/// pairs with an empty "find" are left out (they would replace forever).
QList<TVnLanguageSimulation> VnReadLanguageSimulations(const QString &fileName);
/// The same from the text of such a file.
QList<TVnLanguageSimulation> VnParseLanguageSimulations(const QByteArray &xml);

/// Every setting of the wizard, with its defaults.
struct TVnPseudoSettings {
  TVnPseudoMode Mode = TVnPseudoMode::Pseudo;
  QString CoverCharacter = QStringLiteral(".");
  bool MinimumFirstCharacter = true;
  QString MinimumText = QStringLiteral("X");
  bool Braces = false;
  bool AlternateCase = false;
  bool UpperCase = false;
  bool Diacritics = false;
  QString Prefix;
  QString Suffix;
  bool Expand = true;
  QString ExpandText = QStringLiteral("_");
  QString LastText = QStringLiteral("X");
  /// Percentages by the length of the text: 1..5, 6..10, 11..20, 21..30, 31..50, over 50.
  std::array<int, 6> ExpandPercent{200, 100, 70, 50, 30, 20};
  /// 0: no limit.
  int MaxLength = 0;
  bool Simulate = true;
  /// A language simulation instead of a code page one.
  bool UseLanguageSimulation = false;
  TVnCodePageSimulation CodePage = TVnCodePageSimulation::Arabic;
  TVnLanguageSimulation Language;
};

/// The sample every page shows.
inline const QString kVnPseudoSample = QStringLiteral("This is a sample");

class TVnPseudoTranslator {
public:
  /// `seed` makes the random simulations repeatable.
  explicit TVnPseudoTranslator(const TVnPseudoSettings &settings, unsigned seed = std::random_device()());

  const TVnPseudoSettings &Settings() const { return FSettings; }
  /// The pseudo text of `text` under the settings' mode.
  QString Transform(const QString &text);
  /// `result` repaired against the native text it was made from: markers and
  /// then brace and percent placeholders the result lacks are put back.
  QString Repair(const QString &native, QString result) const;

private:
  QString Pseudolanguage(const QString &text);
  QChar Simulated(QChar c);
  int RandomBelow(int n);

  TVnPseudoSettings FSettings;
  std::mt19937 FRandom;
};
