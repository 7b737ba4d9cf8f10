// A small parameter tree with one node of every kind, used by the rendering
// tests and the GenApi consumer test.
#ifndef BRIX_TESTS_DESCRIPTION_FIXTURE_TREE_H
#define BRIX_TESTS_DESCRIPTION_FIXTURE_TREE_H

#include <cstdint>
#include <vector>

#include "description/parameter_info_list.h"

namespace fixture {

constexpr const char* kModelName = "KavraNN&<Fixture>";

// Fills `port` of the list with the fixture tree.
void buildTree(ParameterInfoList& list, int32_t port);

// What a GenApi consumer must find in the rendered fixture.
enum class FeatureKind { Integer, Float, Enumeration, String };

struct EnumValue {
    const char* name;
    int64_t value;
};

struct RenderedFeature {
    const char* name;
    FeatureKind kind;
    const char* description;  // UTF-8; null when the document has none
    double min, max;          // Integer and Float
    int64_t inc;              // Integer
    std::vector<EnumValue> entries;  // Enumeration, ascending by value
};

const std::vector<RenderedFeature>& renderedFeatures();

// SDK names of fixture nodes that the document must not contain.
const std::vector<const char*>& skippedNames();

struct RenderedCategory {
    const char* name;
    std::vector<const char*> features;
};

// "Root" first, then its categories in document order.
const std::vector<RenderedCategory>& renderedCategories();

}  // namespace fixture

#endif
