// The rules every camera setter and getter follows, as reusable pieces.
//
// A setter (value, throwOnError) runs:
//   1. checks             -> contract::check(throwOnError, [&] { ...throw codes... })
//   2. keep and store,
//   3. act,
//   4. roll back on throw -> contract::storeAndAct(cell, value, throwOnError, [&] { ...writes... })
//   5. follow-ups         -> contract::followUp([&] { ...node limits... })  (never fails)
//
//   template <class D>
//   void setParam_FG_TIMEOUT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
//       if (!contract::check(throwOnError, [&] { contract::requireRange(value, 1, 0x7fffffff); })) return;
//       if (!contract::storeAndAct(cam.cache().FG_TIMEOUT, value, throwOnError, [&] {
//               cam.setInnerParameter(sdk::FG_TIMEOUT, &value, 2);
//           })) return;
//       contract::followUp([&] { cam.nodes().setIntegerMax(sdk::FG_TIMEOUT, value); });
//   }
//
// Failures travel as thrown int codes. With throwOnError clear a failed setter
// returns quietly and reports nothing; only integer codes are caught, anything
// else passes through unchanged (after storeAndAct left the new value cached).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace brix { namespace wrapper {

// Error codes of the camera features and the dispatchers.
namespace codes {
constexpr std::int32_t kInvalidValue = -6000;          // not in the table, out of range, NaN, null text...
constexpr std::int32_t kInvalidParameter = -2070;      // null out pointer, unknown identifier or process
constexpr std::int32_t kReadOnly = -12;                // set of a read-only parameter
constexpr std::int32_t kNotAvailable = -2130;          // parameter whose feature is not served (yet)
constexpr std::int32_t kNamedRegisterFailed = -2031;   // register named at run time missing or failing
constexpr std::int32_t kWrongValueType = -2078;        // release of a text with a value type other than 22
constexpr std::int32_t kWidthStep = -7080;             // width or x offset not a multiple of the step
constexpr std::int32_t kUnknownEnumValue = -2075;      // an accepted enumeration value without a register code
}  // namespace codes

namespace contract {

// Step 1: runs the checks. An int thrown inside is thrown on when throwOnError
// is set; otherwise the setter is told to return (false). True: go on.
template <class Checks>
bool check(bool throwOnError, Checks&& checks) {
    try {
        std::forward<Checks>(checks)();
    } catch (int code) {
        if (throwOnError) throw;
        (void)code;
        return false;
    }
    return true;
}

// Steps 2 to 4: keeps the cell's value, stores the new one (so every getter
// and program called by act already sees it), runs act. When act throws an
// int, the kept value goes back into the cell and the code is thrown on
// (throwOnError) or the setter is told to return (false). Registers already
// written and other cells stay as they are. True: act succeeded.
template <class T, class V, class Act>
bool storeAndAct(T& cell, V&& newValue, bool throwOnError, Act&& act) {
    T kept = cell;
    cell = std::forward<V>(newValue);
    try {
        std::forward<Act>(act)();
    } catch (int) {
        cell = std::move(kept);
        if (throwOnError) throw;
        return false;
    }
    return true;
}

// Steps 2 to 4 for a setter that keeps several cells (or none): act runs
// between keep and restore; restore is called on an int failure only.
template <class Act, class Restore>
bool actOrRestore(bool throwOnError, Act&& act, Restore&& restore) {
    try {
        std::forward<Act>(act)();
    } catch (int) {
        std::forward<Restore>(restore)();
        if (throwOnError) throw;
        return false;
    }
    return true;
}

// Step 5: a follow-up that never fails and never makes the set fail.
template <class Work>
void followUp(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
    }
}

// ---- checks: each throws the code (default -6000) when the value is refused ----

// Signed range, bounds included.
inline void requireRange(std::int64_t value, std::int64_t min, std::int64_t max,
                         std::int32_t code = codes::kInvalidValue) {
    if (value < min || value > max) throw code;
}
// Unsigned range (the value taken as unsigned 32-bit), bounds included.
inline void requireRangeUnsigned(std::uint32_t value, std::uint32_t min, std::uint32_t max,
                                 std::int32_t code = codes::kInvalidValue) {
    if (value < min || value > max) throw code;
}
// A finite double (no NaN, no infinity).
inline void requireFinite(double value, std::int32_t code = codes::kInvalidValue) {
    if (!std::isfinite(value)) throw code;
}
// A finite double inside [min, max].
inline void requireFiniteRange(double value, double min, double max, std::int32_t code = codes::kInvalidValue) {
    if (!std::isfinite(value) || value < min || value > max) throw code;
}
// A multiple of step (step > 0).
inline void requireMultiple(std::int64_t value, std::int64_t step, std::int32_t code = codes::kInvalidValue) {
    if (step <= 0 || value % step != 0) throw code;
}
// A pointer that is not null.
inline void requirePointer(const void* pointer, std::int32_t code = codes::kInvalidValue) {
    if (pointer == nullptr) throw code;
}
// A text that may be stored and saved: not null, no CR or LF.
inline void requireText(const char* text, std::int32_t code = codes::kInvalidValue) {
    if (text == nullptr || std::strpbrk(text, "\r\n") != nullptr) throw code;
}

// ---- conversions that never divide by zero or leave the target's range ----

// value / divisor; a divisor of 0 (or a non-finite quotient) is refused.
inline double divide(double value, double divisor, std::int32_t code = codes::kInvalidValue) {
    if (divisor == 0.0 || !std::isfinite(value) || !std::isfinite(divisor)) throw code;
    const double quotient = value / divisor;
    if (!std::isfinite(quotient)) throw code;
    return quotient;
}

// A double converted (truncated toward zero) to Int; NaN, infinities and
// values outside Int's range are refused.
template <class Int>
Int toInteger(double value, std::int32_t code = codes::kInvalidValue) {
    static_assert(std::is_integral<Int>::value, "integer target");
    if (!std::isfinite(value)) throw code;
    const double truncated = std::trunc(value);
    // Bounds as exact doubles: min is a power of two (or 0); max + 1 is one too.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double highExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (truncated < low || truncated >= highExclusive) throw code;
    return static_cast<Int>(truncated);
}

// A double rounded to the nearest Int, with the checks of toInteger.
template <class Int>
Int roundToInteger(double value, std::int32_t code = codes::kInvalidValue) {
    if (!std::isfinite(value)) throw code;
    return toInteger<Int>(std::round(value), code);
}

// Ticks back to microseconds.
inline double ticksToMicroseconds(double ticks, double tickNs) { return ticks * tickNs / 1000.0; }

}  // namespace contract

}}  // namespace brix::wrapper
