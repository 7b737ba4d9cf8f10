// A port's GenApi document loaded in a GenApi consumer (aravis), for the
// tests that drive a built design and read its documents. Only for test
// programs that link brix::aravis.
#pragma once

#include <arv.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "applet_parameter_info.h"
#include "started_applet.h"

namespace brix { namespace test {

// A started applet's GenApi document of one port, loaded by a GenApi consumer
// (aravis), and what the design tests read of it: categories' features,
// enumeration entries, integer and float limits. A reader fails the test
// where the node is missing or of another kind.
class GenApiDocument {
public:
    GenApiDocument(StartedApplet& applet, int port) : text_(parameterInfoXml(applet, port)) {
        gc_ = arv_gc_new(nullptr, text_.data(), text_.size());
    }
    ~GenApiDocument() {
        if (gc_ != nullptr) g_object_unref(gc_);
    }
    GenApiDocument(const GenApiDocument&) = delete;
    GenApiDocument& operator=(const GenApiDocument&) = delete;

    bool loaded() const { return gc_ != nullptr; }
    const std::string& xml() const { return text_; }
    ArvGcNode* node(const char* name) const { return arv_gc_get_node(gc_, name); }

    std::vector<std::string> features(const char* category) const {
        std::vector<std::string> names;
        ArvGcNode* n = node(category);
        if (n == nullptr || !ARV_IS_GC_CATEGORY(n)) return names;
        for (const GSList* it = arv_gc_category_get_features(ARV_GC_CATEGORY(n)); it != nullptr; it = it->next) {
            names.emplace_back(static_cast<const char*>(it->data));
        }
        return names;
    }

    // The names of an enumeration's entries by increasing value.
    std::vector<std::string> entries(const char* name) const {
        std::map<std::int64_t, std::string> byValue;
        ArvGcNode* n = node(name);
        if (n == nullptr || !ARV_IS_GC_ENUMERATION(n)) return {};
        for (const GSList* e = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(n)); e != nullptr; e = e->next) {
            GError* error = nullptr;
            const std::int64_t value = arv_gc_enum_entry_get_value(ARV_GC_ENUM_ENTRY(e->data), &error);
            EXPECT_EQ(error, nullptr) << name;
            g_clear_error(&error);
            byValue[value] = arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(e->data));
        }
        std::vector<std::string> names;
        for (const auto& entry : byValue) names.push_back(entry.second);
        return names;
    }

    std::int64_t integerMin(const char* name) const { return integer(name, arv_gc_integer_get_min); }
    std::int64_t integerMax(const char* name) const { return integer(name, arv_gc_integer_get_max); }
    std::int64_t integerInc(const char* name) const { return integer(name, arv_gc_integer_get_inc); }

    double floatMax(const char* name) const {
        ArvGcNode* n = node(name);
        if (n == nullptr || !ARV_IS_GC_FLOAT(n)) {
            ADD_FAILURE() << "no float " << name;
            return -1.0;
        }
        GError* error = nullptr;
        const double max = arv_gc_float_get_max(ARV_GC_FLOAT(n), &error);
        EXPECT_EQ(error, nullptr) << name;
        g_clear_error(&error);
        return max;
    }

private:
    std::int64_t integer(const char* name, gint64 (*read)(ArvGcInteger*, GError**)) const {
        ArvGcNode* n = node(name);
        if (n == nullptr || !ARV_IS_GC_INTEGER(n)) {
            ADD_FAILURE() << "no integer " << name;
            return -1;
        }
        GError* error = nullptr;
        const std::int64_t value = read(ARV_GC_INTEGER(n), &error);
        EXPECT_EQ(error, nullptr) << name;
        g_clear_error(&error);
        return value;
    }

    std::string text_;
    ArvGc* gc_ = nullptr;
};

using Document = GenApiDocument;

}}  // namespace brix::test
