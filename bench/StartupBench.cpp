// Start-up of the program on the sample client file, from exec to its first
// window mapped on the X display, beside a bare wxWidgets frame started the
// same way (bench/bareframe, the floor).  Each run starts the program with an
// empty settings folder, waits for the MapNotify of its first top-level
// window and ends it; the peak resident memory is the child's ru_maxrss.
// Goal: at most 1.3x the bare frame in time and in memory.  Needs a display
// (run under Xvfb).  The program shows its window empty and builds its menus
// and contents from the event loop, so this is the time until a user sees
// the window, not until it is filled.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Launch {
  bool mapped = false;
  double seconds = 0;
  double peakMegabytes = 0;
};

// The environment of the parent with HOME and the XDG folders in a scratch
// folder, so no run reads another's settings or recent files.
std::vector<std::string> ScratchEnvironment(const std::filesystem::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    if (entry.starts_with("HOME=") || entry.starts_with("XDG_CONFIG_HOME=") || entry.starts_with("XDG_DATA_HOME=") ||
        entry.starts_with("XDG_CACHE_HOME="))
      continue;
    env.push_back(std::move(entry));
  }
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  env.push_back("XDG_DATA_HOME=" + (home / "data").string());
  env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  return env;
}

Launch RunToFirstMap(Display* display, const std::vector<std::string>& args) {
  Launch launch;
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("kelbench-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  std::vector<std::string> env = ScratchEnvironment(home);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Every top-level window is a child of the root without a window manager.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return launch;
  const auto deadline = start + std::chrono::seconds(20);
  while (!launch.mapped && std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) launch.mapped = true;
    }
    if (launch.mapped) break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    ::poll(&fd, 1, 5);
  }
  launch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  launch.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  XSync(display, True);
  std::filesystem::remove_all(home);
  return launch;
}

void RunStartup(benchmark::State& state, const std::vector<std::string>& args) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display (run under Xvfb)");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    Launch launch = RunToFirstMap(display, args);
    if (!launch.mapped) {
      state.SkipWithError("no window was mapped");
      break;
    }
    state.SetIterationTime(launch.seconds);
    peak = std::max(peak, launch.peakMegabytes);
  }
  state.counters["peak_rss_MB"] = peak;
  XCloseDisplay(display);
}

void BM_StartupToFirstWindow(benchmark::State& state) {
  RunStartup(state, {KEL_BENCH_PROGRAM_DIR "/quv", KEL_BENCH_PROGRAM_DIR "/Clients/Sample.kel"});
}
BENCHMARK(BM_StartupToFirstWindow)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_BareFrameToFirstWindow(benchmark::State& state) { RunStartup(state, {KEL_BENCH_BARE_FRAME}); }
BENCHMARK(BM_BareFrameToFirstWindow)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// A second reference, not the goal's floor: the bare frame with a menu bar and
// a label, so the cost of showing any text at all is visible beside it.
void BM_BareFrameWithTextToFirstWindow(benchmark::State& state) {
  RunStartup(state, {KEL_BENCH_BARE_FRAME, "--text"});
}
BENCHMARK(BM_BareFrameWithTextToFirstWindow)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
