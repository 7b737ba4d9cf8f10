// The keys of the design's configuration-file port sections (config_keys.def)
// and its start-up defaults (the rows of cache.def applied at start-up, with
// the cache's defaults), over its per-camera parameter cache.
#include "brix_design_tables.h"
#include BRIX_DESIGN_TRAITS_H
#include "dispatch/design_configuration.h"

namespace brix { namespace wrapper { namespace BRIX_DESIGN_NAMESPACE {

namespace {

// The pass tokens of the table: whether the pass reads the key, and (second
// pass) whether its own setter also runs where it stands when its node is
// writable.
#define KAVRA_CONFIG_PASS_CACHE true
#define KAVRA_CONFIG_PASS_SETTER true
#define KAVRA_CONFIG_PASS_SKIP false
#define KAVRA_CONFIG_PASS_WRITABLE false
#define KAVRA_CONFIG_WRITABLE_SETTER false
#define KAVRA_CONFIG_WRITABLE_SKIP false
#define KAVRA_CONFIG_WRITABLE_WRITABLE true

// The appliedThrough column: NONE, or the name of a parameter.
constexpr const char* appliedThroughOf(const char* token) {
    return token[0] == 'N' && token[1] == 'O' && token[2] == 'N' && token[3] == 'E' && token[4] == '\0' ? "" : token;
}

constexpr templates::WrittenRow<const char*> kWrittenSaveKeys[] = {
#define KAVRA_SAVE_KEY_IF(when, name) {(when), #name},
#define KAVRA_LOAD_KEY_IF(when, name, firstPass, secondPass, appliedThrough)
#define KAVRA_LOAD_CHECK_READS_IF(when, name, other)
#include BRIX_DESIGN_CONFIG_KEYS_DEF
#undef KAVRA_SAVE_KEY_IF
#undef KAVRA_LOAD_KEY_IF
#undef KAVRA_LOAD_CHECK_READS_IF
};
constexpr auto kSaveKeys = BRIX_KEEP_ROWS(kWrittenSaveKeys);

constexpr templates::WrittenRow<LoadKeyRow> kWrittenLoadKeys[] = {
#define KAVRA_SAVE_KEY_IF(when, name)
#define KAVRA_LOAD_KEY_IF(when, name, firstPass, secondPass, appliedThrough)                           \
    {(when),                                                                                          \
     {#name, KAVRA_CONFIG_PASS_##firstPass, KAVRA_CONFIG_PASS_##secondPass, KAVRA_CONFIG_WRITABLE_##secondPass, \
      appliedThroughOf(#appliedThrough)}},
#define KAVRA_LOAD_CHECK_READS_IF(when, name, other)
#include BRIX_DESIGN_CONFIG_KEYS_DEF
#undef KAVRA_SAVE_KEY_IF
#undef KAVRA_LOAD_KEY_IF
#undef KAVRA_LOAD_CHECK_READS_IF
};
constexpr auto kLoadKeys = BRIX_KEEP_ROWS(kWrittenLoadKeys);

constexpr templates::WrittenRow<LoadCheckRow> kWrittenLoadChecks[] = {
#define KAVRA_SAVE_KEY_IF(when, name)
#define KAVRA_LOAD_KEY_IF(when, name, firstPass, secondPass, appliedThrough)
#define KAVRA_LOAD_CHECK_READS_IF(when, name, other) {(when), {#name, #other}},
#include BRIX_DESIGN_CONFIG_KEYS_DEF
#undef KAVRA_SAVE_KEY_IF
#undef KAVRA_LOAD_KEY_IF
#undef KAVRA_LOAD_CHECK_READS_IF
    {false, {"", ""}},  // a design whose rows read no other key keeps none
};
constexpr auto kLoadChecks = BRIX_KEEP_ROWS(kWrittenLoadChecks);

#undef KAVRA_CONFIG_PASS_CACHE
#undef KAVRA_CONFIG_PASS_SETTER
#undef KAVRA_CONFIG_PASS_SKIP
#undef KAVRA_CONFIG_PASS_WRITABLE
#undef KAVRA_CONFIG_WRITABLE_SETTER
#undef KAVRA_CONFIG_WRITABLE_SKIP
#undef KAVRA_CONFIG_WRITABLE_WRITABLE

}  // namespace

const DesignConfiguration& configuration() {
    static const CacheConfiguration<CameraDesign> table(cameraCacheFields(), registryTables(), kSaveKeys, kLoadKeys,
                                                        kLoadChecks);
    return table;
}

const DesignConfiguration& Applet::configuration() const { return BRIX_DESIGN_NAMESPACE::configuration(); }

}}}  // namespace brix::wrapper::BRIX_DESIGN_NAMESPACE
