// Seeded random play of whole games: every seat picks among its own entries of the available
// list (and, now and then, a claim). No card is lost or doubled, an exhausted round accounts for
// the deck's 120 points, games end, and every snapshot reads back to the same table. A model fed
// the same steps as records holds the same table, with every card in exactly one collection.
#include "tests/games/bura/BVBuraFixture.h"

#include "tests/support/BVTestRandom.h"

using namespace BV::Test::Bura;

namespace {

struct Choice {
    enum { Play, Combo, Claim } kind;
    std::vector<int32_t> entry;
    int32_t seat;
};

std::vector<Choice> choices(const BVBuraTable& t)
{
    std::vector<Choice> out;
    for (const auto& e : t.m_avail) {
        if (e.size() >= 5)
            out.push_back({Choice::Combo, e, e[0]});
        else
            out.push_back({Choice::Play, e, t.m_next});
    }
    if (t.m_winByBura == 2 && t.m_phase == 0 && !t.isRoundEnd())
        out.push_back({Choice::Claim, {}, t.m_next});
    return out;
}

// The table a fresh client builds from this table's snapshot, with what the snapshot does not
// carry (won tricks, the trick counter, the last penalties, options) taken over.
BVBuraTable roundTrip(const BVBuraTable& t, int32_t state, const std::vector<int32_t>& users)
{
    BVBuraTable loaded;
    const auto snap = buraWriteSnapshot(t, state, users);
    loaded = makeTable(t.seatCount(), t.m_maxCardsInHand == 3 ? 2 : 1);
    loaded.m_winByBura = t.m_winByBura;
    for (int32_t s = 0; s < t.seatCount(); ++s)
        loaded.m_seats[static_cast<size_t>(s)].occupied = t.isOccupied(s);
    int32_t readState = -1;
    std::string why;
    EXPECT_TRUE(buraReadSnapshot(xml(snap->toString()), loaded, readState, why)) << why;
    EXPECT_EQ(readState, state);
    loaded.m_turn = t.m_turn;
    loaded.m_deckcount = t.m_deckcount;
    loaded.m_maxScore = t.m_maxScore;
    loaded.m_rules = t.m_rules;
    loaded.m_facedown = t.m_facedown;
    for (size_t s = 0; s < t.m_seats.size(); ++s) {
        loaded.m_seats[s].trick = t.m_seats[s].trick;
        loaded.m_seats[s].used = t.m_seats[s].used;
        loaded.m_seats[s].scoreOrder = t.m_seats[s].scoreOrder;
    }
    return loaded;
}

uint64_t fnv(uint64_t h, const std::string& s)
{
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

struct Config {
    int32_t seats, type;
    std::vector<int32_t> empty;
};

} // namespace

// The record of a step, as the relay hands it to every seat's model.
BV::Common::BVDataPtr record(const Choice& c)
{
    if (c.kind == Choice::Play)
        return turnNode(c.entry, c.seat);
    auto n = BV::Common::BVData::bvData(c.kind == Choice::Combo ? "Combo" : "Bura");
    if (c.kind == Choice::Combo) {
        n->attrAdd("cards", std::optional<std::string>(list(c.entry)));
        n->attrAdd("combo", c.entry[1]);
    }
    n->attrAdd("player", c.seat);
    return n;
}

using BuraProperty = BuraModelTest;

TEST_F(BuraProperty, RandomGamesKeepTheDeckThePointsAndTheSnapshot)
{
    const std::vector<Config> configs{{2, 2, {}}, {3, 2, {}}, {4, 2, {}}, {2, 1, {}},
                                      {3, 1, {}}, {4, 1, {}}, {3, 2, {1}}, {4, 1, {0, 3}}};
    uint64_t signature = 1469598103934665603ull;
    int32_t exhaustions = 0, claims = 0;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        const auto& cfg = configs[seed % configs.size()];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(cfg.seats) + " seats, type " + std::to_string(cfg.type));
        BV::Test::BVTestRandom rng(seed);
        auto t = makeTable(cfg.seats, cfg.type, cfg.empty);
        t.m_maxScore = 6;
        t.m_rules = seed % 2 ? 1 : 0;
        t.m_current = t.m_next = seed % 2 ? -1 : 0;
        std::vector<int32_t> users;
        for (int32_t s = 0; s < cfg.seats; ++s)
            users.push_back(t.isOccupied(s) ? 100 + s : 0);
        if (model) {
            model->m_host = nullptr;
            model->destroy();
        }
        host = RecordingHost{};
        model = seat(users, cfg.type == 2 ? "bura" : "bkozel2");
        {
            BVMBuraConvention conv(cfg.type == 2 ? "bura" : "bkozel2");
            conv.useDefault();
            conv.m_gameType = cfg.type;
            conv.m_winbura = t.m_maxCardsInHand == 3 ? 2 : 1;
            conv.m_maxScore = t.m_maxScore;
            conv.m_facedown = t.m_facedown;
            conv.m_rules = t.m_rules;
            model->applyConvention(conv);
            model->gameBegin(true);
        }
        ASSERT_TRUE(model->table() == t);
        int32_t rounds = 0;
        while (!t.isGameEnd()) {
            ASSERT_LT(++rounds, 200) << "a game ends";
            auto order = BVBuraTable::deckIds();
            rng.shuffle(order.begin(), order.end());
            ASSERT_EQ(t.deal(order), nullptr);
            model->receive(nullptr, shuffleNode(order));
            ASSERT_TRUE(model->table() == t);
            ASSERT_TRUE(cardsInOneCollection(*model));
            int32_t steps = 0;
            while (!t.isRoundEnd()) {
                ASSERT_LT(++steps, 80) << "a round ends";
                const auto options = choices(t);
                ASSERT_FALSE(options.empty()) << "a running round always offers a move";
                const auto& c = options[rng.below(options.size())];
                // Claims are rare, so that rounds also run out.
                if (c.kind == Choice::Claim && rng.below(8) != 0)
                    continue;
                const char* why = nullptr;
                switch (c.kind) {
                case Choice::Play: why = t.turnMake(c.entry, c.seat); break;
                case Choice::Combo: why = t.comboMake(c.entry, c.seat, c.entry[1]); break;
                case Choice::Claim: why = t.buraMake(c.seat); break;
                }
                ASSERT_EQ(why, nullptr) << list(c.entry);
                ASSERT_EQ(everyCard(t), [] {
                    auto d = BVBuraTable::deckIds();
                    std::sort(d.begin(), d.end());
                    return d;
                }());
                const auto sent = record(c);
                model->receive(nullptr, xml(sent->toString()));
                ASSERT_TRUE(model->table() == t) << sent->toString();
                ASSERT_TRUE(cardsInOneCollection(*model)) << sent->toString();
                const auto loaded = roundTrip(t, 2, users);
                ASSERT_TRUE(loaded == t) << buraWriteSnapshot(t, 2, users)->toString();
                auto recomputed = loaded;
                recomputed.setAvail();
                ASSERT_EQ(recomputed.m_avail, t.m_avail) << "the stored plays are the ones the rules give";
            }
            if (t.m_buraClaim >= 0) {
                ++claims;
            } else {
                ++exhaustions;
                int32_t points = 0;
                for (const auto& s : t.m_seats)
                    points += s.scoreRound;
                EXPECT_EQ(points, BVBuraTable::kDeckPoints);
                EXPECT_TRUE(t.m_avail.empty());
            }
            signature = fnv(signature, buraWriteSnapshot(t, 4, users)->toString());
            t.cleanRound();
            // The moves alone kept the collections right: none had to be laid out again.
            ASSERT_FALSE(logged("laid out again"));
            model->roundEnd(nullptr);
            ASSERT_TRUE(cardsInOneCollection(*model));
        }
    }
    EXPECT_GT(exhaustions, 0);
    EXPECT_GT(claims, 0);
    // Fixed seeds give fixed games: a change of the rules moves this figure.
    EXPECT_EQ(signature, 6843067908537299374ull) << "signature";
}
