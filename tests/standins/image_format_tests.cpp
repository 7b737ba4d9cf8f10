// The design-image format and the reader of the tables it is made from.
#include "brix_design_image.h"
#include "design_image_format.h"
#include "qdlrt.h"
#include "simboard.h"
#include "tools/qdlgen/def_parser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace brix::sim;

// Copies the embedded image into a vector, so that each test can cut, alter or extend bytes of its
// own.
std::vector<unsigned char> testImage() {
    return std::vector<unsigned char>(brix::brix_design_image, brix::brix_design_image + brix::brix_design_image_size);
}

TEST(DesignImage, RoundTripsThroughTheFormat) {
    DesignImageData image;
    std::string error;
    const std::vector<unsigned char> bytes = testImage();
    ASSERT_TRUE(parseDesignImage(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ("TestDesign", image.design);
    // Writing the parsed data again must give the very same bytes, so a field that only the parser
    // or only the serializer knows shows up here.
    const std::vector<std::uint8_t> again = serializeDesignImage(image);
    EXPECT_EQ(bytes, std::vector<unsigned char>(again.begin(), again.end()));
}

TEST(DesignImage, EveryTruncationAndEveryChangedByteIsRefused) {
    const std::vector<unsigned char> bytes = testImage();
    DesignImageData image;
    std::string error;
    // n stops one short of the full size, because the complete image is valid; n = 0 covers the
    // empty input.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(parseDesignImage(bytes.data(), n, image, error)) << "length " << n;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::vector<unsigned char> changed = bytes;
        // XOR with a non-zero constant changes any byte value, so no position passes by chance.
        changed[i] ^= 0x5A;
        EXPECT_FALSE(parseDesignImage(changed.data(), changed.size(), image, error)) << "byte " << i;
    }
    std::vector<unsigned char> longer = bytes;
    // One extra zero byte must be refused too: the image has to fill the given length exactly.
    longer.push_back(0);
    EXPECT_FALSE(parseDesignImage(longer.data(), longer.size(), image, error));
    // The same bytes go through the runtime's open call, where handle 0 means refusal.
    EXPECT_EQ(0u, qdl_openImageMemory(longer.data(), static_cast<std::uint32_t>(longer.size()), 1));
    EXPECT_EQ(0u, qdl_openImageMemory(nullptr, 100, 1));
}

TEST(DesignImage, UnsoundContentIsRefusedEvenWithAValidChecksum) {
    DesignImageData good;
    good.design = "D";
    good.registers.push_back(ImageRegister{"A", 400001, 32, true, ValueKind::Int32, 0, false, ""});
    std::string error;
    // The base must pass first; otherwise a case below could be refused for a reason other than
    // its own change.
    ASSERT_TRUE(validateDesignImage(good, error)) << error;
    struct Case { const char* what; void (*change)(DesignImageData&); };
    // Each case breaks one rule and keeps the others. The duplicate name gets the new identifier
    // 400002, and the duplicate identifier gets the new name B. The initial value 16 needs five
    // bits, while a width of 4 ends at 15. 65 events are one more than a 64-bit event mask can
    // number.
    const Case cases[] = {
        {"duplicate name", [](DesignImageData& d) { d.registers.push_back(d.registers[0]); d.registers[1].qdlId = 400002; }},
        {"duplicate identifier", [](DesignImageData& d) { d.registers.push_back(d.registers[0]); d.registers[1].name = "B"; }},
        {"identifier out of range", [](DesignImageData& d) { d.registers[0].qdlId = 1000000; }},
        {"width of INT32", [](DesignImageData& d) { d.registers[0].width = 33; }},
        {"text with a width", [](DesignImageData& d) { d.registers[0].kind = ValueKind::Text; }},
        {"memory without elements", [](DesignImageData& d) { d.registers[0].kind = ValueKind::Memory; }},
        {"initial value wider", [](DesignImageData& d) { d.registers[0].width = 4; d.registers[0].hasInitial = true; d.registers[0].initial = "16"; }},
        {"initial value no number", [](DesignImageData& d) { d.registers[0].hasInitial = true; d.registers[0].initial = "x"; }},
        {"65 events", [](DesignImageData& d) { d.events.assign(65, ImageEvent{"E", 1}); }},
        {"empty design name", [](DesignImageData& d) { d.design.clear(); }},
    };
    for (const Case& c : cases) {
        DesignImageData bad = good;
        c.change(bad);
        EXPECT_FALSE(validateDesignImage(bad, error)) << c.what;
        // The serializer encodes the bad content as it stands, so the parser has to refuse it for
        // what it says and not for damaged bytes.
        const std::vector<std::uint8_t> bytes = serializeDesignImage(bad);
        DesignImageData parsed;
        EXPECT_FALSE(parseDesignImage(bytes.data(), bytes.size(), parsed, error)) << c.what;
    }
}

TEST(DefReader, ReadsRowsWithCommentsLiteralsAndSeveralLines) {
    const std::string text =
        "// comment\n#undef X\n/* block\n comment */ ROW(1, Name_1, \"a\" \"b\\n\\x41\\101\", 0x1F)\n"
        "ROW( 2 ,\n  Other , \"\" ,3)\n";
    std::vector<brix::qdlgen::DefRow> rows;
    std::string error;
    ASSERT_TRUE(brix::qdlgen::parseDefText(text, "t", rows, error)) << error;
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("ROW", rows[0].macro);
    // Adjacent literals join into one argument and escapes are decoded: \x41 and octal \101 are
    // both 65, the letter A. The bare 0x1F stays text.
    EXPECT_EQ((std::vector<std::string>{"1", "Name_1", "ab\nAA", "0x1F"}), rows[0].args);
    EXPECT_TRUE(rows[0].quoted[2]);
    EXPECT_EQ((std::vector<std::string>{"2", "Other", "", "3"}), rows[1].args);
    EXPECT_EQ(5, rows[1].line);
    // In turn: open string, open argument list, no parenthesis, open comment, and a name that
    // begins with a digit.
    for (const char* bad : {"ROW(1, \"open", "ROW(1, 2", "ROW 1", "/* open", "1ROW(2)"}) {
        rows.clear();
        EXPECT_FALSE(brix::qdlgen::parseDefText(bad, "t", rows, error)) << bad;
    }
}

}  // namespace
