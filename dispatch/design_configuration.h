// What a design's configuration-file port sections and start-up defaults are
// made of, as data:
//   - the keys that every port section holds, in the order they are written;
//   - the keys that a load reads back, in the order they are read, each with
//     its two passes: whether the first pass stores the file's value in the
//     camera's cache, whether the second pass hands it to the camera's setter,
//     for a key that is only cached, the parameter whose setter brings it
//     into force, and the keys whose values its setter's checks read where
//     their own setters do not check back (checkReads);
//   - the start-up defaults: (parameter, value) in setter order;
//   - access to the camera's cached value of a parameter.
//
// The machinery that uses it is the same for every design
// (configuration_sections.cpp, section_load.cpp, startup_defaults.cpp): it reaches the setters
// and getters through the design's route table, so it holds no code per
// parameter. A design builds its DesignConfiguration with CacheConfiguration
// below from its key table (<design>_config_keys.def), its registry and its
// cache field table, and answers it from FgQxWrapperImpl::configuration().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "camera/family_policy.h"
#include "camera/parameter_handlers.h"
#include "registry/camera_parameter_cache_fields.h"
#include "registry/parameter_registry.h"
#include "wrapper/fg_qx_wrapper_impl.h"

namespace brix { namespace wrapper {

// One parameter value on its way between a file, a cache and a setter.
struct ParameterValue {
    ValueKind kind = ValueKind::None;
    std::int32_t int32 = 0;
    double real = 0.0;
    std::uint64_t int64 = 0;
    std::string text;

    static ParameterValue ofKind(ValueKind kind) {
        ParameterValue value;
        value.kind = kind;
        return value;
    }
    // The value in the caller's memory form that the setters read (the set
    // path's value pointer): one 32-bit word, one double, two 32-bit words
    // low word first, or the text's first character. Valid while this value
    // lives and is not changed.
    const void* setterArgument() const;
    // Same kind and same value (doubles compared bit for bit, so a NaN equals
    // itself and 0.0 differs from -0.0).
    bool sameAs(const ParameterValue& other) const;

private:
    mutable std::uint32_t words_[2] = {0, 0};
};

// A key of a port section as it is written.
struct SectionKey {
    const char* name;
    std::int32_t id;
};

// A key of a port section as it is read back.
struct LoadKey {
    const char* name;
    std::int32_t id;
    bool cached;                  // first pass: stored in the camera's cache
    bool applied;                 // second pass: handed to the camera's setter; a value it refuses leaves the value in force
    std::int32_t appliedThrough;  // cached only: the parameter whose setter brings it into force; else 0
    // Cached for the setter it is applied through, and its own setter runs
    // with the file's value where the key stands, when its node is writable
    // then: what that setter does not take from the cache (the simulator's
    // width and the rate of its speed mode, which the speed mode's setter
    // programs from what is in force).
    bool whereWritable = false;
    // The positions of the keys whose values the key's setter's checks read
    // (its bounds, the mode it is taken in): where the setter refuses the
    // file's value, the load takes it on the way under a value of theirs.
    std::vector<std::size_t> checkReads;
};

struct StartupDefault {
    const char* name;
    std::int32_t id;
    ParameterValue value;
};

class DesignConfiguration {
public:
    virtual ~DesignConfiguration() = default;

    const std::vector<SectionKey>& saveKeys() const { return saveKeys_; }
    const std::vector<LoadKey>& loadKeys() const { return loadKeys_; }
    const std::vector<StartupDefault>& defaults() const { return defaults_; }
    // The defaults of camera n: those of defaults() unless the design's
    // family gives a camera defaults of its own.
    const std::vector<StartupDefault>& defaults(std::uint32_t camera) const {
        return camera < cameraDefaults_.size() ? cameraDefaults_[camera] : defaults_;
    }
    // Whether a load first reads every key of every port section and, when
    // one is missing, changes nothing (the design's family says so with
    // its policy's loadChecksEveryKeyFirst); otherwise a missing key ends the load
    // where it is found, with what went before applied.
    bool checksEveryKeyFirst() const { return checksEveryKeyFirst_; }
    // The positions in loadKeys() of the keys applied through key i's setter,
    // in key order.
    const std::vector<std::size_t>& appliedThroughKey(std::size_t i) const { return appliedThroughKey_[i]; }
    // Rows of the design's tables that could not be used (unknown names,
    // uncached keys in the first pass, ...); empty when every row fits.
    const std::vector<std::string>& problems() const { return problems_; }

    // Camera n's cached value of a parameter in its cache cell's kind; false
    // (and nothing read or changed) when the cache has no cell for it.
    virtual bool readCached(FgQxWrapperImpl& applet, std::uint32_t camera, std::int32_t id,
                            ParameterValue& out) const;
    // Stores a value of the cell's kind; false when there is no such cell or
    // the kind differs.
    virtual bool storeCached(FgQxWrapperImpl& applet, std::uint32_t camera, std::int32_t id,
                             const ParameterValue& value) const;

    // The design without sections and defaults (the common applet object's).
    static const DesignConfiguration& none();

protected:
    std::vector<SectionKey> saveKeys_;
    std::vector<LoadKey> loadKeys_;
    std::vector<StartupDefault> defaults_;
    std::vector<std::vector<StartupDefault>> cameraDefaults_;  // empty: every camera has defaults_
    std::vector<std::vector<std::size_t>> appliedThroughKey_;  // by load key position
    std::vector<std::string> problems_;
    bool checksEveryKeyFirst_ = false;
};

// One row of a design's load table, before its names are resolved.
struct LoadKeyRow {
    const char* name;
    bool cached;
    bool applied;
    bool whereWritable;          // its own setter too, where it stands and its node is writable (LoadKey::whereWritable)
    const char* appliedThrough;  // "" when the key has a setter of its own
};

// A key whose setter's checks read another key's value (LoadKey::checkReads).
struct LoadCheckRow {
    const char* name;
    const char* reads;
};

namespace configuration_detail {


// The registry's identifier of an SDK name; 0 when it has none.
std::int32_t registeredId(const ParameterRegistryTables& registry, const char* name);

// Resolves the save and load tables against the registry; what does not fit
// goes to problems. hasCell answers whether the cache has a cell for an id.
template <class HasCell>
void resolveKeys(const ParameterRegistryTables& registry, const char* const* saveNames, std::size_t saveCount,
                 const LoadKeyRow* loadRows, std::size_t loadCount, HasCell hasCell,
                 std::vector<SectionKey>& saveKeys, std::vector<LoadKey>& loadKeys,
                 std::vector<std::string>& problems);

// Each load key's checkReads from the rows; a row naming a key the load does
// not read goes to problems.
void resolveCheckReads(const LoadCheckRow* rows, std::size_t count, std::vector<LoadKey>& loadKeys,
                       std::vector<std::string>& problems);

// The positions of the keys applied through each key's setter, by position.
std::vector<std::vector<std::size_t>> appliedThroughPositions(const std::vector<LoadKey>& keys);

}  // namespace configuration_detail

// The configuration of a design D whose cache is D::Cache with the field
// table `fields` (camera n's cache: D::cache(applet, n)). The defaults are the
// fields marked as applied at start-up, in field order, with the values of a
// freshly constructed cache.
template <class D>
class CacheConfiguration final : public DesignConfiguration {
public:
    using Cache = typename D::Cache;
    using Fields = CacheFieldTable<Cache>;

    template <std::size_t SaveCount, std::size_t LoadCount, std::size_t CheckCount>
    CacheConfiguration(const Fields& fields, const ParameterRegistryTables& registry,
                       const std::array<const char*, SaveCount>& saveNames,
                       const std::array<LoadKeyRow, LoadCount>& loadRows,
                       const std::array<LoadCheckRow, CheckCount>& checkRows)
        : fields_(fields) {
        for (const typename Fields::Descriptor& field : fields_) byId_.emplace(field.id, &field);  // the first of an id
        configuration_detail::resolveKeys(
            registry, saveNames.data(), SaveCount, loadRows.data(), LoadCount,
            [this](std::int32_t id) { return fields_.find(id) != nullptr; }, saveKeys_, loadKeys_, problems_);
        configuration_detail::resolveCheckReads(checkRows.data(), CheckCount, loadKeys_, problems_);
        appliedThroughKey_ = configuration_detail::appliedThroughPositions(loadKeys_);
        const Cache fresh;
        defaults_ = defaultsOf(fresh, true);
        constexpr FamilyPolicy<D> policy = D::Family::template policy<D>;
        checksEveryKeyFirst_ = policy.loadChecksEveryKeyFirst;
        // The family's defaults that name their camera (camera n's trigger
        // source ...) over a fresh cache, as the applet object's constructor
        // sets them (the defaults above where the family's hook is empty).
        for (std::uint32_t camera = 0; camera < D::layout.cameraCount; ++camera) {
            Cache cameraFresh;
            policy.setCameraDefaults(cameraFresh, camera);
            cameraDefaults_.push_back(defaultsOf(cameraFresh, false));
        }
    }

    bool readCached(FgQxWrapperImpl& applet, std::uint32_t camera, std::int32_t id,
                    ParameterValue& out) const override {
        const typename Fields::Descriptor* field = fieldOf(id);
        return field != nullptr && read(*field, cacheOf(applet, camera), out);
    }

    bool storeCached(FgQxWrapperImpl& applet, std::uint32_t camera, std::int32_t id,
                     const ParameterValue& value) const override {
        const typename Fields::Descriptor* field = fieldOf(id);
        if (field == nullptr || valueKindOf(field->kind) != value.kind) return false;
        Cache& cache = cacheOf(applet, camera);
        switch (field->kind) {
        case CacheFieldKind::Int32: return field->setInt32(cache, value.int32);
        case CacheFieldKind::UInt64: return field->setUInt64(cache, value.int64);
        case CacheFieldKind::Double: return field->setDouble(cache, value.real);
        case CacheFieldKind::Text: return field->setText(cache, value.text.c_str());
        case CacheFieldKind::Lut: return false;
        }
        return false;
    }

private:
    // The fields marked as applied at start-up, in field order, with the
    // values of `cache`; a field that cannot be one is a problem (reported once).
    std::vector<StartupDefault> defaultsOf(const Cache& cache, bool report) {
        std::vector<StartupDefault> rows;
        for (const typename Fields::Descriptor& field : fields_) {
            if (!field.appliedAtStartup) continue;
            StartupDefault row{field.name, field.id, {}};
            if (!read(field, cache, row.value)) {
                if (report) problems_.push_back(std::string("default of ") + field.name + ": not a scalar or text cell");
                continue;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // fields_.find(id) through the index: a load reads and stores every key's
    // cell several times per camera.
    const typename Fields::Descriptor* fieldOf(std::int32_t id) const {
        const auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

    static Cache& cacheOf(FgQxWrapperImpl& applet, std::uint32_t camera) {
        return D::cache(static_cast<typename D::Applet&>(applet), camera);
    }

    static bool read(const typename Fields::Descriptor& field, const Cache& cache, ParameterValue& out) {
        out = ParameterValue::ofKind(valueKindOf(field.kind));
        switch (field.kind) {
        case CacheFieldKind::Int32: return field.getInt32(cache, out.int32);
        case CacheFieldKind::UInt64: return field.getUInt64(cache, out.int64);
        case CacheFieldKind::Double: return field.getDouble(cache, out.real);
        case CacheFieldKind::Text: return field.getText(cache, out.text);
        case CacheFieldKind::Lut: return false;
        }
        return false;
    }

    const Fields& fields_;
    std::unordered_map<std::int32_t, const typename Fields::Descriptor*> byId_;
};

// ---- template bodies ----------------------------------------------------------------------

namespace configuration_detail {

template <class HasCell>
void resolveKeys(const ParameterRegistryTables& registry, const char* const* saveNames, std::size_t saveCount,
                 const LoadKeyRow* loadRows, std::size_t loadCount, HasCell hasCell,
                 std::vector<SectionKey>& saveKeys, std::vector<LoadKey>& loadKeys,
                 std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < saveCount; ++i) {
        const std::int32_t id = registeredId(registry, saveNames[i]);
        if (id == 0) {
            problems.push_back(std::string("save key ") + saveNames[i] + ": not a parameter of the design");
            continue;
        }
        saveKeys.push_back({saveNames[i], id});
    }
    for (std::size_t i = 0; i < loadCount; ++i) {
        const LoadKeyRow& row = loadRows[i];
        const std::int32_t id = registeredId(registry, row.name);
        if (id == 0) {
            problems.push_back(std::string("load key ") + row.name + ": not a parameter of the design");
            continue;
        }
        if (!hasCell(id)) {
            problems.push_back(std::string("load key ") + row.name + ": the cache has no cell for it");
            continue;
        }
        std::int32_t through = 0;
        if (row.appliedThrough != nullptr && row.appliedThrough[0] != '\0') {
            through = registeredId(registry, row.appliedThrough);
            if (through == 0 || !row.cached || row.applied) {
                problems.push_back(std::string("load key ") + row.name +
                                   ": applied through another setter only when cached and not applied itself");
                continue;
            }
        }
        if (row.whereWritable && through == 0) {
            problems.push_back(std::string("load key ") + row.name + ": its own setter where writable only beside one it is applied through");
            continue;
        }
        loadKeys.push_back({row.name, id, row.cached, row.applied, through, row.whereWritable, {}});
    }
}

}  // namespace configuration_detail

}}  // namespace brix::wrapper
