// The clear commands of the Project menu on 200,000 generated rows (10
// targets, every row status) in the all-targets view: each at most 0.5 s,
// with one notification of the views. The counter "notifications" says how
// many the run sent (the figure must be 1).

#include "VnProjectGenerator.h"

#include "project/VnClearRowStatus.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kClearTargets = 10;
constexpr int kClearRowsPerTarget = 20000;

class TClearListener : public TVnProjectListener {
public:
  void ProjectUpdated(TVnUpdateKind) override { ++Heard; }
  int Heard = 0;
};

const QByteArray &ClearProjectBytes() {
  static const QByteArray bytes = VnGenerateProject({kClearTargets, kClearRowsPerTarget});
  return bytes;
}

void BM_ClearCommand(benchmark::State &state) {
  const auto command = TVnClearCommand(state.range(0));
  int notifications = 0, changed = 0;
  std::unique_ptr<TVnV7Project> held; // freed outside the timed part
  for (auto _ : state) {
    state.PauseTiming();
    held = std::make_unique<TVnV7Project>();
    TVnV7Project &project = *held;
    QByteArray bytes = ClearProjectBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    project.LoadFromStream(buffer);
    project.Targets().SetItemIndex(-1);
    project.RowCount(); // the view's index exists, as when the grid shows it
    TClearListener listener;
    project.AddListener(&listener);
    state.ResumeTiming();
    const TVnClearResult result = VnClearRowStatus(project, command);
    state.PauseTiming();
    notifications = listener.Heard;
    changed = result.StatusesCleared + result.RowsRemoved;
    project.RemoveListener(&listener);
    state.ResumeTiming();
  }
  state.counters["notifications"] = notifications;
  state.counters["rows_changed"] = changed;
}
BENCHMARK(BM_ClearCommand)
    ->ArgName("command")
    ->DenseRange(int(TVnClearCommand::New), int(TVnClearCommand::All))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
