// How long the wizard takes from "Try it" to the first paint of the program's
// window, on the offscreen platform: the program generated in memory,
// compiled, its first frame run and the window drawn.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "model/FieldStore.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"
#include "ui/QtPath.h"

namespace tablesmith {
namespace {

// Notes the first paint of the program's view.
class FirstPaint : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("PLAYERVIEW")) {
      painted = true;
    }
    return false;
  }
};

void BM_TryItWindowFirstPaint(benchmark::State& state) {
  QTemporaryDir project;
  const auto store =
      ui::PathFromQString(QDir(project.path()).filePath(QStringLiteral("DBFIELDS.sqlite")));
  FieldStore(store).InsertAll({{0, "Item number", "id", "Integer"},
                               {0, "Item name", "name", "String"},
                               {0, "Quantity", "quantity", "Integer"},
                               {0, "Unit price", "price", "Float"}},
                              true);
  FirstPaint watcher;
  qApp->installEventFilter(&watcher);
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<ui::MainWindow>(
        ui::MainWindowOptions{store, RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window->show();
    QApplication::processEvents();
    auto* action = window->findChild<QAction*>(QStringLiteral("TRYITACTION"));
    watcher.painted = false;
    state.ResumeTiming();
    action->trigger();
    QElapsedTimer waited;
    waited.start();
    while (!watcher.painted && waited.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.PauseTiming();
    if (!watcher.painted) state.SkipWithError("the Try it window was not painted");
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&watcher);
}
BENCHMARK(BM_TryItWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace tablesmith

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The recent project folders go to a throwaway place, not the user's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  tablesmith::ui::MessageBox::setNoPersonPresent(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
