/*
 * Keeps settings in a map from a composed text key to a value, filled from a file or one entry at
 * a time. load() opens the file and hands it to loadLines(), which takes no lock and relies on the
 * one load() holds. Storing, lookup and listing all pass their names through normalised(), so both
 * sides of a comparison have the same case. Public methods that touch the map take the mutex
 * first.
 */
#include "core/services/key_value_config.h"

#include <fstream>
#include <locale>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

namespace brix { namespace tools {

using templates::platform::RecursiveMutexGuard;

namespace {
const char kSeparator[] = "::";
}

KeyValueConfig::KeyValueConfig(bool sections, bool sensitive) : useSections(sections), caseSensitive(sensitive) {}

KeyValueConfig::~KeyValueConfig() {}

std::string KeyValueConfig::normalised(const std::string& text) const {
    return caseSensitive ? text : boost::algorithm::to_upper_copy(text, std::locale());
}

bool KeyValueConfig::load(const std::string& path, bool keepExisting, bool overwrite) {
    RecursiveMutexGuard guard(&mutex);
    std::ifstream input(path, std::ios::in | std::ios::binary);
    if (!input.is_open()) return false;
    if (!keepExisting) entries.clear();
    loadLines(input, overwrite);
    return true;
}

void KeyValueConfig::loadLines(std::istream& input, bool overwrite) {
    const std::locale locale;
    std::string section;
    std::string line;
    while (std::getline(input, line)) {
        const std::string::size_type comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        boost::algorithm::trim(line, locale);
        if (line.empty()) continue;

        if (useSections) {
            if (line[0] == '[') {
                // A header without a name, such as "[]", is skipped and the section before it
                // stays current. "[Kavra" without its closing bracket falls through to the
                // key=value test below.
                if (line.size() <= 2) continue;
                if (line.back() == ']') {
                    section = boost::algorithm::trim_copy(line.substr(1, line.size() - 2), locale);
                    section = normalised(section);
                    continue;
                }
            }
            if (section.empty()) continue;
        }

        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = boost::algorithm::trim_copy(line.substr(0, equals), locale);
        const std::string value = boost::algorithm::trim_copy(line.substr(equals + 1), locale);
        // Without case sensitivity, section "KAVRANN" and key "Some_Parameter" give
        // "KAVRANN::SOME_PARAMETER".
        const std::string composed = normalised(useSections ? section + kSeparator + key : key);

        auto existing = entries.find(composed);
        if (existing != entries.end()) {
            if (overwrite) existing->second = value;
        } else {
            entries.emplace(composed, value);
        }
    }
}

const std::string& KeyValueConfig::get(const std::string& key, bool* found) {
    RecursiveMutexGuard guard(&mutex);
    auto entry = entries.find(normalised(key));
    const bool present = entry != entries.end();
    if (found != nullptr) *found = present;
    return present ? entry->second : defaultValue;
}

bool KeyValueConfig::set(const std::string& key, const std::string& value) {
    RecursiveMutexGuard guard(&mutex);
    if (key.empty()) return false;
    if (useSections) {
        const std::string::size_type separator = key.find(kSeparator);
        // The separator is 2 characters long: in "A::" it is found at 1, and 1 + 2 equals the size
        // 3, so the key part is empty and the call is refused.
        if (separator == std::string::npos || separator == 0 || separator + 2 == key.size()) return false;
    }
    entries[normalised(key)] = value;
    return true;
}

std::set<std::string> KeyValueConfig::keysOfSection(const std::string& section) {
    std::set<std::string> keys;
    RecursiveMutexGuard guard(&mutex);
    if (!useSections) return keys;
    const std::string wanted = normalised(section);
    for (const auto& entry : entries) {
        // The first "::" splits the entry, so "A::B" is key "B" of section "A". Entries without
        // one can exist, because set() accepts them while useSections is false.
        const std::string::size_type separator = entry.first.find(kSeparator);
        if (separator == std::string::npos) continue;
        if (entry.first.compare(0, separator, wanted) == 0 && separator == wanted.size())
            keys.insert(entry.first.substr(separator + 2));
    }
    return keys;
}

}}  // namespace brix::tools
