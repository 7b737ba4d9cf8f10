// The Kavra01 per-camera parameter cache and its field table.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "designs/area/kavra01/design_traits.h"

namespace {

using namespace brix::wrapper;
using kavra01::CameraCacheField;
using kavra01::CameraParameterCache;
using kavra01::cameraCacheFields;

// Builds a cache holding the constructor's defaults, owned by the caller. The tests check the
// field table first, then use its rows as the way into such caches: a row is found by id or name,
// its kind decides which getter, setter or lut() call applies, and the result is compared with the
// named member or with a second, untouched cache. changeField and sameValue do this for all five
// kinds, so a new kind needs a case in both.
std::unique_ptr<CameraParameterCache> freshCache() { return std::make_unique<CameraParameterCache>(); }

TEST(CameraParameterCache, HasTheFieldsOfTheDesign) {
    const auto& fields = cameraCacheFields();
    EXPECT_EQ(fields.size(), 107u);
    std::map<CacheFieldKind, int> kinds;
    std::set<std::int32_t> ids;
    std::set<std::string> names;
    int atStartup = 0;
    for (const CameraCacheField& field : fields) {
        ++kinds[field.kind];
        // insert answers false for a repeated id, which would leave find with two rows to choose
        // from. Names are held to the same rule for findByName.
        EXPECT_TRUE(ids.insert(field.id).second) << field.name;
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        atStartup += field.appliedAtStartup ? 1 : 0;
        // Exactly the member of the field's kind is set.
        const int members = (field.int32Field != nullptr) + (field.uint64Field != nullptr) +
                            (field.doubleField != nullptr) + (field.textField != nullptr) +
                            (field.lutField != nullptr);
        EXPECT_EQ(members, 1) << field.name;
    }
    // The counts add up to the table: 80 + 1 + 19 + 4 + 3 = 107. A new field changes its kind's
    // count, the total above and, if start-up applies it, the 79 below.
    EXPECT_EQ(kinds[CacheFieldKind::Int32], 80);
    EXPECT_EQ(kinds[CacheFieldKind::UInt64], 1);
    EXPECT_EQ(kinds[CacheFieldKind::Double], 19);
    EXPECT_EQ(kinds[CacheFieldKind::Text], 4);
    EXPECT_EQ(kinds[CacheFieldKind::Lut], 3);
    EXPECT_EQ(atStartup, 79);
    EXPECT_STREQ(fields[0].name, "FG_TIMEOUT");
    EXPECT_STREQ(fields[106].name, "FG_TRIGGER_OUTPUT_EVENT_SELECT");
}

TEST(CameraParameterCache, StartUpLeavesOutExactlyTheFieldsItDoesNotWrite) {
    const std::set<std::string> notWritten = {
        "FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGINSERT", "FG_DEBUGWRITEPIXEL", "FG_DEBUGWRITEFLAG",
        "FG_DEBUGOUTENABLE", "FG_DEBUGSAVECONFIG", "FG_CAMERASIMULATOR_WIDTH", "FG_CAMERASIMULATOR_LINE_GAP",
        "FG_CAMERASIMULATOR_HEIGHT", "FG_CAMERASIMULATOR_FRAME_GAP", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
        "FG_CAMERASIMULATOR_LINERATE", "FG_CAMERASIMULATOR_FRAMERATE", "FG_LUT_VALUE_RED", "FG_LUT_VALUE_GREEN",
        "FG_LUT_VALUE_BLUE", "FG_LUT_CUSTOM_FILE", "FG_LUT_SAVE_FILE", "FG_PROCESSING_OFFSET",
        "FG_PROCESSING_GAIN", "FG_PROCESSING_GAMMA", "FG_PROCESSING_INVERT",
        "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "FG_SENDSOFTWARETRIGGER",
        "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR",
        "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR"};
    // A set drops repeated names silently, so the size is checked first. 28 names left out and 79
    // applied make the 107 fields.
    ASSERT_EQ(notWritten.size(), 28u);
    for (const CameraCacheField& field : cameraCacheFields()) {
        EXPECT_EQ(field.appliedAtStartup, notWritten.count(field.name) == 0) << field.name;
    }
}

// ---- defaults of a fresh cache ----------------------------------------------------------
struct DefaultCase {
    std::int32_t id;
    const char* name;
    CacheFieldKind kind;
    // A double holds every 32-bit integer exactly, so one column serves three kinds. A UInt64
    // default above 2 to the power of 53 might not survive the cast back. Text and Lut rows do not
    // use it.
    double number;  // Int32, UInt64 and Double defaults
};

const DefaultCase kDefaults[] = {
    {600, "FG_TIMEOUT", CacheFieldKind::Int32, 1000000},
    {200368, "FG_PIXELFORMAT", CacheFieldKind::Int32, 785},
    {900003, "FG_DEBUGINSERT", CacheFieldKind::Int32, 1},
    {900010, "FG_DEBUGWRITEPIXEL", CacheFieldKind::UInt64, 0},
    {100, "FG_WIDTH", CacheFieldKind::Int32, 1024},
    {700, "FG_FORMAT", CacheFieldKind::Int32, 2},
    {200326, "FG_CAMERASIMULATOR_PATTERN", CacheFieldKind::Int32, 3},
    {30106, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", CacheFieldKind::Double, 40.0},
    {200329, "FG_CAMERASIMULATOR_LINERATE", CacheFieldKind::Double, 10240.0},
    {110017, "FG_LUT_TYPE", CacheFieldKind::Int32, 3},
    {300003, "FG_PROCESSING_GAMMA", CacheFieldKind::Double, 1.0},
    {300201, "FG_TRIGGERSTATE", CacheFieldKind::Int32, 2},
    {90, "FG_TRIGGER_FRAMESPERSECOND", CacheFieldKind::Double, 8.0},
    {8800, "FG_SENDSOFTWARETRIGGER", CacheFieldKind::Int32, 1},
    {300240, "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", CacheFieldKind::Int32, 2047},
    {300231, "FG_TRIGGER_PULSEFORMGEN3_WIDTH", CacheFieldKind::Double, 4.0},
    {200333, "FG_TRIGGERCAMERA_GPO3", CacheFieldKind::Int32, 4},
    {200386, "FG_TRIGGEROUT_SELECT_GPO_2", CacheFieldKind::Int32, 76},
    {200393, "FG_TRIGGEROUT_SELECT_FRONT_GPO_1", CacheFieldKind::Int32, 64},
    {300249, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", CacheFieldKind::Int32, 1},
    {900000, "FG_DEBUGFILE", CacheFieldKind::Text, 0},
    {110021, "FG_LUT_SAVE_FILE", CacheFieldKind::Text, 0},
    {300010, "FG_LUT_VALUE_GREEN", CacheFieldKind::Lut, 0},
};

TEST(CameraParameterCache, FreshCacheHoldsTheDefaults) {
    const auto cache = freshCache();
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(c.name);
        const CameraCacheField* field = cameraCacheFields().find(c.id);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->name, c.name);
        EXPECT_EQ(cameraCacheFields().findByName(c.name), field);
        // Has to hold before the switch, because a getter of another kind refuses and leaves its
        // output alone.
        ASSERT_EQ(field->kind, c.kind);
        switch (c.kind) {
        case CacheFieldKind::Int32: {
            // Starts at a value that no Int32 row expects, so a getter that answers true without
            // writing is caught. 99, -1 and x do the same below.
            std::int32_t v = -1;
            ASSERT_TRUE(field->getInt32(*cache, v));
            EXPECT_EQ(v, static_cast<std::int32_t>(c.number));
            break;
        }
        case CacheFieldKind::UInt64: {
            std::uint64_t v = 99;
            ASSERT_TRUE(field->getUInt64(*cache, v));
            EXPECT_EQ(v, static_cast<std::uint64_t>(c.number));
            break;
        }
        case CacheFieldKind::Double: {
            double v = -1;
            ASSERT_TRUE(field->getDouble(*cache, v));
            EXPECT_EQ(v, c.number);
            break;
        }
        case CacheFieldKind::Text: {
            std::string v = "x";
            ASSERT_TRUE(field->getText(*cache, v));
            EXPECT_EQ(v, "");
            break;
        }
        case CacheFieldKind::Lut: break;  // below
        }
    }
    // The members are named after the parameters.
    EXPECT_EQ(cache->FG_WIDTH, 1024);
    EXPECT_EQ(cache->FG_TRIGGER_FRAMESPERSECOND, 8.0);
    EXPECT_EQ(cache->FG_TRIGGERCAMERA_GPO3, 4);
    EXPECT_EQ(cache->FG_DEBUGWRITEPIXEL, 0u);
    EXPECT_TRUE(cache->FG_LUT_CUSTOM_FILE.empty());
}

TEST(CameraParameterCache, LookupTablesOfAFreshCacheHold4096Zeros) {
    const auto cache = freshCache();
    int tables = 0;
    for (const CameraCacheField& field : cameraCacheFields()) {
        // Asked of every field on purpose: a null answer is how lut() refuses the other four
        // kinds.
        const CameraParameterCache::Lut* lut = field.lut(*cache);
        if (field.kind != CacheFieldKind::Lut) {
            EXPECT_EQ(lut, nullptr) << field.name;
            continue;
        }
        ++tables;
        ASSERT_NE(lut, nullptr);
        ASSERT_EQ(lut->size(), 4096u);
        for (std::uint32_t entry : *lut) ASSERT_EQ(entry, 0u) << field.name;
    }
    EXPECT_EQ(tables, 3);
    // Equal addresses show that lut() hands out the member itself, not a copy, and that the red
    // and blue ids are not swapped.
    EXPECT_EQ(&cache->FG_LUT_VALUE_RED, cameraCacheFields().find(300009)->lut(*cache));
    EXPECT_EQ(&cache->FG_LUT_VALUE_BLUE, cameraCacheFields().find(300011)->lut(*cache));
}

// ---- access by identifier -----------------------------------------------------------------
// Writes a value different from the default into the field, through its kind.
void changeField(const CameraCacheField& field, CameraParameterCache& cache) {
    switch (field.kind) {
    case CacheFieldKind::Int32: {
        std::int32_t v = 0;
        field.getInt32(cache, v);
        // The new value is relative to the current one, so it differs whatever the default is:
        // FG_WIDTH goes from 1024 to 13369.
        ASSERT_TRUE(field.setInt32(cache, v + 12345));
        break;
    }
    case CacheFieldKind::UInt64: {
        std::uint64_t v = 0;
        field.getUInt64(cache, v);
        // Adds 2 to the power of 32, which changes only the upper half. A setter that cut the
        // value to 32 bits would store the old low half and the change would be lost.
        ASSERT_TRUE(field.setUInt64(cache, v + 0x100000000ull));
        break;
    }
    case CacheFieldKind::Double: {
        double v = 0;
        field.getDouble(cache, v);
        ASSERT_TRUE(field.setDouble(cache, v + 0.5));
        break;
    }
    case CacheFieldKind::Text: ASSERT_TRUE(field.setText(cache, "changed.lut")); break;
    case CacheFieldKind::Lut: (*field.lut(cache))[4095] += 7; break;
    }
}

bool sameValue(const CameraCacheField& field, const CameraParameterCache& a, const CameraParameterCache& b) {
    switch (field.kind) {
    // Reads through the member pointers and not through the getters, so a wrong getter or setter
    // cannot hide its own mistake. Only the pointer of the field's kind may be used; the other
    // four are null.
    case CacheFieldKind::Int32: return a.*field.int32Field == b.*field.int32Field;
    case CacheFieldKind::UInt64: return a.*field.uint64Field == b.*field.uint64Field;
    case CacheFieldKind::Double: return a.*field.doubleField == b.*field.doubleField;
    case CacheFieldKind::Text: return a.*field.textField == b.*field.textField;
    case CacheFieldKind::Lut: return a.*field.lutField == b.*field.lutField;
    }
    return false;
}

TEST(CameraParameterCache, EachIdentifierReachesItsOwnFieldOnly) {
    const auto defaults = freshCache();
    for (const CameraCacheField& changed : cameraCacheFields()) {
        SCOPED_TRACE(changed.name);
        // A new cache for each row keeps earlier changes out, so exactly one field should differ.
        auto cache = freshCache();
        changeField(changed, *cache);
        for (const CameraCacheField& field : cameraCacheFields()) {
            // Two rows that shared a member would fail here, since changing one would change what
            // the other reads. All 107 fields are compared for each of the 107 changes.
            EXPECT_EQ(sameValue(field, *cache, *defaults), &field != &changed) << field.name;
        }
    }
}

TEST(CameraParameterCache, CamerasStartAlikeAndChangeIndependently) {
    auto cameras = std::make_unique<CameraParameterCache[]>(4);
    const CameraCacheField* width = cameraCacheFields().find(100);
    ASSERT_NE(width, nullptr);
    // Only camera 2 is changed; a value shared between caches would show 640 in the others as
    // well.
    ASSERT_TRUE(width->setInt32(cameras[2], 640));
    for (int camera = 0; camera < 4; ++camera) {
        std::int32_t v = 0;
        ASSERT_TRUE(width->getInt32(cameras[camera], v));
        EXPECT_EQ(v, camera == 2 ? 640 : 1024) << camera;
    }
    // Resetting a camera restores every default.
    cameras[2] = CameraParameterCache{};
    EXPECT_EQ(cameras[2].FG_WIDTH, 1024);
}

TEST(CameraParameterCache, AccessOfAnotherKindOrAMissingFieldIsRefused) {
    auto cache = freshCache();
    const auto& fields = cameraCacheFields();
    EXPECT_EQ(fields.find(3070), nullptr);      // FG_NR_OF_PROCESSES: read-only, no field
    EXPECT_EQ(fields.find(0), nullptr);
    EXPECT_EQ(fields.findByName("FG_NR_OF_PROCESSES"), nullptr);
    // Name lookup respects case, and a null name is answered with null.
    EXPECT_EQ(fields.findByName("fg_width"), nullptr);
    EXPECT_EQ(fields.findByName(nullptr), nullptr);

    const CameraCacheField* width = fields.find(100);
    const CameraCacheField* rate = fields.find(90);
    const CameraCacheField* file = fields.find(900000);
    const CameraCacheField* pixel = fields.find(900010);
    ASSERT_TRUE(width && rate && file && pixel);

    // Marker values: a refused getter must leave its output as it was, which is checked after the
    // calls.
    double d = -1;
    std::uint64_t u = 5;
    std::string s = "keep";
    EXPECT_FALSE(width->getDouble(*cache, d));
    EXPECT_FALSE(width->setDouble(*cache, 2.0));
    EXPECT_FALSE(width->setText(*cache, "1"));
    // There is no conversion between kinds: an Int32 of 3 is refused by a Double field rather than
    // stored as 3.0.
    EXPECT_FALSE(rate->setInt32(*cache, 3));
    EXPECT_FALSE(pixel->setInt32(*cache, 3));
    EXPECT_FALSE(file->getUInt64(*cache, u));
    EXPECT_FALSE(pixel->getText(*cache, s));
    // The kind is right here; it is the null pointer that is refused.
    EXPECT_FALSE(file->setText(*cache, nullptr));
    EXPECT_EQ(d, -1);
    EXPECT_EQ(u, 5u);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(width->lut(*cache), nullptr);

    const auto defaults = freshCache();
    // Must stay ahead of the writes below. It shows that no refused setter changed its own field
    // or another.
    for (const CameraCacheField& field : fields) EXPECT_TRUE(sameValue(field, *cache, *defaults)) << field.name;

    // The right kind stores and reads back, across the full range of the type.
    ASSERT_TRUE(pixel->setUInt64(*cache, UINT64_MAX));
    ASSERT_TRUE(pixel->getUInt64(*cache, u));
    // UINT64_MAX has all 64 bits set, so a detour through 32 bits or a double would alter it.
    EXPECT_EQ(u, UINT64_MAX);
    ASSERT_TRUE(file->setText(*cache, "C:\\dbg\\cam.raw"));
    ASSERT_TRUE(file->getText(*cache, s));
    EXPECT_EQ(s, "C:\\dbg\\cam.raw");
    EXPECT_EQ(cache->FG_DEBUGFILE, "C:\\dbg\\cam.raw");
}

}  // namespace
