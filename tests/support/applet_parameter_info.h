// What a started applet hands out of its parameter information through its
// exports: a port's root categories (Fg_getParameterInfo) and its GenApi
// document (Fg_getParameterInfoXML).
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "parameter_trees.h"
#include "started_applet.h"

namespace brix { namespace test {

// The display names of the port's root categories as Fg_getParameterInfo hands
// them out, newest first (a chain that comes back to a root ends there).
inline std::vector<std::string> handedOutRoots(StartedApplet& applet, int port) {
    std::vector<std::string> names;
    std::set<const ParameterInfoNode*> seen;
    for (const ParameterInfoNode* r = applet.host().Fg_getParameterInfo(applet.record(), port);
         r != nullptr && seen.insert(r).second; r = r->nextRoot) {
        names.push_back(treetest::text(r->displayName));
    }
    return names;
}

// The port's document as Fg_getParameterInfoXML hands it out (asked once for
// its length, then into a buffer of that length), without its closing NUL; a
// failure when either call fails.
inline std::string parameterInfoXml(StartedApplet& applet, int port) {
    unsigned int length = 0;
    EXPECT_EQ(applet.host().Fg_getParameterInfoXML(applet.record(), port, nullptr, &length), 0);
    std::vector<char> buffer(length);
    EXPECT_EQ(applet.host().Fg_getParameterInfoXML(applet.record(), port, buffer.data(), &length), 0);
    return std::string(buffer.data(), length == 0 ? 0 : length - 1);
}

}}  // namespace brix::test
