// A returning player rebuilds the running round from the context: the bid in the bidding, the
// talon on the table, the trick at the seats that played it and the trump; the next round
// between rounds; and the entries the rebuild has to skip.
#include "tests/games/thousand/BVTysachaFixture.h"

#include "core/BVData.h"

namespace BV::Test::Tysacha {
namespace {

using BV::Common::BVData;

BVPackPeerTable::Config returning(const char* state)
{
    auto k = tysachaTable();
    k.players[BVPackPeer::kUser] = 2;
    k.replaceState = state;
    return k;
}

// The client renumbers the seats by the users' order: the user (77) 1, left 2, right 3.
struct TysachaReturn : TysachaTest {
    explicit TysachaReturn(const char* state = "round_run") : TysachaTest(returning(state))
    {
        script = std::make_unique<BVPackPeerCentralized>(*table, std::vector<int32_t>{me, kLeft, kRight});
        script->hand(me, ids(run(2, 10, 14) + run(3, 9, 10)));
        script->hand(kLeft, ids(run(1, 9, 14) + run(2, 9, 9)));
        script->hand(kRight, ids(run(3, 11, 14) + run(4, 9, 11)));
    }
    // The context: every user's seat data and the "thousand" element with its children.
    void context(const Attrs& thousand, const std::string& talon = "", const std::string& trick = "")
    {
        auto k = table->config();
        k.userChildren.clear();
        for (int32_t uid : {me, kLeft, kRight}) {
            const auto& s = script->seat(uid);
            std::string c = "<game" + BVPackPeerCentralized::attrs(s.game) + "/>";
            if (!s.points.empty())
                c += "<points" + BVPackPeerCentralized::attrs(s.points) + "/>";
            c += "<cards onhands=\"" + (uid == me ? s.cards : hidden(s.cards)) + "\"/>";
            k.userChildren[uid] = c;
        }
        std::string t = "<thousand" + BVPackPeerCentralized::attrs(thousand) + ">";
        if (!talon.empty())
            t += "<talon cards=\"" + talon + "\"/>";
        if (!trick.empty())
            t += "<table cards=\"" + trick + "\"/>";
        k.gameChildren = t + "</thousand>";
        table->setConfig(k);
    }
    static std::string hidden(const std::string& cards)
    {
        std::string out;
        for (size_t i = 0, n = static_cast<size_t>(std::count(cards.begin(), cards.end(), ',')) + 1; i < n; ++i)
            out += i ? ",0" : "0";
        return out;
    }
    std::unique_ptr<BVPackPeerCentralized> script;
    const int32_t me = BVPackPeer::kUser;
};

TEST_F(TysachaReturn, BiddingShowsTheHoldersBidAndTheHiddenTalon)
{
    script->seat(kLeft).set("bidding_winner", "1");
    point(script->seat(kLeft), "partiya", "240");
    context({{"state", "bidding"}, {"bet", "100"}, {"golden_kon", "1"}});
    ASSERT_TRUE(enter());
    EXPECT_EQ(my()->id(), 1);
    EXPECT_EQ(seatOf(kLeft)->id(), 2);
    EXPECT_EQ(seatOf(kRight)->id(), 3);
    auto m = model();
    EXPECT_EQ(m->m_stage, BVMTysacha::stageTorg);
    EXPECT_TRUE(m->m_goldenKon);
    EXPECT_EQ(m->m_deck->cardCountNoGap(), 3);
    EXPECT_EQ(seatOf(kLeft)->m_scoreOrder, 100);
    EXPECT_TRUE(seatOf(kLeft)->m_bidWinner);
    EXPECT_EQ(seatOf(kLeft)->m_light, Game::BVMGamePlaceLightBlue);
    EXPECT_EQ(seatOf(kLeft)->m_scoreGame, 240);
    EXPECT_FALSE(seatOf(kRight)->m_bidPasser);
    EXPECT_FALSE(my()->m_bidPasser);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 7);
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCountNoGap(), 7);
}

TEST_F(TysachaReturn, TheTalonLiesOpenOnTheTable)
{
    script->seat(kRight).set("bidding_winner", "1");
    const std::string talon = ids(run(4, 12, 14));
    context({{"state", "talon"}, {"bet", "120"}}, talon);
    ASSERT_TRUE(enter());
    auto m = model();
    EXPECT_EQ(m->m_stage, BVMTysacha::stagePrikup);
    EXPECT_EQ(m->m_field->toString(), talon);
    EXPECT_EQ(m->m_deck->cardCountNoGap(), 0);
    // Outside the bidding the holder only takes the bid; the others have passed.
    EXPECT_EQ(seatOf(kRight)->m_scoreOrder, 120);
    EXPECT_TRUE(seatOf(kLeft)->m_bidPasser);
    EXPECT_TRUE(my()->m_bidPasser);
}

// The trick starts at the seat that took the last one: with the mark on seat 3 the first card
// lies at seat 3's position (2) and the second at seat 1's (0). An ace marriage fixes the trump
// at 6 whatever "trump" says, and the declaring seat shows it.
TEST_F(TysachaReturn, TheTrickLiesAtTheSeatsThatPlayedItAndTheTrumpIsShown)
{
    script->seat(kRight).set("trick_winner", "1");
    script->seat(kLeft).set("bidding_winner", "1");
    script->hand(kRight, ids(run(3, 12, 14) + run(4, 9, 11)));
    script->hand(me, ids(run(2, 11, 14) + run(3, 9, 10)));
    const int32_t first = cd(3, 11), second = cd(2, 10);
    context({{"state", "kon"}, {"bet", "140"}, {"ace_marriage", "1"}, {"trump", "2"},
             {"trump_player", std::to_string(kLeft)}},
            "", ids({first, second}));
    ASSERT_TRUE(enter());
    auto m = model();
    EXPECT_EQ(m->m_stage, BVMTysacha::stageKon);
    EXPECT_EQ(m->m_deck->cardCountNoGap(), 0);
    ASSERT_EQ(m->m_field->cardCountNoGap(), 2);
    EXPECT_EQ(m->m_field->cardAt(2)->id(), first);
    EXPECT_EQ(m->m_field->cardAt(0)->id(), second);
    EXPECT_TRUE(seatOf(kRight)->m_lastVzatka);
    EXPECT_FALSE(my()->m_lastVzatka);
    EXPECT_EQ(m->m_trump->suit(), Card::BVCardSuitAce);
    EXPECT_EQ(seatOf(kLeft)->m_trump->suit(), Card::BVCardSuitAce);
    EXPECT_EQ(my()->m_trump->suit(), Card::BVCardSuitNone);
}

struct TysachaBetweenRounds : TysachaReturn {
    TysachaBetweenRounds() : TysachaReturn("round_wait") {}
};

TEST_F(TysachaBetweenRounds, TheNextRoundIsAcceptedAtOnce)
{
    context({{"state", "none"}});
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageNone);
    EXPECT_EQ(game->roundAccepts, 1);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 0);
}

// A seat without a user entry and a trump declared by a user without a seat are skipped, each
// with a log line; the rest of the table is rebuilt.
TEST_F(TysachaReturn, EntriesWithoutASeatOrASeatWithoutAnEntryAreSkipped)
{
    context({{"state", "bidding"}, {"bet", "100"}});
    ASSERT_TRUE(enter());
    auto m = model();
    m->clear();
    auto ctx = std::make_shared<Context::BVMTysachaContext>();
    ctx->m_dataTysacha = BVData::bvDataFromString(
        R"(<thousand state="kon" bet="100" trump="3" trump_player="9999"><table cards="10"/></thousand>)");
    ctx->m_dataUsers[2] = BVData::bvDataFromString(
        R"(<user id="3001" places="2"><game trick_winner="1"/><points partiya="5"/><cards onhands="0,0"/></user>)");
    ctx->m_dataUsers[3] = BVData::bvDataFromString(
        R"(<user id="3002" places="3"><points partiya="6"/><cards onhands="0,0,0"/></user>)");
    for (int32_t i = 0; i < 3; ++i)
        m->seatAt(i)->m_hand->clean();
    m->onContext(ctx);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 0);
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 2);
    EXPECT_EQ(seatOf(kRight)->m_scoreGame, 6);
    EXPECT_EQ(m->m_trump->suit(), Card::BVCardSuitDiamonds);
    for (int32_t uid : {kLeft, kRight})
        EXPECT_EQ(seatOf(uid)->m_trump->suit(), Card::BVCardSuitNone) << uid;
    // The leading seat is 2: the trick's first card lies at its position.
    EXPECT_EQ(m->m_field->cardAt(1)->id(), 10);
    const auto log = client.log();
    EXPECT_NE(log.find("no user entry for seat 1"), std::string::npos);
    EXPECT_NE(log.find("user 9999, who holds no seat"), std::string::npos);
}

} // namespace
} // namespace BV::Test::Tysacha
