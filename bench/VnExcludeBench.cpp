// ApplyExcludes on generated projects of 50,000 to 200,000 rows (10 targets,
// dotted contexts) with 1,000 rules: 900 exact (contexts and native texts,
// global and per file) and 100 wildcards, 90 of which begin with a literal.
// Target: at most 0.5 s for 200,000 rows, and linear in rows (the reported
// complexity). The counter "deleted" says how many rows the rules took.

#include "VnProjectGenerator.h"

#include "tools/VnApplyExcludes.h"
#include "tools/VnExcludeRules.h"

#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnXml.h"

#include <QBuffer>
#include <QMap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kExcludeTargets = 10;

const QByteArray &ExcludeProjectBytes(int rows) {
  static QMap<int, QByteArray> cache;
  if (!cache.contains(rows)) {
    TVnGeneratedProjectShape shape;
    shape.Targets = kExcludeTargets;
    shape.RowsPerTarget = rows / kExcludeTargets;
    shape.DottedContexts = true;
    cache.insert(rows, VnGenerateProject(shape));
  }
  return cache[rows];
}

QString TargetFile(int target) {
  return QStringLiteral("target%1.rc").arg(target);
}

// The 1,000 rules, taken from rows spread over the project so that each
// exact rule finds its row, every other one only in its own target.
void AddRules(TVnV7Project &project) {
  std::vector<std::pair<QString, QString>> rows; // context, native
  for (pugi::xml_node target : project.Root().child("targets").children("target"))
    for (pugi::xml_node row : target.child("stringdata").children("row"))
      rows.emplace_back(VnXmlAttr(row, "name"), VnReadQuoted(row.child("native")));
  const std::size_t stride = rows.size() / 900;
  for (int i = 0; i < 900; ++i) {
    const auto &[context, native] = rows[std::size_t(i) * stride];
    const int target = i % kExcludeTargets;
    const bool global = i % 2 == 0;
    if (i % 3 == 0)
      VnAddExcludeRule(project, native, kVnExcludeNative, global, global ? QString() : TargetFile(target));
    else
      VnAddExcludeRule(project, context, kVnExcludeContext, global, global ? QString() : TargetFile(target));
  }
  // 80 context prefixes (a panel of 20 rows in one target each) and 10
  // native prefixes; 10 patterns that begin with a wildcard.
  for (int i = 0; i < 80; ++i)
    VnAddExcludeRule(project, QStringLiteral("dialog%1.panel%2.*").arg(i * 3 % 100).arg(i % 10),
                     kVnExcludeContext, false, TargetFile(i % kExcludeTargets), true);
  for (int i = 0; i < 10; ++i)
    VnAddExcludeRule(project, QStringLiteral("Zq%1*x").arg(i), kVnExcludeNative, true, QString(), true);
  for (int i = 0; i < 5; ++i) {
    VnAddExcludeRule(project, QStringLiteral("*.IDS_%1_%2").arg(i).arg(i * 77 + 5), kVnExcludeContext, true,
                     QString(), true);
    VnAddExcludeRule(project, QStringLiteral("?nevermatches%1*").arg(i), kVnExcludeNative, true, QString(),
                     true);
  }
}

void BM_ApplyExcludes(benchmark::State &state) {
  const int rowCount = int(state.range(0));
  int deleted = 0;
  std::unique_ptr<TVnV7Project> held; // freed outside the timed part
  for (auto _ : state) {
    state.PauseTiming();
    held.reset(); // the last run's document goes before the next is read, as when a project is opened
    held = std::make_unique<TVnV7Project>();
    TVnV7Project &project = *held;
    QByteArray bytes = ExcludeProjectBytes(rowCount);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    project.LoadFromStream(buffer);
    AddRules(project);
    project.Targets().SetItemIndex(-1);
    project.RowCount(); // the view's index exists, as when the grid shows it
    state.ResumeTiming();
    TVnExcludeCounts counts;
    ApplyExcludes(project, true, counts);
    deleted = counts.Deleted();
  }
  state.counters["deleted"] = deleted;
  state.SetComplexityN(rowCount);
}
BENCHMARK(BM_ApplyExcludes)
    ->ArgName("rows")
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

} // namespace
