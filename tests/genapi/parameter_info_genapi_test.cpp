// Loads the rendered fixture document with a GenApi consumer (aravis) and
// checks that it finds what the tree describes.
#include <arv.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "description/parameter_info_builder_xml.h"
#include "fixture_tree.h"

namespace {

// Each test gets its own freshly built tree, rendered to XML text and parsed into a node graph
// that is queried by name. What the consumer reports is compared with the fixture's tables of
// expected features, skipped names and categories, not with the XML text. SetUp fills list_,
// document_ and gc_ in that order because each is made from the one before.
class GenApiConsumerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::buildTree(list_, 0);
        ParameterInfoBuilderXML builder(list_, fixture::kModelName, 0);
        builder.build(document_);
        // No device is passed, so the tests can ask only for what the document itself holds, such
        // as limits and entries, not for register contents.
        gc_ = arv_gc_new(nullptr, document_.data(), document_.size());
        ASSERT_NE(gc_, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when gc_ may still be null.
        if (gc_)
            g_object_unref(gc_);
    }

    ArvGcNode* node(const char* name) { return arv_gc_get_node(gc_, name); }

    ParameterInfoList list_{2};
    std::string document_;
    ArvGc* gc_ = nullptr;
};

// Takes the pointer by reference because g_clear_error frees the error and sets it back to null,
// as GLib needs before the same variable goes into the next call.
void expectNoError(GError*& error, const char* what)
{
    EXPECT_EQ(error, nullptr) << what << ": " << (error ? error->message : "");
    g_clear_error(&error);
}

TEST_F(GenApiConsumerTest, FindsEveryRenderedFeatureWithItsKindLimitsAndEntries)
{
    using K = fixture::FeatureKind;
    for (const auto& f : fixture::renderedFeatures()) {
        SCOPED_TRACE(f.name);
        ArvGcNode* n = node(f.name);
        // A fatal check ends the whole test, so the features after a missing one are not looked
        // at.
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(ARV_IS_GC_FEATURE_NODE(n));
        const char* description = arv_gc_feature_node_get_description(ARV_GC_FEATURE_NODE(n));
        if (f.description) {
            ASSERT_NE(description, nullptr);
            EXPECT_STREQ(description, f.description);
        } else {
            // A feature without a description must report null, not an empty text.
            EXPECT_EQ(description, nullptr);
        }
        GError* error = nullptr;
        switch (f.kind) {
        case K::Integer: {
            ASSERT_TRUE(ARV_IS_GC_INTEGER_NODE(n));
            auto* integer = ARV_GC_INTEGER(n);
            EXPECT_EQ(arv_gc_integer_get_min(integer, &error), static_cast<gint64>(f.min));
            expectNoError(error, "min");
            EXPECT_EQ(arv_gc_integer_get_max(integer, &error), static_cast<gint64>(f.max));
            expectNoError(error, "max");
            EXPECT_EQ(arv_gc_integer_get_inc(integer, &error), f.inc);
            expectNoError(error, "inc");
            break;
        }
        case K::Float: {
            ASSERT_TRUE(ARV_IS_GC_FLOAT_NODE(n));
            auto* real = ARV_GC_FLOAT(n);
            EXPECT_DOUBLE_EQ(arv_gc_float_get_min(real, &error), f.min);
            expectNoError(error, "min");
            EXPECT_DOUBLE_EQ(arv_gc_float_get_max(real, &error), f.max);
            expectNoError(error, "max");
            break;
        }
        case K::Enumeration: {
            ASSERT_TRUE(ARV_IS_GC_ENUMERATION(n));
            // The consumer keeps its own order of entries; compare them by value.
            std::map<int64_t, std::string> found;
            for (const GSList* it = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(n)); it; it = it->next) {
                auto* entry = ARV_GC_ENUM_ENTRY(it->data);
                const int64_t value = arv_gc_enum_entry_get_value(entry, &error);
                expectNoError(error, "entry value");
                // emplace refuses a value already in the map, so two entries that both have value
                // 1, say, fail here instead of the second being lost unnoticed.
                EXPECT_TRUE(found.emplace(value, arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(entry))).second);
            }
            std::map<int64_t, std::string> expected;
            for (const auto& entry : f.entries)
                expected.emplace(entry.value, entry.name);
            EXPECT_EQ(found, expected);
            break;
        }
        case K::String: {
            ASSERT_TRUE(ARV_IS_GC_STRING_REG_NODE(n));
            EXPECT_EQ(arv_gc_register_get_length(ARV_GC_REGISTER(n), &error), 4096u);
            expectNoError(error, "length");
            break;
        }
        }
    }
}

TEST_F(GenApiConsumerTest, SkippedNodesAreAbsent)
{
    // The lookup gives null for a name the document does not define.
    for (const char* name : fixture::skippedNames())
        EXPECT_EQ(node(name), nullptr) << name;
}

TEST_F(GenApiConsumerTest, RootListsTheCategoriesInOrder)
{
    for (const auto& c : fixture::renderedCategories()) {
        SCOPED_TRACE(c.name);
        ArvGcNode* n = node(c.name);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(ARV_IS_GC_CATEGORY(n));
        std::vector<std::string> features;
        for (const GSList* it = arv_gc_category_get_features(ARV_GC_CATEGORY(n)); it; it = it->next)
            features.emplace_back(static_cast<const char*>(it->data));
        // The list holds names, not nodes. Comparing vectors checks order and count too: A, B
        // against B, A fails, as does a missing or extra feature.
        EXPECT_EQ(features, std::vector<std::string>(c.features.begin(), c.features.end()));
    }
}

}  // namespace
