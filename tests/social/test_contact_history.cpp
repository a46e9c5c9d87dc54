// The contact message's history line: whatever the server's guid holds, the line stays one
// well-formed element with its own attributes, and the guid reads back as it came.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "social/chat/BVContactMessage.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Social::BVContactMessage;

TEST(ContactHistory, AServerGuidCannotChangeTheLinesMarkup)
{
    BV::Test::BVTestRuntime rt;
    for (const std::string guid : {"a\" relation=\"relation.friend", "x'><y z=\"", "plain-guid_1", ""}) {
        auto m = BVContactMessage::message("7", BVContactMessage::typeUserMessage, guid, nullptr, nullptr, "hello", "");
        for (const std::string& line : {m->toXmlHistory(), m->toXmlLog()}) {
            auto d = Common::BVData::bvDataFromString(line);
            ASSERT_TRUE(d) << line;
            EXPECT_EQ(d->name(), "contact_history_message");
            EXPECT_EQ(d->attrStr("relation").value_or(""), "relation.nobody") << line;
            EXPECT_EQ(Common::BVCommon::urlDecode(d->attrStr("guid").value_or("?")), guid) << line;
            EXPECT_EQ(d->nodeCount(), 0) << line;
        }
    }
}
