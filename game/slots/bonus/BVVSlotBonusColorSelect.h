#pragma once
// BVVSlotBonusColorSelect (game 26): the accumulator machine's level bonus. A level has as many
// colours as places on a shelf, each place belonging to one colour the player does not know;
// solved places show theirs. In each game the player puts every open colour on an open place,
// the script answers which are right, pays each and marks them solved; earlier arrangements of
// the level stay as history rows. A complete level shows its reward and may chain the level
// jackpot (game 27). The end comes from the machine's clip relay. Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotBonusWitch;
class BVVSlotElixirLevel;

class BVVSlotBonusColorSelect : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    static constexpr int32_t kId = 26;
    static constexpr const char* kSample =
        "<info colors='6' history='1,2,3,4,5,6;6,2,1,3,4,5' cells='0,2,0,0,0,0' done='1'/>";

    BVVSlotBonusColorSelect() : BVVSlotBonusBase("BVVSlotBonusColorSelect", kId) {}
    // The game's screen, built with the kit under `parent` (hidden), with `places` colour
    // buttons and shelf places and `rows` history rows.
    static std::shared_ptr<BVVSlotBonusColorSelect> build(const Platform::BVNodePtr& parent, int32_t places = 9,
                                                          int32_t rows = 6);

    // Template parts (each optional).
    std::vector<std::shared_ptr<Platform::BVButton>> m_downButtons;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_downContent;
    std::vector<std::shared_ptr<Platform::BVButton>> m_shelfButtons;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_shelfContent, m_shelfHole, m_shelfLabels;
    std::vector<Platform::BVNodePtr> m_historyContent;
    std::shared_ptr<Platform::BVLabel> m_txtAttempts, m_txtWin;
    std::shared_ptr<BVVSlotBonusWitch> m_bonusWitch;
    std::shared_ptr<BVVSlotElixirLevel> m_level;
    std::string m_spriteBgBonus;
    Platform::BVNodePtr m_foregroundRect;
    std::shared_ptr<Platform::BVInputField> m_inputField;
    // Looks: a sprite with its tint. Per colour (entry colour - 1) where a list.
    struct Look {
        std::string sprite;
        Platform::BVColor tint{1.0f, 1.0f, 1.0f, 1.0f};
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> m_sprytesItem, m_sprytesFilled, m_sprytesHole, m_sprytesHistoryYes, m_sprytesHistoryNo;
    Look m_spryteOpacity, m_spryteButton, m_spryteLabelLeft, m_spryteLabelCenter, m_spryteLabelRight,
        m_spryteLabelDone;

    // State.
    float m_done = 0.0f;
    int32_t m_colors = 0;
    int32_t m_colorsAdd = 0;
    std::vector<int32_t> m_listCells, m_listColors, m_listShelf, m_listDone, m_listDoneIndexes;
    int32_t m_shelfIndex = -1;
    std::vector<std::vector<int32_t>> m_historyListInt;
    int32_t m_indexAnimDownButton = -1;
    Common::BVDataPtr m_levelData, m_bonusData;

    // The look an image was last given (what the tests read).
    static Look lookOf(const std::shared_ptr<Platform::BVImageGraphic>& img);

    void setData(const Common::BVDataPtr& info);
    void selectColor(int32_t i);
    void deselectColor(int32_t j);
    void onPointerEnter(int32_t i);
    void onPointerExit(int32_t i);
    void testData();
    void bonusExit() override;
    void buttonDownAnimate();
    int64_t resultWin() const override { return m_win; }

protected:
    void onCreate() override;
    void onRetire() override;
    void open() override;

private:
    void onScriptStart(const Common::BVDataPtr& answer);
    void onScriptResult(const Common::BVDataPtr& answer);
    void setStateInfo();
    void resultSend();
    void present(size_t at);
    void presentEnd();
    void attemptsText();
    void hintStart();
    void hintStop();
    bool isSolved(int32_t j) const;
    bool onShelf(int32_t colour) const;
    int32_t nextOpen(int32_t from) const;
    void sound(const std::string& name) { BVVSlotBonusBase::sound(name); }
    static Look at(const std::vector<Look>& list, int32_t colour);
    // The places open when the record was applied, in order.
    std::vector<int32_t> m_openPlaces;
    std::vector<int32_t> m_add, m_addWin;
    bool m_sent = false;
    // Built by build(): the places shown are spread across the rows.
    bool m_laidOut = false;
    bool m_previewed = false;
};

} // namespace BV::Game::Slots
