// Registers named by pattern, the way a feature names them for every design.
//
// A feature writes a register as its name with placeholders:
//   "{c}"  the camera's digit (its process, or its number inside the trigger process)
//   "{t}"  the digit of the design's trigger process
//
//   constexpr RegisterName kXLength{"Device1_Process{c}_Buffer_0_XLength"};
//   constexpr RegisterName kClear{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_Clear_Mode"};
//   constexpr RegisterName kUid{"Device1_Process0_AppletProperties_AppletUid"};   // one register for all cameras
//   constexpr RegisterName kSlave{"Device1_Process{t}_Trigger_TriggerCam{c}_Synchronize_SlaveMode_Select",
//                                 RegisterCameras::allBut(0)};                     // camera 0 has none
//   kNoRegister                                                                      // the design has none
//
// A design resolves a pattern once for all its cameras against its own register
// catalogue (RegisterResolver) and keeps the positions, so the same feature
// table serves designs whose catalogues list the registers at other positions
// or under another trigger process. Which camera a register belongs to is
// stated by the pattern, never guessed from the name. Every pattern of the
// camera features' tables is checked against each design's catalogue when
// the design is built (registers/register_check.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "registers/register_catalogue.h"

namespace brix { namespace wrapper {

// The cameras of a design for which a pattern names a register: every camera
// unless the table says otherwise, as for a register that camera 0 does not
// have (RegisterCameras::allBut(0)). The cameras left out have no such
// register: their accesses fail as those of a name the catalogue lacks.
struct RegisterCameras {
    std::uint32_t mask = ~std::uint32_t{0};

    static constexpr RegisterCameras all() { return {}; }
    static constexpr RegisterCameras allBut(std::uint32_t camera) {
        return {~(std::uint32_t{1} << camera)};
    }
    constexpr bool contains(std::uint32_t camera) const { return camera < 32 && ((mask >> camera) & 1u) != 0; }
};

struct RegisterName {
    const char* pattern = nullptr;
    RegisterCameras cameras = {};

    // The marker of a register the design does not have (kNoRegister).
    constexpr bool isNone() const { return pattern == nullptr; }
};

// "This design has no such register": a table's entry for a register that a
// design lacks (an RGB design's Bayer stage, a lookup table's second memory).
// Accessing it fails with -2031 like any name the catalogue lacks; the check
// of the tables when a design is built (registers/register_check.h) passes it
// over.
inline constexpr RegisterName kNoRegister{};

// The name of a pattern for one camera: "{c}" and "{t}" replaced by the digits.
std::string expandRegisterName(const char* pattern, std::uint32_t camera, std::uint32_t triggerProcess);

class RegisterResolver {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t kMaxCameras = 4;

    RegisterResolver(const RegisterCatalogue& catalogue, std::uint32_t cameraCount, std::uint32_t triggerProcess);
    RegisterResolver(const RegisterResolver&) = delete;
    RegisterResolver& operator=(const RegisterResolver&) = delete;

    // Catalogue position of the register for camera n; kNone when the design
    // has no such register for that camera (kNoRegister, a camera the pattern
    // leaves out, or n is not one of its cameras).
    // A pattern is resolved on its first use; later uses cost one lookup by
    // the pattern's address. Safe to call from any thread.
    std::size_t positionFor(RegisterName name, std::uint32_t camera) const;

    // The position of a full register name; kNone when the catalogue lacks it.
    std::size_t positionOf(std::string_view name) const;

    const RegisterCatalogue& catalogue() const { return catalogue_; }
    std::uint32_t cameraCount() const { return cameraCount_; }
    std::uint32_t triggerProcess() const { return triggerProcess_; }

private:
    struct Slot {
        std::atomic<const char*> pattern{nullptr};
        std::size_t positions[kMaxCameras];
    };
    static constexpr std::size_t kSlots = 2048;  // power of two, well above any design's patterns

    void resolve(const char* pattern, std::size_t (&positions)[kMaxCameras]) const;
    // positionFor of a pattern not found from slot `start` on: resolves and
    // publishes it under the insert lock (apart, so that a lookup stays short).
    std::size_t resolveFirst(RegisterName name, std::uint32_t camera, std::size_t start) const;

    const RegisterCatalogue& catalogue_;
    std::uint32_t cameraCount_;
    std::uint32_t triggerProcess_;
    std::unordered_map<std::string_view, std::size_t> byName_;
    mutable std::mutex insertLock_;
    mutable Slot slots_[kSlots];
};

}}  // namespace brix::wrapper
