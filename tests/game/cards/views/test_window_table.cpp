// The card and bone views as the window draws them: a table in the phone's landscape profile
// with a stock, a trump, two dealt hands, a discard pile and bones, drawn with the kit's
// pictures (none missing) and written as a screenshot (to BV_SHOTS_DIR when set).
#include "BVCardViewsFixture.h"

#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMCardHand.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace BV::Test {
namespace {

using WindowTable = BVCardViewsFixture;

TEST_F(WindowTable, ADealtTableIsDrawnWithTheKitsPictures)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    const auto profile = Platform::BVDeviceProfile::phoneLandscape();
    scene.setSize(static_cast<float>(profile.widthPx), static_cast<float>(profile.heightPx));
    Views::Kit::backdrop(table, Views::Style::felt);
    table->setSiblingIndex(0);
    // The rectangles of the table, placed for the landscape screen.
    table->find("Deck")->transform().setAnchoredPosition({-300.0f, 40.0f});
    table->find("Trump")->transform().setAnchoredPosition({-400.0f, 40.0f});
    table->find("Trash")->transform().setAnchoredPosition({320.0f, 40.0f});
    auto deck = Card::BVMCardDeck::deck(36);
    std::vector<Card::BVMCardPtr> cards;
    for (int32_t id : {2, 15, 28, 41, 10, 23, 36, 49, 12, 25, 38, 51, 6, 19, 32, 45})
        cards.push_back(Card::BVMCard::card(id));
    deck->fillFromArray(cards);
    auto stock = Card::BVVCardDeck::deck(deck, table, "Deck");
    auto trump = Card::BVVCardTrump::trump(Card::BVMCardTrump::trump(38), table, "Trump", "Trump", true, false, false);
    auto pile = Card::BVVCardTrash::trash(Card::BVMCardTrash::trash(std::nullopt), table, "Trash", false);
    ASSERT_TRUE(stock && trump && pile);
    std::vector<std::shared_ptr<Card::BVMCardCollection>> hands;
    for (int i = 0; i < 2; ++i) {
        auto hand = Card::BVMCardHand::hand();
        auto view = collection<BVTestCardLine>(hand, "hand");
        Game::Cards::reparent(view->node(), table->find("Line" + std::to_string(i == 0 ? 1 : 6)), false);
        view->node()->transform().setAnchoredPosition({-140.0f, 0.0f});
        hands.push_back(hand);
    }
    // The own hand face up; the other seat's cards keep their backs as they leave the stock.
    for (int round = 0; round < 6; ++round) {
        deck->cards().back()->move(deck, hands[0]);
        deck->cards().back()->move(deck, hands[1], 0.1f * static_cast<float>(round + 1));
    }
    // Dominoes beside the pile: a face, a locked face and a back.
    auto boneRow = table->addChild("Bones");
    boneRow->transform().setAnchoredPosition({320.0f, -150.0f});
    float x = -60.0f;
    for (const char* wire : {"36", "05", "0"}) {
        auto model = Bone::BVMBone::bone(wire);
        auto v = Bone::BVVBone::bone(Bone::BVVBoneSpriteStorage::current()->templateOf("bone"), boneRow, model);
        model->setView(v);
        if (std::string(wire) == "05")
            model->m_lock = true;
        if (model->id() != 0)
            v->setDisclosed(false);
        v->node()->transform().setAnchoredPosition({x, 0.0f});
        x += 60.0f;
    }
    frames(150, 16);
    // Every picture drawn is one of the kit's.
    for (const auto& item : scene.drawList())
        if (auto img = std::dynamic_pointer_cast<Platform::BVImageGraphic>(item.graphic)) {
            EXPECT_FALSE(img->sprite() && img->sprite()->missing) << item.node->path() << " " << img->spriteName();
        }

    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("card views", error)) {
        GTEST_SKIP() << "no window: " << error;
    }
    BVTempDir tmp;
    const char* env = std::getenv("BV_SHOTS_DIR");
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    const auto file = dir / "card-table-phoneLandscape.png";
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

} // namespace
} // namespace BV::Test
