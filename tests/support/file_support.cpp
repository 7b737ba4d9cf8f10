/*
 * Gives tests scratch folders that last as long as their TempFolder object, and reads and writes
 * whole files byte for byte.
 */
#include "file_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

namespace exporttest {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // Tells one process's folders apart; the random number does so between processes.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("brix-description-exports-" + std::to_string(random()) + "-" + std::to_string(++counter));
    fs::create_directories(root_);
}

TempFolder::~TempFolder() {
    // Takes a failed removal, since an exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failure ends only this function; the caller runs on.
    ASSERT_TRUE(out.good()) << path;
}

}  // namespace exporttest
