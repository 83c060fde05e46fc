// A program of the library's users run in a pseudo-terminal, where its
// standard output is line-buffered: each line it ends shows at once, as
// printf's do, and nothing is written past the stream's buffer (the asan
// preset builds the program with AddressSanitizer, which ends it with an
// error there).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct run {
  std::string shown;  // what the terminal received, in order
  int status;
};

// Runs the program with both its output streams on a new pseudo-terminal,
// which passes their bytes unchanged; built for another machine, it runs
// under that machine's emulator.
run atterminal(const char* arg) {
  run r{"", -1};
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return r;
  }
  fcntl(master, F_SETFD, FD_CLOEXEC);
  const char* name = ptsname(master);
  // Held open here too, so that the terminal stays up between the child's
  // writes; and its line ends are not made CR LF.
  int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t;
  tcgetattr(slave, &t);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(slave, TCSANOW, &t);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, name, O_RDWR | O_NOCTTY, 0);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  std::vector<char*> argv;
  if (*TERMINAL_EMULATOR) argv.push_back(const_cast<char*>(TERMINAL_EMULATOR));
  argv.push_back(const_cast<char*>(TERMINAL_EXE));
  argv.push_back(const_cast<char*>(arg));
  argv.push_back(nullptr);
  pid_t pid;
  bool started =
      posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&fa);
  // Read as the program writes, so that it never waits on a full terminal,
  // until it has ended and all it wrote is read.
  char buf[4096];
  for (bool ended = !started;;) {
    pollfd p = {master, POLLIN, 0};
    if (poll(&p, 1, ended ? 0 : 50) > 0) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) {
        r.shown.append(buf, static_cast<std::size_t>(n));
        continue;
      }
    }
    if (ended) break;
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      r.status =
          WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  close(slave);
  close(master);
  return r;
}

TEST(Terminal, ALineShowsWhenItEnds) {
  run r = atterminal("order");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.shown, "A = 1.5B = 1.5\nmarker\n");
}

TEST(Terminal, ManyLinesAfterAnUnendedOne) {
  run r = atterminal("lines");
  EXPECT_EQ(r.status, 0);
  std::string want = "First = 1.5";
  for (int i = 0; i < 200; ++i) want += "Next = 1.5\n";
  EXPECT_EQ(r.shown, want);
}

}  // namespace
