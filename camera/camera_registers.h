// Registers of camera n by catalogue position.
//
// A design's catalogue lists each camera's registers under the camera's own
// name: "Device1_Process<n>_..." for the camera process n, and inside the
// trigger process the digit n after "TriggerCam", "CameraControl" or "Cam"
// ("Device1_Process4_Trigger_TriggerCam<n>_...", "..._CheckForMissingFrame_Cam<n>_...").
// CameraRegisterMap reads the catalogue once and groups the registers that
// differ only in that digit, so a feature names a register by the catalogue
// position of any camera's copy (normally camera 0's constant,
// kavra01::Device1_Process0_Buffer_0_XLength) and gets camera n's position:
//
//   std::size_t position = map.positionFor(kavra01::Device1_Process0_Buffer_0_XLength, n);
//
// Registers without a camera digit, and those under the board-wide prefixes
// ("Device1_Process0_BoardStatus_", "Device1_Process0_AppletProperties_"),
// are the same register for every camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "registers/register_catalogue.h"

namespace brix { namespace wrapper {

struct CameraRegisterNaming {
    const char* processPrefix;              // "Device1_Process"
    std::uint32_t cameraCount;              // camera processes 0 .. cameraCount-1
    std::uint32_t triggerProcess;           // process of the trigger registers (4 in Kavra01)
    const char* const* triggerMarkers;      // null-terminated: words followed by the camera digit
    const char* const* boardWidePrefixes;   // null-terminated: prefixes of registers shared by all cameras
};

class CameraRegisterMap {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::int32_t kBoardWide = -1;

    CameraRegisterMap(const RegisterCatalogue& catalogue, const CameraRegisterNaming& naming);

    // Camera n's copy of the register at anyPosition (a register of any camera,
    // or a board-wide register, which answers itself); kNone when the design
    // has no copy for that camera or the position is outside the catalogue.
    std::size_t positionFor(std::size_t anyPosition, std::uint32_t camera) const;
    // The camera whose register is at the position; kBoardWide for shared ones.
    std::int32_t cameraOf(std::size_t position) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::int32_t camera = kBoardWide;
        std::size_t group = kNone;  // index into groups_
    };
    std::vector<Entry> entries_;
    std::vector<std::vector<std::size_t>> groups_;  // group -> position per camera (kNone when missing)
};

}}  // namespace brix::wrapper
