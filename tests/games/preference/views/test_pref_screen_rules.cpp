// The screen rules of a Preference table: the bid grid's steps and their limits, the seat's bid
// label by state, role and bid, the whist-or-pass template, the claim message and the score
// sheet's columns.
#include "games/preference/views/BVVPrefRules.h"

#include "games/preference/BVPrefTypes.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Pref;
using Rules::Arrow;

TEST(PrefScreenRules, BidGridStepsWalkTheContractsInOrder)
{
    struct Case {
        int32_t from;
        Arrow arrow;
        int32_t to;
    };
    for (auto k : std::initializer_list<Case>{
             {BVPrefOrder10Cherv, Arrow::SuitUp, BVPrefOrder10},        // 27 -> 28
             {BVPrefOrder10, Arrow::SuitUp, BVPrefOrder10NoPrikup},     // 28 -> 29
             {BVPrefOrder10NoPrikup, Arrow::SuitUp, 0},                 // nothing above 29
             {BVPrefOrder10NoPrikup, Arrow::SuitDown, BVPrefOrder10},   // 29 -> 28
             {BVPrefOrder10, Arrow::SuitDown, BVPrefOrder10Cherv},      // 28 -> 27
             {BVPrefOrder10NoPrikup, Arrow::RangDown, BVPrefOrder9NoPrikup}, // 29 -> 23
             {BVPrefOrder9NoPrikup, Arrow::RangUp, BVPrefOrder10NoPrikup},
             {BVPrefOrder9NoPrikup, Arrow::RangDown, 0},                // eight has no form without the talon
             {BVPrefOrder8, Arrow::SuitUp, 0},                          // no trump without talon from nine up
             {BVPrefOrder6Pik, Arrow::SuitDown, 0},
             {BVPrefOrder6Pik, Arrow::RangDown, 0},
             {BVPrefOrder10Pik, Arrow::RangUp, 0},
             {BVPrefOrder8Cherv, Arrow::RangUp, BVPrefOrder9Cherv},
             {BVPrefOrder7Buben, Arrow::SuitUp, BVPrefOrder7Cherv},
             {BVPrefOrderMisere, Arrow::RangUp, 0},                     // a misere is no grid entry
             {BVPrefOrderMisereNoPrikup, Arrow::SuitDown, 0},
         })
        EXPECT_EQ(Rules::step(k.arrow, k.from), k.to) << k.from << " " << static_cast<int>(k.arrow);
}

// An arrow is usable exactly when its step lands at or above the minimum.
TEST(PrefScreenRules, ArrowsNeverLeadBelowTheMinimum)
{
    struct Case {
        int32_t bid, minBid;
        bool rangUp, rangDown, suitUp, suitDown;
    };
    for (auto k : std::initializer_list<Case>{
             {BVPrefOrder9Pik, BVPrefOrder9Pik, true, false, true, false},
             {BVPrefOrder10Pik, BVPrefOrder9NoPrikup, false, false, true, false}, // 24 at minimum 23
             {BVPrefOrder10, BVPrefOrder9NoPrikup, false, false, true, true},     // 28 at 23: 9 NT is 21
             {BVPrefOrder9NoPrikup, BVPrefOrder9NoPrikup, true, false, false, false},
             {BVPrefOrder6Tref, BVPrefOrder6Pik, true, false, true, true},
         }) {
        EXPECT_EQ(Rules::canStep(Arrow::RangUp, k.bid, k.minBid), k.rangUp) << k.bid << "/" << k.minBid;
        EXPECT_EQ(Rules::canStep(Arrow::RangDown, k.bid, k.minBid), k.rangDown) << k.bid << "/" << k.minBid;
        EXPECT_EQ(Rules::canStep(Arrow::SuitUp, k.bid, k.minBid), k.suitUp) << k.bid << "/" << k.minBid;
        EXPECT_EQ(Rules::canStep(Arrow::SuitDown, k.bid, k.minBid), k.suitDown) << k.bid << "/" << k.minBid;
    }
}

// Every path of usable arrows from every minimum stays on contracts at or above it.
TEST(PrefScreenRules, NoPathOfUsableArrowsLeavesTheRange)
{
    for (int32_t minBid = 1; minBid <= 29; ++minBid) {
        if (!Rules::isContract(minBid))
            continue;
        std::vector<int32_t> todo{minBid};
        std::vector<bool> seen(30, false);
        while (!todo.empty()) {
            const int32_t b = todo.back();
            todo.pop_back();
            if (seen[static_cast<size_t>(b)])
                continue;
            seen[static_cast<size_t>(b)] = true;
            ASSERT_TRUE(Rules::isContract(b)) << b;
            ASSERT_GE(b, minBid);
            for (Arrow a : {Arrow::RangUp, Arrow::RangDown, Arrow::SuitUp, Arrow::SuitDown})
                if (Rules::canStep(a, b, minBid))
                    todo.push_back(Rules::step(a, b));
        }
        EXPECT_TRUE(seen[BVPrefOrder10NoPrikup]) << "29 reachable from " << minBid;
    }
}

TEST(PrefScreenRules, SeatLabelByStateRoleAndBid)
{
    struct Case {
        int32_t state, gameType, order;
        bool declarer, whist, halfWhist, pass, roundRun;
        bool orderVisible;
        std::string text;
        bool contract;
        int32_t rank, suit;
    };
    const auto text = [](const std::string& key) { return "<" + key.substr(std::string("pref.game.").size()) + ">"; };
    for (auto k : std::initializer_list<Case>{
             {BVPrefStateTorgovlya, 0, 0, false, false, false, false, true, true, "<place_pass>", false, 0, 0},
             {BVPrefStateTorgovlya, 0, -1, false, false, false, false, true, true, "", false, 0, 0},
             {BVPrefStateTorgovlya, 0, BVPrefOrder7Buben, false, false, false, false, true, false, "", true, 7, 3},
             {BVPrefStateTorgovlya, 0, BVPrefOrder9NoPrikup, false, false, false, false, true, true,
              "9<place_no_prikup>", false, 0, 0},
             {BVPrefStateTorgovlya, 0, BVPrefOrder10NoPrikup, false, false, false, false, true, true,
              "10<place_no_prikup>", false, 0, 0},
             {BVPrefStateTorgovlya, 0, BVPrefOrder8, false, false, false, false, true, true, "8", false, 0, 0},
             {BVPrefStateSnos, 0, BVPrefOrderMisere, true, false, false, false, true, true, "<place_misere>", false, 0,
              0},
             {BVPrefStateZakaz, 0, BVPrefOrderExitWithout3, true, false, false, false, true, true,
              "<place_exit_without3>", false, 0, 0},
             {BVPrefStateZakaz, 0, 0, false, false, false, false, true, true, "<place_pass>", false, 0, 0},
             {BVPrefStateMisereSelect, 0, -1, false, true, false, false, true, true, "<place_lovly>", false, 0, 0},
             {BVPrefStateWhist, 0, -1, false, false, true, false, true, true, "<place_half_whist>", false, 0, 0},
             {BVPrefStateWhist, 0, 0, false, false, false, true, true, true, "<place_pass>", false, 0, 0},
             {BVPrefStateGame, BVPrefGameTypeMisere, -1, false, true, false, false, true, true, "<place_lovly>", false,
              0, 0},
             {BVPrefStateGame, BVPrefGameTypeClose, -1, false, true, false, false, true, true, "<place_whist>", false,
              0, 0},
             {BVPrefStateGame, BVPrefGameTypeClose, BVPrefOrder8, true, false, false, false, true, true, "8", false, 0,
              0},
             {BVPrefStateGame, BVPrefGameTypeClose, BVPrefOrder8, false, false, false, false, true, true, "", false, 0,
              0},
             {BVPrefStateGame, 0, 0, false, false, false, false, false, false, "", false, 0, 0}, // no round runs
         }) {
        Rules::SeatInput in{k.roundRun, k.state, k.gameType, k.order, k.declarer, k.whist, k.halfWhist, k.pass};
        const auto out = Rules::seatLabel(in, text);
        EXPECT_EQ(out.orderVisible, k.orderVisible) << k.state << " " << k.order;
        EXPECT_EQ(out.orderText, k.text) << k.state << " " << k.order;
        EXPECT_EQ(out.contractVisible, k.contract) << k.state << " " << k.order;
        EXPECT_EQ(out.rank, k.rank);
        EXPECT_EQ(out.suit, k.suit);
    }
}

TEST(PrefScreenRules, WhistOrPassTemplateByItsAnswers)
{
    struct Case {
        size_t answers;
        bool stalingrad;
        int32_t buttons;
    };
    for (auto k : std::initializer_list<Case>{
             {0, true, 0}, {1, false, 0}, {1, true, 1}, {2, false, 2}, {3, false, 3}, {4, true, 0}})
        EXPECT_EQ(Rules::whistOrPassButtons(k.answers, k.stalingrad), k.buttons) << k.answers << k.stalingrad;
}

// Whist and pass ask "Will you whist?"; only the three answers name the half whist.
TEST(PrefScreenRules, WhistOrPassAsksForWhatItOffers)
{
    struct Case {
        size_t answers;
        const char* key;
    };
    for (auto k : std::initializer_list<Case>{{1, "pref.game.vote_whist_or_pass_message1"},
                                              {2, "pref.game.vote_whist_or_pass_message1"},
                                              {3, "pref.game.vote_whist_or_pass_message2"}})
        EXPECT_STREQ(Rules::whistOrPassMessage(k.answers), k.key) << k.answers;
}

TEST(PrefScreenRules, ClaimMessageFillsNickAndTricks)
{
    EXPECT_EQ(Rules::claimMessage("##NICK## claims ##TRICKS##; ##NICK##?", "ann", 7), "ann claims 7; ann?");
    // A nick that looks like a marker is not filled again.
    EXPECT_EQ(Rules::claimMessage("##NICK##", "##TRICKS##", 3), "##TRICKS##");
    EXPECT_EQ(Rules::claimMessage("no markers", "ann", 7), "no markers");
}

TEST(PrefScreenRules, ScoreSheetWritesTheFirstEmptyLineAndShiftsAFullColumn)
{
    Rules::Section s{};
    Rules::writeValues(s, {0, 12, 4, 0});
    EXPECT_EQ(s[0][0].text, "");
    EXPECT_EQ(s[0][1].text, "12");
    EXPECT_EQ(s[0][2].text, "4");
    EXPECT_EQ(s[0][3].text, "");
    for (const auto& c : s[0])
        EXPECT_TRUE(c.highlight);
    EXPECT_FALSE(s[1][1].highlight);
    // The pool column's first line was empty, so a second seat's value lands there.
    Rules::writeValues(s, {5, 14, 6, -3});
    EXPECT_EQ(s[0][0].text, "5");
    EXPECT_EQ(s[1][1].text, "14");
    Rules::writeValues(s, {0, 16, 0, 0});
    EXPECT_EQ(s[2][1].text, "16");
    // A full column shifts up and writes the last line.
    Rules::writeValues(s, {0, 18, 0, 0});
    EXPECT_EQ(s[0][1].text, "14");
    EXPECT_EQ(s[1][1].text, "16");
    EXPECT_EQ(s[2][1].text, "18");
}

TEST(PrefScreenRules, SectionsByAlign)
{
    EXPECT_EQ(Rules::sectionOf("MY"), 0);
    EXPECT_EQ(Rules::sectionOf("DL"), 0);
    EXPECT_EQ(Rules::sectionOf("UL"), 1);
    EXPECT_EQ(Rules::sectionOf("UR"), 2);
    EXPECT_EQ(Rules::sectionOf("DC"), -1);
}

} // namespace
} // namespace BV::Test
