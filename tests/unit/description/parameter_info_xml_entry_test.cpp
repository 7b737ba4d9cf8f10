/*
 * Checks the call that hands out the tree of one port as XML text, where a null buffer asks for
 * the size and a second call fills the buffer. The length argument works both ways: it brings in
 * the buffer size and takes back the size needed, and it stays as it was when the call fails. The
 * expected text comes from running the XML builder directly on the same tree. The last test passes
 * in a cache, where an edit to a node has to be announced to the list before the next fetch.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "description/parameter_info_builder_xml.h"
#include "description/parameter_info_xml_entry.h"
#include "fixture_tree.h"

namespace {

using brix::description::kXmlBufferTooSmall;
using brix::description::kXmlInvalidArgument;
using brix::description::kXmlNoTree;
using brix::description::kXmlOk;
using brix::description::renderParameterInfoXml;
using brix::description::XmlDocumentCache;

class ParameterInfoXmlEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree must be complete before the builder runs, because the text built here is the
        // reference for the tests below.
        fixture::buildTree(list_, 0);  // ports 1 to 3 stay without a tree
        ParameterInfoBuilderXML builder(list_, fixture::kModelName, 0);
        builder.build(document_);
    }

    // Uses the overload without a cache argument and fixes the list and model name, so tests vary
    // just the port, buffer and length.
    int call(int32_t port, char* buffer, unsigned int* length)
    {
        return renderParameterInfoXml(list_, fixture::kModelName, port, buffer, length);
    }

    ParameterInfoList list_{4};
    std::string document_;
};

TEST_F(ParameterInfoXmlEntryTest, SizeQueryAnswersLengthPlusOne)
{
    // The incoming length is ignored when there is no buffer, so even 0 is fine here.
    for (unsigned int given : {0u, 1u, 123456u}) {
        unsigned int length = given;
        EXPECT_EQ(call(0, nullptr, &length), kXmlOk);
        EXPECT_EQ(length, document_.size() + 1) << given;
    }
    unsigned int again = 0;
    EXPECT_EQ(call(0, nullptr, &again), kXmlOk);
    EXPECT_EQ(again, document_.size() + 1);
}

struct BufferCase {
    const char* name;
    int sizeOverLength;  // buffer length value = document length + this
    int expected;
};

TEST_F(ParameterInfoXmlEntryTest, BufferRules)
{
    const BufferCase cases[] = {
        {"exactly the text, no room for the terminator", 0, kXmlBufferTooSmall},
        {"one byte short", -1, kXmlBufferTooSmall},
        {"text and terminator", 1, kXmlOk},
        {"larger than needed", 64, kXmlOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sum is done in signed arithmetic because the offset can be -1.
        const unsigned int size = static_cast<unsigned int>(static_cast<int>(document_.size()) + c.sizeOverLength);
        // The 16 extra bytes lie beyond the size reported to the call and reveal a write past it.
        std::vector<char> buffer(size + 16, 'x');
        unsigned int length = size;
        EXPECT_EQ(call(0, buffer.data(), &length), c.expected);
        if (c.expected != kXmlOk) {
            EXPECT_EQ(length, size);  // unchanged
            EXPECT_EQ(buffer[0], 'x');
            continue;
        }
        // The length reports what the text needs, not what was filled. With 64 spare bytes it
        // still comes back as the text length plus one, while zeros fill all 64.
        EXPECT_EQ(length, document_.size() + 1);
        EXPECT_EQ(std::string(buffer.data()), document_);
        for (unsigned int i = static_cast<unsigned int>(document_.size()); i < size; ++i)
            ASSERT_EQ(buffer[i], '\0') << i;   // zero-filled up to the given length
        for (unsigned int i = size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 'x') << i;    // and not beyond
    }
}

TEST_F(ParameterInfoXmlEntryTest, ZeroLengthWithBufferIsRefusedBeforeThePortIsLookedAt)
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // Ports 1, 4 and -1 have no tree, yet the answer is the buffer error, which shows that the
    // length is checked first.
    for (int32_t port : {0, 1, 4, -1}) {
        unsigned int length = 0;
        EXPECT_EQ(call(port, buffer, &length), kXmlBufferTooSmall) << port;
        EXPECT_EQ(length, 0u);
    }
    EXPECT_EQ(buffer[0], 'x');
}

TEST_F(ParameterInfoXmlEntryTest, PortWithoutTreeAnswersNoTree)
{
    // The buffer is large enough for the document of port 0, so size cannot be the reason for the
    // refusal.
    std::vector<char> buffer(document_.size() + 1);
    for (int32_t port : {1, 3, 4, -1}) {
        unsigned int length = 77;
        EXPECT_EQ(call(port, nullptr, &length), kXmlNoTree) << port;
        EXPECT_EQ(length, 77u);
        length = static_cast<unsigned int>(buffer.size());
        EXPECT_EQ(call(port, buffer.data(), &length), kXmlNoTree) << port;
    }
}

TEST_F(ParameterInfoXmlEntryTest, MissingLengthPointerIsRefused)
{
    char buffer[16];
    EXPECT_EQ(call(0, nullptr, nullptr), kXmlInvalidArgument);
    EXPECT_EQ(call(0, buffer, nullptr), kXmlInvalidArgument);
    // The missing length pointer takes precedence over the invalid port.
    EXPECT_EQ(call(4, buffer, nullptr), kXmlInvalidArgument);
}

// The cached document is the document of the tree as it is now: the same text
// while nothing changes, a new one once a node of the port changed (as its
// setters tell the list) or a node was added, and never another port's.
TEST_F(ParameterInfoXmlEntryTest, CachedDocumentFollowsTheChangesOfItsPort)
{
    XmlDocumentCache cache;
    // Follows the normal order of calls, size first and then text, with both going through the
    // same cache.
    auto fetch = [&](int32_t port) {
        unsigned int length = 0;
        EXPECT_EQ(renderParameterInfoXml(list_, fixture::kModelName, port, nullptr, &length, cache), kXmlOk);
        std::vector<char> buffer(length);
        EXPECT_EQ(renderParameterInfoXml(list_, fixture::kModelName, port, buffer.data(), &length, cache), kXmlOk);
        return std::string(buffer.data());
    };
    EXPECT_EQ(fetch(0), document_);
    EXPECT_EQ(fetch(0), document_);

    ParameterInfoNode* changed = nullptr;
    // Takes the first visible integer whose maximum is more than one above its minimum, so
    // lowering the maximum by one still leaves a proper range.
    for (ParameterInfoNode* node : list_.nodesOfPort(0))
        if (!changed && node->kind == PINODE_INTEGER && node->visible != 0 &&
            node->u.integer.max > node->u.integer.min + 1 &&
            (!node->parentName || std::strcmp(node->parentName, "Direct Register Access") != 0))
            changed = node;
    ASSERT_NE(changed, nullptr);
    ASSERT_TRUE(ParameterInfoList::setIntegerMax(changed, changed->u.integer.max - 1));
    // The static setter knows nothing of the list, so this call is what tells it that port 0 has
    // changed.
    list_.nodeChanged(0);
    std::string rendered;
    {
        ParameterInfoBuilderXML builder(list_, fixture::kModelName, 0);
        builder.build(rendered);
    }
    // Makes sure the edit shows in the text; otherwise an outdated cached document would pass the
    // next check.
    EXPECT_NE(rendered, document_);
    EXPECT_EQ(fetch(0), rendered);

    // Another port's tree: its own document, and port 0's stays.
    fixture::buildTree(list_, 1);
    std::string port1;
    {
        ParameterInfoBuilderXML builder(list_, fixture::kModelName, 1);
        builder.build(port1);
    }
    EXPECT_EQ(fetch(1), port1);
    // Going back to port 0 after port 1 was fetched must not return the text of port 1.
    EXPECT_EQ(fetch(0), rendered);

    // A node added to port 0 is in the next document.
    ParameterInfoNode* root = list_.getTree(0);
    ASSERT_NE(root, nullptr);
    // No nodeChanged call follows, because the add goes through the list itself.
    ASSERT_NE(list_.addInteger(root, "Added Later", "FG_ADDED_LATER", 0, 9, 1, 7, 1, 1, nullptr, 777777, 0), nullptr);
    EXPECT_NE(fetch(0).find("FG_ADDED_LATER"), std::string::npos);
}

}  // namespace
