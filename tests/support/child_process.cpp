#include "child_process.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace test_support {

int run_in_child(const std::function<int()>& body) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int status = 1;
    try {
      status = body();
    } catch (...) {
      status = 99;
    }
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int run_as_nobody(const std::function<int()>& body) {
  return run_in_child([&] {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) return 98;
    return body();
  });
}

}  // namespace test_support
