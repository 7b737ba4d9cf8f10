// The set and get paths of a design driven from outside through the exports on
// the simulated board: routing by identifier band and DMA index, refusals and
// their log lines, the number of processes, the inner handle's own
// parameters, parameter descriptions, handed-out texts and their release, and
// the raw register road.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "journal.h"
#include "simboard.h"
#include "started_applet.h"

namespace {

using namespace brix::test;
namespace platform = brix::templates::platform;

constexpr int kTypeInt = 2, kTypeUInt64 = 4, kTypeDouble = 5, kTypeText = 6, kTypeTextPointer = 22;

// Sets an environment variable for one scope (null: unset) and restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        std::string old;
        if (platform::getEnvironment(name, old)) old_ = old;
        platform::setEnvironment(name, value);
    }
    ~ScopedEnvironment() { platform::setEnvironment(name_.c_str(), old_ ? old_->c_str() : nullptr); }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A started applet (defaults skipped) with its log; the journal keeps the start-up.
class Dispatch : public AppletTest {
protected:
    void SetUp() override { ASSERT_TRUE(start(startFlags())); }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const LogLine& line : installed().lines(4)) texts.push_back(line.message);
        return texts;
    }
};

// ---- refusals ---------------------------------------------------------------------------------

TEST_P(Dispatch, ReadOnlyParametersAreRefusedByNameOnEveryCamera) {
    const struct {
        std::int32_t id;
        const char* name;
    } cases[] = {{2000, "FG_CAMSTATUS"},        {3070, "FG_NR_OF_PROCESSES"}, {3050, "FG_NR_OF_DMAS"},
                 {24114, "FG_PARAM_DESCR"},     {24010, "FG_APPLET_ID"},      {300008, "FG_LUT_OUT_BITS"},
                 {900012, "FG_DEBUGREADY"}};
    const std::int32_t value = 1;
    for (const auto& c : cases) {
        for (std::int32_t dma : {0, static_cast<std::int32_t>(camera(2))}) {
            const std::size_t before = messages().size();
            EXPECT_EQ(setRaw(c.id, &value, dma, kTypeInt), -12) << c.name;
            EXPECT_EQ(lastError(), -12);
            const std::vector<std::string> now = messages();
            ASSERT_EQ(now.size(), before + 1) << c.name;
            EXPECT_EQ(now.back(), std::string("trying to set read-only SDK parameter '") + c.name + "' on process " +
                                      std::to_string(dma) + "!");
        }
    }
}

TEST_P(Dispatch, UnknownIdentifiersAreRefusedWithTheirNumber) {
    const std::int32_t value = 1;
    const struct {
        std::int32_t id;
        std::int32_t dma;
    } cases[] = {{13020, 0}, {0, 1}, {-5, 3}, {1000000, 2}, {2000000, 0}, {1000001, 1}};  // DRA_ band while off
    for (const auto& c : cases) {
        const std::int32_t dma = static_cast<std::int32_t>(camera(static_cast<std::uint32_t>(c.dma)));  // by role
        EXPECT_EQ(setRaw(c.id, &value, dma, kTypeInt), -2070) << c.id;
        EXPECT_EQ(messages().back(), "trying to set unknown SDK parameter '" + std::to_string(c.id) + "' on process " +
                                         std::to_string(dma) + "!");
        std::int32_t out = 0;
        EXPECT_EQ(getRaw(c.id, &out, dma, kTypeInt), -2070) << c.id;
        EXPECT_EQ(lastError(), -2070);
        EXPECT_EQ(messages().back(), "trying to get unknown SDK parameter '" + std::to_string(c.id) + "' on process " +
                                         std::to_string(dma) + "!");
    }
}

TEST_P(Dispatch, DmaIndexWithoutProcessIsRefusedSilently) {
    const std::int32_t value = 1;
    std::int32_t out = 0;
    // the first index past the design's cameras, one further, and -1
    for (std::int32_t dma : {static_cast<std::int32_t>(cameraCount()), 7, -1}) {
        const std::size_t before = messages().size();
        for (std::int32_t id : {100, 2000, 13020, 3050, 24114}) {
            EXPECT_EQ(setRaw(id, &value, dma, kTypeInt), -2070) << id << " dma " << dma;
            EXPECT_EQ(getRaw(id, &out, dma, kTypeInt), -2070) << id << " dma " << dma;
        }
        EXPECT_EQ(messages().size(), before);
    }
}

TEST_P(Dispatch, NullValueIsRefusedBeforeAnyRoad) {
    for (std::int32_t id : {100, 13020, 1500000, 2000600}) {
        EXPECT_EQ(setRaw(id, nullptr, 0, kTypeInt), -2070) << id;
        EXPECT_EQ(getRaw(id, nullptr, 0, kTypeInt), -2070) << id;
        EXPECT_EQ(lastError(), -2070);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_P(Dispatch, ASuccessClearsTheLastError) {
    const std::int32_t value = 1;
    EXPECT_EQ(setRaw(2000, &value, 0, kTypeInt), -12);
    std::int32_t processes = 0;
    EXPECT_EQ(getRaw(3070, &processes, 0, kTypeInt), 0);
    EXPECT_EQ(lastError(), 0);
}

// ---- answered by the dispatcher and the inner handle ---------------------------------------------

TEST_P(Dispatch, NumberOfProcessesOnAnyDmaIndex) {
    for (std::int32_t dma : {0, static_cast<std::int32_t>(lastCamera()), 7, -1}) {
        std::int32_t processes = -1;
        EXPECT_EQ(getRaw(3070, &processes, dma, kTypeInt), 0) << dma;
        EXPECT_EQ(processes, static_cast<std::int32_t>(cameraCount())) << dma;  // as Info answers it
    }
}

TEST_P(Dispatch, InnerHandleParametersAreForwardedWithTheCallersArguments) {
    BRIX_SKIP_ON_ONE_CAMERA();
    for (std::int32_t dma : {0, static_cast<std::int32_t>(lastCamera())}) {
        std::int32_t port = -1;
        EXPECT_EQ(getRaw(3080, &port, dma, kTypeInt), 0);  // FG_DMA_PORT: the inner handle answers the DMA index asked with
        EXPECT_EQ(port, dma);
    }
    std::int32_t dmas = -1;
    EXPECT_EQ(getRaw(3050, &dmas, 1, kTypeInt), 0);
    std::int32_t direct = -2;
    EXPECT_EQ(getRaw(2000000 + 3050, &direct, 1, kTypeInt), 0);
    EXPECT_EQ(dmas, direct);
    // An error of the inner handle becomes the result and the last error.
    simboard_failCall("Fg_getParameterWithType", -77, -77);
    EXPECT_EQ(getRaw(3050, &dmas, 0, kTypeInt), -77);
    EXPECT_EQ(lastError(), -77);
    simboard_clearFaults();
}

TEST_P(Dispatch, DirectQxIdentifiersReachTheInnerHandleMinusTwoMillion) {
    // FG_SIM_CLOCK (96002) is the inner handle's own; the applet knows no such parameter.
    const double clock = 250.5;
    EXPECT_EQ(setRaw(2000000 + 96002, &clock, 0, kTypeDouble), 0);
    double read = 0.0;
    EXPECT_EQ(getRaw(2000000 + 96002, &read, 0, kTypeDouble), 0);
    EXPECT_EQ(read, 250.5);
    EXPECT_EQ(setRaw(96002, &clock, 0, kTypeDouble), -2070);  // without the offset: not a parameter of the applet
    // The inner handle's refusal comes back unchanged and is not logged by the applet.
    const std::size_t before = messages().size();
    const int refused = setRaw(2000000 + 123456, &clock, 0, kTypeDouble);
    EXPECT_NE(refused, 0);
    EXPECT_EQ(lastError(), refused);
    EXPECT_EQ(messages().size(), before);
}

// ---- descriptions and handed-out texts ---------------------------------------------------------------

TEST_P(Dispatch, ParameterDescriptionsByNameInTheCallersBuffer) {
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"FG_PIXELFORMAT", "Camera pixel format according to Pixel Format Naming Convention (PFNC)."},
        {"FG_NR_OF_DMAS", ""},
        {"FG_PARAM_DESCR", "-"},
        {"FG_WIDHT", "-"},
        {"", "-"},
    };
    for (const auto& c : cases) {
        for (std::int32_t dma : {0, static_cast<std::int32_t>(lastCamera())}) {
            char buffer[1024] = {};
            std::strcpy(buffer, c.name);
            EXPECT_EQ(getRaw(24114, buffer, dma, kTypeText), 0) << c.name;
            EXPECT_EQ(std::string(buffer), c.expected) << c.name;
        }
    }
}

TEST_P(Dispatch, HandedOutTextIsFreedExactlyOnce) {
    union {
        char name[64];
        char* copy;
    } request = {};
    std::strcpy(request.name, "FG_PIXELFORMAT");
    const std::uint32_t n = camera(2);  // camera 2, or the last of a design with fewer
    ASSERT_EQ(getRaw(24114, &request, n, kTypeTextPointer), 0);
    char* copy = request.copy;
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Camera pixel format according to Pixel Format Naming Convention (PFNC).");
    // A second request hands out another copy.
    std::strcpy(request.name, "FG_NR_OF_DMAS");
    ASSERT_EQ(getRaw(24114, &request, 0, kTypeTextPointer), 0);
    char* empty = request.copy;
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty, copy);
    EXPECT_STREQ(empty, "");

    EXPECT_EQ(host().Fg_freeParameterStringWithType(record(), 24114, copy, n, kTypeText), -2078);  // wrong type: kept
    EXPECT_STREQ(copy, "Camera pixel format according to Pixel Format Naming Convention (PFNC).");
    EXPECT_EQ(host().Fg_freeParameterStringWithType(record(), 24114, copy, n, kTypeTextPointer), 0);
    EXPECT_EQ(host().Fg_freeParameterStringWithType(record(), 24114, copy, n, kTypeTextPointer), -2070);
    EXPECT_EQ(lastError(), -2070);
    // `empty` is left for the object to free when the grabber goes (checked by the sanitizer).
}

// ---- the raw register road -------------------------------------------------------------------------------

class DirectRegisters : public Dispatch {
protected:
    void SetUp() override {
        dra = std::make_unique<ScopedEnvironment>("BRIX_ENABLE_DRA", "1");
        Dispatch::SetUp();
    }
    // The identifier of a register's DRA_ parameter.
    std::int32_t draId(const char* name) {
        return host().Fg_getParameterIdByName(record(), (std::string("DRA_") + name).c_str());
    }
    std::unique_ptr<ScopedEnvironment> dra;
};

TEST_P(DirectRegisters, NarrowRegistersGetHighWordZeroWideOnesBothWords) {
    BRIX_SKIP_ON_ONE_CAMERA();
    const struct {
        std::string name;  // a pattern (DesignShape::expand)
        std::uint64_t expected;
    } cases[] = {
        {"Device1_Process{c2}_Buffer_0_XOffset", 0x5u},
        {triggerPattern("TriggerCam1_PulseFormGenerators_PulseFormGenerator3_Width_Width"), 0x300000005ull},
    };
    for (const auto& row : cases) {
        const std::string name = expand(row.name);
        const struct {
            const char* name;
            std::uint64_t expected;
        } c{name.c_str(), row.expected};
        const std::int32_t id = draId(c.name);
        ASSERT_GT(id, 1000000) << c.name;
        const std::uint32_t words[2] = {5, 3};  // eight bytes in the caller's buffer
        const std::uint32_t journalStart = simboard_journalCount();
        EXPECT_EQ(setRaw(id, words, 0, kTypeUInt64), 0) << c.name;
        const std::vector<JournalEntry> writes = journalOf(SIM_SOURCE_BRIXHW, SIM_OP_SET, journalStart);
        ASSERT_EQ(writes.size(), 1u) << c.name;
        EXPECT_EQ(writes[0].id, id - 1000000);
        std::uint64_t stored = 0;
        ASSERT_EQ(simboard_peekInt(kBoard, c.name, &stored), 0);
        EXPECT_EQ(stored, c.expected) << c.name;

        std::uint32_t back[2] = {0xAAAAAAAAu, 0xAAAAAAAAu};
        EXPECT_EQ(getRaw(id, back, 0, kTypeInt), 0);  // the value type is not looked at on this road
        EXPECT_EQ(back[0], 5u);
        EXPECT_EQ(back[1], c.expected > 0xFFFFFFFFu ? 3u : 0xAAAAAAAAu) << "a narrow read writes four bytes";
    }
}

BRIX_INSTANTIATE_FOR_DESIGNS_WITH(dispatch, Dispatch);
BRIX_INSTANTIATE_FOR_DESIGNS_WITH(dispatch, DirectRegisters);

}  // namespace
