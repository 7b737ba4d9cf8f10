// Temporary folders and whole-file reads and writes for the file-format tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace filetest {

// Owns one folder: the constructor creates it and the destructor deletes it with its contents.
// Copying is deleted because two owners would remove the same folder. Declare it before objects
// that hold files open in it, so that they close first.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("brix-files-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do; the folder then stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Joins the path only and creates nothing, so "missing/x" names a file in a folder that does
    // not exist.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Binary mode keeps CR LF visible. A file that cannot be opened reads as "".
inline std::string readBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool exists(const std::string& name) { return std::filesystem::exists(name); }

// Every LF written as CR LF.
inline std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A name ending in 'suffix' that writes into /dev/full; "" when there is no /dev/full.
inline std::string fullDeviceLink(const TempDir& dir, const std::string& name) {
    std::error_code error;
    if (!std::filesystem::exists("/dev/full", error)) return std::string();
    const std::string link = dir.file(name);
    std::filesystem::create_symlink("/dev/full", link, error);
    return error ? std::string() : link;
}

}  // namespace filetest
