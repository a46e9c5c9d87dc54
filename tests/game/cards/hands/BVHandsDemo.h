#pragma once
// Two tables laid out for a device's screen, for the geometry checks and the screenshots: a
// card table (my interactive hand at the bottom, an opponent's fan at the top, a field of two
// rows in the middle) and a domino table (a chain of 25 bones laid as a snake, my bone hand).
// Sizes follow the screen, so that every piece stays inside the safe area.

#include "tests/game/cards/hands/BVHandsFixture.h"

#include <algorithm>

namespace BV::Test {

struct BVHandsDemo {
    std::shared_ptr<Card::BVVCardHandActive> hand;
    std::shared_ptr<Card::BVVCardHandFan> fan;
    std::shared_ptr<Card::BVVCardField> field;
    std::shared_ptr<Bone::BVVBoneField> snake;
    std::shared_ptr<Bone::BVVBoneHandActive> boneHand;

    // A card's height: a fifth of the shorter screen side, at most 140.
    static float cardHeight(const BVHandsFixture& f)
    {
        const auto s = f.tableNode->worldRect();
        return std::min(140.0f, std::min(s.width, s.height) / 5.0f);
    }

    void cards(BVHandsFixture& f)
    {
        const auto s = f.tableNode->worldRect();
        const float h = cardHeight(f), w = h * 0.7f;
        const float margin = 24.0f;
        auto seat = f.tableNode->addChild("Seat");
        f.rect("MyHand", {0, -s.height / 2 + margin + h * 0.75f}, {std::min(s.width - 2 * margin, 9 * w), h * 1.5f},
               {w, h});
        auto model = cardHand({9, 10, 11, 12, 13, 22, 23, 36, 40});
        hand = Card::BVVCardHandActive::handActive(model, f.tableNode, seat, "MyHand");
        auto top = f.tableNode->addChild("SeatTop");
        top->transform().setSizeDelta({h, h});
        // Below the top edge by more than any device's notch.
        top->transform().setAnchoredPosition({0, s.height / 2 - margin - h - s.height * 0.04f});
        top->addChild("card")->transform().setSizeDelta({w * 0.6f, h * 0.6f});
        top->addComponent<Game::BVVGamePlace>()->m_align = "UC";
        fan = Card::BVVCardHandFan::handFan(cardHand({0, 0, 0, 0, 0}), f.tableNode, top);
        auto fieldModel = Card::BVMCardField::field();
        fieldModel->m_rows = 2;
        f.rect("Field", {0, 0}, {std::min(s.width - 2 * margin, 6 * w), h * 1.8f}, {w, h});
        // Two attacks, each covered: a card in each group's second slot.
        Card::BVMCard::card(27)->move(fieldModel);
        Card::BVMCard::card(30)->move(fieldModel, 1);
        Card::BVMCard::card(41)->move(fieldModel);
        Card::BVMCard::card(44)->move(fieldModel, 3);
        field = Card::BVVCardField::field(fieldModel, f.tableNode, "Field", 0);
    }

    void dominoes(BVHandsFixture& f)
    {
        const auto s = f.tableNode->worldRect();
        const float margin = 24.0f;
        const float bw = std::max(18.0f, std::min(s.width, s.height) / 24.0f), bh = 2 * bw;
        auto seat = f.tableNode->addChild("Seat");
        f.rect("BoneHand", {0, -s.height / 2 + margin + bh * 0.75f}, {std::min(s.width - 2 * margin, 10 * bw), bh * 1.5f},
               {bw, bh});
        auto handModel = Bone::BVMBoneHand::hand();
        for (const char* b : {"01", "15", "23", "34", "46", "66", "02"})
            Bone::BVMBone::bone(b)->move(handModel);
        boneHand = Bone::BVVBoneHandActive::handActive(handModel, f.tableNode, seat, "BoneHand");
        f.rect("SnakeField", {0, bh}, {s.width - 2 * margin, s.height - 2 * margin - bh * 2.5f}, {bw, bh});
        auto chain = Bone::BVMBoneField::field();
        // The first bone, then arms 0 and 2 in turn (arms 1 and 3 empty): 25 entries.
        const char* left[] = {"65", "54", "43", "33", "32", "21"};
        const char* right[] = {"61", "11", "14", "44", "45", "55"};
        Bone::BVMBone::bone("66")->move(chain);
        for (int i = 0; i < 6; ++i) {
            Bone::BVMBone::bone(left[i])->move(chain);
            Bone::BVMBone::gap()->move(chain);
            Bone::BVMBone::bone(right[i])->move(chain);
            Bone::BVMBone::gap()->move(chain);
        }
        snake = Bone::BVVBoneField::field(chain, f.tableNode, "SnakeField");
    }
};

} // namespace BV::Test
