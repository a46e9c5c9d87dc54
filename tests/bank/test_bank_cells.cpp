// The bank's number texts and its offer cells: amounts, prices, countdowns and the states a
// countdown cell goes through, built from the cells' own templates on a signed-in client.

#include "tests/bank/BVBankFixture.h"

#include "bank/BVBankFormat.h"

#include <cstdint>
#include "bank/BVBankShelf.h"
#include "bank/BVBankTemplates.h"
#include "bank/BVVModalBank.h"
#include "bank/BVVBankCells.h"
#include "bank/BalanceManager.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Modules::Bank::BVBankFormat;
using Modules::Bank::BVBankShelf;
using Modules::Bank::BVMBuy;
using Modules::Bank::BVMBuyPtr;

TEST(BankFormat, Patterns)
{
    struct Case {
        int64_t value;
        const char* pattern;
        const char* want;
    };
    // A space appears only where the pattern has one and digits remain to its left. With "### ##0"
    // the value 1500000 fills 000 and 500 from the right, and the leftover 1 has no group of its
    // own, so it joins the front: "1500 000". Unused # places add no padding, the final 0 makes
    // zero print as "0", and a minus stands before the first digit.
    for (const auto& k : std::initializer_list<Case>{{1500000, "## ### ##0", "1 500 000"},
                                                    {10000, "### ##0", "10 000"},
                                                    {999, "### ##0", "999"},
                                                    {1234, "##0", "1234"},
                                                    {1234, "# ##0", "1 234"},
                                                    {1500000, "### ##0", "1500 000"},
                                                    {0, "## ### ##0", "0"},
                                                    {-1234567, "## ### ##0", "-1 234 567"},
                                                    {123456789, "#######0", "123456789"}})
        EXPECT_EQ(BVBankFormat::pattern(k.value, k.pattern), k.want) << k.value << " " << k.pattern;
    struct Price {
        double price;
        const char* want;
    };
    // A whole price loses its decimals, so 5.0 gives "5". Any other price here has two, so 0.5
    // gives "0.50" and not "0.5".
    for (const auto& k : std::initializer_list<Price>{{19.99, "19.99"}, {5.0, "5"}, {0.5, "0.50"}, {99.99, "99.99"},
                                                     {1000.0, "1000"}})
        EXPECT_EQ(BVBankFormat::price(k.price), k.want) << k.price;
}

// The whole amount keeps the hundredths at every size, where the short forms drop them.
TEST(BankFormat, WholeAmountsKeepTheHundredths)
{
    struct Case {
        int64_t hundredths;
        const char* want;
    };
    // Two cases guard the sign. For -90 the whole part is 0, which carries no minus, so the sign
    // has to come from the full value. INT64_MIN has no positive counterpart in int64_t, so its
    // digits cannot be had by negating it in that type.
    for (const auto& k : std::initializer_list<Case>{{0, "0.00"},
                                                    {90, "0.90"},
                                                    {-90, "-0.90"},
                                                    {5005, "50.05"},
                                                    {123456, "1,234.56"},
                                                    {1223456, "12,234.56"},
                                                    {100000000, "1,000,000.00"},
                                                    {-123456789, "-1,234,567.89"},
                                                    {INT64_MIN, "-92,233,720,368,547,758.08"}})
        EXPECT_EQ(BVBankFormat::whole(k.hundredths), k.want) << k.hundredths;
}

TEST(BankFormat, TimesAndDays)
{
    struct Case {
        int64_t seconds;
        const char* time;
        const char* countdown;
    };
    // The time form lets hours run past a day: 400000 is 111 hours, 6 minutes and 40 seconds. The
    // countdown form changes shape with size: 3600 is still minutes, "60:00", while 3725 has
    // hours, "1:02:05". At 172800, exactly two days, it has turned to days. Days are rounded down,
    // so 400000 seconds, about 4.6 days, gives 4, and the day word passed in comes out in
    // capitals.
    for (const auto& k : std::initializer_list<Case>{{3725, "01:02:05", "1:02:05"},
                                                    {7200, "02:00:00", "2:00:00"},
                                                    {3000, "00:50:00", "50:00"},
                                                    {3600, "01:00:00", "60:00"},
                                                    {400000, "111:06:40", "4DAYS"},
                                                    {172800, "48:00:00", "2DAY2"},
                                                    {0, "00:00:00", "00:00"}})
    {
        EXPECT_EQ(BVBankFormat::time(k.seconds), k.time) << k.seconds;
        EXPECT_EQ(BVBankFormat::countdown(k.seconds, "day2", "days"), k.countdown) << k.seconds;
    }
    // The Cyrillic letters take more than one byte each in UTF-8, so raising single ASCII bytes
    // would leave them small.
    EXPECT_EQ(BVBankFormat::upper("дня days"), "ДНЯ DAYS");
    struct Days {
        double days;
        int64_t n;
        int32_t word;
    };
    // Days left are rounded up, unlike the countdown above: half a day is 43200 seconds and counts
    // as 1. The word number follows Russian plural forms, so 22 takes the same form as 2, and 25
    // the same as 5.
    for (const auto& k : std::initializer_list<Days>{{0.5, 1, 1}, {1.5, 2, 2}, {4.5, 5, 3}, {21.5, 22, 2}, {24.5, 25, 3}})
    {
        const int64_t n = BVBankFormat::daysLeft(static_cast<int64_t>(k.days * 86400));
        EXPECT_EQ(n, k.n) << k.days;
        EXPECT_EQ(BVBankFormat::dayWord(n), k.word) << k.days;
    }
}

// A client whose texts read as their keys in brackets, with the bank's templates.
struct BankCells : ::testing::Test {
    // Declared first and so destroyed last: the nodes and the template storage below are released
    // while the client and its runtime still exist.
    BVBankFixture f;
    std::shared_ptr<Views::BVVPrefabStorage> storage = std::make_shared<Views::BVVPrefabStorage>();
    std::vector<Platform::BVNodePtr> made;

    template <class F>
    auto with(F&& fn)
    {
        // The runtime is current only until fn returns, so work that needs it has to happen inside
        // the callback. The plain auto return type hands results back by value.
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        return fn();
    }

    BankCells()
    {
        with([&] {
            // With keys as texts, the tests can check which text a cell asks for, whatever its
            // wording. An expected "<bank.bankReady>" means that the cell looked up the key
            // bank.bankReady.
            Common::BVRuntime::current().setLocalize(
                [](const std::string& key, const std::optional<std::string>&) { return "<" + key + ">"; });
            Modules::Bank::BVBankTemplates::fill(*storage);
        });
    }
    ~BankCells() override
    {
        // The body of the destructor runs before the members go, so the cells are cleared while
        // the client's runtime can still be made current. The text function is taken out after
        // them.
        with([&] {
            for (auto& n : made)
                Modules::Bank::BVBankShelf::clear(n);
            Common::BVRuntime::current().setLocalize(nullptr);
        });
    }
    // Reads one offer from its XML as the bank would read a list. The session's balance goes in
    // with it, because whether a bonus is available can depend on the balance. The result is the
    // first offer of the first group that has one, or null when the XML yields none.
    BVMBuyPtr offer(const std::string& xml)
    {
        return with([&] {
            Common::BVData root;
            EXPECT_TRUE(root.fromString("<list>" + xml + "</list>"));
            Modules::Bank::BVBankListContext c;
            c.balance = f.client.m_session->balance();
            auto groups = Modules::Bank::BVBankList::read(root, c);
            for (auto& [name, g] : groups.groups)
                if (!g.empty())
                    return g.front().second;
            return BVMBuyPtr();
        });
    }
    // Builds the offer's cell in mode 0 under a new place node. The place is kept in made, so the
    // destructor clears it even when a test stops early. The result is null when the shelf has no
    // cell for that offer and owner, as with an activity in the modal.
    Platform::BVNodePtr cell(const BVMBuyPtr& o, BVBankShelf::Owner owner = BVBankShelf::Owner::screen)
    {
        return with([&] {
            auto place = Platform::BVNode::make("Place");
            made.push_back(place);
            return BVBankShelf::createItem(o, owner, 0, place, nullptr);
        });
    }
    std::string text(const Platform::BVNodePtr& cell, const std::string& name)
    {
        // The first label on a node of that name wins. A missing label reads as "(none)", which
        // keeps it apart from a label whose text is empty.
        for (auto& l : cell->componentsInChildren<Platform::BVLabel>(true))
            if (l->node()->name() == name)
                return l->text();
        return "(none)";
    }
    bool shown(const Platform::BVNodePtr& cell, const std::string& name)
    {
        // Searches depth first, each child before its own subtree, and does not test the cell
        // itself. It is a std::function because a lambda cannot call itself by name.
        std::function<Platform::BVNodePtr(const Platform::BVNodePtr&)> find = [&](const Platform::BVNodePtr& n) {
            for (auto& c : n->children()) {
                if (c->name() == name)
                    return c;
                if (auto d = find(c))
                    return d;
            }
            return Platform::BVNodePtr();
        };
        auto n = find(cell);
        // Looks at the node's own flag, so a hidden parent does not count. A name with no node
        // reads as not shown.
        return n && n->activeSelf();
    }
    // One second of the manual clock; a schedule that falls due fires at the bus update after.
    void second() { with([&] { f.client.m_rt.run(1000 + BVTestRuntime::kBusPeriod); }); }
};

TEST_F(BankCells, TimerBonusCountsDownToReady)
{
    // The limit of 50000000 is far above the client's balance of 123456, so the wait alone holds
    // this bonus back. The 3725 seconds show as 01:02:05, and the amount of 50000 hundredths as
    // 500.
    auto o = offer("<item group=\"free.timer\" product_id=\"free_day\" amount=\"50000\">"
                   "<info next_buy=\"3725\" min_balance=\"50000000\"/></item>");
    auto c = cell(o);
    ASSERT_TRUE(c);
    EXPECT_EQ(text(c, "m_prefix"), "<bank.bankTimeLeft>");
    EXPECT_EQ(text(c, "m_expire"), "01:02:05");
    EXPECT_EQ(text(c, "m_amount"), "500<bank.bankPoints>");
    EXPECT_TRUE(shown(c, "m_wait"));
    EXPECT_FALSE(shown(c, "m_wait1"));
    second();
    EXPECT_EQ(text(c, "m_expire"), "01:02:04");
    // A balance change takes a second off as well.
    with([&] { f.client.m_session->eventSend(Modules::BVSession::eventBalanceUpdate); });
    // The count so far is 3725 at the start, 3724 after the clock's second and 3723 after the
    // balance event.
    EXPECT_EQ(text(c, "m_expire"), "01:02:03");
    EXPECT_FALSE(o->m_available);
    auto timer = with([&] { return c->component<Modules::Bank::BVVBankFreeCell>(); });
    // Shortens the wait by hand, so two steps of the clock reach zero instead of more than an hour
    // of them. Reaching zero changes the texts and also marks the shared offer as available.
    timer->m_time = 2;
    second();
    second();
    EXPECT_EQ(text(c, "m_prefix"), "<bank.bankReady>");
    EXPECT_EQ(text(c, "m_expire"), "");
    EXPECT_TRUE(shown(c, "m_amountIcon"));
    EXPECT_TRUE(o->m_available);
    EXPECT_TRUE(shown(c, "m_bonus"));
    second(); // the countdown has ended: nothing moves
    EXPECT_EQ(timer->m_time, 0);
}

TEST_F(BankCells, TimerBonusAtHighBalance)
{
    // The client's balance is 1234.56; a bonus below 500.00 is not for it.
    auto o = offer("<item group=\"free.timer\" product_id=\"free_hour\" amount=\"50000\">"
                   "<info next_buy=\"0\" min_balance=\"50000\"/></item>");
    // The wait is already over, with next_buy at 0, so the refusal comes from the balance: 123456
    // is above the limit of 50000. The cell then shows an amount where the time would be, and
    // m_wait1 rather than m_wait.
    EXPECT_FALSE(o->m_available);
    auto c = cell(o);
    EXPECT_EQ(text(c, "m_expire"), "500.00");
    EXPECT_EQ(text(c, "m_prefix"), "<bank.bankHighBalance>");
    EXPECT_TRUE(shown(c, "m_wait1"));
}

TEST_F(BankCells, ProgressDaysLeft)
{
    struct Case {
        int64_t lifetime;
        std::string tail;
    };
    // The lifetimes are 0.5, 1.5, 4.5 and 21.5 days and are rounded up to 1, 2, 5 and 22. A single
    // day shows its word without a number, so the first tail has no "1" in front.
    for (const auto& k : std::initializer_list<Case>{{43200, "<bank.bankActionLeft1>"},
                                                    {129600, "2<bank.bankActionLeft2>"},
                                                    {388800, "5<bank.bankActionLeft3>"},
                                                    {1857600, "22<bank.bankActionLeft2>"}}) {
        auto o = offer("<progress bonus_id=\"5\" total=\"3\" current=\"1\" lifetime_left=\"" +
                       std::to_string(k.lifetime) + "\"><steps><step id=\"2\" label=\"x2\"/></steps></progress>");
        auto c = cell(o);
        EXPECT_EQ(text(c, "m_amount"), "<bank.bankActionLeft>" + k.tail) << k.lifetime;
        // Step ids count from one and the node names from zero, so the step with id 2 puts its
        // label in m_progressTexts1. With current at 1, the first step is lit and the second shows
        // only its back.
        EXPECT_EQ(text(c, "m_progressTexts1"), "x2");
        EXPECT_TRUE(shown(c, "m_progressSteps0"));
        EXPECT_TRUE(shown(c, "m_progressBacks1"));
        EXPECT_FALSE(shown(c, "m_progressSteps1"));
    }
}

TEST_F(BankCells, ActivityCountdownTexts)
{
    struct Case {
        int64_t lifetime;
        std::string want;
    };
    // The day number is rounded down here: 400000 seconds give 4, where the progress cell's
    // rounding would give 5, and 172801 is still 2. The keys are expected in capitals because the
    // cell raises the finished text, which in these tests is the key itself.
    for (const auto& k : std::initializer_list<Case>{{400000, "4<BANK.BANKACTIONLEFT3>"},
                                                    {3000, "50:00"},
                                                    {7200, "2:00:00"},
                                                    {172801, "2<BANK.BANKACTIONLEFT2>"}}) {
        auto o = offer("<activity activity_id=\"3\" active=\"1\" action_type=\"minigame\" url=\"BVSWordGame\""
                       " lifetime_left=\"" + std::to_string(k.lifetime) + "\"/>");
        auto c = cell(o);
        EXPECT_EQ(text(c, "m_free"), k.want) << k.lifetime;
    }
    // The modal shows no activities.
    auto o = offer("<activity activity_id=\"4\" active=\"1\"/>");
    EXPECT_FALSE(cell(o, BVBankShelf::Owner::modal));
}

TEST_F(BankCells, PointsAndStatusAmounts)
{
    struct Case {
        std::string amount;
        std::string want;
        const char* size;
    };
    // Amounts and prices arrive in hundredths: 150000000 shows as 1 500 000 and a price of 1999 as
    // 19.99. The amount also picks the size picture, and the loop below checks all three names, so
    // exactly one of them may be shown.
    for (const auto& k : std::initializer_list<Case>{{"150000000", "1 500 000<bank.bankPoints>", "m_hi"},
                                                    {"1000000", "10 000<bank.bankPoints>", "m_low"},
                                                    {"5000000", "50 000<bank.bankPoints>", "m_med"}}) {
        auto o = offer("<item group=\"points\" product_id=\"p\" price=\"1999\" currency=\"USD\" amount=\"" + k.amount +
                       "\"><systems><s id=\"google_play\"/></systems></item>");
        auto c = cell(o);
        EXPECT_EQ(text(c, "m_amount"), k.want) << k.amount;
        EXPECT_EQ(text(c, "m_price"), "19.99");
        for (const char* size : {"m_low", "m_med", "m_hi"})
            EXPECT_EQ(shown(c, size), std::string(size) == k.size) << k.amount << " " << size;
    }
    // The points per day are whole units, unlike the amounts above: 1234 shows as 1 234 and not as
    // 12.
    for (const auto& [points, want] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1234", "1 234<bank.bankPointsPerDay>"}, {"999", "999<bank.bankPointsPerDay>"}}) {
        auto o = offer(std::string("<item group=\"status\" product_id=\"s\" status=\"gold\" period=\"30\""
                                   " period_points=\"") + points + "\"/>");
        auto c = cell(o);
        EXPECT_EQ(text(c, "m_amount"), want);
        EXPECT_EQ(text(c, "m_period"), "30<bank.bankDays>");
    }
}

TEST_F(BankCells, TwoCellsOfOneOfferCountOnTheirOwn)
{
    auto o = offer("<item group=\"free.progress\" id=\"4\" product_id=\"free_daily\" amount=\"20000\">"
                   "<info next_buy=\"10\"/><progress total=\"2\" current=\"0\"/></item>");
    auto screenCell = cell(o);
    auto modalCell = cell(o, BVBankShelf::Owner::modal);
    second();
    // Both cells stand at 9 after one second from 10. If they counted on one shared number, each
    // would take its own second off and the texts would be at 8.
    EXPECT_EQ(text(screenCell, "m_prefix"), "<bank.bankTimeLeft> 00:00:09");
    EXPECT_EQ(text(modalCell, "m_prefix"), "<bank.bankTimeLeft> 00:00:09");
    // Clearing the screen cell's place must end only that cell's countdown. The modal cell still
    // goes from 9 to 8.
    with([&] { Modules::Bank::BVBankShelf::clear(screenCell->parent()); });
    second();
    EXPECT_EQ(text(modalCell, "m_prefix"), "<bank.bankTimeLeft> 00:00:08");
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(BankCells, BalanceLabelFollowsTheSession)
{
    // Sends a balance from the service and steps the client until the session holds it, so the
    // code after a push can rely on the new value. The ASSERT leaves only this lambda when it
    // fails, not the test.
    auto push = [&](int64_t balance) {
        f.peer.push("/bankerfun/balance_update", "<user balance=\"" + BVPackPeer::codedBalance(balance) + "\"/>");
        ASSERT_TRUE(f.client.pump([&] { return f.client.m_session->balance() == balance; }));
    };
    push(-500);
    auto modal = with([&] { return storage->modal("BVVModalPointsget")->build(); });
    ASSERT_TRUE(modal);
    // Kept in made so that the destructor clears this modal like the places of single cells.
    made.push_back(modal);
    auto label = with([&] { return modal->find("Frame/balanceText")->component<BalanceManager>(); });
    ASSERT_TRUE(label && label->balanceText);
    // The test calls the scene's start and destroy steps itself. The start makes this label the
    // one getInstance() returns and gives it its first text.
    with([&] { label->sceneStart(); });
    EXPECT_EQ(with([] { return BalanceManager::getInstance(); }), label.get());
    // Shown formatted at the start, blank from the first refresh on.
    EXPECT_EQ(label->balanceText->text(), Common::BVCommon::moneyFormatted3(-500));
    // Half a second brings the next refresh, and the added bus period lets the schedule fire. At
    // -500 the refresh blanks the text, and at 700000 the next one fills it again.
    with([&] { f.client.m_rt.run(500 + BVTestRuntime::kBusPeriod); });
    EXPECT_EQ(label->balanceText->text(), "");
    push(700000);
    with([&] { f.client.m_rt.run(500 + BVTestRuntime::kBusPeriod); });
    EXPECT_EQ(label->balanceText->text(), Common::BVCommon::moneyFormatted3(700000));
    with([&] { label->sceneDestroy(); });
    // Destroying the label has to clear the instance as well, or getInstance() would go on
    // returning a label that has left the scene.
    EXPECT_EQ(with([] { return BalanceManager::getInstance(); }), nullptr);
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST(BankShelf, SortKeysAndModes)
{
    using O = BVBankShelf::Owner;
    struct Case {
        int32_t type;
        int32_t order;
        int32_t screen, modal;
    };
    // The usual key is type times 100 plus order: type 9 with order 2 gives 902. Type 8 gives 0
    // and type 11 gives 550 whatever their order here, which puts 11 between types 5 and 6. Type
    // 12 depends on the owner: 550 on the screen, but 12 * 100 + 3 = 1203 in the modal.
    for (const auto& k : std::initializer_list<Case>{{10, 5, -1, -1},
                                                    {8, 5, 0, 0},
                                                    {11, 3, 550, 550},
                                                    {12, 3, 550, 1203},
                                                    {5, 10, 510, 510},
                                                    {6, 0, 600, 600},
                                                    {9, 2, 902, 902}}) {
        BVMBuy o;
        o.m_type = k.type;
        o.m_order = k.order;
        EXPECT_EQ(BVBankShelf::sortKey(o, O::screen), k.screen) << k.type;
        EXPECT_EQ(BVBankShelf::sortKey(o, O::modal), k.modal) << k.type;
    }
    struct Mode {
        int32_t type;
        int32_t id;
        bool all, buy, change, modal;
    };
    // Mode 0 shows all kinds, mode 1 those to buy and mode 2 those to change. Type 9 is in the
    // first and last but not among those to buy, and type 12 has no cell in the modal. The id
    // 10007 gets no cell for either type tried, and types 13 and 0 get none with an ordinary id.
    for (const auto& k : std::initializer_list<Mode>{{1, 1, true, true, false, true},
                                                    {6, 8, true, true, false, true},
                                                    {9, 12, true, false, true, true},
                                                    {12, 3, true, true, false, false},
                                                    {6, 10007, false, false, false, false},
                                                    {9, 10007, false, false, false, false},
                                                    {13, 4, false, false, false, false},
                                                    {0, 4, false, false, false, false}}) {
        BVMBuy o;
        o.m_type = k.type;
        o.setId(k.id);
        EXPECT_EQ(BVBankShelf::choose(o, O::screen, 0).has_value(), k.all) << k.type << "/" << k.id;
        EXPECT_EQ(BVBankShelf::choose(o, O::screen, 1).has_value(), k.buy) << k.type << "/" << k.id;
        EXPECT_EQ(BVBankShelf::choose(o, O::screen, 2).has_value(), k.change) << k.type << "/" << k.id;
        EXPECT_EQ(BVBankShelf::choose(o, O::modal, 0).has_value(), k.modal) << k.type << "/" << k.id;
    }
    // A store system picks the buy cell, any other the external one; statuses likewise.
    BVMBuy points;
    points.m_type = 6;
    // The capitals do not matter: this spelling still picks the buy cell.
    points.m_defaultSystem = "Google_Play";
    EXPECT_STREQ(BVBankShelf::choose(points, O::screen, 0)->templateName, BVBankShelf::kBuy);
    points.m_defaultSystem = "create";
    EXPECT_STREQ(BVBankShelf::choose(points, O::screen, 0)->templateName, BVBankShelf::kExternal);
    BVMBuy pill;
    pill.m_type = 8;
    pill.m_theme = "pill";
    EXPECT_STREQ(BVBankShelf::choose(pill, O::screen, 0)->templateName, BVBankShelf::kProgressPill);
}

TEST_F(BankCells, TwoLoadsLeaveOneCellPerOffer)
{
    auto modal = with([&] { return storage->modal("BVVModalBank")->build(); });
    made.push_back(modal);
    auto m = with([&] { return modal->component<Modules::Bank::BVVModalBank>(); });
    // The event has to have come before its data can be used. The test then hands that data to the
    // modal itself, twice, so both loads carry the same offers.
    f.loadList();
    auto event = f.client.m_events->last(Modules::Bank::BVBank::eventLoaded);
    ASSERT_TRUE(event && event->data);
    auto loaded = Common::BVEvent::bvEvent(Modules::Bank::BVBank::eventLoaded, 0, nullptr, event->data);
    with([&] {
        m->onBankLoad(loaded);
        m->onBankLoad(loaded);
    });
    // Ten offers: the hidden one and the activity get no cell in the modal.
    ASSERT_EQ(m->ItemsPlace->children().size(), 8u);
    // The keys are computed again from the models of the placed cells, so this checks the order on
    // the shelf and not that of the loaded list. Equal keys may stand next to each other.
    std::vector<int32_t> keys;
    for (auto& c : m->ItemsPlace->children())
        keys.push_back(BVBankShelf::sortKey(*c->component<Modules::Bank::BVVBankCell>()->model(),
                                            BVBankShelf::Owner::modal));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // A failed load leaves the list empty.
    auto failed = Common::BVEvent::bvEvent(Modules::Bank::BVBank::eventLoaded, 1);
    with([&] { m->onBankLoad(failed); });
    EXPECT_TRUE(m->ItemsPlace->children().empty());
}

} // namespace
} // namespace BV::Test
