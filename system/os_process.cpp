// Running a program and the home directory on a POSIX system: posix_spawn
// and waitpid for the interpreter, the password file for a home that $HOME
// does not name. The browser page's forms are in os_process_web.cpp.
#include <limits.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "system/os_services.h"

extern char** environ;

bool os_runs_programs() { return true; }

// There is no page here: only the browser page has an editor of its own.
int os_edit_in_page(const char*) { return -1; }

const char* os_home_dir() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  // The password file read by hand, not through getpwuid: that would load
  // the C library's name service modules, which a static program cannot.
  static char dir[PATH_MAX];
  std::FILE* f = std::fopen("/etc/passwd", "re");
  if (f == nullptr) return nullptr;
  const uid_t uid = getuid();
  const char* found = nullptr;
  while (const passwd* entry = fgetpwent(f)) {
    if (entry->pw_uid != uid) continue;
    if (entry->pw_dir != nullptr && entry->pw_dir[0] != '\0' && copy_fitting(entry->pw_dir, dir, sizeof dir))
      found = dir;
    break;
  }
  std::fclose(f);
  return found;
}

int os_run_interpreter(const char* interpreter, const char* command) {
  // Like system(): while the interpreter runs, Ctrl-C and Ctrl-\ are its
  // business, and no SIGCHLD handler may reap it before we do.
  struct sigaction ignore = {}, old_int = {}, old_quit = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  sigset_t chld, old_mask;
  sigemptyset(&chld);
  sigaddset(&chld, SIGCHLD);
  sigprocmask(SIG_BLOCK, &chld, &old_mask);

  // The interpreter starts with every signal at its default and none blocked,
  // whatever the terminal layer set up for this program.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  char* argv[] = {const_cast<char*>(interpreter), const_cast<char*>("-c"), const_cast<char*>(command), nullptr};
  pid_t pid = 0;
  // posix_spawn (not posix_spawnp): the path is taken literally. Its result
  // reports a program that cannot be executed, so no pipe is needed.
  const int spawn_error = posix_spawn(&pid, interpreter, nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);

  int result = -1;
  if (spawn_error == 0) {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0)
      result = 0;  // reaped elsewhere (SIGCHLD ignored): it ran and has ended
    else if (WIFEXITED(status))
      result = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      result = 128 + WTERMSIG(status);
    else
      result = 0;
  }

  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  return result;
}
