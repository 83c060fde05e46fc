// The built calculator driven through its standard streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "streams.h"

extern char** environ;

namespace {

struct run {
  std::string out, err;
  int status;
};

std::string slurp(std::FILE* f) {
  std::string s;
  std::rewind(f);
  for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
  std::fclose(f);
  return s;
}

// The calculator's command line; built for another machine, it runs under
// that machine's emulator.
std::vector<char*> command(const std::vector<const char*>& args = {}) {
  std::vector<char*> argv;
  if (*SODDY_EMULATOR) argv.push_back(const_cast<char*>(SODDY_EMULATOR));
  argv.push_back(const_cast<char*>(SODDY_EXE));
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  return argv;
}

int finish(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the calculator on input; a null input closes its standard input, or
// opens the file source as it. Its standard output goes to a file of the
// test's, or to the file named.
run calc(const char* input, std::vector<const char*> args = {},
         const char* output = nullptr, const char* source = nullptr) {
  std::FILE* in = reading(input ? input : "");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (input)
    posix_spawn_file_actions_adddup2(&fa, fileno(in), 0);
  else if (source)
    posix_spawn_file_actions_addopen(&fa, 0, source, O_RDONLY, 0);
  else
    posix_spawn_file_actions_addclose(&fa, 0);
  if (output)
    posix_spawn_file_actions_addopen(&fa, 1, output, O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&fa, fileno(out), 1);
  posix_spawn_file_actions_adddup2(&fa, fileno(err), 2);
  std::vector<char*> argv = command(args);
  pid_t pid;
  run r{"", "", -1};
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0)
    r.status = finish(pid);
  posix_spawn_file_actions_destroy(&fa);
  std::fclose(in);
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

const std::string prompts =
    "Diameter of first circle [0.245] ? "
    "Diameter of second circle [0.249] ? "
    "Diameter of third circle [0.253] ? ";

std::string results(const char* outer, const char* inner) {
  return prompts + "Diameter of outer Soddy circle = " + outer +
         "\nDiameter of inner Soddy circle = " + inner + "\n";
}

TEST(Program, ShowsBothDiameters) {
  struct {
    const char* replies;
    const char* outer;
    const char* inner;
  } rows[] = {
      {"\n\n\n", "0.5366004", "0.0385147"},
      {"1\n2\n3\n", "6.0000000", "0.2608696"},
      {"1\n1\n1\n", "2.1547005", "0.1547005"},
      {"-1\n-1\n-1\n", "2.1547005", "0.1547005"},
      {"2\n3\n6\n", "9.4749372", "0.4749372"},
      {"0\n1\n1\n", "0.0000000", "0.0000000"},
      {"-1\n0.5\n0.5\n", "0.3333333", "0.3333333"},
      {"0.4\n0.4\n0.1\n", "2060369320623754.7500000", "0.0333333"},
      {"4\n4\n1\n", "inf", "0.3333333"},
      {"0\n0\n1\n", "nan", "nan"},
      {"2 mm\n3 mm\n6 mm\n", "9.4749372", "0.4749372"},  // trailing text
      {"abc\n\n?\n", "0.5366004", "0.0385147"},          // unreadable replies
      {"0.245", "0.5366004", "0.0385147"},  // end of input after one reply
      {"1\r\n2\r\n3\r\n", "6.0000000", "0.2608696"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.replies);
    run r = calc(row.replies);
    EXPECT_EQ(r.out, results(row.outer, row.inner));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

TEST(Program, HugeDiametersKeepAllTheirDigits) {
  run r = calc("1e80\n1e80\n1e80\n");
  EXPECT_EQ(r.out.substr(prompts.size(), 43),
            "Diameter of outer Soddy circle = 2154700538");
  EXPECT_EQ(r.status, 0);
}

TEST(Program, NoSoddyCircleIsReportedPerCircle) {
  struct {
    const char *replies, *shown;
  } rows[] = {{"-1\n1\n1\n", "1.0000000"},
              {"1e300\n-1e-200\n1e100\n", "0.0000000"}};  // M overflows too
  for (const auto& row : rows) {
    SCOPED_TRACE(row.replies);
    run r = calc(row.replies);
    EXPECT_EQ(r.out, results(row.shown, row.shown));
    EXPECT_EQ(r.err, "sqrt: DOMAIN error\nsqrt: DOMAIN error\n");
    EXPECT_EQ(r.status, 0);
  }
}

TEST(Program, ClosedInputKeepsTheDefaults) {
  for (const char* input : {static_cast<const char*>(nullptr), ""}) {
    run r = calc(input);
    EXPECT_EQ(r.out, results("0.5366004", "0.0385147"));
    EXPECT_EQ(r.status, 0);
  }
}

TEST(Program, LostOutputIsAFailure) {
  run r = calc(nullptr, {}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "soddy: write error: No space left on device\n");
}

TEST(Program, UnreadableInputIsAFailure) {
  // A folder as standard input: every read fails. The run goes on with the
  // defaults, as at the end of input, but does not end as a success.
  run r = calc(nullptr, {}, nullptr, "/");
  EXPECT_EQ(r.out, results("0.5366004", "0.0385147"));
  EXPECT_EQ(r.err, "soddy: read error: Is a directory\n");
  EXPECT_EQ(r.status, 1);
}

TEST(Program, IgnoresItsArguments) {
  run r = calc("1\n2\n3\n", {"--help", "-x", "5"});
  EXPECT_EQ(r.out, results("6.0000000", "0.2608696"));
  EXPECT_EQ(r.status, 0);
}

// Reads from fd until the text seen so far ends with want, or gives up
// after a while without output (a prompt that never came).
bool await(int fd, std::string& seen, const std::string& want) {
  while (seen.size() < want.size() ||
         seen.compare(seen.size() - want.size(), want.size(), want) != 0) {
    pollfd p{fd, POLLIN, 0};
    char buf[256];
    ssize_t n;
    if (poll(&p, 1, 20000) <= 0 || (n = read(fd, buf, sizeof buf)) <= 0)
      return false;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

TEST(Program, EachPromptIsVisibleBeforeItsReply) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<char*> argv = command();
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  std::string seen;
  const char* steps[][2] = {
      {"Diameter of first circle [0.245] ? ", "1\n"},
      {"Diameter of second circle [0.249] ? ", "2\n"},
      {"Diameter of third circle [0.253] ? ", "3\n"},
  };
  for (auto& step : steps) {
    EXPECT_TRUE(await(out[0], seen, step[0])) << seen;
    ASSERT_EQ(write(in[1], step[1], 2), 2);
  }
  close(in[1]);
  EXPECT_TRUE(await(out[0], seen, "inner Soddy circle = 0.2608696\n"));
  close(out[0]);
  EXPECT_EQ(finish(pid), 0);
}

}  // namespace
