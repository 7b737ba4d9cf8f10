// qdlgen: builds a design image of the simulated board from a design's tables.
//
//   qdlgen --design NAME --output FILE [--catalogue FILE] [--events FILE] [--image-dir DIR]
//   qdlgen --dump FILE
//
// Inputs (X-macro data files, see def_parser.h):
//   --catalogue  the register catalogue, rows <PREFIX>_REGISTER(index, Name, write, read, ...):
//                rows in index order from 0; each register is a 32-bit INT32 register,
//                writable exactly when write is 1.
//   --events     the event table, rows <PREFIX>_EVENT(FgName, DesignEventName, ...): the
//                design's events are the distinct design event names in first-use order,
//                each of kind 1.
//   --image-dir  a folder with any of these files:
//                register_overrides.def  IMAGE_OVERRIDE(Name, widthBits, writable, kind, length)
//                                        changes a catalogue register;
//                runtime_registers.def   IMAGE_REGISTER(Name, widthBits, writable, kind, length)
//                                        adds a register after the catalogue;
//                texts.def               IMAGE_TEXT(Name, "value"): a text register's text;
//                values.def              IMAGE_VALUE(Name, value): initial value of a numeric
//                                        register (integer, 0x hex, or a number for DOUBLE);
//                events.def              IMAGE_EVENT(Name, kind): adds an event or sets its kind.
//   kind is INT32, INT64, DOUBLE, TEXT or MEMORY; length is the element count of a MEMORY.
// Register i of the image (catalogue first, then the run-time registers) gets the qdlrt
// identifier 400001 + i. Any row that does not fit these rules stops the tool with a message.
#include "def_parser.h"
#include "standins/simboard/design_image_format.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using brix::qdlgen::DefRow;
using namespace brix::sim;

namespace {

// Turns the rows of several .def tables into one DesignImageData, numbers its registers, checks it
// and writes the serialized bytes; with --dump it parses an image file and prints it instead. The
// stages of Builder share the register list, the name index and catalogueSize, and main runs them
// in a fixed order: catalogue, overrides, run-time registers, initial values, events. A stage that
// fails returns false with Builder::error set, and main then skips the later stages and ends with
// 1 before it opens the output file.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Tests by opening for reading. main asks this first because each file of the image folder is
// optional, while readDefFile is left to report faults in a file that is there.
bool fileExists(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

// Takes plain decimal digits only: a sign, a space or a 0x prefix is refused. The limit of nine
// digits keeps the result at or below 999999999, so the multiplication cannot overflow and the
// value also fits a signed 32-bit integer.
bool parseUnsigned(const std::string& text, std::uint32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    std::uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // Stored only once the whole text has passed, so a refused text leaves the caller's value as
    // it was.
    value = v;
    return true;
}

// Accepts exactly "0" or "1"; "01" and "true" are refused and leave value untouched.
bool parseFlag(const std::string& text, bool& value) {
    if (text == "0" || text == "1") {
        value = text == "1";
        return true;
    }
    return false;
}

// Collects the image while the tables are read. Registers are appended through add and never
// removed or reordered, so the position that index holds for a name stays right, and that position
// later decides the register's identifier.
struct Builder {
    DesignImageData image;
    // Holds positions rather than pointers, because the register vector may move its elements when
    // it grows.
    std::map<std::string, std::size_t> index;
    // Positions below this came from the catalogue, those at or above it are run-time registers.
    // It stays 0 when no catalogue is read, and every override is then refused.
    std::size_t catalogueSize = 0;
    std::string error;

    // Returns false so that a stage can report and leave in one statement. A bad row 7 reads, for
    // example, "values.def:7: IMAGE_VALUE: unknown register 'Gain'".
    bool fail(const std::string& file, const DefRow& row, const std::string& why) {
        error = file + ":" + std::to_string(row.line) + ": " + row.macro + ": " + why;
        return false;
    }

    // The pointer leads into the register vector and holds only until the next add; initialValues,
    // which uses it, appends nothing.
    ImageRegister* find(const std::string& name) {
        auto it = index.find(name);
        return it == index.end() ? nullptr : &image.registers[it->second];
    }

    // Catalogue and run-time registers share one index, so a run-time register cannot reuse a
    // catalogue name.
    bool add(const ImageRegister& r, const std::string& file, const DefRow& row) {
        if (index.count(r.name) != 0) return fail(file, row, "register '" + r.name + "' given twice");
        // Must come before the push_back: the size at this moment is the position the new register
        // is about to take, 0 for the first one.
        index[r.name] = image.registers.size();
        image.registers.push_back(r);
        return true;
    }

    // The reader writes its own message into error, so callers just return false and do not call
    // fail.
    bool readRows(const std::string& file, std::vector<DefRow>& rows) {
        return brix::qdlgen::readDefFile(file, rows, error);
    }

    bool catalogue(const std::string& file) {
        std::vector<DefRow> rows;
        if (!readRows(file, rows)) return false;
        for (const DefRow& row : rows) {
            // Only the end of the macro name is compared, so each design can use its own prefix.
            // Arguments after the fourth are accepted and not used.
            if (!endsWith(row.macro, "_REGISTER") || row.args.size() < 4)
                return fail(file, row, "expected <PREFIX>_REGISTER(index, Name, write, read, ...)");
            std::uint32_t position = 0;
            bool write = false, read = false;
            // Comparing with the number of registers so far enforces 0, 1, 2 and so on without gap
            // or repeat. It ties the catalogue index to the position and so to the identifier:
            // index 2 becomes kQdlIdBase + 3.
            if (!parseUnsigned(row.args[0], position) || position != image.registers.size())
                return fail(file, row, "index " + row.args[0] + " out of order");
            // The read flag is checked for its form only; the write flag alone reaches the
            // register.
            if (!parseFlag(row.args[2], write) || !parseFlag(row.args[3], read))
                return fail(file, row, "write and read must be 0 or 1");
            ImageRegister r;
            r.name = row.args[1];
            r.width = 32;
            r.kind = ValueKind::Int32;
            r.writable = write;
            if (!add(r, file, row)) return false;
        }
        catalogueSize = image.registers.size();
        return true;
    }

    // Fills everything but the name, which the caller handles. A fault halfway leaves the register
    // partly changed, which does no harm because the failure ends the run before anything is
    // written.
    bool properties(const std::string& file, const DefRow& row, ImageRegister& r) {
        if (row.args.size() != 5) return fail(file, row, "expected (Name, widthBits, writable, kind, length)");
        if (!parseUnsigned(row.args[1], r.width)) return fail(file, row, "bad width");
        if (!parseFlag(row.args[2], r.writable)) return fail(file, row, "writable must be 0 or 1");
        if (!valueKindFromName(row.args[3], r.kind)) return fail(file, row, "unknown kind " + row.args[3]);
        if (!parseUnsigned(row.args[4], r.length)) return fail(file, row, "bad length");
        return true;
    }

    bool overrides(const std::string& file) {
        std::vector<DefRow> rows;
        if (!readRows(file, rows)) return false;
        for (const DefRow& row : rows) {
            if (row.macro != "IMAGE_OVERRIDE") return fail(file, row, "expected IMAGE_OVERRIDE");
            if (row.args.empty()) return fail(file, row, "no register name");
            auto it = index.find(row.args[0]);
            // The second test keeps this file to catalogue registers even if run-time registers
            // were already in the index.
            if (it == index.end() || it->second >= catalogueSize)
                return fail(file, row, "'" + row.args[0] + "' is no catalogue register");
            // An override replaces width, writable, kind and length together, so a row has to
            // repeat those that do not change. Name and position stay, and with them the
            // identifier.
            if (!properties(file, row, image.registers[it->second])) return false;
        }
        return true;
    }

    bool runtime(const std::string& file) {
        std::vector<DefRow> rows;
        if (!readRows(file, rows)) return false;
        for (const DefRow& row : rows) {
            if (row.macro != "IMAGE_REGISTER") return fail(file, row, "expected IMAGE_REGISTER");
            ImageRegister r;
            // Has to precede the use of args[0], since properties checks the argument count only
            // afterwards.
            if (row.args.empty()) return fail(file, row, "no register name");
            r.name = row.args[0];
            if (!properties(file, row, r) || !add(r, file, row)) return false;
        }
        return true;
    }

    // Serves both texts.def and values.def; text says which of the two is being read and so which
    // registers its rows may name.
    bool initialValues(const std::string& file, const char* macro, bool text) {
        std::vector<DefRow> rows;
        if (!readRows(file, rows)) return false;
        for (const DefRow& row : rows) {
            if (row.macro != macro || row.args.size() != 2)
                return fail(file, row, std::string("expected ") + macro + "(Name, value)");
            ImageRegister* r = find(row.args[0]);
            if (r == nullptr) return fail(file, row, "unknown register '" + row.args[0] + "'");
            const bool isText = r->kind == ValueKind::Text;
            // With text true only a TEXT register passes, with text false only INT32, INT64 and
            // DOUBLE. A MEMORY register is refused in both cases.
            if (text != isText || r->kind == ValueKind::Memory)
                return fail(file, row, "'" + row.args[0] + "' is a " + valueKindName(r->kind) + " register");
            // The separate flag lets an empty text count as an initial value. The argument is
            // stored as a string without conversion, and a later row for the same register
            // replaces an earlier one.
            r->hasInitial = true;
            r->initial = row.args[1];
        }
        return true;
    }

    bool events(const std::string& file) {
        std::vector<DefRow> rows;
        if (!readRows(file, rows)) return false;
        for (const DefRow& row : rows) {
            if (!endsWith(row.macro, "_EVENT") || row.args.size() < 2)
                return fail(file, row, "expected <PREFIX>_EVENT(FgName, DesignEventName, ...)");
            bool known = false;
            // Several rows may lead to one design event: rows naming X, Y and X again give the two
            // events X and Y, in that order.
            for (const ImageEvent& e : image.events) known = known || e.name == row.args[1];
            if (!known) image.events.push_back(ImageEvent{row.args[1], 1});
        }
        return true;
    }

    bool imageEvents(const std::string& file) {
        std::vector<DefRow> rows;
        if (!readRows(file, rows)) return false;
        for (const DefRow& row : rows) {
            std::uint32_t kind = 0;
            if (row.macro != "IMAGE_EVENT" || row.args.size() != 2 || !parseUnsigned(row.args[1], kind))
                return fail(file, row, "expected IMAGE_EVENT(Name, kind)");
            bool known = false;
            // A known event keeps its place in the list and only its kind changes; an unknown one
            // is appended below.
            for (ImageEvent& e : image.events) {
                if (e.name == row.args[0]) {
                    e.kind = static_cast<std::int32_t>(kind);
                    known = true;
                }
            }
            if (!known) image.events.push_back(ImageEvent{row.args[0], static_cast<std::int32_t>(kind)});
        }
        return true;
    }
};

// Returns 2 for a wrong command line, apart from the 1 used when an input or output fails.
int usage() {
    std::fprintf(stderr,
                 "usage: qdlgen --design NAME --output FILE [--catalogue FILE] [--events FILE] [--image-dir DIR]\n"
                 "       qdlgen --dump FILE\n");
    return 2;
}

int dump(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qdlgen: cannot open %s\n", path.c_str());
        return 1;
    }
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DesignImageData image;
    std::string error;
    if (!parseDesignImage(bytes.data(), bytes.size(), image, error)) {
        std::fprintf(stderr, "qdlgen: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("design %s\n", image.design.c_str());
    for (const ImageRegister& r : image.registers) {
        std::printf("register %d %s %s width=%u writable=%d length=%u", r.qdlId, r.name.c_str(),
                    valueKindName(r.kind), r.width, r.writable ? 1 : 0, r.length);
        if (r.hasInitial) std::printf(" initial=\"%s\"", r.initial.c_str());
        std::printf("\n");
    }
    for (std::size_t i = 0; i < image.events.size(); ++i)
        std::printf("event %zu %s kind=%d\n", i, image.events[i].name.c_str(), image.events[i].kind);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return usage();
        // Consumes the value along with its key, so options come in pairs; a repeated option keeps
        // its last value.
        options[key] = argv[++i];
    }
    if (options.count("--dump") != 0) return dump(options["--dump"]);
    // operator[] yields an empty string for an option that was not given, so a missing and an
    // empty value are treated alike.
    if (options["--design"].empty() || options["--output"].empty()) return usage();

    Builder b;
    b.image.design = options["--design"];
    bool ok = true;
    if (!options["--catalogue"].empty()) ok = b.catalogue(options["--catalogue"]);
    const std::string dir = options["--image-dir"];
    auto inDir = [&](const char* name) { return dir + "/" + name; };
    if (ok && !dir.empty() && fileExists(inDir("register_overrides.def"))) ok = b.overrides(inDir("register_overrides.def"));
    if (ok && !dir.empty() && fileExists(inDir("runtime_registers.def"))) ok = b.runtime(inDir("runtime_registers.def"));
    // Texts and values come after the overrides and run-time registers, because their rows need
    // the register to exist with its final kind.
    if (ok && !dir.empty() && fileExists(inDir("texts.def"))) ok = b.initialValues(inDir("texts.def"), "IMAGE_TEXT", true);
    if (ok && !dir.empty() && fileExists(inDir("values.def"))) ok = b.initialValues(inDir("values.def"), "IMAGE_VALUE", false);
    if (ok && !options["--events"].empty()) ok = b.events(options["--events"]);
    // Runs after the event table so that it can change the kind of an event the table introduced.
    if (ok && !dir.empty() && fileExists(inDir("events.def"))) ok = b.imageEvents(inDir("events.def"));
    if (!ok) {
        std::fprintf(stderr, "qdlgen: %s\n", b.error.c_str());
        return 1;
    }
    // Identifiers follow from the final positions, so this waits until every register is in the
    // list.
    for (std::size_t i = 0; i < b.image.registers.size(); ++i)
        b.image.registers[i].qdlId = kQdlIdBase + 1 + static_cast<std::int32_t>(i);
    std::string error;
    // Checking before the output is opened for truncation leaves an earlier output file untouched
    // when the design is refused.
    if (!validateDesignImage(b.image, error)) {
        std::fprintf(stderr, "qdlgen: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes = serializeDesignImage(b.image);
    const std::string output = options["--output"];
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffered bytes, so a full disk that shows only now still
    // counts as a failure.
    out.close();
    if (!out) {
        std::fprintf(stderr, "qdlgen: cannot write %s\n", output.c_str());
        // Removes what was written, so that a later step does not pick up an incomplete image.
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
