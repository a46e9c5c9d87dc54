// The blackjack table's widgets over a real table model in the game views' scene: the action
// bar by the offers of my own seats and the records its presses send, the balance, chip,
// info and limits panels, and the bet timer's labels, strip and tick on the manual clock.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameButton.h"
#include "platform/media/BVAudio.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackButtons.h"
#include "games/blackjack/views/BVVBlackjackPanels.h"
#include "games/blackjack/views/BVVBlackjackTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;
using Game::Casino::BVGameButton;

// What the widgets send to the controller, as text.
class Sent : public Common::BVObject {
public:
    Sent() : BVObject("BlackjackSent") {}
    // Subscribes to the two outgoing events the tests check, turns and seat leaves. They share one
    // list, so a record's place in it shows the order of sending across both kinds.
    void listen()
    {
        eventSign(BVEB::eTurnSend, &Sent::on);
        eventSign(BVEB::ePlaceLeaveSend, &Sent::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        // An event without record data still leaves its name in the list, so an unexpected send
        // cannot go unnoticed in a comparison with an empty list.
        auto d = e->dataAs<Common::BVData>();
        records.push_back(d ? d->toString() : e->m_name);
    }
    std::vector<std::string> take()
    {
        // A moved-from vector holds unspecified contents, so clear() is what guarantees that the
        // next take() starts from nothing.
        auto out = std::move(records);
        records.clear();
        return out;
    }
    std::vector<std::string> records;
};

struct BlackjackViews : BVGameViewFixture {
    std::shared_ptr<BVMBlackjack> bj = std::make_shared<BVMBlackjack>();
    std::shared_ptr<Convention::BVMBlackjackConvention> options =
        std::make_shared<Convention::BVMBlackjackConvention>("blackjack_sixdeck");
    std::shared_ptr<BVVBlackjackTable> table;
    std::shared_ptr<Sent> sent = std::make_shared<Sent>();

    // The order matters: the convention gets its bet unit and is attached to the model before
    // seats, table view and chips are built from them. Seat 1 ends up as the tests' own seat
    // without a call to mine().
    BlackjackViews()
    {
        // Sets the bet unit in cents: 500 is 5.00 a unit, so the chip of 50 units is worth 50 *
        // 500 = 25000 cents. The money texts expected in the panel tests rest on this number.
        options->setBets(500);
        bj->m_convention = options;
        seatTable<BVMBlackjackPlace, BVMBlackjackPlace>(*this, *bj, {.seats = 3, .turnTime = 0, .gameTime = 0});
        table = mountTable<BVVBlackjackTable>(*this, bj);
        bj->coinsBuild(options->m_chipCount);
        sent->create();
        sent->listen();
    }
    // Members are destroyed after this body, so the table is left while the model, the view and
    // the listener still exist.
    ~BlackjackViews() override { leaveTable(*this, *bj); }

    BVMBlackjackPlace* seat(int32_t pid) const { return bj->seatAt(pid); }
    // Seat pid becomes mine too (one user holding several boxes).
    void mine(int32_t pid) { owner(pid, 100); }
    // Writes the same user to both places that hold an owner, the game seat and the table place
    // behind it, so the two cannot disagree about whose seat it is. Uid 100 makes the seat mine;
    // another uid makes it someone else's.
    void owner(int32_t pid, int32_t uid)
    {
        auto user = std::make_shared<Models::BVMUser>(uid);
        auto gu = std::make_shared<Game::BVMGameUser>(uid);
        gu->setUser(user);
        seat(pid)->setUser(gu);
        seat(pid)->m_place->m_user = user;
    }
    // Stores the offer on the seat first and then announces it, so a handler that reads the seat
    // sees the new list. Tests that assign m_actions directly skip the announcement on purpose:
    // the offer then exists but the bar has not been told.
    void offer(int32_t pid, const std::string& actions)
    {
        seat(pid)->m_actions = actions;
        bj->eventSend(BVEB::eTurnOfferMy, seat(pid)->shared_from_this());
    }
    // The state is written before the event goes out, because listeners given the model would
    // otherwise read the old state.
    void changeState(State s)
    {
        bj->m_state = s;
        bj->eventSend(BVEB::eChangeState, bj);
    }
    // Returns the node inactive so that a test can add components and fill in their fields first.
    // Callers then activate it, step the probe once and call create(), in that order.
    Platform::BVNodePtr holder(const std::string& name)
    {
        auto n = Views::BVVObject::createNode(gamePlace, name);
        n->setActive(false);
        return n;
    }
    std::shared_ptr<Platform::BVLabel> label(const Platform::BVNodePtr& parent, const std::string& name)
    {
        auto n = Views::BVVObject::createNode(parent, name);
        return n->addComponent<Platform::BVLabel>();
    }
};

// ---- The action bar

struct Bar {
    std::shared_ptr<BVVBlackjackButtons> bar;
    std::map<std::string, std::shared_ptr<BVGameButton>> buttons;
    std::map<std::string, std::shared_ptr<Platform::BVLabel>> captions;

    explicit Bar(BlackjackViews& f)
    {
        auto root = f.holder("Buttons");
        bar = root->addComponent<BVVBlackjackButtons>();
        // Runs parallel to names below: entry i of both must mean the same button, or presses and
        // captions are checked against the wrong one. The loop bound of 9 is the length of both
        // arrays, so a new button changes all three places.
        std::shared_ptr<BVGameButton>* fields[] = {&bar->m_repeat, &bar->m_clear,     &bar->m_deal,
                                                   &bar->m_hit,    &bar->m_stand,     &bar->m_double,
                                                   &bar->m_insurance, &bar->m_newGame, &bar->m_split};
        const char* names[] = {"repeat", "clear", "deal", "hit", "stand", "double", "insurance", "new_game", "split"};
        for (size_t i = 0; i < 9; ++i) {
            auto n = Views::BVVObject::createNode(root, names[i]);
            n->addComponent<Platform::BVImageGraphic>();
            n->addComponent<Platform::BVButton>();
            auto b = n->addComponent<BVGameButton>();
            captions[names[i]] = f.label(n, "Text");
            *fields[i] = b;
            buttons[names[i]] = b;
        }
        // By now each field of the bar points at a finished button, so activation, the first step
        // and create() find it fully wired.
        root->setActive(true);
        f.probe.step();
        bar->create(f.bj);
    }
    // Each button as "name" when shown, with "+" when it can be pressed, "-" when greyed.
    std::string shown() const
    {
        std::string out;
        // The text follows this fixed order, not the order in which buttons were shown, so
        // expected strings stay stable. Here new_game comes last, unlike in the arrays of the
        // constructor.
        for (const char* name : {"repeat", "clear", "deal", "hit", "stand", "double", "insurance", "split", "new_game"}) {
            auto& b = buttons.at(name);
            auto n = b->node();
            if (!n || !n->activeSelf())
                continue;
            // Joins the entries with single spaces and no leading one: hit and stand shown but
            // greyed give "hit- stand-", and no shown button gives an empty string.
            out += std::string(out.empty() ? "" : " ") + name + (b->isEnable() ? "+" : "-");
        }
        return out;
    }
};

TEST_F(BlackjackViews, TheBarFollowsTheStateAndMyOffers)
{
    Bar b(*this);
    EXPECT_EQ(b.shown(), "");
    // The expected caption goes through the same lookup and fallback text as a view would use, so
    // the check does not depend on the loaded language.
    EXPECT_EQ(b.captions["new_game"]->text(), table->localizable("blackjack.game.btn_new_game", "New game"));

    struct Case {
        const char* what;
        std::function<void()> act;
        std::string shown;
    };
    // The cases are one sequence on one bar, each starting from what the case before left, so they
    // cannot be reordered or run alone. For example, finish empties the bar after a game offer but
    // keeps new_game once that was offered, and the last case shows the enabled flags left by the
    // earlier bet offer.
    const std::vector<Case> cases{
        {"bet state", [&] { changeState(State::BVBlackjackStateBet); }, "repeat+ clear+ deal+"},
        // No round before: repeat shows but cannot be pressed.
        {"my bet offer", [&] { offer(1, "bet_add,deal"); }, "repeat- clear- deal+"},
        // Another user's offer is not for this bar.
        {"their offer", [&] { offer(2, "bet_add,clear_bet"); }, "repeat- clear- deal+"},
        {"game state", [&] { changeState(State::BVBlackjackStateGame); }, ""},
        {"my game offer", [&] { offer(1, "hit,stand,double_down"); }, "hit+ stand+ double+"},
        {"finish", [&] { changeState(State::BVBlackjackStateFinish); }, ""},
        {"new game offered", [&] { offer(1, "new_game"); }, "new_game+"},
        {"finish again", [&] { changeState(State::BVBlackjackStateFinish); }, "new_game+"},
        // A new round only shows the bet group; the next offer enables it.
        {"next bet", [&] { changeState(State::BVBlackjackStateBet); }, "repeat- clear- deal+"},
    };
    for (const auto& k : cases) {
        k.act();
        EXPECT_EQ(b.shown(), k.shown) << k.what;
    }
}

TEST_F(BlackjackViews, PressesSendForMyOwnSeatsOnly)
{
    Bar b(*this);
    // With seat 1 already mine, this and the next line make all three seats mine, so a press has
    // to choose among them by stake or offer rather than by owner.
    mine(2);
    mine(3);
    changeState(State::BVBlackjackStateBet);
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<void()> press;
        std::vector<std::string> records;
    };
    // Seat data carries over between cases: "clear" relies on the clear_bet offer that "repeat"
    // gave seat 1, and "hit" and "stand" rely on the offer seat 1 got in the split case. The
    // records are compared as exact text, so attribute order counts too: deal writes action first,
    // bet_add writes place first.
    const std::vector<Case> cases{
        // Three own seats, one without a stake: two deals, and the empty one is given up.
        {"deal",
         [&] {
             seat(1)->m_allBet = 10;
             seat(2)->m_allBet = 0;
             seat(3)->m_allBet = 20;
         },
         [&] { b.bar->deal(); },
         {"<turn action=\"deal\" place=\"1\"/>", "<place id=\"2\"/>", "<turn action=\"deal\" place=\"3\"/>"}},
        // Repeating onto a seat that holds a stake clears it first; last round's stakes go back.
        {"repeat",
         [&] {
             // Last round's stakes are listed by seat, starting with seat 1: 6 units for seat 1,
             // none for seat 2 and 4 for seat 3. Seat 2's zero must give no record.
             bj->m_prevBets = {6, 0, 4};
             bj->m_prevAllBets = 10;
             // Seat 1 still holds the stake of 10 from the deal case, which is why a clear_bet is
             // expected before its bet_add.
             seat(1)->m_actions = "bet_add,clear_bet";
             seat(2)->m_actions = "";
             seat(3)->m_actions = "bet_add";
             // Takes away the 20 left from the deal case, so seat 3 is empty and its bet_add goes
             // out without a clear before it.
             seat(3)->m_allBet = 0;
         },
         [&] { b.bar->repeatBets(); },
         {"<turn place=\"1\" action=\"clear_bet\"/>", "<turn place=\"1\" coins=\"6\" action=\"bet_add\"/>",
          "<turn place=\"3\" coins=\"4\" action=\"bet_add\"/>"}},
        {"no repeat without a round", [&] { bj->m_prevAllBets = 0; }, [&] { b.bar->repeatBets(); }, {}},
        {"clear", [&] { seat(3)->m_actions = "clear_bet"; }, [&] { b.bar->clearBets(); },
         {"<turn place=\"1\" action=\"clear_bet\"/>", "<turn place=\"3\" action=\"clear_bet\"/>"}},
        {"split on seat 2 only",
         [&] {
             changeState(State::BVBlackjackStateGame);
             seat(1)->m_actions = "hit,stand";
             seat(2)->m_actions = "split,stand";
             seat(3)->m_actions = "";
         },
         [&] { b.bar->split(); }, {"<turn action=\"split\" place=\"2\"/>"}},
        // Hit goes for every seat that offers it; stand for the first.
        {"hit", [&] { seat(2)->m_actions = "hit"; }, [&] { b.bar->hit(); },
         {"<turn action=\"hit\" place=\"1\"/>", "<turn action=\"hit\" place=\"2\"/>"}},
        {"stand", [] {}, [&] { b.bar->stand(); }, {"<turn action=\"stand\" place=\"1\"/>"}},
        // Another user's seat is never played from this bar.
        {"not theirs",
         [&] {
             // Emptying all offers before seat 3 changes hands leaves the other user's seat as the
             // one place with something to play. A record sent by any of the six presses would
             // therefore have to come from that seat.
             for (int32_t pid : {1, 2, 3})
                 seat(pid)->m_actions = "";
             owner(3, 200);
             seat(3)->m_actions = "hit,stand,double_down,insurance,split,new_game";
         },
         [&] {
             b.bar->hit();
             b.bar->stand();
             b.bar->doubleDown();
             b.bar->insurance();
             b.bar->split();
             b.bar->newGame();
         },
         {}},
    };
    for (const auto& k : cases) {
        k.setup();
        // Drops whatever the setup or an earlier case sent, so that the comparison below sees the
        // records of this press alone.
        sent->take();
        k.press();
        EXPECT_EQ(sent->take(), k.records) << k.what;
    }
}

TEST_F(BlackjackViews, APressDisablesTheBarAndARefusalGivesItBack)
{
    Bar b(*this);
    mine(2);
    changeState(State::BVBlackjackStateGame);
    offer(1, "hit,stand");
    // Set without an event, so the bar does not show double yet. It appears after the refusal,
    // which shows that the bar then reads the seats again instead of bringing back its former
    // look.
    seat(2)->m_actions = "double_down";
    b.bar->hit();
    EXPECT_EQ(b.shown(), "hit- stand-");
    // Restored from all my seats' offers, not only the one that pressed.
    bj->eventSend(BVEB::eErrorTurn, std::make_shared<BVBlackjackValue>(7001053));
    EXPECT_EQ(b.shown(), "hit+ stand+ double+");
    b.bar->retire(false);
    // While the bar is live, this state would replace the game buttons with the bet group. The
    // unchanged text shows that it stopped following the table after retire(false).
    changeState(State::BVBlackjackStateBet);
    EXPECT_EQ(b.shown(), "hit+ stand+ double+");
}

// ---- Panels

TEST_F(BlackjackViews, PanelsShowMoneyInTheTablesUnits)
{
    auto root = holder("Panels");
    auto balance = root->addComponent<BVVBlackjackBalance>();
    balance->m_txtBalance = label(root, "Balance");
    auto info = Views::BVVObject::createNode(root, "Info")->addComponent<BVVBlackjackInfo>();
    info->m_txt = label(info->node(), "Text");
    struct Chip {
        int32_t id;
        std::string text;
    };
    std::vector<std::shared_ptr<BVVBlackjackCoin>> chips;
    // Id 0 is the removal selector; ids 1, 4 and 5 are the chips of 2, 50 and 100 units.
    for (int32_t id : {0, 1, 4, 5}) {
        auto c = Views::BVVObject::createNode(root, "Chip" + std::to_string(id))->addComponent<BVVBlackjackCoin>();
        c->m_id = id;
        c->m_txt = label(c->node(), "Text");
        // A visible placeholder tells a label that create() left alone from one it wrote to: the
        // removal selector must still read "-" afterwards.
        c->m_txt->setText("-");
        chips.push_back(c);
    }
    root->setActive(true);
    probe.step();
    balance->create();
    info->create(bj);
    for (auto& c : chips)
        c->create(bj);

    // Chips of 2, 10, 20, 50 and 100 units at 5.00 a unit; the removal selector shows none.
    std::vector<std::string> texts;
    for (auto& c : chips)
        texts.push_back(c->m_txt->text());
    // Units times 5.00: 2 gives 10, 50 gives 250 and 100 gives 500, printed without decimals.
    EXPECT_EQ(texts, (std::vector<std::string>{"-", "10", "250", "500"}));
    chips[2]->onChangeCoin(true);
    EXPECT_EQ(bj->coinsCurrent(), 50);
    EXPECT_EQ(bj->coinCurrentInCents(), 25000);
    chips[0]->onSelectClear(true);
    EXPECT_TRUE(bj->m_isDelPosition);
    // Picking a chip must also end removal mode, since the flag was switched on just above by the
    // selector.
    chips[1]->onChangeCoin(true);
    EXPECT_FALSE(bj->m_isDelPosition);

    EXPECT_EQ(balance->m_txtBalance->text(), "");
    bj->eventSend(BVEB::eBalanceGame, std::make_shared<BVBlackjackValue>(-1));
    EXPECT_EQ(balance->m_txtBalance->text(), "10,000");
    // The amount shown comes from the host's money, not from the event: both events carry -1, yet
    // the text changes. A negative amount leaves the label empty.
    gameHost->money = -5;
    bj->eventSend(BVEB::eBalanceGame, std::make_shared<BVBlackjackValue>(-1));
    EXPECT_EQ(balance->m_txtBalance->text(), "");

    const std::string bet = table->localizable("blackjack.game.log_yourbet");
    // Zero is printed with decimals as "0.00", while whole sums such as 150 below have none.
    EXPECT_EQ(info->m_txt->text(), bet + ": 0.00\n");
    // 30 units at 5.00 make the expected 150. If seat 2's 50 units were counted as well, the panel
    // would show 400.
    seat(1)->m_allBet = 30;
    seat(2)->m_allBet = 50; // not mine
    bj->eventSend(BVEB::eBetAdd, std::make_shared<BVBlackjackValue>(1));
    EXPECT_EQ(info->m_txt->text(), bet + ": 150\n");
    bj->m_state = State::BVBlackjackStateGame;
    // The value is the seat whose turn it is. Seat 2 is not mine, so the turn line must stay away
    // until the same event names seat 1.
    bj->eventSend(BVEB::eTurnOfferGame, std::make_shared<BVBlackjackValue>(2));
    EXPECT_EQ(info->m_txt->text(), bet + ": 150\n");
    bj->eventSend(BVEB::eTurnOfferGame, std::make_shared<BVBlackjackValue>(1));
    EXPECT_EQ(info->m_txt->text(), bet + ": 150\n" + table->localizable("blackjack.game.log_yourturn"));
    // 60 units at 5.00 are 300. The win line takes the place of the turn line and the bet line
    // stays.
    seat(1)->m_win = 60;
    bj->eventSend(BVEB::eShowWinForPlacesStart);
    EXPECT_EQ(info->m_txt->text(),
              bet + ": 150\n" + table->localizable("blackjack.game.log_yourwin") + ": " + "300");
}

TEST_F(BlackjackViews, TheLimitsAreTheSmallestAndLargestChip)
{
    auto root = holder("Limits");
    auto limits = root->addComponent<BVVBlackjackMinMax>();
    limits->m_min = label(root, "Min");
    limits->m_max = label(root, "Max");
    auto message = Views::BVVObject::createNode(root, "Message")->addComponent<BVVBlackjackMessage>();
    message->m_mesage = label(message->node(), "Text");
    root->setActive(true);
    probe.step();
    limits->create(bj);
    // Chips of 2 and 100 units at 5.00: 10 and 500 in whole money.
    EXPECT_EQ(limits->m_min->text(), "10");
    EXPECT_EQ(limits->m_max->text(), "500");
    // The argument is in cents: 50000 prints as 500, and 250000000, which is 2,500,000 in whole
    // money, is shortened to 2.5M.
    message->setTextMax(50000);
    EXPECT_EQ(message->m_mesage->text(), table->localizable("blackjack.game.limit_max") + " 500");
    message->setTextMax(250000000);
    EXPECT_EQ(message->m_mesage->text(), table->localizable("blackjack.game.limit_max") + " 2.5M");
    message->setTextNoMoney();
    EXPECT_EQ(message->m_mesage->text(), table->localizable("blackjack.game.nomoney"));
}

TEST_F(BlackjackViews, EachTurnMadePlaysItsSounds)
{
    auto now = std::make_shared<Platform::BVRecordingAudioSource>();
    auto later = std::make_shared<Platform::BVRecordingAudioSource>();
    auto n = holder("Audio");
    auto audio = n->addComponent<Game::Casino::BlackjackAudioManager>();
    n->setActive(true);
    probe.step();
    // Stops the test here if the shared instance is not this manager, because the recorders below
    // are attached to this object and would otherwise hear nothing.
    ASSERT_EQ(Game::Casino::BlackjackAudioManager::instance(), audio);
    audio->m_audioSource = now;
    audio->m_audioSourceWithDelay = later;
    // Each clip is named by comparing the address of its field, so a recorded call such as "play
    // bet" shows which field was played.
    for (auto* clip : {&audio->m_bet, &audio->m_placeCard, &audio->m_placeCards, &audio->m_stand})
        *clip = Platform::BVAudioClip::make(clip == &audio->m_bet         ? "bet"
                                            : clip == &audio->m_placeCard ? "card"
                                            : clip == &audio->m_placeCards ? "cards"
                                                                           : "stand");
    struct Case {
        const char* turn;
        std::vector<std::string> now, later;
    };
    // Sounds of the stake or the decision go to the immediate source, those of dealt cards to the
    // second source half a second later. Double and split therefore use both, hit just the delayed
    // one, and surrender is silent.
    for (const auto& k : std::vector<Case>{{"action=\"bet_add\"", {"play bet"}, {}},
                                           {"action=\"clear_bet\"", {"play bet"}, {}},
                                           {"action=\"hit\" card=\"5\"", {}, {"playDelayed card 0.5"}},
                                           {"action=\"stand\"", {"play stand"}, {}},
                                           {"action=\"double_down\" card=\"7\"", {"play bet"}, {"playDelayed card 0.5"}},
                                           {"action=\"insurance\"", {"play bet"}, {}},
                                           {"action=\"split\"", {"play bet"}, {"playDelayed cards 0.5"}},
                                           {"action=\"surrender\"", {}, {}}}) {
        now->clearCalls();
        later->clearCalls();
        // The turn enters through the model as a place record for seat 1, so the whole path from a
        // received turn to the sound is exercised, not the audio manager by itself.
        bj->onTurnMake(Common::BVData::bvDataFromString("<place id=\"1\"><game all_bet=\"4\"/><turn " +
                                                         std::string(k.turn) + "/></place>"));
        EXPECT_EQ(now->calls(), k.now) << k.turn;
        EXPECT_EQ(later->calls(), k.later) << k.turn;
    }
}

// ---- Bet timer

TEST(BlackjackTimerLabels, MinutesAndSecondsAtTheThreeMarks)
{
    using Game::Casino::BVVCasinoTimer;
    struct Case {
        int32_t full;
        std::string full1, half, quarter;
    };
    // The marks use whole-number division: 30 / 4 gives 7, 59 / 2 gives 29 and 90 / 4 gives 22. A
    // part that is zero is left out, so 240 reads "4 m" and 30 has no minutes.
    for (const auto& k : std::vector<Case>{{30, "30 s", "15 s", "7 s"},
                                           {90, "1 m 30 s", "45 s", "22 s"},
                                           {240, "4 m", "2 m", "1 m"},
                                           {59, "59 s", "29 s", "14 s"},
                                           {60, "1 m", "30 s", "15 s"}}) {
        EXPECT_EQ(BVVCasinoTimer::scaleText(k.full, 1, "m", "s"), k.full1) << k.full;
        EXPECT_EQ(BVVCasinoTimer::scaleText(k.full, 2, "m", "s"), k.half) << k.full;
        EXPECT_EQ(BVVCasinoTimer::scaleText(k.full, 4, "m", "s"), k.quarter) << k.full;
    }
    // The ratio is the share of time already gone, from time left and full time: 7.5 left of 30
    // gives 1 - 0.25 = 0.75. More time left than the full time, as in 45 of 30, is held at 0
    // instead of going negative.
    EXPECT_FLOAT_EQ(BVVCasinoTimer::ratioFor(30, 30), 0.0f);
    EXPECT_FLOAT_EQ(BVVCasinoTimer::ratioFor(0, 30), 1.0f);
    EXPECT_FLOAT_EQ(BVVCasinoTimer::ratioFor(45, 30), 0.0f);
    EXPECT_FLOAT_EQ(BVVCasinoTimer::ratioFor(7.5, 30), 0.75f);
}

// Builds a timer with its strip and three labels under an inactive node and creates it on the
// model. State, times and options must be set before the rig is constructed, because the tests
// check the timer's first look straight after it.
struct TimerRig {
    std::shared_ptr<BVVBlackjackTimer> timer;
    Platform::BVNodePtr strip;
    explicit TimerRig(BlackjackViews& f)
    {
        auto root = f.holder("Timer");
        timer = root->addComponent<BVVBlackjackTimer>();
        strip = Views::BVVObject::createNode(root, "Strip");
        strip->transform().setSizeDelta({200.0f, 10.0f});
        // With the pivot in the middle, a change of width moves both edges unless the position is
        // corrected as well, which is what left() lets a test detect.
        strip->transform().setPivot({0.5f, 0.5f});
        timer->m_strip = strip;
        timer->m_text1 = f.label(root, "Full");
        timer->m_text2 = f.label(root, "Half");
        timer->m_text3 = f.label(root, "Quarter");
        root->setActive(true);
        f.probe.step();
        timer->create(f.bj);
    }
    // The left edge is the anchored x minus the part of the width left of the pivot. A strip 50
    // wide with pivot 0.5 at x = -75 has its left edge at -75 - 25 = -100.
    float left() const
    {
        const auto& t = strip->transform();
        return t.anchoredPosition().x - t.pivot().x * t.sizeDelta().x;
    }
};

TEST_F(BlackjackViews, TheTimerCountsRealTimeAndStandsStillInFinish)
{
    options->m_timeBet = 30;
    options->m_timeGame = 90;
    bj->m_state = State::BVBlackjackStateBet;
    bj->m_timerSpin = 30;
    TimerRig t(*this);
    // Taken while the strip has no width, so it marks the point from which the strip must grow.
    const float left = t.left();
    EXPECT_EQ(t.timer->m_text1->text(), "30 " + table->localizable("blackjack.game.sec"));
    EXPECT_FLOAT_EQ(t.strip->transform().sizeDelta().x, 0.0f);
    // A quarter of the betting time goes: a quarter of the strip, its left edge where it was.
    probe.step(75, 100);
    // 75 steps of 100 ms are 7.5 s, so 30 - 7.5 = 22.5 s remain. The tolerance allows about two
    // steps of difference.
    EXPECT_NEAR(t.timer->m_timeCurrent, 22.5f, 0.21f);
    // 7.5 of 30 s on a strip 200 wide gives 50. The tolerance matches the one for time: 0.21 s is
    // 0.21 / 30 * 200 = 1.4 of width.
    EXPECT_NEAR(t.strip->transform().sizeDelta().x, 50.0f, 1.5f);
    EXPECT_NEAR(t.left(), left, 0.01f);
    // The round: the seat's round time counts down, labels of the round's full time.
    bj->m_state = State::BVBlackjackStateGame;
    bj->eventSend(BVEB::eChangeState, bj);
    EXPECT_EQ(t.timer->m_timeFull, 90);
    // The round lasts 90 s, which has a minutes part, so the minute unit has to appear; the 30 s
    // betting label had none.
    EXPECT_NE(t.timer->m_text1->text().find(table->localizable("blackjack.game.min")), std::string::npos);
    // Finish freezes it.
    bj->m_state = State::BVBlackjackStateFinish;
    bj->eventSend(BVEB::eChangeState, bj);
    const float frozen = t.timer->m_timeCurrent;
    probe.step(30, 100);
    EXPECT_FLOAT_EQ(t.timer->m_timeCurrent, frozen);
    EXPECT_FLOAT_EQ(t.strip->transform().sizeDelta().x, 0.0f);
    // The next phase counts from its own time.
    bj->m_state = State::BVBlackjackStateBet;
    // Less than the full 30 s of betting, so the check below can tell a count that starts from the
    // table's remaining time from one that starts at the full time.
    bj->m_timerSpin = 20;
    bj->eventSend(BVEB::eChangeState, bj);
    EXPECT_FLOAT_EQ(t.timer->m_timeCurrent, 20.0f);
    probe.step(10, 100);
    EXPECT_NEAR(t.timer->m_timeCurrent, 19.0f, 0.21f);
}

TEST_F(BlackjackViews, AOnePlayerTableShowsNoTimer)
{
    options->m_onePlay = 1;
    bj->m_state = State::BVBlackjackStateBet;
    // Time is left on the table, so the zero and the empty label below result from the one-player
    // option and not from a timer with nothing to count.
    bj->m_timerSpin = 30;
    TimerRig t(*this);
    EXPECT_FALSE(t.timer->isShow());
    // Sends the event that restarts the count in the test above; here neither it nor the two
    // seconds that follow may start one.
    bj->eventSend(BVEB::eChangeState, bj);
    probe.step(20, 100);
    EXPECT_FLOAT_EQ(t.timer->m_timeCurrent, 0.0f);
    EXPECT_EQ(t.timer->m_text1->text(), "");
}

} // namespace
} // namespace BV::Test
