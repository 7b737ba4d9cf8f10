// The C exports of an applet library: plain, undecorated names, the only
// visible symbols of the library.
#pragma once

#include "applet_exports.h"

#if defined(_WIN32)
#  define BRIX_APPLET_EXPORT extern "C" __declspec(dllexport)
#else
#  define BRIX_APPLET_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#define BRIX_DECLARE_APPLET_EXPORT(name, result, params) BRIX_APPLET_EXPORT result name params;
APPLET_EXPORT_LIST(BRIX_DECLARE_APPLET_EXPORT)
#undef BRIX_DECLARE_APPLET_EXPORT

namespace brix { namespace wrapper {

// Error codes of the exports.
constexpr int kNoAppletObject = -2001;
constexpr int kEntryPointMissing = -12;
constexpr int kWrongStringType = -2078;
constexpr int kFunctionNotAvailable = -2130;
// Last error after Fg_AllocShading answered none.
constexpr int kNoShading = -1;
// Any failure that is not an SDK error code (an exception other than a thrown
// code, out of memory included), as an export reports it.
constexpr int kUnexpectedFailure = -1;

}}  // namespace brix::wrapper
