// Kavra01: the applet for four CoaXPress cameras with one link each, area scan,
// Bayer. Everything else is the common applet code.
#include "brix_applet_icon.h"
#include "brix_design_image.h"
#include "core/applet/design_description.h"
#include "designs/quad_area/kavra01_parameter_tree.h"
#include "registers/kavra01_registers.h"

namespace {

using namespace brix::wrapper;

FgQxWrapperImpl* createKavra01(const DesignDescription& design) { return new Kavra01RegisterAccess(design); }

// Placeholder: the applet information of Kavra01 is not answered yet; every identifier gives -2130.
int answerKavra01Info(const DesignDescription&, int, unsigned int, int, void*, const char**) { return -2130; }

const DesignDescription kavra01Design = {
    "Kavra01",
    "2.1.2.6",
    "2.1.2.6.20180718.122449",
    4,
    {brix::brix_design_image, brix::brix_design_image_size},
    {brix::brix_applet_icon, brix::brix_applet_icon_size},
    &kavra01::registerCatalogue,
    &createKavra01,
    &answerKavra01Info,
    &kavra01::buildKavra01ParameterTrees,
};

}  // namespace

BRIX_DEFINE_APPLET_DESIGN(kavra01Design)
