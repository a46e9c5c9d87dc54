// The side and progress views of the match-3 window, each by its table of cases: the balance's
// win clip, the popup, the pay table, the sounds and their stored switch, the titles, the
// flying scores, the boosters, the multiplier bar, the rating bar and the points progress.
#include "tests/games/match3/window/BVMatch3WindowFixture.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "ui/style/BVVKit.h"

#include <cmath>

namespace BV::Test::Match3Window {
namespace {

using C = BVMMatch3Combination;

// The id selects the multiplier: 0 is 1.0, 1 is 1.25 and 4 is 2.0; from there five ids make one
// whole, so 9 is 3.0, 10 is 3.2 and 19 is 5.0. The cells are added in the order given.
C comb(int32_t id, C::TYPE type, std::initializer_list<int32_t> coords)
{
    C c(id, type, false, false);
    for (int32_t at : coords)
        c.coordAdd(at);
    return c;
}

// The constructor opens the window, so each test body begins with the bets shown and no round
// started.
struct Match3WindowViews : ::testing::Test, Match3WindowClient {
    Match3WindowViews() { open(); }
    // Views hear the event through the bus as they would in play; the frame after it lets them act
    // before the test looks.
    void send(const char* name, Common::BVObjectPtr data = nullptr)
    {
        bus->eventSend(controller, name, data);
        frames(1);
    }
    void sendComb(const C& c) { send(BVEM::eAnimCombStart, BVMatch3Value::ofCombination(c)); }
    // The round's score as the engine keeps it.
    void score(int32_t points, int32_t steps = 5)
    {
        window->model()->initParam(controller->price(), steps, points, std::nullopt, std::nullopt, std::nullopt);
    }
    // Finds a view by its type anywhere in the window's tree, including panels that are opened
    // later, such as the pay table.
    template <class T>
    std::shared_ptr<T> view() const
    {
        return root->componentInChildren<T>(true);
    }
    // The log of events is not cleared between cases, so tests take the count first and expect it
    // to grow by one.
    int32_t seenCount(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(seen.begin(), seen.end(), name));
    }
    // A reference, so that a test can empty the list and then see just the clips of its next
    // event.
    std::vector<std::string>& played() { return window->sounds()->played; }
};

// The clip depends on the score in the engine, not on the sum added. In slots_m3goldbag 100 points
// give the small clip and 200 the big one, while 99 give none. In slots_m3dragon even 0 points
// give the small clip.
TEST_F(Match3WindowViews, TheBalanceAnimatesOnlyForAWin)
{
    struct Case {
        const char* handle;
        int32_t score;
        const char* clip;
    };
    for (const Case& c : std::vector<Case>{
             {"slots_m3goldbag", 99, ""},
             {"slots_m3goldbag", 100, "small"},
             {"slots_m3goldbag", 199, "small"},
             {"slots_m3goldbag", 200, "big"},
             {"slots_m3dragon", 0, "small"},
             {"slots_m3dragon", 250, "big"},
         }) {
        Match3WindowClient client(c.handle);
        client.open();
        client.window->model()->initParam(client.controller->price(), 5, c.score, std::nullopt, std::nullopt,
                                          std::nullopt);
        // Puts a known 100 on the screen without a clip; the next event then has an old value to
        // keep and a new one to reach.
        client.bus->eventSend(client.controller, BVEM::eBalanceNoAnim, BVMatch3Value::ofNumber(100));
        client.frames(1);
        ASSERT_EQ(client.text("SafeArea/Top/BalanceBox/Balance"), "100");
        client.bus->eventSend(client.controller, BVEM::eBalancePlus, BVMatch3Value::ofNumber(12345));
        client.frames(1);
        auto balance = client.root->componentInChildren<BVVMatch3Balance>(true);
        EXPECT_EQ(balance->lastClip(), c.clip) << c.handle << " " << c.score;
        EXPECT_EQ(balance->prevBalance(), 100);
        // While a clip runs the old 100 stays; without one the new balance is shown at once. Two
        // seconds later both kinds show 12,345.
        EXPECT_EQ(client.text("SafeArea/Top/BalanceBox/Balance"), std::string(c.clip).empty() ? "12,345" : "100")
            << c.handle << " " << c.score;
        client.seconds(2);
        EXPECT_EQ(client.text("SafeArea/Top/BalanceBox/Balance"), "12,345") << c.handle << " " << c.score;
    }
}

TEST_F(Match3WindowViews, APopupReplacesTheOneShownAndRestartsItsDelay)
{
    popup->showMessage("first", 3.5);
    seconds(2);
    popup->showMessage("second", 3.5);
    // Four seconds after the first message, past its 3.5 s, the second must still be there: it has
    // used only 2 s of its own. Another 1.6 s brings it to 3.6 s and it is gone.
    seconds(2);
    EXPECT_EQ(popupText(), "second");
    seconds(1.6);
    EXPECT_EQ(popupText(), "");
    popup->betRating(25000);
    EXPECT_EQ(popupText(), "This bet opens at the rating 25000");
    popup->notMoney();
    EXPECT_EQ(popupText(), "Not enough money for this bet");
}

TEST_F(Match3WindowViews, ThePayTableFollowsTheBet)
{
    auto pay = view<BVVMatch3PayTable>();
    ASSERT_EQ(pay->m_combs.size(), 8u);
    const auto& scoring = window->model()->scoring();
    // betSet counts from 0, unlike coinId: 0 is the first bet with price 0.5, and 1 is the second
    // with price 2.
    for (int32_t coin : {0, 2, 4}) {
        window->betSet(coin);
        const float price = controller->price();
        for (int32_t i = 0; i < 8; ++i) {
            const auto type = static_cast<C::TYPE>(i + 2);
            EXPECT_EQ(pay->m_combs[static_cast<size_t>(i)]->text(),
                      BVWMatch3::points(static_cast<float>(scoring.scoreOf(type)) * price, true))
                << coin << " " << i;
        }
    }
    // Price 0.5: the triplet's 2 points pay 1.
    window->betSet(0);
    EXPECT_EQ(pay->m_combs[0]->text(), "1");
    press("SafeArea/Controls/PayTableButton");
    EXPECT_TRUE(pay->node()->activeSelf());
    press("SafeArea/PayTable/Panel/Close");
    EXPECT_FALSE(pay->node()->activeSelf());
}

TEST_F(Match3WindowViews, CombinationSoundsByKindAndMultiplier)
{
    struct Case {
        C combination;
        const char* clip; // "" for silence
    };
    // A swap begins a move, from which the numbered clips are counted.
    send(BVEM::eModelSwap);
    // The rows form one move and depend on their order. Each combination with a fractional
    // multiplier takes the next of comb1 to comb5, and the last clip repeats. Whole multipliers do
    // not use up a number: after comb2 come multi2 and multi3, and then comb3. Bomb, lightning and
    // line have clips of their own whatever the multiplier.
    for (const Case& c : std::vector<Case>{
             {comb(0, C::TRIPLET, {0, 1, 2}), ""},        // 1.0: a whole multiplier without a clip
             {comb(1, C::TRIPLET, {0, 1, 2}), "comb1"},   // 1.25
             {comb(2, C::QUARTET, {0, 1, 2, 3}), "comb2"}, // 1.5
             {comb(4, C::TRIPLET, {0, 1, 2}), "multi2"},
             {comb(9, C::TRIPLET, {0, 1, 2}), "multi3"},
             {comb(3, C::TRIPLET, {0, 1, 2}), "comb3"},
             {comb(5, C::TRIPLET, {0, 1, 2}), "comb4"},
             {comb(6, C::TRIPLET, {0, 1, 2}), "comb5"},
             {comb(7, C::TRIPLET, {0, 1, 2}), "comb5"}, // beyond the clips: the last one
             {comb(3, C::BOMB, {8, 9}), "explosion"},
             {comb(3, C::LIGHTNING, {8, 30}), "lightning"},
             {comb(3, C::HOR_LINE, {7, 8, 9}), "line"},
         }) {
        played().clear();
        sendComb(c.combination);
        const std::vector<std::string> want = std::string(c.clip).empty() ? std::vector<std::string>{}
                                                                           : std::vector<std::string>{c.clip};
        EXPECT_EQ(played(), want) << c.combination.toString();
    }
    send(BVEM::eModelSwap); // a new move starts the combination clips again
    played().clear();
    sendComb(comb(1, C::TRIPLET, {0, 1, 2}));
    EXPECT_EQ(played(), std::vector<std::string>{"comb1"});
}

TEST_F(Match3WindowViews, TheSoundSwitchIsStoredForTheNextWindow)
{
    auto folder = Platform::BVPlatform::current()->dataFolder();
    // The test rests on an empty start: no switch file exists yet, and a missing file means sound
    // on.
    EXPECT_FALSE(folder->fileExists(BVVMatch3Sounds::kSwitchFile));
    EXPECT_TRUE(window->sounds()->isOn()); // no file: on
    press("SafeArea/Top/Sound");
    EXPECT_FALSE(window->sounds()->isOn());
    // The file is written by the press itself, not when the window closes, and holds the single
    // character 0.
    auto bytes = folder->read(BVVMatch3Sounds::kSwitchFile);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "0");
    played().clear();
    send(BVEM::eAnimGamewin);
    EXPECT_TRUE(played().empty());

    // The next window of this client reads the switch back.
    auto next = BVWMatch3::registerTemplate()->build();
    scene.root()->addChild(next);
    // The second window shares the first one's controller and scene, so what it knows of the
    // switch can come from the stored file.
    next->component<BVWMatch3>()->initWith(controller.get(), controller);
    frames(2);
    EXPECT_FALSE(next->component<BVWMatch3>()->sounds()->isOn());
    // Taken away here, with a frame to finish it, so that the fixture ends with its own window
    // alone.
    next->destroy();
    frames(1);
}

TEST_F(Match3WindowViews, ProgressTitlesAndEndTitles)
{
    auto titles = view<BVVMatch3Title>();
    struct Multi {
        int32_t value;
        const char* title; // "" when none shows
        const char* clip;
    };
    // 4, 5 and 6 have a title, and the title for 6 has no clip. Other values show nothing.
    for (const Multi& c : std::vector<Multi>{{4, "Excellent", "excellent"},
                                             {5, "Fantastic", "fantastic"},
                                             {6, "Superb", ""},
                                             {3, "", ""},
                                             {8, "", ""}}) {
        played().clear();
        const int32_t before = seenCount(BVEM::eAnimProgressMultiEnd);
        send(BVEM::eAnimProgressMulti, BVMatch3Value::ofNumber(c.value));
        auto shown = titles->current();
        EXPECT_EQ(shown ? shown->name() : "", c.title) << c.value;
        EXPECT_EQ(played(), std::string(c.clip).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clip})
            << c.value;
        if (std::string(c.title).empty()) {
            // With no title to wait for, the end is announced at once, so whatever waits for it is
            // not held up.
            EXPECT_EQ(seenCount(BVEM::eAnimProgressMultiEnd), before + 1) << c.value;
        }
        seconds(1.5);
        // One end for each request: it comes when the title has gone, and the case without a title
        // must not send a second one.
        EXPECT_EQ(seenCount(BVEM::eAnimProgressMultiEnd), before + 1) << c.value;
        EXPECT_FALSE(titles->current()) << c.value;
    }

    struct End {
        const char* handle;
        int32_t score;
        const char* title;
        const char* clip;
    };
    // The steps are at 100, 200 and 300 points. slots_m3dragon shows no title below 200, neither
    // for a small win nor for a loss, as the row with 100 points tells.
    for (const End& c : std::vector<End>{{"slots_m3goldbag", 99, "GameOver", "game_over"},
                                         {"slots_m3goldbag", 100, "YouWin", "win1"},
                                         {"slots_m3goldbag", 200, "BigWin", "win2"},
                                         {"slots_m3goldbag", 300, "MegaWin", "win3"},
                                         {"slots_m3dragon", 100, "", ""},
                                         {"slots_m3dragon", 200, "BigWin", "win2"}}) {
        Match3WindowClient client(c.handle);
        client.open();
        client.window->model()->initParam(client.controller->price(), 0, c.score, std::nullopt, std::nullopt,
                                          std::nullopt);
        auto t = client.root->componentInChildren<BVVMatch3Title>(true);
        client.window->sounds()->played.clear();
        client.bus->eventSend(client.controller, BVEM::eAnimTurnEnd, BVMatch3Value::ofNumber(0));
        // The title is read a little after the end of the turn, still well before it goes; the 3 s
        // below cover the rest of its time.
        client.seconds(0.4);
        auto shown = t->current();
        EXPECT_EQ(shown ? shown->name() : "", c.title) << c.handle << " " << c.score;
        EXPECT_EQ(client.window->sounds()->played,
                  std::string(c.clip).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clip})
            << c.handle << " " << c.score;
        client.seconds(3);
        const auto ends = std::count(client.seen.begin(), client.seen.end(), BVEM::eTitleShowEnd);
        // Where no title was shown no end is sent, unlike the multiplier titles above, which
        // announce their end in either case.
        EXPECT_EQ(ends, std::string(c.title).empty() ? 0 : 1) << c.handle << " " << c.score;
    }
}

TEST_F(Match3WindowViews, FlyingScoresSitOverTheirCombinationAndGo)
{
    auto scores = view<BVVMatch3Score>();
    window->betSet(1); // price 2, which the round's engine takes at its start
    answerStart();
    struct Case {
        C combination;
        float x, y;
        std::string text;
    };
    // A cell is 40 wide and y grows downwards as a negative number. The places work out with rows
    // of seven cells, so 8 is (1,1) and 16 is (2,2). The triplet lands at (100, -35). The bomb
    // sits under its first cell at (60, -90), and the lightning between its first two cells at
    // (80, -95). The texts are points times price 2: the triplet's 2 points give 4.
    for (const Case& c : std::vector<Case>{
             // cells (1,0), (2,0), (3,0): between the first and the last.
             {comb(0, C::TRIPLET, {3, 1, 2}), (1 + 3 + 1) * 0.5f * 40.0f, -(0 + 0 + 1.75f) * 0.5f * 40.0f, "4"},
             {comb(0, C::BOMB, {8, 9, 10}), (1 + 0.5f) * 40.0f, -(1 + 1.25f) * 40.0f, "16"},
             {comb(0, C::LIGHTNING, {8, 16, 24}), (1 + 2 + 1) * 0.5f * 40.0f, -(1 + 2 + 1.75f) * 0.5f * 40.0f, "8"},
         }) {
        const int32_t before = seenCount(BVEM::eAnimCombScoreEnd);
        sendComb(c.combination);
        auto labels = scores->labels();
        ASSERT_EQ(labels.size(), 1u) << c.text;
        const auto pos = labels[0]->transform().anchoredPosition();
        // Where it starts (a frame of its rise has gone).
        EXPECT_NEAR(pos.x, c.x, 0.01) << c.text;
        // The wider tolerance is for the label's rise during the one frame that has run; x does
        // not move.
        EXPECT_NEAR(pos.y, c.y, 0.5) << c.text;
        EXPECT_EQ(labels[0]->component<Platform::BVLabel>()->text(), c.text);
        // By 0.7 s the label has removed itself and reported its end exactly once.
        seconds(0.7);
        EXPECT_TRUE(scores->labels().empty()) << c.text;
        EXPECT_EQ(seenCount(BVEM::eAnimCombScoreEnd), before + 1) << c.text;
    }
    // The text is read as red, green, blue: FF is 1.0, 80 is 128 of 255, and 00 is 0.
    EXPECT_EQ(BVVMatch3Score::colorConvert("0xFF8000").r, 1.0f);
    EXPECT_FLOAT_EQ(BVVMatch3Score::colorConvert("0xFF8000").g, 128.0f / 255.0f);
    EXPECT_EQ(BVVMatch3Score::colorConvert("0xFF8000").b, 0.0f);
    // A combination worth nothing shows nothing.
    sendComb(comb(0, C::ONE_CELL, {3}));
    EXPECT_TRUE(scores->labels().empty());
}

TEST_F(Match3WindowViews, BoostersOpenByTheirCounts)
{
    // The window of this game has no booster panel, so the test builds one from its parts and
    // hangs it in the window, where it can reach the engine's counts.
    auto n = Views::Kit::part(root->find("SafeArea"), "Boosters");
    auto boosters = n->addComponent<BVVMatch3Boosters>();
    for (int32_t i = 0; i < 6; ++i) {
        auto t = Views::Kit::part(n, "Booster" + std::to_string(i));
        // The arrays count from 0 and the boosters from 1: slot 0 holds booster 1, which is
        // CellDell.
        boosters->m_images[static_cast<size_t>(i)] = Views::Kit::image(t, "match3_badge");
        boosters->m_toggles[static_cast<size_t>(i)] = t->addComponent<Platform::BVToggle>();
        Views::Kit::label(Views::Kit::part(t, "Label"));
    }
    // One CellDell opens booster 1; the other five have no count and stay closed.
    window->model()->boosterCountSet(BVMMatch3Model::CellDell, 1);
    frames(2);
    EXPECT_TRUE(boosters->isEnabled(1));
    for (int32_t id = 2; id <= 6; ++id) {
        EXPECT_FALSE(boosters->isEnabled(id)) << id;
    }
    // Both toggles are put on without notifying, so no handler sorts them out. The answer must be
    // booster 1, the one that can be used.
    boosters->m_toggles[1]->setIsOnWithoutNotify(true);
    boosters->m_toggles[0]->setIsOnWithoutNotify(true);
    EXPECT_EQ(boosters->toggleOn(), 1);
    // The count falls first and boosterUse() then brings the panel up to date: the picture goes
    // dark, and booster 1 no longer counts as chosen although the test never put its toggle off.
    window->model()->boosterCountSet(BVMMatch3Model::CellDell, 0);
    boosters->boosterUse(BVMMatch3Model::CellDell);
    EXPECT_FALSE(boosters->isEnabled(1));
    EXPECT_EQ(boosters->m_images[0]->color().r, 0.0f);
    EXPECT_EQ(boosters->toggleOn(), 0);
}

TEST_F(Match3WindowViews, TheFieldFindsItsWindowAsItsHost)
{
    // Walks up from the field to the nearest ancestor with a component that offers the host
    // interface. The field depends on its window being above it in the tree, as no pointer is
    // handed over here.
    IBVVMatch3FieldHost* host = nullptr;
    for (auto p = field->node()->parent(); p && !host; p = p->parent())
        for (auto& c : p->components())
            if (!host)
                host = dynamic_cast<IBVVMatch3FieldHost*>(c.get());
    ASSERT_TRUE(host);
    EXPECT_EQ(host->match3Window(), window.get());
    EXPECT_EQ(host->match3Model(), window->model());
    EXPECT_EQ(host->match3Controller(), controller.get());
    EXPECT_EQ(host->boosterOn(), 0); // no booster panel
    played().clear();
    // The field's names are turned into clip names, such as fallLong into fall_long. Seven names
    // go in and six clips come out: an unknown name is silent.
    for (const char* name : {"swap", "unswap", "fall", "fallLong", "fallEnd", "fallAll", "unknown"})
        host->playSound(name);
    EXPECT_EQ(played(), (std::vector<std::string>{"swap", "unswap", "fall", "fall_long", "fall_end", "fall_all"}));
}

TEST_F(Match3WindowViews, TheMultiplierBarFillsByQuartersAndPopsWholeValues)
{
    auto bar = view<BVVMatch3ProgressCorner>();
    struct Case {
        int32_t id;
        float fill;
        int32_t badge;
        bool pops;
    };
    // The fill is (multiplier − 1) / 4: 1.25 gives 0.0625, 3.0 gives 0.5, 3.2 gives 0.55 and 5.0
    // fills the bar. The badge is the whole part of the multiplier, and it pops just when the
    // multiplier is whole.
    for (const Case& c : std::vector<Case>{{1, 0.0625f, 1, false}, {9, 0.5f, 3, true}, {10, 0.55f, 3, false},
                                           {19, 1.0f, 5, true}}) {
        // The scale of the badge that is about to show, taken before the event so that a pop can
        // be told from a badge that is merely switched on.
        const float before = bar->m_multies[static_cast<size_t>(c.badge)]->transform().localScale().x;
        sendComb(comb(c.id, C::TRIPLET, {0, 1, 2}));
        EXPECT_NEAR(bar->m_scaler->transform().anchorMax().x, c.fill, 1e-5) << c.id;
        EXPECT_TRUE(bar->m_scaler->activeSelf()) << c.id;
        for (int32_t b = 1; b <= 5; ++b) {
            EXPECT_EQ(bar->m_multies[static_cast<size_t>(b)]->activeSelf(), b == c.badge) << c.id << " " << b;
        }
        // A pop starts from 0.2 at once.
        const float scale = bar->m_multies[static_cast<size_t>(c.badge)]->transform().localScale().x;
        EXPECT_EQ(scale < before - 0.1f, c.pops) << c.id << " scale " << before << " to " << scale;
        // Lets the pop end. The row for 3.2 uses the same badge 3 and needs it back at full size,
        // or its scale before the event would be wrong.
        seconds(0.5);
    }
    sendComb(comb(0, C::TRIPLET, {0, 1, 2})); // 1.0: the bar without its fill
    EXPECT_FALSE(bar->m_scaler->activeSelf());
    send(BVEM::eAnimProgressMultiEnd);
    for (int32_t b = 1; b <= 5; ++b) {
        EXPECT_FALSE(bar->m_multies[static_cast<size_t>(b)]->activeSelf());
    }
}

TEST_F(Match3WindowViews, TheRatingBarIsFullAtSixTenthsOfTheLimit)
{
    auto bar = view<BVVMatch3ProgressBet>();
    struct Case {
        double rating;
        bool anim;
        float fill;
        bool sound;
    };
    // Full is 0.6 × 100,000 = 60,000, so 30,000 is half. The rows run in order, each measured
    // against the rating left by the one before. A change of 0.4 is too small for a sound, 31,000
    // sounds, and 90,000 fills the bar with a sound. 95,000 is cut to the same full value, so
    // nothing changes and it is silent.
    for (const Case& c : std::vector<Case>{{30000.0, false, 0.5f, false},
                                           {30000.4, true, 0.5f, false},
                                           {31000.0, true, 31000.0f / 60000.0f, true},
                                           {90000.0, true, 1.0f, true},
                                           {95000.0, true, 1.0f, false}}) {
        played().clear();
        bar->scaleTo(c.rating, c.anim);
        // Read straight after the call, with no frame between: the bar has its new width at once
        // even when animated.
        EXPECT_NEAR(bar->m_scaler->transform().anchorMax().x, c.fill, 1e-5) << c.rating;
        EXPECT_EQ(!played().empty(), c.sound) << c.rating;
        seconds(0.6);
    }
    // The bar keeps the cut rating, not 95,000. The odd tail comes from 0.6 held as a float, which
    // is about 0.6000000238, times 100,000 in double.
    EXPECT_DOUBLE_EQ(bar->rating(), 60000.00238418579);
}

TEST_F(Match3WindowViews, ThePointsProgressReachesItsThreshold)
{
    struct Case {
        const char* handle;
        int32_t winAt; // points of money at which the game-win event comes
    };
    // At price 2 the win comes at 100 points in slots_m3goldbag, which is 200 of money, and at 200
    // points in slots_m3goldbag2, which is 400.
    for (const Case& c : std::vector<Case>{{"slots_m3goldbag", 200}, {"slots_m3goldbag2", 400}}) {
        Match3WindowClient client(c.handle, 100000000);
        client.open();
        client.window->betSet(1); // price 2
        client.window->model()->initParam(2.0f, 5, 1000, std::nullopt, std::nullopt, std::nullopt);
        auto progress = client.root->componentInChildren<BVVMatch3ProgressWin>(true);
        // Starts the count anew after the price and score are set. The 1,000 points given to the
        // engine do not show up: the text later reads 600, the sum of the combinations sent.
        progress->reset();
        const C triplet = comb(0, C::TRIPLET, {0, 1, 2}); // 2 points: 4 of money
        float shown = 0;
        int32_t wins = 0;
        while (shown < 600) {
            // No frame runs inside the loop, so the view has to add the points and send the win
            // during the event itself. Each triplet adds 4: the 50th reaches 200 and the 100th
            // reaches 400.
            client.bus->eventSend(client.controller, BVEM::eAnimCombStart, BVMatch3Value::ofCombination(triplet));
            shown += 4;
            const auto now = std::count(client.seen.begin(), client.seen.end(), BVEM::eAnimGamewin);
            if (now > wins) {
                EXPECT_EQ(shown, static_cast<float>(c.winAt)) << c.handle;
                wins = static_cast<int32_t>(now);
            }
            // The cursor lights at 200 in both games, so in slots_m3goldbag2 it is on long before
            // the win at 400.
            EXPECT_EQ(progress->m_animCursor->activeSelf(), shown >= 200) << c.handle << " " << shown;
        }
        // The points go on to 600, past the threshold, and the win must not be announced again.
        EXPECT_EQ(wins, 1) << c.handle;
        EXPECT_EQ(progress->m_txtPoints->text(), "600");
        // The end of the title closes the round for this view: the text is emptied, the sum
        // returns to 0 and the cursor goes off.
        client.bus->eventSend(client.controller, BVEM::eTitleShowEnd);
        EXPECT_EQ(progress->m_txtPoints->text(), "");
        EXPECT_EQ(progress->pointsShown(), 0.0f);
        EXPECT_FALSE(progress->m_animCursor->activeSelf());
    }
}

} // namespace
} // namespace BV::Test::Match3Window

namespace BV::Test::Match3Window {
namespace {

// The growing bar and the two corner bars, on nodes of their own.
TEST(Match3WindowBars, EachLayoutShowsTheMultiplier)
{
    // A plain client without a match-3 window: these bars need nothing but their nodes and are
    // driven by direct calls.
    BVKitClient client;
    auto make = [&](const std::string& name) {
        auto n = client.node(name);
        // The empty first entry makes the index equal to the badge's number, so badge 3 is at
        // index 3.
        std::vector<Platform::BVNodePtr> badges{nullptr};
        for (int32_t i = 1; i <= 5; ++i)
            badges.push_back(client.node("Multi" + std::to_string(i), n));
        return std::pair{n, badges};
    };
    auto [growNode, growBadges] = make("Grow");
    auto grow = growNode->addComponent<BVVMatch3Progress>();
    grow->m_multies = growBadges;
    grow->m_starter = client.node("Starter", growNode);
    grow->m_scaler = client.node("Scaler", growNode);
    grow->m_up = client.node("Up", growNode);
    // The cap's own place is the base for its later moves, so it is set before create() is called;
    // multiplier 2 leaves it at 30.
    grow->m_up->transform().setAnchoredPosition({30.0f, 0.0f});
    auto [vertNode, vertBadges] = make("Vert");
    auto vert = vertNode->addComponent<BVVMatch3ProgressVertCorner>();
    vert->m_multies = vertBadges;
    vert->m_scaler = client.node("Fill", vertNode);
    client.frames(1);
    // create() brings both bars to their empty look: nothing of the fill shows until the first
    // multiplier.
    grow->create();
    vert->create();
    EXPECT_FALSE(grow->m_starter->activeSelf());
    EXPECT_FALSE(vert->m_scaler->activeSelf());

    struct Case {
        float multi;
        float scale;  // the growing part's width scale
        float capX;   // the cap's place: 30 + (multi − 2) × 100
        float fill;   // the vertical bar's upper anchor
        int32_t badge;
    };
    // The width scale is the multiplier less 1. Above 5 a value counts as 5, so 7 gives the scale
    // 4, the cap at 30 + 3 × 100 = 330, a full vertical bar and badge 5.
    for (const Case& c : std::vector<Case>{{1.25f, 0.25f, 30.0f - 75.0f, 0.0625f, 1},
                                           {3.0f, 2.0f, 130.0f, 0.5f, 3},
                                           {7.0f, 4.0f, 330.0f, 1.0f, 5}}) {
        grow->animTo(c.multi);
        vert->animTo(c.multi);
        EXPECT_TRUE(grow->m_starter->activeSelf()) << c.multi;
        EXPECT_FLOAT_EQ(grow->m_scaler->transform().localScale().x, c.scale) << c.multi;
        EXPECT_FLOAT_EQ(grow->m_up->transform().anchoredPosition().x, c.capX) << c.multi;
        EXPECT_FLOAT_EQ(vert->m_scaler->transform().anchorMax().y, c.fill) << c.multi;
        // The vertical bar grows upwards only; its width stays whole.
        EXPECT_FLOAT_EQ(vert->m_scaler->transform().anchorMax().x, 1.0f) << c.multi;
        for (int32_t b = 1; b <= 5; ++b) {
            EXPECT_EQ(grow->m_multies[static_cast<size_t>(b)]->activeSelf(), b == c.badge) << c.multi << " " << b;
            EXPECT_EQ(vert->m_multies[static_cast<size_t>(b)]->activeSelf(), b == c.badge) << c.multi << " " << b;
        }
    }
    grow->animTo(0.5f); // below 1: hidden
    EXPECT_FALSE(grow->m_starter->activeSelf());
    EXPECT_FALSE(grow->m_up->activeSelf());
}

} // namespace
} // namespace BV::Test::Match3Window
