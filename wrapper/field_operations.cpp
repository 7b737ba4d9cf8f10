/*
 * Moves single values or runs of elements between a record and a raw array; the record gives the
 * position and holds, or points to, the data. The store functions read the record and write the
 * array. The load functions fill the record, or the buffer its values pointer names, and return
 * the same record pointer. Both array functions get the byte width of an element from elementSize,
 * so a type must be added there before either can copy it.
 */
#include "wrapper/field_operations.h"

#include <cstdint>
#include <cstring>

namespace brix { namespace wrapper {

namespace {

// A width of 0 stands for an unsupported type, which both array functions test before they compute
// an offset.
std::size_t elementSize(std::int32_t type) {
    switch (type) {
    case FG_PARAM_TYPE_INT32_T:
    case FG_PARAM_TYPE_UINT32_T:
        return sizeof(std::uint32_t);
    case FG_PARAM_TYPE_INT64_T:
    case FG_PARAM_TYPE_UINT64_T:
        return sizeof(std::uint64_t);
    case FG_PARAM_TYPE_DOUBLE:
        return sizeof(double);
    default:
        return 0;
    }
}

}  // namespace

void fieldStoreInt(void* array, const FieldValueRecord* record) {
    if (record == nullptr) return;
    static_cast<std::uint32_t*>(array)[record->index] = record->value;
}

FieldValueRecord* fieldLoadInt(const void* array, FieldValueRecord* record) {
    if (record == nullptr) return record;
    record->value = static_cast<const std::uint32_t*>(array)[record->index];
    return record;
}

void fieldStoreDouble(double* array, const FieldDoubleRecord* record) {
    if (record == nullptr) return;
    array[record->index] = record->value;
}

FieldDoubleRecord* fieldLoadDouble(const double* array, FieldDoubleRecord* record) {
    if (record == nullptr) return record;
    record->value = array[record->index];
    return record;
}

void fieldStoreArray(void* array, const FieldArrayRecord* record) {
    if (record == nullptr) return;
    const std::size_t size = elementSize(record->type);
    if (size == 0 || record->count == 0) return;
    // firstIndex and count are in elements, so both are scaled: with a 64-bit type, firstIndex 3
    // and count 2 copy 16 bytes to byte offset 24.
    std::memcpy(static_cast<unsigned char*>(array) + size * record->firstIndex, record->values,
                size * record->count);
}

FieldArrayRecord* fieldLoadArray(const void* array, FieldArrayRecord* record) {
    if (record == nullptr) return record;
    const std::size_t size = elementSize(record->type);
    if (size == 0 || record->count == 0) return record;
    std::memcpy(record->values, static_cast<const unsigned char*>(array) + size * record->firstIndex,
                size * record->count);
    return record;
}

}}  // namespace brix::wrapper
