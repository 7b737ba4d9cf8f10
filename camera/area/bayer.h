// Bayer phase and white balance.
//
// The white-balance stage and the Bayer stage of a camera need the colour of
// the first pixel of the region that reaches them: programBayerPhase works it
// out from the camera's base Bayer order (the pattern of its pixel format),
// the mirroring of its vantage point and the parity of the region's distance
// from the sensor edges it is read from, and writes it to both stages. The
// pixel-format setter (camera/common/pixel_format_parameter.h, with the area
// rules of camera/area/geometry.h) gives it a new base order; the geometry
// setters (camera/common/geometry.h, with the same rules) re-apply the
// stored one.
//
// Bayer order: bit 0 is the column phase, bit 1 the row phase (0 GB, 1 BG,
// 2 RG, 3 GR as seen from the first pixel of the first line).
//
// The three white-balance gains FG_SCALINGFACTOR_RED, _GREEN and _BLUE are
// the common feature (camera/common/white_balance.h) on the coefficient
// registers that the design's colour tables name.
//
// A design names its registers in its traits (using ColourTables = ...): the
// two Bayer-phase registers, or none for a design without Bayer stage (RGB
// and gray cameras), and the three coefficients, or none for a design without
// white balance (gray cameras). Whether it has white balance, and so gain
// parameters, is its colour's (D::colour.whiteBalance, camera/colour.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/camera.h"
#include "camera/common/geometry.h"
#include "camera/common/white_balance.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// Bayer phase (the gains' range is the design's WhiteBalanceConstants).
struct BayerConstants {
    std::int32_t startBayerPhase;  // Bayer phase at start-up
};

// ---- Bayer phase ---------------------------------------------------------------------------------

namespace bayer {

// A camera's colour registers.
struct ColourRegisters {
    bool bayerStage;  // false: the design has no Bayer stage and no phase registers
    RegisterName whiteBayerInit;
    RegisterName bayerBayerInit;
    RegisterName coefficient[3];  // red, green, blue; none without white balance
};

// The coefficients' order: red, green, blue (camera/common/white_balance.h).
using white_balance::Blue;
using white_balance::Colour;
using white_balance::Green;
using white_balance::Red;

// A design's colour registers: static constexpr ColourRegisters registers.
template <class D>
struct ColourDesign : D::ColourTables {};

template <class D>
const ColourRegisters& registers() {
    return ColourDesign<D>::registers;
}

// The Bayer phase's registers of design D, none without a Bayer stage
// (registers/register_check.h; the coefficients are the white balance's).
template <class D, class Visit>
constexpr void forEachPhaseRegister(Visit& visit) {
    if constexpr (ColourDesign<D>::registers.bayerStage) {
        visit(ColourDesign<D>::registers.whiteBayerInit);
        visit(ColourDesign<D>::registers.bayerBayerInit);
    }
}

// Vantage points 1 (top-right) and 3 (bottom-right) mirror horizontally,
// 2 (bottom-left) and 3 vertically (camera/common/geometry.h).
using geometry::xMirrored;
using geometry::yMirrored;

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
// A design without Bayer stage only keeps the order.
template <class D>
void programBayerPhase(Camera<D>& cam, std::int32_t order, std::uint32_t vantage) {
    cam.derived().bayerPhase = order;
    const bayer::ColourRegisters& r = bayer::registers<D>();
    if (!r.bayerStage) return;
    const auto& c = cam.cache();
    const std::int32_t phase =
        bayer::phaseOf(order, vantage, static_cast<std::uint32_t>(c.FG_SENSORWIDTH),
                       static_cast<std::uint32_t>(c.FG_SENSORHEIGHT), static_cast<std::uint32_t>(c.FG_WIDTH),
                       static_cast<std::uint32_t>(c.FG_HEIGHT), static_cast<std::uint32_t>(c.FG_XOFFSET),
                       static_cast<std::uint32_t>(c.FG_YOFFSET));
    cam.writeRegister(r.whiteBayerInit, &phase, 1);
    cam.writeRegister(r.bayerBayerInit, &phase, 1);
}

// ---- white balance -----------------------------------------------------------------------------

namespace bayer {

// The gains of an area design (camera/common/white_balance.h): its colour
// tables' coefficients, its white-balance range.
template <class D>
struct AreaGains {
    static constexpr white_balance::GainRegisters registers = {{
        ColourDesign<D>::registers.coefficient[Red],
        ColourDesign<D>::registers.coefficient[Green],
        ColourDesign<D>::registers.coefficient[Blue],
    }};
    static constexpr WhiteBalanceConstants range = D::whiteBalance;
};

}  // namespace bayer

// The gains of a design whose colour has white balance; none without.
template <class D>
HandlerList bayerHandlers() {
    if constexpr (D::colour.whiteBalance) {
        return white_balance::gainHandlers<D, bayer::AreaGains<D>>();
    } else {
        return HandlerList();
    }
}

}}  // namespace brix::wrapper
