/*
 * Copies the simboard's journal into C++ records and turns a record into one line of text.
 * readJournal fetches the raw entries by index through the C interface; journalOf and
 * registerWrites call it and filter the copy, so each call walks the journal again from `from`.
 * Nothing is kept between calls, and describe works on a record alone.
 */
#include "journal.h"

namespace brix { namespace test {

std::vector<JournalEntry> readJournal(std::uint32_t from) {
    std::vector<JournalEntry> entries;
    // Taken once, so entries added during the loop stay out; a `from` at or past it gives an empty
    // list.
    const std::uint32_t count = simboard_journalCount();
    for (std::uint32_t i = from; i < count; ++i) {
        SimJournalEntry raw;
        // A failing read ends the loop; the entries before it are still returned.
        if (simboard_journalEntry(i, &raw) != 0) break;
        JournalEntry e;
        e.source = raw.source;
        e.operation = raw.operation;
        e.board = raw.boardHandle;
        e.id = raw.id;
        e.index = raw.index;
        e.valueType = raw.valueType;
        e.result = raw.result;
        e.firstElement = raw.firstElement;
        e.elementCount = raw.elementCount;
        e.name = raw.name;
        // The null buffer asks for the length only; the buffer gets one char more for the
        // terminator.
        const int length = simboard_journalValue(i, nullptr, 0);
        if (length > 0) {
            std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
            simboard_journalValue(i, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
            e.value = buffer.data();
        }
        entries.push_back(e);
    }
    return entries;
}

std::vector<JournalEntry> journalOf(int source, int operations, std::uint32_t from) {
    std::vector<JournalEntry> selected;
    for (const JournalEntry& e : readJournal(from)) {
        // The source must match exactly, while `operations` is a bit mask; 0 selects nothing.
        if (e.source == source && (e.operation & operations) != 0) selected.push_back(e);
    }
    return selected;
}

std::vector<JournalEntry> registerWrites(std::uint32_t from) {
    std::vector<JournalEntry> selected;
    for (const JournalEntry& e : readJournal(from)) {
        if ((e.source == SIM_SOURCE_INNER || e.source == SIM_SOURCE_BRIXHW) && e.operation == SIM_OP_SET)
            selected.push_back(e);
    }
    return selected;
}

std::string describe(const JournalEntry& e) {
    const char* op = e.operation == SIM_OP_SET ? "set" : e.operation == SIM_OP_GET ? "get" : "call";
    std::string text = std::string(op) + " " + e.name + "[" + std::to_string(e.index) + "]";
    if (e.operation != SIM_OP_CALL) text += " type=" + std::to_string(e.valueType);
    if (e.elementCount != 0)
        text += " elements=" + std::to_string(e.firstElement) + "+" + std::to_string(e.elementCount);
    text += " value=" + e.value + " result=" + std::to_string(e.result);
    return text;
}

}}  // namespace brix::test
