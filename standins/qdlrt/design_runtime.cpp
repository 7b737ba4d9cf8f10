// qdlrt stand-in: opens design images of the simulated board and describes
// their registers and events.
//
// qdl_openImageFile with a bare file name looks in the current folder first,
// then in the folder of the qdlrt library itself (the build puts every
// design's .qdl file in <build>/lib beside it); a name with a folder is used
// as given. An image whose bytes are not a sound design image is refused.
#include "qdlrt.h"

#include "core/platform/platform.h"
#include "simboard_internal.h"

#include <cstdio>
#include <vector>

namespace platform = brix::templates::platform;
using namespace brix::sim;

namespace {

// Reads in blocks of 64 KiB until fread returns 0, which means end of file or an error; ferror
// tells the two apart. After a read error, bytes holds a partial file and must not be used.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    bytes.clear();
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

bool hasFolder(const std::string& name) {
    for (char c : name) {
        if (platform::isPathSeparator(c) || c == '/') return true;
    }
    return false;
}

// Finds the module that contains qdl_openImageFile, so the folder is that of this library and not
// of the host program. The last separator is kept: "/opt/lib/x.so" gives "/opt/lib/", ready for a
// file name to be appended. Without a separator the result is empty.
std::string libraryFolder() {
    const std::string self = platform::modulePathOfAddress(reinterpret_cast<const void*>(&qdl_openImageFile), false);
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < self.size(); ++i) {
        if (platform::isPathSeparator(self[i]) || self[i] == '/') cut = i;
    }
    return cut == std::string::npos ? std::string() : self.substr(0, cut + 1);
}

void journalCall(const char* function, const std::string& arguments, int result) {
    JournalRecord r;
    r.source = SIM_SOURCE_QDLRT;
    r.operation = SIM_OP_CALL;
    r.result = result;
    r.setName(function);
    r.setValue(arguments);
    journal(std::move(r));
}

// Handle 0 means failure for both open functions. A fault reported by imageOpenFault and an image
// that loadImage refuses look the same to the caller, since the error text is dropped here.
QdlImageHandle openBytes(const void* data, std::size_t size) {
    if (imageOpenFault()) return 0;
    std::string error;
    std::shared_ptr<LoadedImage> image = loadImage(data, size, error);
    if (!image) return 0;
    return registerImage(std::move(image));
}

ImagePtr image(QdlImageHandle handle) { return findImage(handle); }

}  // namespace

extern "C" {

// Failed opens are journaled too, with result 0. The board type and flag go into the journal and
// have no other effect here. The catch keeps C++ exceptions from crossing the C interface.
QDLRT_API QdlImageHandle qdl_openImageFile(const char* fileName, int boardType, int flag) {
    try {
        QdlImageHandle handle = 0;
        if (fileName != nullptr && fileName[0] != '\0') {
            std::vector<std::string> candidates{fileName};
            if (!hasFolder(fileName)) candidates.push_back(libraryFolder() + fileName);
            std::vector<unsigned char> bytes;
            for (const std::string& path : candidates) {
                // The first candidate that can be read decides: if its bytes are refused, the
                // library folder is not tried.
                if (readFile(path, bytes)) {
                    handle = openBytes(bytes.data(), bytes.size());
                    break;
                }
            }
        }
        journalCall("qdl_openImageFile",
                    std::string(fileName != nullptr ? fileName : "(null)") + " " + std::to_string(boardType) + " " +
                        std::to_string(flag),
                    static_cast<int>(handle));
        return handle;
    } catch (...) {
        return 0;
    }
}

QDLRT_API QdlImageHandle qdl_openImageMemory(const void* data, uint32_t length, int flag) {
    try {
        const QdlImageHandle handle = data != nullptr ? openBytes(data, length) : 0;
        journalCall("qdl_openImageMemory", std::to_string(length) + " " + std::to_string(flag),
                    static_cast<int>(handle));
        return handle;
    } catch (...) {
        return 0;
    }
}

QDLRT_API void qdl_closeImage(QdlImageHandle handle) {
    try {
        const bool closed = closeImage(handle);
        journalCall("qdl_closeImage", std::to_string(handle), closed ? 0 : SIM_ERR_INVALID_PARAMETER);
    } catch (...) {
    }
}

// An unknown handle gives 0, the same as an image without registers.
QDLRT_API int qdl_registerCount(QdlImageHandle handle) {
    ImagePtr i = image(handle);
    return i ? static_cast<int>(i->data.registers.size()) : 0;
}

QDLRT_API const char* qdl_registerName(QdlImageHandle handle, int index) {
    ImagePtr i = image(handle);
    // Register indices start at 1, unlike event indices: index 1 is registers[0], and with 3
    // registers 0 and 4 give nullptr. The name returned below points into the loaded image, so it
    // must not be used once that image is gone.
    if (!i || index < 1 || static_cast<std::size_t>(index) > i->data.registers.size()) return nullptr;
    return i->data.registers[static_cast<std::size_t>(index) - 1].name.c_str();
}

QDLRT_API int qdl_registerId(QdlImageHandle handle, const char* name) {
    ImagePtr i = image(handle);
    if (!i || name == nullptr) return 0;
    try {
        const ImageRegister* r = i->find(name);
        // 0 can stand for "not found" because validateDesignImage accepts only identifiers above
        // 0.
        return r != nullptr ? r->qdlId : 0;
    } catch (...) {
        return 0;
    }
}

QDLRT_API int qdl_registerWidth(QdlImageHandle handle, int registerId) {
    ImagePtr i = image(handle);
    const ImageRegister* r = i ? i->findQdlId(registerId) : nullptr;
    // A text register also has width 0, so 0 alone does not prove that the identifier is unknown.
    return r != nullptr ? static_cast<int>(r->width) : 0;
}

QDLRT_API int qdl_registerWritable(QdlImageHandle handle, int registerId) {
    ImagePtr i = image(handle);
    const ImageRegister* r = i ? i->findQdlId(registerId) : nullptr;
    // An unknown identifier reads as not writable.
    return r != nullptr && r->writable ? 1 : 0;
}

QDLRT_API const QdlEventRecord* qdl_describeEvent(QdlImageHandle handle, int index) {
    ImagePtr i = image(handle);
    // Event indices start at 0. The result points into the image's own records and lives no longer
    // than they do.
    if (!i || index < 0 || index >= 64 || static_cast<std::size_t>(index) >= i->eventRecords.size()) return nullptr;
    return &i->eventRecords[static_cast<std::size_t>(index)];
}

}  // extern "C"
