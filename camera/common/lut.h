// Lookup table and processing: the camera setters and getters of FG_LUT_* and
// FG_PROCESSING_*.
//
// Every camera has its design's set of tables (lut::LutTableSet), each of
// 2^lutInBits entries of lutOutBits bits, held in its cache: a colour design a
// red, a green and a blue table (FG_LUT_VALUE_RED, _GREEN, _BLUE; LUT file
// sections "[red]", "[green]", "[blue]"), a gray design one table
// (FG_LUT_VALUE; section "[gray]"). Each table has its memories in the design
// (for example two, _0 and _1, which always get the same content) and the
// tables are only ever written to them, never read back.
//
// FG_LUT_TYPE chooses where the tables come from: processing (3) computes them
// from FG_PROCESSING_OFFSET, _GAIN, _GAMMA and _INVERT; custom (0) reads them
// from the LUT file FG_LUT_CUSTOM_FILE. The value parameters read and write
// single entries (value form) or runs of entries (field form) directly.
// FG_LUT_SAVE_FILE writes the tables to a LUT file.
//
// A design may have no LUT enable (no FG_LUT_ENABLE, its tables name no
// enable register): the tables are then always in use, and the processing
// parameters are writable exactly while FG_LUT_TYPE is processing.
//
// When a memory write of a computation or a file load fails, the tables keep
// their new content: the memories written before the failing one hold it too,
// the others their old content; the calling setter restores its own cached
// value. A failed write of single entries or a run puts those entries back.
// Field records are checked against the table before anything is copied; a
// record with a count above 0 and no elements is refused with -2070, one whose
// element type the parameter does not serve with -6000 (camera/field_records.h),
// a run written with such an element type with -2070.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "camera/camera.h"
#include "camera/enumerations.h"
#include "camera/field_records.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "description/lut_file.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"
#include "varnlib5.h"
#include "wrapper/field_operations.h"

namespace brix { namespace wrapper {

// The lookup tables and the processing curve.
struct LutConstants {
    std::uint32_t lutInBits;    // 2^lutInBits entries per table
    std::uint32_t lutOutBits;   // bits of an entry
    double processingOffsetMax;  // offset range -max .. max
    double processingGammaMax;   // gamma range -max .. max

    constexpr std::uint32_t lutEntries() const { return 1u << lutInBits; }
    constexpr std::uint32_t lutMaxValue() const { return (1u << lutOutBits) - 1u; }
    // The gain range 0 .. max: a gain of at most the table's entries.
    constexpr double processingGainMax() const { return static_cast<double>(lutEntries()); }
};

namespace lut {

// The processing nodes, in the order their access is set.
constexpr std::int32_t kProcessingNodes[] = {sdk::FG_PROCESSING_GAIN, sdk::FG_PROCESSING_GAMMA,
                                             sdk::FG_PROCESSING_OFFSET, sdk::FG_PROCESSING_INVERT};

// FG_LUT_TYPE, FG_LUT_ENABLE / FG_PROCESSING_INVERT and FG_LUT_IMPLEMENTATION_TYPE values.
constexpr std::int32_t kTypeCustom = 0;
constexpr std::int32_t kTypeProcessing = 3;
constexpr std::int32_t kOn = 1;
constexpr std::int32_t kImplementationFullLut = 0;

// The element types of a field record that the value parameters serve: a
// read converts each entry to the record's integer or double elements; a
// write takes 32-bit entries only (the tables' own), so that no value is
// narrowed or rounded on its way into a table.
constexpr field_records::ElementKinds kReadElements =
    field_records::kInt32Elements | field_records::kInt64Elements | field_records::kDoubleElements;
constexpr field_records::ElementKinds kWrittenElements = field_records::kInt32Elements;

constexpr std::size_t kColours = 3;  // red, green, blue
constexpr std::size_t kMaxMemoriesPerColour = 2;

// A camera's tables: red, green and blue, or one gray table.
enum class LutTableSet : std::uint8_t { Colour, Gray };

// The section identifier of the gray table in a LUT file (red, green, blue: 0, 1, 2).
constexpr std::int32_t kGrayFileId = 3;

// Register positions (any camera's copy) of a camera's lookup table.
struct LutRegisters {
    std::size_t memoriesPerColour;  // memories per table
    // memory[k][table]: written in this order, k outer, table inner; a gray
    // design names its table's memories in column 0.
    RegisterName memory[kMaxMemoriesPerColour][kColours];
    RegisterName enable;
    LutTableSet tableSet = LutTableSet::Colour;
};

// The lookup-table registers of a camera process: three colour tables
// (LookupTable_R_ .. _B_, over one memory each or, with two, _R_0_ and
// _R_1_ ...) or one gray table (LookupTable_LookupTable_), and the enable
// where FG_LUT_ENABLE switches the tables (without one they are always in
// use). A family's traits class writes its design's from the design row:
// struct LutTables { static constexpr LutRegisters registers = lut::processRegisters(...); }.
constexpr LutRegisters processRegisters(bool colourTables, std::size_t memoriesPerTable, bool enable) {
    const RegisterName enableRegister = enable ? RegisterName{"Device1_Process{c}_LookupTable_EnableLUT_Value"} : kNoRegister;
    if (!colourTables) {
        return {
            1,
            {
                {RegisterName{"Device1_Process{c}_LookupTable_LookupTable_LUTcontent"}, kNoRegister, kNoRegister},
                {kNoRegister, kNoRegister, kNoRegister},
            },
            enableRegister,
            LutTableSet::Gray,
        };
    }
    if (memoriesPerTable == 2) {
        return {
            2,
            {
                {RegisterName{"Device1_Process{c}_LookupTable_R_0_LUTcontent"}, RegisterName{"Device1_Process{c}_LookupTable_G_0_LUTcontent"},
                 RegisterName{"Device1_Process{c}_LookupTable_B_0_LUTcontent"}},
                {RegisterName{"Device1_Process{c}_LookupTable_R_1_LUTcontent"}, RegisterName{"Device1_Process{c}_LookupTable_G_1_LUTcontent"},
                 RegisterName{"Device1_Process{c}_LookupTable_B_1_LUTcontent"}},
            },
            enableRegister,
        };
    }
    return {
        1,
        {
            {RegisterName{"Device1_Process{c}_LookupTable_R_LUTcontent"}, RegisterName{"Device1_Process{c}_LookupTable_G_LUTcontent"},
             RegisterName{"Device1_Process{c}_LookupTable_B_LUTcontent"}},
            {kNoRegister, kNoRegister, kNoRegister},
        },
        enableRegister,
    };
}

// A design's lookup-table registers: static constexpr LutRegisters registers.
template <class D>
struct LutDesign : D::LutTables {};

template <class D>
const LutRegisters& registers() {
    return LutDesign<D>::registers;
}

// The design switches its tables on and off (FG_LUT_ENABLE and its register).
template <class D>
constexpr bool hasEnable() {
    return !LutDesign<D>::registers.enable.isNone();
}

template <class D>
constexpr bool grayTable() {
    return LutDesign<D>::registers.tableSet == LutTableSet::Gray;
}

// Tables per camera: 3 (red, green, blue) or 1 (gray).
template <class D>
constexpr std::size_t tableCount() {
    return grayTable<D>() ? 1 : kColours;
}

// The memories of each table and the enable of design D
// (registers/register_check.h).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    const LutRegisters& r = LutDesign<D>::registers;
    for (std::size_t k = 0; k < r.memoriesPerColour && k < kMaxMemoriesPerColour; ++k) {
        for (std::size_t c = 0; c < tableCount<D>(); ++c) visit(r.memory[k][c]);
    }
    visit(r.enable);
}

// The tables of a camera's cache: by colour, or the gray table (0).
template <class D>
typename D::Cache::Lut& table(Camera<D>& cam, std::size_t colour) {
    using Cache = typename D::Cache;
    static_assert(std::tuple_size<typename Cache::Lut>::value == D::lut.lutEntries(),
                  "the cache's tables hold one entry per LUT input value");
    if constexpr (grayTable<D>()) {
        return cam.cache().FG_LUT_VALUE;
    } else {
        static constexpr typename Cache::Lut Cache::*tables[kColours] = {
            &Cache::FG_LUT_VALUE_RED, &Cache::FG_LUT_VALUE_GREEN, &Cache::FG_LUT_VALUE_BLUE};
        return cam.cache().*tables[colour];
    }
}

// A run [first, first + count) inside a table of `entries` entries.
inline bool runFits(std::uint32_t first, std::uint32_t count, std::uint32_t entries) {
    return first < entries && count <= entries && first <= entries - count;
}

}  // namespace lut

// ---- the curve ------------------------------------------------------------------------------

// Fills 2^inBits entries: x = gain x (offset + i / (entries - 1)); below 0 the
// entry is 0, else x^(1 / gamma) x top + 0.5 truncated (top = 2^outBits - 1;
// infinite, NaN or not below 2^31: top); inverted when invert is 1; limited
// to 0 .. top. IEEE arithmetic throughout (gamma 0 gives the exponent +inf).
inline void generateGammaLut(std::uint32_t* table, std::uint32_t inBits, std::uint32_t outBits, double gain,
                             double gamma, double offset, std::int32_t invert) {
    if (table == nullptr || inBits >= 32 || outBits >= 32) return;
    const std::uint32_t entries = 1u << inBits;
    const std::int64_t top = (std::int64_t{1} << outBits) - 1;
    const double last = static_cast<double>(entries - 1);
    const double exponent = 1.0 / gamma;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const double x = gain * (offset + (last > 0.0 ? static_cast<double>(i) / last : 0.0));
        std::int64_t v = 0;
        if (!(x < 0.0)) {
            const double y = std::pow(x, exponent) * static_cast<double>(top) + 0.5;
            v = y < 2147483648.0 ? static_cast<std::int64_t>(y) : top;
        }
        if (invert == lut::kOn) v = top - v;
        if (v < 0) v = 0;
        if (v > top) v = top;
        table[i] = static_cast<std::uint32_t>(v);
    }
}

// generateGammaLut through a memory of the last curve: the cameras of a board,
// and every start-up, mostly ask for the same one (same arguments, same bits).
inline void gammaLut(std::uint32_t* table, std::uint32_t inBits, std::uint32_t outBits, double gain, double gamma,
                     double offset, std::int32_t invert) {
    struct Arguments {
        std::uint32_t inBits, outBits;
        double gain, gamma, offset;
        std::int32_t invert;
    };
    struct Memo {
        std::mutex lock;
        bool valid = false;
        Arguments arguments{};
        std::vector<std::uint32_t> table;
    };
    static Memo memo;
    if (table == nullptr || inBits >= 32 || outBits >= 32) return;
    Arguments arguments{};  // zero-filled padding, so that the bytes compare
    std::memset(&arguments, 0, sizeof arguments);
    arguments.inBits = inBits;
    arguments.outBits = outBits;
    arguments.gain = gain;
    arguments.gamma = gamma;
    arguments.offset = offset;
    arguments.invert = invert;
    const std::size_t entries = std::size_t{1} << inBits;
    std::lock_guard<std::mutex> guard(memo.lock);
    if (memo.valid && std::memcmp(&memo.arguments, &arguments, sizeof arguments) == 0 && memo.table.size() == entries) {
        std::memcpy(table, memo.table.data(), entries * sizeof *table);
        return;
    }
    generateGammaLut(table, inBits, outBits, gain, gamma, offset, invert);
    memo.valid = false;
    memo.table.assign(table, table + entries);
    std::memcpy(&memo.arguments, &arguments, sizeof arguments);
    memo.valid = true;
}

// ---- composite programs ----------------------------------------------------------------------

// Each table into its memories, memory k = 0 of every table first; the first
// failing write ends it with its status.
template <class D>
void writeLutMemories(Camera<D>& cam) {
    const lut::LutRegisters& r = lut::registers<D>();
    for (std::size_t k = 0; k < r.memoriesPerColour && k < lut::kMaxMemoriesPerColour; ++k) {
        for (std::size_t c = 0; c < lut::tableCount<D>(); ++c) {
            auto& entries = lut::table(cam, c);
            FieldArrayRecord record{FG_PARAM_TYPE_UINT32_T, 0, static_cast<std::uint32_t>(entries.size()),
                                    entries.data()};
            cam.writeRegister(r.memory[k][c], &record, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
        }
    }
}

// The tables from the cached processing values, written to the memories;
// nothing unless FG_LUT_TYPE is processing.
template <class D>
void buildProcessingLut(Camera<D>& cam) {
    const auto& cache = cam.cache();
    if (cache.FG_LUT_TYPE != lut::kTypeProcessing) return;
    // The tables share the processing values: one curve, copied to the others.
    auto& first = lut::table(cam, 0);
    gammaLut(first.data(), D::lut.lutInBits, D::lut.lutOutBits, cache.FG_PROCESSING_GAIN,
             cache.FG_PROCESSING_GAMMA, cache.FG_PROCESSING_OFFSET, cache.FG_PROCESSING_INVERT);
    for (std::size_t c = 1; c < lut::tableCount<D>(); ++c) lut::table(cam, c) = first;
    // A failing memory leaves the tables as computed.
    writeLutMemories(cam);
}

// The tables from a LUT file ("[red]", "[green]", "[blue]", or "[gray]"),
// written to the memories; nothing unless FG_LUT_TYPE is custom and a name is
// given. A file that cannot be opened: -2076. -5001, the tables unchanged,
// for a file that LutFile refuses (description/lut_file.h): a section
// missing, no nrOfElements line, a count (the file's first, for every
// section) below 0 or above the table size (nothing allocated for it), or a
// section whose lines do not fill the count; or one that cannot be read.
// Lines the reader passes over (notes, indices not sought, long lines) fail
// nothing. A section with fewer
// elements changes only the start of its table; all entries of each table go
// to its memories. The values are taken as the file gives them, whatever
// the table's bits.
template <class D>
void loadLutFileToHardware(Camera<D>& cam, const char* path) {
    if (cam.cache().FG_LUT_TYPE != lut::kTypeCustom || path == nullptr || *path == '\0') return;
    if (!LutFile::fileExists(path)) throw static_cast<std::int32_t>(LutFile::kErrFileOpen);
    constexpr std::size_t tables = lut::tableCount<D>();
    const std::int32_t entries = static_cast<std::int32_t>(D::lut.lutEntries());
    std::vector<std::int32_t> values[tables];
    LutFileRecord records[tables];
    for (std::size_t c = 0; c < tables; ++c) {
        values[c].assign(static_cast<std::size_t>(entries), 0);
        records[c].values = values[c].data();
        records[c].id = lut::grayTable<D>() ? lut::kGrayFileId : static_cast<std::int32_t>(c);
        records[c].nrOfElements = entries;
    }
    LutFile file;
    int read = LutFile::kOk;
    if constexpr (lut::grayTable<D>()) {
        read = file.readLutSection(path, records[0], "[gray]");
    } else {
        read = file.readColorLut(path, records[0], records[1], records[2]);
    }
    file.close();
    if (read != LutFile::kOk) throw static_cast<std::int32_t>(LutFile::kErrFileWrite);
    for (std::size_t c = 0; c < tables; ++c) {
        auto& target = lut::table(cam, c);
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(records[c].nrOfElements, 0)), target.size());
        for (std::size_t i = 0; i < count; ++i) target[i] = static_cast<std::uint32_t>(values[c][i]);
    }
    // A failing memory leaves the tables as read.
    writeLutMemories(cam);
}

// The tables into a LUT file, whatever FG_LUT_TYPE is; nothing without a
// name. A file that cannot be created or written: -5001.
template <class D>
void saveLutFile(Camera<D>& cam, const char* path) {
    if (path == nullptr || *path == '\0') return;
    constexpr std::size_t tables = lut::tableCount<D>();
    LutFileRecord records[tables];
    for (std::size_t c = 0; c < tables; ++c) {
        auto& entries = lut::table(cam, c);
        // The entries as the file's signed 32-bit values (same bits).
        records[c].values = reinterpret_cast<std::int32_t*>(entries.data());
        records[c].id = lut::grayTable<D>() ? lut::kGrayFileId : static_cast<std::int32_t>(c);
        records[c].nrOfElements = static_cast<std::int32_t>(entries.size());
    }
    LutFile file;
    int written = LutFile::kOk;
    if constexpr (lut::grayTable<D>()) {
        written = file.writeGrayLut(path, records[0]);
    } else {
        written = file.writeColorLut(path, records[0], records[1], records[2]);
    }
    file.close();
    if (written != LutFile::kOk) throw static_cast<std::int32_t>(LutFile::kErrFileWrite);
}

// Access of the processing nodes: usable while the table is on (or has no
// enable) and computed.
template <class D>
void updateProcessingAccess(Camera<D>& cam) {
    const auto& cache = cam.cache();
    bool enabled = true;
    if constexpr (lut::hasEnable<D>()) enabled = cache.FG_LUT_ENABLE == lut::kOn;
    const std::int32_t access = enabled && cache.FG_LUT_TYPE == lut::kTypeProcessing ? CameraNodes::kReadWrite
                                                                                       : CameraNodes::kReadOnly;
    for (std::int32_t id : lut::kProcessingNodes) cam.nodes().setAccess(id, access);
}

// ---- getters --------------------------------------------------------------------------------

template <class D>
void getParam_FG_LUT_ENABLE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_LUT_ENABLE;
}
template <class D>
void getParam_FG_LUT_TYPE(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_LUT_TYPE;
}
template <class D>
void getParam_FG_LUT_CUSTOM_FILE(Camera<D>& cam, std::string& out) {
    out = cam.cache().FG_LUT_CUSTOM_FILE;
}
template <class D>
void getParam_FG_LUT_SAVE_FILE(Camera<D>& cam, std::string& out) {
    out = cam.cache().FG_LUT_SAVE_FILE;
}
template <class D>
void getParam_FG_PROCESSING_OFFSET(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_PROCESSING_OFFSET;
}
template <class D>
void getParam_FG_PROCESSING_GAIN(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_PROCESSING_GAIN;
}
template <class D>
void getParam_FG_PROCESSING_GAMMA(Camera<D>& cam, double* out) {
    *out = cam.cache().FG_PROCESSING_GAMMA;
}
template <class D>
void getParam_FG_PROCESSING_INVERT(Camera<D>& cam, std::int32_t* out) {
    *out = cam.cache().FG_PROCESSING_INVERT;
}
template <class D>
void getParam_FG_LUT_IMPLEMENTATION_TYPE(Camera<D>&, std::int32_t* out) {
    *out = lut::kImplementationFullLut;
}
template <class D>
void getParam_FG_LUT_IN_BITS(Camera<D>&, std::int32_t* out) {
    *out = static_cast<std::int32_t>(D::lut.lutInBits);
}
template <class D>
void getParam_FG_LUT_OUT_BITS(Camera<D>&, std::int32_t* out) {
    *out = static_cast<std::int32_t>(D::lut.lutOutBits);
}

// One entry: an index outside the table gives -2070.
template <class D, std::size_t Colour>
void getParam_FG_LUT_VALUE(Camera<D>& cam, FieldValueRecord* record) {
    auto& entries = lut::table(cam, Colour);
    if (record->index >= entries.size()) throw codes::kInvalidParameter;
    fieldLoadInt(entries.data(), record);
}

// A run of entries into the caller's elements, in the element type its
// record declares: 32-bit (types 1, 2), 64-bit (3, 4) or doubles (5), each
// the entry's value. A run outside the table, or a count above 0 without
// elements, gives -2070; any other element type -6000, with nothing written.
template <class D, std::size_t Colour>
void getParam_FG_LUT_VALUE_FIELD(Camera<D>& cam, FieldArrayRecord* record) {
    auto& entries = lut::table(cam, Colour);
    const std::uint32_t size = static_cast<std::uint32_t>(entries.size());
    if (!lut::runFits(record->firstIndex, record->count, size)) throw codes::kInvalidParameter;
    field_records::requireServed(*record, lut::kReadElements);
    if (record->count > 0 && record->values == nullptr) throw codes::kInvalidParameter;
    if (field_records::kindOf(record->type) == field_records::kInt32Elements) {
        fieldLoadArray(entries.data(), record);
        return;
    }
    const std::uint32_t* run = entries.data() + record->firstIndex;
    for (std::uint32_t i = 0; i < record->count; ++i) field_records::storeElement(*record, i, run[i]);
}

// ---- setters --------------------------------------------------------------------------------

template <class D>
void setParam_FG_LUT_ENABLE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("OnOff"), value, cam.index()); })) return;
    contract::storeAndAct(cam.cache().FG_LUT_ENABLE, value, throwOnError, [&] {
        updateProcessingAccess(cam);
        cam.writeRegisterValue(lut::registers<D>().enable, value == lut::kOn ? 1u : 0u);
    });
}

template <class D>
void setParam_FG_LUT_TYPE(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { requireEnumValue(D::enumeration("LutType"), value, cam.index()); })) {
        return;
    }
    contract::storeAndAct(cam.cache().FG_LUT_TYPE, value, throwOnError, [&] {
        if (value == lut::kTypeCustom) loadLutFileToHardware(cam, cam.cache().FG_LUT_CUSTOM_FILE.c_str());
        if (value == lut::kTypeProcessing) buildProcessingLut(cam);
        cam.nodes().setAccess(sdk::FG_LUT_CUSTOM_FILE,
                              value == lut::kTypeCustom ? CameraNodes::kReadWrite : CameraNodes::kReadOnly);
        updateProcessingAccess(cam);
    });
}

// The checks of the values that a configuration load only caches (the
// LUT type setter brings them into force): each throws what its setter
// refuses, and changes nothing.
template <class D>
void checkParam_FG_LUT_CUSTOM_FILE(Camera<D>&, const char* value) {
    contract::requireText(value);
}

template <class D>
void checkParam_FG_PROCESSING_OFFSET(Camera<D>&, double value) {
    const double limit = D::lut.processingOffsetMax;
    contract::requireFiniteRange(value, -limit, limit);
}

template <class D>
void checkParam_FG_PROCESSING_GAIN(Camera<D>&, double value) {
    contract::requireFiniteRange(value, 0.0, D::lut.processingGainMax());
}

template <class D>
void checkParam_FG_PROCESSING_GAMMA(Camera<D>&, double value) {
    const double limit = D::lut.processingGammaMax;
    contract::requireFiniteRange(value, -limit, limit);
}

template <class D>
void checkParam_FG_PROCESSING_INVERT(Camera<D>& cam, std::int32_t value) {
    requireEnumValue(D::enumeration("OnOff"), value, cam.index());
}

template <class D>
void setParam_FG_LUT_CUSTOM_FILE(Camera<D>& cam, const char* value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_LUT_CUSTOM_FILE(cam, value); })) return;
    contract::storeAndAct(cam.cache().FG_LUT_CUSTOM_FILE, std::string(value), throwOnError,
                          [&] { loadLutFileToHardware(cam, value); });
}

template <class D>
void setParam_FG_LUT_SAVE_FILE(Camera<D>& cam, const char* value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { contract::requireText(value); })) return;
    contract::storeAndAct(cam.cache().FG_LUT_SAVE_FILE, std::string(value), throwOnError,
                          [&] { saveLutFile(cam, value); });
}

template <class D>
void setParam_FG_PROCESSING_OFFSET(Camera<D>& cam, double value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_PROCESSING_OFFSET(cam, value); })) return;
    contract::storeAndAct(cam.cache().FG_PROCESSING_OFFSET, value, throwOnError, [&] { buildProcessingLut(cam); });
}

template <class D>
void setParam_FG_PROCESSING_GAIN(Camera<D>& cam, double value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_PROCESSING_GAIN(cam, value); })) return;
    contract::storeAndAct(cam.cache().FG_PROCESSING_GAIN, value, throwOnError, [&] { buildProcessingLut(cam); });
}

template <class D>
void setParam_FG_PROCESSING_GAMMA(Camera<D>& cam, double value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_PROCESSING_GAMMA(cam, value); })) return;
    contract::storeAndAct(cam.cache().FG_PROCESSING_GAMMA, value, throwOnError, [&] { buildProcessingLut(cam); });
}

template <class D>
void setParam_FG_PROCESSING_INVERT(Camera<D>& cam, std::int32_t value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] { checkParam_FG_PROCESSING_INVERT(cam, value); })) return;
    contract::storeAndAct(cam.cache().FG_PROCESSING_INVERT, value, throwOnError, [&] { buildProcessingLut(cam); });
}

// One entry {value, index}: a null record, an index outside the table or a
// value above the largest entry: -6000. The record goes unchanged to each
// memory of the table (value type 4098); a failed write puts the entry back.
template <class D, std::size_t Colour>
void setParam_FG_LUT_VALUE(Camera<D>& cam, const FieldValueRecord* record, bool throwOnError) {
    auto& entries = lut::table(cam, Colour);
    if (!contract::check(throwOnError, [&] {
            contract::requirePointer(record);
            if (record->index >= entries.size() || record->value > D::lut.lutMaxValue()) {
                throw codes::kInvalidValue;
            }
        })) {
        return;
    }
    FieldValueRecord kept{0, record->index};
    fieldLoadInt(entries.data(), &kept);
    fieldStoreInt(entries.data(), record);
    contract::actOrRestore(
        throwOnError,
        [&] {
            const lut::LutRegisters& r = lut::registers<D>();
            for (std::size_t k = 0; k < r.memoriesPerColour && k < lut::kMaxMemoriesPerColour; ++k) {
                cam.writeRegister(r.memory[k][Colour], record, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
            }
        },
        [&] { fieldStoreInt(entries.data(), &kept); });
}

// A run of entries: a null record or a run outside the table: -6000; an
// element type other than 32-bit: -2070; a count above 0 without elements:
// -2070; an element above the largest entry: -6000. The record goes unchanged to each
// memory of the table (value type 4096); a failed write puts the run back.
template <class D, std::size_t Colour>
void setParam_FG_LUT_VALUE_FIELD(Camera<D>& cam, const FieldArrayRecord* record, bool throwOnError) {
    auto& entries = lut::table(cam, Colour);
    const std::uint32_t size = static_cast<std::uint32_t>(entries.size());
    if (!contract::check(throwOnError, [&] {
            contract::requirePointer(record);
            if (!lut::runFits(record->firstIndex, record->count, size)) throw codes::kInvalidValue;
            field_records::requireServed(*record, lut::kWrittenElements, codes::kInvalidParameter);
            if (record->count > 0 && record->values == nullptr) throw codes::kInvalidParameter;
            for (std::uint32_t i = 0; i < record->count; ++i) {
                if (field_records::loadInt32Element(*record, i) > D::lut.lutMaxValue()) throw codes::kInvalidValue;
            }
        })) {
        return;
    }
    const std::vector<std::uint32_t> kept(entries.begin() + record->firstIndex,
                                          entries.begin() + record->firstIndex + record->count);
    fieldStoreArray(entries.data(), record);
    contract::actOrRestore(
        throwOnError,
        [&] {
            const lut::LutRegisters& r = lut::registers<D>();
            for (std::size_t k = 0; k < r.memoriesPerColour && k < lut::kMaxMemoriesPerColour; ++k) {
                cam.writeRegister(r.memory[k][Colour], record, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
            }
        },
        [&] { std::copy(kept.begin(), kept.end(), entries.begin() + record->firstIndex); });
}

// ---- handler list ----------------------------------------------------------------------------

// The value parameters follow the design's tables: FG_LUT_VALUE_RED, _GREEN
// and _BLUE, or FG_LUT_VALUE.
template <class D>
HandlerList lutHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { lut::forEachRegister<D>(visit); }));
    using namespace lut;
#define BRIX_LUT_VALUE_ROW(colour, id)                                                                  \
    record<&setParam_FG_LUT_VALUE<D, colour>, &setParam_FG_LUT_VALUE_FIELD<D, colour>,                   \
           &getParam_FG_LUT_VALUE<D, colour>, &getParam_FG_LUT_VALUE_FIELD<D, colour>>(id)
#define BRIX_LUT_ENABLE_ROW settable<&setParam_FG_LUT_ENABLE<D>, &getParam_FG_LUT_ENABLE<D>>(sdk::FG_LUT_ENABLE)
#define BRIX_LUT_COMMON_ROWS                                                                                  \
        settable<&setParam_FG_LUT_TYPE<D>, &getParam_FG_LUT_TYPE<D>>(sdk::FG_LUT_TYPE), \
        settable<&setParam_FG_LUT_CUSTOM_FILE<D>, &getParam_FG_LUT_CUSTOM_FILE<D>, &checkParam_FG_LUT_CUSTOM_FILE<D>>(sdk::FG_LUT_CUSTOM_FILE), \
        settable<&setParam_FG_LUT_SAVE_FILE<D>, &getParam_FG_LUT_SAVE_FILE<D>>(sdk::FG_LUT_SAVE_FILE), \
        settable<&setParam_FG_PROCESSING_OFFSET<D>, &getParam_FG_PROCESSING_OFFSET<D>, &checkParam_FG_PROCESSING_OFFSET<D>>(sdk::FG_PROCESSING_OFFSET), \
        settable<&setParam_FG_PROCESSING_GAIN<D>, &getParam_FG_PROCESSING_GAIN<D>, &checkParam_FG_PROCESSING_GAIN<D>>(sdk::FG_PROCESSING_GAIN), \
        settable<&setParam_FG_PROCESSING_GAMMA<D>, &getParam_FG_PROCESSING_GAMMA<D>, &checkParam_FG_PROCESSING_GAMMA<D>>(sdk::FG_PROCESSING_GAMMA), \
        settable<&setParam_FG_PROCESSING_INVERT<D>, &getParam_FG_PROCESSING_INVERT<D>, &checkParam_FG_PROCESSING_INVERT<D>>(sdk::FG_PROCESSING_INVERT), \
        readOnly<&getParam_FG_LUT_IMPLEMENTATION_TYPE<D>>(sdk::FG_LUT_IMPLEMENTATION_TYPE), \
        readOnly<&getParam_FG_LUT_IN_BITS<D>>(sdk::FG_LUT_IN_BITS), \
        readOnly<&getParam_FG_LUT_OUT_BITS<D>>(sdk::FG_LUT_OUT_BITS)
    if constexpr (!hasEnable<D>() && grayTable<D>()) {
        static constexpr ParameterHandler rows[] = {
            BRIX_LUT_COMMON_ROWS,
            BRIX_LUT_VALUE_ROW(0, sdk::FG_LUT_VALUE),
        };
        return rows;
    } else if constexpr (!hasEnable<D>()) {
        static constexpr ParameterHandler rows[] = {
            BRIX_LUT_COMMON_ROWS,
            BRIX_LUT_VALUE_ROW(0, sdk::FG_LUT_VALUE_RED),
            BRIX_LUT_VALUE_ROW(1, sdk::FG_LUT_VALUE_GREEN),
            BRIX_LUT_VALUE_ROW(2, sdk::FG_LUT_VALUE_BLUE),
        };
        return rows;
    } else if constexpr (grayTable<D>()) {
        static constexpr ParameterHandler rows[] = {
            BRIX_LUT_ENABLE_ROW,
            BRIX_LUT_COMMON_ROWS,
            BRIX_LUT_VALUE_ROW(0, sdk::FG_LUT_VALUE),
        };
        return rows;
    } else {
        static constexpr ParameterHandler rows[] = {
            BRIX_LUT_ENABLE_ROW,
            BRIX_LUT_COMMON_ROWS,
            BRIX_LUT_VALUE_ROW(0, sdk::FG_LUT_VALUE_RED),
            BRIX_LUT_VALUE_ROW(1, sdk::FG_LUT_VALUE_GREEN),
            BRIX_LUT_VALUE_ROW(2, sdk::FG_LUT_VALUE_BLUE),
        };
        return rows;
    }
#undef BRIX_LUT_COMMON_ROWS
#undef BRIX_LUT_ENABLE_ROW
#undef BRIX_LUT_VALUE_ROW
}

}}  // namespace brix::wrapper
