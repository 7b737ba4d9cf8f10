// The deliverable's description for the common applet code: its name and
// versions (those Info answers), its camera count, the embedded design image
// and icon, its register catalogue, the factory of its applet object, its
// Info answers and its parameter trees. Built into the applet library, where
// the icon and the design image are embedded.
#include "brix_applet_icon.h"
#include "brix_design_image.h"
#include "wrapper/design_description.h"
#include "wrapper/sdk_context.h"
#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H
#include "registry/applet_information.h"

namespace {

using namespace brix::wrapper;
namespace design = brix::wrapper::BRIX_DESIGN_NAMESPACE;

FgQxWrapperImpl* createApplet(const DesignDescription& description) { return new design::Applet(description); }

const AppletInformation& information() {
    static const AppletInformation answers =
        design::appletInformation({brix::brix_applet_icon, brix::brix_applet_icon_size},
                                  {brix::brix_design_image, brix::brix_design_image_size});
    return answers;
}

const char* informationText(std::int32_t infoId) { return appletInformationText(information(), infoId); }

// Info, with the board and design-image handles of the inner handle opened last in the process.
int answerInfo(const DesignDescription&, int infoId, unsigned int camera, int argument, void* value, const char** text) {
    return answerAppletInfo(information(), infoId, camera, argument, value, text, globalBoardHandle(0),
                            globalAppletHandle(0));
}

const DesignDescription kDesign = {
    informationText(info_id::AppletName),
    informationText(info_id::Version),
    informationText(info_id::VersionWithBuildStamp),
    static_cast<std::int32_t>(design::kCameraCount),
    {brix::brix_design_image, brix::brix_design_image_size},
    {brix::brix_applet_icon, brix::brix_applet_icon_size},
    &design::registerCatalogue,
    &createApplet,
    &answerInfo,
    &design::buildParameterTrees,
};

}  // namespace

BRIX_DEFINE_APPLET_DESIGN(kDesign)
