// Registers named by pattern, the way a feature names them for every design.
//
// A feature writes a register as its name with placeholders:
//   "{c}"  the camera's digit (its process, or its number inside the trigger process)
//   "{t}"  the digit of the design's trigger process
//
//   constexpr RegisterName kXLength{"Device1_Process{c}_Buffer_0_XLength"};
//   constexpr RegisterName kClear{"Device1_Process{t}_Trigger_TriggerCam{c}_PulseFormGenerators_Clear_Mode"};
//   constexpr RegisterName kUid{"Device1_Process0_AppletProperties_AppletUid"};   // one register for all cameras
//
// A design resolves a pattern once for all its cameras against its own register
// catalogue (RegisterResolver) and keeps the positions, so the same feature
// table serves designs whose catalogues list the registers at other positions
// or under another trigger process. Which camera a register belongs to is
// stated by the pattern, never guessed from the name.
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

struct RegisterName {
    const char* pattern;
};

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
    // has no such register for that camera (or n is not one of its cameras).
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
