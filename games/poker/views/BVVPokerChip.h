#pragma once
// Money on the poker table as chips. BVVPokerChip is one chip of a denomination; a
// BVVPokerChipStack turns an amount of whole units into chips of five denominations, one
// column each (the pot) or one column for all (a seat's bet), and can fly to another spot;
// BVVPokerChipStorage is the table's store of chip templates and default places, one per
// client (the one that woke last). A stack owns the chips it draws. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Poker {

class BVMPoker;

class BVVPokerChipStorage : public Views::BVVObject {
public:
    static constexpr const char* chipTemplateName = "BVVPokerChip";
    static constexpr const char* stackTemplateName = "BVVPokerChipStack";
    static constexpr const char* stackPlaceTemplateName = "BVVPokerChipStackPlace";

    BVVPokerChipStorage() : BVVObject("BVVPokerChipStorage") {}

    // The calling client's storage; none before one woke.
    static std::shared_ptr<BVVPokerChipStorage> current();
    // The chip and stack templates, registered once with the calling client's library.
    static void registerTemplates();

    void onAwake() override;

    Platform::BVTemplatePtr PokerChipTemplate, PokerChipStackTemplate, PokerChipStackPlaceTemplate;
    std::shared_ptr<Platform::BVLabel> m_pot;
    std::weak_ptr<Platform::BVNode> m_field;
    std::weak_ptr<Platform::BVNode> m_fieldChips;
};

class BVVPokerChip : public Views::BVVObject {
public:
    BVVPokerChip() : BVVObject("BVVPokerChip") {}

    // A chip of denomination `color` under `parent` (null: the storage's field), labelled `money`.
    static std::shared_ptr<BVVPokerChip> chip(int32_t color, const Platform::BVNodePtr& parent, const std::string& money);
    void setText(const std::string& text);

    std::array<Platform::BVSpritePtr, 5> m_colors{};
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<Platform::BVLabel> m_text;
    int32_t m_color = 0;
};

class BVVPokerChipStack : public Views::BVVObject {
public:
    static constexpr float CHIP_BETWEEN_DEFAULT = 9.0f;
    static constexpr float LABEL_X0_DEFAULT = -20.0f;
    static constexpr float LABEL_Y0_DEFAULT = -15.0f;
    static constexpr float FLIGHT_BANK = 0.3f;
    static constexpr float FLIGHT_PLAYER = 0.5f;
    // The most chips one column draws: a pot of millions of units would otherwise make as many
    // chip views in one frame, and a tall column would reach over the seats. The labels still
    // show the whole amount.
    static constexpr int64_t kColumnMax = 6;

    BVVPokerChipStack() : BVVObject("BVVPokerChipStack") {}

    // A stack of `sum` units; null parent and position take the storage's field and pot place.
    static std::shared_ptr<BVVPokerChipStack> stack(int64_t sum, const std::shared_ptr<BVMPoker>& poker, bool multi,
                                                    const Platform::BVNodePtr& parent,
                                                    const Platform::BVNodePtr& position);
    // A single column of `sum` units at the "Chips" spot beside the seat view `place`.
    static std::shared_ptr<BVVPokerChipStack> stackPlace(const Views::BVVObject& place,
                                                         const std::shared_ptr<BVMPoker>& poker, int64_t sum);

    // Puts the stack on `spot` as it is drawn now (another layer's node may be the spot).
    void standOn(const Platform::BVNodePtr& spot);
    void onCreate() override;
    void chipSum(int64_t sum);
    void fly(const Platform::BVNodePtr& parent, Platform::BVVector2 localPosition, float delay, float duration,
             bool useClone, bool useSound);
    void retireWithDelay(float delay);
    void retireStack(const Common::BVEventPtr& e);
    void onFlyEnd(Views::BVVObject* view);
    void retireStackClone(Views::BVVObject*) {}
    void clearChips();
    int64_t colorChipPrice(int32_t index) const;
    std::string countView(int64_t num) const;
    void redraw();

    std::shared_ptr<Platform::BVLabel> m_text;
    bool m_multi = false;
    int64_t m_sum = 0;
    float m_chipBetween = CHIP_BETWEEN_DEFAULT;
    std::array<int32_t, 5> m_chips{1, 5, 10, 50, 100};
    std::array<int64_t, 5> m_column{};
    std::vector<std::shared_ptr<BVVPokerChip>> m_chipObjects;
    std::weak_ptr<BVMPoker> m_poker;
    // Chip views made by redraws so far (the bench and the tests read it).
    int64_t m_made = 0;
};

} // namespace BV::Game::Poker
