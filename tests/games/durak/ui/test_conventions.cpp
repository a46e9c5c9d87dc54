// The create-table and quick-play screens of Durak and Bura, driven through their templates as a
// person would (presses, typing) on a manual clock: the countdown, the settings they hand on,
// the password kept out of the settings file, the seat/deck consistency, the bet steppers, the
// low-balance question and the quick-play selection's resolution.
#include "tests/games/durak/ui/BVConventionFixture.h"

#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVConventionChoice.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/bura/BVVBuraConvention.h"
#include "games/bura/BVVBuraConventionTemplates.h"
#include "games/bura/BVVBuraQuickConvention.h"
#include "games/durak/BVMDurakConvention.h"
#include "games/durak/BVVDurakConvention.h"
#include "games/durak/BVVDurakConventionTemplates.h"
#include "games/durak/BVVDurakQuickConvention.h"

#include "core/BVCommon.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVControls.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace BV::Test {
namespace {

using namespace Game;
using Durak::BVVDurakConvention;
using Durak::BVVDurakConventionTemplates;
using Durak::BVVDurakQuickConvention;
using Durak::Convention::BVMDurakConvention;
using Bura::BVMBuraConvention;
using Bura::BVVBuraConvention;
using Bura::BVVBuraConventionTemplates;
using Bura::BVVBuraQuickConvention;

using Values = std::vector<std::string>;

// Joins the raw bytes of the regular files at any depth under the directory. The order of the
// files is whatever the iterator gives, so a search in the result should look for text that lies
// within one file. A directory that does not exist makes the iterator throw, which fails the test
// instead of passing as an empty read.
std::string fileText(const std::filesystem::path& dir)
{
    std::string all;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            // Binary mode hands over the bytes unconverted, so the Cyrillic password is looked for
            // byte for byte.
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            all += s.str();
        }
    return all;
}

// The length is compared first because the subtraction is unsigned: with a tail longer than the
// text it would wrap to a huge offset and compare() would throw.
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Conventions : BVConventionFixture {
    std::shared_ptr<BVVDurakConvention> durak(const std::string& handle = "durak2_podkidnoy")
    {
        return createScreen<BVVDurakConvention>(BVVDurakConventionTemplates::convention(), handle);
    }
    // The screen holds its model by the base type. The cast gives null for any other game's model,
    // so a test that reads Durak fields asserts the result or relies on having opened a Durak
    // screen.
    std::shared_ptr<BVMDurakConvention> durakModel(const std::shared_ptr<BVVGameConvention>& s)
    {
        return std::dynamic_pointer_cast<BVMDurakConvention>(s->m_model);
    }
    // The whole label, which may have words before the time; the checks therefore look only at its
    // end.
    std::string timer(const std::shared_ptr<BVVGameConvention>& s) { return s->m_createTimer->text(); }
};

// ---- Create-table screen

TEST_F(Conventions, CountdownReadsOneMinuteThenLeavesAtTheSixtiethTick)
{
    auto s = durak();
    ASSERT_TRUE(s->m_model);
    EXPECT_TRUE(s->isShowConvention());
    EXPECT_TRUE(endsWith(timer(s), "1:00")) << timer(s);
    probe.step(1, 1000);
    EXPECT_TRUE(endsWith(timer(s), "0:59")) << timer(s);
    // One second is gone already, so 58 more leave 60 - 1 - 58 = 1 on the clock. The next step is
    // the sixtieth, the one that leaves the screen.
    for (int i = 0; i < 58; ++i)
        probe.step(1, 1000);
    EXPECT_TRUE(endsWith(timer(s), "0:01")) << timer(s);
    EXPECT_EQ(count("window.goBack"), 0u);
    probe.step(1, 1000);
    EXPECT_EQ(count("window.goBack"), 1u);
    // Three more seconds with the screen still alive: a countdown running on past zero would ask
    // to go back again and raise the count above one.
    probe.step(3, 1000);
    EXPECT_EQ(count("window.goBack"), 1u) << "the countdown stops once it has run out";

    // Shown again after a refused convention, it starts over.
    s->showConvention();
    EXPECT_TRUE(endsWith(timer(s), "1:00"));
    probe.step(1, 1000);
    EXPECT_TRUE(endsWith(timer(s), "0:59"));
}

TEST_F(Conventions, CreateHandsOnTheChosenSettingsAndKeepsThePasswordOutOfTheFiles)
{
    auto s = durak();
    auto m = durakModel(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(s->m_placeCountTitle->text(), "Players");
    // Four seats, the 52-card deck, priority on, the third bet of the list, a private table.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Places/Option2"));
    // The deck choices are opened a tenth of a second after the seat count changes. Without this
    // wait the press on the 52-card option would meet a choice that is still locked.
    probe.step(1, 150); // the 52-card deck opens for four seats
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Deck/Option2"));
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Priority/Option1"));
    // Each press moves one entry along the list, so two presses from the first bet reach index 2.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Bet/On"));
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Bet/On"));
    // The field takes typing only at a private table, so the switch has to be pressed before the
    // password is typed.
    EXPECT_FALSE(s->m_passwordInputField->interactable());
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Private/Slider"));
    EXPECT_TRUE(m->m_private);
    EXPECT_TRUE(s->m_passwordInputField->interactable());
    // The node is looked up relative to the screen, while the probe is given the node's own full
    // path.
    ASSERT_TRUE(probe.type(screen->find("SafeArea/Viewport/Content/PasswordInputField")->path(), "тайна42"));
    EXPECT_EQ(s->m_passwordInputField->shownText().find("тайна"), std::string::npos) << "the field is masked";
    EXPECT_EQ(m->m_placeCount, 4);
    EXPECT_EQ(m->m_deck, 3);
    EXPECT_TRUE(m->m_priority);
    EXPECT_EQ(m->m_bet, m->m_betsList[2]);
    EXPECT_EQ(m->m_password, "тайна42");

    ASSERT_TRUE(press("SafeArea/Bottom/Inner/CreateButton"));
    // Stops here if the press handed nothing on, since the lines below dereference it.
    ASSERT_TRUE(convAdapter->applied);
    const auto& sent = *convAdapter->applied;
    EXPECT_EQ(sent.attrInt("places"), 4);
    EXPECT_EQ(sent.attrInt("deck"), 3);
    // The deck travels in two forms: its choice number 3 in "deck" and its size of 52 cards here.
    EXPECT_EQ(sent.attrStr("custom").value_or(""), "52,p");
    // The password is sent URL-encoded, so it is decoded before the comparison. A missing
    // attribute becomes an empty string and fails as a mismatch.
    EXPECT_EQ(Common::BVCommon::urlDecode(sent.attrStr("key").value_or("")), "тайна42") << "the server gets the password";
    EXPECT_EQ(controller->m_convention, s->m_model);
    // Read only after the create press, which is what stores the settings. Finding "52,p" first
    // shows that the read reached the stored settings; without that, the missing password would
    // prove nothing.
    const std::string files = fileText(tmp / "data");
    EXPECT_NE(files.find("52,p"), std::string::npos) << "the last settings are stored";
    EXPECT_EQ(files.find("тайна42"), std::string::npos) << "no file holds the password";
    // The next screen of the game starts from them, the password back from the protected store.
    auto again = std::make_shared<BVMDurakConvention>("durak2_podkidnoy");
    // A fresh model of the same handle shares nothing with the screen's model, so the deck and
    // password it shows can only come from what was stored.
    ASSERT_TRUE(again->loadDefault());
    EXPECT_EQ(again->m_deck, 3);
    EXPECT_EQ(again->m_password, "тайна42");
}

TEST_F(Conventions, PrivateSwitchOffEmptiesThePasswordAndLocksTheField)
{
    auto s = durak();
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Private/Slider"));
    ASSERT_TRUE(probe.type(screen->find("SafeArea/Viewport/Content/PasswordInputField")->path(), "abc"));
    EXPECT_EQ(s->m_model->m_password, "abc");
    // The second press turns the switch off. Text and model are checked separately, because a
    // password left in the model could still be sent although the field looks empty.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Private/Slider"));
    EXPECT_FALSE(s->m_model->m_private);
    EXPECT_EQ(s->m_passwordInputField->text(), "");
    EXPECT_EQ(s->m_model->m_password, "");
    EXPECT_FALSE(s->m_passwordInputField->interactable());
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Private/Slider"));
    EXPECT_TRUE(s->m_passwordInputField->interactable());
}

TEST_F(Conventions, CreateNeedsTheBetCovered)
{
    // Money is in hundredths, as bets are: 50000 is 500 coins, enough for the 100-coin bet and
    // short of the 1000-coin one.
    host->money = 50000;
    auto s = durak();
    // The argument is a position in the list of bets, not an amount.
    s->onBetChange(0); // 100 coins, 10000 in hundredths
    EXPECT_TRUE(s->m_createButton->interactable());
    s->onBetChange(2); // 1000 coins
    EXPECT_FALSE(s->m_createButton->interactable());
    s->onBetChange(99); // no such bet: nothing changes
    EXPECT_EQ(s->m_model->m_bet, s->m_model->m_betsList[2]);
}

TEST_F(Conventions, SeatCountKeepsDeckAndNeighboursConsistent)
{
    // One row holds the choices made at four seats, the new seat count, and what must be selected
    // and open afterwards. The strings are the selectables' values: deck "2" has 24 cards and "3"
    // has 52, while neighbours "2" turns m_addnearonly on and "1" turns it off.
    struct Case {
        const char* deck;
        const char* neighbours;
        const char* seats;
        const char* deckAfter;
        const char* neighboursAfter;
        bool deck24Open, deck52Open, neighboursOpen;
    };
    // By these rows the 24-card deck closes at six seats, and the 52-card deck and the neighbours
    // choice close at two and three. A selection that closes falls back to "1": three seats turn
    // deck "3" and neighbours "2" into "1" and "1", while four seats keep both.
    for (auto c : std::initializer_list<Case>{{"2", "1", "6", "1", "1", false, true, true},
                                              {"3", "2", "3", "1", "1", true, false, false},
                                              {"3", "2", "4", "3", "2", true, true, true},
                                              {"2", "1", "2", "2", "1", true, false, false}}) {
        auto s = durak();
        auto m = durakModel(s);
        // Four seats have all these choices open, so the deck and neighbours of the row are in
        // place before the seat count under test is set. The 200 ms step lets the delayed opening
        // of the choices finish.
        s->m_placeCountSelectable->setSelected("4");
        s->m_gameTypeSelectable->setSelected(c.deck);
        s->m_neighboursSelectable->setSelected(c.neighbours);
        probe.step(1, 200);
        s->m_placeCountSelectable->setSelected(c.seats);
        // The selected values and the model are corrected at once, before any time passes; only
        // the locking of the options waits for the delay.
        EXPECT_EQ(s->m_gameTypeSelectable->selectedValue(), c.deckAfter) << c.seats;
        EXPECT_EQ(s->m_neighboursSelectable->selectedValue(), c.neighboursAfter) << c.seats;
        EXPECT_EQ(m->m_deck, std::stoi(c.deckAfter));
        EXPECT_EQ(m->m_addnearonly, std::string(c.neighboursAfter) == "2");
        // 50 and 60 ms add up to 110, just past the delay of 100.
        probe.step(1, 50);
        probe.step(1, 60); // the choices follow 0.1 s later
        EXPECT_EQ(s->m_gameTypeSelectable->getSelectable("2")->interactable(), c.deck24Open) << c.seats;
        EXPECT_EQ(s->m_gameTypeSelectable->getSelectable("3")->interactable(), c.deck52Open) << c.seats;
        EXPECT_EQ(s->m_neighboursSelectable->getSelectable("2")->interactable(), c.neighboursOpen) << c.seats;
        // The next row opens its own screen, so this one is destroyed and given a frame to go.
        screen->destroy();
        probe.step();
    }
}

TEST_F(Conventions, TeamTableHasFourSeatsFixed)
{
    auto s = durak("durak2_teams");
    EXPECT_EQ(s->m_placeCountTitle->text(), "2 x 2");
    EXPECT_EQ(s->m_placeCountSelectable->selectedValue(), "4");
    EXPECT_FALSE(s->m_placeCountSelectable->getSelectable("2")->interactable());
    EXPECT_TRUE(s->m_placeCountSelectable->getSelectable("4")->interactable());
    // Set from code, past the locked options: the model must hold to four seats even then.
    s->m_placeCountSelectable->setSelected("6");
    probe.step();
    EXPECT_EQ(s->m_model->m_placeCount, 4);
}

TEST_F(Conventions, BetMissingFromTheListChoosesNothingAndShowsItsAmount)
{
    auto m = std::make_shared<BVMDurakConvention>("durak2_podkidnoy");
    m->useDefault();
    // An amount that is not in the list of bets. It is stored under the same handle, so the screen
    // opened below loads it as the last settings.
    m->m_bet = 12345;
    ASSERT_TRUE(m->storeConvention(m->saveConvention(false)));
    auto s = durak();
    EXPECT_EQ(s->m_model->m_bet, 12345);
    EXPECT_EQ(s->m_betDropdown->value(), -1);
    // 12345 hundredths are shown as whole coins: 12345 / 100 = 123, the rest dropped.
    EXPECT_EQ(s->m_betDropdown->m_text->text(), "123");
    // From position -1 one step up gives 0, the first bet of the list.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Bet/On"));
    EXPECT_EQ(s->m_model->m_bet, s->m_model->m_betsList[0]);
}

TEST_F(Conventions, BuraScreenSetsFaceDownAndWinByBuraTogether)
{
    auto s = createScreen<BVVBuraConvention>(BVVBuraConventionTemplates::convention(), "bura");
    auto m = std::dynamic_pointer_cast<BVMBuraConvention>(s->m_model);
    ASSERT_TRUE(m);
    EXPECT_EQ(s->m_facedownSelectable->selectedValue(), "2") << "the three-card game plays face down";
    EXPECT_EQ(s->m_maxscoreSelectable->selectedValue(), "2");
    // A single press changes two fields of the model: face down becomes 1 and win by bura follows
    // it.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Facedown/Option0"));
    EXPECT_EQ(m->m_facedown, 1);
    EXPECT_EQ(m->m_winbura, 1);
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Maxscore/Option2"));
    EXPECT_EQ(m->m_maxScore, 12);
    ASSERT_TRUE(press("SafeArea/Bottom/Inner/CreateButton"));
    ASSERT_TRUE(convAdapter->applied);
    // 12 is the maximum score just chosen; the two ones agree with the face-down and win-by-bura
    // values set by the one press.
    EXPECT_EQ(convAdapter->applied->attrStr("custom").value_or(""), "12,1,1");
}

// ---- Quick-play screens

struct Quick : BVConventionFixture {
    std::shared_ptr<ApplyListener> listener;
    // The listener signs up before any screen is opened, so the table of a later join press is
    // caught in its field.
    Quick()
    {
        listener = node("Listener")->addComponent<ApplyListener>();
        listener->eventSign(BVVGameQuickConvention::kApplyEvent, &ApplyListener::onApply);
    }
    // The key names the quick-play preset, which decides the first selection and, for some keys,
    // which of several selected values wins.
    std::shared_ptr<BVVDurakQuickConvention> durak(const std::string& key, const std::string& handle = "durak2_podkidnoy")
    {
        return quickScreen<BVVDurakQuickConvention>(BVVDurakConventionTemplates::quickConvention(), handle, key);
    }
    std::shared_ptr<BVVBuraQuickConvention> bura(const std::string& key)
    {
        return quickScreen<BVVBuraQuickConvention>(BVVBuraConventionTemplates::quickConvention(), "bura", key);
    }
};

TEST_F(Quick, DurakPresetJoinsAndKeepsTheNeighboursMarker)
{
    auto s = durak("p2");
    ASSERT_TRUE(s->m_model);
    EXPECT_EQ(s->m_placesSelectable->selectedValues(), Values{"2"});
    EXPECT_EQ(s->m_deckSelectable->selectedValues(), Values{"1"});
    EXPECT_EQ(s->m_addnearonlySelectable->selectedValues(), Values{"1"});
    auto m = std::dynamic_pointer_cast<BVMDurakConvention>(s->m_model);
    EXPECT_EQ(m->m_placeCount, 2);
    EXPECT_FALSE(m->m_addnearonly);
    ASSERT_TRUE(press("SafeArea/Bottom/Inner/JoinButton"));
    ASSERT_TRUE(listener->table);
    EXPECT_TRUE(listener->table->m_wantToQuickPlay);
    // The filter carries an extra "0" behind the chosen "1", though the selectable showed "1"
    // alone. The marker has to be gone when the same preset is opened again.
    EXPECT_EQ(*m->filter("addnearonly"), (Values{"1", "0"}));
    auto sent = listener->table->convention()->xml();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->attrInt("places"), 2);

    screen->destroy();
    probe.step();
    auto again = durak("p2");
    EXPECT_EQ(again->m_addnearonlySelectable->selectedValues(), Values{"1"}) << "creation strips the marker";
}

TEST_F(Quick, DurakSelectionResolvesToTheSmallestAndTheKeysDeck)
{
    // The three lists are what is switched on; seats, deck and addnearonly are the single values
    // the model must settle on.
    struct Case {
        const char* key;
        Values places, decks, neighbours;
        int32_t seats, deck;
        bool addnearonly;
    };
    // With "p4" the seats 4, 2 and 6 give 2, the smallest, although the key speaks of four. With
    // "deck52" the decks 1 and 3 give 3, where the smallest would be 1. Both neighbours values
    // together give false.
    for (const auto& c : std::vector<Case>{{"p4", {"4", "2", "6"}, {"1", "3"}, {"2"}, 2, 1, true},
                                           {"deck52", {"3"}, {"1", "3"}, {"1", "2"}, 3, 3, false},
                                           {"deck24", {"5", "4"}, {"3", "2"}, {"1"}, 4, 2, false}}) {
        auto s = durak(c.key);
        s->m_placesSelectable->setSelected(c.places);
        s->m_deckSelectable->setSelected(c.decks);
        s->m_addnearonlySelectable->setSelected(c.neighbours);
        probe.step();
        auto m = std::dynamic_pointer_cast<BVMDurakConvention>(s->m_model);
        EXPECT_EQ(m->m_placeCount, c.seats) << c.key;
        EXPECT_EQ(m->m_deck, c.deck) << c.key;
        EXPECT_EQ(m->m_addnearonly, c.addnearonly) << c.key;
        // The model's field holds one deck, but the filter keeps the whole selection.
        EXPECT_EQ(*m->filter("deck"), s->m_deckSelectable->selectedValues()) << c.key;
        screen->destroy();
        probe.step();
    }
}

TEST_F(Quick, DurakTeamVariantHidesPlayersAndNeighbours)
{
    auto s = durak("p4", "durak2_teams");
    EXPECT_FALSE(s->m_placesSelectable->node()->activeInHierarchy());
    EXPECT_FALSE(s->m_addnearonlySelectable->node()->activeInHierarchy());
    EXPECT_TRUE(s->m_deckSelectable->node()->activeInHierarchy());
}

TEST_F(Quick, BuraPlayersFollowTheKeyWhenBothAreOn)
{
    // Seats 2 and 3 are both on: "p3" picks 3 and "p2" picks 2, while "pts6" says nothing of seats
    // and gets the smallest, 2.
    for (auto [key, seats] : std::initializer_list<std::pair<const char*, int32_t>>{{"p3", 3}, {"p2", 2}, {"pts6", 2}}) {
        auto s = bura(key);
        s->m_placesSelectable->setSelected(Values{"2", "3"});
        probe.step();
        EXPECT_EQ(s->m_model->m_placeCount, seats) << key;
        screen->destroy();
        probe.step();
    }
    auto s = bura("pts12");
    auto m = std::dynamic_pointer_cast<BVMBuraConvention>(s->m_model);
    EXPECT_EQ(m->m_maxScore, 12);
    // The smallest of the two would be 1, so a result of 2 shows that the seats' rule is not used
    // here.
    s->m_facedownSelectable->setSelected(Values{"1", "2"});
    probe.step();
    EXPECT_EQ(m->m_facedown, 2) << "several face-down values take the game's own";
}

TEST_F(Quick, BetSteppersWrapBetweenBetAndMaximum)
{
    auto s = durak("p2");
    auto& m = *s->m_model;
    const auto& bets = m.m_betsList;
    // The handler itself steps down by one: 0 becomes -1, which is off the list and wraps to the
    // maximum's position, 3.
    s->m_betPos = 0;
    s->m_betMaxPos = 3;
    s->onBetChange(); // below the first entry: to the maximum's position
    EXPECT_EQ(s->m_betPos, 3);
    EXPECT_EQ(m.m_bet, bets[3]);
    EXPECT_EQ(s->m_bet->text(), std::to_string(bets[3] / 100));
    // The maximum's handler steps up by one: from the last index it runs off the end and wraps to
    // the bet's position, which is 3 by now.
    s->m_betMaxPos = static_cast<int32_t>(bets.size()) - 1;
    s->onBetMaxChange(); // past the last entry: to the bet's position
    EXPECT_EQ(s->m_betMaxPos, 3);
    EXPECT_EQ(m.m_betMax, bets[3]);
    // Both positions stand at 3, so the real buttons show the plain steps without a wrap: the bet
    // to 2, the maximum to 4.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Bet/Down"));
    EXPECT_EQ(s->m_betPos, 2);
    ASSERT_TRUE(press("SafeArea/Viewport/Content/BetMax/Up"));
    EXPECT_EQ(s->m_betMaxPos, 4);
}

TEST_F(Quick, LowBalanceQuestionAtMostOnceAMinute)
{
    host->money = 50000;
    auto s = durak("p2");
    auto& m = *s->m_model;
    const auto& bets = m.m_betsList;
    s->m_betMaxPos = 3;
    s->m_betPos = 3; // a step down gives 100000
    // The test rests on this entry: 100000 has to lie above the 50000 the player holds and below
    // the 200000 given later.
    ASSERT_EQ(bets[2], 100000);
    s->onBetChange();
    EXPECT_FALSE(s->m_createButton->interactable());
    probe.step();
    EXPECT_TRUE(mgr->isModal<Views::BVVModalYesNo>());
    mgr->modalHideAll();
    probe.step();
    probe.advance(30000);
    s->eventSend(BVVGameQuickConvention::kBalanceEvent);
    probe.step();
    EXPECT_FALSE(mgr->isModal<Views::BVVModalYesNo>()) << "30 s later: not again";
    // 30 + 31 seconds make 61 since the question was shown. The event at 30 seconds, which asked
    // nothing, must not restart the minute, or only 31 seconds would have passed here.
    probe.advance(31000);
    s->eventSend(BVVGameQuickConvention::kBalanceEvent);
    probe.step();
    EXPECT_TRUE(mgr->isModal<Views::BVVModalYesNo>()) << "61 s later: again";
    mgr->modalHideAll();
    host->money = 200000;
    // The minute is let run out again, so the missing question below is owed to the covered bet
    // and not to the limit of one a minute.
    probe.advance(61000);
    s->eventSend(BVVGameQuickConvention::kBalanceEvent);
    probe.step();
    EXPECT_TRUE(s->m_createButton->interactable());
    EXPECT_FALSE(mgr->isModal<Views::BVVModalYesNo>()) << "a covered bet asks nothing";
}

// ---- Resolution rules

TEST(QuickRules, NumberFlagAndPreferredNumber)
{
    struct NumberCase {
        Values values;
        BVQuickNumber rule;
        const char* key;
        std::optional<int32_t> want;
    };
    // In order: at most three values are handled (0 in a row below sets no such limit), look at
    // the first two only, prefer the largest, and the value each key stands for. A fifth field,
    // where given, is the value that always wins.
    const BVQuickNumber upTo3{3, false, false, {{"p2", "2"}, {"p3", "3"}}};
    // The rows also fix the order of the rules. Too many values give nothing even when the
    // always-winning "6" is among them; then the key's value counts if it is on, then the
    // always-winning one, and last the smallest or largest. {"4", "3", "2"} cut to its first two
    // gives 3, not 2.
    for (const auto& c : std::vector<NumberCase>{
             {{}, upTo3, "p2", std::nullopt},                              // nothing on: keep
             {{"6"}, upTo3, "x", 6},                                       // one value
             {{"2", "3"}, upTo3, "p3", 3},                                 // the key's rule
             {{"2", "3"}, upTo3, "p2", 2},                                 // the key's rule
             {{"3", "2"}, upTo3, "x", 2},                                  // smallest
             {{"3", "2"}, {3, false, true, {}}, "x", 3},                   // largest when preferred
             {{"2", "3", "4", "5"}, upTo3, "x", std::nullopt},             // longer than handled
             {{"4", "3", "2"}, {0, true, false, {}}, "x", 3},              // the first two only
             {{"2", "4"}, {3, false, false, {{"p3", "3"}}}, "p3", 2},      // the key's value not on
             {{"4", "6"}, {3, false, false, {}, "6"}, "x", 6},              // the value that always wins
             {{"2", "4"}, {3, false, false, {}, "6"}, "x", 2},              // ... not on: smallest
             {{"6", "2", "4", "5"}, {3, false, false, {}, "6"}, "x", std::nullopt}, // longer than handled
             {{"2", "6"}, {3, false, false, {{"p2", "2"}}, "6"}, "p2", 2},  // the key's rule first
         })
        EXPECT_EQ(BVQuickRules::number(c.values, c.rule, c.key), c.want) << c.values.size() << " " << c.key;

    struct FlagCase {
        Values values;
        bool prefer;
        std::optional<bool> want;
    };
    // The 2 passed to flag() is the value that means true. The preference decides only when both
    // values are on; a single value speaks for itself, so {"1"} gives false even with true
    // preferred.
    for (const auto& c : std::vector<FlagCase>{{{}, true, std::nullopt},
                                               {{"2"}, false, true},
                                               {{"1"}, true, false},
                                               {{"1", "2"}, true, true},
                                               {{"2", "1"}, false, false}})
        EXPECT_EQ(BVQuickRules::flag(c.values, 2, c.prefer), c.want) << c.values.size();

    // An empty selection gives nothing, a single value is taken even if it is not the preferred
    // one, and of several the preferred 2 wins.
    EXPECT_EQ(BVQuickRules::preferred({}, 2), std::nullopt);
    EXPECT_EQ(BVQuickRules::preferred({"1"}, 2), 1);
    EXPECT_EQ(BVQuickRules::preferred({"1", "2"}, 2), 2);
}

TEST(ConventionTimes, OneFormatForEveryTime)
{
    // Minutes are not padded and seconds have two digits: 185 = 3 * 60 + 5 reads "3:05". A
    // negative time reads as zero.
    for (auto [s, want] : std::initializer_list<std::pair<int32_t, const char*>>{
             {60, "1:00"}, {59, "0:59"}, {90, "1:30"}, {20, "0:20"}, {185, "3:05"}, {0, "0:00"}, {-5, "0:00"}})
        EXPECT_EQ(BVVGameConvention::timeText(s), want) << s;
}

} // namespace
} // namespace BV::Test
