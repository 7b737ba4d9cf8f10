// What the completeness tests of a design share: its parameters set and read
// by SDK name through the exports (the value kind from the design's route
// table), the board state they expect after the start-up defaults, and the
// port sections of a saved configuration file.
//
//   NamedParameters parameters(brix::wrapper::<design>::parameterRoutes().routes());
//   parameters.attach(host, record);
//   EXPECT_EQ(parameters.set("FG_WIDTH", 512, 2), 0);
//   EXPECT_EQ(parameters.get("FG_WIDTH", 2), "FG_WIDTH=512");
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "applet_host.h"
#include "camera/parameter_handlers.h"
#include "simboard.h"
#include "started_applet.h"

namespace brix { namespace test {

// A register or parameter name with "{n}" replaced by the camera's digit.
inline std::string forCamera(std::string name, int camera) {
    const std::string::size_type at = name.find("{n}");
    if (at != std::string::npos) name.replace(at, 3, std::to_string(camera));
    return name;
}

// A register value that a setter leaves on the board.
struct RegisterValue {
    const char* parameter;  // the setter that leaves the value
    const char* name;       // "{n}": the camera's digit
    double value;
    bool isDouble;
};

// The register was written and holds the value.
inline void expectRegister(const RegisterValue& r, const std::string& name) {
    SCOPED_TRACE(name + " (" + r.parameter + ")");
    EXPECT_TRUE(simboard_wasWritten(kBoard, name.c_str())) << "never written";
    if (r.isDouble) {
        double value = -1;
        ASSERT_EQ(simboard_peekDouble(kBoard, name.c_str(), &value), 0);
        EXPECT_EQ(value, r.value);
    } else {
        std::uint64_t value = ~0ull;
        ASSERT_EQ(simboard_peekInt(kBoard, name.c_str(), &value), 0);
        EXPECT_EQ(value, static_cast<std::uint64_t>(r.value));
    }
}

// One key line of a configuration file's port section.
struct KeyLine {
    const char* key;
    const char* value;  // the text after "=" and before ";"
};

// A value away from the defaults, set by name.
struct Setting {
    const char* name;
    double value;  // integer parameters take it as an integer; + camera when perCamera
    bool perCamera;
};

// The configuration file's text with a key line of one port section replaced
// ("" removes it); unchanged when the section or the key is missing.
inline std::string withLine(std::string text, char port, const std::string& key, const std::string& line) {
    const std::string section = std::string("[Port ") + port + "]\r\n";
    const std::string::size_type start = text.find(section);
    if (start == std::string::npos) return text;
    const std::string::size_type at = text.find("\r\n" + key + "=", start);
    if (at == std::string::npos) return text;
    const std::string::size_type end = text.find("\r\n", at + 2);
    text.replace(at + 2, end - at, line.empty() ? "" : line + "\r\n");
    return text;
}

// A started applet's parameters by SDK name: doubles with value type 5, texts
// with 6, everything else as 32-bit integers with 2.
class NamedParameters {
public:
    static constexpr int kTypeInt = 2, kTypeDouble = 5, kTypeText = 6;

    explicit NamedParameters(const std::vector<wrapper::ParameterRoute>& routes) : routes_(routes) {}

    // The applet the calls go to (again after each start).
    void attach(AppletHost& host, Fg_Struct* record) {
        host_ = &host;
        record_ = record;
    }

    const wrapper::ParameterRoute* routeOf(const std::string& name) const {
        for (const wrapper::ParameterRoute& route : routes_) {
            if (name == route.name) return &route;
        }
        return nullptr;
    }

    int set(const std::string& name, double value, int camera) {
        const wrapper::ParameterRoute* route = routeOf(name);
        if (route == nullptr) return -2070;
        const unsigned dma = static_cast<unsigned>(camera);
        if (route->handler.kind == wrapper::ValueKind::Double) {
            return host_->Fg_setParameterWithType(record_, route->id, &value, dma, kTypeDouble);
        }
        const std::int32_t integer = static_cast<std::int32_t>(value);
        return host_->Fg_setParameterWithType(record_, route->id, &integer, dma, kTypeInt);
    }

    // "KEY=value" as the getter answers (doubles with 12 digits), or "KEY error <code>".
    std::string get(const std::string& name, int camera) {
        const wrapper::ParameterRoute* route = routeOf(name);
        if (route == nullptr) return name + " unknown";
        const unsigned dma = static_cast<unsigned>(camera);
        char text[1024] = {};
        int result = 0;
        switch (route->handler.kind) {
        case wrapper::ValueKind::Double: {
            double value = 0;
            result = host_->Fg_getParameterWithType(record_, route->id, &value, dma, kTypeDouble);
            std::snprintf(text, sizeof text, "%.12g", value);
            break;
        }
        case wrapper::ValueKind::Text:
            result = host_->Fg_getParameterWithType(record_, route->id, text, dma, kTypeText);
            break;
        default: {
            std::int32_t value = 0;
            result = host_->Fg_getParameterWithType(record_, route->id, &value, dma, kTypeInt);
            std::snprintf(text, sizeof text, "%d", value);
            break;
        }
        }
        return result == 0 ? name + "=" + text : name + " error " + std::to_string(result);
    }

    // The value of each key of a port section on one camera.
    template <class Keys>
    std::vector<std::string> snapshot(const Keys& keys, int camera) {
        std::vector<std::string> values;
        for (const KeyLine& line : keys) values.push_back(get(line.key, camera));
        return values;
    }

    // Each setting on each camera, every set succeeding.
    template <class Settings>
    void apply(const Settings& settings, int cameras) {
        for (int camera = 0; camera < cameras; ++camera) {
            for (const Setting& s : settings) {
                ASSERT_EQ(set(s.name, s.value + (s.perCamera ? camera : 0), camera), 0)
                    << s.name << " camera " << camera;
            }
        }
    }

private:
    const std::vector<wrapper::ParameterRoute>& routes_;
    AppletHost* host_ = nullptr;
    Fg_Struct* record_ = nullptr;
};

}}  // namespace brix::test
