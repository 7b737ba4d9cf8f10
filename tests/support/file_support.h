// Temporary folders and whole-file reads and writes for the tests.
#pragma once

#include <filesystem>
#include <string>

namespace exporttest {

// ---- files ------------------------------------------------------------------------------------

// A fresh folder below the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace exporttest
