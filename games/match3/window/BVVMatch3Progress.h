#pragma once
// The progress views of the match-3 window: the multiplier bar (a growing bar and the two
// corner bars, horizontal and vertical, behind IBVVMatch3Progress), the rating bar and the
// points progress with its cursor. They follow the field's animation events, so they move in
// step with what the player sees. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVWMatch3;

class IBVVMatch3Progress {
public:
    virtual ~IBVVMatch3Progress() = default;
    virtual void create() = 0;
    virtual void hideProgress() = 0;
    virtual void retire(bool destroy) = 0;
};

// The behaviour the three bar layouts share: badges by whole multiplier, a bar that shows the
// multiplier, hidden after the multiplier title and the chest title.
class BVVMatch3ProgressBase : public Views::BVVObject, public IBVVMatch3Progress {
public:
    explicit BVVMatch3ProgressBase(const char* className) : BVVObject(className) {}
    std::vector<Platform::BVNodePtr> m_multies;
    float multi() const { return m_multi; }

    void create() override { BVVObject::create(); }
    void retire(bool destroy) override { BVVObject::retire(destroy); }
    void onCreate() override;
    void onRetire() override;
    void animTo(float multi);
    virtual void showProgress();

protected:
    virtual void bar() = 0;
    virtual void barOff() = 0;
    int32_t whole() const;
    bool hasBadge(int32_t i) const;
    float m_multi = 0;

private:
    void onAnimCombStart(const Common::BVEventPtr& e);
    void onAnimProgressMultiEnd(const Common::BVEventPtr&) { hideProgress(); }
    void onAnimChestTitle(const Common::BVEventPtr&) { hideProgress(); }
};

class BVVMatch3Progress : public BVVMatch3ProgressBase {
public:
    BVVMatch3Progress() : BVVMatch3ProgressBase("BVVMatch3Progress") {}
    Platform::BVNodePtr m_starter, m_scaler, m_up;
    float m_width = 0;
    float m_upPosX = 0;
    void onCreate() override;
    void hideProgress() override;
    void showProgress() override;

protected:
    void bar() override;
    void barOff() override;
};

class BVVMatch3ProgressCorner : public BVVMatch3ProgressBase {
public:
    explicit BVVMatch3ProgressCorner(bool vertical = false)
        : BVVMatch3ProgressBase(vertical ? "BVVMatch3ProgressVertCorner" : "BVVMatch3ProgressCorner"),
          m_vertical(vertical)
    {
    }
    Platform::BVNodePtr m_scaler;
    void hideProgress() override;
    void showProgress() override;

protected:
    void bar() override;
    void barOff() override;

private:
    bool m_vertical;
};

class BVVMatch3ProgressVertCorner : public BVVMatch3ProgressCorner {
public:
    BVVMatch3ProgressVertCorner() : BVVMatch3ProgressCorner(true) {}
};

class BVVMatch3ProgressBet : public Views::BVVObject {
public:
    BVVMatch3ProgressBet() : BVVObject("BVVMatch3ProgressBet") {}
    Platform::BVNodePtr m_backActive, m_scaler;
    void onCreate() override;
    void onRetire() override;
    void scaleTo(double rating, bool anim);
    double rating() const { return m_rating; }

private:
    void onScriptInit(const Common::BVEventPtr&);
    void onServerFinishEnd(const Common::BVEventPtr&);
    BVWMatch3* m_match3 = nullptr;
    std::shared_ptr<Views::BVVObject> m_scalerObj;
    double m_rating = 0;
};

class BVVMatch3ProgressWin : public Views::BVVObject {
public:
    BVVMatch3ProgressWin() : BVVObject("BVVMatch3ProgressWin") {}
    std::shared_ptr<Platform::BVLabel> m_txtPoints;
    Platform::BVNodePtr m_cursor, m_animCursor, m_animBack;
    std::shared_ptr<Platform::BVImageGraphic> m_cursorBack, m_back, m_backSteps;

    void onCreate() override;
    void onRetire() override;
    void reset();
    void pointsSet();
    void cursorAndBackSet();
    static std::string points(double amount, bool showNull = false);
    float pointsShown() const { return m_points; }

private:
    void onAnimCombStart(const Common::BVEventPtr& e);
    void onAnimTotalClear(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr&);
    void onTitleShowEnd(const Common::BVEventPtr&) { reset(); }
    void onStartEnd(const Common::BVEventPtr&);
    void tint(bool reached);
    float price() const;
    BVWMatch3* m_match3 = nullptr;
    Platform::BVVector2 m_cursorAnchorMin{}, m_cursorAnchorMax{};
    float m_points = 0;
    int32_t m_pointwin = 100;
};

} // namespace BV::Game::Match3
