// A returning player rebuilds the running round from the context: the hands, the line with its
// centre, arms and lock, the stock that is left; a malformed context leaves arms empty; the
// first offer after it is instant and passes after half a second.
#include "tests/games/domino/BVDominoFixture.h"

namespace BV::Test::Domino {
namespace {

const int32_t me = BVPackPeer::kUser;

BVPackPeerTable::Config returning()
{
    auto k = dominoTable("domino_osel");
    k.players[BVPackPeer::kUser] = 2;
    k.replaceState = "round_run";
    return k;
}

struct DominoReturn : DominoTest {
    DominoReturn() : DominoTest(returning()) {}
    // The context: each user's game score and hand, and the game's "players" children.
    void context(const std::string& mine, int32_t others, const std::string& players)
    {
        auto k = table->config();
        std::string hidden;
        for (int32_t i = 0; i < others; ++i)
            hidden += i ? ",0" : "0";
        k.userChildren[me] = "<game score=\"15\"/><cards deal=\"" + mine + "\"/>";
        k.userChildren[kLeft] = "<game score=\"30\"/><cards deal=\"" + hidden + "\"/>";
        k.gameChildren = "<players>" + players + "</players>";
        table->setConfig(k);
    }
    std::string line() const
    {
        std::string s;
        for (const auto& b : model()->m_field->bones())
            s += (s.empty() ? "" : ",") + (b->isGap() ? std::string("_") : Line::boneText(b->id()));
        return s;
    }
};

TEST_F(DominoReturn, TheLineIsRebuiltArmByArm)
{
    context("00,66,25", 4,
            R"(<end cross="13" die="x,1,2" lock="1"/><end cross="13" die="x,3,5,5,1" lock="0"/>)");
    ASSERT_TRUE(enter());
    ASSERT_TRUE(my());
    EXPECT_EQ(textsOf(my()->m_hand), "00,66,25");
    EXPECT_EQ(textsOf(seatOf(kLeft)->m_hand), "0,0,0,0");
    EXPECT_EQ(my()->m_scoreGame, 15);
    EXPECT_EQ(seatOf(kLeft)->m_scoreGame, 30);
    // End 1 on slot 1, end 2 on slot 3; each arm bone with its first pip toward the centre.
    EXPECT_EQ(line(), "13,12,_,35,_,_,_,51,_");
    EXPECT_TRUE(model()->m_field->boneAt(1)->m_lock);
    EXPECT_FALSE(model()->m_field->boneAt(3)->m_lock);
    EXPECT_FALSE(model()->m_cross);
    // 3 + 4 in hands, the centre and three arm bones.
    EXPECT_EQ(model()->m_stock->boneCount(), 28 - 11);
    EXPECT_TRUE(model()->m_wasReplace);
}

TEST_F(DominoReturn, AnOselDoubleCentreIsTheCrossAndFourArmsComeBack)
{
    context("00", 1,
            R"(<end cross="66" die="x,6,1"/><end die="x,6,2"/><end die="x,6,3" lock="1"/><end die="x,6,4,4,4"/>)");
    ASSERT_TRUE(enter());
    EXPECT_TRUE(model()->m_cross);
    EXPECT_TRUE(model()->m_field->boneAt(0)->m_cross);
    // Ends 1, 3, 2, 4 fill slots 1, 2, 3, 4.
    EXPECT_EQ(line(), "66,61,63,62,64,_,_,_,44");
    EXPECT_TRUE(model()->m_field->boneAt(2)->m_lock);
    EXPECT_EQ(model()->m_stock->boneCount(), 28 - 2 - 6);
}

TEST_F(DominoReturn, MalformedEndsAreLeftEmptyAndLogged)
{
    context("00", 1,
            R"(<end cross="13" die="x,1,2"/><end die="x,3,5,5"/><end/><end die="x,3,4"/><end die="x,5,5"/>)");
    ASSERT_TRUE(enter());
    const auto log = client.log();
    EXPECT_NE(log.find("ends in the context"), std::string::npos);
    EXPECT_NE(log.find("end 2 has no readable \"die\" list"), std::string::npos);
    EXPECT_NE(log.find("end 3 has no readable \"die\" list"), std::string::npos);
    // The fifth end is not read; end 4 (slot 4) keeps its bone.
    EXPECT_EQ(line(), "13,12,_,_,34");
    EXPECT_EQ(model()->m_stock->boneCount(), 28 - 2 - 3);
}

TEST_F(DominoReturn, AFirstEndWithoutACentreIsLeftEmpty)
{
    context("00", 1, R"(<end die="x,1,2"/><end cross="34" die="x,4,4"/>)");
    ASSERT_TRUE(enter());
    EXPECT_NE(client.log().find("end 1 has no centre bone"), std::string::npos);
    EXPECT_EQ(line(), "34,_,_,44,_");
}

TEST_F(DominoReturn, TheStockNeverGoesBelowEmpty)
{
    context("00,01,02,03,04,05,06,11,12,13,14,15,16,22,23,24,24,25,26,33", 10, R"(<end cross="34" die="x"/>)");
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_stock->boneCount(), 0);
}

TEST_F(DominoReturn, TheFirstOfferAfterTheReturnIsInstantAndPassesAfterHalfASecond)
{
    context("00,66", 4, R"(<end cross="13" die="x"/>)");
    ASSERT_TRUE(enter());
    ASSERT_TRUE(offer(me, R"(add="45,46")"));
    EXPECT_EQ(textsOf(my()->m_hand), "00,66,45,46");
    EXPECT_FALSE(model()->m_wasReplace);
    auto pass = schedule(BVADomino::kPassEvent);
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->m_delay, 500);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn countadd="2"/>)");
    // The next offer is an ordinary one again.
    ASSERT_TRUE(offer(me, R"(add="55")"));
    pass = schedule(BVADomino::kPassEvent);
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->m_delay, 1500);
}

} // namespace
} // namespace BV::Test::Domino
