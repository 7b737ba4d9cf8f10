// Copies between SDK field records and a cache array. No bound is checked: the
// caller checks the index, or the first index and the count, against its array
// first. An absent record does nothing.
#pragma once

#include "varnlib5.h"

namespace brix { namespace wrapper {

void fieldStoreInt(void* array, const FieldValueRecord* record);
FieldValueRecord* fieldLoadInt(const void* array, FieldValueRecord* record);
void fieldStoreDouble(double* array, const FieldDoubleRecord* record);
FieldDoubleRecord* fieldLoadDouble(const double* array, FieldDoubleRecord* record);
// Elements are 32-bit for types 1 and 2, 64-bit for 3 and 4, double for 5; any
// other type copies nothing.
void fieldStoreArray(void* array, const FieldArrayRecord* record);
FieldArrayRecord* fieldLoadArray(const void* array, FieldArrayRecord* record);

}}  // namespace brix::wrapper
