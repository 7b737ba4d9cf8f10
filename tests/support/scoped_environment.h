// Sets environment variables for one scope (a null value unsets) and puts
// their previous state back afterwards, the last set first; and makes a
// folder the current one for one scope.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/platform.h"

namespace brix { namespace test {

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) { set(name, value); }
    // Container of (name, value) string pairs: a map or a vector.
    template <class Variables>
    explicit ScopedEnvironment(const Variables& variables) {
        for (const auto& variable : variables) set(variable.first.c_str(), variable.second.c_str());
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            templates::platform::setEnvironment(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const char* name, const char* value) {
        std::string old;
        std::optional<std::string> previous;
        if (templates::platform::getEnvironment(name, old)) previous = old;
        saved_.emplace_back(name, std::move(previous));
        templates::platform::setEnvironment(name, value);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The current folder for one scope; the previous one afterwards.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path old_;
};

}}  // namespace brix::test
