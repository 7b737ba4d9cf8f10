// One camera's port section of a configuration file on its way into the
// camera, as a path of sets that the SDK could have made
// (dispatch/configuration_sections.cpp reads the file and runs one per
// section, camera after camera).
//
// The cache holds only values in force: a file's value reaches a cache cell
// where its setter takes it, and a key cached for another key's setter (the
// simulator's sizes, the LUT's file and processing values) enters the cache
// just before that setter, where its own checks take it, and goes back to
// the value in force where that setter refuses. So a value that a setter
// refuses reaches no register, no node's limit and no cache cell, neither
// through its own setter nor through another's. Whether a setter took a
// value is told by its code, never by comparing an answer with the file's
// text; a key whose getter already answers the file's value holds it.
//
// The path:
//   1. every key where it stands in the table, as the SDK would set the
//      file's values in the file's order (the few keys cached for another
//      setter that its own setter also takes where its node is writable, run
//      it where they stand);
//   2. each key that its setter refused where it stood, in the table's order:
//      where the others stand now (a later key may have moved its bound), at
//      its limit where the file holds what the setter makes of the limit (a
//      debounce of 1.51875 read back from its maximum 1.512), and else on the
//      way: under each value worth trying (the file's, the node's limits, the
//      enumeration's entries) of each key that its checks read
//      (LoadKey::checkReads, the design's table: a bound or a mode that the
//      other key's own setter does not check), that key then taking its
//      file's value again, or what it held; where nothing takes it, it stays
//      as it stood; again as long as one is taken (a key taken may be the one
//      another waited for);
//   3. a key taken whose answer a set of 2 moved (a speed mode's switch that
//      brings its rate to the mode's limit, a setter that sets other keys
//      too) is refused again and 2 runs once more, a few rounds at most.
// A key cached for another key's setter goes to its own setter in 2 and 3
// only where that setter is in force with the file's value: a setter that
// refused brings none of the keys cached for it. A one-shot command (a
// clear) acts where it stands, and again only where it was refused there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "camera/parameter_handlers.h"
#include "description/config_file_parser.h"
#include "dispatch/design_configuration.h"
#include "parameter_info_node.h"

namespace brix { namespace wrapper {

// One key of a port section as the file gives it (read once per load).
struct FileKey {
    bool found = false;    // in its port's section; a number whose text holds no "Error"
    ParameterValue value;  // in the cache cell's kind
};

// Reads a key of port p's section in the cache cell's kind, as the parser's
// port readers read it.
void readFileKey(Fg_ConfigFileParser& parser, int port, const char* name, ValueKind kind, std::string& text,
                 FileKey& key);

// The getter's answer in value (of the handler's kind); false for a kind
// without a value (a record). Throws what the getter throws.
bool readAnswer(FgQxWrapperImpl& applet, const ParameterHandler& handler, std::uint32_t camera,
                ParameterValue& value);

class SectionLoad {
public:
    // `own`: each load key's route with a setter of its own, or null.
    SectionLoad(FgQxWrapperImpl& applet, const DesignConfiguration& config,
                const std::vector<const ParameterRoute*>& own, std::uint32_t camera,
                const std::vector<FileKey>& section);

    // False where a key is missing (a key cached for another setter: before
    // any key of the section changes) or an integer code escapes a setter;
    // what was applied before stays.
    bool run();

private:
    const ParameterValue& file(std::size_t i) const { return section_[i].value; }
    ParameterValue cell(std::size_t i) const;
    void store(std::size_t i, const ParameterValue& value);
    const ParameterInfoNode* node(std::size_t i) const;
    bool writableNow(std::size_t i) const;
    ParameterValue answer(std::size_t i) const;
    bool answersFileValue(std::size_t i) const;
    bool insideNodeLimits(std::size_t i) const;
    ParameterValue insideLimits(std::size_t i) const;
    std::vector<ParameterValue> wayValues(std::size_t b) const;
    bool driverInForce(std::size_t i) const { return driver_[i] >= keys_.size() || taken_[driver_[i]]; }

    bool setOwn(std::size_t i, const ParameterValue& value);
    void take(std::size_t i);
    bool unsettle();
    void retryRefused();
    static constexpr int kSettleRounds = 3;  // rounds of the keys a set on the way moved
    bool setFileValue(std::size_t i);
    bool setWithThrough(std::size_t i);
    void applyWithThrough(std::size_t i);
    bool checkTakes(std::size_t i, const ParameterValue& v) const;
    ParameterValue checkedLimit(std::size_t i, const ParameterValue& taken) const;
    bool takeAtLimit(std::size_t i, const ParameterValue& before);
    bool takeWhereTheOthersStand(std::size_t i, const ParameterValue& before);
    bool settableAgain(std::size_t b, ParameterValue& held);
    bool takeUnderInput(std::size_t i, std::size_t b, const ParameterValue& before);
    void takeOnTheWay(std::size_t i);
    // Where a key came back from the way: to its file's value, to what it
    // held, or it stays on the way.
    enum class Back { File, Held, Away };
    Back comeBack(std::size_t b, const ParameterValue& held, const ParameterValue& way);

    FgQxWrapperImpl& applet_;
    const DesignConfiguration& config_;
    const std::vector<LoadKey>& keys_;
    const std::vector<const ParameterRoute*>& own_;
    const std::uint32_t camera_;
    const std::vector<FileKey>& section_;
    std::vector<bool> taken_;          // its setter (or the one it is cached for) took the file's value
    std::vector<bool> refused_;        // its setter or its checks refused the file's value where it stood
    std::vector<ParameterValue> held_;  // a key taken: what its getter answered then
    std::size_t sets_ = 0;             // the setter calls made
    std::vector<std::size_t> driver_;  // the position of the key it is cached for; keys_.size() for none
};

}}  // namespace brix::wrapper
