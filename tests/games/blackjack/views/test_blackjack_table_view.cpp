// The blackjack table view over a real table model: its action bar wired when I sit down,
// pressed by pointer through the scene; laid out on each device profile, seated and watching,
// with the whole play group shown.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVOnDevice.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/casino/BVCameraManager.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameButton.h"
#include "platform/media/BVAudio.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackButtons.h"
#include "games/blackjack/views/BVVBlackjackTable.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVCamera2D.h"

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;

// A real table model and its view are joined here without a server: the tests fill the model's
// fields, raise its events, and look at what the view shows. Turns the view sends come back as
// eTurnSend events, which a listener turns into text and appends to the sent list, so a pointer
// press can be checked by the exact record it produced. A test first enters as player or watcher,
// then usually calls offerGame to deal a round and offer actions. The same fixture serves the
// layout, camera and sound tests, and the window tests that draw the table.
struct BlackjackTableOnDevice : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    // The client's own card pictures, for the shoe, the boxes' and the dealer's rows.
    Platform::BVNodePtr sprites = Game::Cards::Card::BVVCardSpriteStorage::standard();
    std::shared_ptr<BVMBlackjack> bj = std::make_shared<BVMBlackjack>();
    std::shared_ptr<BVVBlackjackTable> table;
    std::vector<std::string> sent;
    // Held by the fixture because the handler signed on it captures this and writes to the sent
    // list.
    std::shared_ptr<Common::BVObject> listener = std::make_shared<Common::BVObject>("BlackjackSent");

    BlackjackTableOnDevice() : BVOnDevice(GetParam(), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        auto options = std::make_shared<Convention::BVMBlackjackConvention>("blackjack_sixdeck");
        // The model gets its options before the view is mounted over it; the same object gives the
        // chip count for coinsBuild below.
        bj->m_convention = options;
        // Three seats with long nicks, so the layout checks meet wide badges as well as a full
        // bar.
        seatTable<BVMBlackjackPlace, BVMBlackjackPlace>(*this, *bj, {.seats = 3, .longNicks = true});
        table = mountTable<BVVBlackjackTable>(*this, bj);
        bj->coinsBuild(options->m_chipCount);
        listener->create();
        // An event without data is stored as an empty string rather than dropped, so an unexpected
        // send still changes the count.
        listener->eventSign(BVEB::eTurnSend, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
            auto d = e->dataAs<Common::BVData>();
            sent.push_back(d ? d->toString() : std::string());
        }));
    }
    // Runs while the model and the view are still alive, since members are destroyed only after
    // this body ends.
    ~BlackjackTableOnDevice() override { leaveTable(*this, *bj); }

    // Takes the actions as one comma-separated string. The model's fields are filled before each
    // event is raised, because the events carry little themselves and whoever handles them looks
    // to the model. The offer comes last, after the cards have had time to land.
    void offerGame(const std::string& actions)
    {
        // A dealt round: stakes and cards on my box and the next, the dealer's hole card down.
        for (int32_t pid : {1, 2}) {
            auto* s = bj->seatAt(pid);
            s->m_bet = s->m_allBet = 37;
            // My box has a single weight, 13, and the next has three cards and a double weight,
            // 7/17, so both forms of the label are laid out.
            s->m_cards = pid == 1 ? "5,18" : "40,41,3";
            s->m_weights = pid == 1 ? "13" : "7/17";
        }
        bj->m_dealerCards = "0,23";
        bj->m_dealerWeights = "10";
        bj->m_state = State::BVBlackjackStateGame;
        bj->eventSend(BVEB::eChangeState, bj);
        // The value in the event is the number of the box whose stake was placed, one event for
        // each of the two boxes filled above.
        bj->eventSend(BVEB::eBetAdd, std::make_shared<BVBlackjackValue>(1));
        bj->eventSend(BVEB::eBetAdd, std::make_shared<BVBlackjackValue>(2));
        // The cards land.
        probe.step(100, 20);
        auto* seat = bj->seatAt(1);
        seat->m_actions = actions;
        // The offer carries the seat as a shared pointer, while seatAt gives a plain one.
        bj->eventSend(BVEB::eTurnOfferMy, seat->shared_from_this());
        probe.step();
    }
};

TEST_P(BlackjackTableOnDevice, TheBarIsWiredAndPressedByPointer)
{
    enterAs(Game::BVAGame::playerType, 1);
    ASSERT_TRUE(table->m_buttons && table->m_buttons->isCreate());
    // All five play actions at once make the widest play group, which is what the layout check
    // needs.
    offerGame("hit,stand,double_down,insurance,split");
    EXPECT_EQ(check(gamePlace), "") << "the play group";
    auto hit = table->m_buttons->m_hit->node();
    ASSERT_TRUE(hit && hit->activeInHierarchy());
    // The pointer meets the button's face.
    hit = hit->find("Face");
    ASSERT_TRUE(hit);
    ASSERT_TRUE(probe.press(hit));
    probe.step();
    // The whole list is compared, so a doubled send fails as surely as a wrong action or place.
    EXPECT_EQ(sent, (std::vector<std::string>{"<turn action=\"hit\" place=\"1\"/>"}));
    // Pressed once, the bar waits for the next offer: a second press sends nothing.
    probe.press(hit);
    probe.step();
    EXPECT_EQ(sent.size(), 1u);
    enterAs(Game::BVAGame::watcherType, 0);
    EXPECT_EQ(check(gamePlace), "") << "watching";
}

// A phone held sideways: the felt reaches down to my badge, the bar standing beside it over the
// panels' right column, clear of the felt, my badge and the panels. Elsewhere the bar keeps clear
// of my badge (a narrower room beside my seat keeps it above the seat).
TEST_P(BlackjackTableOnDevice, SidewaysTheFeltReachesDownToMyBadge)
{
    enterAs(Game::BVAGame::playerType, 1);
    offerGame("hit,stand,double_down,insurance,split");
    probe.step(5);
    EXPECT_EQ(check(gamePlace), "");
    auto felt = table->m_felt.lock();
    // Each link is tested before the next is followed, so a missing seat or node ends as a null
    // pointer and fails the assertion below instead of crashing.
    auto me = table->place(1) && table->place(1)->node() ? table->place(1)->node()->find("Badge") : nullptr;
    auto bar = table->m_buttons ? table->m_buttons->node() : nullptr;
    // The panels are looked up under the bar's parent, so moving either of them to another parent
    // breaks this test.
    auto panels = bar && bar->parent() ? bar->parent()->find("Panels") : nullptr;
    ASSERT_TRUE(felt && me && bar && panels);
    const auto f = felt->worldRect(), m = me->worldRect(), b = bar->worldRect(), p = panels->worldRect();
    // Edges that only touch do not count: for spans 0 to 100 and 100 to 200 the test 100 < 100 is
    // false, so there is no overlap.
    auto overlaps = [](const Platform::BVRect& x, const Platform::BVRect& y) {
        return x.x < y.x + y.width && y.x < x.x + x.width && x.y < y.y + y.height && y.y < x.y + x.height;
    };
    if (std::string(GetParam()) == "phone-landscape") {
        // Vertical positions grow upwards, so the felt's y is its bottom edge and must not lie
        // below the top of the badge, give or take half a unit.
        EXPECT_GE(f.y, m.y + m.height - 0.5f) << "the felt over my badge";
        // The bar must lie wholly to the right or wholly to the left of the badge; merely standing
        // higher in the same column would not do.
        EXPECT_TRUE(b.x >= m.x + m.width || b.x + b.width <= m.x) << "the bar in the felt's column, above my seat";
        EXPECT_FALSE(overlaps(b, f)) << "the bar over the felt";
        EXPECT_FALSE(overlaps(b, p)) << "the bar over the panels";
    }
    // Outside the branch on purpose: this holds for every profile, not just the sideways phone.
    EXPECT_FALSE(overlaps(b, m)) << "the bar over my badge";
}

// The table keeps its two camera sets over the felt: the device's set is in use, its betting
// view shown, and a round played to its end switches nothing.
TEST_P(BlackjackTableOnDevice, TheCameraSetsArePresentAndStayOnTheBettingView)
{
    enterAs(Game::BVAGame::playerType, 1);
    probe.step(2);
    auto manager = table->m_cameraManager;
    ASSERT_TRUE(manager);
    // The shared instance and the table's own manager must be the same object, or code going
    // through getInstance would act on other cameras.
    EXPECT_EQ(Game::Casino::CameraManager::getInstance(), manager);
    auto inUse = manager->cameras.lock();
    ASSERT_TRUE(inUse);
    // Whichever set is not in use, so the same checks serve phones and tablets without naming the
    // expected set.
    auto other = inUse == manager->mobileCameras.lock() ? manager->desktopCameras.lock() : manager->mobileCameras.lock();
    ASSERT_TRUE(other);
    EXPECT_TRUE(inUse->activeSelf());
    EXPECT_FALSE(other->activeSelf()) << "one set in use";
    offerGame("hit,stand");
    // Finish and then Bet take the round to its end and back to betting, with many steps after
    // each so that a delayed switch would have time to show.
    for (auto st : {State::BVBlackjackStateFinish, State::BVBlackjackStateBet}) {
        bj->m_state = st;
        bj->eventSend(BVEB::eChangeState, bj);
        probe.step(200, 20);
    }
    // Exactly two views are required before they are taken by position: child 0 is the betting
    // view, child 1 the spinning one.
    ASSERT_EQ(inUse->childCount(), 2);
    EXPECT_TRUE(inUse->child(0)->activeSelf()) << "the betting view";
    EXPECT_FALSE(inUse->child(1)->activeSelf()) << "the spinning view";
    const auto felt = table->m_felt.lock()->worldRect();
    const auto view = inUse->child(0)->component<Platform::BVCamera2D>()->viewport();
    // The sizes are compared, not the positions, with half a unit allowed for rounding.
    EXPECT_NEAR(view.width, felt.width, 0.5f) << "the view over the felt";
    EXPECT_NEAR(view.height, felt.height, 0.5f);
}

// Every button of the bar, pressed by pointer on its face, sends its own record (a button
// wired to another's press would send that one's).
TEST_P(BlackjackTableOnDevice, EveryBarButtonSendsItsOwnRecord)
{
    enterAs(Game::BVAGame::playerType, 1);
    ASSERT_TRUE(table->m_buttons && table->m_buttons->isCreate());
    auto& bar = *table->m_buttons;
    auto* mine = bj->seatAt(1);
    // Renews the offer without dealing again. A press leaves the bar waiting, so each case needs a
    // fresh offer before its button can send.
    auto offer = [&](const char* actions) {
        mine->m_actions = actions;
        bj->eventSend(BVEB::eTurnOfferMy, mine->shared_from_this());
        probe.step();
    };
    auto state = [&](State s) {
        bj->m_state = s;
        bj->eventSend(BVEB::eChangeState, bj);
        probe.step();
    };
    struct Case {
        const char* what;
        // A pointer to member lets the table of cases name a button without holding it; it is
        // applied to the bar inside the loop.
        std::shared_ptr<Game::Casino::BVGameButton> BVVBlackjackButtons::*button;
        State state;
        const char* actions;
        const char* record;
    };
    const char* play = "hit,stand,double_down,insurance,split";
    // Records are compared as text, so attribute order counts: clear_bet has its place first, the
    // others their action first. A button also needs the state it belongs to: deal and clear in
    // Bet, the play group in Game, new game in Finish.
    const std::vector<Case> cases{
        {"deal", &BVVBlackjackButtons::m_deal, State::BVBlackjackStateBet, "bet_add,clear_bet,deal",
         "<turn action=\"deal\" place=\"1\"/>"},
        {"clear", &BVVBlackjackButtons::m_clear, State::BVBlackjackStateBet, "bet_add,clear_bet,deal",
         "<turn place=\"1\" action=\"clear_bet\"/>"},
        {"hit", &BVVBlackjackButtons::m_hit, State::BVBlackjackStateGame, play, "<turn action=\"hit\" place=\"1\"/>"},
        {"stand", &BVVBlackjackButtons::m_stand, State::BVBlackjackStateGame, play,
         "<turn action=\"stand\" place=\"1\"/>"},
        {"double", &BVVBlackjackButtons::m_double, State::BVBlackjackStateGame, play,
         "<turn action=\"double_down\" place=\"1\"/>"},
        {"insurance", &BVVBlackjackButtons::m_insurance, State::BVBlackjackStateGame, play,
         "<turn action=\"insurance\" place=\"1\"/>"},
        {"split", &BVVBlackjackButtons::m_split, State::BVBlackjackStateGame, play,
         "<turn action=\"split\" place=\"1\"/>"},
        {"new game", &BVVBlackjackButtons::m_newGame, State::BVBlackjackStateFinish, "new_game",
         "<turn action=\"new_game\" place=\"1\"/>"},
    };
    // One dealt round comes first, so the cases start from a table with stakes and cards on it.
    offerGame(play);
    for (const auto& k : cases) {
        // Set again on each pass, so every case starts from the same stake whatever the last press
        // did.
        mine->m_bet = mine->m_allBet = 37;
        // State first, offer second, the same order as in offerGame.
        state(k.state);
        offer(k.actions);
        auto b = bar.*(k.button);
        ASSERT_TRUE(b && b->node() && b->node()->activeInHierarchy()) << k.what;
        ASSERT_TRUE(b->isEnable()) << k.what;
        auto face = b->node()->find("Face");
        ASSERT_TRUE(face) << k.what;
        // Emptied just before the press, so the list can hold only what this button sends.
        sent.clear();
        ASSERT_TRUE(probe.press(face)) << k.what;
        probe.step();
        EXPECT_EQ(sent, (std::vector<std::string>{k.record})) << k.what;
    }
}

TEST_P(BlackjackTableOnDevice, TheSoundSwitchShowsTheStoredSwitchAndIsPressedByPointer)
{
    struct Case {
        const char* stored; // none: no file
        bool on;
    };
    // The case without a file has to come first, because every press writes the file and later
    // passes would find it.
    for (const auto& c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "no file");
        if (c.stored)
            tmp.write("data/blackjack_sound_on", c.stored);
        // The file is written before this entry, so the switch built for the table can start from
        // it.
        enterAs(Game::BVAGame::playerType, 1);
        probe.step();
        auto audio = Game::Casino::BlackjackAudioManager::instance();
        ASSERT_TRUE(audio && table->m_toggleSound);
        // The recorder takes the place of the real source before the press, so it counts every
        // call from then on, including any the press itself might cause.
        auto now = std::make_shared<Platform::BVRecordingAudioSource>();
        audio->m_audioSource = now;
        EXPECT_EQ(table->m_toggleSound->isOn(), c.on);
        EXPECT_EQ(audio->m_isOn, c.on) << "the sounds follow the switch shown";
        // Pressed: switched, stored, and the table's sounds follow.
        auto n = table->m_toggleSound->node();
        ASSERT_TRUE(n && n->activeInHierarchy());
        ASSERT_TRUE(probe.press(n));
        probe.step();
        EXPECT_EQ(table->m_toggleSound->isOn(), !c.on);
        // The stored value is the new state: a switch that was on leaves "0", one that was off
        // leaves "1".
        EXPECT_EQ(tmp.read("data/blackjack_sound_on"), c.on ? "0" : "1");
        audio->bet();
        // The press has already flipped the switch: starting on, the bet sound is now silent and 0
        // calls are recorded; starting off, it plays once.
        EXPECT_EQ(now->calls().size(), c.on ? 0u : 1u);
        EXPECT_EQ(check(gamePlace), "");
        // Back to watching, so the next pass sits down afresh with its own stored value.
        enterAs(Game::BVAGame::watcherType, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BlackjackTableOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_BLACKJACK_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

// Separate from the fixture above so that its instantiation runs only the drawn test, not all the
// pointer and layout tests a second time.
struct BlackjackTableShots : BlackjackTableOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(BlackjackTableShots, ThePlayGroupDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    // Only the lack of a window skips the test; once it is open, a failed draw is a failure.
    if (!window.open("blackjack", error))
        GTEST_SKIP() << "no window: " << error;
    enterAs(Game::BVAGame::playerType, 1);
    offerGame("hit,stand,double_down,insurance,split");
    probe.step(3);
    auto file = dir / (std::string("blackjack_table-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // Each button of the play group drawn on the screen with its caption.
    auto& bar = *table->m_buttons;
    const std::pair<const char*, std::shared_ptr<Game::Casino::BVGameButton>> group[] = {
        {"hit", bar.m_hit}, {"stand", bar.m_stand}, {"double", bar.m_double}, {"insurance", bar.m_insurance},
        {"split", bar.m_split}};
    // The name goes into each message, so a failure tells which of the five buttons is missing.
    for (const auto& [name, b] : group) {
        ASSERT_TRUE(b && b->node()) << name;
        EXPECT_TRUE(drawnOnScreen(scene, b->node(), name));
        auto caption = b->node()->componentInChildren<Platform::BVLabel>(true);
        // The caption must have text before it is searched for on the screen, as an empty one
        // would prove nothing.
        ASSERT_TRUE(caption && !caption->text().empty()) << name;
        EXPECT_TRUE(drawnText(scene, b->node(), caption->text())) << name;
    }
    enterAs(Game::BVAGame::watcherType, 0);
    probe.step(3);
    // A different file name keeps the seated picture, which the second draw would otherwise
    // replace.
    file = dir / (std::string("blackjack_table-watching-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Profiles, BlackjackTableShots,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
