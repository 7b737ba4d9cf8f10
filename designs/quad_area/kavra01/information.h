// Kavra01: what the exported Info answers (four cameras, area scan, Bayer).
#pragma once

#include <cstdint>

#include "registry/applet_information.h"

namespace brix { namespace wrapper { namespace kavra01 {

// Camera processes of the design (Device1_Process0 to Device1_Process3).
constexpr std::uint32_t kCameraProcessCount = 4;

// The Info description of Kavra01: its rows (info.def), its symbolic
// constants (constants.def) and the camera process count, with the icon
// and design image that the applet library embeds. The blocks are not copied;
// they must live as long as the library.
AppletInformation appletInformation(InfoDataBlock icon, InfoDataBlock designImage);

}}}  // namespace brix::wrapper::kavra01
