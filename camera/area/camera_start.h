// The start-up of one camera process from the design (readDesignDebugInfo):
// its texts, then its derived start values from the design's constants, the
// maximum of its pixel-frequency node, the stop of its trigger generators
// (a failed write of it thrown, or skipped where the family says so) and,
// with camera 0, the board outputs' start codes.
//
//   void MyApplet::startCameraProcess(std::int32_t process) {
//       Camera<MyDesign> cam(*this, static_cast<std::uint32_t>(process));
//       startCameraFromDesign(cam);
//   }
#pragma once

#include <cstddef>
#include <cstdint>

#include "camera/camera.h"
#include "camera/common/simulator.h"
#include "camera/area/trigger_mode.h"
#include "camera/common/design_texts.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// What a failed write of the trigger generators' stop does to the start-up.
enum class TriggerStopFailure : std::uint8_t {
    EndsStartup,  // thrown as the write's status
    Skipped,      // the write is skipped and the start-up goes on
};

// Failures are thrown as int codes (-2031, or a register write's status).
template <class D>
void startCameraFromDesign(Camera<D>& cam, TriggerStopFailure stopFailure = TriggerStopFailure::EndsStartup) {
    CameraDerivedState& state = cam.derived();
    design_information::readCameraDesignTexts(cam, state);

    const double pixelRate = simulator::maxPixelRate(D::simulator);
    state.simWidth = D::simulator.simulatorStartWidth;
    state.simLineGap = D::simulator.simulatorStartLineGap;
    state.simHeight = D::simulator.simulatorStartHeight;
    state.simFrameGap = D::simulator.simulatorStartFrameGap;
    state.simPixelRate = pixelRate;
    cam.nodes().setDoubleMax(sdk::FG_CAMERASIMULATOR_PIXEL_FREQUENCY, pixelRate / 1e6);
    state.simFrameRate = D::simulator.simulatorStartFrameRate;
    state.bayerPhase = D::bayer.startBayerPhase;

    if (stopFailure == TriggerStopFailure::Skipped) {
        stopTriggerGeneratorsSkippingFailures(cam);
    } else {
        stopTriggerGenerators(cam);
    }

    if (cam.index() == 0 && D::outputRouting.boardOutputStart != nullptr) {
        auto& outputs = D::board(cam.applet()).select;
        for (std::size_t i = 0; i < sizeof outputs / sizeof outputs[0]; ++i) outputs[i] = D::outputRouting.boardOutputStart[i];
    }
}

}}  // namespace brix::wrapper
