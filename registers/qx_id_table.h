// QxIdTable: the identifiers of the design's registers as the inner handle
// answers them, one signed 32-bit entry per catalogue position. All entries are
// 0 until resolveQxIds fills them at start-up; afterwards the table is constant
// and read without a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace brix { namespace wrapper {

class QxIdTable {
public:
    explicit QxIdTable(std::size_t count) : ids_(new std::int32_t[count]()), count_(count) {}
    QxIdTable(const QxIdTable&) = delete;
    QxIdTable& operator=(const QxIdTable&) = delete;

    std::size_t size() const { return count_; }
    // Entry of catalogue position index; no bound is checked (positions are fixed).
    std::int32_t operator[](std::size_t index) const { return ids_[index]; }
    void set(std::size_t index, std::int32_t id) { ids_[index] = id; }
    void clear() {
        for (std::size_t i = 0; i < count_; ++i) ids_[i] = 0;
    }

private:
    std::unique_ptr<std::int32_t[]> ids_;
    std::size_t count_;
};

}}  // namespace brix::wrapper
