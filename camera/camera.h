// Camera<D>: one camera process n of the applet object as a feature sees it:
// its cache and derived state, its registers, the inner handle with index n,
// and the parameter-information nodes of process n. Built by the dispatch
// thunks (and by start-up and configuration code) for the call's duration.
//
//   template <class D>
//   void setParam_FG_XOFFSET(Camera<D>& cam, std::int32_t value, bool throwOnError);
//
//   cam.index()                      n
//   cam.cache().FG_WIDTH             this camera's cached value
//   cam.derived()                    this camera's derived state
//   D::board(cam.applet())           board-wide items live in the design's applet object
//   cam.writeRegister(RegisterName{"Device1_Process{c}_Buffer_0_XLength"}, &v)   camera n's register, index n, type 2
//   cam.writeRegisterIndex0(...)                                                the same with index 0
//   cam.writeBoardRegister(RegisterName{"Device1_Process{t}_Trigger_TriggerOutput_SelectOutput_Select0_Select_Select_Value"}, &v)
//   cam.writeNamedRegister("Debug_Point_X", &v)   "Device1_Process<n>_Debug_Point_X", failure -2031
//   cam.setInnerParameter(sdk::FG_TIMEOUT, &v, 2)      inner handle, index n, status thrown unchanged
//   cam.nodes().setIntegerMax(sdk::FG_XOFFSET, 8184)   process n's node; never fails
//
// Every access throws its failure as an int code (throw flag 1 on the accessors).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/camera_design.h"
#include "camera/parameter_contract.h"
#include "registers/register_names.h"
#include "wrapper/fg_qx_wrapper_impl.h"
#include "parameter_info_node.h"

namespace brix { namespace wrapper {

// The parameter-information nodes of one camera process. Every change is a
// follow-up: it never fails and never throws; false when the node is missing
// or of another kind.
class CameraNodes {
public:
    CameraNodes(FgQxWrapperImpl& applet, std::uint32_t process) : applet_(applet), process_(process) {}

    // The node of the SDK identifier in this process's tree; null when none.
    ParameterInfoNode* find(std::int32_t id) const noexcept;
    // Access code: 7 readable and writable, 1 readable only.
    bool setAccess(std::int32_t id, std::int32_t access) const noexcept;
    // Integer nodes (integer kinds and integer arrays).
    bool setIntegerMin(std::int32_t id, std::int32_t min) const noexcept;
    bool setIntegerMax(std::int32_t id, std::int32_t max) const noexcept;
    // Floating nodes (double and double arrays); NaN is refused.
    bool setDoubleMin(std::int32_t id, double min) const noexcept;
    bool setDoubleMax(std::int32_t id, double max) const noexcept;

    static constexpr std::int32_t kReadWrite = 7;
    static constexpr std::int32_t kReadOnly = 1;

private:
    // Tells the tree that a node of this process changed.
    void changed() const noexcept;

    FgQxWrapperImpl& applet_;
    std::uint32_t process_;
};

// Register access of camera n, independent of the design's traits.
class CameraAccess {
public:
    CameraAccess(FgQxWrapperImpl& applet, std::uint32_t camera, const RegisterResolver& registers,
                 const CameraLayout& layout)
        : applet_(applet), camera_(camera), registers_(registers), layout_(layout) {}

    std::uint32_t index() const { return camera_; }

    // Camera n's catalogue position of a register; a design without that
    // register for camera n: -2031.
    std::size_t registerOf(RegisterName name) const;

    // Camera n's copy of a register, accessed with index n (value type 2 by
    // default, 1 / 4 / 5 / 4096 / 4098 as the feature needs), throw flag 1.
    void writeRegister(RegisterName name, const void* value, std::int32_t type = 2) const;
    void readRegister(RegisterName name, void* value, std::int32_t type = 2) const;
    // The same with index 0 (the few accesses that use 0 on every camera).
    void writeRegisterIndex0(RegisterName name, const void* value, std::int32_t type = 2) const;
    void readRegisterIndex0(RegisterName name, void* value, std::int32_t type = 2) const;
    // 32-bit conveniences of the above (index n, type 2).
    void writeRegisterValue(RegisterName name, std::uint32_t value) const;
    std::uint32_t readRegisterValue(RegisterName name) const;

    // A register shared by every camera (index as given, 0 unless the
    // feature says n).
    void writeBoardRegister(RegisterName name, const void* value, std::int32_t type = 2,
                            std::uint32_t index = 0) const;
    void readBoardRegister(RegisterName name, void* value, std::int32_t type = 2, std::uint32_t index = 0) const;

    // Registers named at run time: "<prefix><n>_" + suffix ("Device1_Process2_" + suffix).
    std::string registerName(const char* suffix) const;
    // The identifier of such a register; 0 or less (no such register): throws code.
    std::int32_t namedRegisterId(const char* suffix, std::int32_t code = codes::kNamedRegisterFailed) const;
    // Write / read through the inner handle with index n; a failed lookup or a
    // non-zero status throws code (-2031 unless the feature says otherwise).
    void writeNamedRegister(const char* suffix, const void* value, std::int32_t type = 2,
                            std::int32_t code = codes::kNamedRegisterFailed) const;
    void readNamedRegister(const char* suffix, void* value, std::int32_t type = 2,
                           std::int32_t code = codes::kNamedRegisterFailed) const;

    // The inner handle's parameter (same SDK identifier) with index n; a
    // non-zero status is thrown unchanged.
    void setInnerParameter(std::int32_t id, const void* value, std::int32_t type) const;
    void getInnerParameter(std::int32_t id, void* value, std::int32_t type) const;

    CameraNodes nodes() const { return CameraNodes(applet_, camera_); }
    const CameraLayout& layout() const { return layout_; }
    const RegisterResolver& registerResolver() const { return registers_; }
    FgQxWrapperImpl& appletObject() const { return applet_; }

private:
    FgQxWrapperImpl& applet_;
    std::uint32_t camera_;
    const RegisterResolver& registers_;
    const CameraLayout& layout_;
};

template <class D>
class Camera : public CameraAccess {
public:
    using Design = D;
    using Applet = typename D::Applet;
    using Cache = typename D::Cache;
    using Derived = typename D::Derived;

    Camera(Applet& applet, std::uint32_t camera)
        : CameraAccess(applet, camera, D::registers(), D::layout), applet_(applet) {}

    Applet& applet() const { return applet_; }
    Cache& cache() const { return D::cache(applet_, index()); }
    Derived& derived() const { return D::derived(applet_, index()); }
    // Another camera of the same applet (board-wide features).
    Camera other(std::uint32_t camera) const { return Camera(applet_, camera); }

private:
    Applet& applet_;
};

}}  // namespace brix::wrapper
