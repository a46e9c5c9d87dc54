#pragma once
// BVScene: the headless scene of one client: a root node, the input state and the frame loop.
// The host calls frame() once per frame; it runs the phases in order: input, start, update,
// late update, tweens, layout, culling, end of frame, deferred destroy. Components added during a frame start
// on the next one; end-of-frame work queued during that phase waits for the next frame.
// Tickers are held weakly and dropped once gone. Frame times come from the client's clock
// (BVCommon::now), so tests step frames on a manual clock. Main thread only.

#include "platform/scene/BVInput.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTicker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Platform {

enum class BVFramePhase : int32_t {
    Idle = 0,
    Input,
    Start,
    Update,
    LateUpdate,
    Tweens,
    Layout,
    Cull,
    EndOfFrame,
    Destroy,
};

class BVScene {
public:
    explicit BVScene(std::string rootName = "Root");
    ~BVScene();
    BVScene(const BVScene&) = delete;
    BVScene& operator=(const BVScene&) = delete;

    const BVNodePtr& root() const { return m_root; }
    BVNodePtr find(std::string_view path) const { return m_root->find(path); }
    BVInput& input() { return m_input; }

    // The root's rectangle (the canvas), in UI units.
    void setSize(float width, float height);
    BVRect rootRect() const { return m_root->m_rootRect; }

    // ---- Frame loop
    void frame();
    BVFramePhase phase() const { return m_phase; }
    int64_t frameCount() const { return m_frameCount; }
    int64_t frameTime() const { return m_frameTime; }
    int64_t deltaTime() const { return m_deltaTime; }

    // The display frame rate the application asks for (below 1: the platform's own pace).
    int32_t targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int32_t rate) { m_targetFrameRate = rate; }

    void addTicker(const std::weak_ptr<BVTicker>& ticker) { m_tickers.push_back(ticker); }
    // Runs `fn` in this frame's end-of-frame phase (or the next frame's when queued during it).
    void atEndOfFrame(std::function<void()> fn) { m_endOfFrame.push_back(std::move(fn)); }

    // What a renderer draws, in draw order (depth first: later siblings on top).
    struct DrawItem {
        BVNodePtr node;
        std::shared_ptr<class BVGraphic> graphic;
        BVCorners corners;  // world
        BVColor color;      // alpha includes the canvas groups above
        bool clipped = false;
        BVRect clip;        // the masks' rectangle when clipped
    };
    std::vector<DrawItem> drawList() const;

    // The live input fields' nodes in tree order (what Tab walks); kept with the live list.
    const std::vector<BVNodePtr>& inputFields() const;

private:
    // The live components in tree order; rebuilt only when the tree changed. The graphics
    // among them, with the mask above each, and the input fields are kept alongside, so that
    // drawing a quiet frame walks no tree.
    const std::vector<std::shared_ptr<BVComponent>>& liveComponents() const;
    // Of those, the ones that take part in the per-frame phases (scenePerFrame) and the ones
    // not started yet; made with the live list.
    const std::vector<std::shared_ptr<BVComponent>>& framedComponents();
    void runDestroy();

    struct Drawn {
        std::shared_ptr<class BVGraphic> graphic;
        std::shared_ptr<class BVRectMask> mask; // the nearest above the graphic's node, if any
    };

    BVNodePtr m_root;
    BVInput m_input;
    mutable std::vector<std::shared_ptr<BVComponent>> m_live;
    mutable std::vector<std::shared_ptr<BVComponent>> m_framed;
    mutable std::vector<std::shared_ptr<BVComponent>> m_unstarted;
    mutable std::vector<Drawn> m_graphics;
    mutable std::vector<BVNodePtr> m_inputFields;
    mutable uint64_t m_liveGeneration = ~uint64_t{0};
    std::vector<std::weak_ptr<BVTicker>> m_tickers;
    std::vector<std::function<void()>> m_endOfFrame;
    BVFramePhase m_phase = BVFramePhase::Idle;
    int64_t m_frameCount = 0;
    int64_t m_frameTime = 0;
    int64_t m_deltaTime = 0;
    int32_t m_targetFrameRate = -1;
};

} // namespace BV::Platform
