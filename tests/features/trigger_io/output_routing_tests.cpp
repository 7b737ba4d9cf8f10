// Trigger output routing of a design through the exports: every source code
// on every camera against the routing rules (select code and polarity
// written as a register pair), relative generator codes on camera and board
// outputs, the board-wide codes shared by all cameras, refusals, failed
// writes and the start-up routing. The codes of a camera's generators exist
// only for the cameras the design has: those of a camera it lacks are no
// source codes of it and are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "trigger_io_names.h"

namespace triggerio {
namespace {

constexpr std::int32_t FG_TRIGGERCAMERA_GPO0 = 200330, FG_TRIGGERCAMERA_OUT_SELECT = 200338,
                       FG_TRIGGEROUT_SELECT_GPO_0 = 200384, FG_TRIGGEROUT_SELECT_FRONT_GPO_0 = 200392,
                       FG_TRIGGER_OUTPUT_EVENT_SELECT = 300242;

// ---- the routing rules, written out independently of the applet's tables ------------------

// Generators 0-3 of cameras A-D: plain codes, NOT codes, select codes. A
// design with fewer cameras has the first ones.
constexpr std::uint32_t kFamilyCameras = 4;
constexpr std::int32_t kPlainBase[kFamilyCameras] = {50, 54, 68, 72};
constexpr std::int32_t kNotBase[kFamilyCameras] = {60, 64, 76, 80};
constexpr std::uint32_t kSelectBase[kFamilyCameras] = {0, 4, 21, 25};
constexpr std::int32_t kVcc = 5;
constexpr std::uint32_t kVccSelect = 20;

bool in(std::int32_t c, std::int32_t first, std::int32_t last) { return c >= first && c <= last; }

// The camera whose generators an absolute code names; kFamilyCameras for any other code.
std::uint32_t generatorOwner(std::int32_t c) {
    for (std::uint32_t owner = 0; owner < kFamilyCameras; ++owner) {
        if (in(c, kPlainBase[owner], kPlainBase[owner] + 3) || in(c, kNotBase[owner], kNotBase[owner] + 3)) return owner;
    }
    return kFamilyCameras;
}

// A source code of a design with `cameras` cameras.
bool isSourceCode(std::int32_t c, std::uint32_t cameras) {
    if (generatorOwner(c) < kFamilyCameras) return generatorOwner(c) < cameras;
    return c == 4 || c == 5 || in(c, 0, 3) || in(c, 6, 9) || in(c, 10, 17) || in(c, 20, 27) || in(c, 30, 33) ||
           in(c, 40, 43);
}

std::int32_t absoluteCode(std::uint32_t camera, std::int32_t c) {
    if (in(c, 0, 3)) return kPlainBase[camera] + c;
    if (in(c, 6, 9)) return kNotBase[camera] + c - 6;
    return c;
}

std::uint32_t selectCode(std::uint32_t camera, std::int32_t c) {
    if (c == 4 || c == 5) return 20;
    if (in(c, 10, 17)) return 8 + static_cast<std::uint32_t>(c - 10);
    if (in(c, 20, 27)) return 8 + static_cast<std::uint32_t>(c - 20);
    if (in(c, 30, 33)) return 16 + static_cast<std::uint32_t>(c - 30);
    if (in(c, 40, 43)) return 16 + static_cast<std::uint32_t>(c - 40);
    for (std::uint32_t owner = 0; owner < kFamilyCameras; ++owner) {
        if (in(c, kPlainBase[owner], kPlainBase[owner] + 3)) return kSelectBase[owner] + c - kPlainBase[owner];
        if (in(c, kNotBase[owner], kNotBase[owner] + 3)) return kSelectBase[owner] + c - kNotBase[owner];
    }
    if (in(c, 0, 3)) return kSelectBase[camera] + static_cast<std::uint32_t>(c);
    if (in(c, 6, 9)) return kSelectBase[camera] + static_cast<std::uint32_t>(c - 6);
    return 0;
}

std::uint32_t inverted(std::int32_t c) {
    return c == 5 || in(c, 6, 9) || in(c, 20, 27) || in(c, 40, 43) || in(c, 60, 67) || in(c, 76, 83) ? 1 : 0;
}

// ---- the outputs ---------------------------------------------------------------------------

struct Output {
    std::int32_t id;
    bool board;       // one output of the board, shared by every camera
    std::string stem; // register pair: stem + "Select_Select_Value" / stem + "Polarity_Invert"
};

std::string cameraControl(std::uint32_t camera, const std::string& select) {
    return trig("TriggerOutput_CameraControl") + std::to_string(camera) + "_" + select + "_";
}

// Every routed output as seen through a camera.
std::vector<Output> outputs(std::uint32_t camera) {
    std::vector<Output> all;
    all.push_back({FG_TRIGGERCAMERA_OUT_SELECT, false, cameraControl(camera, "SelectTrigger")});
    for (int k = 0; k < 8; ++k) {
        all.push_back({FG_TRIGGERCAMERA_GPO0 + k, false, cameraControl(camera, "Select" + std::to_string(k))});
    }
    for (int k = 0; k < 8; ++k) {
        all.push_back({FG_TRIGGEROUT_SELECT_GPO_0 + k, true,
                       trig("TriggerOutput_SelectOutput_Select") + std::to_string(k) + "_"});
    }
    for (int k = 0; k < 2; ++k) {
        all.push_back({FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + k, true,
                       trig("TriggerOutput_SelectFrontOutput_Select") + std::to_string(k) + "_"});
    }
    return all;
}

std::vector<std::string> pair(const Output& output, std::uint32_t camera, std::uint32_t select, std::uint32_t invert) {
    return {access(output.stem + "Select_Select_Value", camera, std::to_string(select)),
            access(output.stem + "Polarity_Invert", camera, std::to_string(invert))};
}

class OutputRouting : public AppletTest {};

TEST_P(OutputRouting, EverySourceCodeOnEveryCameraWritesItsSelectAndPolarity) {
    for (std::uint32_t camera : cameras(*this)) {
        const std::vector<Output> all = outputs(camera);
        // the trigger output, a camera-control output, a GPO and a front GPO
        for (const Output& output : {all[0], all[4], all[14], all[18]}) {
            for (std::int32_t code = -1; code <= 85; ++code) {
                const std::int32_t before = get(output.id, camera);
                clearJournal();
                const int result = set(output.id, code, camera);
                if (!isSourceCode(code, cameraCount())) {
                    EXPECT_EQ(result, kInvalidValue) << output.id << " code " << code << " camera " << camera;
                    EXPECT_TRUE(writes().empty());
                    EXPECT_EQ(get(output.id, camera), before) << output.id << " code " << code;
                    continue;
                }
                ASSERT_EQ(result, 0) << output.id << " code " << code << " camera " << camera;
                // Camera outputs use a relative code as it is; board outputs make it absolute.
                const std::int32_t routed = output.board ? absoluteCode(camera, code) : code;
                EXPECT_EQ(writes(), pair(output, camera, selectCode(camera, routed), inverted(routed)))
                    << output.id << " code " << code << " camera " << camera;
                for (std::uint32_t reader : cameras(*this)) {
                    if (output.board) {
                        EXPECT_EQ(get(output.id, reader), routed) << output.id << " code " << code;
                    } else if (reader == camera) {
                        EXPECT_EQ(get(output.id, reader), code) << output.id << " code " << code;
                    }
                }
            }
        }
    }
}

TEST_P(OutputRouting, EachOutputWritesItsOwnRegisterPair) {
    // Generator 0 of the camera of role 2 (CAM_C, or the last camera of a design with fewer).
    const std::uint32_t owner = camera(2);
    for (std::uint32_t camera : {camera(1), camera(3)}) {
        for (const Output& output : outputs(camera)) {
            clearJournal();
            ASSERT_EQ(set(output.id, kNotBase[owner], camera), 0) << output.id;  // CAM_C_NOT_PULSEGEN0
            EXPECT_EQ(writes(), pair(output, camera, kSelectBase[owner], 1)) << output.id;
            clearJournal();
            ASSERT_EQ(set(output.id, kPlainBase[owner], camera), 0) << output.id;  // CAM_C_PULSEGEN0
            EXPECT_EQ(writes(), pair(output, camera, kSelectBase[owner], 0)) << output.id;
            // The generators of a camera the design lacks: no output routes them.
            for (std::uint32_t missing = cameraCount(); missing < kFamilyCameras; ++missing) {
                for (std::int32_t code : {kPlainBase[missing], kNotBase[missing] + 3}) {
                    clearJournal();
                    EXPECT_EQ(set(output.id, code, camera), kInvalidValue) << output.id << " code " << code;
                    EXPECT_TRUE(writes().empty()) << output.id << " code " << code;
                    EXPECT_EQ(get(output.id, camera), kPlainBase[owner]) << output.id << " code " << code;
                }
            }
        }
    }
}

TEST_P(OutputRouting, RelativeCodesFollowTheCameraTheyAreSetThrough) {
    // A relative code names generator k of the camera of the role: select code
    // kSelectBase + k of that camera; read back as it is through a camera
    // output, as that camera's absolute code through a board output. The
    // other codes select and read back as written.
    constexpr std::int32_t kSignal = -1;
    const struct {
        std::int32_t id;
        std::int32_t code;
        std::uint32_t role;
        std::int32_t generator;  // k, or kSignal
        std::uint32_t select;    // of a signal
        std::uint32_t invert;
        std::int32_t readBack;   // of a signal; through every camera for board outputs, else through the camera
    } cases[] = {
        {FG_TRIGGEROUT_SELECT_GPO_0, 2, 2, 2, 0, 0, 0},            // PULSEGEN2 through camera C: 23, read 70
        {FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + 1, 7, 3, 1, 0, 1, 0},  // NOT_PULSEGEN1 through camera D: 26, read 81
        {FG_TRIGGERCAMERA_GPO0 + 3, 6, 1, 0, 0, 1, 0},             // NOT_PULSEGEN0 on camera B: 4, kept relative
        {FG_TRIGGERCAMERA_OUT_SELECT, 6, 2, 0, 0, 1, 0},           // NOT_PULSEGEN0 on camera C: 21, read 6
        {FG_TRIGGEROUT_SELECT_GPO_0 + 4, 6, 2, 0, 0, 1, 0},        // the same as a board GPO: 21, read 76
        {FG_TRIGGEROUT_SELECT_GPO_0 + 7, 5, 0, kSignal, kVccSelect, 1, kVcc},  // VCC
        {FG_TRIGGEROUT_SELECT_GPO_0 + 6, 4, 0, kSignal, kVccSelect, 0, 4},     // GND
    };
    for (const auto& c : cases) {
        const std::uint32_t camera = this->camera(c.role);
        Output output{};
        for (const Output& o : outputs(camera)) {
            if (o.id == c.id) output = o;
        }
        std::uint32_t select = c.select;
        std::int32_t readBack = c.readBack;
        if (c.generator != kSignal) {
            select = kSelectBase[camera] + static_cast<std::uint32_t>(c.generator);
            readBack = output.board ? (c.invert ? kNotBase : kPlainBase)[camera] + c.generator : c.code;
        }
        clearJournal();
        ASSERT_EQ(set(c.id, c.code, camera), 0) << c.id;
        EXPECT_EQ(writes(), pair(output, camera, select, c.invert)) << c.id;
        for (std::uint32_t reader : cameras(*this)) {
            if (output.board || reader == camera) {
                EXPECT_EQ(get(c.id, reader), readBack) << c.id;
            }
        }
    }
}

TEST_P(OutputRouting, BoardOutputsKeepTheLastCallWhicheverCameraItCameThrough) {
    const std::int32_t gpo1 = FG_TRIGGEROUT_SELECT_GPO_0 + 1;
    const std::uint32_t last = camera(3);
    ASSERT_EQ(set(gpo1, 1, 0), 0);     // PULSEGEN1 of camera A: 51
    ASSERT_EQ(set(gpo1, 1, last), 0);  // PULSEGEN1 of camera D: 73
    for (std::uint32_t camera : cameras(*this)) EXPECT_EQ(get(gpo1, camera), kPlainBase[last] + 1);
    EXPECT_EQ(peek(trig("TriggerOutput_SelectOutput_Select1_Select_Select_Value")), kSelectBase[last] + 1);  // 26
}

TEST_P(OutputRouting, CodesOutsideTheListChangeNothingWhateverTheThrowFlag) {
    BRIX_SKIP_ON_ONE_CAMERA();
    ASSERT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 2, 12, 1), 0);
    ASSERT_EQ(set(FG_TRIGGERCAMERA_GPO0, 41, 1), 0);
    clearJournal();
    std::vector<std::int32_t> refused = {18, 19, 28, 29, 34, 39, 44, 49, 58, 59, 84, -1, 1000};
    // and the generators of the cameras the design lacks
    for (std::int32_t code = 0; code <= 85; ++code) {
        if (generatorOwner(code) < kFamilyCameras && generatorOwner(code) >= cameraCount()) refused.push_back(code);
    }
    for (std::int32_t code : refused) {
        EXPECT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 2, code, 1), kInvalidValue) << code;
        EXPECT_EQ(set(FG_TRIGGERCAMERA_GPO0, code, 1), kInvalidValue) << code;
    }
    EXPECT_TRUE(writes().empty());
    for (std::uint32_t camera : cameras(*this)) EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_GPO_0 + 2, camera), 12);
    EXPECT_EQ(get(FG_TRIGGERCAMERA_GPO0, 1), 41);
}

TEST_P(OutputRouting, FailedInvertWriteKeepsTheSelectAndRestoresOnlyTheCameraValue) {
    const std::uint32_t camera = this->camera(2);
    const std::string invert = trig("TriggerOutput_SelectOutput_Select3_Polarity_Invert");
    const std::string cameraInvert = cameraControl(camera, "Select5") + "Polarity_Invert";
    ASSERT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 3, 10, camera), 0);
    ASSERT_EQ(set(FG_TRIGGERCAMERA_GPO0 + 5, 10, camera), 0);
    simboard_failRegister(invert.c_str(), SIM_OP_SET, -2075);
    simboard_failRegister(cameraInvert.c_str(), SIM_OP_SET, -2075);
    clearJournal();
    EXPECT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 3, 61, camera), -2075);
    EXPECT_EQ(set(FG_TRIGGERCAMERA_GPO0 + 5, 61, camera), -2075);
    simboard_clearFaults();
    const std::vector<std::string> written = writes();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], access(trig("TriggerOutput_SelectOutput_Select3_Select_Select_Value"), camera, "1"));
    EXPECT_EQ(written[2], access(cameraControl(camera, "Select5") + "Select_Select_Value", camera, "1"));
    // The board's code is not rolled back; the camera's cached code is.
    EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_GPO_0 + 3, 0), 61);
    EXPECT_EQ(get(FG_TRIGGERCAMERA_GPO0 + 5, camera), 10);
}

TEST_P(OutputRouting, OutputEventSelectChoosesOneOfFourGenerators) {
    for (std::uint32_t camera : cameras(*this)) {
        for (std::int32_t generator = 0; generator < 4; ++generator) {
            clearJournal();
            ASSERT_EQ(set(FG_TRIGGER_OUTPUT_EVENT_SELECT, generator, camera), 0);
            EXPECT_EQ(writes(), std::vector<std::string>{access(triggerCam(camera, "OutputEvent_Select_Select"), camera,
                                                                std::to_string(generator))});
            EXPECT_EQ(get(FG_TRIGGER_OUTPUT_EVENT_SELECT, camera), generator);
        }
        clearJournal();
        EXPECT_EQ(set(FG_TRIGGER_OUTPUT_EVENT_SELECT, 4, camera), kInvalidValue);
        EXPECT_EQ(set(FG_TRIGGER_OUTPUT_EVENT_SELECT, -1, camera), kInvalidValue);
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(get(FG_TRIGGER_OUTPUT_EVENT_SELECT, camera), 3);
    }
}

// ---- start-up ------------------------------------------------------------------------------

// The board's start routing with `cameras` cameras: GPO n and front GPO n each
// the inverted generator 0 of camera n (CAM_A..D_NOT_PULSEGEN0), VCC where the
// design has no camera n. Four cameras: 60, 64, 76, 80, 5, 5, 5, 5, 60, 64.
// The board's start routing: the design's own (a design value), else the
// family's for `cameras` cameras.
std::vector<std::int32_t> startRouting(std::uint32_t cameras, const char* designStart) {
    std::vector<std::int32_t> codes;
    if (designStart != nullptr && *designStart != '\0') {
        std::stringstream list(designStart);
        std::string code;
        while (std::getline(list, code, ',')) codes.push_back(std::stoi(code));
        return codes;
    }
    for (std::uint32_t n = 0; n < 8; ++n) codes.push_back(n < cameras && n < kFamilyCameras ? kNotBase[n] : kVcc);
    for (std::uint32_t n = 0; n < 2; ++n) codes.push_back(n < cameras ? kNotBase[n] : kVcc);
    return codes;
}

TEST_P(OutputRouting, AfterStartUpEveryCameraAnswersTheBoardsStartRouting) {
    for (std::uint32_t camera : cameras(*this)) {
        std::vector<std::int32_t> read;
        for (int k = 0; k < 8; ++k) read.push_back(get(FG_TRIGGEROUT_SELECT_GPO_0 + k, camera));
        for (int k = 0; k < 2; ++k) read.push_back(get(FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + k, camera));
        EXPECT_EQ(read, startRouting(cameraCount(), values().boardOutputStart)) << camera;
    }
}

class OutputRoutingWithDefaults : public AppletTest {
protected:
    int startFlags() const override { return 0; }
};

// The board outputs carry the start routing: in the family's, GPO n and
// front GPO n of camera n its generator 0 inverted and the other board
// outputs, those of cameras the design lacks among them, VCC (select 20,
// inverted), as every camera answers. A code of the camera's own generators
// is written for every camera in turn, so the last camera's stays.
TEST_P(OutputRoutingWithDefaults, TheGposCarryGeneratorZeroOfEachCameraInverted) {
    const std::string stem = trig("TriggerOutput_SelectOutput_Select");
    const std::string frontStem = trig("TriggerOutput_SelectFrontOutput_Select");
    ASSERT_TRUE(simboard_wasWritten(kBoard, (stem + "0_Select_Select_Value").c_str()))
        << "start-up wrote no output routing";
    const std::vector<std::int32_t> start = startRouting(cameraCount(), values().boardOutputStart);
    ASSERT_EQ(start.size(), 10u);
    for (std::uint32_t k = 0; k < 10; ++k) {
        const std::string output = k < 8 ? stem + std::to_string(k) : frontStem + std::to_string(k - 8);
        ASSERT_TRUE(simboard_wasWritten(kBoard, (output + "_Select_Select_Value").c_str())) << output;
        EXPECT_EQ(peek(output + "_Select_Select_Value"), selectCode(cameraCount() - 1, start[k])) << output;
        EXPECT_EQ(peek(output + "_Polarity_Invert"), inverted(start[k])) << output;
    }
    // Every camera answers the board's code: the last camera's generator for a
    // code of the camera's own.
    const std::uint32_t last = cameraCount() - 1;
    for (std::uint32_t camera : cameras(*this)) {
        for (int k = 0; k < 8; ++k) EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_GPO_0 + k, camera), absoluteCode(last, start[k]));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + k, camera), absoluteCode(last, start[8 + k]));
        }
    }
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger_io, OutputRouting);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger_io, OutputRoutingWithDefaults);

}  // namespace
}  // namespace triggerio
