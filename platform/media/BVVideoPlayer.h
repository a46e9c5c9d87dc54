#pragma once
// The engine's video player as a component of a view's node: it prepares its clip, reports
// when it is prepared, then offers its output picture and tells when the clip reached its
// end. BVRecordingVideoPlayer is the headless player: it becomes prepared a set number of
// frames after prepare() and reaches the end when a test says so. Main thread only.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVComponent.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BV::Platform {

class BVVideoPlayer : public BVComponent {
public:
    using EndReached = std::function<void(BVVideoPlayer&)>;
    explicit BVVideoPlayer(std::string typeName = "BVVideoPlayer") : BVComponent(std::move(typeName)) {}

    virtual void prepare() = 0;
    virtual bool isPrepared() const = 0;
    // The picture the clip plays into; null before it is prepared.
    virtual std::shared_ptr<BVTexture> texture() const = 0;
    // Playback position in seconds.
    virtual double time() const = 0;
    virtual void setTime(double seconds) = 0;
    void setEndReached(EndReached handler) { m_endReached = std::move(handler); }

protected:
    EndReached m_endReached;
};

class BVRecordingVideoPlayer final : public BVVideoPlayer {
public:
    BVRecordingVideoPlayer() : BVVideoPlayer("BVRecordingVideoPlayer") {}

    int32_t framesToPrepare = 3;
    double length = 10.0;

    void prepare() override;
    bool isPrepared() const override { return m_prepared; }
    std::shared_ptr<BVTexture> texture() const override { return m_prepared ? m_texture : nullptr; }
    double time() const override { return m_time; }
    void setTime(double seconds) override { m_time = seconds; }
    void sceneUpdate() override;

    // ---- Test side: plays to the end of the clip and reports it.
    void playToEnd();
    int32_t prepareCalls() const { return m_prepareCalls; }

private:
    std::shared_ptr<BVTexture> m_texture = std::make_shared<BVTexture>(16, 9);
    bool m_preparing = false;
    bool m_prepared = false;
    int32_t m_frames = 0;
    int32_t m_prepareCalls = 0;
    double m_time = 0.0;
};

} // namespace BV::Platform
