// The constants of the common features as every family of designs starts
// from them. A family changes the groups where its designs differ (the area
// family's Bayer designs, the line family's taller images), the way a
// design's row changes its family's (camera/design_row.h), so what the
// families share is written once, here:
//
//   constexpr GeometryConstants geometryConstants(const DesignRow& row) {
//       GeometryConstants g = kBaseConstants.geometry;
//       g.verticalCap = 0x7fffff;                  // the family's change
//       return designGeometry(g, row);             // then the row's, checked
//   }
#pragma once

#include "camera/common/debug_injection.h"
#include "camera/common/geometry.h"
#include "camera/common/lut.h"
#include "camera/common/simulator.h"
#include "camera/common/status.h"
#include "camera/common/white_balance.h"
#include "camera/design_row.h"

namespace brix { namespace wrapper {

struct BaseConstants {
    StatusConstants status;
    WhiteBalanceConstants whiteBalance;
    DebugConstants debug;
    LutConstants lut;
    GeometryConstants geometry;
};

// Applet version 2.1; images selected over up to 256 periods; four
// Power-over-CoaXPress channels; white-balance gains from 0 to 4095 / 1024;
// debug points injecting 57-bit pixels, the undescribed ones unnamed points;
// lookup tables of 16,384 entries of 16 bits, the processing curve's offset
// within +-1 and gamma within +-1000; regions from 8 pixels wide in steps of
// 4 up to 65,536 pixels and 65,535 lines, from one line high, a sensor
// mirrored horizontally up to 8,192 pixels wide.
inline constexpr BaseConstants kBaseConstants = {
    .status =
        {
            .appletVersion = 2,
            .appletRevision = 1,
            .imageSelectPeriodMax = 256,
            .poCxpChannelCount = 4,
        },
    .whiteBalance =
        {
            .whiteBalanceGainMin = 0.0,
            .whiteBalanceGainMax = 3.9990234375,  // 4095 / 1024
        },
    .debug = {.debugWritePixelBits = 57, .describedPointsOnly = 0},
    .lut =
        {
            .lutInBits = 14,
            .lutOutBits = 16,
            .processingOffsetMax = 1.0,
            .processingGammaMax = 1000.0,
        },
    .geometry =
        {
            .widthStep = 4,
            .horizontalCap = 65536,
            .verticalCap = 65535,
            .widthMin = 8,
            .heightMin = 1,
            .sensorWidthMin = 8,
            .sensorHeightMin = 1,
            .mirroredSensorWidthMax = 8192,
        },
};

// A design's group of constants: its family's with the row's change; the
// geometry with its rules checked (geometry::checkedConstants).
constexpr LutConstants designLut(const LutConstants& family, const DesignRow& row) {
    return withChange(family, row.changes.lut);
}
constexpr GeometryConstants designGeometry(const GeometryConstants& family, const DesignRow& row) {
    return geometry::checkedConstants(withChange(family, row.changes.geometry));
}

// What a family's traits class takes from a design row alike in every
// family: the member, Info's own answers, the colour, the cameras' layout,
// the lookup-table registers of the colour's table set over the row's
// memories, the common constants and the camera simulator on the board's
// clock. A family's traits class derives from it and adds its own groups and
// feature tables (area::Traits, line::Traits).
template <const DesignRow& Row>
struct RowTraits {
    static constexpr FamilyMember member = Row.member;
    static constexpr DesignInformation information = Row.information;
    static constexpr colour::Preset colour = Row.colour;
    static constexpr CameraLayout layout = cameraLayout(Row);
    struct LutTables {
        static constexpr lut::LutRegisters registers =
            lut::processRegisters(Row.colour.colourTables, Row.lut.memoriesPerTable, Row.lut.enable);
    };
    static constexpr StatusConstants status = kBaseConstants.status;
    static constexpr WhiteBalanceConstants whiteBalance = kBaseConstants.whiteBalance;
    static constexpr SimulatorConstants simulator =
        simulatorOfPixelsPerClock(boardSimulator(Row.layout.clockNs / 1e9), Row.layout.simulatorPixelsPerClock);
};

}}  // namespace brix::wrapper
