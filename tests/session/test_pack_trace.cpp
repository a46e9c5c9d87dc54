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
             // Names compare without case, "_" and "-".
             {R"(<m TEXT="a" Con_text="b" mes-sage="c" texts="d"/>)", R"(<m TEXT="***" Con_text="***" mes-sage="***" texts="d"/>)"},
             {"", ""},
             {"=", "="}}) {
        EXPECT_EQ(BVLogFilter::redactMessageTexts(c.in), c.out) << c.in;
    }
}

// A poker seat's hole cards (and the best five that holds them) are masked in the poker table's
// requests only: by their path, or by the table's node in a snapshot answer that has no path.
TEST(PackTrace, OnlyThePokerTablesDealtCardsAreMasked)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (auto c : std::initializer_list<Case>{
             // A state change pushed to the table: every seat's cards.
             {R"(<pack len="1"><cmd_stc path="/pokers_texas/3/7/change_state"><users><user id="5"><place id="1">)"
              R"(<cards deal="33,48" b5="5,6,7,33,48"/></place></user></users></cmd_stc></pack>)",
              R"(<pack len="1"><cmd_stc path="/pokers_texas/3/7/change_state"><users><user id="5"><place id="1">)"
              R"(<cards deal="***" b5="***"/></place></user></users></cmd_stc></pack>)"},
             // A snapshot answer: no path, the cards before the table's node.
             {R"(<pack><msg_stc id="4"><ok><users><user><cards deal='1,2'/></user></users>)"
              R"(<game><pokers state="shop"/></game></ok></msg_stc></pack>)",
              R"(<pack><msg_stc id="4"><ok><users><user><cards deal='***'/></user></users>)"
              R"(<game><pokers state="shop"/></game></ok></msg_stc></pack>)"},
             // Another game's deal in the same pack stays; the table's cards of the poker request go.
             {R"(<pack><cmd_stc path="/durak/1/2/round_begin"><user><cards deal="7,8"/></user></cmd_stc>)"
              R"(<cmd_stc path="/pokers_texas/1/2/turn_offer"><user><cards deal="9,10"/><turn/></user></cmd_stc></pack>)",
              R"(<pack><cmd_stc path="/durak/1/2/round_begin"><user><cards deal="7,8"/></user></cmd_stc>)"
              R"(<cmd_stc path="/pokers_texas/1/2/turn_offer"><user><cards deal="***"/><turn/></user></cmd_stc></pack>)"},
             // The table cards and the seat's other attributes stay readable; an empty deal stays empty.
             {R"(<cmd_stc path="/pokers_texas/1/2/x"><cards deal="" combs="3"/><pokers table_cards="1,2,3"/></cmd_stc>)",
              R"(<cmd_stc path="/pokers_texas/1/2/x"><cards deal="" combs="3"/><pokers table_cards="1,2,3"/></cmd_stc>)"},
             // A "deal" that is not a card list's: a blackjack-like action, and outside "cards".
             {R"(<cmd_stc path="/pokers_texas/1/2/x"><turn action="deal" deal="1"/></cmd_stc>)",
              R"(<cmd_stc path="/pokers_texas/1/2/x"><turn action="deal" deal="1"/></cmd_stc>)"},
             // A pack cut short still keeps them out; broken text is left as it is.
             {R"(<pack><cmd_stc path="/pokers_texas/1/2/x"><cards deal="33,48)",
              R"(<pack><cmd_stc path="/pokers_texas/1/2/x"><cards deal="***)"},
             {"<pack><<cards deal=\"1,2\"/>>", "<pack><<cards deal=\"1,2\"/>>"},
             {"<", "<"},
             {"", ""}}) {
        EXPECT_EQ(BVLogFilter::redactHoleCards(c.in), c.out) << c.in;
    }
}

// Over the socket: the poker table's pushes read in the trace without the hole cards, another
// game's deal with its cards.
TEST(PackTrace, HoleCardsReadStayOutOfTheLog)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(peer.push("/pokers_texas/3/7/change_state",
                          "<users><user id=\"77\" places=\"1\"><place id=\"1\"><game stat=\"game\" bet=\"100\"/>"
                          "<cards deal=\"33,48\"/></place></user></users><game><pokers state=\"shop\" "
                          "table_cards=\"5,6,7\"/></game>"));
    ASSERT_TRUE(peer.push("/durak/1/2/round_begin", "<users><user id=\"77\"><cards deal=\"11,12,13\"/></user></users>"));
    ASSERT_TRUE(c.readThrough(peer));
    const std::string log = c.log();
    EXPECT_NE(log.find("change_state"), std::string::npos) << "the poker push is traced";
    EXPECT_EQ(log.find("33,48"), std::string::npos) << log;
    EXPECT_NE(log.find("table_cards=\"5,6,7\""), std::string::npos);
    EXPECT_NE(log.find("deal=\"11,12,13\""), std::string::npos) << "another game's trace keeps its cards";
}
