/*
 * Builds the table that takes a parameter identifier to its route and handler, and answers
 * look-ups in it. The constructor gives each registered parameter a route with a placeholder
 * handler, sorts the routes, then lets the features' rows replace placeholders where they agree
 * with the registry. A row that does not fit throws nothing: it leaves a text in problems_ and the
 * route keeps what it had. The hash index comes last, because its slots hold positions in the
 * sorted routes_, and find relies on that index alone.
 */
#include "camera/parameter_handlers.h"

#include <algorithm>

namespace brix { namespace wrapper {

namespace {

// Has the SetThunk signature, so it stands in for the value form and the field form alike; the
// value is never looked at. The getters below have no throw flag and therefore throw on each call.
void notAvailableSet(FgQxWrapperImpl&, std::uint32_t, const void*, bool throwOnError) {
    if (throwOnError) throw codes::kNotAvailable;
}
void notAvailableGet(FgQxWrapperImpl&, std::uint32_t, void*) { throw codes::kNotAvailable; }
void notAvailableGetText(FgQxWrapperImpl&, std::uint32_t, std::string&) { throw codes::kNotAvailable; }

bool isInnerHandleParameter(std::int32_t id) {
    return std::find(std::begin(kInnerHandleParameters), std::end(kInnerHandleParameters), id) !=
           std::end(kInnerHandleParameters);
}

std::string describe(const ParameterHandler& row, const char* problem) {
    return "handler of " + std::to_string(row.id) + ": " + problem;
}

}  // namespace

const char* valueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::None: return "none";
    case ValueKind::Int32: return "int32";
    case ValueKind::Double: return "double";
    case ValueKind::Int64: return "int64";
    case ValueKind::Text: return "text";
    case ValueKind::Record: return "record";
    }
    return "?";
}

// A read-only parameter keeps set null, which is how a handler marks itself read-only. Only the
// Text kind fills getText and leaves get null; kind None still gets a throwing get.
ParameterHandler placeholderHandler(std::int32_t id, ValueKind kind, bool settable) {
    ParameterHandler row;
    row.id = id;
    row.kind = kind;
    row.placeholder = true;
    if (settable) row.set = &notAvailableSet;
    if (kind == ValueKind::Text) {
        row.getText = &notAvailableGetText;
    } else {
        row.get = &notAvailableGet;
    }
    if (kind == ValueKind::Record) {
        if (settable) row.setField = &notAvailableSet;
        row.getField = &notAvailableGet;
    }
    return row;
}

ParameterRouteTable::ParameterRouteTable(const std::vector<RegisteredParameter>& registry,
                                         std::initializer_list<HandlerList> features) {
    for (const RegisteredParameter& parameter : registry) {
        ParameterRoute route;
        route.id = parameter.id;
        route.name = parameter.name;
        route.settable = parameter.settable;
        if (parameter.id == sdk::FG_NR_OF_PROCESSES) {
            route.route = Route::ProcessCount;
        } else if (isInnerHandleParameter(parameter.id)) {
            route.route = Route::InnerHandle;
        }
        route.handler = placeholderHandler(parameter.id, parameter.kind, parameter.settable);
        routes_.push_back(route);
    }
    if (std::none_of(routes_.begin(), routes_.end(),
                     [](const ParameterRoute& route) { return route.id == sdk::FG_PARAM_DESCR; })) {
        ParameterRoute description;
        description.id = sdk::FG_PARAM_DESCR;
        description.name = sdk::nameOf(sdk::FG_PARAM_DESCR);
        description.route = Route::Description;
        description.handler = placeholderHandler(sdk::FG_PARAM_DESCR, ValueKind::Text, false);
        routes_.push_back(description);
    }
    // The binary search below needs this order, and buildIndex stores positions that a later sort
    // would invalidate.
    std::sort(routes_.begin(), routes_.end(),
              [](const ParameterRoute& a, const ParameterRoute& b) { return a.id < b.id; });

    for (const HandlerList& feature : features) {
        for (const ParameterHandler& row : feature) {
            auto found = std::lower_bound(routes_.begin(), routes_.end(), row.id,
                                          [](const ParameterRoute& route, std::int32_t id) { return route.id < id; });
            if (found == routes_.end() || found->id != row.id) {
                problems_.push_back(describe(row, "not a parameter of the design"));
            } else if (found->route != Route::Camera) {
                problems_.push_back(describe(row, "answered by the dispatcher"));
            } else if (!found->handler.placeholder) {
                // An accepted row overwrites the placeholder flag with its own, so the first
                // fitting row wins. A row rejected earlier does not block a later one for the same
                // identifier.
                problems_.push_back(describe(row, "a second handler"));
            } else if ((row.set != nullptr) != found->settable) {
                problems_.push_back(describe(row, found->settable ? "settable parameter without setter"
                                                                  : "read-only parameter with a setter"));
            } else if (found->settable && row.kind != found->handler.kind) {
                // Compared for settable parameters only, since registeredParameters gives
                // read-only ones the kind None.
                problems_.push_back(describe(row, "value kind differs from the cache cell"));
            } else {
                found->handler = row;
            }
        }
    }
    buildIndex();
}

void ParameterRouteTable::buildIndex() {
    // Starts at 1 because slotOf shifts a 32-bit value by 32 - slotBits_, and a shift by 32 is
    // undefined. With 100 routes the loop stops at 8 bits: 256 slots, mask 255. At least half the
    // slots stay empty, which ends every probe.
    slotBits_ = 1;
    while ((std::size_t{1} << slotBits_) < 2 * routes_.size()) ++slotBits_;
    slots_.assign(std::size_t{1} << slotBits_, Slot());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t r = 0; r < routes_.size(); ++r) {
        std::size_t i = slotOf(routes_[r].id);
        while (slots_[i].route != kNoRoute && routes_[slots_[i].route].id != routes_[r].id) i = (i + 1) & mask;
        if (slots_[i].route != kNoRoute) continue;  // the first route of an identifier, as the binary search found
        slots_[i].id = routes_[r].id;
        slots_[i].route = static_cast<std::uint32_t>(r);
    }
}

const ParameterRoute* ParameterRouteTable::find(std::int32_t id) const {
    // A default-constructed table has no slots and slotBits_ 0, so neither the mask nor slotOf
    // could be used. The pointer returned further down points into routes_ and lives no longer
    // than the table.
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(id);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.route == kNoRoute) return nullptr;
        if (slot.id == id) return &routes_[slot.route];
    }
}

const ParameterRouteTable& ParameterRouteTable::empty() {
    static const ParameterRouteTable table;
    return table;
}

ValueKind valueKindOf(CacheFieldKind kind) {
    switch (kind) {
    case CacheFieldKind::Int32: return ValueKind::Int32;
    // Signed and unsigned 64-bit setters both have kind Int64, so either one matches this cell in
    // the constructor's kind check.
    case CacheFieldKind::UInt64: return ValueKind::Int64;
    case CacheFieldKind::Double: return ValueKind::Double;
    case CacheFieldKind::Text: return ValueKind::Text;
    case CacheFieldKind::Lut: return ValueKind::Record;
    }
    return ValueKind::None;
}

}}  // namespace brix::wrapper
