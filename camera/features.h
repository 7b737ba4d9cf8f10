// Every camera feature's handler list, for the designs' route tables.
#pragma once

#include "camera/bayer.h"
#include "camera/debug_injection.h"
#include "camera/formats.h"
#include "camera/geometry.h"
#include "camera/lut.h"
#include "camera/output_routing.h"
#include "camera/simulator.h"
#include "camera/status.h"
#include "camera/trigger_generators.h"
#include "camera/trigger_inputs.h"
#include "camera/trigger_mode.h"
