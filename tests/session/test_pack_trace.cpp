// The pack traces over a real socket: what people write to each other (chat lines, private
// messages and their context) never reaches the log, in the packs read or the packs sent,
// while the rest of the pack stays readable.

#include "tests/session/test_session_fixture.h"

#include "core/BVData.h"
#include "core/BVLogFilter.h"
#include "core/BVRuntime.h"
#include "session/BVSession.h"

#include <gtest/gtest.h>

using namespace BV::Test;
using BV::Common::BVData;
using BV::Common::BVLogFilter;

TEST(PackTrace, MessageTextsReadAndSentStayOutOfTheLog)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    // A private message with its context, and a personal chat line, as the server pushes them.
    ASSERT_TRUE(peer.push("/contact/send", "<contact id=\"5\" user=\"77\" guid=\"g1\" message=\"meet%20at%20nine\" "
                                           "context=\"the%20old%20bridge\" type=\"friend\"/>"));
    ASSERT_TRUE(peer.push("/chat/user_gift", "<message room_id=\"1\" user_from_id=\"5\" user_to_id=\"77\" "
                                             "text='_lang=en_my%20pin%20is%204711'/>"));
    ASSERT_TRUE(c.readThrough(peer));
    {
        BV::Common::BVRuntime::Scope scope(c.m_rt.runtime());
        auto data = BVData::bvData("data");
        auto m = data->nodeAdd("contact");
        m->attrAdd("user", "5");
        m->attrAdd("message", "see%20you%20tomorrow");
        auto counter = std::make_shared<BVAnswerCounter>();
        counter->create();
        ASSERT_TRUE(c.m_session->sendServer("/contact/send", data, counter,
                                            BV::Common::BVAction::of(&BVAnswerCounter::onAnswer)));
    }
    ASSERT_TRUE(c.roundTrip(peer));
    const std::string log = c.log();
    EXPECT_NE(log.find("read: "), std::string::npos); // the frame log is on
    EXPECT_NE(log.find("pack sent:"), std::string::npos);
    for (const char* words : {"meet", "bridge", "4711", "tomorrow"})
        EXPECT_EQ(log.find(words), std::string::npos) << words;
    EXPECT_NE(log.find("guid=\"g1\""), std::string::npos) << "the rest of the pack is still traced";
    EXPECT_NE(log.find("message=\"***\""), std::string::npos);
}

TEST(PackTrace, OnlyTheMessageAttributesAreMasked)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (auto c : std::initializer_list<Case>{
             {R"(<m text="hi" id="1"/>)", R"(<m text="***" id="1"/>)"},
             {R"(<c message='a"b' context = "x"/>)", R"(<c message='***' context = "***"/>)"},
             {R"(<n subtext="kept" textual="kept" text=""/>)", R"(<n subtext="kept" textual="kept" text="***"/>)"},
             {R"(<t>text="inside a text node"</t>)", R"(<t>text="inside a text node"</t>)"},
             {R"(<m text="never closed)", R"(<m text="***)"},
             {"", ""},
             {"=", "="}}) {
        EXPECT_EQ(BVLogFilter::redactMessageTexts(c.in), c.out) << c.in;
    }
}
