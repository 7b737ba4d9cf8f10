// Reader of X-macro data files (.def): one macro invocation per row,
// NAME(argument, argument, ...), with C and C++ comments and preprocessor
// lines (#undef ...) skipped. An argument is kept as written (identifiers,
// numbers), except that string literals are decoded (escapes resolved,
// adjacent literals joined).
#pragma once

#include <string>
#include <vector>

namespace brix { namespace qdlgen {

struct DefRow {
    std::string macro;
    std::vector<std::string> args;
    std::vector<bool> quoted;  // per argument: written as a string literal
    int line = 0;
};

// Reads the rows of a file. False with a message (file:line: reason) on a fault.
bool readDefFile(const std::string& path, std::vector<DefRow>& rows, std::string& error);
// The same for text already in memory; name is used in messages.
bool parseDefText(const std::string& text, const std::string& name, std::vector<DefRow>& rows,
                  std::string& error);

}}  // namespace brix::qdlgen
