// Kavra01: the applet for four CoaXPress cameras with one link each, area scan,
// Bayer. Everything else is the common applet code.
#include "brix_applet_icon.h"
#include "brix_design_image.h"
#include "core/applet/design_description.h"
#include "core/applet/sdk_context.h"
#include "designs/quad_area/kavra01/applet.h"
#include "designs/quad_area/kavra01/information.h"
#include "designs/quad_area/kavra01/parameter_tree.h"
#include "registry/applet_information.h"

namespace {

using namespace brix::wrapper;

FgQxWrapperImpl* createKavra01(const DesignDescription& design) { return new Kavra01Applet(design); }

// What Info answers: the design's rows and constants with the embedded icon and image.
const AppletInformation& kavra01Information() {
    static const AppletInformation information =
        kavra01::appletInformation({brix::brix_applet_icon, brix::brix_applet_icon_size},
                                   {brix::brix_design_image, brix::brix_design_image_size});
    return information;
}

// The applet's name and versions are those that Info answers.
const char* informationText(std::int32_t infoId) { return appletInformationText(kavra01Information(), infoId); }

// Info, with the board and design-image handles of the inner handle opened last in the process.
int answerKavra01Info(const DesignDescription&, int infoId, unsigned int camera, int argument, void* value,
                      const char** text) {
    return answerAppletInfo(kavra01Information(), infoId, camera, argument, value, text, globalBoardHandle(0),
                            globalAppletHandle(0));
}

const DesignDescription kavra01Design = {
    informationText(info_id::AppletName),
    informationText(info_id::Version),
    informationText(info_id::VersionWithBuildStamp),
    static_cast<std::int32_t>(kavra01::kCameraProcessCount),
    {brix::brix_design_image, brix::brix_design_image_size},
    {brix::brix_applet_icon, brix::brix_applet_icon_size},
    &kavra01::registerCatalogue,
    &createKavra01,
    &answerKavra01Info,
    &kavra01::buildKavra01ParameterTrees,
};

}  // namespace

BRIX_DEFINE_APPLET_DESIGN(kavra01Design)
