// The billiards seats on the table: the ball on shown on the offered seat (snooker), the group
// and its pocketed count (pool), a foul's message for 6 s, nothing changed while a replay runs.
#include "tests/games/billiards/views/BVBilliardsViewsFixture.h"

#include "games/billiards/views/BVVBilliardsPlace.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {


// Drives the seat views through the model: a test enters the table, writes fields on the seats
// from seatAt, sends a turn offer and reads the redrawn nodes back by path. The fields have to be
// set before the offer, since the offer is what the tests rely on to bring them to the screen. One
// player goes by three numbers here: seatAt(0) is the seat with model id 1 and belongs to user
// 100, seatAt(1) is id 2 and user 101. The last two tests need no table and call the
// picture-choosing functions directly.
struct BilliardsSeats : BilliardsViews, ::testing::WithParamInterface<const char*> {
    // GetParam is static in GoogleTest, so it can be called here while the first base is still
    // being built. The default handle keeps the fixture constructible without arguments, as TEST_P
    // requires.
    explicit BilliardsSeats(const std::string& handle = "snooker") : BilliardsViews(GetParam(), handle) {}

    Platform::BVNodePtr seatNode(int32_t id)
    {
        // Matched by the model's id, not by the map key; entries with no seat or no model are
        // passed over.
        for (const auto& [key, seat] : table->m_places)
            if (auto m = seat ? seat->model() : nullptr; m && m->id() == id)
                return seat->node();
        return nullptr;
    }
    // The path is relative to the seat's Badge. An unknown seat gives a default reading instead of
    // a null dereference.
    Platform::BVNodeReading part(int32_t id, const std::string& path)
    {
        auto n = seatNode(id);
        return n ? probe.read(n->path() + "/Badge/" + path) : Platform::BVNodeReading{};
    }
    // The turn text is pasted in as raw attributes, so its quotes must be escaped by the caller.
    void offerTo(int32_t user, const std::string& turn)
    {
        billiards->eventSend(B::BVEB::eTurnOffer,
                             Common::BVData::bvDataFromString("<user id=\"" + std::to_string(user) + "\"><turn " + turn +
                                                              "/></user>"));
        // Lets the views catch up before anything is read; this time also counts towards a foul
        // message's six seconds.
        run(300, 20);
    }
};

TEST_P(BilliardsSeats, TheOfferedSeatShowsTheBallOnAndItsBreak)
{
    enter();
    billiards->seatAt(0)->m_break = 11;
    offerTo(100, "id=\"22\" ball_on=\"5\"");
    auto icon = part(1, "BallIcon");
    ASSERT_TRUE(icon.exists);
    EXPECT_TRUE(icon.activeInHierarchy);
    EXPECT_EQ(icon.sprite, "billiards_ball");
    EXPECT_EQ(part(1, "Break").text, "11");
    EXPECT_FALSE(part(2, "BallIcon").activeInHierarchy) << "the other seat is not offered";
    // The turn passes: the icon goes to the other seat's ball on, any colour.
    offerTo(101, "id=\"22\" ball_on=\"8\"");
    EXPECT_FALSE(part(1, "BallIcon").activeInHierarchy);
    // Ball on 8 is drawn with the sight's picture, where 5 above had a plain ball.
    EXPECT_EQ(part(2, "BallIcon").sprite, "billiards_sight");
    EXPECT_EQ(check(gamePlace), "");
}

// The foul shows in the status line over the table, with the nick, clear of every seat (it drew
// over the avatar in the badge) and of the table.
TEST_P(BilliardsSeats, AFoulShowsItsMessageForSixSeconds)
{
    enter();
    auto* s = billiards->seatAt(1);
    s->m_isFault = true;
    s->m_faultReason = 48;
    s->m_faultData = 4;
    // Set so that the snooker note would have a cause to appear; the text must still end at the
    // penalty.
    s->m_faultSnooker = 1;
    offerTo(100, "id=\"22\" ball_on=\"1\"");
    ASSERT_TRUE(table->m_status && table->m_status->m_label);
    auto line = table->m_status->m_label->node();
    ASSERT_TRUE(line->activeInHierarchy());
    // The safety foul never carries the snooker note.
    const std::string text = table->m_status->m_label->text();
    const std::string tail = ": Foul: safety rule penalty 4";
    // Guards the subtraction below: a shorter text would wrap the unsigned position and make
    // substr throw.
    ASSERT_GE(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_FALSE(part(2, "Message").exists) << "no foul text in the badge";
    const auto r = line->parent()->worldRect();
    // Half a unit of intrusion is tolerated for rounding: with a spanning 0 to 100, a b starting
    // at 99.6 is clear of it and one at 99.4 overlaps.
    auto overlaps = [](const Platform::BVRect& a, const Platform::BVRect& b) {
        return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
               b.y < a.y + a.height - 0.5f;
    };
    for (const auto& [key, seat] : table->m_places)
        if (seat && seat->node() && seat->node()->activeInHierarchy()) {
            EXPECT_FALSE(overlaps(r, seat->node()->worldRect())) << "the foul over seat " << key;
        }
    EXPECT_FALSE(overlaps(r, table->m_ballMovement->node()->worldRect())) << "the foul over the table";
    EXPECT_EQ(check(gamePlace), "");
    s->m_isFault = false;
    // With the 300 already run by offerTo this makes 6400 ms, past the six seconds.
    run(6100, 100);
    EXPECT_FALSE(line->activeInHierarchy());
    EXPECT_EQ(table->m_status->foul(), "");
}

TEST_P(BilliardsSeats, NothingChangesWhileAReplayRuns)
{
    enter();
    billiards->eventSend(B::BVEB::eDrawHitStart);
    offerTo(100, "id=\"22\" ball_on=\"5\"");
    EXPECT_FALSE(part(1, "BallIcon").activeInHierarchy);
    billiards->eventSend(B::BVEB::eDrawHitEnd);
    run(300, 20);
    // No second offer was sent, so the one that came during the replay must have been kept and
    // applied at its end.
    EXPECT_TRUE(part(1, "BallIcon").activeInHierarchy);
}

INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsSeats,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// Inherits the helpers but not the tests: GoogleTest ties those to the fixture's name, so this
// suite needs its own instantiation.
struct PoolSeats : BilliardsSeats {
    PoolSeats() : BilliardsSeats("pool_8") {}
};

TEST_P(PoolSeats, TheGroupsPocketedBallsShowInTheSeatInOrder)
{
    enter();
    auto* mine = billiards->seatAt(0);
    auto* other = billiards->seatAt(1);
    mine->m_solids = {3, 1, 7};
    other->m_stripes = {9};
    offerTo(100, "id=\"16\"");
    const char* mineShown[] = {"billiards_ball", "billiards_ball", "billiards_ball"};
    for (size_t k = 0; k < B::kPocketedPictures; ++k) {
        auto b = part(1, "Pocketed/Ball" + std::to_string(k));
        // Every slot's node exists even when empty; unused ones are only inactive.
        ASSERT_TRUE(b.exists) << k;
        EXPECT_EQ(b.activeInHierarchy, k < 3) << k;
        if (k < 3) {
            EXPECT_EQ(b.sprite, mineShown[k]) << k;
        }
    }
    auto stripe = part(2, "Pocketed/Ball0");
    EXPECT_TRUE(stripe.activeInHierarchy);
    EXPECT_EQ(stripe.sprite, "billiards_ball_band");
    EXPECT_FALSE(part(2, "Pocketed/Ball1").activeInHierarchy);
    EXPECT_EQ(check(gamePlace), "");
    // The other seat takes solids: its stripes go, its solids show.
    other->m_stripes.clear();
    other->m_solids = {2};
    offerTo(101, "id=\"16\"");
    EXPECT_EQ(part(2, "Pocketed/Ball0").sprite, "billiards_ball");
}

INSTANTIATE_TEST_SUITE_P(Profiles, PoolSeats, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

TEST(BilliardsPocketed, SevenPicturesOfTheGroupInOrder)
{
    using V = std::vector<int32_t>;
    struct Case {
        const char* handle;
        V solids, stripes, want;
    };
    // The result always has seven entries, padded with 0. Stripes count only when there are no
    // solids, an eighth ball is cut off, and a number without a picture leaves a 0 in its own
    // slot, so in {0, 22, 5} the 5 stays third.
    const Case cases[] = {
        {"pool_8", {}, {}, {0, 0, 0, 0, 0, 0, 0}},
        {"pool_8", {4, 2}, {}, {4, 2, 0, 0, 0, 0, 0}},
        {"pool_8", {}, {15, 9, 12}, {15, 9, 12, 0, 0, 0, 0}},
        // Solids first, as the seat lists them.
        {"pool_8", {1}, {9}, {1, 0, 0, 0, 0, 0, 0}},
        {"pool_9", {1, 2, 3, 4, 5, 6, 7, 8}, {}, {1, 2, 3, 4, 5, 6, 7}},
        // The server's empty item reads 0; a number off the set has no picture.
        {"pool_8", {0, 22, 5}, {}, {0, 0, 5, 0, 0, 0, 0}},
        {"snooker", {1, 2}, {}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(B::pocketedPictures(c.handle, c.solids, c.stripes), c.want) << c.handle;
    }
}

TEST(BilliardsBallIcon, TheGroupOrTheBallOnByTheTable)
{
    using B::ballIcon;
    // The arguments after the handle are the ball on, whether the seat has solids, whether it has
    // stripes, and how many of the group are down.
    EXPECT_FALSE(ballIcon("snooker", 0, false, false, 0).shown);
    EXPECT_EQ(ballIcon("snooker", 1, false, false, 0).tint, B::ballLook(1, true).tint);
    // Colours follow the fifteen reds, so a colour's ball id is its value plus 14: 7 gives 21, the
    // black.
    EXPECT_EQ(ballIcon("snooker", 7, false, false, 0).tint, B::ballLook(21, true).tint);
    EXPECT_FALSE(ballIcon("pool_8", 0, false, false, 0).shown) << "the open table";
    EXPECT_EQ(ballIcon("pool_8", 0, true, false, 2).sprite, "billiards_ball");
    EXPECT_EQ(ballIcon("pool_8", 0, false, true, 2).sprite, "billiards_ball_band");
    // Seven of the group down: the eight ball.
    EXPECT_EQ(ballIcon("pool_8", 0, false, true, 7).tint, B::ballLook(8, false).tint);
    // Ball on 1 and a group are both passed, yet this game shows no icon: the handle decides
    // first.
    EXPECT_FALSE(ballIcon("piramida_amer", 1, true, false, 0).shown);
}

} // namespace
} // namespace BV::Test
