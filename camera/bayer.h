// Bayer phase and white balance.
//
// The white-balance stage and the Bayer stage of a camera need the colour of
// the first pixel of the region that reaches them: programBayerPhase works it
// out from the camera's base Bayer order (the pattern of its pixel format),
// the mirroring of its vantage point and the parity of the region's distance
// from the sensor edges it is read from, and writes it to both stages. The
// pixel-format setter (camera/formats.h) gives it a new base order; the
// geometry setters (camera/geometry.h) re-apply the stored one.
//
// Bayer order: bit 0 is the column phase, bit 1 the row phase (0 GB, 1 BG,
// 2 RG, 3 GR as seen from the first pixel of the first line).
//
// The three white-balance gains FG_SCALINGFACTOR_RED, _GREEN and _BLUE are
// written as doubles to their coefficient registers.
//
// This header also holds designRegister(), through which the geometry, format
// and Bayer features name the design registers they program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_catalogue.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// ---- design registers by name ------------------------------------------------------------------
//
// A feature lists the registers it programs as a table of camera-0 name
// suffixes; the full name is the design's camera prefix, "0_" and the suffix
// ("Device1_Process" "0_" "Buffer_0_XLength"). The table is resolved once per
// design against the design's register catalogue, so a design with another
// catalogue reuses the feature unchanged; the camera register map then gives
// camera n's copy. A name that the catalogue lacks resolves to a position no
// camera has: its accesses fail with -2031.
//
//   struct MyRegisters {
//       enum Id : std::size_t { XLength, kCount };
//       static constexpr const char* suffixes[kCount] = {"Buffer_0_XLength"};
//   };
//   cam.writeRegisterValue(designRegister<D, MyRegisters>(cam, MyRegisters::XLength), 1000);

namespace design_registers {

// Catalogue position of a register name; CameraRegisterMap::kNone when absent.
inline std::size_t find(const RegisterCatalogue* catalogue, const std::string& name) {
    if (catalogue == nullptr || catalogue->entries == nullptr) return CameraRegisterMap::kNone;
    for (std::size_t i = 0; i < catalogue->count; ++i) {
        if (catalogue->entries[i].name != nullptr && name == catalogue->entries[i].name) return i;
    }
    return CameraRegisterMap::kNone;
}

template <class D, class Set>
const std::array<std::size_t, Set::kCount>& resolved(const CameraAccess& cam) {
    static const std::array<std::size_t, Set::kCount> positions = [&] {
        std::array<std::size_t, Set::kCount> result{};
        const RegisterCatalogue* catalogue = cam.appletObject().design().registers;
        const std::string prefix = std::string(cam.constants().cameraRegisterPrefix) + "0_";
        for (std::size_t i = 0; i < Set::kCount; ++i) result[i] = find(catalogue, prefix + Set::suffixes[i]);
        return result;
    }();
    return positions;
}

}  // namespace design_registers

// Catalogue position of camera 0's copy of a register of the set (to be passed
// to the camera's register accessors, which pick camera n's copy).
template <class D, class Set>
std::size_t designRegister(const CameraAccess& cam, typename Set::Id id) {
    return design_registers::resolved<D, Set>(cam)[static_cast<std::size_t>(id)];
}

// ---- Bayer phase ---------------------------------------------------------------------------------

namespace bayer {

struct Registers {
    enum Id : std::size_t { WhiteBayerInit, BayerBayerInit, RedCoefficient, GreenCoefficient, BlueCoefficient, kCount };
    static constexpr const char* suffixes[kCount] = {
        "Bayer_White_BayerInit",        "Bayer_Bayer_BayerInit",
        "Bayer_White_RedCoefficient",   "Bayer_White_GreenCoefficient",
        "Bayer_White_BlueCoefficient",
    };
};

// Vantage points 1 (top-right) and 3 (bottom-right) mirror horizontally,
// 2 (bottom-left) and 3 vertically.
constexpr bool xMirrored(std::uint32_t vantage) { return vantage == 1 || vantage == 3; }
constexpr bool yMirrored(std::uint32_t vantage) { return vantage == 2 || vantage == 3; }

// The phase written to the stages: the base order, flipped by the mirroring
// and by the parity of the region's distance from the edges it starts at
// (the left and top edges, or the right and bottom edges when mirrored).
// Differences are 32-bit; only their lowest bit counts.
constexpr std::int32_t phaseOf(std::int32_t order, std::uint32_t vantage, std::uint32_t sensorWidth,
                               std::uint32_t sensorHeight, std::uint32_t width, std::uint32_t height,
                               std::uint32_t xOffset, std::uint32_t yOffset) {
    std::uint32_t phase = static_cast<std::uint32_t>(order);
    if (xMirrored(vantage)) phase ^= 1u;
    if (yMirrored(vantage)) phase ^= 2u;
    const std::uint32_t px = (xMirrored(vantage) ? sensorWidth - width - xOffset : xOffset) & 1u;
    const std::uint32_t py = (yMirrored(vantage) ? sensorHeight - height - yOffset : yOffset) & 1u;
    return static_cast<std::int32_t>(phase ^ px ^ (py << 1));
}

}  // namespace bayer

// Stores order as the camera's base Bayer order, then writes the phase for
// the vantage point and the cached region to the white-balance stage and the
// Bayer stage, in that order. The first refused write throws the inner
// handle's code; the stored order stays in either case.
template <class D>
void programBayerPhase(Camera<D>& cam, std::int32_t order, std::uint32_t vantage) {
    cam.derived().bayerPhase = order;
    const auto& c = cam.cache();
    const std::int32_t phase =
        bayer::phaseOf(order, vantage, static_cast<std::uint32_t>(c.FG_SENSORWIDTH),
                       static_cast<std::uint32_t>(c.FG_SENSORHEIGHT), static_cast<std::uint32_t>(c.FG_WIDTH),
                       static_cast<std::uint32_t>(c.FG_HEIGHT), static_cast<std::uint32_t>(c.FG_XOFFSET),
                       static_cast<std::uint32_t>(c.FG_YOFFSET));
    using R = bayer::Registers;
    cam.writeRegister(designRegister<D, R>(cam, R::WhiteBayerInit), &phase, 1);
    cam.writeRegister(designRegister<D, R>(cam, R::BayerBayerInit), &phase, 1);
}

// ---- white balance -----------------------------------------------------------------------------

namespace bayer {

// One gain: check the range (NaN and infinities refused), store, write the
// double to its coefficient register; a refused write restores the cached gain.
template <class D>
void setGain(Camera<D>& cam, double& cell, Registers::Id reg, double value, bool throwOnError) {
    const CameraConstants& k = cam.constants();
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(value, k.whiteBalanceGainMin, k.whiteBalanceGainMax);
        })) {
        return;
    }
    contract::storeAndAct(cell, value, throwOnError, [&] {
        const double gain = cell;
        cam.writeRegister(designRegister<D, Registers>(cam, reg), &gain, 5);
    });
}

}  // namespace bayer

template <class D>
void setParam_FG_SCALINGFACTOR_RED(Camera<D>& cam, double value, bool throwOnError) {
    bayer::setGain(cam, cam.cache().FG_SCALINGFACTOR_RED, bayer::Registers::RedCoefficient, value, throwOnError);
}
template <class D>
void getParam_FG_SCALINGFACTOR_RED(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_SCALINGFACTOR_RED;
}

template <class D>
void setParam_FG_SCALINGFACTOR_GREEN(Camera<D>& cam, double value, bool throwOnError) {
    bayer::setGain(cam, cam.cache().FG_SCALINGFACTOR_GREEN, bayer::Registers::GreenCoefficient, value, throwOnError);
}
template <class D>
void getParam_FG_SCALINGFACTOR_GREEN(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_SCALINGFACTOR_GREEN;
}

template <class D>
void setParam_FG_SCALINGFACTOR_BLUE(Camera<D>& cam, double value, bool throwOnError) {
    bayer::setGain(cam, cam.cache().FG_SCALINGFACTOR_BLUE, bayer::Registers::BlueCoefficient, value, throwOnError);
}
template <class D>
void getParam_FG_SCALINGFACTOR_BLUE(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_SCALINGFACTOR_BLUE;
}

template <class D>
HandlerList bayerHandlers() {
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_SCALINGFACTOR_RED<D>, &getParam_FG_SCALINGFACTOR_RED<D>>(sdk::FG_SCALINGFACTOR_RED),
        settable<&setParam_FG_SCALINGFACTOR_BLUE<D>, &getParam_FG_SCALINGFACTOR_BLUE<D>>(sdk::FG_SCALINGFACTOR_BLUE),
        settable<&setParam_FG_SCALINGFACTOR_GREEN<D>, &getParam_FG_SCALINGFACTOR_GREEN<D>>(
            sdk::FG_SCALINGFACTOR_GREEN),
    };
    return rows;
}

}}  // namespace brix::wrapper
