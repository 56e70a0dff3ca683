// The pseudolanguage with every option on over 100,000 untranslated rows (10
// targets) in the all-targets view: at most 1 s. The counter "written" says
// how many test translations the run wrote.

#include "VnProjectGenerator.h"

#include "tools/VnPseudoApply.h"
#include "tools/VnPseudoLanguage.h"

#include "project/VnV7Project.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QByteArray &PseudoProjectBytes() {
  static const QByteArray bytes = [] {
    TVnGeneratedProjectShape shape;
    shape.Translations = TVnGeneratedTranslations::None;
    return VnGenerateProject(shape);
  }();
  return bytes;
}

TVnPseudoSettings EveryOption(bool languageSimulation) {
  TVnPseudoSettings settings;
  settings.Braces = settings.AlternateCase = settings.UpperCase = settings.Diacritics = true;
  settings.Prefix = QStringLiteral("[!");
  settings.Suffix = QStringLiteral("!]");
  settings.MaxLength = 120;
  settings.Simulate = true;
  settings.CodePage = TVnCodePageSimulation::Cyrillic;
  settings.UseLanguageSimulation = languageSimulation;
  settings.Language.Pairs = {{"a", "4"}, {"e", "3"}, {"o", "0"}, {"th", "Þ"}};
  return settings;
}

void BM_Pseudolanguage(benchmark::State &state) {
  std::unique_ptr<TVnV7Project> held; // freed outside the timed part
  int written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    held = std::make_unique<TVnV7Project>();
    QByteArray bytes = PseudoProjectBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    held->LoadFromStream(buffer);
    held->Targets().SetItemIndex(-1);
    held->RowCount(); // the view's index exists, as when the grid shows it
    TVnPseudoTranslator translator(EveryOption(state.range(0) != 0), 1);
    state.ResumeTiming();
    written = VnApplyPseudoLanguage(*held, translator).RowsWritten;
  }
  state.counters["written"] = written;
}

} // namespace

BENCHMARK(BM_Pseudolanguage)->ArgName("language_simulation")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
