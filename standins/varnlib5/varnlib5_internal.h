// Private records of the varnlib5 stand-in.
//
// A grabber record is one of two kinds, told apart by the registry that
// varnlib5 keeps of every live record (a pointer that is not in it answers
// SIM_ERR_NOT_INIT, never a crash):
//  - InnerHandle: opened by Fg_InitHandle or Fg_InitHandleSlaveAware on a
//    design image for a board; its calls act on the simulated board.
//  - AppletRecord: opened by Fg_Init or Fg_InitEx on an applet library; its
//    first word holds the applet object and its calls go to the applet's
//    exports of the same names.
#pragma once

#include "applet_exports.h"
#include "core/platform/platform.h"
#include "simboard_internal.h"
#include "varnlib5.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brix { namespace varnlib5 {

// One of varnlib5's own parameters of an inner handle (table in own_parameters.def).
struct OwnParameter {
    const char* name;
    std::int32_t id;
    std::int32_t nodeKind;      // ParameterInfoNodeKind of its tree node
    sim::ValueKind kind;
    std::uint32_t width;
    std::uint32_t length;       // elements of an array parameter
    bool writable;
    bool perDma;                // one value per DMA channel (the DMA index must be a channel)
    int source;                 // OwnSource
    double min;
    double max;
    const char* initial;
    const char* category;
    const char* unit;
};

enum OwnSource { kStored = 0, kDmaCount = 1, kDmaIndex = 2, kDmaStatus = 3 };

const std::vector<OwnParameter>& ownParameters();
const OwnParameter* findOwnParameter(std::int32_t id);
const OwnParameter* findOwnParameter(std::string_view name);

// A parameter-information tree owned by an inner handle.
class InfoTree {
public:
    ParameterInfoNode* root = nullptr;
    ParameterInfoNode* node();
    char* text(const std::string& s);
    ParameterInfoNode** children(std::size_t count);
    char** texts(std::size_t count);
    std::int32_t* values(std::size_t count);

private:
    std::deque<ParameterInfoNode> nodes_;
    std::vector<std::unique_ptr<char[]>> texts_;
    std::vector<std::unique_ptr<ParameterInfoNode*[]>> childArrays_;
    std::vector<std::unique_ptr<char*[]>> textArrays_;
    std::vector<std::unique_ptr<std::int32_t[]>> valueArrays_;
};

struct DmaState {
    bool running = false;
    std::int64_t limit = 0;      // pictures to deliver; 0 without a limit
    std::int64_t delivered = 0;  // last picture number
};

struct InnerHandle {
    Fg_Struct fg{};  // first member: the record the caller holds
    std::string imageName;
    std::uint32_t board = 0;
    std::uint32_t imageHandle = 0;
    sim::ImagePtr image;
    int flags = 0;
    bool slaveAware = false;
    int lastError = 0;
    std::set<char*> strings;
    std::map<std::pair<std::int32_t, std::uint32_t>, sim::CellValue> own;
    std::vector<DmaState> dmas;
    std::map<int, std::unique_ptr<InfoTree>> trees;
    std::vector<std::string> parameterNames;  // own parameters, then the design's registers
};

struct AppletExports {
#define BRIX_APPLET_EXPORT_MEMBER(name, result, params) AppletFn_##name name = nullptr;
    APPLET_EXPORT_LIST(BRIX_APPLET_EXPORT_MEMBER)
#undef BRIX_APPLET_EXPORT_MEMBER
};

struct AppletRecord {
    Fg_Struct fg{};  // first member: its first word holds the applet object
    templates::platform::ModuleHandle module = nullptr;
    std::string path;
    std::uint32_t board = 0;
    AppletExports exports;
};

// The registry of live records, under one recursive lock. Inner-handle work
// runs with the lock held; calls into an applet run without it.
brix::sim::RecursiveLock& registryLock();
InnerHandle* findInner(Fg_Struct* fg);
AppletRecord* findApplet(Fg_Struct* fg);
void addInner(std::unique_ptr<InnerHandle> handle);
std::unique_ptr<InnerHandle> removeInner(Fg_Struct* fg);
void addApplet(std::unique_ptr<AppletRecord> record);
std::unique_ptr<AppletRecord> removeApplet(Fg_Struct* fg);

// Last error of a failed open (inner handle or applet), for Fg_getLastErrorNumber(NULL).
void setOpenError(int code);
int openError();

// ---- inner handle ----------------------------------------------------------
namespace inner {
Fg_Struct* open(const char* imageName, std::uint32_t board, std::uint32_t imageHandle, int flags, bool slaveAware);
int free(std::unique_ptr<InnerHandle> h);
int setParameterWithType(InnerHandle& h, int id, const void* value, unsigned dma, int type);
int getParameterWithType(InnerHandle& h, int id, void* value, unsigned dma, int type);
int freeParameterString(InnerHandle& h, int id, void* value, unsigned dma, int type);
int setParameter(InnerHandle& h, int id, const void* value, unsigned dma);
int getParameter(InnerHandle& h, int id, void* value, unsigned dma);
int parameterIdByName(InnerHandle& h, const char* name);
int nrOfParameter(InnerHandle& h);
const char* parameterName(InnerHandle& h, int index);
int parameterId(InnerHandle& h, int index);
ParameterInfoNode* parameterInfo(InnerHandle& h, int port);
int parameterInfoXml(InnerHandle& h, int port, char* buffer, unsigned* length);
int saveConfig(InnerHandle& h, const char* fileName);
int loadConfig(InnerHandle& h, const char* fileName);
int acquire(InnerHandle& h, unsigned dma, int pictureCount, int flag);
int stopAcquire(InnerHandle& h, unsigned dma, int flag);
int lastPicNumber(InnerHandle& h, unsigned dma);
int lastPicNumberBlocking(InnerHandle& h, int pictureNumber, unsigned dma, int timeout);
int status(InnerHandle& h, int parameter, int data, unsigned dma);
int appletId(InnerHandle& h);
std::uint64_t eventMask(InnerHandle& h, const char* name);
const char* eventName(InnerHandle& h, std::uint64_t mask);
int unsupported(InnerHandle& h, const char* function);
void* allocShading(InnerHandle& h);
// Builds the tree of one port (inner_tree.cpp).
std::unique_ptr<InfoTree> buildTree(const InnerHandle& h, int port);
}  // namespace inner

// ---- application side ------------------------------------------------------
namespace applet {
Fg_Struct* open(const char* applet, unsigned boardIndex, int flags);
int free(std::unique_ptr<AppletRecord> record);
int info(const char* applet, int infoId, unsigned camera, int argument, void* value, const char** text);
// The file that a deliverable's name or a path names.
std::string libraryPath(const char* applet);
}  // namespace applet

}}  // namespace brix::varnlib5
