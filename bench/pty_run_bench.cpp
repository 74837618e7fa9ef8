// Whole runs of qzmapgen in an 80 x 25 pseudo-terminal, beside the start and
// exit of a trivial program, with the bytes each writes to the terminal.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the program in a fresh pseudo-terminal in the given directory and
// returns how many bytes it wrote to it.
size_t run_in_pty(const std::string& program, const std::vector<std::string>& args,
                  const std::filesystem::path& directory) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  size_t total = 0;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO once the child has closed its side
    total += static_cast<size_t>(got);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return total;
}

// On a RAM file system, so the figure is the program's own cost and not the
// disk's: a save waits for the map to reach the disk, which takes what the
// disk takes.
std::filesystem::path scratch_directory() {
  auto directory = std::filesystem::path("/dev/shm") / "qz-pty-bench";
  std::filesystem::create_directories(directory);
  return directory;
}

void run_benchmark(benchmark::State& state, const std::string& program,
                   const std::vector<std::string>& args) {
  auto directory = scratch_directory();
  size_t bytes = 0;
  for (auto _ : state) bytes = run_in_pty(program, args, directory);
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
}

void BM_TrivialProgram(benchmark::State& state) { run_benchmark(state, TRIVIAL_PROGRAM, {}); }
void BM_QzmapgenGenerateAndSave(benchmark::State& state) {
  run_benchmark(state, QZMAPGEN_PROGRAM, {"G", "A"});
}

}  // namespace

BENCHMARK(BM_TrivialProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QzmapgenGenerateAndSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
