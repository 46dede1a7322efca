#pragma once
// Symbols a host program may link against are marked PYMPDF_API; everything
// else in libpympdf.so stays hidden.
#if defined(__GNUC__)
#define PYMPDF_API __attribute__((visibility("default")))
#else
#define PYMPDF_API
#endif
