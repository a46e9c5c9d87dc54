// The local service's classical table against one real client over loopback: the client sits
// down, the service deals, and the client plays every offer with a tap on a bone it may lay
// (or passes by itself when it may lay none) and accepts every next round, until the game has
// its result. At each offer the client's table must be the service's: the line, the stock and
// the other player's hand; each round's result rows carry the classical keys.

#include "tests/domino/BVDominoFixture.h"

#include "game/framework/BVMGameResult.h"
#include "tests/service/BVServiceDominoClassical.h"
#include "tests/support/BVServiceTableFixture.h"

#include <algorithm>

namespace BV::Test::Domino {
namespace {

// The table view's side of the game: every round result, the offers of a next round, the result.
class ClassicalView : public RecordingDominoView {
public:
    std::vector<Game::BVMGameRoundResultPtr> rounds;
    int32_t roundOffers = 0;
    Game::BVMGameResultPtr result;

    void roundEnd(const Game::BVMGameRoundResultPtr& r) override
    {
        RecordingDominoView::roundEnd(r);
        rounds.push_back(r);
    }
    void roundBeginOffer() override { ++roundOffers; }
    void gameEnd(const Game::BVMGameResultPtr& r) override { result = r; }
};

int32_t realBones(const std::shared_ptr<Bone::BVMBoneCollection>& c)
{
    int32_t n = 0;
    for (const auto& b : c->bones())
        n += b->id() > 10 ? 1 : 0;
    return n;
}

// A table's settings, the shuffle's seed, and what the client must load from them.
struct Case {
    uint32_t seed;
    const char* convention;
    int32_t maxScore;
    bool dobor;
};

struct ClassicalService : BVServiceTableFixture<BVServiceDominoClassical, BVADomino, DominoWindow>,
                          ::testing::WithParamInterface<Case> {
    std::shared_ptr<ClassicalView> view = std::make_shared<ClassicalView>();

    ClassicalService() : BVServiceTableFixture("domino_classical") { window->view = view; }
    std::shared_ptr<BVMDomino> model() const { return game->domino(); }
    BVMDominoPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    BVMDominoPlaceBase* other() const
    {
        auto m = model();
        return m ? dynamic_cast<BVMDominoPlaceBase*>(m->placeByUserId(BVServiceDominoClassical::kOther).get())
                 : nullptr;
    }
    // A bone of my hand the offer lets me lay, or none.
    Bone::BVMBonePtr offered() const
    {
        auto* seat = my();
        if (!seat)
            return nullptr;
        for (const auto& b : seat->m_hand->bones())
            if (b->m_possibleMoves != 0 && seat->isActive(b))
                return b;
        return nullptr;
    }
};

TEST_P(ClassicalService, TheGamePlaysToItsResult)
{
    const auto& c = GetParam();
    service.configure(c.seed, c.convention);
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return service.state().games == 1 && my(); }));
    auto conv = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(model()->m_convention);
    ASSERT_TRUE(conv);
    EXPECT_EQ(conv->m_maxScore, c.maxScore);
    EXPECT_EQ(conv->m_dobor, c.dobor ? 1 : 0);

    int32_t moves = 0;
    int32_t accepted = 0;
    for (int32_t step = 0; step < 400 && !view->result; ++step) {
        ASSERT_TRUE(pump([&] { return offered() || view->roundOffers > accepted || view->result; }))
            << "the game stopped at step " << step;
        if (view->result)
            break;
        const auto s = service.state();
        if (view->roundOffers > accepted) {
            // The round's rows: the scores the service counts, the classical keys.
            ASSERT_FALSE(view->rounds.empty());
            const auto& r = view->rounds.back();
            ASSERT_EQ(r->count(), 2);
            EXPECT_EQ(r->gameScore(0), s.scores[0]);
            EXPECT_EQ(r->gameScore(1), s.scores[1]);
            for (int32_t i = 0; i < 2; ++i) {
                EXPECT_EQ(r->roundResult(i), r->roundScore(i) > 0 ? "domino.game.round_vyigral1" : "");
                const bool leads = r->gameScore(i) > 0 && r->gameScore(i) == std::max(s.scores[0], s.scores[1]);
                EXPECT_EQ(r->gameResult(i), leads ? "domino.game.vyigryvaet1" : "");
            }
            accepted = view->roundOffers;
            game->gameRoundAccept();
            continue;
        }
        // An offer: the client's table is the service's.
        EXPECT_EQ(realBones(model()->m_field), s.laid);
        EXPECT_EQ(model()->m_stock->boneCount(), static_cast<int32_t>(s.stock.size()));
        EXPECT_EQ(other()->m_hand->boneCountNoGap(), static_cast<int32_t>(s.hands[0].size()));
        EXPECT_EQ(my()->m_hand->boneCountNoGap(), static_cast<int32_t>(s.hands[1].size()));
        EXPECT_FALSE(my()->m_lockShow) << "a classical table shows no lock buttons";
        model()->myTurnWithBone(offered(), 0);
        ++moves;
        ASSERT_TRUE(pump([&] { return !offered(); }));
    }
    ASSERT_TRUE(view->result) << "no game result";
    const auto s = service.state();
    EXPECT_EQ(s.refused, 0) << "the service refused a record";
    EXPECT_TRUE(s.gameEnded);
    EXPECT_GE(std::max(s.scores[0], s.scores[1]), c.maxScore);
    EXPECT_GT(moves, 0);
    EXPECT_GT(s.rounds, 1);
    EXPECT_EQ(static_cast<int32_t>(view->rounds.size()), s.rounds);
    // Both seats' game scores as the service counted them; the winner heads the result.
    EXPECT_EQ(other()->m_scoreGame, s.scores[0]);
    EXPECT_EQ(my()->m_scoreGame, s.scores[1]);
    ASSERT_EQ(view->result->count(), 2);
    EXPECT_EQ(view->result->result(0), "win");
    const int32_t winner = s.scores[0] > s.scores[1] ? BVServiceDominoClassical::kOther : BVPackPeer::kUser;
    ASSERT_TRUE(view->result->user(0));
    EXPECT_EQ(view->result->user(0)->id(), winner);
    // Drawing follows the table: the client drew only where the table draws, and passed.
    if (c.dobor)
        EXPECT_GT(s.drawn, 0);
    else
        EXPECT_EQ(s.drawn, 0);
}

// What no classical move is, refused with the offer left standing: the client's own tap still
// plays afterwards.
TEST_F(ClassicalService, UnsoundRecordsAreRefusedAndTheOfferStands)
{
    service.configure(7, BVServiceDominoClassical::kConvention);
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return offered() != nullptr; }));
    const auto bone = offered();
    const std::string mine = Line::boneText(bone->id());
    const auto before = service.state();
    ASSERT_EQ(before.laid, 0) << "the client opens this deal";
    // A bone of the other hand, and one of my own the offer leaves out (the deal's smallest
    // double must open it).
    const std::string theirs = before.hands[0].front();
    std::string unoffered;
    for (const auto& b : my()->m_hand->bones())
        if (b->m_possibleMoves == 0)
            unoffered = Line::boneText(b->id());
    ASSERT_FALSE(unoffered.empty());
    const std::vector<std::vector<std::pair<std::string, std::string>>> records = {
        {{"end1", theirs}},
        {{"end1", unoffered}},
        {{"end1", "77"}},
        {{"end1", mine}, {"lock1", "1"}},
        {{"end1", mine}, {"cross", mine}},
        {{"end1", mine}, {"countadd", "1"}},
        {{"end1", mine}, {"end2", unoffered}},
        {}, // a pass while a bone fits
    };
    int32_t refused = before.refused;
    for (const auto& attrs : records) {
        auto turn = Common::BVData::bvData("turn");
        std::string shown;
        for (const auto& [name, value] : attrs) {
            turn->attrAdd(name, value);
            shown += " " + name + "=" + value;
        }
        game->gameTurnMake(turn);
        EXPECT_TRUE(pump([&] { return service.state().refused == refused + 1; })) << shown;
        refused = service.state().refused;
        EXPECT_EQ(service.state().laid, 0) << shown;
    }
    model()->myTurnWithBone(bone, 0);
    ASSERT_TRUE(pump([&] { return service.state().laid > 0; }));
    EXPECT_EQ(service.state().refused, refused);
    EXPECT_EQ(Line::boneText(model()->m_field->boneAt(0)->id()), mine);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ClassicalService,
    ::testing::Values(
        Case{7, BVServiceDominoClassical::kConvention, 50, true},
        Case{3, R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300" max_score="100" dobor="0"/>)",
             100, false},
        // A table whose settings name no drawing: the client reads it as none, as the service does.
        Case{11, R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300" max_score="150"/>)",
             150, false}));

} // namespace
} // namespace BV::Test::Domino
