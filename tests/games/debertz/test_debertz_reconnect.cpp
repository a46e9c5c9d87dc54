// A returning player rebuilds the Debertz table from the context: the trick at the seats that
// played it and its leader, the trump, the bidding, and the next round between rounds.
#include "tests/games/debertz/BVDebertzFixture.h"

namespace BV::Test::Debertz {
namespace {

// Takes the shared table setup and changes the entry of the client's own user and the state text,
// which is "round_run" for a round in progress and "round_wait" between rounds.
BVPackPeerTable::Config returning(const char* state)
{
    auto k = debertzTable();
    k.players[BVPackPeer::kUser] = 2;
    k.replaceState = state;
    return k;
}

// The client numbers the seats by the users' order: the user 1, left 2, right 3.
struct DebertzReturn : DebertzTest {
    // Derived fixtures pass another state text; a test that uses this fixture directly gets a
    // round in progress.
    explicit DebertzReturn(const char* state = "round_run") : DebertzTest(returning(state)) {}

    // The game list turns into the attributes of a <game> element; deal and combos share one
    // <cards> element, with the deal written first.
    struct Seat {
        Attrs game;
        std::string deal;
        Attrs combos;
    };
    // Keyed by user id. Fill it before context(), which reads it once and does not follow later
    // changes.
    std::map<int32_t, Seat> seats;
    const int32_t me = BVPackPeer::kUser;

    // Edits a copy of the configuration and puts it back whole. The old user children are dropped
    // first, so a user without an entry in seats contributes nothing. The tests call this before
    // enter(), because the client builds its table from this text when it enters.
    void context(const Attrs& debertz)
    {
        auto k = table->config();
        k.userChildren.clear();
        for (const auto& [uid, s] : seats) {
            Attrs cards = {{"deal", s.deal}};
            cards.insert(cards.end(), s.combos.begin(), s.combos.end());
            k.userChildren[uid] = "<game" + BVPackPeerCentralized::attrs(s.game) + "/><cards" +
                                  BVPackPeerCentralized::attrs(cards) + "/>";
        }
        k.gameChildren = "<debertz" + BVPackPeerCentralized::attrs(debertz) + "/>";
        table->setConfig(k);
    }
    // Nine cards each, left named hearts; the turn is `turn`'s.
    void drawing(int32_t turn, const std::string& tableCards)
    {
        // The hearts stand as nine, jack, six on purpose: a restored hand left in the order of the
        // text would fail the sorting check.
        seats[me] = {{{"scoreparty", "40"}, {"stat", "vist"}},
                     ids({cd(1, 6), cd(1, 7), cd(1, 8), cd(2, 6), cd(2, 7), cd(2, 8), cd(4, 9), cd(4, 11), cd(4, 6)}),
                     {}};
        seats[kLeft] = {{{"scoreparty", "70"}, {"stat", "game"}}, zeros(8), {}};
        seats[kRight] = {{{"stat", "vist"}}, zeros(8), {}};
        // Must come after the three assignments above, since each of them replaces the whole entry
        // and would wipe the turn mark.
        seats[turn].game.emplace_back("turn", "1");
        context({{"state", "drawing"},
                 {"trump", "4"},
                 {"card_open", std::to_string(cd(3, 6))},
                 {"card_fres", std::to_string(cd(2, 12))},
                 {"table_cards", tableCards}});
    }
};

TEST_F(DebertzReturn, TheTrickLiesAtTheSeatsThatPlayedItAndItsLeaderLeads)
{
    // Left (seat 2, t = 1) is to play; two cards lie: right led, the user followed.
    drawing(kLeft, ids({cd(3, 14), cd(3, 10)}));
    ASSERT_TRUE(enter());
    // The text lists the trick in playing order without naming the players, so the seats are
    // counted back from the turn. Two cards lie and seat 2 is to play: two steps back are seat 1,
    // then seat 3. The first card therefore belongs to seat 3 and the second to seat 1, and each
    // lies at index seat id minus one, here 2 and 0.
    auto m = model();
    ASSERT_EQ(my()->id(), 1);
    ASSERT_EQ(seatOf(kRight)->id(), 3);
    EXPECT_EQ(m->m_state, BVMDebertz::stateDrawing);
    ASSERT_EQ(m->m_field->cardCountNoGap(), 2);
    EXPECT_EQ(m->m_field->cardAt(2)->id(), cd(3, 14));
    EXPECT_EQ(m->m_field->cardAt(0)->id(), cd(3, 10));
    EXPECT_TRUE(seatOf(kRight)->m_lastVzatka);
    EXPECT_FALSE(seatOf(kLeft)->m_lastVzatka);
    EXPECT_FALSE(my()->m_lastVzatka);
    // Nine fewer than the 13 expected during the bidding, which matches three more cards for each
    // of the three seats.
    EXPECT_EQ(m->m_deck->cardCount(), 4);
    EXPECT_EQ(m->m_trumpSuit->suit(), Card::BVCardSuitHearts);
    EXPECT_EQ(m->m_trumpCard->id(), cd(3, 6));
    ASSERT_EQ(m->m_fres->cardCountNoGap(), 1);
    EXPECT_EQ(m->m_fres->cardFirst()->id(), cd(2, 12));
    EXPECT_EQ(seatOf(kLeft)->m_trump->suit(), Card::BVCardSuitHearts);
    // The trump mark belongs to the seat that named the suit, so mine stays empty although hearts
    // are trump for the whole table.
    EXPECT_EQ(my()->m_trump->suit(), Card::BVCardSuitNone);
    EXPECT_TRUE(seatOf(kLeft)->m_play);
    EXPECT_TRUE(my()->m_vist);
    EXPECT_TRUE(seatOf(kLeft)->m_turn);
    EXPECT_EQ(my()->m_scoreGame, 40);
    // The trump suit last, its nine and jack on top.
    EXPECT_EQ(my()->m_hand->toString(),
              ids({cd(1, 6), cd(1, 7), cd(1, 8), cd(2, 6), cd(2, 7), cd(2, 8), cd(4, 6), cd(4, 9), cd(4, 11)}));
}

TEST_F(DebertzReturn, AnEmptyTableMarksTheTurnSeatAsLeader)
{
    // With no cards lying there is nothing to count back over, so the seat to play is itself the
    // leader.
    drawing(kRight, "");
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_TRUE(seatOf(kRight)->m_lastVzatka);
    EXPECT_FALSE(seatOf(kLeft)->m_lastVzatka);
}

TEST_F(DebertzReturn, TheBiddingShowsTheOpenCardAndTheRoles)
{
    // A flag such as bella="1" comes back as the bare name "comb_bella", while a combination with
    // a card keeps it after an equals sign.
    seats[me] = {{{"stat", "pass"}}, ids({cd(1, 6), cd(1, 7), cd(1, 8), cd(2, 6), cd(2, 7), cd(2, 8)}),
                 {{"bella", "1"}, {"comb_tres", std::to_string(cd(1, 8))}}};
    seats[kLeft] = {{{"stat", "choice"}, {"turn", "1"}}, zeros(6), {}};
    seats[kRight] = {{{"stat", "choice"}}, zeros(6), {}};
    context({{"state", "trump"}, {"card_open", std::to_string(cd(3, 6))}});
    auto view = std::make_shared<RecordingSeatView>();
    ASSERT_TRUE(enter());
    auto m = model();
    EXPECT_EQ(m->m_state, BVMDebertz::stateTrump);
    EXPECT_EQ(m->m_deck->cardCount(), 13);
    EXPECT_EQ(m->m_trumpCard->id(), cd(3, 6));
    EXPECT_TRUE(my()->m_bidPasser);
    EXPECT_EQ(my()->m_combo, (std::vector<std::string>{"comb_bella", "comb_tres=" + std::to_string(cd(1, 8))}));
    for (int32_t uid : {kLeft, kRight}) {
        EXPECT_FALSE(seatOf(uid)->m_bidPasser || seatOf(uid)->m_play || seatOf(uid)->m_vist) << uid;
        // Left holds the turn here, yet no seat is marked as leader: the mark is derived in the
        // drawing phase, not while bidding.
        EXPECT_FALSE(seatOf(uid)->m_lastVzatka) << uid;
        EXPECT_EQ(seatOf(uid)->m_hand->cardCount(), 6) << uid;
    }
    EXPECT_EQ(game->roundAccepts, 0);
}

TEST_F(DebertzReturn, AnUnknownStateTouchesNoCards)
{
    // A hand and an open card are supplied so that the zeros below prove they were ignored, not
    // that they were absent.
    seats[me] = {{}, ids({cd(1, 6)}), {}};
    context({{"state", "dealing"}, {"card_open", std::to_string(cd(3, 6))}});
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_state, BVMDebertz::stateNone);
    EXPECT_EQ(model()->m_trumpCard->id(), 0);
    EXPECT_EQ(my()->m_hand->cardCount(), 0);
}

struct DebertzBetweenRounds : DebertzReturn {
    DebertzBetweenRounds() : DebertzReturn("round_wait") {}
};

TEST_F(DebertzBetweenRounds, TheNextRoundIsAcceptedWhateverThePhaseText)
{
    // Writes the phase "drawing" although the table state is "round_wait", so the acceptance has
    // to follow the table state.
    drawing(kLeft, "");
    ASSERT_TRUE(enter());
    EXPECT_TRUE(pump([&] { return game->roundAccepts == 1; }));
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
}

} // namespace
} // namespace BV::Test::Debertz
