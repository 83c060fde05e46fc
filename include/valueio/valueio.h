// valueio: labelled console values.
//
// A short printf-style conversion text ("lf", "d", "hu", "%8.3lf") selects one
// of ten value kinds; vin prompts for such a value with a default and reads
// one reply line, vpr prints one behind its label. Numbers always use "." as
// the decimal point and "," between digit groups, whatever the locale.
//
//   kind  type           selected by               example texts
//   0     char           a c                       c
//   1     text           an s                      s
//   2     int8_t         d or i with h             hd
//   3     uint8_t        u with h                  hu
//   4     int16_t        d or i                    d, %5d
//   5     uint16_t       u                         u
//   6     int32_t        d or i with l or L        ld
//   7     uint32_t       u with l or L             lu
//   8     float          one of e E f F g G        f, e, g
//   9     double         a real letter with l, L   lf, le, %8.3lf
//
// Errors (a text that selects no kind or no usable format) are reported as
// one line on the output ("cf ERROR", "vpr ERROR", "VIN ERROR"); the caller
// is not told, but by the forms on a buffer or a text, which print nothing
// and give -1. A format holds one conversion of the kind's value, besides
// %%; %n, *, $, a width or precision of 512 or more and a directive of more
// than 30 characters are refused. Octal and hexadecimal texts are never
// grouped.
//
// Every routine may be called from any thread: none keeps state, and each
// call's output is one unit on its stream, as printf's is; a prompt gives
// up its output's lock before it reads. Nothing is allocated. Pointer
// arguments must not be null, but where a routine says so. See valueio(3) and
// the pages it names.
//
// The header serves C (C99 on) as well as C++; the routines have C linkage
// and the prefix valueio_, and the short names below call them.
#ifndef VALUEIO_VALUEIO_H
#define VALUEIO_VALUEIO_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <valueio/version.h>

// What a shared library shows of itself: these routines, and nothing else.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(_WIN32)
#define VALUEIO_API __attribute__((visibility("default")))
#else
#define VALUEIO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The value kind of a conversion text, or -1 after writing "cf ERROR".
VALUEIO_API int8_t valueio_cf(const char* conv);

// The fewest decimals, 0 to 9, with which the real at value (a float for
// kind 8, else a double), printed by conv's letter and read back, lies within
// 1e-9 of itself; 10 when no count does.
VALUEIO_API int valueio_prec(const void* value, const char* conv);

// Prints "label = " (nothing for an empty label) and the value at value (for
// kind 1, value is the text itself) on standard output.
VALUEIO_API void valueio_vpr(const char* label, const void* value,
                             const char* conv);

// Prompts "label [default note] ? " on standard output, reads one line from
// standard input and stores what it yields in var, or else the default.
// A reply keeps 1,023 characters after the white space before its number;
// a number that reaches that cut keeps the default. A text variable (kind
// 1) must have room for 40 bytes and keeps 39 characters of a reply. A
// failed write or read is left in its stream's error indicator, and the
// first of them in errno, as it set them.
VALUEIO_API void valueio_vin(const char* label, void* var, const char* conv,
                             double def, const char* note);

// The same routines on streams of the caller's choosing.
VALUEIO_API int8_t valueio_fcf(FILE* out, const char* conv);
VALUEIO_API void valueio_fvpr(FILE* out, const char* label, const void* value,
                              const char* conv);
VALUEIO_API void valueio_fvin(FILE* in, FILE* out, const char* label, void* var,
                              const char* conv, double def, const char* note);

// The bytes that fvpr writes, digit groups and all, into buf as snprintf
// writes them: at most size - 1 of them and a NUL (nothing where size is 0,
// when buf may be null). Gives the count of the whole text; -1, writing no
// error line, for a text that selects no kind or no usable format, and -1
// with errno EOVERFLOW past INT_MAX. buf must not overlap label or value.
VALUEIO_API int valueio_snvpr(char* buf, size_t size, const char* label,
                              const void* value, const char* conv);

// Reads text as one reply line (it ends at its NUL or its first newline)
// and stores what it yields in var, or else the default, as vin does.
// Gives 1 where the text gave the value, 0 where the default was kept, and
// -1, storing nothing, for a text that selects no kind or no usable format.
// Where used is not null, it receives how many characters of text the
// value took, white space before it included, as %n counts them; 0 when
// the default was kept. Nothing is printed.
VALUEIO_API int valueio_svin(const char* text, void* var, const char* conv,
                             double def, size_t* used);

// What printf's "%.{places}f" gives for v in the C locale, without digit
// groups, into buf as snprintf writes it; places from 0 to 511. Gives the
// count of the whole text, or -1 with errno EINVAL for another count.
VALUEIO_API int valueio_snfixed(char* buf, size_t size, double v, int places);

// The version of the library that the program runs with, as
// VALUEIO_VERSION gives that of its headers.
VALUEIO_API int valueio_version(void);

// fvin's core, which tells what it did: 1 where the reply gave the value,
// 0 where the default was kept.
VALUEIO_API int valueio_prompt(FILE* in, FILE* out, const char* label,
                               void* var, const char* conv, double def,
                               const char* note);

// svin on a text of at most n characters, which ends sooner at its NUL or
// its first newline.
VALUEIO_API int valueio_scantext(const char* text, size_t n, void* var,
                                 const char* conv, double def, size_t* used);

#ifdef __cplusplus
}
#endif

#endif

// The routines by their short names, for callers; a program that has a name
// of these for its own defines VALUEIO_NO_SHORT_NAMES before the include,
// and calls the routines by their full names (a compiler's note on a clash
// quotes the line that says so). The library itself defines only the
// valueio_ names, and so does the C++ front (core.h, typed.h): the names
// come with this header alone, also after the front's include.
#if !defined(VALUEIO_NO_SHORT_NAMES) && !defined(VALUEIO_SHORT_NAMES)
#define VALUEIO_SHORT_NAMES
/* clang-format off */
static inline int8_t cf(const char* conv) { /* your own cf? define VALUEIO_NO_SHORT_NAMES */
  return valueio_cf(conv);
}
static inline int prec(const void* value, const char* conv) { /* your own prec? define VALUEIO_NO_SHORT_NAMES */
  return valueio_prec(value, conv);
}
static inline void vpr(const char* label, const void* value, const char* conv) { /* your own vpr? define VALUEIO_NO_SHORT_NAMES */
  valueio_vpr(label, value, conv);
}
static inline void vin(const char* label, void* var, const char* conv, /* your own vin? define VALUEIO_NO_SHORT_NAMES */
                       double def, const char* note) {
  valueio_vin(label, var, conv, def, note);
}
static inline int8_t fcf(FILE* out, const char* conv) { /* your own fcf? define VALUEIO_NO_SHORT_NAMES */
  return valueio_fcf(out, conv);
}
static inline void fvpr(FILE* out, const char* label, const void* value, /* your own fvpr? define VALUEIO_NO_SHORT_NAMES */
                        const char* conv) {
  valueio_fvpr(out, label, value, conv);
}
static inline void fvin(FILE* in, FILE* out, const char* label, void* var, /* your own fvin? define VALUEIO_NO_SHORT_NAMES */
                        const char* conv, double def, const char* note) {
  valueio_fvin(in, out, label, var, conv, def, note);
}
static inline int snvpr(char* buf, size_t size, const char* label, /* your own snvpr? define VALUEIO_NO_SHORT_NAMES */
                        const void* value, const char* conv) {
  return valueio_snvpr(buf, size, label, value, conv);
}
static inline int svin(const char* text, void* var, const char* conv, /* your own svin? define VALUEIO_NO_SHORT_NAMES */
                       double def, size_t* used) {
  return valueio_svin(text, var, conv, def, used);
}
static inline int snfixed(char* buf, size_t size, double v, int places) { /* your own snfixed? define VALUEIO_NO_SHORT_NAMES */
  return valueio_snfixed(buf, size, v, places);
}
/* clang-format on */
#endif
