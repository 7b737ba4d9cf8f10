// What the tree and GenApi tests of the line designs (four, two and one
// camera) share about a port's parameter-information tree: its root
// categories as the chain holds them, and the categories of its GenApi
// document in the order the document lists them.
#pragma once

#include <string>
#include <vector>

namespace brix { namespace test {

// The display names of a line design's root categories, newest first (the
// order of the chain from its head); "White Balance" in the RGB designs.
inline std::vector<std::string> lineRootsNewestFirst(bool rgb) {
    std::vector<std::string> roots = {"Miscellaneous", "Camera Simulator", "Output Format", "Processing",
                                      "Lookup Table"};
    if (rgb) roots.push_back("White Balance");
    for (const char* r : {"Image Selector", "Overflow", "Signal Analyzer", "Image Trigger / Flash",
                          "Line Trigger / ExSync", "Digital I/O", "ROI", "Sensor Geometry", "CoaXPress"}) {
        roots.push_back(r);
    }
    return roots;
}

// The categories that hold rendered parameters, in the order the document
// reaches them: roots newest first, each depth first; a category is listed
// after its sub-categories when its own parameters come after them. Roots
// without parameters of their own ("Digital I/O") are not listed.
inline std::vector<std::string> lineDocumentCategories(bool rgb) {
    std::vector<std::string> names = {"Input",          "Output",        "Debug",          "Miscellaneous",
                                      "CameraSimulator", "OutputFormat", "Processing",     "AppletProperties",
                                      "LookupTable"};
    if (rgb) names.push_back("WhiteBalance");
    for (const char* n : {"ImageSelector", "Overflow", "SignalAnalyzer", "Flash", "SoftwareTrigger",
                          "ImageTriggerInput", "ImageTriggerFlash", "Downscale", "LineTriggerInput",
                          "ShaftEncoderABFilter", "ExSyncOutput", "LineTriggerExSync", "Camera", "GPO", "GPI",
                          "EventSource", "ROI", "SensorGeometry", "CoaXPress"}) {
        names.push_back(n);
    }
    return names;
}

}}  // namespace brix::test
