// The file readers take file names: each fuzz input is written to a file of
// its own process in the temporary folder, removed again at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fuzzfile {

class InputFile {
public:
    explicit InputFile(const std::string& suffix) {
        std::random_device random;
        path_ = (std::filesystem::temp_directory_path() /
                 ("brix-fuzz-" + std::to_string(random()) + "-" + std::to_string(random()) + suffix))
                    .string();
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Writes the bytes; traps when the file cannot be written (the run would test nothing).
    void write(const std::uint8_t* data, std::size_t size) const {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr) __builtin_trap();
        if (size > 0 && std::fwrite(data, 1, size, f) != size) __builtin_trap();
        std::fclose(f);
    }
    const char* name() const { return path_.c_str(); }

private:
    std::string path_;
};

// A property of the readers does not hold: report it as a crash.
inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzzfile
