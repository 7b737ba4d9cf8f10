// The handler table: per SDK parameter, the camera setter and getter that
// serve it, as data. A feature lists its parameters in a HandlerList:
//
//   // camera/common/geometry.h
//   template <class D> void setParam_FG_WIDTH(Camera<D>& cam, std::uint32_t value, bool throwOnError);
//   template <class D> void getParam_FG_WIDTH(Camera<D>& cam, std::int32_t* out);
//
//   template <class D>
//   HandlerList geometryHandlers() {
//       static_assert(designHasRegisters<D>([](auto& visit) { geometry::forEachRegister<D>(visit); }));
//       static constexpr ParameterHandler rows[] = {
//           settable<&setParam_FG_WIDTH<D>, &getParam_FG_WIDTH<D>>(sdk::FG_WIDTH),
//           settable<&setParam_FG_HEIGHT<D>, &getParam_FG_HEIGHT<D>>(sdk::FG_HEIGHT),
//       };
//       return rows;
//   }
//
// A read-only parameter names its getter alone (camera/common/output_format.h):
//
//   template <class D> void getParam_FG_PIXELDEPTH(Camera<D>&, std::int32_t* out);
//   readOnly<&getParam_FG_PIXELDEPTH<D>>(sdk::FG_PIXELDEPTH),
//
// The handler list asserts that the design's catalogue has every register the
// feature's patterns name (designHasRegisters, registers/register_check.h).
//
// The value kind follows from the setter's and getter's signatures:
//
//   kind     setter value parameter                 getter out parameter
//   Int32    std::int32_t or std::uint32_t           std::int32_t* or std::uint32_t*
//   Double   double                                  double*
//   Int64    std::uint64_t or std::int64_t           std::uint64_t* or std::int64_t*
//   Text     const char*  (NUL-terminated)           std::string&  (the dispatcher delivers it)
//   Record   const FieldValueRecord* / const FieldArrayRecord*   FieldValueRecord*, FieldDoubleRecord*,
//            (value form / field form)              FieldArrayRecord* (value form / field form)
//
// A parameter that a configuration load only caches (another setter brings it
// into force) also names its setter's checks alone, so that a load refuses
// what the setter refuses: settable<&set, &get, &check>(id), the check
// (Camera<D>&, T value) throwing the setter's code and changing nothing.
//
// Records have two forms: record<&setValueForm, &setFieldForm, &getValueForm,
// &getFieldForm>(id) and readOnlyRecord<&getValueForm, &getFieldForm>(id);
// value type 4096 on the set and get paths selects the field form.
//
// A design's ParameterRouteTable joins its registry (every parameter, with
// its name and whether it is settable) with the feature lists; a parameter
// without a feature row is served by the placeholder, which answers -2130.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "camera/camera.h"
#include "registry/camera_parameter_cache_fields.h"
#include "registry/parameter_registry.h"
#include "registry/sdk_parameter_ids.h"
#include "varnlib5.h"

namespace brix { namespace wrapper {

class FgQxWrapperImpl;

enum class ValueKind : std::uint8_t { None, Int32, Double, Int64, Text, Record };

const char* valueKindName(ValueKind kind);

// Type-erased calls of one camera's setter or getter.
using SetThunk = void (*)(FgQxWrapperImpl& applet, std::uint32_t camera, const void* value, bool throwOnError);
using GetThunk = void (*)(FgQxWrapperImpl& applet, std::uint32_t camera, void* out);
using GetTextThunk = void (*)(FgQxWrapperImpl& applet, std::uint32_t camera, std::string& out);
// A setter's checks of a value alone: throws the code the setter refuses it with.
using CheckThunk = void (*)(FgQxWrapperImpl& applet, std::uint32_t camera, const void* value);

struct ParameterHandler {
    std::int32_t id = 0;
    ValueKind kind = ValueKind::None;
    SetThunk set = nullptr;        // null: the parameter is read-only
    SetThunk setField = nullptr;   // records: field form (value type 4096)
    GetThunk get = nullptr;        // value form; null for text
    GetThunk getField = nullptr;   // records: field form (value type 4096)
    GetTextThunk getText = nullptr;
    CheckThunk check = nullptr;    // the setter's checks alone; null unless the feature gives them
    bool placeholder = false;      // served by the placeholder: the feature is not built
    bool signedInt64 = false;      // Int64: the getter answers a signed value (std::int64_t)
};

// A feature's handler rows.
class HandlerList {
public:
    constexpr HandlerList() = default;
    template <std::size_t N>
    constexpr HandlerList(const ParameterHandler (&rows)[N]) : rows_(rows), count_(N) {}
    // Rows kept elsewhere (they must outlive the route table built from them).
    constexpr HandlerList(const ParameterHandler* rows, std::size_t count) : rows_(rows), count_(count) {}
    constexpr const ParameterHandler* begin() const { return rows_; }
    constexpr const ParameterHandler* end() const { return rows_ + count_; }
    constexpr std::size_t size() const { return count_; }

private:
    const ParameterHandler* rows_ = nullptr;
    std::size_t count_ = 0;
};

namespace handler_detail {

template <class T>
struct ScalarKind {
    static constexpr ValueKind value = ValueKind::None;
};
template <> struct ScalarKind<std::int32_t> { static constexpr ValueKind value = ValueKind::Int32; };
template <> struct ScalarKind<std::uint32_t> { static constexpr ValueKind value = ValueKind::Int32; };
template <> struct ScalarKind<double> { static constexpr ValueKind value = ValueKind::Double; };
template <> struct ScalarKind<std::int64_t> { static constexpr ValueKind value = ValueKind::Int64; };
template <> struct ScalarKind<std::uint64_t> { static constexpr ValueKind value = ValueKind::Int64; };
template <> struct ScalarKind<const char*> { static constexpr ValueKind value = ValueKind::Text; };

// Reads the value a setter receives from the caller's memory.
template <class T>
T readValue(const void* value) {
    if constexpr (std::is_same<T, const char*>::value) {
        return static_cast<const char*>(value);
    } else if constexpr (std::is_pointer<T>::value) {
        return static_cast<T>(value);
    } else if constexpr (sizeof(T) == 8 && std::is_integral<T>::value) {
        // two 32-bit words, low word first
        std::uint32_t words[2] = {0, 0};
        std::memcpy(words, value, sizeof words);
        return static_cast<T>((static_cast<std::uint64_t>(words[1]) << 32) | words[0]);
    } else {
        T result;
        std::memcpy(&result, value, sizeof result);
        return result;
    }
}

template <class F>
struct SetterTraits;
template <class D, class T>
struct SetterTraits<void (*)(Camera<D>&, T, bool)> {
    using Design = D;
    using Value = T;
};

template <class F>
struct GetterTraits;
template <class D, class T>
struct GetterTraits<void (*)(Camera<D>&, T*)> {
    using Design = D;
    using Value = T;
    static constexpr bool text = false;
};
template <class D>
struct GetterTraits<void (*)(Camera<D>&, std::string&)> {
    using Design = D;
    using Value = std::string;
    static constexpr bool text = true;
};

template <class F>
struct CheckTraits;
template <class D, class T, class R>
struct CheckTraits<R (*)(Camera<D>&, T)> {
    using Design = D;
    using Value = T;
};

template <auto Check>
void checkThunk(FgQxWrapperImpl& applet, std::uint32_t camera, const void* value) {
    using Traits = CheckTraits<decltype(Check)>;
    using D = typename Traits::Design;
    Camera<D> cam(static_cast<typename D::Applet&>(applet), camera);
    Check(cam, readValue<typename Traits::Value>(value));
}

template <auto Setter>
void setThunk(FgQxWrapperImpl& applet, std::uint32_t camera, const void* value, bool throwOnError) {
    using Traits = SetterTraits<decltype(Setter)>;
    using D = typename Traits::Design;
    Camera<D> cam(static_cast<typename D::Applet&>(applet), camera);
    Setter(cam, readValue<typename Traits::Value>(value), throwOnError);
}

template <auto Getter>
void getThunk(FgQxWrapperImpl& applet, std::uint32_t camera, void* out) {
    using Traits = GetterTraits<decltype(Getter)>;
    using D = typename Traits::Design;
    if (out == nullptr) throw codes::kInvalidParameter;
    Camera<D> cam(static_cast<typename D::Applet&>(applet), camera);
    Getter(cam, static_cast<typename Traits::Value*>(out));
}

template <auto Getter>
void getTextThunk(FgQxWrapperImpl& applet, std::uint32_t camera, std::string& out) {
    using Traits = GetterTraits<decltype(Getter)>;
    using D = typename Traits::Design;
    Camera<D> cam(static_cast<typename D::Applet&>(applet), camera);
    Getter(cam, out);
}

template <auto Getter>
constexpr ValueKind getterKind() {
    using Traits = GetterTraits<decltype(Getter)>;
    if constexpr (Traits::text) {
        return ValueKind::Text;
    } else {
        return ScalarKind<typename Traits::Value>::value;
    }
}

template <auto Getter>
constexpr void fillGetter(ParameterHandler& row) {
    if constexpr (GetterTraits<decltype(Getter)>::text) {
        row.getText = &getTextThunk<Getter>;
    } else {
        row.get = &getThunk<Getter>;
        row.signedInt64 = std::is_same<typename GetterTraits<decltype(Getter)>::Value, std::int64_t>::value;
    }
}

}  // namespace handler_detail

// A settable parameter: setter (Camera<D>&, T value, bool throwOnError) and
// getter (Camera<D>&, T* out), or (Camera<D>&, std::string& out) for text.
template <auto Setter, auto Getter>
constexpr ParameterHandler settable(std::int32_t id) {
    using SetValue = typename handler_detail::SetterTraits<decltype(Setter)>::Value;
    constexpr ValueKind kind = handler_detail::ScalarKind<SetValue>::value;
    static_assert(kind != ValueKind::None, "setter value: int32, uint32, double, int64, uint64 or const char*");
    static_assert(kind == handler_detail::getterKind<Getter>(), "setter and getter of one kind");
    ParameterHandler row;
    row.id = id;
    row.kind = kind;
    row.set = &handler_detail::setThunk<Setter>;
    handler_detail::fillGetter<Getter>(row);
    return row;
}

// A settable parameter with its setter's checks alone (Check (Camera<D>&, T
// value), of the setter's value type, throwing what the setter refuses).
template <auto Setter, auto Getter, auto Check>
constexpr ParameterHandler settable(std::int32_t id) {
    static_assert(std::is_same<typename handler_detail::CheckTraits<decltype(Check)>::Value,
                               typename handler_detail::SetterTraits<decltype(Setter)>::Value>::value,
                  "the check takes the setter's value type");
    ParameterHandler row = settable<Setter, Getter>(id);
    row.check = &handler_detail::checkThunk<Check>;
    return row;
}

// A read-only parameter: only its getter.
template <auto Getter>
constexpr ParameterHandler readOnly(std::int32_t id) {
    constexpr ValueKind kind = handler_detail::getterKind<Getter>();
    static_assert(kind != ValueKind::None, "getter out: int32*, uint32*, double*, int64*, uint64* or std::string&");
    ParameterHandler row;
    row.id = id;
    row.kind = kind;
    handler_detail::fillGetter<Getter>(row);
    return row;
}

// A settable record parameter (LUT elements): value form and field form of
// the setter and of the getter.
template <auto SetValueForm, auto SetFieldForm, auto GetValueForm, auto GetFieldForm>
constexpr ParameterHandler record(std::int32_t id) {
    ParameterHandler row;
    row.id = id;
    row.kind = ValueKind::Record;
    row.set = &handler_detail::setThunk<SetValueForm>;
    row.setField = &handler_detail::setThunk<SetFieldForm>;
    row.get = &handler_detail::getThunk<GetValueForm>;
    row.getField = &handler_detail::getThunk<GetFieldForm>;
    return row;
}

// A read-only record parameter (system-monitor channels).
template <auto GetValueForm, auto GetFieldForm>
constexpr ParameterHandler readOnlyRecord(std::int32_t id) {
    ParameterHandler row;
    row.id = id;
    row.kind = ValueKind::Record;
    row.get = &handler_detail::getThunk<GetValueForm>;
    row.getField = &handler_detail::getThunk<GetFieldForm>;
    return row;
}

// The placeholder of a parameter whose feature is not built: every set and
// get answers -2130 (with the throw flag clear a set returns quietly).
ParameterHandler placeholderHandler(std::int32_t id, ValueKind kind, bool settable);

// ---- routes: what the dispatchers do with an identifier ----------------------------------

enum class Route : std::uint8_t {
    Camera,           // the camera's setter / getter (handler)
    InnerHandle,      // get: forwarded to the inner handle with the caller's arguments
    ProcessCount,     // get: the design's number of camera processes (Info 4608)
    Description,      // get: the process's parameter-description map
};

struct ParameterRoute {
    std::int32_t id = 0;
    const char* name = "";  // SDK name, for the log lines
    Route route = Route::Camera;
    bool settable = false;
    ParameterHandler handler;
};

// One row of a design's registry as the route table needs it.
struct RegisteredParameter {
    std::int32_t id;
    const char* name;
    bool settable;
    ValueKind kind;     // settable parameters: the kind of their cache cell; None otherwise
};

// The value kind of a cache cell.
ValueKind valueKindOf(CacheFieldKind kind);

// Every parameter of a design's registry; settable exactly when its cache
// (a CacheFieldTable) has a cell for it.
template <class Fields>
std::vector<RegisteredParameter> registeredParameters(const ParameterRegistryTables& tables, const Fields& fields) {
    std::vector<RegisteredParameter> rows;
    rows.reserve(tables.parameterCount);
    for (std::size_t i = 0; i < tables.parameterCount; ++i) {
        const SdkParameterRow& parameter = tables.parameters[i];
        const auto* field = fields.find(parameter.id);
        rows.push_back({parameter.id, parameter.name, field != nullptr,
                        field != nullptr ? valueKindOf(field->kind) : ValueKind::None});
    }
    return rows;
}

// Identifiers that the get path forwards to the inner handle in every process
// (the dispatchers answer FG_NR_OF_PROCESSES and FG_PARAM_DESCR themselves).
constexpr std::int32_t kInnerHandleParameters[] = {sdk::FG_APC_STOP_TIMEOUT, sdk::FG_NR_OF_DMAS, sdk::FG_NR_OF_CAMS,
                                                    sdk::FG_DMA_PORT, sdk::FG_CAM_PORT, sdk::FG_TRANSFER_LEN};

class ParameterRouteTable {
public:
    ParameterRouteTable() = default;
    // The routes of every registered parameter and of FG_PARAM_DESCR; each
    // handler row replaces the placeholder of its identifier. A handler row
    // for an identifier that is not registered, a second row for the same
    // identifier or a row whose settability or kind disagrees with the
    // registry is recorded in problems() and left out.
    ParameterRouteTable(const std::vector<RegisteredParameter>& registry, std::initializer_list<HandlerList> features);

    // The route of an identifier; null for an identifier the design does not know.
    const ParameterRoute* find(std::int32_t id) const;
    const std::vector<ParameterRoute>& routes() const { return routes_; }
    // Descriptions of the handler rows that were left out (empty when all fit).
    const std::vector<std::string>& problems() const { return problems_; }

    // The empty table: every identifier is unknown.
    static const ParameterRouteTable& empty();

private:
    // Open addressing over the identifiers: a set or get finds its route in
    // one or two probes instead of a binary search over every parameter.
    struct Slot {
        std::int32_t id = 0;
        std::uint32_t route = kNoRoute;  // position in routes_
    };
    static constexpr std::uint32_t kNoRoute = 0xFFFFFFFFu;
    std::size_t slotOf(std::int32_t id) const {
        return static_cast<std::size_t>((static_cast<std::uint32_t>(id) * 0x9E3779B9u) >> (32 - slotBits_));
    }
    void buildIndex();

    std::vector<ParameterRoute> routes_;  // sorted by identifier
    std::vector<std::string> problems_;
    std::vector<Slot> slots_;             // empty, or a power of two at least twice routes_
    unsigned slotBits_ = 0;
};

}}  // namespace brix::wrapper
