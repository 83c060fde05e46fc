// Each call's bytes on streams of every buffering, with user buffers of
// many sizes and text already pending: the same bytes as on a plain stream,
// nothing written past a buffer (the asan preset watches), and on a
// line-buffered stream every complete line at the device when the call
// returns, as printf leaves it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

const std::string longlabel(1500, 'l');
const double value = 1.5, sum = 1234567.891;

// One call of the library's on a stream: vpr of the value behind the
// label, or with no value a prompt for a double that reads "2.5".
struct call {
  const char* name;
  const char* label;
  const void* value;
  const char* conv;
};
const call calls[] = {
    {"a short value", "", &value, "lf"},
    {"a line end", "Next", &value, "lf\n"},
    {"a 200-character field", "Total", &value, "%200.1lf\n"},
    {"a 1,500-character label", longlabel.c_str(), &value, "lf\n"},
    {"a grouped fixed text", "Sum", &sum, "lf mm\n"},
    {"a text value with a line end inside", "Name", "one\ntwo", "s"},
    {"an error line", "x", &value, "q"},
    {"a prompt", "Length", nullptr, "lf"},
};

void run(const call& c, std::FILE* o) {
  if (c.value) {
    fvpr(o, c.label, c.value, c.conv);
    return;
  }
  std::FILE* in = reading("2.5\n");
  double v;
  fvin(in, o, c.label, &v, c.conv, 1.25, "m");
  std::fclose(in);
}

// The bytes of a call on a plain stream.
std::string plain(const call& c) {
  return written([&](std::FILE* o) { run(c, o); });
}

// A stream's buffering: its mode, and the size of a buffer of the test's.
constexpr int asopened = -1;  // the mode the stream was opened with
struct buffering {
  int mode;
  std::size_t size;  // 0: none of the test's
};
std::vector<buffering> bufferings() {
  std::vector<buffering> all = {{_IONBF, 0}};
  for (int mode : {_IOLBF, _IOFBF})
    for (std::size_t size :
         {1, 2, 7, 16, 31, 32, 33, 48, 64, 100, 1024, 4096, 0})
      all.push_back({mode, size});
  return all;
}
const std::size_t pendings[] = {0, 1, 5, 30, 63, 200};

std::string describe(const buffering& b, std::size_t pending, const call& c) {
  const char* mode = b.mode == asopened ? "as opened"
                     : b.mode == _IONBF ? "unbuffered"
                     : b.mode == _IOLBF ? "line-buffered"
                                        : "fully buffered";
  return std::string(mode) + ", a buffer of " + std::to_string(b.size) + ", " +
         std::to_string(pending) + " pending, " + c.name;
}

// Sets the buffering of a stream that nothing was written to yet; the
// buffer, exactly of its size so that a write past it is seen, must
// outlive the stream.
bool buffered(std::FILE* f, const buffering& b, std::unique_ptr<char[]>& buf) {
  if (b.mode == asopened) return true;
  if (b.size) buf.reset(new char[b.size]);
  return std::setvbuf(f, buf.get(), b.mode, b.size) == 0;
}

// Every case of the table: the stream that open() gives is set up, given
// its pending text and the call twice, then after() is handed the stream
// and the bytes the stream must come to hold.
template <class Open, class After>
void each(Open open, After after,
          const std::vector<buffering>& all = bufferings()) {
  for (const buffering& b : all)
    for (std::size_t pending : pendings)
      for (const call& c : calls) {
        SCOPED_TRACE(describe(b, pending, c));
        std::string text(pending, 'p');
        std::string once = plain(c), want = text + once + once;
        std::unique_ptr<char[]> buf;
        std::FILE* f = open();
        ASSERT_NE(f, nullptr);
        if (!buffered(f, b, buf)) {  // the Windows runtime takes no 1
#ifdef __GLIBC__
          ADD_FAILURE() << "setvbuf refused";
#endif
          std::fclose(f);
          continue;
        }
        // A character at a time, as small pieces of a user's output come:
        // they stay in the buffer, where one block might go straight out.
        for (char ch : text) std::fputc(ch, f);
        run(c, f);
        run(c, f);
        after(f, b, want);
      }
}

// What a file holds, read back through the stream after a flush.
std::string reread(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char part[4096];
  for (std::size_t n; (n = std::fread(part, 1, sizeof part, f)) > 0;)
    s.append(part, n);
  return s;
}

// What the stream has handed to the device so far, on a line-buffered or
// unbuffered stream: the text up to its last line end at least, and
// nothing beyond what it holds.
void handedon(const std::string& device, const buffering& b,
              const std::string& want) {
  std::size_t lines = want.rfind('\n') + 1;  // 0 without a line end
  std::size_t least = b.mode == _IONBF   ? want.size()
                      : b.mode == _IOLBF ? lines
                                         : 0;
  EXPECT_GE(device.size(), least) << "a line is held back";
  EXPECT_EQ(device, want.substr(0, device.size()));
}

TEST(Buffering, FilesHoldTheCallsBytes) {
  each(scratch, [](std::FILE* f, const buffering& b, const std::string& want) {
#ifndef _WIN32
    std::string device(want.size() + 1, '\0');
    ssize_t n = pread(fileno(f), device.data(), device.size(), 0);
    device.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    handedon(device, b, want);
#else
    (void)b;
#endif
    EXPECT_EQ(reread(f), want);
    std::fclose(f);
  });
}

#ifdef __GLIBC__
// A stream of the test's own, whose device is a string.
std::FILE* cookie(std::string& device) {
  static cookie_io_functions_t io = {
      nullptr,
      [](void* c, const char* p, std::size_t n) -> ssize_t {
        static_cast<std::string*>(c)->append(p, n);
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr};
  return fopencookie(&device, "w", io);
}

TEST(Buffering, StreamsOfOnesOwnHoldTheCallsBytes) {
  std::string device;
  auto open = [&] {
    device.clear();
    return cookie(device);
  };
  each(open, [&](std::FILE* f, const buffering& b, const std::string& want) {
    handedon(device, b, want);
    std::fclose(f);
    EXPECT_EQ(device, want);
  });
}

TEST(Buffering, MemoryStreamsHoldTheCallsBytes) {
  static char mem[8192];
  each([] { return fmemopen(mem, sizeof mem, "w"); },
       [](std::FILE* f, const buffering&, const std::string& want) {
         std::fflush(f);
         EXPECT_EQ(std::string(mem, want.size()), want);
         EXPECT_EQ(std::ftell(f), static_cast<long>(want.size()));
         std::fclose(f);
       });
  char* p = nullptr;
  std::size_t n = 0;
  // A buffer of one's own would take the place of the stream's text.
  each([&] { return open_memstream(&p, &n); },
       [&](std::FILE* f, const buffering&, const std::string& want) {
         std::fflush(f);
         EXPECT_EQ(std::string(p, n), want);
         std::fclose(f);
         std::free(p);
         p = nullptr;
       },
       {{asopened, 0}});
}

// A prompt is all at the device when its reply is read.
TEST(Buffering, APromptIsOutBeforeItsReplyIsRead) {
  struct seen {
    std::string device, atread;
  } s;
  static cookie_io_functions_t in = {
      [](void* c, char* p, std::size_t n) -> ssize_t {
        auto* s = static_cast<seen*>(c);
        s->atread = s->device;
        const char reply[] = "2.5\n";
        if (n < sizeof reply - 1) return 0;
        std::memcpy(p, reply, sizeof reply - 1);
        return sizeof reply - 1;
      },
      nullptr, nullptr, nullptr};
  for (const buffering& b : bufferings()) {
    SCOPED_TRACE(describe(b, 5, calls[0]));
    s.device.clear();
    std::unique_ptr<char[]> buf;
    std::FILE* out = cookie(s.device);
    ASSERT_TRUE(buffered(out, b, buf));
    std::FILE* r = fopencookie(&s, "r", in);
    for (char ch : std::string("ppppp")) std::fputc(ch, out);
    double v;
    fvin(r, out, std::string(100, 'L').c_str(), &v, "lf", 1.25, "m");
    EXPECT_EQ(s.atread, "ppppp" + std::string(100, 'L') + " [1.25 m] ? ");
    EXPECT_EQ(v, 2.5);
    std::fclose(r);
    std::fclose(out);
  }
}
#endif

// A stream open for update after a read or an ungetc, and a wide-oriented
// one: the call does there what fwrite does with its bytes.
TEST(Buffering, AsFwriteOnStreamsInAnotherState) {
  struct state {
    const char* name;
    void (*set)(std::FILE*);
  } states[] = {
      {"after a read", [](std::FILE* f) { std::fgetc(f); }},
      {"after an ungetc", [](std::FILE* f) { std::ungetc(std::fgetc(f), f); }},
      {"after an ungetc of another character",
       [](std::FILE* f) { std::ungetc('u', f); }},
      {"at the end after a read",
       [](std::FILE* f) {
         while (std::fgetc(f) != EOF) {
         }
       }},
      {"wide-oriented", [](std::FILE* f) { std::fwide(f, 1); }},
  };
  for (const state& st : states)
    for (const call& c : calls) {
      SCOPED_TRACE(std::string(st.name) + ", " + c.name);
      std::string text = plain(c);
      std::FILE* byfwrite = reading("abcdef");
      std::FILE* bycall = reading("abcdef");
      st.set(byfwrite);
      st.set(bycall);
      std::fwrite(text.data(), 1, text.size(), byfwrite);
      run(c, bycall);
      EXPECT_EQ(std::ferror(bycall) != 0, std::ferror(byfwrite) != 0);
      EXPECT_EQ(reread(bycall), reread(byfwrite));
      std::fclose(byfwrite);
      std::fclose(bycall);
    }
}

}  // namespace
