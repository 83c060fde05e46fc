// The built calculator driven through its standard streams. Where the test
// can start it with streams of its own making (POSIX's posix_spawn), it
// does; on Windows, and on wasm32 under Node.js, it runs it through the
// command interpreter with files as its streams. The tests that need the
// former (a closed or unreadable input, /dev/full, a pipe) are marked so.
#include <gtest/gtest.h>

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
#define SPAWNS 0
#else
#define SPAWNS 1
#endif

#if SPAWNS
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#elif !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calculator.h"
#include "streams.h"

#if SPAWNS
extern char** environ;
#endif

namespace {

struct run {
  std::string out, err;
  int status;
};

// What a stream holds, from its start; a Windows program's text-mode line
// ends (CR LF) read as the line ends they stand for.
std::string slurp(std::FILE* f) {
  std::string s;
  std::rewind(f);
  for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
  std::fclose(f);
#ifdef _WIN32
  for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
    s.erase(at, 1);
#endif
  return s;
}

// The report of a failed read or write, in the C library's words.
std::string report(const char* what, int e) {
  return std::string("soddy: ") + what + " error: " + std::strerror(e) + "\n";
}

#if !SPAWNS
// Runs the calculator on input through the command interpreter, with its
// standard streams redirected to files named for the test. Elsewhere than
// on Windows, as calc() below: a null input closes its standard input, or
// opens the file source as it, and the output goes to the file named; on
// Windows, a null input is an empty one. With together, the output and the
// errors go to the same file.
std::FILE* opened(const std::string& name) {
  return std::fopen(name.c_str(), "rb");
}

run calc(const char* input, std::vector<const char*> args = {},
         const char* output = nullptr, const char* source = nullptr,
         bool together = false) {
  std::string base =
      std::string("program-") +
      testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string in = base + ".in", out = base + ".out", err = base + ".err";
  std::FILE* f = std::fopen(in.c_str(), "wb");
  std::fputs(input ? input : "", f);
  std::fclose(f);
#ifdef _WIN32
  (void)output;
  (void)source;
  std::string line = "\"\"" SODDY_EXE "\"";  // cmd.exe drops the outer quotes
  for (const char* a : args) line += std::string(" ") + a;
  line += " < " + in + " > " + out + (together ? " 2>&1" : " 2> " + err);
  run r{"", "", std::system((line + "\"").c_str())};
#else
  std::string line = "'" SODDY_EMULATOR "' '" SODDY_EXE "'";
  for (const char* a : args) line += std::string(" ") + a;
  line += input ? " < " + in : source ? std::string(" < ") + source : " <&-";
  line += std::string(" > ") + (output ? output : out.c_str());
  line += together ? " 2>&1" : " 2> " + err;
  int status = std::system(line.c_str());
  run r{"", "", WIFEXITED(status) ? WEXITSTATUS(status) : -1};
#endif
  r.out = output ? "" : slurp(opened(out));
  if (!together) r.err = slurp(opened(err));
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}
#else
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
// test's, or to the file named; its standard error to another, or with
// together to the same.
run calc(const char* input, std::vector<const char*> args = {},
         const char* output = nullptr, const char* source = nullptr,
         bool together = false) {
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
  posix_spawn_file_actions_adddup2(&fa, fileno(together ? out : err), 2);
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
#endif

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
      {"inf\n1\n1\n", "nan", "nan"},  // an infinite diameter
      {"0\n0\n1\n", "nan", "nan"},
      {"nan\n1\n1\n", "nan", "nan"},               // a reply of nan is a number
      {"-0\n1\n1\n", "-0.0000000", "-0.0000000"},  // as the steps give it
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
  // Up to the top of the range: 2.1547005... and 0.1547005... times the
  // diameter, every digit, or inf past the largest double.
  struct {
    const char *replies, *outer, *inner;
  } rows[] = {
      {"1e300\n1e300\n1e300\n",
       "215470053837925182522406035815390277081895662515826164419781442707950"
       "479972636982197326394641585686228427115389920627134930309280383012295"
       "960080932997997341392021472463645059353112427201302288152205606750222"
       "940971992830780030336599362506490377928830532873155593572051518062352"
       "9923202350399233045037056.0000000",
       "154700538379251534337426288022179423652207194204373317958580988631592"
       "501777071015907939051204414441050822954213894691270577572558987630501"
       "488069267293345974369617684983970763184108748490962458567516931745070"
       "701049866596928438433475007171058483992296532846434713346452998754009"
       "210820473697645642121216.0000000"},
      {"1.7976931348623157e308\n1.7976931348623157e308\n"
       "1.7976931348623157e308\n",
       "inf",
       "278104095803884676479247171689971309081809371311678463604886076653465"
       "277792948450655418359478841747846637404277136777392187947736463877330"
       "304118757136597954092587131143644200164879739378164608308114203361524"
       "328380220473932319265687468819452504445540735240548000824461300289643"
       "39437303292377353986566915096576.0000000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.replies);
    run big = calc(row.replies);
    EXPECT_EQ(big.out, results(row.outer, row.inner));
  }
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

TEST(Program, EachReportStandsAheadOfItsCircle) {
  run r = calc("-1\n1\n1\n", {}, nullptr, nullptr, true);
  EXPECT_EQ(r.out, prompts +
                       "sqrt: DOMAIN error\n"
                       "Diameter of outer Soddy circle = 1.0000000\n"
                       "sqrt: DOMAIN error\n"
                       "Diameter of inner Soddy circle = 1.0000000\n");
}

// The report goes to the error stream that the run was given.
TEST(Program, ReportsGoToTheGivenStreams) {
  std::FILE* in = reading("-1\n1\n1\n");
  std::FILE* out = scratch();
  std::FILE* err = scratch();
  EXPECT_EQ(calculate(in, out, err), 0);
  std::fclose(in);
  EXPECT_EQ(slurp(out), results("1.0000000", "1.0000000"));
  EXPECT_EQ(slurp(err), "sqrt: DOMAIN error\nsqrt: DOMAIN error\n");
}

#ifndef _WIN32  // POSIX only: a closed standard input
TEST(Program, ClosedInputKeepsTheDefaults) {
  for (const char* input : {static_cast<const char*>(nullptr), ""}) {
    run r = calc(input);
    EXPECT_EQ(r.out, results("0.5366004", "0.0385147"));
    EXPECT_EQ(r.status, 0);
  }
}

#endif

#ifndef _WIN32  // POSIX only: /dev/full, glibc's own streams, a folder
TEST(Program, LostOutputIsAFailure) {
  run r = calc(nullptr, {}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, report("write", ENOSPC));
}

// A stream whose first write fails, and every later one succeeds.
std::FILE* flaky() {
  static cookie_io_functions_t io = {
      nullptr,
      [](void* seen, const char*, std::size_t n) -> ssize_t {
        if ((*static_cast<int*>(seen))++ == 0) {
          errno = EAGAIN;
          return -1;
        }
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr};
  static int seen;
  seen = 0;
  return fopencookie(&seen, "w", io);
}

TEST(Program, AnOutputOnceLostIsAFailure) {
  // The final flush succeeds; the run still failed, for the first write.
  std::FILE* in = reading("1\n2\n3\n");
  std::FILE* out = flaky();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(calculate(in, out, err), 1);
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(slurp(err), report("write", EAGAIN));
}

// Streams of the test's own: an input whose first read fails with EIO and
// then gives the replies, and an output whose writes fail as fail says.
struct faults {
  std::string replies;
  bool failed = false;
  int (*fail)(const char* b, std::size_t n, int write);  // errno, 0, or -1
  int writes = 0;
  std::string written;
};

std::FILE* failing_input(faults& f) {
  static cookie_io_functions_t io = {
      [](void* c, char* b, std::size_t n) -> ssize_t {
        faults& f = *static_cast<faults*>(c);
        if (!f.failed) {
          f.failed = true;
          errno = EIO;
          return -1;
        }
        std::size_t k = std::min(n, f.replies.size());
        std::memcpy(b, f.replies.data(), k);
        f.replies.erase(0, k);
        return static_cast<ssize_t>(k);
      },
      nullptr, nullptr, nullptr};
  return fopencookie(&f, "r", io);
}

std::FILE* failing_output(faults& f) {
  static cookie_io_functions_t io = {
      nullptr,
      [](void* c, const char* b, std::size_t n) -> ssize_t {
        faults& f = *static_cast<faults*>(c);
        int e = f.fail(b, n, f.writes++);
        if (e > 0) {
          errno = e;
          return -1;
        }
        if (e < 0) {  // short, and no errno to say why
          errno = 0;
          return 0;
        }
        f.written.append(b, n);
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr};
  return fopencookie(&f, "w", io);
}

TEST(Program, FailuresPartWayAreReportedAndTheRunGoesOn) {
  const std::string results =
      "Diameter of outer Soddy circle = 2.2998615\n"
      "Diameter of inner Soddy circle = 0.0932101\n";
  struct {
    const char* name;
    int (*fail)(const char*, std::size_t, int);
    std::string errors;
    std::string written;
  } rows[] = {
      // The read's cause is learnt from one more character, which goes
      // back: the replies after the failed read are 1 and 2, and the
      // results those of 0.245, 1 and 2.
      {"first write",
       [](const char*, std::size_t, int w) { return w == 0 ? ENOSPC : 0; },
       report("read", EIO) + report("write", ENOSPC),
       "Diameter of second circle [0.249] ? "
       "Diameter of third circle [0.253] ? " +
           results},
      {"the results",
       [](const char* b, std::size_t n, int) {
         return std::string(b, n).find("outer") != std::string::npos ? ENOSPC
                                                                     : 0;
       },
       report("read", EIO) + report("write", ENOSPC), prompts},
#ifdef __GLIBC__  // which takes a write of no bytes for a failure; musl not
      {"short", [](const char*, std::size_t, int w) { return w == 1 ? -1 : 0; },
       report("read", EIO) + report("write", EIO),
       "Diameter of first circle [0.245] ? "
       "Diameter of third circle [0.253] ? " +
           results},
#endif
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    faults f;
    f.replies = "1\n2\n3\n";
    f.fail = row.fail;
    std::FILE* in = failing_input(f);
    std::FILE* out = failing_output(f);
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(calculate(in, out, err), 1);
    std::fclose(in);
    std::fclose(out);
    EXPECT_EQ(slurp(err), row.errors);
    EXPECT_EQ(f.written, row.written);
  }
}

TEST(Program, UnreadableInputIsAFailure) {
  // A folder as standard input: every read fails. The run goes on with the
  // defaults, as at the end of input, but does not end as a success.
  run r = calc(nullptr, {}, nullptr, "/");
  EXPECT_EQ(r.out, results("0.5366004", "0.0385147"));
  EXPECT_EQ(r.err, report("read", EISDIR));
  EXPECT_EQ(r.status, 1);
  // With the output lost too, each failure is named for its own stream.
  r = calc(nullptr, {}, "/dev/full", "/");
  EXPECT_EQ(r.err, report("read", EISDIR) + report("write", ENOSPC));
  EXPECT_EQ(r.status, 1);
}

#endif

TEST(Program, IgnoresItsArguments) {
  run r = calc("1\n2\n3\n", {"--help", "-x", "5"});
  EXPECT_EQ(r.out, results("6.0000000", "0.2608696"));
  EXPECT_EQ(r.status, 0);
}

#if SPAWNS  // pipes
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
#endif

}  // namespace
