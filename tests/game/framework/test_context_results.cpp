/*
 * Checks how a game context indexes the user nodes of a table document by seat, and how a game
 * result turns its stored result and reason strings into a text key. The tests parse small literal
 * documents or fill a result by hand, then read the public members back. The keys helper cuts the
 * seat map down to its keys, so that one comparison covers the whole set of seats.
 */
#include "tests/game/framework/BVFrameworkFixture.h"

using namespace BV;
using namespace BV::Test;

namespace {
using ContextTest = FrameworkTest;
using ResultTest = FrameworkTest;

std::vector<int32_t> keys(const Game::BVMGameContext& c)
{
    std::vector<int32_t> out;
    for (const auto& [k, v] : c.m_dataUsers)
        out.push_back(k);
    return out;
}
} // namespace

TEST_F(ContextTest, UsersByTheirPlacesAndTheGameNode)
{
    auto data = xml(R"(<table_data><convention bet="1"/><data><users><user id="5" places="1"/>)"
                    R"(<user id="6" places="3"/></users><game state="x"/></data></table_data>)");
    Game::BVMGameContext c(nullptr, data);
    EXPECT_EQ(keys(c), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(c.m_dataUsers[3]->attrInt("id"), 6);
    ASSERT_TRUE(c.m_dataGame);
    EXPECT_EQ(c.m_dataGame->attrStr("state"), "x");
    EXPECT_EQ(c.m_data, data);
}

TEST_F(ContextTest, CasinoUsersByEverySeatTheyHold)
{
    // The user node has no places attribute here, so its place children give the seats: user 5
    // fills 2 and 4, and the child named other adds nothing. The mapped node is the place element,
    // not the user.
    Game::BVMCasinoGameContext c(nullptr, xml(R"(<table_data><data><users><user id="5"><place id="2"/>)"
                                              R"(<place id="4"/><other id="9"/></user></users></data></table_data>)"));
    EXPECT_EQ(keys(c), (std::vector<int32_t>{2, 4}));
    EXPECT_TRUE(c.m_dataUsers[4]->isName("place"));
    EXPECT_FALSE(c.m_dataGame);
}

TEST_F(ContextTest, MissingNodesGiveAnEmptyMap)
{
    for (const char* text : {"<table_data/>", "<table_data><data/></table_data>"}) {
        Game::BVMGameContext c(nullptr, xml(text));
        EXPECT_TRUE(c.m_dataUsers.empty()) << text;
        EXPECT_FALSE(c.m_dataGame) << text;
    }
    // A null document must be accepted as well and gives the same empty map.
    Game::BVMGameContext none(nullptr, nullptr);
    EXPECT_TRUE(none.m_dataUsers.empty());
}

TEST_F(ContextTest, ASeatListedTwiceKeepsItsFirstUser)
{
    Game::BVMGameContext c(nullptr, xml(R"(<table_data><data><users><user id="5" places="2"/>)"
                                        R"(<user id="6" places="2"/></users></data></table_data>)"));
    EXPECT_EQ(c.m_dataUsers[2]->attrInt("id"), 5);
    EXPECT_TRUE(logged("seat 2 is listed twice"));
}

TEST_F(ResultTest, LocalizedResultPrefersTheReasonsThatExplainTheEnd)
{
    struct Case {
        const char* result;
        const char* reason;
        const char* want;
    };
    Game::BVMGameResult r;
    // The reason wins when it explains the end, and it is lower-cased first, so Surrender_Offer
    // gives surrender_offer. An empty reason or "other" falls back to the result itself.
    const std::initializer_list<Case> cases{{"lose", "time_expired", "game.game_result_time_expired"},
                                            {"win", "", "game.game_result_win"},
                                            {"LOSE", "Surrender_Offer", "game.game_result_surrender_offer"},
                                            {"draw", "leave", "game.game_result_leave"},
                                            {"finish", "other", "game.game_result_finish"}};
    for (const auto& c : cases)
        r.add(nullptr, 0, 0, 0, c.result, c.reason);
    int32_t i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(r.localizedResult(i++), c.want) << c.result << " " << c.reason;
    EXPECT_EQ(r.count(), 5);
    // Index 9 lies past the five rows and -1 before them; both must answer with a neutral value.
    EXPECT_EQ(r.cash(9), 0);
    EXPECT_EQ(r.result(-1), "");
}
