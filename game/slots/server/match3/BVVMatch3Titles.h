#pragma once
// The match-3 window's score and title views. The score view pops each combination's points over
// the board and stages the chest's score; the title view shows the praise after a turn with a
// high multiplier, the gamble's double-win banner and the chest-is-down banner. The field waits
// on both: the chest banner's end starts the chest's score, whose end lets the field go on.
// Both listen only while their own window's game runs. Main thread only.

#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVLabel;
struct BVColor;
}

namespace BV::Slot::Match3 {

class BVWMatch3;

// The shared start and end of a game for the two views.
class BVVMatch3GameView : public Views::BVVObject {
public:
    explicit BVVMatch3GameView(const char* name) : BVVObject(name) {}
    std::weak_ptr<BVWMatch3> m_match3;

    void onInitWindowEnd(const Common::BVEventPtr& e);
    void onResult(const Common::BVEventPtr& e);
    bool isPlaying() const { return m_playing; }

protected:
    void onCreate() override;
    void onRetire() override;
    virtual void signGame(bool sign) = 0;
    virtual void gameStart() {}
    virtual void gameEnd() {}
    void later(const std::string& name, double delay, std::function<void()> fn);

private:
    bool m_playing = false;
};

class BVVMatch3Score : public BVVMatch3GameView {
public:
    static constexpr double kNumberTime = 0.6;
    static constexpr double kChestTime = 3.1; // grow 0.5 + 0.3, hold 2, shrink 0.3

    BVVMatch3Score() : BVVMatch3GameView("BVVMatch3Score") {}

    std::shared_ptr<Platform::BVLabel> m_txt; // the template of every number, kept empty
    std::shared_ptr<Platform::BVLabel> m_chestScore;

    // "0xDD0B00" ... by cell colour; 7 and above take entry 1.
    static const char* colorBin(int32_t color);
    static Platform::BVColor colorOf(const char* bin);
    // Where a number stands, in cells from the board's top left corner.
    static Platform::BVVector2 placeOf(int32_t type, int32_t fx, int32_t fy, int32_t sx, int32_t sy, int32_t lx,
                                       int32_t ly);

    void onAnimCombStart(const Common::BVEventPtr& e);
    void onAnimChestScore(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e);
    // The numbers on the board now.
    int32_t floating() const { return m_floating; }

private:
    void signGame(bool sign) override;
    void gameStart() override;
    void gameEnd() override;
    std::shared_ptr<Platform::BVLabel> number(const std::string& text, Platform::BVVector2 cells, const char* bin);

    int32_t m_floating = 0;
    int32_t m_made = 0;
};

class BVVMatch3Title : public BVVMatch3GameView {
public:
    static constexpr double kGrow = 0.4;
    static constexpr double kShrink = 0.2;
    static constexpr double kBannerHold = 1.4;

    BVVMatch3Title() : BVVMatch3GameView("BVVMatch3Title") {}

    std::vector<std::shared_ptr<Views::BVVObject>> m_titles; // entry i: multiplier i + 4
    std::shared_ptr<Views::BVVObject> m_shadow, m_doublewin, m_chestisdown, m_current;

    void onAnimProgressMulti(const Common::BVEventPtr& e);
    void onAnimDoublewin(const Common::BVEventPtr& e);
    void onAnimChestTitle(const Common::BVEventPtr& e);

private:
    void signGame(bool sign) override;
    void gameStart() override;
    void banner(const std::shared_ptr<Views::BVVObject>& b, double hold, const char* endEvent);
    void hideAll();
};

} // namespace BV::Slot::Match3
