// The simboard journal as C++ records, for tests.
//
//   simboard_journalClear();
//   ... drive the applet ...
//   for (const auto& e : brix::test::registerWrites()) std::cout << brix::test::describe(e) << "\n";
#pragma once

#include "simboard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brix { namespace test {

struct JournalEntry {
    int source = 0;
    int operation = 0;
    std::uint32_t board = 0;
    std::int32_t id = 0;
    std::uint32_t index = 0;
    std::int32_t valueType = 0;
    std::int32_t result = 0;
    std::uint32_t firstElement = 0;
    std::uint32_t elementCount = 0;
    std::string name;
    std::string value;  // the whole value text
};

// Entries from index `from` on (0: the whole journal).
std::vector<JournalEntry> readJournal(std::uint32_t from = 0);
// Successful and failed register writes (SIM_OP_SET through the inner handle or brix_hw).
std::vector<JournalEntry> registerWrites(std::uint32_t from = 0);
// Entries of one source and operation mask.
std::vector<JournalEntry> journalOf(int source, int operations, std::uint32_t from = 0);
// "set Device1_Process0_Buffer_0_Width[0] type=2 value=1024 result=0"
std::string describe(const JournalEntry& entry);

}}  // namespace brix::test
