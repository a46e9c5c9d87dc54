// The shared base of the server-ruled games' controllers, checked over every game on it: the
// game's own options and context come back from the table data, options that do not read are
// none so the table keeps the ones it had, and creation makes the game's own model.
#include "tests/game/framework/BVControllerFixture.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "games/debertz/BVADebertz.h"
#include "games/debertz/BVMDebertz.h"
#include "games/debertz/BVMDebertzConvention.h"
#include "games/devatka/BVADevatka.h"
#include "games/devatka/BVMDevatka.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoConvention.h"
#include "games/joker/BVAJoker.h"
#include "games/joker/BVMJoker.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/preference/BVAPref.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/thousand/BVATysacha.h"
#include "games/thousand/BVMTysacha.h"
#include "games/thousand/BVMTysachaConvention.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/BVMYahtzeeConvention.h"

#include <gtest/gtest.h>

#include <functional>

namespace BV::Test::Controllers {
namespace {

using namespace BV::Game;

// One game on the base: how to make its controller and how to tell its own kinds apart.
struct GameCase {
    // Added to the checks' failure messages, since one test loops over all the games and would not
    // otherwise show which one failed.
    const char* name;
    // Chooses the adapter for the creation test: ExternalAdapter when true, StandardAdapter when
    // false.
    bool external;
    // Held as std::function so that games with unrelated controller types fit in one vector and
    // are made through the common base.
    std::function<std::shared_ptr<BVAGame>()> make;
    // The three checks take a base pointer and report whether the object is of this game's own
    // type. A null pointer gives false.
    std::function<bool(const BVMGameConvention*)> isConvention;
    std::function<bool(const BVMGameContext*)> isContext;
    std::function<bool(const BVMGame*)> isModel;
};

// Binds four types into plain functions. The lambdas capture nothing, so a case can be copied and
// kept freely. The dynamic_cast also accepts a class derived from the named one, so the checks
// prove kind, not exact type.
template <class Controller, class Model, class Convention, class Context>
GameCase gameCase(const char* name, bool external = false)
{
    return {name,
            external,
            [] { return std::make_shared<Controller>(); },
            [](const BVMGameConvention* c) { return dynamic_cast<const Convention*>(c) != nullptr; },
            [](const BVMGameContext* c) { return dynamic_cast<const Context*>(c) != nullptr; },
            [](const BVMGame* m) { return dynamic_cast<const Model*>(m) != nullptr; }};
}

// Add a game here and all the tests below cover it. The list is built anew on each call and holds
// factories, not controllers, so no controller state passes from one test to another.
std::vector<GameCase> games()
{
    return {
        gameCase<Debertz::BVADebertz, Debertz::BVMDebertz, Debertz::Convention::BVMDebertzConvention,
                 Debertz::Context::BVMDebertzContext>("debertz"),
        gameCase<Devatka::BVADevatka, Devatka::BVMDevatka, Devatka::Convention::BVMDevatkaConvention,
                 Devatka::Context::BVMDevatkaContext>("devatka"),
        gameCase<Domino::BVADomino, Domino::BVMDomino, Domino::Convention::BVMDominoConvention,
                 Domino::Context::BVMDominoContext>("domino"),
        gameCase<Joker::BVAJoker, Joker::BVMJoker, Joker::Convention::BVMJokerConvention, Joker::BVMJokerContext>(
            "joker"),
        gameCase<Pref::BVAPref, Pref::BVMPref, Pref::Convention::BVMPrefConvention, Pref::BVMPrefContext>(
            "preference"),
        gameCase<Tysacha::BVATysacha, Tysacha::BVMTysacha, Tysacha::Convention::BVMTysachaConvention,
                 Tysacha::Context::BVMTysachaContext>("thousand"),
        gameCase<Yahtzee::BVAYahtzee, Yahtzee::BVMYahtzee, Yahtzee::Convention::BVMYahtzeeConvention,
                 Yahtzee::Context::BVMYahtzeeContext>("yahtzee", true),
    };
}

using ControllerBaseTest = FrameworkTest;

TEST_F(ControllerBaseTest, OptionsThatReadComeBackInTheGamesOwnKind)
{
    for (const auto& g : games()) {
        auto controller = g.make();
        auto convention = controller->onConventionReceive(xml(R"(<convention places="3" bet="500" turntime="30"/>)"));
        // ASSERT ends the whole test at this game, because the lines below dereference the result;
        // the EXPECT checks report and let the loop go on.
        ASSERT_TRUE(convention) << g.name;
        EXPECT_TRUE(g.isConvention(convention.get())) << g.name;
        EXPECT_EQ(convention->m_bet, 500) << g.name;
        EXPECT_EQ(convention->m_placeCount, 3) << g.name;
    }
}

// What a user expects of a table whose options arrive garbled: the table goes on with the options
// it had (and a creator chooses again), never with a half-read set of defaults passing as the
// table's own.
TEST_F(ControllerBaseTest, OptionsThatDoNotReadAreNoneAndTheTableKeepsItsOwn)
{
    // Each element has one unreadable attribute beside a good one, so a reader that skips the bad
    // value and keeps the rest would be caught. "30s" is the subtle case: it starts with digits,
    // and a lenient parse would take it as 30.
    const char* garbled[] = {R"(<convention places="3" bet="x"/>)", R"(<convention places="three" bet="500"/>)",
                             R"(<convention bet="500" turntime="30s"/>)"};
    for (const auto& g : games()) {
        auto controller = g.make();
        // Missing options count as unreadable options: the result is null, not a default
        // convention.
        EXPECT_FALSE(controller->onConventionReceive(nullptr)) << g.name;
        for (const char* element : garbled)
            EXPECT_FALSE(controller->onConventionReceive(xml(element))) << g.name << " " << element;

        // There is no turntime here and the options still read, so an absent attribute is accepted
        // where a garbled one is not.
        auto kept = controller->onConventionReceive(xml(R"(<convention places="2" bet="700"/>)"));
        ASSERT_TRUE(kept) << g.name;
        controller->m_convention = kept;
        controller->onParseTableData(xml(R"(<table><convention places="3" bet="x"/></table>)"));
        // Comparing pointers shows that the very same object stayed in place. The bet of 700 on
        // the next line shows that it was not altered either, for instance by the readable
        // places="3".
        EXPECT_EQ(controller->m_convention, kept) << g.name;
        EXPECT_EQ(controller->m_convention->m_bet, 700) << g.name;
        // The counterpart: readable options must replace the old ones. Without this step, a
        // controller that ignored table data altogether would pass. The new object carries 900,
        // and kept still holds the old one for the comparison.
        controller->onParseTableData(xml(R"(<table><convention places="3" bet="900"/></table>)"));
        ASSERT_NE(controller->m_convention, kept) << g.name;
        EXPECT_EQ(controller->m_convention->m_bet, 900) << g.name;
    }
}

TEST_F(ControllerBaseTest, TheContextIsTheGamesOwnLoadedFromTheTableData)
{
    // One parsed element serves all the games in the loop. It has two users and a game element,
    // which the size and presence checks below rely on.
    const auto data = xml(R"(<table><data><users><user id="5" places="1"/><user id="6" places="2"/></users>)"
                          R"(<game state="1"/></data></table>)");
    for (const auto& g : games()) {
        auto context = g.make()->onContextReceive(data);
        ASSERT_TRUE(context) << g.name;
        EXPECT_TRUE(g.isContext(context.get())) << g.name;
        // The context must hold this same data object, not a copy with equal content.
        EXPECT_EQ(context->m_data, data) << g.name;
        EXPECT_EQ(context->m_dataUsers.size(), 2u) << g.name;
        EXPECT_TRUE(context->m_dataGame) << g.name;
        // The table is the caller's to set.
        EXPECT_FALSE(context->m_table) << g.name;
    }
}

TEST_F(ControllerBaseTest, CreationMakesTheGamesModelLinkedToItsControllerAndDestroyEndsIt)
{
    for (const auto& g : games()) {
        auto controller = g.make();
        auto window = std::make_shared<RecordingWindow>(trace);
        // The window has to be set before rootCreate, because the view the controller ends up with
        // is compared with the last one this window made.
        controller->m_window = window;
        std::shared_ptr<IBVAdapterCommon> adapter;
        // The adapter is made once per game and used for both creations, so the wake is tested
        // with the same connection as the first start.
        if (g.external)
            adapter = std::make_shared<ExternalAdapter>(trace);
        else
            adapter = std::make_shared<StandardAdapter>(trace);
        controller->rootCreate(adapter);
        ASSERT_TRUE(controller->m_model) << g.name;
        EXPECT_TRUE(g.isModel(controller->m_model.get())) << g.name;
        // The model's link back to its controller is a plain pointer, so it is compared with the
        // controller's address.
        EXPECT_EQ(controller->m_model->m_adapterHelper, controller.get()) << g.name;
        EXPECT_EQ(controller->m_view, window->lastView) << g.name;

        // After a sleep the wake builds a fresh model.
        auto first = controller->m_model;
        controller->rootSleep();
        EXPECT_FALSE(controller->m_model) << g.name;
        controller->rootCreate(adapter);
        EXPECT_NE(controller->m_model, first) << g.name;
        EXPECT_TRUE(g.isModel(controller->m_model.get())) << g.name;

        // Destroy is called on a controller that has already slept and woken, so this checks that
        // the second model is dropped as well.
        controller->rootDestroy(true);
        EXPECT_FALSE(controller->m_model) << g.name;
    }
}

} // namespace
} // namespace BV::Test::Controllers
