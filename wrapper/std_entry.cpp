// Std_entry: creates the applet object of this library's design, binds it to
// varnlib5, opens the design image and the inner handle, and runs the start-up
// steps of the object. On any failure the half-built object is deleted and none
// is returned; the error output receives the code.
#include <string>

#include "core/platform/platform.h"
#include "qdlrt.h"
#include "wrapper/design_description.h"
#include "wrapper/exports.h"
#include "wrapper/fg_qx_wrapper_impl.h"

namespace {

using namespace brix::wrapper;
namespace platform = brix::templates::platform;

constexpr int kNoImage = -100;
// Board type code handed to qdlrt's open-from-file.
constexpr int kBoardTypeCode = 1879;
constexpr std::int32_t kSkipDefaults = 0x1;

// Deletes a half-built object; a failure while deleting changes nothing more.
void discard(FgQxWrapperImpl* applet) {
    try {
        delete applet;
    } catch (...) {
    }
}

}  // namespace

BRIX_APPLET_EXPORT void* Std_entry(uint32_t boardHandle, int* error, int flags) {
    int localError = 0;
    int& errorOut = error != nullptr ? *error : localError;

    const DesignDescription& design = appletDesign();
    FgQxWrapperImpl* applet = nullptr;
    QdlImageHandle image = 0;
    bool imageOwnedByApplet = false;
    try {
        applet = design.createApplet(design);

        errorOut = applet->bindSdkLibrary(platform::sharedLibraryFileName("varnlib5").c_str());
        if (errorOut != 0) {
            discard(applet);
            return nullptr;
        }

        // The bare image name, also when the image comes from memory.
        const std::string imageName = std::string(design.appletName) + ".qdl";
        std::string forceExternal;
        if (platform::getEnvironment("__BRIX_FORCE_EXTERNAL_QDL", forceExternal)) {
            image = qdl_openImageFile(imageName.c_str(), kBoardTypeCode, 1);
        } else {
            image = qdl_openImageMemory(design.image.data, design.image.size, 1);
        }
        if (image == 0) {
            errorOut = kNoImage;
            discard(applet);
            return nullptr;
        }

        errorOut = applet->openSdkHandle(imageName.c_str(), boardHandle, image, flags);
        if (errorOut != 0) {
            qdl_closeImage(image);
            discard(applet);
            return nullptr;
        }
        applet->setBoardAndAppletHandles(boardHandle, image);
        imageOwnedByApplet = true;

        applet->registerParameters();
        applet->resolveQxIds();
        applet->buildParameterInfo();
        applet->readDesignDebugInfo();
        if ((flags & kSkipDefaults) == 0) applet->applyDefaults();
        return static_cast<FgQxWrapper*>(applet);
    } catch (int code) {
        errorOut = code;
    } catch (...) {
        errorOut = kUnexpectedFailure;
    }
    // A step raised: nothing of the half-built start-up stays behind.
    if (applet != nullptr) {
        try {
            applet->releaseInnerHandle();
        } catch (...) {
        }
        discard(applet);
    }
    if (image != 0 && !imageOwnedByApplet) qdl_closeImage(image);
    return nullptr;
}
