/*
 * Turns register patterns into positions in one design's catalogue. The constructor indexes the
 * catalogue by name; after that positionFor probes a fixed table keyed by pattern address without
 * taking a lock, and hands a miss to resolveFirst, which expands the pattern for each camera and
 * publishes the positions under the mutex. A slot goes from empty to filled once and is never
 * emptied, and the lock-free reads depend on that.
 */
#include "registers/register_names.h"

#include <functional>

namespace brix { namespace wrapper {

// With camera 2, "Device1_Process{c}_Buffer_0_XLength" gives "Device1_Process2_Buffer_0_XLength";
// other brace text is copied unchanged. Expansion in register_check.h must follow the same rules,
// or the build check would test other names than those resolved here.
std::string expandRegisterName(const char* pattern, std::uint32_t camera, std::uint32_t triggerProcess) {
    std::string name;
    if (pattern == nullptr) return name;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '{' && (p[1] == 'c' || p[1] == 't') && p[2] == '}') {
            name += std::to_string(p[1] == 'c' ? camera : triggerProcess);
            p += 2;
        } else {
            name += *p;
        }
    }
    return name;
}

RegisterResolver::RegisterResolver(const RegisterCatalogue& catalogue, std::uint32_t cameraCount,
                                   std::uint32_t triggerProcess)
    : catalogue_(catalogue),
      cameraCount_(cameraCount < kMaxCameras ? cameraCount : kMaxCameras),
      triggerProcess_(triggerProcess) {
    byName_.reserve(catalogue.count);
    for (std::size_t position = 0; position < catalogue.count; ++position) {
        // emplace keeps the first position when a name is listed twice.
        byName_.emplace(catalogue.entries[position].name, position);
    }
}

std::size_t RegisterResolver::positionOf(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? kNone : found->second;
}

void RegisterResolver::resolve(const char* pattern, std::size_t (&positions)[kMaxCameras]) const {
    for (std::uint32_t camera = 0; camera < kMaxCameras; ++camera) {
        positions[camera] =
            camera < cameraCount_ ? positionOf(expandRegisterName(pattern, camera, triggerProcess_)) : kNone;
    }
}

std::size_t RegisterResolver::positionFor(RegisterName name, std::uint32_t camera) const {
    // Must precede any use of positions[camera]: cameraCount_ is capped at kMaxCameras, so a
    // camera that passes is a valid index.
    if (name.isNone() || camera >= cameraCount_ || !name.cameras.contains(camera)) return kNone;
    const std::size_t mask = kSlots - 1;
    const std::size_t start = std::hash<const void*>{}(name.pattern) & mask;
    // Published slots are never changed again: a reader that sees the pattern
    // (acquire) sees the positions written before it (release).
    for (std::size_t i = 0; i < kSlots; ++i) {
        const Slot& slot = slots_[(start + i) & mask];
        const char* held = slot.pattern.load(std::memory_order_acquire);
        if (held == name.pattern) return slot.positions[camera];
        // Inserts take the first empty slot in this same order, so an empty slot proves the
        // pattern is not further on.
        if (held == nullptr) break;
    }
    return resolveFirst(name, camera, start);
}

std::size_t RegisterResolver::resolveFirst(RegisterName name, std::uint32_t camera, std::size_t start) const {
    const std::size_t mask = kSlots - 1;
    std::lock_guard<std::mutex> lock(insertLock_);
    // Probes again because another thread may have published the pattern before the lock was
    // taken; the mutex already orders those writes, so relaxed loads suffice.
    for (std::size_t i = 0; i < kSlots; ++i) {
        Slot& slot = slots_[(start + i) & mask];
        const char* held = slot.pattern.load(std::memory_order_relaxed);
        if (held == name.pattern) return slot.positions[camera];
        if (held == nullptr) {
            resolve(name.pattern, slot.positions);
            slot.pattern.store(name.pattern, std::memory_order_release);
            return slot.positions[camera];
        }
    }
    // Every slot taken: resolve without keeping the result.
    std::size_t positions[kMaxCameras];
    resolve(name.pattern, positions);
    return positions[camera];
}

}}  // namespace brix::wrapper
