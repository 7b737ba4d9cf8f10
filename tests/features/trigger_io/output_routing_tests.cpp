// Trigger output routing of a design through the exports: every source code
// on every camera against the routing rules (select code and polarity
// written as a register pair), relative generator codes on camera and board
// outputs, the board-wide codes shared by all cameras, refusals, failed
// writes and the start-up routing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "trigger_io_names.h"

namespace triggerio {
namespace {

constexpr std::int32_t FG_TRIGGERCAMERA_GPO0 = 200330, FG_TRIGGERCAMERA_OUT_SELECT = 200338,
                       FG_TRIGGEROUT_SELECT_GPO_0 = 200384, FG_TRIGGEROUT_SELECT_FRONT_GPO_0 = 200392,
                       FG_TRIGGER_OUTPUT_EVENT_SELECT = 300242;

// ---- the routing rules, written out independently of the applet's tables ------------------

// Generators 0-3 of cameras A-D: plain codes, NOT codes, select codes.
constexpr std::int32_t kPlainBase[4] = {50, 54, 68, 72};
constexpr std::int32_t kNotBase[4] = {60, 64, 76, 80};
constexpr std::uint32_t kSelectBase[4] = {0, 4, 21, 25};

bool in(std::int32_t c, std::int32_t first, std::int32_t last) { return c >= first && c <= last; }

bool isSourceCode(std::int32_t c) {
    return c == 4 || c == 5 || in(c, 0, 3) || in(c, 6, 9) || in(c, 10, 17) || in(c, 20, 27) || in(c, 30, 33) ||
           in(c, 40, 43) || in(c, 50, 57) || in(c, 60, 83);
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
    for (std::uint32_t owner = 0; owner < 4; ++owner) {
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
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        const std::vector<Output> all = outputs(camera);
        // the trigger output, a camera-control output, a GPO and a front GPO
        for (const Output& output : {all[0], all[4], all[14], all[18]}) {
            for (std::int32_t code = -1; code <= 85; ++code) {
                clearJournal();
                const int result = set(output.id, code, camera);
                if (!isSourceCode(code)) {
                    EXPECT_EQ(result, kInvalidValue) << output.id << " code " << code;
                    EXPECT_TRUE(writes().empty());
                    continue;
                }
                ASSERT_EQ(result, 0) << output.id << " code " << code << " camera " << camera;
                // Camera outputs use a relative code as it is; board outputs make it absolute.
                const std::int32_t routed = output.board ? absoluteCode(camera, code) : code;
                EXPECT_EQ(writes(), pair(output, camera, selectCode(camera, routed), inverted(routed)))
                    << output.id << " code " << code << " camera " << camera;
                for (std::uint32_t reader = 0; reader < 4; ++reader) {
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
    for (std::uint32_t camera : {1u, 3u}) {
        for (const Output& output : outputs(camera)) {
            clearJournal();
            ASSERT_EQ(set(output.id, 76, camera), 0) << output.id;  // CAM_C_NOT_PULSEGEN0
            EXPECT_EQ(writes(), pair(output, camera, 21, 1)) << output.id;
            clearJournal();
            ASSERT_EQ(set(output.id, 68, camera), 0) << output.id;  // CAM_C_PULSEGEN0
            EXPECT_EQ(writes(), pair(output, camera, 21, 0)) << output.id;
        }
    }
}

TEST_P(OutputRouting, RelativeCodesFollowTheCameraTheyAreSetThrough) {
    const struct {
        std::int32_t id;
        std::int32_t code;
        std::uint32_t camera;
        std::uint32_t select;
        std::uint32_t invert;
        std::int32_t readBack;  // through every camera for board outputs, else through the camera
    } cases[] = {
        {FG_TRIGGEROUT_SELECT_GPO_0, 2, 2, 23, 0, 70},           // PULSEGEN2 through camera C
        {FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + 1, 7, 3, 26, 1, 81},  // NOT_PULSEGEN1 through camera D
        {FG_TRIGGERCAMERA_GPO0 + 3, 6, 1, 4, 1, 6},              // NOT_PULSEGEN0 on camera B, kept relative
        {FG_TRIGGERCAMERA_OUT_SELECT, 6, 2, 21, 1, 6},           // NOT_PULSEGEN0 on camera C
        {FG_TRIGGEROUT_SELECT_GPO_0 + 4, 6, 2, 21, 1, 76},        // the same as a board GPO
        {FG_TRIGGEROUT_SELECT_GPO_0 + 7, 5, 0, 20, 1, 5},         // VCC
        {FG_TRIGGEROUT_SELECT_GPO_0 + 6, 4, 0, 20, 0, 4},         // GND
    };
    for (const auto& c : cases) {
        Output output{};
        for (const Output& o : outputs(c.camera)) {
            if (o.id == c.id) output = o;
        }
        clearJournal();
        ASSERT_EQ(set(c.id, c.code, c.camera), 0) << c.id;
        EXPECT_EQ(writes(), pair(output, c.camera, c.select, c.invert)) << c.id;
        for (std::uint32_t reader = 0; reader < 4; ++reader) {
            if (output.board || reader == c.camera) {
                EXPECT_EQ(get(c.id, reader), c.readBack) << c.id;
            }
        }
    }
}

TEST_P(OutputRouting, BoardOutputsKeepTheLastCallWhicheverCameraItCameThrough) {
    const std::int32_t gpo1 = FG_TRIGGEROUT_SELECT_GPO_0 + 1;
    ASSERT_EQ(set(gpo1, 1, 0), 0);  // PULSEGEN1 of camera A: 51
    ASSERT_EQ(set(gpo1, 1, 3), 0);  // PULSEGEN1 of camera D: 73
    for (std::uint32_t camera = 0; camera < 4; ++camera) EXPECT_EQ(get(gpo1, camera), 73);
    EXPECT_EQ(peek(trig("TriggerOutput_SelectOutput_Select1_Select_Select_Value")), 26u);
}

TEST_P(OutputRouting, CodesOutsideTheListChangeNothingWhateverTheThrowFlag) {
    ASSERT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 2, 12, 1), 0);
    ASSERT_EQ(set(FG_TRIGGERCAMERA_GPO0, 41, 1), 0);
    clearJournal();
    for (std::int32_t code : {18, 19, 28, 29, 34, 39, 44, 49, 58, 59, 84, -1, 1000}) {
        EXPECT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 2, code, 1), kInvalidValue) << code;
        EXPECT_EQ(set(FG_TRIGGERCAMERA_GPO0, code, 1), kInvalidValue) << code;
    }
    EXPECT_TRUE(writes().empty());
    for (std::uint32_t camera = 0; camera < 4; ++camera) EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_GPO_0 + 2, camera), 12);
    EXPECT_EQ(get(FG_TRIGGERCAMERA_GPO0, 1), 41);
}

TEST_P(OutputRouting, FailedInvertWriteKeepsTheSelectAndRestoresOnlyTheCameraValue) {
    const std::string invert = trig("TriggerOutput_SelectOutput_Select3_Polarity_Invert");
    const std::string cameraInvert = cameraControl(2, "Select5") + "Polarity_Invert";
    ASSERT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 3, 10, 2), 0);
    ASSERT_EQ(set(FG_TRIGGERCAMERA_GPO0 + 5, 10, 2), 0);
    simboard_failRegister(invert.c_str(), SIM_OP_SET, -2075);
    simboard_failRegister(cameraInvert.c_str(), SIM_OP_SET, -2075);
    clearJournal();
    EXPECT_EQ(set(FG_TRIGGEROUT_SELECT_GPO_0 + 3, 61, 2), -2075);
    EXPECT_EQ(set(FG_TRIGGERCAMERA_GPO0 + 5, 61, 2), -2075);
    simboard_clearFaults();
    const std::vector<std::string> written = writes();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], access(trig("TriggerOutput_SelectOutput_Select3_Select_Select_Value"), 2, "1"));
    EXPECT_EQ(written[2], access(cameraControl(2, "Select5") + "Select_Select_Value", 2, "1"));
    // The board's code is not rolled back; the camera's cached code is.
    EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_GPO_0 + 3, 0), 61);
    EXPECT_EQ(get(FG_TRIGGERCAMERA_GPO0 + 5, 2), 10);
}

TEST_P(OutputRouting, OutputEventSelectChoosesOneOfFourGenerators) {
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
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

constexpr std::int32_t kStartRouting[10] = {60, 64, 76, 80, 5, 5, 5, 5, 60, 64};


TEST_P(OutputRouting, AfterStartUpEveryCameraAnswersTheBoardsStartRouting) {
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        std::vector<std::int32_t> read;
        for (int k = 0; k < 8; ++k) read.push_back(get(FG_TRIGGEROUT_SELECT_GPO_0 + k, camera));
        for (int k = 0; k < 2; ++k) read.push_back(get(FG_TRIGGEROUT_SELECT_FRONT_GPO_0 + k, camera));
        EXPECT_EQ(read, std::vector<std::int32_t>(std::begin(kStartRouting), std::end(kStartRouting))) << camera;
    }
}

class OutputRoutingWithDefaults : public AppletTest {
protected:
    int startFlags() const override { return 0; }
};

TEST_P(OutputRoutingWithDefaults, TheGposCarryGeneratorZeroOfEachCameraInverted) {
    const std::string stem = trig("TriggerOutput_SelectOutput_Select");
    ASSERT_TRUE(simboard_wasWritten(kBoard, (stem + "0_Select_Select_Value").c_str()))
        << "start-up wrote no output routing";
    const std::uint64_t selects[4] = {0, 4, 21, 25};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(peek(stem + std::to_string(k) + "_Select_Select_Value"), selects[k]) << k;
        EXPECT_EQ(peek(stem + std::to_string(k) + "_Polarity_Invert"), 1u) << k;
    }
    for (std::uint32_t camera = 0; camera < 4; ++camera) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(get(FG_TRIGGEROUT_SELECT_GPO_0 + k, camera), kStartRouting[k]);
    }
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger_io, OutputRouting);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(trigger_io, OutputRoutingWithDefaults);

}  // namespace
}  // namespace triggerio
