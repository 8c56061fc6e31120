#pragma once

// What the desktop frame benchmarks share: a window that draws as fast as it can, and the timed
// frames with the renderer's figures of the last one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/desktop/desktop_app.h"

namespace bench_desktop {

// No vsync, so frames are not held to the display's rate, and no audio. Null, with the
// benchmark marked skipped, where no window can be opened.
inline std::unique_ptr<engine::desktop::DesktopApp> OpenBenchmarkWindow(benchmark::State& state) {
  engine::desktop::DesktopOptions options;
  options.window.vsync = false;
  options.audio = false;
  std::string error;
  auto app = engine::desktop::DesktopApp::Open(options, error);
  if (!app) state.SkipWithError(("no window: " + error).c_str());
  return app;
}

// Times one frame per iteration of the loaded scene, after one untimed frame that uploads its
// meshes and textures.
inline void TimeFrames(benchmark::State& state, engine::desktop::DesktopApp& app, bool batch) {
  engine::desktop::DesktopApp::FrameRequest frame;
  app.RunFrame(frame);
  for (auto _ : state) app.RunFrame(frame);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = app.renderer().lastStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(app.renderer().lastStats().triangles);
  state.SetLabel(batch ? "static batching" : "no batching");
}

}  // namespace bench_desktop
