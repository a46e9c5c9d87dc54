#pragma once
// BVVStrengthHit: the upright strength gauge beside the table. Dragged down it pulls the cue
// back (half the gauge's length is 100), released at the minimum or more it strikes; the shaded
// zones show the strengths below the table's minimum and above its maximum. Another player's
// stroke is drawn on it in the grey "history" look. Main thread only.

#include "core/BVData.h"
#include "game/framework/BVGameTypes.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Billiards {

class BVVKiy;

class BVVStrengthHit : public Views::BVVObject, public Platform::BVPointerHandler {
public:
    BVVStrengthHit() : BVVObject("BVVStrengthHit") {}

    void onCreate() override;
    void onRetire() override;
    void sceneLayout() override;

    void hitSetMin(bool history);
    void hitSet(int32_t hit, bool history);
    void activate(bool a, bool beforeMyHit);

    void onTurnOfferMy(const Common::BVEventPtr& e);
    void onTurnSend(const Common::BVEventPtr& e);
    void onDrawHitEnd(const Common::BVEventPtr& e);
    void onShowGame(const Common::BVEventPtr& e);
    void onGameEnd(const Common::BVEventPtr& e);
    void onStrengthSet(const Common::BVEventPtr& e);
    void onStrengthSetOther(const Common::BVEventPtr& e);
    void onBallMoveStart(const Common::BVEventPtr& e);

    bool handlesDrag() const override { return true; }
    void onBeginDrag(const Platform::BVPointerEvent& e) override;
    void onDrag(const Platform::BVPointerEvent& e) override;
    void onEndDrag(const Platform::BVPointerEvent& e) override;

    std::weak_ptr<BVVKiy> m_kiyTable;

    // ---- Template fields
    Platform::BVNodePtr m_bg, m_min, m_max, m_kiy;
    std::shared_ptr<Platform::BVImageGraphic> m_bgImage, m_kiyImage;
    float m_size = 200; // the gauge's length, set by its layout
    float m_offset = 15;

    // ---- State
    bool m_isTurn = false;
    BVDataPtr m_turn;
    int32_t m_strengthMin = 6;
    int32_t m_strengthMax = 100;
    float m_hitDrag = 0;
    int32_t m_shown = 0;
    bool m_history = false;
    bool m_dragging = false;

private:
    void place();
};

// BVVKiyIndicator: the flat strength bar over the gauge, without input: it fills from the left
// as the cue is pulled back and fades for another player's stroke and once a stroke is shown.
// The shaded zones show the strengths below the minimum and above the maximum.
class BVVKiyIndicator : public Views::BVVObject {
public:
    BVVKiyIndicator() : BVVObject("BVVKiyIndicator") {}

    void onCreate() override;
    void onRetire() override;
    void sceneLayout() override;

    void hitSetMin(bool history);
    void hitSet(int32_t hit, bool history);

    void onStrengthSet(const Common::BVEventPtr& e);
    void onStrengthSetOther(const Common::BVEventPtr& e);
    void onBallMoveStart(const Common::BVEventPtr& e);

    // Widths in pixels of the bar, the cue marker (the rest, from the right) and the lower zone,
    // and the upper zone's fill (0..1) at the indicator's length.
    float barWidth() const { return m_size * (m_offset + static_cast<float>(m_shown)) / 100.0f; }
    float markerWidth() const { return m_size * (1.0f - (static_cast<float>(m_shown) - m_offset) / 100.0f); }
    float minWidth() const { return m_size * (m_offset + static_cast<float>(m_strengthMin - 1)) / 100.0f; }
    float maxFill() const { return 1.0f - static_cast<float>(m_strengthMax) / 100.0f; }
    float alpha() const { return m_history ? 0.4f : 1.0f; }

    // ---- Template fields
    Platform::BVNodePtr m_bg, m_min, m_max, m_kiy;
    std::shared_ptr<Platform::BVImageGraphic> m_bgImage, m_kiyImage;
    float m_size = 100; // the indicator's length, set by its layout
    float m_offset = 1;

    // ---- State
    int32_t m_strengthMin = 6;
    int32_t m_strengthMax = 100;
    int32_t m_shown = 0;
    bool m_history = false;

private:
    void place();
};

} // namespace BV::Game::Billiards
