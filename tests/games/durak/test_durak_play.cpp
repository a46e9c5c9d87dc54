// Seeded games between bots: every seat keeps its own table and applies the same relayed
// records (through their text) in the same order, each bot choosing among its own legal moves.

#include "BVDurakFixture.h"

#include "games/durak/BVDurakRecords.h"

#include "tests/support/BVTestRandom.h"

using namespace BV::Test;
using namespace BV::Game::Durak;

namespace {

constexpr uint64_t kSignature = 14667376676504279033ull;

struct Variant {
    int32_t seats, deck, type;
    bool team, priority, nearOnly, quick;
    int32_t rules;
};

BVDurakTable makeTable(const Variant& v)
{
    BVDurakTable t;
    t.setTable(v.seats, v.deck);
    t.gameTypeSet(v.type);
    t.teamsSet(v.team);
    t.prioritySet(v.priority);
    t.addnearonlySet(v.nearOnly);
    t.quickSet(v.quick);
    t.rulesSet(v.rules);
    return t;
}

// Every card of the deck exactly once: stock, trump under the stock, hands, field, discards.
void expectCardsKept(const BVDurakTable& t)
{
    std::vector<int32_t> seen = t.m_deck;
    if (!t.m_empty)
        seen.push_back(t.m_kozyrpiece);
    for (const auto& s : t.m_seats)
        seen.insert(seen.end(), s.hand.begin(), s.hand.end());
    for (int32_t c : t.m_field)
        if (c)
            seen.push_back(c);
    seen.insert(seen.end(), t.m_trash.begin(), t.m_trash.end());
    std::sort(seen.begin(), seen.end());
    auto want = t.deckTemplate();
    std::sort(want.begin(), want.end());
    ASSERT_EQ(seen, want);
}

void expectRecoveryKeepsState(const BVDurakTable& t)
{
    auto text = BVDurakRecords::saveRecoverData(t)->toString();
    auto parsed = BV::Common::BVData::bvDataFromString(text);
    ASSERT_TRUE(parsed);
    BVDurakTable back = t;
    back.m_field.clear();
    back.m_deck.clear();
    back.m_gameInfo = false;
    std::string error;
    ASSERT_TRUE(BVDurakRecords::loadRecoverData(back, *parsed, error)) << error;
    ASSERT_TRUE(back == t) << text;
    ASSERT_TRUE(BVDurakRecords::sameRecoverData(*BVDurakRecords::saveRecoverData(back), *parsed));
}

struct Outcome {
    int32_t steps = 0;
    uint64_t signature = 0;
};

Outcome playGame(const Variant& v, uint32_t seed)
{
    Outcome out;
    BVTestRandom rng(seed);
    std::vector<BVDurakTable> seats(static_cast<size_t>(v.seats), makeTable(v));
    auto relay = [&](const BV::Common::BVDataPtr& record) {
        auto wire = BV::Common::BVData::bvDataFromString(record->toString());
        for (auto& t : seats)
            BVDurakRecords::applyRecord(t, *wire);
        for (const auto& t : seats)
            EXPECT_TRUE(t == seats[0]);
    };
    auto order = seats[0].deckTemplate();
    rng.shuffle(order.begin(), order.end());
    relay(BVDurakRecords::shuffle(order));
    EXPECT_EQ(seats[0].m_controllerState, 2);
    const int32_t bound = 4000;
    while (seats[0].m_controllerState == 2 && out.steps < bound) {
        const BVDurakTable& t = seats[0];
        std::vector<BVDurakMove> moves;
        for (int32_t p = 0; p < v.seats; ++p) {
            // Each bot chooses from its own table.
            auto own = seats[static_cast<size_t>(p)].legalMoves(p);
            moves.insert(moves.end(), own.begin(), own.end());
        }
        if (moves.empty()) {
            ADD_FAILURE() << "no seat can move, seed " << seed << "\n"
                          << BVDurakRecords::saveRecoverData(t)->toString();
            return out;
        }
        // Cards more often than passes and takes, so that games look played.
        std::vector<uint32_t> weights;
        for (const auto& m : moves)
            weights.push_back(m.kind == BVDurakMove::Turn ? 4 : 1);
        relay(BVDurakRecords::move(moves[rng.pick(weights)]));
        ++out.steps;
        expectCardsKept(seats[0]);
        if (out.steps % 7 == 0)
            expectRecoveryKeepsState(seats[0]);
        if (::testing::Test::HasFailure())
            return out;
    }
    const BVDurakTable& t = seats[0];
    EXPECT_EQ(t.m_controllerState, 5) << "seed " << seed << " did not end in " << bound << " records";
    // Ranks: in the order players went out, each the count of those before it plus one.
    int32_t before = 0, lastRank = 0, ranked = 0;
    for (size_t i = 0; i < t.m_winners.size(); ++i) {
        const auto [pos, rank] = t.m_winners[i];
        EXPECT_EQ(t.m_seats[pos].scoreGame, rank);
        if (rank != lastRank) {
            EXPECT_EQ(rank, before + 1);
            lastRank = rank;
        }
        ++before;
    }
    for (int32_t p = 0; p < v.seats; ++p)
        ranked += t.m_seats[p].scoreGame > 0;
    EXPECT_EQ(ranked, static_cast<int32_t>(t.m_winners.size()));
    if (v.team) {
        // A team game ends once everyone left holding cards sits on one side.
        int32_t parities = 0;
        for (int32_t p = 0; p < v.seats; ++p)
            if (t.m_seats[p].scoreGame == 0)
                parities |= 1 << (p % 2);
        EXPECT_NE(parities, 3);
    } else if (!v.quick)
        EXPECT_GE(ranked, v.seats - 1);
    else
        EXPECT_GE(ranked, 1);
    if (!v.team) {
        int64_t sum = 0;
        for (int32_t p = 0; p < v.seats; ++p)
            sum += t.onGetWinForPlace(p, 1000);
        EXPECT_LE(sum, 1000 * v.seats);
        EXPECT_GE(sum, 1000 * v.seats - v.seats) << "the shares cover the pot";
    }
    for (const auto& c : BVDurakRecords::saveRecoverData(t)->toString())
        out.signature = out.signature * 1099511628211ull ^ static_cast<unsigned char>(c);
    return out;
}

} // namespace

TEST(DurakPlay, SeededGamesKeepCardsRanksAndSnapshots)
{
    const std::vector<Variant> variants = {
        {2, 1, 1, false, false, false, false, 1}, {2, 2, 2, false, false, false, false, 1},
        {2, 3, 3, false, false, false, false, 0}, {3, 1, 2, false, false, false, false, 1},
        {3, 3, 1, false, true, false, false, 1},  {4, 2, 1, false, false, false, false, 1},
        {4, 1, 2, true, false, false, false, 1},  {4, 3, 1, true, true, false, false, 1},
        {4, 1, 3, false, false, true, false, 1},  {5, 1, 2, false, false, true, false, 1},
        {5, 3, 3, false, true, false, false, 0},  {6, 1, 1, false, false, false, true, 1},
        {6, 3, 2, false, false, true, false, 1},  {6, 3, 3, false, true, true, false, 1},
        {3, 2, 2, false, false, false, true, 1},
    };
    uint64_t signature = 0;
    int64_t records = 0;
    for (size_t i = 0; i < variants.size(); ++i)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("variant " + std::to_string(i) + " seed " + std::to_string(seed));
            const auto out = playGame(variants[i], seed * 7919u + static_cast<uint32_t>(i));
            if (::testing::Test::HasFailure())
                return;
            signature = signature * 31 + out.signature;
            records += out.steps;
        }
    // The final snapshots of these games: a change of the rules moves this figure, and the
    // commit that moves it says why. (The bots draw from BVTestRandom, so every standard
    // library plays the same games.)
    EXPECT_EQ(signature, kSignature) << records << " records";
}
