// The local service's classical, kozel and osel tables against one real client over loopback: the
// client sits down, the service deals, and the client plays every offer with a tap on a bone it
// may lay (or passes by itself when it may lay none) and accepts every next round, until the
// game has its result. At each offer the client's table must be the service's: the line, the
// stock and the other players' hands; each round's result rows carry the table's keys. At osel
// the line is the service's bone for bone, through the cross and its four ends.

#include "tests/games/domino/BVDominoFixture.h"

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

// The line as the client's model writes it (lineText) from the service's: the centre, then rows
// of four slots (ends 1, 3, 2, 4), a placeholder (1) where an arm is shorter.
std::string lineOf(const BVServiceDominoClassical::State& s)
{
    if (s.centre.empty())
        return {};
    auto id = [](const std::string& b) { return std::to_string(std::stoi(b) + 11); };
    std::string out = id(s.centre);
    size_t rows = 0;
    for (const auto& arm : s.arms)
        rows = std::max(rows, arm.size());
    for (size_t r = 0; r < rows; ++r)
        for (int32_t end : {1, 3, 2, 4}) {
            const auto& arm = s.arms[static_cast<size_t>(end - 1)];
            out += "," + (r < arm.size() ? id(arm[r]) : std::string("1"));
        }
    return out;
}

// A table, its settings, the shuffle's seed, and what the client must load from them.
struct Case {
    BVServiceDominoClassical::Rules rules;
    uint32_t seed;
    const char* convention;
    int32_t maxScore;
    bool dobor;
    int32_t seats;
};

// The service of the case's table (the fixture builds it before the test body runs).
struct CaseTable : BVServiceDominoClassical {
    CaseTable(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceDominoClassical(peer, joins, ::testing::WithParamInterface<Case>::GetParam().rules)
    {
    }
};

struct DominoService : BVServiceTableFixture<CaseTable, BVADomino, DominoWindow>, ::testing::WithParamInterface<Case> {
    std::shared_ptr<ClassicalView> view = std::make_shared<ClassicalView>();

    DominoService() : BVServiceTableFixture(GetParam().rules.handle) { window->view = view; }
    std::shared_ptr<BVMDomino> model() const { return game->domino(); }
    BVMDominoPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    // The seat of the service's player at seat index i.
    BVMDominoPlaceBase* other(int32_t i) const
    {
        auto m = model();
        return m ? dynamic_cast<BVMDominoPlaceBase*>(m->placeByUserId(BVServiceDominoClassical::kOther + i).get())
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

TEST_P(DominoService, TheGamePlaysToItsResult)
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
    ASSERT_EQ(service.state().seats, c.seats);
    const int32_t me = c.seats - 1;
    // At a classical table the round keys carry a "1".
    const std::string keys = c.rules.handle == "domino_classical" ? "1" : "";

    const bool osel = c.rules.osel;
    int32_t moves = 0;
    int32_t accepted = 0;
    int32_t locksShown = 0;
    int32_t doublesHeld = 0; // doubles laid on a cross and held back for the rest of the move
    // At osel the doubles of one move on a cross go down one by one; the record goes out with the last.
    auto placing = [&] { return !game->m_doublesPlaced.empty(); };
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
            ASSERT_EQ(r->count(), c.seats);
            const int32_t top = *std::max_element(s.scores.begin(), s.scores.end());
            for (int32_t i = 0; i < c.seats; ++i) {
                EXPECT_EQ(r->gameScore(i), s.scores[static_cast<size_t>(i)]);
                EXPECT_EQ(r->roundResult(i), r->roundScore(i) > 0 ? "domino.game.round_vyigral" + keys : "");
                const bool leads = r->gameScore(i) > 0 && r->gameScore(i) == top;
                EXPECT_EQ(r->gameResult(i), leads ? "domino.game.vyigryvaet" + keys : "");
            }
            accepted = view->roundOffers;
            game->gameRoundAccept();
            continue;
        }
        if (placing()) {
            ++doublesHeld;
            model()->myTurnWithBone(offered(), 0);
            ASSERT_TRUE(pump([&] { return !offered() || placing(); }));
            continue;
        }
        // An offer: the client's table is the service's.
        EXPECT_EQ(model()->lineText(), lineOf(s)) << "step " << step;
        EXPECT_EQ(model()->m_cross, s.cross) << "step " << step;
        EXPECT_EQ(realBones(model()->m_field), s.laid);
        EXPECT_EQ(model()->m_stock->boneCount(), static_cast<int32_t>(s.stock.size()));
        for (int32_t i = 0; i < me; ++i)
            EXPECT_EQ(other(i)->m_hand->boneCountNoGap(), static_cast<int32_t>(s.hands[static_cast<size_t>(i)].size()));
        EXPECT_EQ(my()->m_hand->boneCountNoGap(), static_cast<int32_t>(s.hands.back().size()));
        if (!osel) {
            EXPECT_FALSE(my()->m_lockShow) << "this table shows no lock buttons";
        }
        locksShown += my()->m_lockShow ? 1 : 0;
        model()->myTurnWithBone(offered(), 0);
        ++moves;
        ASSERT_TRUE(pump([&] { return !offered() || placing(); }));
    }
    ASSERT_TRUE(view->result) << "no game result";
    const auto s = service.state();
    EXPECT_EQ(s.refused, 0) << "the service refused a record";
    EXPECT_TRUE(s.gameEnded);
    const int32_t top = *std::max_element(s.scores.begin(), s.scores.end());
    EXPECT_GE(top, c.maxScore);
    EXPECT_GT(moves, 0);
    EXPECT_GT(s.rounds, 1);
    EXPECT_EQ(static_cast<int32_t>(view->rounds.size()), s.rounds);
    // Every seat's game score as the service counted it; a winner heads the result.
    for (int32_t i = 0; i < me; ++i)
        EXPECT_EQ(other(i)->m_scoreGame, s.scores[static_cast<size_t>(i)]);
    EXPECT_EQ(my()->m_scoreGame, s.scores.back());
    ASSERT_EQ(view->result->count(), c.seats);
    EXPECT_EQ(view->result->result(0), "win");
    ASSERT_TRUE(view->result->user(0));
    const int32_t first = view->result->user(0)->id();
    const int32_t firstSeat = first == BVPackPeer::kUser ? me : first - BVServiceDominoClassical::kOther;
    ASSERT_TRUE(firstSeat >= 0 && firstSeat < c.seats) << first;
    EXPECT_EQ(s.scores[static_cast<size_t>(firstSeat)], top);
    // Drawing follows the table: the client drew only where the table draws and a stock is
    // left by the deal.
    if (c.dobor && c.seats < 4)
        EXPECT_GT(s.drawn, 0);
    else
        EXPECT_EQ(s.drawn, 0);
    // Osel's deals of these seeds lay doubles on a line and so make crosses, offer the lock, and
    // let me lay several doubles in one move.
    if (osel) {
        EXPECT_GT(s.crosses, 0);
        EXPECT_GT(locksShown, 0);
        EXPECT_GT(doublesHeld, 0);
    }
}

// What no move of the table is, refused with the offer left standing: the client's own tap
// still plays afterwards. The cases are deals the client opens.
struct DominoServiceRecords : DominoService {};

TEST_P(DominoServiceRecords, UnsoundRecordsAreRefusedAndTheOfferStands)
{
    service.configure(GetParam().seed, GetParam().convention);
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

const BVServiceDominoClassical::Rules kClassical{};
const BVServiceDominoClassical::Rules kKozel = BVServiceDominoClassical::kozelRules();
const BVServiceDominoClassical::Rules kOsel = BVServiceDominoClassical::oselRules();

INSTANTIATE_TEST_SUITE_P(
    Tables, DominoService,
    ::testing::Values(
        Case{kClassical, 7, BVServiceDominoClassical::kConvention, 50, true, 2},
        Case{kClassical, 3,
             R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300" max_score="100" dobor="0"/>)",
             100, false, 2},
        // A table whose settings name no drawing: the client reads it as none, as the service does.
        Case{kClassical, 11, R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300" max_score="150"/>)",
             150, false, 2},
        // Kozel plays to 100 with drawing on, whatever its element says, at two to four seats.
        Case{kKozel, 7, BVServiceDominoClassical::kKozelConvention, 100, true, 4},
        Case{kKozel, 5,
             R"(<convention bet="100" private="0" places="3" turntime="30" roundtime="300" max_score="50" dobor="0"/>)",
             100, true, 3},
        Case{kKozel, 7, R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300" max_score="150"/>)",
             100, true, 2},
        // Osel plays as kozel does, with the cross and its locks.
        Case{kOsel, 7, BVServiceDominoClassical::kOselConvention, 100, true, 2},
        Case{kOsel, 5, R"(<convention bet="100" private="0" places="3" turntime="30" roundtime="300"/>)", 100, true, 3}),
    [](const auto& info) {
        return info.param.rules.handle.substr(7) + "_" + std::to_string(info.param.seats) + "seats_" +
               std::to_string(info.param.maxScore);
    });

INSTANTIATE_TEST_SUITE_P(
    Tables, DominoServiceRecords,
    ::testing::Values(
        Case{kClassical, 7, BVServiceDominoClassical::kConvention, 50, true, 2},
        Case{kKozel, 7, R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300"/>)", 100, true, 2},
        // At osel the first bone of a round neither locks nor makes a cross.
        Case{kOsel, 7, BVServiceDominoClassical::kOselConvention, 100, true, 2}),
    [](const auto& info) { return info.param.rules.handle.substr(7); });

} // namespace
} // namespace BV::Test::Domino
