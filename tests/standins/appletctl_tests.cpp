// appletctl run as a program against the test applet: open, get, set, free.
#include "designs.h"
#include "applet_host.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Here status is the result of runProgram as it stands, so the tests compare it only with 0. A
// test that needs the exact exit code takes appletctlStreams, which converts it.
struct Outcome {
    int status;
    std::string output;
};

// A fresh file name in the temporary folder.
std::string outputFile() {
    // The counter goes up with every call, so the two names that appletctlStreams asks for in a
    // row differ: the first call in a process ends in _1.txt, the second in _2.txt.
    static int counter = 0;
    return (std::filesystem::temp_directory_path() /
            ("appletctl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             std::to_string(++counter) + ".txt"))
        .string();
}

// The file's text; the file is removed.
std::string takeText(const std::string& file) {
    // An empty file makes the insertion below set the fail bit of this stream, but str() still
    // gives "", which is what the tests expect of a silent run.
    std::stringstream text;
    {
        // The block ends the life of the input stream, so the file is closed before it is removed;
        // Windows refuses to remove a file that is still open this way.
        std::ifstream in(file);
        text << in.rdbuf();
    }
    std::remove(file.c_str());
    return text.str();
}

std::string appletctlProgram() {
    // "bin" is appended without a separator in front, so the path is right only if
    // buildDirectory() ends in one.
    return brix::test::buildDirectory() + "bin" + brix::templates::platform::pathSeparator() + "appletctl";
}

// Runs appletctl with the arguments; stdout and stderr together.
Outcome appletctl(const std::vector<std::string>& arguments) {
    const std::string out = outputFile();
    Outcome run;
    run.status = brix::test::runProgram(appletctlProgram(), arguments, {}, out);
    // Reading also deletes the file, so this comes after the run and happens once; the text lives
    // on in the returned record.
    run.output = takeText(out);
    return run;
}

// A run of appletctl with stdout and stderr apart, and its exit code.
struct Streams {
    int exitCode;
    std::string out;
    std::string err;
};

// Works like appletctl(), but gives each stream its own file, so that a test can tell on which of
// the two a text arrived.
Streams appletctlStreams(const std::vector<std::string>& arguments) {
    const std::string out = outputFile();
    const std::string err = outputFile();
    Streams run;
    run.exitCode = brix::test::exitCode(brix::test::runProgram(appletctlProgram(), arguments, {}, out, err));
    run.out = takeText(out);
    run.err = takeText(err);
    return run;
}

// The arguments as words separated by blanks.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    // Extraction skips any run of blanks, so "" gives an empty list and appletctl starts without
    // arguments. An argument that itself holds a blank can't be written this way; file paths are
    // therefore passed as ready-made vectors.
    for (std::string word; in >> word;) all.push_back(word);
    return all;
}

Outcome appletctl(const std::string& arguments) { return appletctl(words(arguments)); }

// Asked for, the usage goes to standard output and appletctl succeeds; after a
// wrong command line the same text goes to standard error, nothing to
// standard output, and the exit code 2 tells it from a failed call (1).
TEST(Appletctl, PrintsItsUsageOnRequestAndForAWrongCommandLine) {
    // The output of this first run is the reference text: each case below must print exactly the
    // same usage on the stream that fits its exit code.
    const Streams asked = appletctlStreams({"--help"});
    EXPECT_EQ(0, asked.exitCode) << asked.err;
    EXPECT_EQ(0u, asked.out.find("usage: appletctl APPLET COMMAND")) << asked.out;
    EXPECT_NE(std::string::npos, asked.out.find("--help")) << asked.out;
    EXPECT_EQ("", asked.err);

    struct Case { const char* arguments; int exitCode; };
    // A request for help wins over the rest of the line: "-h --dma" exits with 0 although --dma
    // has no value. Only the exact word counts, as "--help-me" is a usage error.
    const Case cases[] = {
        {"-h", 0},
        {"TestApplet get TEST_WIDTH --help", 0},
        {"TestApplet -h --dma", 0},
        {"", 2},
        {"TestApplet", 2},
        {"TestApplet frobnicate", 2},
        {"TestApplet get", 2},
        {"TestApplet set TEST_WIDTH", 2},
        {"TestApplet get TEST_WIDTH extra", 2},
        {"TestApplet get TEST_WIDTH --dma", 2},
        {"TestApplet get TEST_WIDTH --port one", 2},
        {"TestApplet get TEST_WIDTH --help-me", 2},
    };
    for (const Case& c : cases) {
        const Streams r = appletctlStreams(words(c.arguments));
        EXPECT_EQ(c.exitCode, r.exitCode) << "appletctl " << c.arguments << "\n" << r.out << r.err;
        // The expected exit code selects the stream: with 0 the usage must be in out and err stays
        // empty, with 2 it is the other way round.
        EXPECT_EQ(asked.out, c.exitCode == 0 ? r.out : r.err) << "appletctl " << c.arguments;
        EXPECT_EQ("", c.exitCode == 0 ? r.err : r.out) << "appletctl " << c.arguments;
    }
    // A failed call is no usage error: its own exit code, no usage.
    const Streams failed = appletctlStreams(words("TestApplet get NO_SUCH_PARAMETER"));
    EXPECT_EQ(1, failed.exitCode);
    EXPECT_EQ(std::string::npos, failed.err.find("usage:")) << failed.err;
}

TEST(Appletctl, GetsAndSetsParametersOfTheApplet) {
    struct Case { const char* arguments; const char* output; };
    // A parameter can be given by name or by number; 100101 is the number under which the params
    // command lists TEST_HEIGHT. An enumeration is printed as number and symbol, and 123456789012
    // shows that values beyond 32 bits survive. Each case is a process of its own, so TEST_COUNTER
    // reads 7 again after the run that set it.
    const Case cases[] = {
        {"TestApplet get TEST_WIDTH", "1024\n"},
        {"TestApplet get 100101 --dma 1", "768\n"},
        {"TestApplet set TEST_WIDTH 640", "640\n"},
        {"TestApplet set TEST_GAIN 2.5 --dma 1", "2.5\n"},
        {"TestApplet set TEST_LABEL hello", "hello\n"},
        {"TestApplet set TEST_MODE FG_ON", "1 (FG_ON)\n"},
        {"TestApplet set TEST_COUNTER 123456789012", "123456789012\n"},
        {"TestApplet get TEST_COUNTER", "7\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = appletctl(c.arguments);
        EXPECT_EQ(0, r.status) << c.arguments << "\n" << r.output;
        // The output holds both streams and is compared whole, so a stray warning on stderr would
        // fail the case too.
        EXPECT_EQ(c.output, r.output) << c.arguments;
    }
}

TEST(Appletctl, FailedCallsPrintTheirCodeAndFail) {
    struct Case { const char* arguments; const char* code; };
    // An unknown parameter name and a DMA index that is out of range give the same code, -2070.
    // The code is searched for within the output, so the wording around it is free to change.
    const Case cases[] = {
        {"TestApplet set TEST_WIDTH 99999", "error -6000"},
        {"TestApplet set TEST_FILLLEVEL 3", "error -12"},
        {"TestApplet get NO_SUCH_PARAMETER", "error -2070"},
        {"TestApplet get TEST_WIDTH --dma 5", "error -2070"},
        {"NoSuchApplet params", "error -2031"},
    };
    for (const Case& c : cases) {
        const Outcome r = appletctl(c.arguments);
        EXPECT_NE(0, r.status) << c.arguments;
        EXPECT_NE(std::string::npos, r.output.find(c.code)) << c.arguments << "\n" << r.output;
    }
    EXPECT_NE(0, appletctl("TestApplet").status);
    EXPECT_NE(0, appletctl("TestApplet frobnicate").status);
}

TEST(Appletctl, ListsParametersEventsInformationAndStartUpWrites) {
    Outcome r = appletctl("TestApplet params");
    EXPECT_EQ(0, r.status);
    // A position of 0 means the list starts with these lines; the entries after them are not
    // checked.
    EXPECT_EQ(0u, r.output.find("0\t100100\tTEST_WIDTH\n1\t100101\tTEST_HEIGHT\n"));
    r = appletctl("TestApplet events");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0u, r.output.find("0\t0x0000000000000001\tDevice1_Process0_Overflow\n"));
    r = appletctl("TestApplet info");
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("4176\tname\t0\t\tTestApplet\n"));
    EXPECT_NE(std::string::npos, r.output.find("4624\t4624[1]\t1\n"));
    r = appletctl("TestApplet journal");
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("Device1_Process1_Buffer_0_Width\t1\t2\t1024\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("Device1_Process0_Gain\t0\t5\t1\n")) << r.output;
    // With this flag the run still succeeds, but the journal that had entries a moment ago prints
    // nothing.
    r = appletctl("TestApplet journal --flags 1");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.output);
    // The applet may also be named by the full path of its library. The vector form keeps that
    // path in one piece even if a folder name has a blank.
    r = appletctl(std::vector<std::string>{brix::test::appletLibraryPath("TestApplet"), "xml", "--port", "1"});
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("<RegisterDescription ModelName=\"TestApplet\">"));
}

// appletctl keeps each Info value answer in a 32-bit slot: an applet that
// writes more than four bytes for a handle makes the sanitizer build stop.
TEST(Appletctl, InfoOfEveryDesignFillsOnly32BitValues) {
    // The table has no count; an entry with a null name ends it.
    for (const brix::test::DesignFeatures* d = brix::test::kDesigns; d->name != nullptr; ++d) {
        const std::string name = d->name;
        const Outcome r = appletctl(name + " info");
        EXPECT_EQ(0, r.status) << r.output;
        EXPECT_NE(std::string::npos, r.output.find("4144\tboard handle\t0\t0\n")) << name << r.output;
        EXPECT_NE(std::string::npos, r.output.find("4160\timage handle\t0\t0\n")) << name << r.output;
        EXPECT_NE(std::string::npos, r.output.find("4176\tname\t0\t\t" + name + "\n")) << name << r.output;
    }
}

TEST(Appletctl, SavesAndLoadsConfigurations) {
    const std::string file = (std::filesystem::temp_directory_path() / "appletctl_config.txt").string();
    // The path goes in as one element of a vector, since the string overload would split it at
    // blanks.
    EXPECT_EQ(0, appletctl(std::vector<std::string>{"TestApplet", "save-config", file}).status);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("TEST_WIDTH[1]=1024\n"));
    // Loading takes the file just saved, so it has to run before the removal below.
    EXPECT_EQ(0, appletctl(std::vector<std::string>{"TestApplet", "load-config", file}).status);
    std::remove(file.c_str());
    EXPECT_NE(0, appletctl("TestApplet load-config /no/such/file").status);
}

}  // namespace
