/*
 * Drives the casino, slot and external controllers through their root entry points and compares
 * the calls and events that come out with expected text. Calls to the controller, model, adapter
 * and host are read from the trace the base fixture keeps, while slot events are caught by a
 * separate listener. The casino and slot tests first seat the player, which empties both records,
 * then feed in XML offers, results or errors. Entries are compared in order, so an extra or
 * swapped call fails just as a missing one does.
 */
#include "tests/game/framework/BVControllerFixture.h"

#include "core/BVEvent.h"

using namespace BV;
using namespace BV::Test;
using namespace BV::Game;

namespace {

// Keeps each caught event as one line of text, its name, a space and its data, so a test can
// compare a whole sequence as a string.
struct EventCatcher : Common::BVObject {
    EventCatcher() : BVObject("EventCatcher") {}
    void onEvent(const Common::BVEventPtr& e)
    {
        // An event without such data is still recorded, as its name and a trailing space, so the
        // checks for an empty list notice it too.
        auto d = e->dataAs<Common::BVData>();
        got.push_back(e->m_name + " " + (d ? d->toString() : ""));
    }
    std::vector<std::string> got;
};

using Casino = TurnTestController<BVGameCentralizedCasino>;
using Slot = TurnTestController<BVGameCentralizedSlot>;
using External = TurnTestController<BVGameExternalBase>;

// GoogleTest builds a new fixture for each test, so neither the subscriptions nor the caught
// events carry over from one test to the next.
struct VariantTest : ControllerTest {
    std::shared_ptr<EventCatcher> events = std::make_shared<EventCatcher>();
    VariantTest()
    {
        // These are the events the slot controller gives out. eventTurnSend is left out because
        // the tests send it themselves, and it would otherwise mix with the controller's own
        // events.
        for (const char* name : {BVGameCentralizedSlot::eventContext, BVGameCentralizedSlot::eventTurnOffer,
                                 BVGameCentralizedSlot::eventTurnRecv})
            events->eventSign(name, &EventCatcher::onEvent);
    }
    // Seats are named here by place id, counted from 1, while place() takes an index from 0, so id
    // 1 is place(0). Entering the table leaves traces of its own, and both records are emptied
    // afterwards so that a test sees just what it triggers.
    template <class C>
    void seat(C& game, int32_t count, const std::map<int32_t, int32_t>& seated, int32_t mine)
    {
        auto t = table(count, seated);
        game.rootPlayerEnter(nullptr, t, t->placeById(mine), tableData());
        trace.clear();
        events->got.clear();
    }
};

} // namespace

TEST_F(VariantTest, CasinoTellsTheModelAboutMovesWithAndWithoutASeat)
{
    std::shared_ptr<CasinoAdapter> adapter;
    auto game = make<Casino>(adapter);
    seat(*game, 3, {{1, modelHost->user}, {2, 5}}, 1);
    auto t = table(3);
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* want;
    };
    // In the model's entries 1 stands for a move that succeeded and 0 for one with an error,
    // followed by the mover's place id: place(1) without an error gives "1 #2". A result without a
    // mover stops at the controller, but a state change reaches the model although no seat belongs
    // to it.
    const std::initializer_list<Case> cases{
        {"move done", [&] { game->rootTurnMake(nullptr, xml("<data/>"), t->place(1)); },
         "ctrl.onTurnMake | model.onTurnMake 1 #2"},
        {"my move failed", [&] { game->rootTurnMake(error(int32_t(9002025)), nullptr, t->place(0)); },
         "ctrl.onTurnMake e9002025 | model.onTurnMake 0 #1"},
        {"no mover", [&] { game->rootTurnMake(nullptr, xml("<data/>"), nullptr); }, "ctrl.onTurnMake"},
        {"change state", [&] { game->rootTurnMake(xml("<change_state/>")); }, "ctrl.onTurnMake data | model.onTurnMake 1"},
        {"offers", [&] { game->rootTurnOffers(xml("<cmd/>"), {t->place(2), t->place(0)}); },
         "ctrl.onTurnOffers | model.onTurnOffers"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty trace, otherwise its text would also hold the calls of
        // the cases before it.
        trace.clear();
        c.run();
        EXPECT_EQ(joined(only(trace, {"ctrl.", "model."})), c.want) << c.name;
    }
    trace.clear();
    // These calls must reach the adapter with their XML unchanged. The trace is compared
    // unfiltered here, so a call to the model or controller on the way would fail the test.
    game->gamePlaceJoin(xml(R"(<place id="3"/>)"));
    game->gamePlaceLeave(xml(R"(<place id="3"/>)"));
    game->gameTurnMake(xml(R"(<turn action="hit" place="1"/>)"));
    EXPECT_EQ(joined(trace), R"(adapter.gamePlaceJoin <place id="3"/> | adapter.gamePlaceLeave <place id="3"/> | )"
                             R"(adapter.gameTurnMake <turn action="hit" place="1"/>)");
}

TEST_F(VariantTest, SlotForwardsMyOffersIncludingBonusSteps)
{
    std::shared_ptr<SlotAdapter> adapter;
    auto game = make<Slot>(adapter);
    seat(*game, 1, {{1, modelHost->user}}, 1);
    auto t = table(1);
    // The event carries the place node alone, without the user around it. A step such as bonus
    // counts as an offer, while the second message, whose place has no child, reaches the model
    // but raises no event.
    game->rootTurnOffers(xml(R"(<turn_offer><users><user id="7"><place id="1"><bonus/></place></user></users></turn_offer>)"),
                         {t->place(0)});
    game->rootTurnOffers(xml(R"(<turn_offer><users><user id="7"><place id="1"/></user></users></turn_offer>)"),
                         {t->place(0)});
    EXPECT_EQ(joined(events->got), R"(/event/slots/turn_offer <place id="1"><bonus/></place>)");
    EXPECT_EQ(joined(only(trace, {"model.onTurnOffers"})), "model.onTurnOffers | model.onTurnOffers");

    events->got.clear();
    // User 8 has no place node and must not disturb the search for the seat that moved; just the
    // place of user 7 is published.
    game->rootTurnMake(nullptr,
                       xml(R"(<data><user id="7"><place id="1"><turn win="5"/></place></user><user id="8"/></data>)"),
                       t->place(0));
    EXPECT_EQ(joined(events->got), R"(/event/slots/turn_recv <place id="1"><turn win="5"/></place>)");
    events->got.clear();
    // A failed move has no data to publish, so it shows up in the log and not as an event.
    game->rootTurnMake(error(int32_t(9002025)), nullptr, t->place(0));
    EXPECT_TRUE(events->got.empty());
    EXPECT_TRUE(logged("ERROR in BVASlotTemplate::onTurnMake"));
}

TEST_F(VariantTest, SlotStopsAtAnOfferOrResultForAnotherSeat)
{
    std::shared_ptr<SlotAdapter> adapter;
    auto game = make<Slot>(adapter);
    seat(*game, 2, {{1, modelHost->user}, {2, 5}}, 1);
    auto t = table(2);
    // My own offer comes second, behind the one for seat 2. Nothing is published, which shows that
    // the foreign seat ends the handling instead of being skipped over.
    game->rootTurnOffers(xml(R"(<turn_offer><users><user><place id="2"><turn/></place></user>)"
                             R"(<user><place id="1"><turn/></place></user></users></turn_offer>)"),
                         {t->place(1), t->place(0)});
    EXPECT_TRUE(events->got.empty());
    game->rootTurnMake(nullptr, xml(R"(<data><user><place id="2"><turn/></place></user></data>)"), t->place(1));
    EXPECT_TRUE(events->got.empty());
    EXPECT_TRUE(logged("Only one player in slot"));
    // An offer list longer than the seats, or a place id out of range, changes nothing either.
    game->rootTurnOffers(xml(R"(<turn_offer><users><user><place id="1"><turn/></place></user>)"
                             R"(<user><place id="1"><turn/></place></user></users></turn_offer>)"),
                         {});
    // The table has two seats, so id 9 matches none of them, even though the mover passed along is
    // my own place.
    game->rootTurnMake(nullptr, xml(R"(<data><user><place id="9"><turn/></place></user></data>)"), t->place(0));
    EXPECT_TRUE(events->got.empty());
}

TEST_F(VariantTest, SlotBridgesTheMachinesEvents)
{
    std::shared_ptr<SlotAdapter> adapter;
    auto game = make<Slot>(adapter);
    seat(*game, 1, {{1, modelHost->user}}, 1);
    // The bridge also runs the other way: a spin the machine sends as an event becomes a turn on
    // the adapter, with its XML intact.
    events->eventSend(BVGameCentralizedSlot::eventTurnSend, xml(R"(<turn bet="100"/>)"));
    EXPECT_EQ(joined(only(trace, {"adapter."})), R"(adapter.gameTurnMake <turn bet="100"/>)");

    auto t = table(1, {{1, modelHost->user}});
    // seat() throws away the context event of the first entry, so the player leaves and enters
    // again to have one recorded.
    game->rootPlayerLeave(nullptr);
    game->rootPlayerEnter(nullptr, t, t->place(0), tableData());
    ASSERT_FALSE(events->got.empty());
    // rfind with position 0 can match at the start alone, which makes this a prefix check and
    // leaves the rest of the table data open.
    EXPECT_EQ(events->got.back().rfind("/event/slots/context <table_data>", 0), 0u) << events->got.back();

    trace.clear();
    game->rootHardButton();
    EXPECT_EQ(joined(only(trace, {"host.", "view."})), "host.sceneBack");

    // After the controller ends, the machine's spins go nowhere.
    game->rootDestroy(true);
    trace.clear();
    events->eventSend(BVGameCentralizedSlot::eventTurnSend, xml("<turn/>"));
    EXPECT_TRUE(only(trace, {"adapter."}).empty());
}

TEST_F(VariantTest, ExternalLooksCentralizedOverTheExternalAdapter)
{
    // Writes the context callback into the trace with its error code and whether data came, so it
    // can be compared in order with the adapter calls. The inherited constructors let make build
    // it like the plain controller.
    struct ContextProbe : External {
        using External::External;
        void onContextExternal(const BVErrorPtr& e, const BVDataPtr& d) override
        {
            add("onContextExternal" + err(e) + (d ? " data" : " none"));
        }
    };
    std::shared_ptr<ExternalAdapter> adapter;
    auto game = make<ContextProbe>(adapter);
    game->rootContextExternal(error(int32_t(10001)), nullptr);
    game->rootContextExternal(nullptr, xml("<context/>"));
    game->gameTurnMake(xml("<turn/>"));
    game->sendTestCmd("deal");
    game->sendGameJoinEx();
    EXPECT_EQ(joined(trace), "ctrl.onContextExternal e10001 none | ctrl.onContextExternal data | "
                             "adapter.gameTurnMake <turn/> | adapter.sendTestCmd deal | adapter.sendGameJoinEx");

    // The pointer is empty in both halves, so its type is what picks the adapter. Over the
    // standard adapter the same two calls leave no trace. Nothing here clears the trace after the
    // first half, so the last check relies on make leaving it empty.
    std::shared_ptr<StandardAdapter> standard;
    auto other = make<ContextProbe>(standard);
    other->gameTurnMake(xml("<turn/>"));
    other->sendTestCmd("deal");
    EXPECT_TRUE(trace.empty()) << joined(trace);
}
