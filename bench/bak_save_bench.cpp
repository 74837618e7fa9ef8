// Saving a 2 GB sparse MAPFILE.BAK (the map, holes, a few bytes at the end)
// on tmpfs and on the disk of the temporary folder: the wall time of the
// whole save, run as a child process, and that child's peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

constexpr std::uintmax_t kFileSize = std::uintmax_t{2} << 30;
constexpr int kMapBytes = 22500;

std::string make_sparse_map(const std::filesystem::path& base) {
  std::string folder = (base / "qz-bak-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  std::ofstream file(std::filesystem::path(folder) / "MAPFILE.BAK", std::ios::binary);
  file << std::string(kMapBytes, '\x01');
  file.seekp(std::streamoff(kFileSize - 4));
  file << "tail";
  return folder;
}

// Runs the save in the folder; its peak resident memory in kilobytes.
long save_in_child(const std::string& folder) {
  std::string program = BAK_SAVE_ONCE;
  char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return usage.ru_maxrss;
}

void save_sparse_map(benchmark::State& state, const std::filesystem::path& base) {
  const std::string folder = make_sparse_map(base);
  long peak_kb = 0;
  for (auto _ : state) peak_kb = std::max(peak_kb, save_in_child(folder));
  const std::filesystem::path map = std::filesystem::path(folder) / "MAPFILE.BAK";
  struct stat info {};
  stat(map.c_str(), &info);
  state.counters["peak_rss_MB"] = double(peak_kb) / 1024.0;
  state.counters["size_GB"] = double(std::filesystem::file_size(map)) / double(1 << 30);
  state.counters["on_disk_KB"] = double(info.st_blocks) * 512.0 / 1024.0;
  std::filesystem::remove_all(folder);
}

void BM_SaveSparseBakOnTmpfs(benchmark::State& state) { save_sparse_map(state, "/dev/shm"); }

void BM_SaveSparseBakInTheTemporaryFolder(benchmark::State& state) {
  save_sparse_map(state, std::filesystem::temp_directory_path());
}

}  // namespace

BENCHMARK(BM_SaveSparseBakOnTmpfs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveSparseBakInTheTemporaryFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
