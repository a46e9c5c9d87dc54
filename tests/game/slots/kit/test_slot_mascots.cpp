// The mascots and the reel video: the animator mascot's segments through the spin cycle, its
// idle chooser and the operations its clips call by name; the video mascot's frame segments,
// their passes against the bet (strictly greater) and its endless choosing; the reel video's
// clip list, its preparation, its loop and its giving the reel back at the next spin.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "core/BVData.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotMascot.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/kit/views/BVVSlotVideo.h"
#include "platform/engine/BVAnimator.h"
#include "platform/media/BVMediaViews.h"
#include "platform/media/BVVideoPlayer.h"

#include <fstream>
#include <set>
#include <sstream>

namespace BV::Test::SlotKit {
namespace {

using namespace Game::Slots;

// Builds the model the mascots read from the machine's own XML in the source tree. The model has
// create called before init. A failed init is recorded by EXPECT_TRUE but does not stop the test,
// so the caller still gets the model back.
std::shared_ptr<BVMSlotModel> paradise()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_paradise_model.xml");
    std::stringstream t;
    t << in.rdbuf();
    auto m = std::make_shared<BVMSlotModel>("slots_paradise");
    m->create();
    EXPECT_TRUE(m->init(Common::BVData::bvDataFromString(t.str())));
    return m;
}

// A spin result of `model` that won `win` (steps as given).
BVMSlotSpinResultPtr resultWith(const std::shared_ptr<BVMSlotModel>& model, int32_t win, int32_t steps = 0)
{
    auto r = model->spinResult({"9", "4", "5", "6", "7", "9", "5", "6", "7", "8", "9", "6", "7", "8", "3"});
    // The outcome fields are overwritten after spinResult returns, so a case picks its win freely,
    // whatever the fifteen symbols above would pay.
    r->m_win = win;
    r->m_steps = steps;
    // The bonus flag follows the steps, keeping the two consistent: 3 steps set it, 0 steps clear
    // it.
    r->m_isBonusMatch3 = steps > 0;
    return r;
}

// Members are initialised in the order they are declared, so the node must stay above the animator
// and the mascot that are added to it.
struct TurtleClient : SlotKitClient {
    std::shared_ptr<BVMSlotModel> model = paradise();
    std::shared_ptr<BVVSlotState> state = node("State")->addComponent<BVVSlotState>();
    Platform::BVNodePtr n = node("Turtle");
    std::shared_ptr<Platform::BVAnimator> animator = n->addComponent<Platform::BVAnimator>();
    std::shared_ptr<BVVSlotTurtle> turtle = n->addComponent<BVVSlotTurtle>();

    TurtleClient()
    {
        // These states carry no callbacks, so a segment stays current until an event or a direct
        // call changes it. They are added before the mascot's create, which leaves it playing
        // "hi".
        for (const char* s : {"hair", "look", "back", "return", "lost", "hi", "win", "idle"})
            animator->addState(s, {s, 1.0f, false});
        state->create();
        frames(1);
        turtle->create();
    }
    std::string playing() const { return animator->currentState(); }
    // What the chooser plays over many draws.
    std::set<std::string> chosen(int32_t lastId)
    {
        // Collects the distinct segments drawn. Callers compare the whole set, so a segment that
        // should not be drawn fails as surely as one that never appears.
        std::set<std::string> out;
        for (int i = 0; i < 200; ++i) {
            // The last id is put back before every draw, because playing a segment can change it
            // and the next draw would then follow another rule.
            turtle->m_id = lastId;
            turtle->playDefault();
            out.insert(playing());
        }
        return out;
    }
};

TEST(SlotTurtle, FollowsTheSpinCycleAndHidesForTheMatchBonus)
{
    TurtleClient t;
    EXPECT_EQ(t.playing(), "hi");
    t.send(BVES::eSpinStart);
    EXPECT_EQ(t.playing(), "look");
    EXPECT_EQ(t.turtle->m_id, 2);
    auto r = resultWith(t.model, 5);
    t.send(BVES::eSpinStop, r);
    EXPECT_EQ(t.playing(), "return");
    EXPECT_EQ(t.turtle->m_result, r);
    t.send(BVES::eMatch3InitEnd);
    EXPECT_FALSE(t.n->activeSelf());
    t.send(BVES::eBonusEnd);
    EXPECT_TRUE(t.n->activeSelf());
    // Hidden a second time, to show that the gamble's end brings the mascot back just as the
    // bonus's end does.
    t.send(BVES::eMatch3InitEnd);
    t.send(BVES::eGambleEnd);
    EXPECT_TRUE(t.n->activeSelf());
    // A stop that carries something else leaves no result.
    t.send(BVES::eSpinStop, slotBox<int32_t>(3));
    // The result of the earlier stop is dropped too, not kept beside a payload of the wrong type.
    EXPECT_FALSE(t.turtle->m_result);
}

TEST(SlotTurtle, TheIdleChooserFollowsItsRulesInOrder)
{
    struct Case {
        int32_t lastId;
        int32_t win; // below 0: no result stored
        std::set<std::string> want;
    };
    for (const auto& c : std::initializer_list<Case>{
             {1, -1, {"idle"}},
             {2, 0, {"idle"}},
             {1, 3, {"win"}}, // a won spin goes first
             {6, 3, {"win"}},
             {6, 0, {"hair", "look", "lost", "idle"}},
             {5, -1, {"hair", "look", "hi", "idle"}}, // no result: hi at 7, never lost
         }) {
        // A new client for each case, so a result stored by one case cannot steer the next.
        TurtleClient t;
        // A win of 0 still stores a result, which is what lets "lost" be drawn after id 6; -1
        // sends nothing and leaves the mascot without one.
        if (c.win >= 0)
            t.send(BVES::eSpinStop, resultWith(t.model, c.win));
        EXPECT_EQ(t.chosen(c.lastId), c.want) << c.lastId << " " << c.win;
    }
}

TEST(SlotTurtle, ItsClipsCallBackByNameAtTheirEnds)
{
    TurtleClient t;
    // The template's clips: "return" ends in playAfterReturn, "look" in checkBack.
    t.animator->addState("return", {"return", 0.5f, false, {{0.5f, "playAfterReturn"}}});
    // Adding a state under a name already in use replaces it, so these two now call back at 0.5 s,
    // which the 30 frames run below are enough to reach.
    t.animator->addState("look", {"look", 0.5f, false, {{0.5f, "checkBack"}}});
    t.send(BVES::eSpinStart);
    ASSERT_TRUE(t.state->isSpinOrStopping());
    t.frames(30);
    EXPECT_EQ(t.playing(), "back") << "still spinning when the look ended";
    struct Case {
        int32_t win, steps;
        const char* want;
    };
    // The last case wins nothing, yet its 3 steps also set the bonus flag, and that is enough for
    // "win" instead of "lost".
    for (const auto& c : std::initializer_list<Case>{{0, 0, "lost"}, {1, 0, "win"}, {0, 3, "win"}}) {
        t.send(BVES::eSpinStop, resultWith(t.model, c.win, c.steps));
        EXPECT_EQ(t.playing(), "return");
        t.frames(30);
        EXPECT_EQ(t.playing(), c.want) << c.win << " " << c.steps;
    }
    // The state is set directly to rest, so checkBack runs at the end of "look" but finds no spin
    // to go back to.
    t.state->m_state = BVVSlotState::State::AnimPassive;
    t.turtle->playLook();
    t.frames(30);
    EXPECT_EQ(t.playing(), "look") << "no back once the reels rest";
    t.turtle->retire(false);
    // Played on the animator itself, past the mascot. The last stored result had 3 steps, so a
    // callback still connected would have moved on to "win".
    t.animator->play("return");
    t.frames(30);
    EXPECT_EQ(t.playing(), "return") << "retired: its clips call nothing";
}

// The mascot is added last, in the constructor's body, once the player has its length and frame
// rate. The clip is 269 frames at 30 a second, so the last segment's end, 268, is its final frame.
struct VideoClient : SlotKitClient {
    std::shared_ptr<BVMSlotModel> model = paradise();
    Platform::BVNodePtr n = node("VideoTurtle");
    std::shared_ptr<Platform::BVRawImage> image = n->addComponent<Platform::BVRawImage>();
    std::shared_ptr<Platform::BVRecordingVideoPlayer> player = n->addComponent<Platform::BVRecordingVideoPlayer>();
    std::shared_ptr<BVVSlotVideoTurtle> turtle;
    // Each segment the mascot ran, with the passes it had left as it began.
    std::vector<std::string> segments;

    VideoClient()
    {
        player->length = 269.0 / 30.0;
        player->frameRate = 30.0;
        // Starts transparent, so a test can tell when the mascot shows the picture.
        image->color[3] = 0.0f;
        turtle = n->addComponent<BVVSlotVideoTurtle>();
    }
    // Written as start-end, then the passes left: "104-154x2" is frames 104 to 154 with two passes
    // to go.
    std::string segment() const
    {
        return std::to_string(turtle->m_frameStart) + "-" + std::to_string(turtle->m_frameEnd) + "x" +
               std::to_string(turtle->m_count);
    }
    void watch(double seconds)
    {
        const double from = time().time();
        while (time().time() - from < seconds) {
            frames(1);
            // Only changes are recorded, so the same segment chosen twice running with equal
            // passes counts once.
            if (segments.empty() || segments.back() != segment())
                segments.push_back(segment());
        }
    }
};

TEST(SlotVideoTurtle, StartsWithHiOnceShowingThePictureWhenPreparedAndNeverStops)
{
    VideoClient v;
    v.frames(1);
    EXPECT_EQ(v.segment(), "155-205x1");
    EXPECT_EQ(v.image->color[3], 0.0f) << "not before the clip is prepared";
    v.frames(4);
    EXPECT_EQ(v.image->color[3], 1.0f);
    EXPECT_EQ(v.image->texture, v.player->texture());
    v.watch(60.0);
    // Segments follow one another without end, each from the chooser's five.
    const std::set<std::string> idle{"0-42x1", "43-103x1", "155-205x1", "230-268x1"};
    // The longest of these segments is 61 frames, about 2 s, so 60 s holds some 29 of them; 20
    // leaves room for repeats that merge.
    ASSERT_GT(v.segments.size(), 20u);
    for (const auto& s : v.segments)
        EXPECT_TRUE(idle.count(s)) << s;
    EXPECT_TRUE(v.player->isPlaying());
    EXPECT_FALSE(v.logged("repeat frame: ").empty());
}

TEST(SlotVideoTurtle, ASpinsWinPlaysWinAsManyTimesAsItBeatsTheBet)
{
    struct Case {
        int32_t betsTimes10; // the win in tenths of the bet
        const char* first;
        const char* second;
    };
    // Passes count the whole multiples of the bet that the win exceeds, with one at least for any
    // win: 2.5 bets beat 1 and 2, giving two passes, while 3.1 bets also beat 3, giving three.
    for (const auto& c : std::initializer_list<Case>{{0, "104-154x2", "104-154x1"},
                                                     {10, "206-268x1", ""},
                                                     {20, "206-268x1", ""},  // twice the bet is not above it
                                                     {25, "206-268x2", "206-268x1"},
                                                     {30, "206-268x2", "206-268x1"}, // nor is three times
                                                     {31, "206-268x3", "206-268x2"}}) {
        VideoClient v;
        v.frames(5);
        v.send(BVES::eSpinStart);
        EXPECT_EQ(v.segment(), "43-103x5");
        // Drops what came before the stop, so the first entry is the segment the result chose.
        v.segments.clear();
        const int32_t bet = v.model->betCurrent();
        // Multiplied before dividing to keep the tenths. The division still rounds down, so the 31
        // case needs a bet of at least 10: with 5 it gives 15, exactly three times and not above.
        v.send(BVES::eSpinStop, resultWith(v.model, bet * c.betsTimes10 / 10));
        v.watch(6.0);
        ASSERT_GE(v.segments.size(), 2u) << c.betsTimes10;
        EXPECT_EQ(v.segments[0], c.first) << c.betsTimes10;
        if (*c.second)
            EXPECT_EQ(v.segments[1], c.second) << c.betsTimes10;
        else
            EXPECT_NE(v.segments[1].substr(0, 8), "206-268x") << "a new segment from the chooser";
    }
}

TEST(SlotReelVideo, PlaysAClipOfTheClientsListInPlaceOfItsReelUntilTheNextSpin)
{
    SlotKitClient c;
    auto reel = c.node("Reel3")->addComponent<Views::BVVObject>();
    auto n = c.node("ReelVideo");
    auto image = n->addComponent<Platform::BVRawImage>();
    auto player = n->addComponent<Platform::BVRecordingVideoPlayer>();
    auto video = n->addComponent<BVVSlotVideo>();
    // The id and the reel are set before the first frame, since the start that runs in it already
    // logs the id.
    video->m_id = 3;
    video->m_reel = reel;
    c.frames(1);
    EXPECT_FALSE(c.logged("VSlotVideo start m_id=3").empty());
    video->play(1);
    EXPECT_FALSE(c.logged("no clip 1").empty()) << "the list is empty until the machine fills it";
    BVVSlotVideo::clipsSet({"reel_a", "reel_b"});
    // Clips are numbered from 1, so 2 picks the second name in the list.
    video->play(2);
    EXPECT_EQ(player->clip(), "reel_b");
    EXPECT_TRUE(reel->node()->activeSelf()) << "not before the clip is prepared";
    c.frames(5);
    EXPECT_FALSE(reel->node()->activeSelf());
    EXPECT_EQ(image->color[3], 1.0f);
    EXPECT_EQ(image->texture, player->texture());
    player->playToEnd();
    EXPECT_EQ(player->time(), 0.0) << "it loops";
    c.frames(1);
    EXPECT_TRUE(player->isPlaying());
    // The next spin undoes all that play did: the picture turns transparent, the player stops and
    // the reel is active again.
    c.send(BVES::eSpinStart);
    EXPECT_EQ(image->color[3], 0.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(reel->node()->activeSelf()) << "the reel spins with the others again";
    // The list is static and outlives this client; emptying it restores the state the "no clip 1"
    // check above relies on.
    BVVSlotVideo::clipsSet({});
}

} // namespace
} // namespace BV::Test::SlotKit
