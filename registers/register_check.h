// Registers by pattern checked against a design's catalogue when the design
// is built.
//
// Each camera feature lists the registers it names for a design D, each
// table entry it reaches once (a visitor over its tables):
//
//   template <class D, class Visit>
//   constexpr void forEachRegister(Visit& visit) {
//       visit(Tables<D>::mode);
//       for (const RegisterName& bank : Tables<D>::banks) visit(bank);
//   }
//
// and its handler list asserts that they name registers of D's catalogue:
//
//   static_assert(designHasRegisters<D>([](auto& visit) { image_trigger::forEachRegister<D>(visit); }));
//
// For every camera 0 .. D::layout.cameraCount-1 ("{c}" its digit, "{t}" the
// digit of D::layout.triggerProcess) a pattern must name a register of the
// catalogue, except for the cameras its RegisterCameras leave out, which must
// have none (so that what a table says of them is exactly what the design
// has). kNoRegister is passed over. D answers whether its catalogue has a
// name: D::hasRegister(Expansion) (designs/common/design_applet.h).
//
// The first pattern that fails stops the build of the design in
//   RegisterPatternCheck<Finding{"<pattern>", <camera>, <problem>}>
// with the design in the instantiation context ("with D = ...").
#pragma once

#include <cstddef>
#include <cstdint>

#include "registers/register_names.h"

namespace brix { namespace wrapper { namespace register_check {

// Longest pattern the check reports.
inline constexpr std::size_t kLongestPattern = 191;

enum class Problem : std::uint8_t {
    None,
    NoSuchRegister,       // the camera's name is not in the catalogue
    LeftOutCameraHasOne,  // the pattern leaves the camera out, but the catalogue has its register
};

// The first pattern that failed, for which camera and why.
struct Finding {
    char pattern[kLongestPattern + 1] = {};
    std::uint32_t camera = 0;
    Problem problem = Problem::None;

    constexpr bool ok() const { return problem == Problem::None; }
};

// A pattern's name for one camera, compared with the catalogue's names
// without being built (the check runs inside the compiler, where every step
// counts): its hash picks the catalogue row, whose name it is then compared
// with character by character.
class Expansion {
public:
    constexpr Expansion(const char* pattern, std::uint32_t camera, std::uint32_t triggerProcess)
        : pattern_(pattern), camera_(camera), triggerProcess_(triggerProcess) {}

    // The name's hash (nameHash of the name itself).
    constexpr std::uint64_t hash() const {
        std::uint64_t hash = kHashBasis;
        forEachCharacter([&hash](char c) {
            hash = (hash ^ static_cast<unsigned char>(c)) * kHashPrime;
            return true;
        });
        return hash;
    }

    // Whether name is this name.
    constexpr bool is(const char* name) const {
        const char* next = name;
        const bool same = forEachCharacter([&next](char c) { return *next != '\0' && *next++ == c; });
        return same && *next == '\0';
    }

    // FNV-1a, 64 bits.
    static constexpr std::uint64_t kHashBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kHashPrime = 1099511628211ull;

private:
    // Each character of the name in turn, while each returns true.
    template <class Each>
    constexpr bool forEachCharacter(Each each) const {
        for (const char* p = pattern_; *p != '\0'; ++p) {
            if (p[0] == '{' && (p[1] == 'c' || p[1] == 't') && p[2] == '}') {
                const std::uint32_t value = p[1] == 'c' ? camera_ : triggerProcess_;
                std::uint32_t scale = 1;
                while (value / scale >= 10) scale *= 10;
                for (; scale > 0; scale /= 10) {
                    if (!each(static_cast<char>('0' + value / scale % 10))) return false;
                }
                p += 2;
            } else if (!each(*p)) {
                return false;
            }
        }
        return true;
    }

    const char* pattern_;
    std::uint32_t camera_;
    std::uint32_t triggerProcess_;
};

// The hash of a catalogue name, as Expansion::hash gives it for its pattern.
constexpr std::uint64_t nameHash(const char* name) {
    std::uint64_t hash = Expansion::kHashBasis;
    for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * Expansion::kHashPrime;
    return hash;
}

// The visitor that the features' lists are run with: checks each pattern for
// every camera of the design against its catalogue (D::hasRegister) and keeps
// the first failure.
template <class D>
class Checker {
public:
    constexpr void operator()(const RegisterName& name) {
        if (!finding.ok() || name.isNone()) return;
        for (std::uint32_t camera = 0; camera < D::layout.cameraCount; ++camera) {
            const bool present = D::hasRegister(Expansion(name.pattern, camera, D::layout.triggerProcess));
            const bool expected = name.cameras.contains(camera);
            if (present != expected) {
                fail(name.pattern, camera, expected ? Problem::NoSuchRegister : Problem::LeftOutCameraHasOne);
                return;
            }
        }
    }

    Finding finding{};

private:
    constexpr void fail(const char* pattern, std::uint32_t camera, Problem problem) {
        for (std::size_t i = 0; pattern[i] != '\0' && i < kLongestPattern; ++i) finding.pattern[i] = pattern[i];
        finding.camera = camera;
        finding.problem = problem;
    }
};

// The first failure of a feature's list (a captureless lambda type taking the
// visitor) on design D.
template <class D, class List>
constexpr Finding firstFailure() {
    Checker<D> checker;
    List{}(checker);
    return checker.finding;
}

// Instantiated with the finding: a failure stops the build here, naming the
// pattern, the camera and the problem in the template argument.
template <Finding F>
struct RegisterPatternCheck {
    static_assert(F.ok(), "a camera feature's register pattern does not match the design's catalogue "
                          "(pattern, camera and problem in RegisterPatternCheck<Finding{...}> above)");
    static constexpr bool ok = true;
};

}  // namespace register_check

// True when every register that the list names for design D matches its
// catalogue; a list that does not stops the build (register_check above).
template <class D, class List>
constexpr bool designHasRegisters(List) {
    return register_check::RegisterPatternCheck<register_check::firstFailure<D, List>()>::ok;
}

}}  // namespace brix::wrapper
