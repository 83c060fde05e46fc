// Each call's bytes on streams of every buffering, with user buffers of
// many sizes and text already pending: the same bytes as on a plain stream,
// nothing written past a buffer (the asan preset watches), and on a
// line-buffered stream every complete line at the device when the call
// returns, as printf leaves it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>

#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"
#include "streams.h"
#include "valueio/valueio.h"

namespace {

const std::string longlabel(1500, 'l');
// The length of the call's gather buffer: a longer text goes out in
// several writes.
constexpr std::size_t gathered = 1152;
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
         EXPECT_EQ(p[n], '\0') << "the text's end is not kept";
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

// A device that takes at most `takes` bytes of each write, and fails with
// EIO once `fine` writes have gone, taking none (the GNU C library reads a
// negative count as a huge one); it notes what each write offered it.
struct device {
  std::size_t takes;
  int fine;
  std::string bytes;
  std::vector<std::size_t> offered;
};
std::FILE* opened(device& d) {
  static cookie_io_functions_t io = {
      nullptr,
      [](void* c, const char* p, std::size_t n) -> ssize_t {
        auto* d = static_cast<device*>(c);
        d->offered.push_back(n);
        if (static_cast<int>(d->offered.size()) > d->fine) {
          errno = EIO;
          return 0;
        }
        std::size_t k = std::min(n, d->takes);
        d->bytes.append(p, k);
        return static_cast<ssize_t>(k);
      },
      nullptr, nullptr};
  return fopencookie(&d, "w", io);
}

// What a stream and its device come to after some writes: the device's
// bytes and the writes it was offered, the error flag, errno, and what
// the next fflush gives.
struct outcome {
  std::string bytes;
  std::vector<std::size_t> offered;
  bool error;
  int err, flushed;
  bool operator==(const outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const outcome& o) {
  os << o.bytes.size() << " bytes \"" << o.bytes.substr(0, 40) << "\", writes";
  for (std::size_t n : o.offered) os << ' ' << n;
  return os << ", error " << o.error << ", errno " << o.err << ", then fflush "
            << o.flushed;
}

// A stream whose writes fail or come up short, from its opening to what
// its device holds. One that fails by its count of writes may fail between
// the writes of a long call where fputs makes one.
struct failing {
  std::string name;
  std::function<std::FILE*()> open;
  std::function<void(outcome&)> seen;
  std::vector<buffering> bufferings;
  bool bycount = false;
};

const std::string label1000(1000, 'L'), longtext =
                                            "lf " + std::string(1500, 't') +
                                            "\n";
const call longcalls[] = {
    {"a 1,000-character label and a 200-character field", label1000.c_str(),
     &value, "%200.1lf\n"},
    {"a 1,500-character text after the value", "Sum", &sum, longtext.c_str()},
};

std::vector<failing> failings() {
  static device d;
  static char mem[700];
  static int ends[2];
  std::vector<buffering> all = bufferings(), some = {{_IOFBF, 64}};
  std::vector<failing> streams;
  struct limits {
    std::size_t takes;
    int fine;
  };
  for (limits l :
       {limits{3, INT_MAX}, {SIZE_MAX, 0}, {SIZE_MAX, 1}, {SIZE_MAX, 3}})
    streams.push_back({l.takes == 3 ? "a device that takes 3 bytes a write"
                                    : "a device that fails after " +
                                          std::to_string(l.fine) + " writes",
                       [l] {
                         d = {l.takes, l.fine, {}, {}};
                         return opened(d);
                       },
                       [](outcome& o) {
                         o.bytes = d.bytes;
                         o.offered = d.offered;
                       },
                       all, l.fine > 0 && l.fine < INT_MAX});
  streams.push_back({"a full memory buffer",
                     [] {
                       std::memset(mem, 0, sizeof mem);
                       return fmemopen(mem, sizeof mem, "w");
                     },
                     [](outcome& o) { o.bytes.assign(mem, strnlen(mem, 700)); },
                     all});
  streams.push_back({"/dev/full with a 64-byte buffer",
                     [] { return std::fopen("/dev/full", "w"); },
                     [](outcome&) {}, some});
  streams.push_back({"a pipe whose reader has closed",
                     [] {
                       if (pipe(ends) != 0) return static_cast<FILE*>(nullptr);
                       close(ends[0]);
                       return fdopen(ends[1], "w");
                     },
                     [](outcome&) {}, some});
  return streams;
}

// The stream with its pending text after two writes.
outcome after(const failing& s, const buffering& b, std::size_t pending,
              const std::function<void(std::FILE*)>& write) {
  outcome o{};
  std::unique_ptr<char[]> buf;
  std::FILE* f = s.open();
  if (!f || !buffered(f, b, buf)) {
    ADD_FAILURE() << "cannot open";
    return o;
  }
  for (std::size_t i = 0; i < pending; ++i) std::fputc('p', f);
  errno = 0;
  write(f);
  write(f);
  o.error = std::ferror(f) != 0;
  o.err = errno;
  o.flushed = std::fflush(f);
  s.seen(o);
  std::fclose(f);
  return o;
}

// A call twice on a stream whose writes fail, after pending text, ends as
// fputs of the call's text twice does (a prompt as fputs and fflush): no
// text goes out after a failed write, and the device's bytes and writes,
// the error flag, errno and the next flush are fputs's. Where a long
// call's several writes meet a device that fails by its count of writes,
// the device still holds the text up to a failure, without a hole.
TEST(Buffering, FailingWritesEndAsFputsDoes) {
  void (*quiet)(int) = std::signal(SIGPIPE, SIG_IGN);
  std::vector<call> every(std::begin(calls), std::end(calls));
  every.insert(every.end(), std::begin(longcalls), std::end(longcalls));
  for (const failing& s : failings())
    for (const buffering& b : s.bufferings)
      for (std::size_t pending : pendings)
        for (const call& c : every) {
          SCOPED_TRACE(s.name + ", " + describe(b, pending, c));
          std::string text = plain(c);
          outcome byfputs = after(s, b, pending, [&](std::FILE* f) {
            std::fputs(text.c_str(), f);
            if (!c.value) std::fflush(f);
          });
          outcome bycall =
              after(s, b, pending, [&](std::FILE* f) { run(c, f); });
          if (text.size() > gathered) {
            // Where fputs makes one write, the call makes several.
            byfputs.offered = bycall.offered = {};
            if (s.bycount) {
              std::string want = std::string(pending, 'p') + text + text;
              EXPECT_EQ(bycall.bytes, want.substr(0, bycall.bytes.size()));
              EXPECT_EQ(bycall.error, bycall.err == EIO);
              continue;
            }
          }
          EXPECT_EQ(bycall, byfputs);
        }
  std::signal(SIGPIPE, quiet);
}
#endif

// A stream open for update after a read or an ungetc, and a wide-oriented
// one (oriented before any byte, then given a wide character): the call
// does there what fwrite does with its bytes.
TEST(Buffering, AsFwriteOnStreamsInAnotherState) {
  struct state {
    const char* name;
    std::FILE* (*open)();
  } states[] = {
      {"after a read",
       [] {
         std::FILE* f = reading("abcdef");
         std::fgetc(f);
         return f;
       }},
      {"after an ungetc",
       [] {
         std::FILE* f = reading("abcdef");
         std::ungetc(std::fgetc(f), f);
         return f;
       }},
      {"after an ungetc of another character",
       [] {
         std::FILE* f = reading("abcdef");
         std::ungetc('u', f);
         return f;
       }},
      {"at the end after a read",
       [] {
         std::FILE* f = reading("abcdef");
         while (std::fgetc(f) != EOF) {
         }
         return f;
       }},
      {"wide-oriented",
       [] {
         std::FILE* f = scratch();
         std::fwide(f, 1);
         std::fputwc(L'w', f);
         return f;
       }},
  };
  for (const state& st : states)
    for (const call& c : calls) {
      SCOPED_TRACE(std::string(st.name) + ", " + c.name);
      std::string text = plain(c);
      std::FILE* byfwrite = st.open();
      std::FILE* bycall = st.open();
      std::fwrite(text.data(), 1, text.size(), byfwrite);
      run(c, bycall);
      EXPECT_EQ(std::ferror(bycall) != 0, std::ferror(byfwrite) != 0);
      EXPECT_EQ(std::fwide(bycall, 0), std::fwide(byfwrite, 0));
      EXPECT_EQ(reread(bycall), reread(byfwrite));
      std::fclose(byfwrite);
      std::fclose(bycall);
    }
}

// A label right at the length of the call's gather buffer, and on either
// side of it (the checked build watches the buffer's bound).
TEST(Buffering, LabelsAtTheGatherBuffersLength) {
  for (std::size_t n : {gathered - 1, gathered, gathered + 1}) {
    std::string label(n, 'L');
    EXPECT_EQ(printed(label.c_str(), value, "lf"), label + " = 1.5") << n;
  }
}

#ifdef __GLIBC__
// A stream made line-buffered after output keeps the room of its buffer
// until it next flushes: a call's line still reaches the device.
TEST(Buffering, ALineBufferedStreamMadeSoAfterOutputHandsItsLineOn) {
  std::string device;
  std::FILE* f = cookie(device);
  std::fputc('p', f);
  ASSERT_EQ(std::setvbuf(f, nullptr, _IOLBF, 0), 0);
  fvpr(f, "Next", &value, "lf\n");
  EXPECT_EQ(device, "pNext = 1.5\n");
  std::fclose(f);
}
#endif

#if defined(VALUEIO_CHECKS)
std::FILE* said(std::FILE* f) {
  std::fputc('p', f);
  return f;
}

// Which way a call's text goes: stored into the stream's buffer where it
// fits there on a fully buffered byte stream of the GNU C library, else
// through fwrite.
TEST(Buffering, EachStreamTakesItsWay) {
#if defined(__GLIBC__) && !defined(VALUEIO_PORTABLE)
  const int store = 0;
#else
  const int store = 1;
#endif
  const int write = 1;
  static std::string device;
  static char mem[256];
  static char* dynamic;
  static std::size_t size;
  static char small[16];
  struct way {
    const char* name;
    std::FILE* (*open)();
    int taken;
  };
  // Each stream has had output already, but for the ones that say not.
  std::vector<way> ways = {
      {"a fully buffered file", [] { return said(scratch()); }, store},
#ifdef __GLIBC__
      {"a fully buffered stream of one's own",
       [] { return said(cookie(device)); }, store},
      {"a memory stream", [] { return said(fmemopen(mem, sizeof mem, "w")); },
       store},
      {"a growing memory stream",
       [] { return said(open_memstream(&dynamic, &size)); }, store},
#endif
      {"a file not yet written", [] { return scratch(); }, write},
      {"an unbuffered file",
       [] {
         std::FILE* f = scratch();
         std::setvbuf(f, nullptr, _IONBF, 0);
         return said(f);
       },
       write},
      {"a line-buffered file",
       [] {
         std::FILE* f = scratch();
         std::setvbuf(f, nullptr, _IOLBF, 0);
         return said(f);
       },
       write},
      {"a file made line-buffered after output",
       [] {
         std::FILE* f = said(scratch());
         std::setvbuf(f, nullptr, _IOLBF, 0);
         return f;
       },
       write},
      {"a wide-oriented file",
       [] {
         std::FILE* f = scratch();
         std::fwide(f, 1);
         std::fputwc(L'w', f);
         return f;
       },
       write},
      {"a file after a read",
       [] {
         std::FILE* f = reading("abcdef");
         std::fgetc(f);
         return f;
       },
       write},
      {"a buffer too full for the text",
       [] {
         std::FILE* f = scratch();
         std::setvbuf(f, small, _IOFBF, sizeof small);
         for (int i = 0; i < 14; ++i) std::fputc('p', f);
         return f;
       },
       write},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.name);
    std::FILE* f = w.open();
    unsigned long before[2] = {valueio::detail::writes[0],
                               valueio::detail::writes[1]};
    fvpr(f, "", &value, "lf");
    EXPECT_EQ(valueio::detail::writes[w.taken] - before[w.taken], 1u);
    EXPECT_EQ(valueio::detail::writes[1 - w.taken], before[1 - w.taken]);
    std::fclose(f);
  }
  std::free(dynamic);
}
#endif

}  // namespace
