// Sensor geometry and region of interest of every design: FG_VANTAGEPOINT,
// FG_SENSORWIDTH, FG_SENSORHEIGHT, FG_WIDTH, FG_HEIGHT, FG_XOFFSET and
// FG_YOFFSET.
//
// The camera's frame buffer stores the region of interest cut out of the
// sensor; a vantage point other than top-left mirrors the image. When the
// image is mirrored vertically the buffer works with the whole sensor height,
// and the buffer memory then limits the sensor size and the region width.
//
// Every setter runs in three stages:
//   1. checks against the limits evaluated on the cached values (nothing changes on failure);
//   2. store, check that the region fits, program the buffer (the family's
//      rules: the buffer registers and what the family adds to them); a
//      failure restores the cached value, registers already written stay;
//   3. refresh the maxima of the dependent parameter-information nodes
//      (never fails).
//
// All values are 32-bit and compared unsigned. Limits come from the design's
// constants and from fresh reads of the buffer memory's size, never stored.
//
// What differs between the families, the vertical limits and what the buffer
// program includes, comes from the design's rules (D::GeometryRules:
// camera/area/geometry.h, camera/line/line_geometry.h):
//
//   struct Rules {
//       // largest FG_HEIGHT and FG_YOFFSET for the cached region
//       template <class D> static std::uint32_t heightLimit(const Camera<D>&, const geometry::Region&);
//       template <class D> static std::uint32_t yOffsetLimit(const Camera<D>&, const geometry::Region&);
//       // the cached region fits vertically (-6000 otherwise)
//       template <class D> static void checkYFit(const Camera<D>&, const geometry::Region&);
//       // stage 2's program of the cached geometry after the fit checks
//       template <class D> static void program(Camera<D>&, std::uint32_t previousVantage);
//       // FG_PIXELFORMAT's program after its bits per component were written
//       // (camera/common/pixel_format_parameter.h)
//       template <class D> static void programPixelFormat(Camera<D>&, std::int32_t pixelFormat,
//                                                         std::int32_t bitsPerComponent);
//       // after the program of FG_HEIGHT and FG_YOFFSET
//       template <class D> static void afterVerticalChange(Camera<D>&);
//       // the registers these name beyond the common buffer registers
//       template <class D, class Visit> static constexpr void forEachRegister(Visit&);
//   };
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "camera/camera.h"
#include "camera/common/dram_banks.h"
#include "camera/enumerations.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "camera/pixel_format.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// ---- design registers by name ------------------------------------------------------------------
//
// A feature lists the registers it programs as a table of name patterns of
// the camera's own process ("Device1_Process{c}_Buffer_0_XLength"); every
// design resolves them against its own catalogue (registers/register_names.h).
// A name that the catalogue lacks fails its accesses with -2031.
//
//   struct MyRegisters {
//       enum Id : std::size_t { XLength, kCount };
//       static constexpr const char* patterns[kCount] = {"Device1_Process{c}_Buffer_0_XLength"};
//   };
//   cam.writeRegisterValue(designRegister<MyRegisters>(MyRegisters::XLength), 1000);

template <class Set>
constexpr RegisterName designRegister(typename Set::Id id) {
    return RegisterName{Set::patterns[static_cast<std::size_t>(id)]};
}

// Sensor geometry and region of interest.
struct GeometryConstants {
    std::uint32_t widthStep;        // width and x offset granularity in pixels
    std::uint32_t horizontalCap;    // largest x offset + width, and largest sensor width
    std::uint32_t verticalCap;      // largest y offset + height, and largest sensor height
    std::uint32_t widthMin;         // smallest FG_WIDTH (step: widthStep)
    std::uint32_t heightMin;        // smallest FG_HEIGHT
    std::uint32_t sensorWidthMin;   // smallest FG_SENSORWIDTH
    std::uint32_t sensorHeightMin;  // smallest FG_SENSORHEIGHT
    std::uint32_t mirroredSensorWidthMax;  // largest FG_SENSORWIDTH while the vantage point mirrors X
    // The step of width and x offset that the parameter tree shows, where it
    // is coarser than the setters' widthStep (0: the tree shows widthStep).
    std::uint32_t treeWidthStep = 0;
};

namespace geometry {

// The step of width and x offset in the parameter tree.
constexpr std::uint32_t treeWidthStep(const GeometryConstants& g) {
    return g.treeWidthStep != 0 ? g.treeWidthStep : g.widthStep;
}

// The rules between a design's geometry constants, checked where a family
// makes them from its own and the design's changes: every width the tree
// publishes for FG_WIDTH and FG_XOFFSET (its minimum, then in the tree's
// step) and every horizontal bound lies on the setters' width step. A design
// whose constants break one does not build; the compiler shows the rule
// broken (the thrown text).
constexpr GeometryConstants checkedConstants(const GeometryConstants& g) {
    if (g.widthStep == 0) throw "geometry rule: widthStep is at least 1";
    if (g.widthMin == 0 || g.widthMin % g.widthStep != 0) {
        throw "geometry rule: widthMin (FG_WIDTH's minimum) is a multiple of widthStep";
    }
    if (treeWidthStep(g) % g.widthStep != 0) {
        throw "geometry rule: treeWidthStep (the tree's step of FG_WIDTH and FG_XOFFSET) is a multiple of widthStep";
    }
    if (g.sensorWidthMin < g.widthMin || g.sensorWidthMin % g.widthStep != 0) {
        throw "geometry rule: sensorWidthMin (FG_SENSORWIDTH's minimum) is a multiple of widthStep, at least widthMin";
    }
    if (g.horizontalCap % g.widthStep != 0 || g.mirroredSensorWidthMax % g.widthStep != 0) {
        throw "geometry rule: horizontalCap and mirroredSensorWidthMax are multiples of widthStep";
    }
    if (g.horizontalCap < g.widthMin || g.mirroredSensorWidthMax < g.sensorWidthMin) {
        throw "geometry rule: horizontalCap is at least widthMin, mirroredSensorWidthMax at least sensorWidthMin";
    }
    return g;
}

// Vantage points 1 (top-right) and 3 (bottom-right) mirror horizontally,
// 2 (bottom-left) and 3 vertically.
constexpr bool xMirrored(std::uint32_t vantage) { return vantage == 1 || vantage == 3; }
constexpr bool yMirrored(std::uint32_t vantage) { return vantage == 2 || vantage == 3; }

// The design's rules (see the head of this file).
template <class D>
using Rules = typename D::GeometryRules;

struct Registers {
    enum Id : std::size_t {
        SensorWidth, SensorHeight, XMirror, YMirror, PixelFormat, XLength, XOffset, YLength, YOffset,
        RamAddressWidth, RamDataWidth, Parallelism, kCount
    };
    static constexpr const char* patterns[kCount] = {
        "Device1_Process{c}_Buffer_0_SensorWidth", "Device1_Process{c}_Buffer_0_SensorHeight", "Device1_Process{c}_Buffer_0_XMirror",
        "Device1_Process{c}_Buffer_0_YMirror",     "Device1_Process{c}_Buffer_0_PixelFormat",  "Device1_Process{c}_Buffer_0_XLength",
        "Device1_Process{c}_Buffer_0_XOffset",     "Device1_Process{c}_Buffer_0_YLength",      "Device1_Process{c}_Buffer_0_YOffset",
        "Device1_Process{c}_Buffer_0_DRAM_RamAddressWidth", "Device1_Process{c}_Buffer_0_DRAM_RamDataWidth", "Device1_Process{c}_Buffer_0_LinkPixelSpace_Parallelism",
    };
};

// The camera's cached geometry, as unsigned values.
struct Region {
    std::uint32_t vantage, sensorWidth, sensorHeight, width, height, xOffset, yOffset;
};

template <class D>
Region cachedRegion(const Camera<D>& cam) {
    const auto& c = cam.cache();
    auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return {u(c.FG_VANTAGEPOINT), u(c.FG_SENSORWIDTH), u(c.FG_SENSORHEIGHT), u(c.FG_WIDTH),
            u(c.FG_HEIGHT),       u(c.FG_XOFFSET),     u(c.FG_YOFFSET)};
}

// Bits per component and bits per pixel of the cached pixel format (0 for a
// code the bit-depth rule does not know).
template <class D>
std::int32_t cachedBitsPerComponent(const Camera<D>& cam) {
    std::int32_t bits = 0;
    bool three = false;
    pixelFormatBitDepth(cam.cache().FG_PIXELFORMAT, bits, three);
    return bits;
}
template <class D>
std::uint32_t cachedBitsPerPixel(const Camera<D>& cam) {
    std::int32_t bits = 0;
    bool three = false;
    pixelFormatBitDepth(cam.cache().FG_PIXELFORMAT, bits, three);
    return static_cast<std::uint32_t>(three ? 3 * bits : bits);
}

// limit - used, 0 when used exceeds the limit (the region no longer fits the
// limit: nothing more may be added, and the node shows no room).
constexpr std::uint32_t room(std::uint32_t limit, std::uint32_t used) { return limit > used ? limit - used : 0; }

template <class D>
std::uint32_t readBufferRegister(const Camera<D>& cam, Registers::Id id) {
    return cam.readRegisterValue(designRegister<Registers>(id));
}

}  // namespace geometry

// The frame buffer's memory as a design has it: the registers of the address
// and data widths of its (first) bank and the number of banks the buffer
// spreads over, every bank of the same size: one bank with the widths of
// geometry::Registers, or the design's layout.dramBanks banks of DRAM_A_.
struct BufferMemory {
    RegisterName addressWidth;
    RegisterName dataWidth;
    std::uint32_t banks;
};

namespace geometry {

struct OneBankBuffer {
    static constexpr BufferMemory memory = {designRegister<Registers>(Registers::RamAddressWidth),
                                            designRegister<Registers>(Registers::RamDataWidth), 1};
};

template <class D>
inline constexpr BufferMemory kBufferMemory =
    D::layout.dramBanks > 1 ? BufferMemory{dram_banks::kAddressWidth, dram_banks::kDataWidth, D::layout.dramBanks}
                            : OneBankBuffer::memory;

template <class D>
constexpr const BufferMemory& bufferMemory() {
    static_assert(D::layout.dramBanks >= 1 && D::layout.dramBanks <= dram_banks::kMaxBanks, "a buffer of 1 to 4 banks");
    return kBufferMemory<D>;
}

// The registers the geometry setters name for design D (registers/register_check.h):
// the buffer registers of every design, its buffer memory, and those of the
// family's rules (Rules::forEachRegister<D>).
template <class D, class Visit>
constexpr void forEachRegister(Visit& visit) {
    static_assert(Registers::kCount == 12, "each buffer register is visited here, as the buffer memory or by the rules");
    for (const Registers::Id id : {Registers::SensorWidth, Registers::SensorHeight, Registers::XMirror,
                                   Registers::YMirror, Registers::PixelFormat, Registers::XLength, Registers::XOffset,
                                   Registers::YLength, Registers::Parallelism}) {
        visit(designRegister<Registers>(id));
    }
    visit(bufferMemory<D>().addressWidth);
    visit(bufferMemory<D>().dataWidth);
    Rules<D>::template forEachRegister<D>(visit);
}

}  // namespace geometry

// Pixels (or lines) that fit the camera's buffer memory beside `other` lines
// (or pixels): half of a bank's words (2^A / 2) of B bits each, times the
// banks, divided into pixels of bitsPerPixel bits, divided by B + other - 1.
// A refused read throws the inner handle's code. A divisor of 0 gives 0;
// results beyond 64 or 32 bits saturate rather than wrap.
template <class D>
std::uint32_t computeBufferLineCapacity(const Camera<D>& cam, std::uint32_t other, std::uint32_t bitsPerPixel) {
    const BufferMemory& memory = geometry::bufferMemory<D>();
    const std::uint64_t addressBits = cam.readRegisterValue(memory.addressWidth);
    const std::uint64_t dataBits = cam.readRegisterValue(memory.dataWidth);
    const std::uint64_t banks = memory.banks;
    constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t half = addressBits == 0 ? 0 : addressBits > 64 ? kMax64 : std::uint64_t{1} << (addressBits - 1);
    if (bitsPerPixel == 0) return 0;
    std::uint64_t pixels;
    if (dataBits != 0 && banks != 0 && half > kMax64 / dataBits / banks) {
        pixels = kMax64 / bitsPerPixel;
    } else {
        pixels = half * dataBits * banks / bitsPerPixel;
    }
    const std::uint64_t divisor = dataBits + other - 1;
    if (divisor == 0) return 0;
    const std::uint64_t capacity = pixels / divisor;
    return capacity > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                                 : static_cast<std::uint32_t>(capacity);
}

namespace geometry {

// Bound of x offset + width.
template <class D>
std::uint32_t horizontalLimit(const Camera<D>& cam, const Region& r) {
    const std::uint32_t cap = D::geometry.horizontalCap;
    std::uint32_t capacity = cap;
    if (r.vantage == 2 || r.vantage == 3) capacity = computeBufferLineCapacity(cam, r.sensorHeight, cachedBitsPerPixel(cam));
    if (xMirrored(r.vantage)) return r.sensorWidth;
    if (r.vantage == 2) return std::min(capacity, cap);
    return cap;
}

// Largest sensor width: under vertical mirroring the capacity beside the
// sensor height, rounded down to whole clocks of the buffer's parallelism;
// under horizontal mirroring at most the mirrored maximum.
template <class D>
std::uint32_t sensorWidthLimit(const Camera<D>& cam, const Region& r) {
    const std::uint32_t cap = D::geometry.horizontalCap;
    const std::uint32_t capacity = computeBufferLineCapacity(cam, r.sensorHeight, cachedBitsPerPixel(cam));
    const std::uint32_t parallelism = readBufferRegister(cam, Registers::Parallelism);
    const std::uint32_t whole = parallelism == 0 ? 0 : parallelism * (capacity / parallelism);
    const std::uint32_t limit = yMirrored(r.vantage) ? std::min(whole, cap) : cap;
    return xMirrored(r.vantage) ? std::min(limit, D::geometry.mirroredSensorWidthMax) : limit;
}

// Largest sensor height: under vertical mirroring the capacity beside the sensor width.
template <class D>
std::uint32_t sensorHeightLimit(const Camera<D>& cam, const Region& r) {
    const std::uint32_t cap = D::geometry.verticalCap;
    const std::uint32_t capacity = computeBufferLineCapacity(cam, r.sensorWidth, cachedBitsPerPixel(cam));
    return yMirrored(r.vantage) ? std::min(capacity, cap) : cap;
}

}  // namespace geometry

// The region fits horizontally: x offset + width within the sensor width
// when mirrored horizontally, else within the horizontal cap. -6000 otherwise.
template <class D>
void checkRoiXFit(const Camera<D>&, std::uint32_t vantage, std::uint32_t sensorWidth, std::uint32_t xOffset,
                  std::uint32_t width) {
    const std::uint64_t end = std::uint64_t{xOffset} + width;
    const std::uint32_t bound = geometry::xMirrored(vantage) ? sensorWidth : D::geometry.horizontalCap;
    if (end > bound) throw codes::kInvalidValue;
}

// Writes the eight buffer registers of every design: the sensor width the
// buffer works with, the sensor height and the two mirror switches (ordered
// so that the full sensor height is in place before vertical mirroring goes
// on, and vertical mirroring is off before the height drops to 1), then the
// bits per component and the region's width, x offset and height. The first
// refused write throws its code. A design with a y offset in its buffer
// writes it after these (camera/area/geometry.h).
template <class D>
void programBufferWindow(Camera<D>& cam, std::uint32_t sensorWidth, std::uint32_t sensorHeight,
                         std::uint32_t previousVantage, std::uint32_t vantage, std::uint32_t xOffset,
                         std::uint32_t width, std::uint32_t height, std::int32_t bitsPerComponent) {
    using R = geometry::Registers;
    auto write = [&](R::Id id, std::uint32_t value, std::int32_t type = 2) {
        cam.writeRegister(designRegister<R>(id), &value, type);
    };
    const std::uint32_t xMirror = geometry::xMirrored(vantage) ? 1u : 0u;
    const std::uint32_t yMirror = geometry::yMirrored(vantage) ? 1u : 0u;
    const std::uint32_t bufferHeight = yMirror != 0 ? sensorHeight : 1u;

    write(R::SensorWidth, xMirror != 0 ? sensorWidth : xOffset + width);
    if (geometry::yMirrored(previousVantage)) {
        write(R::XMirror, xMirror);
        write(R::YMirror, yMirror, 1);
        write(R::SensorHeight, bufferHeight);
    } else {
        write(R::SensorHeight, bufferHeight);
        write(R::XMirror, xMirror);
        write(R::YMirror, yMirror, 1);
    }
    write(R::PixelFormat, static_cast<std::uint32_t>(bitsPerComponent));
    write(R::XLength, width);
    write(R::XOffset, xOffset);
    write(R::YLength, height);
}

// ---- range updaters: the maximum of one node from the cached values; a failed read is swallowed ----

namespace geometry {

inline std::int32_t nodeValue(std::uint32_t value) {
    return value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(value);
}

template <class D, class Limit>
void updateMax(const Camera<D>& cam, std::int32_t id, Limit&& limit) noexcept {
    contract::followUp([&] { cam.nodes().setIntegerMax(id, nodeValue(limit(cachedRegion(cam)))); });
}

}  // namespace geometry

template <class D>
void updateSensorWidthMax(const Camera<D>& cam) noexcept {
    geometry::updateMax(cam, sdk::FG_SENSORWIDTH, [&](const geometry::Region& r) {
        return geometry::sensorWidthLimit(cam, r);
    });
}
template <class D>
void updateSensorHeightMax(const Camera<D>& cam) noexcept {
    geometry::updateMax(cam, sdk::FG_SENSORHEIGHT, [&](const geometry::Region& r) {
        return geometry::sensorHeightLimit(cam, r);
    });
}
template <class D>
void updateWidthMax(const Camera<D>& cam) noexcept {
    geometry::updateMax(cam, sdk::FG_WIDTH, [&](const geometry::Region& r) {
        return geometry::room(geometry::horizontalLimit(cam, r), r.xOffset);
    });
}
template <class D>
void updateHeightMax(const Camera<D>& cam) noexcept {
    geometry::updateMax(cam, sdk::FG_HEIGHT, [&](const geometry::Region& r) {
        return geometry::Rules<D>::heightLimit(cam, r);
    });
}
template <class D>
void updateXOffsetMax(const Camera<D>& cam) noexcept {
    geometry::updateMax(cam, sdk::FG_XOFFSET, [&](const geometry::Region& r) {
        return geometry::room(geometry::horizontalLimit(cam, r), r.width);
    });
}
template <class D>
void updateYOffsetMax(const Camera<D>& cam) noexcept {
    geometry::updateMax(cam, sdk::FG_YOFFSET, [&](const geometry::Region& r) {
        return geometry::Rules<D>::yOffsetLimit(cam, r);
    });
}

namespace geometry {

// The stage-3 updaters, by the node they refresh.
enum class Max : std::uint8_t { SensorWidth, SensorHeight, Width, Height, XOffset, YOffset };

template <class D>
void refresh(const Camera<D>& cam, std::initializer_list<Max> order) noexcept {
    for (Max max : order) {
        switch (max) {
        case Max::SensorWidth: updateSensorWidthMax(cam); break;
        case Max::SensorHeight: updateSensorHeightMax(cam); break;
        case Max::Width: updateWidthMax(cam); break;
        case Max::Height: updateHeightMax(cam); break;
        case Max::XOffset: updateXOffsetMax(cam); break;
        case Max::YOffset: updateYOffsetMax(cam); break;
        }
    }
}

// All six, as the pixel-format setter refreshes them.
template <class D>
void refreshAll(const Camera<D>& cam) noexcept {
    refresh(cam, {Max::SensorWidth, Max::SensorHeight, Max::Width, Max::Height, Max::XOffset, Max::YOffset});
}

// The common course of the six region setters: stage-1 checks, then store,
// fit check and programs (for the height and the y offset, `vertical`, also
// what the family adds after a vertical change), then the updaters.
template <class D, class Checks, class Fit>
void setRegionValue(Camera<D>& cam, std::int32_t& cell, std::uint32_t value, bool throwOnError, Checks&& checks,
                    Fit&& fit, std::initializer_list<Max> updaters, bool vertical = false) {
    if (!contract::check(throwOnError, [&] { checks(cachedRegion(cam)); })) return;
    if (!contract::storeAndAct(cell, static_cast<std::int32_t>(value), throwOnError, [&] {
            const Region r = cachedRegion(cam);
            fit(r);
            Rules<D>::program(cam, r.vantage);
            if (vertical) Rules<D>::afterVerticalChange(cam);
        })) {
        return;
    }
    refresh(cam, updaters);
}

inline void requireAtLeast(std::uint32_t value, std::uint32_t min) {
    if (value < min) throw codes::kInvalidValue;
}
inline void requireAtMost(std::uint32_t value, std::uint32_t max) {
    if (value > max) throw codes::kInvalidValue;
}
inline void requireStep(std::uint32_t value, std::uint32_t step) {
    if (step == 0 || value % step != 0) throw codes::kWidthStep;
}

}  // namespace geometry

// ---- setters and getters ----------------------------------------------------------------------

template <class D>
void setParam_FG_VANTAGEPOINT(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    if (!contract::check(throwOnError, [&] {
            requireEnumValue(D::enumeration("VantagePoint"), static_cast<std::int32_t>(value), cam.index());
        })) {
        return;
    }
    const std::uint32_t previous = static_cast<std::uint32_t>(cam.cache().FG_VANTAGEPOINT);
    if (!contract::storeAndAct(cam.cache().FG_VANTAGEPOINT, static_cast<std::int32_t>(value), throwOnError, [&] {
            const Region r = cachedRegion(cam);
            checkRoiXFit(cam, r.vantage, r.sensorWidth, r.xOffset, r.width);
            Rules<D>::checkYFit(cam, r);
            Rules<D>::program(cam, previous);
        })) {
        return;
    }
    refresh(cam, {Max::SensorWidth, Max::SensorHeight, Max::Width, Max::Height, Max::XOffset, Max::YOffset});
}

template <class D>
void setParam_FG_SENSORWIDTH(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    setRegionValue(
        cam, cam.cache().FG_SENSORWIDTH, value, throwOnError,
        [&](const Region& r) {
            requireAtLeast(value, D::geometry.sensorWidthMin);
            requireAtMost(value, sensorWidthLimit(cam, r));
        },
        [&](const Region& r) { checkRoiXFit(cam, r.vantage, r.sensorWidth, r.xOffset, r.width); },
        {Max::SensorHeight, Max::Width, Max::Height, Max::XOffset, Max::YOffset});
}

template <class D>
void setParam_FG_SENSORHEIGHT(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    setRegionValue(
        cam, cam.cache().FG_SENSORHEIGHT, value, throwOnError,
        [&](const Region& r) {
            requireAtLeast(value, D::geometry.sensorHeightMin);
            requireAtMost(value, sensorHeightLimit(cam, r));
        },
        [&](const Region& r) { Rules<D>::checkYFit(cam, r); },
        {Max::SensorWidth, Max::Width, Max::Height, Max::XOffset, Max::YOffset});
}

template <class D>
void setParam_FG_WIDTH(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    setRegionValue(
        cam, cam.cache().FG_WIDTH, value, throwOnError,
        [&](const Region& r) {
            requireAtLeast(value, D::geometry.widthMin);
            requireAtMost(value, room(horizontalLimit(cam, r), r.xOffset));
            requireStep(value, D::geometry.widthStep);
        },
        [&](const Region& r) { checkRoiXFit(cam, r.vantage, r.sensorWidth, r.xOffset, r.width); },
        {Max::SensorWidth, Max::SensorHeight, Max::Height, Max::XOffset, Max::YOffset});
}

template <class D>
void setParam_FG_HEIGHT(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    setRegionValue(
        cam, cam.cache().FG_HEIGHT, value, throwOnError,
        [&](const Region& r) {
            requireAtLeast(value, D::geometry.heightMin);
            requireAtMost(value, Rules<D>::heightLimit(cam, r));
        },
        [&](const Region& r) { Rules<D>::checkYFit(cam, r); },
        {Max::Width, Max::XOffset, Max::YOffset}, true);
}

template <class D>
void setParam_FG_XOFFSET(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    setRegionValue(
        cam, cam.cache().FG_XOFFSET, value, throwOnError,
        [&](const Region& r) {
            requireAtMost(value, room(horizontalLimit(cam, r), r.width));
            requireStep(value, D::geometry.widthStep);
        },
        [&](const Region& r) { checkRoiXFit(cam, r.vantage, r.sensorWidth, r.xOffset, r.width); },
        {Max::SensorWidth, Max::SensorHeight, Max::Width});
}

template <class D>
void setParam_FG_YOFFSET(Camera<D>& cam, std::uint32_t value, bool throwOnError) {
    using namespace geometry;
    setRegionValue(
        cam, cam.cache().FG_YOFFSET, value, throwOnError,
        [&](const Region& r) { requireAtMost(value, Rules<D>::yOffsetLimit(cam, r)); },
        [&](const Region& r) { Rules<D>::checkYFit(cam, r); },
        {Max::SensorHeight, Max::Height}, true);
}

template <class D>
void getParam_FG_VANTAGEPOINT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_VANTAGEPOINT; }
template <class D>
void getParam_FG_SENSORWIDTH(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_SENSORWIDTH; }
template <class D>
void getParam_FG_SENSORHEIGHT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_SENSORHEIGHT; }
template <class D>
void getParam_FG_WIDTH(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_WIDTH; }
template <class D>
void getParam_FG_HEIGHT(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_HEIGHT; }
template <class D>
void getParam_FG_XOFFSET(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_XOFFSET; }
template <class D>
void getParam_FG_YOFFSET(Camera<D>& cam, std::int32_t* out) { *out = cam.cache().FG_YOFFSET; }

template <class D>
HandlerList geometryHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { geometry::forEachRegister<D>(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setParam_FG_WIDTH<D>, &getParam_FG_WIDTH<D>>(sdk::FG_WIDTH),
        settable<&setParam_FG_HEIGHT<D>, &getParam_FG_HEIGHT<D>>(sdk::FG_HEIGHT),
        settable<&setParam_FG_XOFFSET<D>, &getParam_FG_XOFFSET<D>>(sdk::FG_XOFFSET),
        settable<&setParam_FG_YOFFSET<D>, &getParam_FG_YOFFSET<D>>(sdk::FG_YOFFSET),
        settable<&setParam_FG_SENSORWIDTH<D>, &getParam_FG_SENSORWIDTH<D>>(sdk::FG_SENSORWIDTH),
        settable<&setParam_FG_SENSORHEIGHT<D>, &getParam_FG_SENSORHEIGHT<D>>(sdk::FG_SENSORHEIGHT),
        settable<&setParam_FG_VANTAGEPOINT<D>, &getParam_FG_VANTAGEPOINT<D>>(sdk::FG_VANTAGEPOINT),
    };
    return rows;
}

}}  // namespace brix::wrapper
