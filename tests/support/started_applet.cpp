/*
 * Installs a design's library and the dispatcher in a temporary tree, loads them into this
 * process, and runs the applet against a simulated board whose journal tells what it did. An
 * InstalledApplet takes its files from the process-wide Installation, asks the library for its
 * camera count and starts with an empty log and a reset board. A StartedApplet then starts the
 * applet, sends typed sets and gets through its host, and turns journal entries into short strings
 * that tests compare. The mark matters: writes and lookups are read from there on, and a start
 * moves it past its own activity. The last functions answer questions about designs from the table
 * kDesigns.
 */
#include "started_applet.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

#include "core/platform/platform.h"

namespace brix { namespace test {

namespace platform = templates::platform;
namespace fs = std::filesystem;

namespace {

// Value types of journal entries that writes() prints by element position instead of as a plain
// value.
constexpr int kTypeField = 4096, kTypeEntry = 4098;

// Depth-first search below n. Only leaves are compared with id, so a category carrying the same id
// is not returned. The caller owns `seen` and passes the same set for a whole search.
template <class Node>
Node* findNode(Node* n, std::int32_t id, std::set<const ParameterInfoNode*>& seen) {
    if (n->kind != PINODE_CATEGORY) return n->id == id ? n : nullptr;
    for (int i = 0; n->u.category.children != nullptr && i < n->u.category.childCount; ++i) {
        Node* child = n->u.category.children[i];
        // A child is recorded before it is descended into, so one hanging under two categories is
        // searched once and a cycle ends instead of recursing forever.
        if (child == nullptr || !seen.insert(child).second) continue;
        if (Node* found = findNode(child, id, seen)) return found;
    }
    return nullptr;
}

// The installation tree of this process: <tmp>/brix-applet-<random>/install
// with the dispatcher in bin/ and each design's library in lib/, copied and
// loaded once, on first use, and removed when the process ends. The libraries
// (and varnlib5, the one the applet finds: a variant in a child run) stay
// loaded until then: the platform layer and the stand-ins keep
// process-lifetime allocations in them, which the leak checker would report
// once they are unloaded. Every InstalledApplet of the process shares them.
class Installation {
public:
    // The function-local static builds the tree on the first call, even with several threads
    // calling, and destroys it at process exit.
    static Installation& instance() {
        static Installation installation;
        return installation;
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor at exit.
    ~Installation() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The installed library of a design; empty (with a failure) when it cannot be copied.
    std::string library(const std::string& design) {
        // clean() takes the same non-recursive mutex, so neither of the two may call the other
        // while holding it.
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = libraries_.find(design);
        if (found != libraries_.end()) return found->second;
        const fs::path to = install() / "lib" / platform::appletLibraryFileName(design);
        std::error_code error;
        fs::create_directories(to.parent_path(), error);
        // Overwrites `error` from creating the folder; a folder that could not be made shows up
        // here as a failed copy.
        fs::copy_file(appletLibraryPath(design), to, fs::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << "installing " << design << ": " << error.message();
        // A failed copy is not entered in libraries_, so the next request for the design tries
        // again.
        if (error) return std::string();
        platform::loadLibrary(to.string().c_str());
        platform::loadLibrary(platform::sharedLibraryFileName("varnlib5").c_str());
        // Entering the path also protects the file: clean() spares just the libraries listed here,
        // the dispatcher and the two folders.
        return libraries_[design] = to.string();
    }

    // Removes what tests left in the tree (an inspect.conf beside a library,
    // for one): every applet starts from the installed files alone.
    void clean() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::error_code error;
        for (const fs::path& folder : {install() / "lib", install() / "bin", install()}) {
            // Before the first library is installed lib does not exist; the iterator then reports
            // an error, equals the end, and the loop moves on to bin. A removal that fails does
            // not stop the walk either, because increment() sets the error anew before it is
            // tested.
            for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
                const fs::path& entry = it->path();
                if (entry == install() / "lib" || entry == install() / "bin" || entry == dispatcher_) continue;
                bool installed = false;
                for (const auto& library : libraries_) installed = installed || entry == fs::path(library.second);
                if (!installed) fs::remove_all(entry, error);
            }
            error.clear();
        }
    }

    // The dispatcher's log access, looked up by the constructor. These stay null when the
    // dispatcher could not be loaded, so users test them before calling.
    int (*lineCount)() = nullptr;
    int (*line)(int, char*, size_t, uint32_t*, char*, size_t) = nullptr;
    void (*clearLines)() = nullptr;

private:
    // Builds the tree and loads the dispatcher; failures are reported as test failures, and the
    // object exists all the same.
    Installation() {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        // The random number keeps test processes running at the same time out of each other's
        // trees.
        root_ = fs::temp_directory_path() /
                ("brix-applet-" + std::to_string(random()) + "-" + std::to_string(++counter));
        dispatcher_ = install() / "bin" / platform::sharedLibraryFileName("Orvelle");
        std::error_code error;
        fs::create_directories(dispatcher_.parent_path(), error);
        fs::copy_file(BRIX_ORVELLE, dispatcher_, fs::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << "installing the dispatcher: " << error.message();
        // Loaded first by its path: the applets' logging service then gets this very copy.
        platform::ModuleHandle module = platform::loadLibrary(dispatcher_.string().c_str());
        EXPECT_NE(module, nullptr) << platform::lastLoadErrorText();
        if (module != nullptr) {
            // The casts must match the exported functions' real signatures; neither compiler nor
            // loader checks them.
            lineCount = reinterpret_cast<int (*)()>(platform::getSymbol(module, "orvelle_lineCount"));
            line = reinterpret_cast<int (*)(int, char*, size_t, uint32_t*, char*, size_t)>(
                platform::getSymbol(module, "orvelle_line"));
            clearLines = reinterpret_cast<void (*)()>(platform::getSymbol(module, "orvelle_clear"));
        }
    }
    fs::path install() const { return root_ / "install"; }

    fs::path root_;
    fs::path dispatcher_;
    std::mutex mutex_;
    // Design name to installed path, successful copies only; guarded by mutex_.
    std::map<std::string, std::string> libraries_;
};

}  // namespace

// ---- InstalledApplet ------------------------------------------------------------------------

namespace {

// Shape of the InstalledApplet constructed last, a default one before the first.
DesignShape& lastDesign() {
    static DesignShape shape;
    return shape;
}

}  // namespace

// Replaces {t} by the trigger process and {cN} by what camera(N) gives; other text is copied. With
// triggerProcess 2, "Process{t}_Width" becomes "Process2_Width".
std::string DesignShape::expand(const std::string& pattern) const {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 3, "{t}") == 0) {
            out += std::to_string(triggerProcess);
            // Skips two of the three characters; the loop's own step skips the third.
            i += 2;
            continue;
        }
        if (pattern.compare(i, 2, "{c") == 0) {
            const std::size_t close = pattern.find('}', i);
            // "{c}" without a number, or "{c" without a closing brace, is copied as it stands.
            // Text between them must begin with a number, since std::stoul throws otherwise.
            if (close != std::string::npos && close > i + 2) {
                out += std::to_string(camera(static_cast<std::uint32_t>(std::stoul(pattern.substr(i + 2, close - i - 2)))));
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::vector<std::string> DesignShape::expand(const std::vector<std::string>& patterns) const {
    std::vector<std::string> out;
    for (const std::string& p : patterns) out.push_back(expand(p));
    return out;
}

// A reference to the shared object: constructing another InstalledApplet changes what it shows, so
// copy it to keep a shape.
const DesignShape& currentDesign() { return lastDesign(); }

namespace {
// Shapes by design name, filled by the InstalledApplet constructor, so that asking again needs no
// new applet.
std::map<std::string, DesignShape>& knownShapes() {
    static std::map<std::string, DesignShape> shapes;
    return shapes;
}
}  // namespace

// For a design not yet seen this constructs a temporary applet, which also resets the board,
// empties the log and changes currentDesign(). Ask before starting the applet under test.
DesignShape designShape(const std::string& design) {
    const auto found = knownShapes().find(design);
    if (found != knownShapes().end()) return found->second;
    return InstalledApplet(design).shape();
}

InstalledApplet::InstalledApplet(const std::string& design) : design_(design) {
    Installation& installation = Installation::instance();
    // Has to precede the loading below, so that a file left by an earlier test is not beside the
    // library when the host opens it.
    installation.clean();
    host_ = std::make_unique<AppletHost>(installation.library(design));
    EXPECT_TRUE(host_->loaded()) << host_->loadError();
    if (host_->loaded() && host_->Info != nullptr) {
        // FG_NR_OF_PROCESSES; the area family's trigger process follows the camera processes.
        const int count = host_->Info(4608, 0, 0, nullptr, nullptr);
        EXPECT_GT(count, 0) << design << ": camera processes";
        // A count of 2 means camera processes 0 and 1 and trigger process 2. A count of zero or
        // less fails the test but goes on as one camera, so loops over cameras still have
        // something to run on.
        shape_.cameraCount = count > 0 ? static_cast<std::uint32_t>(count) : 1u;
        shape_.triggerProcess = shape_.cameraCount;
    }
    lastDesign() = shape_;
    // Stored even if the library did not load; the shape then has its default values.
    knownShapes()[design] = shape_;
    lineCount_ = installation.lineCount;
    line_ = installation.line;
    // A fresh board and an empty log for every applet.
    if (installation.clearLines != nullptr) installation.clearLines();
    // Clearing and resetting come after the load and the Info query, so the test does not see
    // their traces in the log.
    simboard_reset();
}

InstalledApplet::~InstalledApplet() = default;

// Copies the dispatcher's log out line by line; empty when its functions were not found. Logger
// names and texts are limited by the two buffers.
std::vector<LogLine> InstalledApplet::lines() const {
    std::vector<LogLine> result;
    if (lineCount_ == nullptr || line_ == nullptr) return result;
    for (int i = 0; i < lineCount_(); ++i) {
        char logger[256] = {};
        char text[2048] = {};
        LogLine entry;
        // A negative result means no line was delivered for this index; it is left out, so
        // positions in the result can differ from the dispatcher's.
        if (line_(i, logger, sizeof logger, &entry.level, text, sizeof text) < 0) continue;
        entry.logger = logger;
        entry.text = text;
        const std::string prefix = "thread-id=" + std::to_string(platform::currentThreadId()) + "|";
        // Only lines of the calling thread get a message: on thread 42 "thread-id=42|ready" gives
        // "ready", while a line with another thread's id, or no prefix, gives an empty one. The
        // full text is kept in entry.text.
        entry.message = entry.text.compare(0, prefix.size(), prefix) == 0 ? entry.text.substr(prefix.size()) : "";
        result.push_back(entry);
    }
    return result;
}

// Matches the level exactly, not as a threshold.
std::vector<LogLine> InstalledApplet::lines(std::uint32_t level) const {
    std::vector<LogLine> result;
    for (const LogLine& line : lines()) {
        if (line.level == level) result.push_back(line);
    }
    return result;
}

// ---- StartedApplet --------------------------------------------------------------------------

bool StartedApplet::start(int flags) { return startOn(kBoard, flags); }

// `error` starts at -1 so that the failure text has a definite number even if the start sets none.
// The closing mark() keeps the startup's own writes out of the next writes().
bool StartedApplet::startOn(std::uint32_t boardHandle, int flags) {
    int error = -1;
    board_ = boardHandle;
    started_ = host().start(boardHandle, flags, &error);
    EXPECT_TRUE(started_) << design() << ": Std_entry: " << error;
    mark();
    return started_;
}

// The typed setters all end here. `type` tells the applet how to read the memory at `value`, so
// the two must agree.
int StartedApplet::setRaw(std::int32_t id, const void* value, std::uint32_t camera, int type) {
    return host().Fg_setParameterWithType(record(), id, value, camera, type);
}

int StartedApplet::getRaw(std::int32_t id, void* value, std::uint32_t camera, int type) {
    return host().Fg_getParameterWithType(record(), id, value, camera, type);
}

// Hands over the 32 bits as unsigned: -1 arrives as 4294967295. Use setSigned for a value to be
// taken as negative.
int StartedApplet::set(std::int32_t id, std::int32_t value, std::uint32_t camera) {
    return setRaw(id, &value, camera, FG_PARAM_TYPE_UINT32_T);
}

int StartedApplet::setSigned(std::int32_t id, std::int32_t value, std::uint32_t camera) {
    return setRaw(id, &value, camera, FG_PARAM_TYPE_INT32_T);
}

int StartedApplet::set64(std::int32_t id, std::uint64_t value, std::uint32_t camera) {
    return setRaw(id, &value, camera, FG_PARAM_TYPE_UINT64_T);
}

int StartedApplet::setDouble(std::int32_t id, double value, std::uint32_t camera) {
    return setRaw(id, &value, camera, FG_PARAM_TYPE_DOUBLE);
}

// For text the characters' address itself is the value, not the address of a pointer to them.
int StartedApplet::setText(std::int32_t id, const std::string& text, std::uint32_t camera) {
    return setRaw(id, text.c_str(), camera, FG_PARAM_TYPE_CHAR_PTR);
}

// Applies the steps in the given order and stops at the first refused one. The assertion leaves
// only this function; the caller carries on unless it checks for a fatal failure.
void StartedApplet::setAll(const std::vector<std::pair<std::int32_t, std::int32_t>>& steps, std::uint32_t camera) {
    for (const auto& step : steps) ASSERT_EQ(set(step.first, step.second, camera), 0) << step.first << "=" << step.second;
}

namespace {

// A get's answer: the value when it succeeded, `failed` otherwise; without rc
// a failure fails the test.
template <class Value>
Value answer(int result, int* rc, const Value& value, const Value& failed, std::int32_t id, std::uint32_t camera) {
    // Passing rc hands the judgement to the caller, so a test can expect a refusal without
    // failing.
    if (rc != nullptr) *rc = result;
    else EXPECT_EQ(result, 0) << "get " << id << " camera " << camera;
    return result == 0 ? value : failed;
}

}  // namespace

// Returns the unsigned value's bits as signed, so one above 2147483647 comes out negative. As -1
// also stands for failure, pass rc where the difference matters.
std::int32_t StartedApplet::get(std::int32_t id, std::uint32_t camera, int* rc) {
    std::int32_t value = -1;
    const int result = getRaw(id, &value, camera, FG_PARAM_TYPE_UINT32_T);
    return answer<std::int32_t>(result, rc, value, -1, id, camera);
}

std::int32_t StartedApplet::getSigned(std::int32_t id, std::uint32_t camera, int* rc) {
    std::int32_t value = -1;
    const int result = getRaw(id, &value, camera, FG_PARAM_TYPE_INT32_T);
    return answer<std::int32_t>(result, rc, value, -1, id, camera);
}

// Has no rc: a refused get fails the test and gives 0.
std::uint64_t StartedApplet::get64(std::int32_t id, std::uint32_t camera) {
    std::uint64_t value = 0;
    const int result = getRaw(id, &value, camera, FG_PARAM_TYPE_UINT64_T);
    return answer<std::uint64_t>(result, nullptr, value, 0, id, camera);
}

double StartedApplet::getDouble(std::int32_t id, std::uint32_t camera) {
    double value = -1.0;
    const int result = getRaw(id, &value, camera, FG_PARAM_TYPE_DOUBLE);
    return answer<double>(result, nullptr, value, -1.0, id, camera);
}

// The text and its terminator must fit in 1024 bytes. The zero fill makes the buffer a valid empty
// string even when the get writes nothing.
std::string StartedApplet::getText(std::int32_t id, std::uint32_t camera, int* rc) {
    std::vector<char> buffer(1024, '\0');
    const int result = getRaw(id, buffer.data(), camera, FG_PARAM_TYPE_CHAR_PTR);
    return answer<std::string>(result, rc, std::string(buffer.data()), "<failed>", id, camera);
}

int StartedApplet::lastError() { return host().Fg_getLastErrorNumber(record()); }

// One string per journalled write, in journal order: a plain 32-bit unsigned write of 2000 to
// index 0 of Width reads "Width[0]=2000".
std::vector<std::string> StartedApplet::writes() const {
    std::vector<std::string> out;
    for (const JournalEntry& e : writeEntries()) {
        std::string text = e.name + "[" + std::to_string(e.index) + "]";
        // Shows the range and not the contents: first element 4 and 3 elements give "Name[0] 4+3".
        if (e.valueType == kTypeField) {
            text += " " + std::to_string(e.firstElement) + "+" + std::to_string(e.elementCount);
        } else if (e.valueType == kTypeEntry) {
            // A single element with its value: element 5 set to 7 gives "Name[0] #5=7".
            text += " #" + std::to_string(e.firstElement) + "=" + e.value;
        } else {
            // The type number appears only for types other than unsigned 32-bit, so an unexpected
            // type makes a comparison fail.
            if (e.valueType != FG_PARAM_TYPE_UINT32_T) text += ":t" + std::to_string(e.valueType);
            text += "=" + e.value;
        }
        // Failed writes stay in the list, marked with their result, as in "Width[0]=2000!-6000".
        if (e.result != 0) text += "!" + std::to_string(e.result);
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> StartedApplet::reads() const {
    std::vector<std::string> out;
    for (const JournalEntry& e : readEntries()) out.push_back(e.name + "[" + std::to_string(e.index) + "]");
    return out;
}

// Names the applet looked up since the mark. The journal entry is named after the call, and the
// name asked for is its value.
std::vector<std::string> StartedApplet::lookups() const {
    std::vector<std::string> out;
    for (const JournalEntry& e : journalOf(SIM_SOURCE_INNER, SIM_OP_CALL, from_)) {
        if (e.name == "Fg_getParameterIdByName") out.push_back(e.value);
    }
    return out;
}

// The presets and peeks address kBoard, the handle start() uses.
void StartedApplet::preset(const std::string& name, const std::string& text) {
    EXPECT_EQ(simboard_presetText(kBoard, name.c_str(), text.c_str()), 0) << name;
}

void StartedApplet::presetInt(const std::string& name, std::uint64_t value) {
    EXPECT_EQ(simboard_presetInt(kBoard, name.c_str(), value), 0) << name;
}

void StartedApplet::presetDouble(const std::string& name, double value) {
    EXPECT_EQ(simboard_presetDouble(kBoard, name.c_str(), value), 0) << name;
}

// A name that cannot be read fails the test and gives 0.
std::uint64_t StartedApplet::peek(const std::string& name) {
    std::uint64_t value = 0;
    EXPECT_EQ(simboard_peekInt(kBoard, name.c_str(), &value), 0) << name;
    return value;
}

double StartedApplet::peekDouble(const std::string& name) {
    double value = 0;
    EXPECT_EQ(simboard_peekDouble(kBoard, name.c_str(), &value), 0) << name;
    return value;
}

// The vector is sized beforehand because the board writes `count` elements straight into it; with
// a failure they may still be zero.
std::vector<std::uint64_t> StartedApplet::peekMemory(const std::string& name, std::uint32_t first,
                                                     std::uint32_t count) {
    std::vector<std::uint64_t> values(count);
    EXPECT_EQ(simboard_peekMemory(kBoard, name.c_str(), first, count, values.data()), 0) << name;
    return values;
}

// Searches the port's root trees in turn and returns the first match, or null. One `seen` set
// serves all of them, so a root chain that leads back to a visited node ends the search.
ParameterInfoNode* StartedApplet::node(int port, std::int32_t id) {
    std::set<const ParameterInfoNode*> seen;
    for (ParameterInfoNode* root = host().Fg_getParameterInfo(record(), port);
         root != nullptr && seen.insert(root).second; root = root->nextRoot) {
        if (ParameterInfoNode* found = findNode(root, id, seen)) return found;
    }
    return nullptr;
}

// A missing node fails the test and gives -1 instead of dereferencing null.
std::int32_t StartedApplet::nodeAccess(int port, std::int32_t id) {
    const ParameterInfoNode* n = node(port, id);
    EXPECT_NE(n, nullptr) << id;
    return n != nullptr ? n->access : -1;
}

// The expectation covers the kind too, because the limits sit in a union and the integer member
// has meaning only for an integer node.
std::int32_t StartedApplet::integerMax(int port, std::int32_t id) {
    const ParameterInfoNode* n = node(port, id);
    EXPECT_TRUE(n != nullptr && n->kind == PINODE_INTEGER) << id;
    return n != nullptr ? n->u.integer.max : -1;
}

double StartedApplet::doubleMax(int port, std::int32_t id) {
    const ParameterInfoNode* n = node(port, id);
    EXPECT_TRUE(n != nullptr && n->kind == PINODE_DOUBLE) << id;
    return n != nullptr ? n->u.real.max : -1.0;
}

// ---- designs --------------------------------------------------------------------------------

std::string designName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

namespace {
// Compares whole words separated by white space, so asking for "line" does not match "lines".
bool listsFeature(const DesignFeatures& design, const std::string& feature) {
    std::istringstream words(design.features);
    for (std::string word; words >> word;) {
        if (word == feature) return true;
    }
    return false;
}
}  // namespace

// Names in table order; rows without a name are skipped.
std::vector<std::string> designsWith(const std::string& feature) {
    std::vector<std::string> names;
    for (const DesignFeatures& design : kDesigns) {
        if (design.name != nullptr && listsFeature(design, feature)) names.push_back(design.name);
    }
    return names;
}

std::vector<std::string> everyDesign() {
    std::vector<std::string> names;
    for (const DesignFeatures& design : kDesigns) {
        if (design.name != nullptr) names.push_back(design.name);
    }
    return names;
}

// An unknown design has no features: the answer is false, not a test failure.
bool designHas(const std::string& design, const std::string& feature) {
    for (const DesignFeatures& d : kDesigns) {
        if (d.name != nullptr && design == d.name) return listsFeature(d, feature);
    }
    return false;
}

// Returns through `names` because the fatal assertion needs a void function; if the start fails,
// `names` is left untouched.
void startupLookups(const std::string& design, std::size_t count, std::vector<std::string>& names) {
    StartedApplet probe{design};
    ASSERT_TRUE(probe.start(1));
    // start() has just set the mark behind the startup, which would hide the very lookups wanted
    // here.
    probe.markBeginning();
    names = probe.lookups();
    // Cuts a longer list to the first `count` names and pads a shorter one with empty strings, so
    // the caller can index up to count - 1.
    names.resize(count);
}

// An unknown design gets the default values. They are static so that the returned reference stays
// valid after the call.
const DesignValues& designValues(const std::string& design) {
    static const DesignValues base;
    for (const DesignFeatures& d : kDesigns) {
        if (d.name != nullptr && design == d.name) return d.values;
    }
    return base;
}

const DesignValues& StartedApplet::values() const { return designValues(design()); }
bool StartedApplet::has(const std::string& feature) const { return designHas(design(), feature); }

}}  // namespace brix::test
