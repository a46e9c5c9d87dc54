// The server machines' pay tables on the shipped machine's configuration: each variant's
// columns in its order and which label of a list each symbol takes, this family's rule texts
// (machine text before the generic one where it has one, generic only where not), the free
// games of the scatter text, the match-3 bonus moves, page turning, and the pirate table
// following the machine's opening and closing.
#include "tests/game/slots/server/BVSlotServerFixture.h"

#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVVSlotPayTableServer.h"

#include <map>

namespace BV::Test::SlotServer {
namespace {

using Game::Slots::BVSlotLabels;
namespace Server = Slot::Slots;

// Localised texts come from the texts map, so each test decides which keys exist; with the map
// left empty a lookup gives the caller's fallback.
struct ServerPayTables : SlotServerFixture {
    std::map<std::string, std::string> texts;

    ServerPayTables()
    {
        // The callback looks into texts at each call, so a test may fill the map after
        // construction. A key in the map wins even when its text is empty; a missing key gives the
        // fallback, or an empty string when there is none.
        runtime.setLocalize([this](const std::string& key, const std::optional<std::string>& fallback) {
            auto it = texts.find(key);
            return it != texts.end() ? it->second : fallback.value_or("");
        });
    }
    // Labels 0..n-1 under a node of their own, each holding a stale text.
    BVSlotLabels labels(const std::string& prefix, int32_t n)
    {
        BVSlotLabels out;
        auto parent = node(prefix);
        for (int32_t i = 0; i < n; ++i) {
            out.push_back(node(prefix + std::to_string(i), parent)->addComponent<Platform::BVLabel>());
            // The stale text tells three outcomes apart: a label that was written, one that was
            // emptied and one that was left alone.
            out.back()->setText("stale");
        }
        return out;
    }
    Game::Slots::BVSlotLabel label(const std::string& name) { return node(name)->addComponent<Platform::BVLabel>(); }
    template <class T>
    std::shared_ptr<T> table()
    {
        return node("PayTable")->template addComponent<T>();
    }
};

// The shipped machine: parrot (4) 25/100/400, mango (8) 5/20/75, banana (9) 5/15/50 for
// 3/4/5; the palm (1) is wild and pays nothing itself.
TEST_F(ServerPayTables, EachVariantWritesItsColumnsInItsOrderIntoItsLabels)
{
    // The count label has the symbol's number as its index in each variant, but the pay label does
    // not. One page and pirates use the number itself, two and three pages the number less one:
    // symbol 4 has pay label 4 in the first pair and 3 in the second. A payAt of -1 marks a symbol
    // without a pay label.
    struct Case {
        const char* variant;
        int32_t pays;        // labels in the pay list
        bool ascending;
        int32_t symbol;      // the symbol looked at
        int32_t countAt, payAt; // its labels
        const char* counts;
        const char* payText;
    };
    const Case cases[] = {
        {"one page", 10, false, 4, 4, 4, "5-\n4-\n3-\n", "400\n100\n25\n"},
        {"one page", 10, false, 1, 1, 1, "", ""},
        {"two pages", 9, false, 4, 4, 3, "5-\n4-\n3-\n", "400\n100\n25\n"},
        {"two pages", 9, true, 4, 4, 3, "3-\n4-\n5-\n", "25\n100\n400\n"},
        // Eight pay labels: symbol 8 takes the eighth, symbol 9 has none.
        {"two pages", 8, true, 8, 8, 7, "3-\n4-\n5-\n", "5\n20\n75\n"},
        {"two pages", 8, true, 9, 9, -1, "", ""},
        {"three pages", 9, true, 9, 9, 8, "3-\n4-\n5-\n", "5\n15\n50\n"},
        {"pirates", 10, false, 9, 9, 9, "5-\n4-\n3-\n", "50\n15\n5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " symbol " + std::to_string(c.symbol) + (c.ascending ? " up" : " down"));
        // There are ten count labels in each case, while the pay list varies. With eight pay
        // labels symbol 9 would need index 8, one past the end; its count label is then emptied
        // too, so that no counts stand there without their pays.
        auto counts = labels("Counts", 10), pays = labels("Pays", c.pays);
        const std::string v = c.variant;
        std::shared_ptr<Game::Slots::BVVSlotPayTableBase> t;
        const auto order = c.ascending ? Game::Slots::BVVSlotPayTableBase::ASCENDING
                                       : Game::Slots::BVVSlotPayTableBase::DESCENDING;
        // The one-page and pirate tables are given no order here and write descending rows, so
        // their cases keep ascending at false.
        if (v == "one page") {
            auto p = table<Server::BVVSlotPayTable>();
            p->m_txtCounts = counts, p->m_txtPays = pays;
            t = p;
        } else if (v == "two pages") {
            auto p = table<Server::BVVSlotPayTableTwoPages>();
            p->m_txtCounts = counts, p->m_txtPays = pays, p->m_sortFieldsAscending = order;
            t = p;
        } else if (v == "three pages") {
            auto p = table<Server::BVVSlotPayTableThreePages>();
            p->m_txtCounts = counts, p->m_txtPays = pays, p->m_sortFieldsAscending = order;
            t = p;
        } else {
            auto p = table<Server::BVVSlotPayTablePirates>();
            p->m_txtCounts = counts, p->m_txtPays = pays;
            t = p;
        }
        // Labels and order are assigned before this call because create() is what writes the
        // columns.
        t->create(shipped());
        EXPECT_EQ(counts[static_cast<size_t>(c.countAt)]->text(), c.counts);
        if (c.payAt >= 0)
            EXPECT_EQ(pays[static_cast<size_t>(c.payAt)]->text(), c.payText);
        else
            for (const auto& l : pays) // nothing written past the list's end onto another symbol
                EXPECT_NE(l->text(), "3-\n4-\n5-\n");
        t->retire(true);
    }
}

TEST_F(ServerPayTables, TheOnePageTableTakesEachRuleFromItsMachineOrGenericKey)
{
    // The texts marked "not read" show which rules ignore the machine's key: wild_short and
    // scatter take the generic one even though the machine has its own. The wild and bottom texts
    // do it the other way round, the machine's key first.
    texts = {{"slots.wild", "any wild"},
             {"slots.slots_kingocean.wild", "the palm"},
             {"slots.wild_short", "W"},
             {"slots.slots_kingocean.wild_short", "not read"},
             {"slots.scatter", "scatter"},
             {"slots.slots_kingocean.scatter", "not read"},
             {"slots.bonus", "bonus"},
             {"slots.bonus_line", "bonus line"},
             {"slots.scatter_freegame", "#freegame# free games, #freegame# again"},
             {"slots.doublewin", "double"},
             {"slots.doublewin1", "double once"},
             {"slots.paytable_bottom", "bottom"},
             {"slots.slots_kingocean.paytable_bottom", "the ocean's bottom"},
             {"slots.slots_kingocean.bonus1", "chests"},
             {"slots.bonus_moves", "moves"}};
    struct Case {
        const char* handle;
        const char* wild;
        const char* wild1;
        const char* freegame;
        const char* bottom;
        const char* bonus1;
    };
    // slots_mroute has no texts of its own in the map, so it shows what happens without them. Wild
    // and bottom fall back to the generic text, while wild1 and bonus1 take the machine's text
    // alone and come out empty.
    const Case cases[] = {
        {"slots_kingocean", "the palm", "the palm", "10 free games, 10 again", "the ocean's bottom", "chests"},
        {"slots_mroute", "any wild", "", "15 free games, 15 again", "bottom", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        auto t = table<Server::BVVSlotPayTable>();
        t->m_txtWild = label("Wild"), t->m_txtWild1 = label("Wild1"), t->m_txtWildShort = label("WildShort");
        t->m_txtScatter = label("Scatter"), t->m_txtBonus = label("Bonus"), t->m_txtBonusLine = label("BonusLine");
        t->m_txtScatterFreegame = label("Freegame"), t->m_txtDoublewin = label("Double");
        t->m_txtDoublewin1 = label("Double1"), t->m_txtPaytableBottom = label("Bottom");
        t->m_txtBonus1 = label("Bonus1"), t->m_txtBonus2 = label("Bonus2");
        t->m_txtBonusCount = label("BonusCount"), t->m_txtBonusMoves = label("BonusMoves");
        // The map has no bonus2 key, so create() must write an empty text over the stale one and
        // not skip the label.
        t->m_txtBonus2->setText("stale");
        t->create(shipped(c.handle));
        // The number comes from the machine's configuration and replaces both #freegame# marks in
        // the scatter text, not just the first.
        EXPECT_EQ(t->m_freegame, std::string(c.handle) == "slots_mroute" ? 15 : 10);
        EXPECT_EQ(t->m_txtWild->text(), c.wild);
        EXPECT_EQ(t->m_txtWild1->text(), c.wild1);
        EXPECT_EQ(t->m_txtWildShort->text(), "W");
        EXPECT_EQ(t->m_txtScatter->text(), "scatter");
        EXPECT_EQ(t->m_txtBonus->text(), "bonus");
        EXPECT_EQ(t->m_txtBonusLine->text(), "bonus line");
        EXPECT_EQ(t->m_txtScatterFreegame->text(), c.freegame);
        EXPECT_EQ(t->m_txtDoublewin->text(), "double");
        EXPECT_EQ(t->m_txtDoublewin1->text(), "double once");
        EXPECT_EQ(t->m_txtPaytableBottom->text(), c.bottom);
        EXPECT_EQ(t->m_txtBonus1->text(), c.bonus1);
        EXPECT_EQ(t->m_txtBonus2->text(), "");
        // The match-3 bonus (game 19) opens on three chests (combination 22) for 10 moves.
        EXPECT_EQ(t->m_txtBonusCount->text(), "3-\n");
        EXPECT_EQ(t->m_txtBonusMoves->text(), "10 moves\n");
        t->retire(true);
    }
}

TEST_F(ServerPayTables, TheThreePageTableWrapsItsPagesAndReopensWhereItWasClosed)
{
    // The four labels cover the four ways a text can resolve: generic alone, machine before
    // generic, an empty machine text, and no key at all, which gives an empty label.
    texts = {{"slots.page2text1", "generic 1"},
             {"slots.page2text2", "generic 2"},
             {"slots.slots_kingocean.page2text2", "ocean 2"},
             {"slots.slots_kingocean.page2text3", ""},
             {"slots.page2text3", "generic 3"}};
    auto t = table<Server::BVVSlotPayTableThreePages>();
    t->m_page1 = node("P1"), t->m_page2 = node("P2"), t->m_page3 = node("P3");
    t->m_txt_p2t1 = label("T1"), t->m_txt_p2t2 = label("T2"), t->m_txt_p2t3 = label("T3"), t->m_txt_p2t4 = label("T4");
    t->create(shipped());
    EXPECT_EQ(t->m_txt_p2t1->text(), "generic 1");
    EXPECT_EQ(t->m_txt_p2t2->text(), "ocean 2");
    EXPECT_EQ(t->m_txt_p2t3->text(), "generic 3"); // an empty machine text gives way
    EXPECT_EQ(t->m_txt_p2t4->text(), "");
    // One digit per page, 1 for active, so "010" is the second page alone. Two pages shown
    // together, or none, would also be caught.
    auto shown = [&] {
        std::string s;
        for (const auto& p : {t->m_page1, t->m_page2, t->m_page3})
            s += p->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    // Three steps forward go round to page 1 and three steps back do the same the other way. The
    // last step back leaves page 3 open for the check after show().
    const std::pair<const char*, const char*> steps[] = {{"next", "010"}, {"next", "001"}, {"next", "100"},
                                                         {"prev", "001"}, {"prev", "010"}, {"prev", "100"},
                                                         {"prev", "001"}};
    for (const auto& [press, want] : steps) {
        std::string(press) == "next" ? t->onNext() : t->onPrev();
        EXPECT_EQ(shown(), want) << press;
    }
    // Page 1 would prove nothing here, since a table that went back to its first page on show()
    // would look the same.
    t->hide();
    t->show();
    EXPECT_EQ(shown(), "001");
}

TEST_F(ServerPayTables, ThePirateTableHidesTheReelsWhenOpenedAtRestOnlyEvenWithoutColumns)
{
    // The state component hears the same events as the table. It must be created before eSpinStart
    // is sent below, because that event takes it out of rest, and a machine not at rest is what
    // keeps the table from hiding the nodes.
    auto state = node("Machine")->addComponent<Game::Slots::BVVSlotState>();
    state->create();
    auto t = table<Server::BVVSlotPayTablePirates>();
    t->m_reels = node("Reels"), t->m_anims = node("Anims");
    t->m_txtLinesLeft = node("LinesLeft"), t->m_txtLinesRight = node("LinesRight");
    t->create(shipped()); // no count or pay labels at all
    // The digits stand for the reels, the animations and the left and right line numbers, in that
    // order.
    auto visible = [&] {
        std::string s;
        for (const auto& n : {t->m_reels, t->m_anims, t->m_txtLinesLeft, t->m_txtLinesRight})
            s += n->activeSelf() ? "1" : "0";
        return s;
    };
    rec->eventSend(BVES::ePayTableShow);
    EXPECT_EQ(visible(), "0000");
    rec->eventSend(BVES::ePayTableHide);
    EXPECT_EQ(visible(), "1111");
    // ePayTableHide has brought the four nodes back by now, so "1111" after the next opening means
    // that this opening hid nothing.
    rec->eventSend(BVES::eSpinStart);
    rec->eventSend(BVES::ePayTableShow);
    EXPECT_EQ(visible(), "1111") << "opened while the reels spin";
    // Retiring has to drop the table's subscriptions, or the event sent next would reach a table
    // already taken down. The state is cleared last, after the table that depends on it.
    t->retire(true);
    rec->eventSend(BVES::ePayTableHide); // nobody listens any more
    state->clear();
}

} // namespace
} // namespace BV::Test::SlotServer
