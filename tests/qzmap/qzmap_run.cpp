#include "qzmap_run.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_files.h"

namespace qzmap_test {

namespace {

Outcome run(const std::vector<std::string>& arguments, bool as_nobody,
            const std::string& input = "", const std::vector<std::string>& environment = {}) {
  // Beside the working directory, so that listing it shows only what the
  // program made.
  const std::string caught = std::filesystem::current_path().string() + ".caught";
  const std::string out_path = caught + ".out";
  const std::string err_path = caught + ".err";
  std::vector<std::string> argv = {QZMAP_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    for (const std::string& setting : environment) {
      const size_t equals = setting.find('=');
      if (equals == std::string::npos) {
        unsetenv(setting.c_str());
      } else {
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
      }
    }
    const int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (as_nobody) {
      const passwd* nobody = getpwnam("nobody");
      if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
        _exit(98);
    }
    execv(pointers[0], pointers.data());
    _exit(97);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Outcome outcome;
  outcome.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  outcome.out = test_support::read_file(out_path).value_or("");
  outcome.err = test_support::read_file(err_path).value_or("");
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return outcome;
}

}  // namespace

Outcome run_qzmap(const std::vector<std::string>& arguments) { return run(arguments, false); }

Outcome run_qzmap_with(const std::vector<std::string>& arguments, const std::string& input,
                       const std::vector<std::string>& environment) {
  return run(arguments, false, input, environment);
}

Outcome run_qzmap_as_nobody(const std::vector<std::string>& arguments) {
  return run(arguments, true);
}

}  // namespace qzmap_test
