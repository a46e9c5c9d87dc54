// The round result labels: worked out from the game scores before and after the round, the
// round scores and the write-off and redeal marks.
#include "tests/games/thousand/BVTysachaFixture.h"

#include "core/BVData.h"

#include <array>

namespace BV::Test::Tysacha {
namespace {

// One round result for three seats: what the seats hold before it, the scores then reported, and
// the labels expected in each row. Round and game labels are checked separately, since a seat can
// fall off the barrel, 880 to 760, and still lead the game.
struct LabelCase {
    const char* name;
    // Indexed by seat position, 0 to 2. The first two are put into the seats before the result
    // arrives and the third is what the result reports, so a row's gain is now minus old.
    std::array<int32_t, 3> old, oldRound, now;
    // Ids count from 1 while the arrays count from 0: raspisal 2 marks the seat whose scores are
    // old[1] and now[1].
    int32_t raspisal, peresdal, samosvalMark; // seat ids, 0 none
    std::array<const char*, 3> round, game;
};

constexpr const char* kNone = "";
// Expected for the highest new game score, whoever won the round: at 220, 320 and 260 the second
// seat leads, though the first gained the same 120. No row gets it when a seat wins the game at
// 1000 or when all stand at 0.
constexpr const char* kLeads = "tysacha.game.game_vyigryvaet";

// The previous round score matters in the 555 case: 420 plus 135 makes 555, and the new score is
// 0. A drop from 880 to 0 is labelled as a penalty instead.
const LabelCase kLabels[] = {
    {"climbs onto the barrel", {760, 300, 200}, {120, 0, 0}, {880, 300, 200}, 0, 0, 0,
     {"tysacha.game.round_zalez", kNone, kNone}, {kLeads, kNone, kNone}},
    {"wins the game from the barrel", {100, 880, 50}, {0, 120, 0}, {100, 1000, 50}, 0, 0, 0,
     {kNone, "tysacha.game.round_vyigral", kNone}, {kNone, "tysacha.game.game_vyigral", kNone}},
    {"falls off the barrel", {100, 0, 880}, {0, 0, 0}, {220, 0, 760}, 0, 0, 0,
     {"tysacha.game.round_vyigral", kNone, "tysacha.game.round_sletel"}, {kNone, kNone, kLeads}},
    {"the barrel's penalty to 0", {100, 40, 880}, {0, 0, 0}, {100, 40, 0}, 0, 0, 0,
     {kNone, kNone, "tysacha.game.round_shtraf"}, {kLeads, kNone, kNone}},
    {"stays on the barrel", {880, 40, 100}, {0, 0, 0}, {880, 60, 100}, 0, 0, 0,
     {"tysacha.game.round_bochka", "tysacha.game.round_vyigral", kNone}, {kLeads, kNone, kNone}},
    {"555 falls to 0", {420, 300, 100}, {135, 0, 0}, {0, 300, 100}, 0, 0, 0,
     {"tysacha.game.round_samosval", kNone, kNone}, {kNone, kLeads, kNone}},
    {"the server's 555 mark alone", {200, 300, 100}, {0, 0, 0}, {200, 300, 100}, 0, 0, 1,
     {"tysacha.game.round_samosval", kNone, kNone}, {kNone, kLeads, kNone}},
    {"the penalty of 120", {300, 200, 100}, {0, 0, 0}, {180, 200, 100}, 0, 0, 0,
     {"tysacha.game.round_shtraf", kNone, kNone}, {kNone, kLeads, kNone}},
    {"equal gains both win", {100, 200, 300}, {0, 0, 0}, {220, 320, 260}, 0, 0, 0,
     {"tysacha.game.round_vyigral", "tysacha.game.round_vyigral", kNone}, {kNone, kLeads, kNone}},
    {"a write-off takes the win from everybody", {100, 200, 300}, {0, 0, 0}, {220, 200, 360}, 2, 0, 0,
     {kNone, "tysacha.game.round_raspisal", kNone}, {kNone, kNone, kLeads}},
    {"a redeal answer takes the win from everybody", {100, 200, 300}, {0, 0, 0}, {220, 200, 360}, 0, 1, 0,
     {"tysacha.game.round_peresdal", kNone, kNone}, {kNone, kNone, kLeads}},
    {"all at 0: no leader", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, {kNone, kNone, kNone}, {kNone, kNone, kNone}},
};

TEST_F(TysachaDeal, RoundLabelsByTheTableOfCases)
{
    dealt();
    auto m = model();
    for (const auto& k : kLabels) {
        std::string users = "<users>";
        for (int32_t i = 0; i < 3; ++i) {
            auto* s = m->seatAt(i);
            ASSERT_TRUE(s);
            // The cases share one table, and a result overwrites the seats' game scores, so each
            // case sets them again. The marks are assigned even when false, or a write-off from
            // one case would suppress the win label in the next.
            s->m_scoreGame = k.old[static_cast<size_t>(i)];
            s->m_scoreRound = k.oldRound[static_cast<size_t>(i)];
            s->m_raspisal = s->id() == k.raspisal;
            s->m_peresdal = s->id() == k.peresdal;
            // The krug value of 77 equals no gain in the table, so a row that copied it would fail
            // the score check below.
            users += "<user id=\"" + std::to_string(s->m_user->id()) + "\"><points partiya=\"" +
                     std::to_string(k.now[static_cast<size_t>(i)]) + "\" krug=\"77\" triple_five_nullify=\"" +
                     (s->id() == k.samosvalMark ? "1" : "0") + "\"/></user>";
        }
        auto result = game->onRoundResultReceive(BV::Common::BVData::bvDataFromString("<data>" + users + "</users></data>"));
        ASSERT_EQ(result->count(), 3) << k.name;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(result->m_roundResults[i], k.round[i]) << k.name << " seat " << i + 1;
            EXPECT_EQ(result->m_gameResults[i], k.game[i]) << k.name << " seat " << i + 1;
            // The row's round score is the gain, not the server's round score.
            EXPECT_EQ(result->m_roundScores[i], k.now[i] - k.old[i]) << k.name;
            EXPECT_EQ(result->m_gameScores[i], k.now[i]) << k.name;
        }
    }
}

// A child that is not a user uses up its index: the next user still belongs to its own seat.
TEST_F(TysachaDeal, AResultChildThatIsNoUserUsesUpItsIndex)
{
    dealt();
    auto m = model();
    for (int32_t i = 0; i < 3; ++i)
        m->seatAt(i)->m_scoreGame = 100;
    // The watcher takes index 0, so user 1 is read at index 1 and its 300 lands in seatAt(1),
    // while seatAt(0) keeps its 100.
    auto result = game->onRoundResultReceive(BV::Common::BVData::bvDataFromString(
        R"(<data><users><watcher/><user id="1"><points partiya="300" bochka_attempt="2"/></user>)"
        R"(<user id="2"><points partiya="120"/></user></users></data>)"));
    ASSERT_EQ(result->count(), 3);
    EXPECT_EQ(m->seatAt(1)->m_scoreGame, 300);
    EXPECT_EQ(m->seatAt(1)->m_roundBochka, 2);
    EXPECT_EQ(m->seatAt(2)->m_scoreGame, 120);
    EXPECT_EQ(m->seatAt(0)->m_scoreGame, 100);
    EXPECT_EQ(result->m_roundResults[1], "tysacha.game.round_vyigral");
    EXPECT_EQ(result->m_gameResults[1], kLeads);
}

} // namespace
} // namespace BV::Test::Tysacha
