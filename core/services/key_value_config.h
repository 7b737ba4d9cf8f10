// Text settings as key=value pairs, optionally grouped in sections, read from a
// plain text file such as inspect.conf:
//
//   # comment            ("#" starts a comment anywhere in a line)
//   [KavraNN]            (section header)
//   Some_Parameter = on  (key and value, trimmed)
//
// With sections, keys are composed as section + "::" + key and lines before the
// first header are ignored. Without case sensitivity, composed keys and section
// names are stored and looked up in upper case.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/templates/locks.h"

namespace brix { namespace tools {

class KeyValueConfig {
public:
    KeyValueConfig(bool useSections, bool caseSensitive);
    virtual ~KeyValueConfig();
    KeyValueConfig(const KeyValueConfig&) = delete;
    KeyValueConfig& operator=(const KeyValueConfig&) = delete;

    // Reads the file. False when it cannot be opened; the store is then unchanged.
    // keepExisting false empties the store first; overwrite false keeps a value
    // already present under the same key.
    bool load(const std::string& path, bool keepExisting, bool overwrite);
    // The value stored under the (composed) key, or an empty text when there is
    // none; *found, when given, tells which. The reference stays valid until the
    // entry is replaced or removed.
    const std::string& get(const std::string& key, bool* found = nullptr);
    // Stores a value under a composed key. With sections the key must hold "::"
    // neither at its start nor at its end; an empty key is refused.
    bool set(const std::string& key, const std::string& value);
    // The key names stored in a section, in byte-wise order.
    std::set<std::string> keysOfSection(const std::string& section);

    // Both may be changed at any time; they apply to later calls.
    bool useSections;
    bool caseSensitive;

private:
    std::string normalised(const std::string& text) const;
    void loadLines(std::istream& input, bool overwrite);

    std::map<std::string, std::string> entries;
    templates::platform::RecursiveMutex mutex;
    const std::string defaultValue;
};

}}  // namespace brix::tools
