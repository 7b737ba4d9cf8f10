// A fresh folder below the system's temporary folder, removed at the end of the test.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/platform/platform.h"

class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = std::filesystem::temp_directory_path() /
               ("brix-foundation-" + std::to_string(brix::templates::platform::currentThreadId()) + "-" +
                std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path(const std::string& relative = std::string()) const {
        return relative.empty() ? root.string() : (root / relative).string();
    }
    // Writes a file (folders created as needed) and returns its path.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    // Copies a file into the folder (folders created as needed) and returns the new path.
    std::string copy(const std::string& source, const std::string& relative) const {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
        return file.string();
    }

private:
    std::filesystem::path root;
};
