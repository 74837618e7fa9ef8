// Whole runs of qzmapgen G A without a terminal, in the working directory
// (which should be on a disk, not in memory), beside the start and exit of a
// trivial program: once as it is, once with its fsync calls answered at once
// by a preloaded library, which shows what waiting for the disk costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with its output thrown away and waits for it.
void run(const std::vector<std::string>& command, const std::vector<std::string>& extra_env) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp(extra_env.size());
  for (size_t i = 0; i < extra_env.size(); ++i) envp[i] = const_cast<char*>(extra_env[i].c_str());
  for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void BM_TrivialProgram(benchmark::State& state) {
  for (auto _ : state) run({TRIVIAL_PROGRAM}, {});
}

void BM_GenerateAndSave(benchmark::State& state) {
  for (auto _ : state) run({QZMAPGEN_PROGRAM, "G", "A"}, {});
}

void BM_GenerateAndSaveWithoutFsync(benchmark::State& state) {
  for (auto _ : state) run({QZMAPGEN_PROGRAM, "G", "A"}, {"LD_PRELOAD=" NO_FSYNC_LIBRARY});
}

}  // namespace

BENCHMARK(BM_TrivialProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateAndSaveWithoutFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
