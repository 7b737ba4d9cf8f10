// Generation of the register accessors from a catalogue X-macro file.
//
// Inside the body of a class derived from FgQxWrapperImpl:
//   #define KAVRA_REGISTER BRIX_REGISTER_ACCESSORS
//   #include DESIGN_FOLDER "/registers.def"   (the design's folder)
//   #undef KAVRA_REGISTER
// gives, for each row with write = 1,
//   void writeReg_<Name>(const void* value, uint32_t index, int32_t type, bool throwOnError)
// and for each row with read = 1,
//   void readReg_<Name>(void* value, uint32_t index, int32_t type, bool throwOnError)
// each bound to the row's catalogue position.
#pragma once

#include <cstdint>

#define BRIX_REGISTER_WRITE_ACCESSOR_0(index, Name)
#define BRIX_REGISTER_WRITE_ACCESSOR_1(index, Name) \
    void writeReg_##Name(const void* value, std::uint32_t dmaIndex, std::int32_t type, bool throwOnError) { \
        writeRegisterAt((index), value, dmaIndex, type, throwOnError); \
    }
#define BRIX_REGISTER_READ_ACCESSOR_0(index, Name)
#define BRIX_REGISTER_READ_ACCESSOR_1(index, Name) \
    void readReg_##Name(void* value, std::uint32_t dmaIndex, std::int32_t type, bool throwOnError) { \
        readRegisterAt((index), value, dmaIndex, type, throwOnError); \
    }

#define BRIX_REGISTER_ACCESSORS(index, Name, write, read, ...) \
    BRIX_REGISTER_WRITE_ACCESSOR_##write(index, Name) BRIX_REGISTER_READ_ACCESSOR_##read(index, Name)
