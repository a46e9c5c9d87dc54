// The card table fields: columns of rows centred in the area, groups when the area is too
// narrow, the row step's bounds, ghosts by row, the guards for no rows or no width, two
// delayed displays, and the round field's spots by the seats' alignments.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct FieldTest : BVHandsFixture {
    std::shared_ptr<Card::BVMCardField> model = Card::BVMCardField::field();

    // A field in an area of `size` with 70 x 100 cards, and `n` card views handed to its layout.
    std::shared_ptr<Card::BVVCardField> field(BVVector2 size, int32_t rows, int32_t resize)
    {
        rect("Field", {0, 0}, size, {70, 100});
        model->m_rows = rows;
        auto f = Card::BVVCardField::field(model, tableNode, "Field", resize);
        f->m_immediate = true;
        f->m_straight = true;
        return f;
    }
    std::vector<std::shared_ptr<Card::BVVCard>> views(const std::shared_ptr<Card::BVVCardField>& f, int32_t n)
    {
        std::vector<std::shared_ptr<Card::BVVCard>> out;
        for (int32_t i = 0; i < n; ++i) {
            auto m = Card::BVMCard::card(i + 1);
            auto v = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode, m);
            m->setView(v);
            Game::Cards::reparent(v->node(), f->node(), false);
            v->moveTo(999, 999);
            out.push_back(v);
        }
        return out;
    }
    void done()
    {
        tableNode->find("Field")->destroy();
        settle();
    }
};

TEST_F(FieldTest, ColumnsAndRowsAreCentredAndGroupedByTheAreaWidth)
{
    struct Case {
        const char* name;
        BVVector2 area;
        int32_t rows, resize, n;
        std::vector<BVVector2> at;
    };
    const std::vector<Case> cases{
        // 2 rows, 3 cards: one column of two; the row step (300 - 100) capped at 120.
        {"two rows", {600, 300}, 2, 0, 3, {{0, 60}, {0, -60}, {999, 999}}},
        // Three columns at most S + 8 = 78 apart, centred on 0.
        {"wide", {1000, 300}, 1, 0, 3, {{-78, 0}, {0, 0}, {78, 0}}},
        // One group squeezed into 150: (150 - 70) / 2 = 40.
        {"squeezed", {150, 300}, 1, 1, 3, {{-40, 0}, {0, 0}, {40, 0}}},
        // Groups of two laid again from the same start.
        {"groups", {200, 300}, 1, 0, 5, {{-39, 0}, {39, 0}, {-39, 0}, {39, 0}, {0, 0}}},
        // A barely taller area: rows 15 apart.
        {"tight rows", {600, 110}, 2, 0, 2, {{0, 7}, {0, -8}}},
        // No rows: laid as one row; no width: each column a group of its own.
        {"no rows", {1000, 300}, 0, 0, 2, {{-39, 0}, {39, 0}}},
        {"no width", {0, 300}, 1, 0, 2, {{0, 0}, {0, 0}}},
    };
    for (auto& c : cases) {
        auto f = field(c.area, c.rows, c.resize);
        auto v = views(f, c.n);
        f->placeCards(v);
        settle();
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i]->x(), c.at[i].x) << c.name << " " << i;
            EXPECT_EQ(v[i]->y(), c.at[i].y) << c.name << " " << i;
        }
        done();
    }
}

TEST_F(FieldTest, GhostsAreWhiteOnTheFirstRowAndYellowBelow)
{
    auto f = field({600, 300}, 2, 0);
    auto v = views(f, 1);
    auto ghostTop = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode);
    auto ghostLow = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode);
    model->m_rows = 2;
    Card::BVMCard::card(1)->move(model);
    f->placeCard(v[0], 0);
    f->placeCard(ghostLow, 1);
    f->placeCard(ghostTop, 2);
    f->displayCards(0.0f);
    ASSERT_EQ(f->m_availCards.size(), 2u);
    // Entry 1 (row 1) is yellow, entry 2 (row 0 of the next column) white.
    EXPECT_EQ(f->m_availCards[0], ghostLow);
    EXPECT_EQ(f->m_availCards[1], ghostTop);
    EXPECT_TRUE(ghostLow->highlightedY());
    EXPECT_FALSE(ghostLow->highlightedW());
    EXPECT_TRUE(ghostTop->highlightedW());
    EXPECT_FALSE(ghostTop->highlightedY());
    // The next display destroys the ghosts shown before.
    f->displayCards(0.0f);
    settle();
    EXPECT_TRUE(!ghostLow->node() || ghostLow->node()->isDestroyed());
}

TEST_F(FieldTest, TwoDelayedDisplaysUseTwoEventNames)
{
    auto f = field({600, 300}, 1, 1);
    Card::BVMCard::card(5)->move(model);
    f->displayCards(0.5f);
    f->displayCards(0.5f);
    EXPECT_TRUE(f->eventIsSign("placeCardsField_1"));
    EXPECT_TRUE(f->eventIsSign("placeCardsField_2"));
    frames(40);
    EXPECT_FALSE(f->eventIsSign("placeCardsField_1"));
    EXPECT_FALSE(f->eventIsSign("placeCardsField_2"));
}

TEST_F(FieldTest, TheRoundFieldPutsEachSeatsCardOnItsSpot)
{
    auto r = rect("RoundField", {0, 0}, {600, 400}, {70, 100});
    const BVVector2 spots[] = {{0, -120}, {-200, 100}, {200, 100}, {250, -100}};
    for (int i = 0; i < 4; ++i) {
        auto s = r->addChild("card (" + std::to_string(i + 1) + ")");
        s->transform().setSizeDelta({70, 100});
        s->transform().setAnchoredPosition(spots[i]);
    }
    struct Case {
        std::vector<std::string> aligns;
        std::vector<int> spot;
    };
    for (auto& c : std::vector<Case>{{{"MY", "UL", "UR"}, {0, 1, 2}},
                                     {{"MY", "UC", "DR"}, {0, 0, 3}},
                                     // More entries than seats wrap round.
                                     {{"MY", "DR"}, {0, 3, 0}}}) {
        gameModel->m_places.clear();
        std::vector<std::shared_ptr<Game::BVVGamePlace>> seats;
        for (auto& a : c.aligns) {
            auto place = std::make_shared<Game::BVMGamePlace>();
            auto seat = tableNode->addChild("Seat" + a)->addComponent<Game::BVVGamePlace>();
            seat->m_align = a;
            place->m_view = seat;
            seats.push_back(seat);
            gameModel->m_places.push_back(place);
        }
        table->setModel(gameModel);
        auto fm = Card::BVMCardField::field();
        fm->m_rows = 1;
        auto f = Card::BVVCardFieldRound::field(fm, tableNode, "RoundField", 1);
        f->m_immediate = true;
        std::vector<std::shared_ptr<Card::BVVCard>> cards;
        for (size_t i = 0; i < c.spot.size(); ++i) {
            auto m = Card::BVMCard::card(static_cast<int32_t>(i) + 10);
            auto v = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode, m);
            m->setView(v);
            Game::Cards::reparent(v->node(), f->node(), false);
            v->setInverted(true);
            cards.push_back(v);
        }
        f->placeCards(cards);
        settle();
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->x(), spots[c.spot[i]].x) << c.aligns[0] << " card " << i;
            EXPECT_EQ(cards[i]->y(), spots[c.spot[i]].y) << i;
            EXPECT_FALSE(cards[i]->inverted);
        }
        f->cleanImmediate();
        f->destroy();
        f->node()->destroy();
        for (auto& s : seats)
            s->node()->destroy();
        settle();
    }
}

TEST_F(FieldTest, ARoundFieldWithoutSomeSpotsUsesThoseThereAndSkipsASpotPastThem)
{
    // Only spots 2 and 4: spot index 0 is spot 2, index 1 spot 4; a seat aligned "UR" (index 2)
    // points past them.
    auto r = rect("RoundField", {0, 0}, {600, 400}, {70, 100});
    for (auto [name, at] : {std::pair{"card (2)", BVVector2{-200, 100}}, std::pair{"card (4)", BVVector2{250, -100}}}) {
        auto s = r->addChild(name);
        s->transform().setSizeDelta({70, 100});
        s->transform().setAnchoredPosition(at);
    }
    for (const char* a : {"MY", "UL", "UR"}) {
        auto place = std::make_shared<Game::BVMGamePlace>();
        auto seat = tableNode->addChild(std::string("Seat") + a)->addComponent<Game::BVVGamePlace>();
        seat->m_align = a;
        place->m_view = seat;
        gameModel->m_places.push_back(place);
    }
    table->setModel(gameModel);
    auto fm = Card::BVMCardField::field();
    fm->m_rows = 1;
    auto f = Card::BVVCardFieldRound::field(fm, tableNode, "RoundField", 1);
    f->m_immediate = true;
    ASSERT_EQ(f->m_placers.size(), 2u);
    std::vector<std::shared_ptr<Card::BVVCard>> cards;
    for (int32_t i = 0; i < 3; ++i) {
        auto m = Card::BVMCard::card(i + 20);
        auto v = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode, m);
        m->setView(v);
        Game::Cards::reparent(v->node(), f->node(), false);
        v->moveTo(5, 5);
        cards.push_back(v);
    }
    f->placeCards(cards);
    settle();
    EXPECT_EQ(cards[0]->x(), -200.0f);
    EXPECT_EQ(cards[1]->x(), 250.0f);
    EXPECT_EQ(cards[2]->x(), 5.0f);
}

} // namespace
} // namespace BV::Test
