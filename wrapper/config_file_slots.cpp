// Fg_saveConfig and Fg_loadConfig: the camera configuration file (.zcf) of the
// applet. These bodies own the file's header section; the port sections
// belong to the design (saveConfigSections, loadConfigSections).
//
// The process locale is left as it is: the parser writes and reads numbers in
// the classic "C" form whatever the application's locale.
#include <string>

#include "description/config_file_parser.h"
#include "wrapper/fg_qx_wrapper.h"

namespace brix { namespace wrapper {

namespace {

constexpr std::int32_t kFileOpen = -2076;       // cannot be opened for reading, or the name lacks ".zcf"
constexpr std::int32_t kFileContent = -5000;    // header not of this applet, or a port section not applied
constexpr std::int32_t kFileWrite = -5001;      // cannot be created, or a write failed

constexpr const char* kVendorKey = "Hersteller";
constexpr const char* kAppletKey = "Typ";
constexpr const char* kVersionKey = "Version";
constexpr const char* kAppletIdKey = "LoadAppletId";
constexpr const char* kActivePortKey = "AktivePort";

}  // namespace

std::int32_t FgQxWrapper::saveConfig(Fg_Struct*, const char* fileName) {
    std::int32_t result = kFileWrite;
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        // The file is written through one buffer at close.
        if (parser.setSaveFile(fileName, true)) {
            parser.writeConfigFileHeader();
            parser.writeConfigFile(kVendorKey, getVendorName());
            parser.writeConfigFile(kAppletKey, getAppletName());
            parser.writeConfigFile(kVersionKey, getVersion());
            parser.writeConfigFileIntKey(kAppletIdKey, getAppletId());
            parser.writeConfigFileIntKey(kActivePortKey, 0);
            saveConfigSections(parser);
            // Any write that failed on the way (a full disk), or the final
            // flush and close, makes the save fail.
            result = parser.close() == Fg_ConfigFileParser::kOk ? 0 : kFileWrite;
        }
    }
    setLastErrorNumber(result);
    return result;
}

std::int32_t FgQxWrapper::loadConfig(Fg_Struct*, const char* fileName) {
    std::int32_t result = 0;
    {
        Fg_ConfigFileParser parser(nullptr, fileName, true);
        std::string value;
        std::int32_t activePort = 0;
        const char* appletName = getAppletName();
        if (!parser.checkFileExist(fileName) || !parser.checkFileType(fileName)) {
            result = kFileOpen;
        } else if (parser.parseKeyFromLine(kVendorKey, value) != Fg_ConfigFileParser::kOk) {
            result = kFileContent;
        } else if (parser.parseKeyFromLine(kAppletKey, value) != Fg_ConfigFileParser::kOk || appletName == nullptr ||
                   value != appletName) {
            result = kFileContent;
        } else if (parser.parseIntKeyFromHeader(kActivePortKey, activePort) != Fg_ConfigFileParser::kOk) {
            result = kFileContent;
        } else if (!loadConfigSections(parser)) {
            // The port sections are applied one after the other; what was
            // applied before the failing key stays in force, unless the
            // design reads every key before it applies any.
            result = kFileContent;
        }
    }
    setLastErrorNumber(result);
    return result;
}

}}  // namespace brix::wrapper
