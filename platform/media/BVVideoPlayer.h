#pragma once
// The engine's video player as a component of a view's node: it prepares its clip, reports
// when it is prepared, then offers its output picture, plays and pauses, seeks by time or by
// frame, and tells when the clip reached its end. BVRecordingVideoPlayer is the headless
// player: it becomes prepared a set number of frames after prepare(), and while playing its
// time runs with the game clock to the clip's length (or a test sends it to the end). Main
// thread only.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

    // ---- Playing, and frames of `frameRate` a second of the clip
    virtual void play() { m_playing = true; }
    virtual void pause() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    virtual int64_t frameCount() const = 0;
    // The frame shown now; a seek to a frame is a seek to its start.
    int64_t frame() const;
    void setFrame(int64_t frame);
    double frameRate = 30.0;
    // The clip to play, by name; a new one wants preparing again.
    virtual void setClip(std::string clip) { m_clip = std::move(clip); }
    const std::string& clip() const { return m_clip; }

protected:
    EndReached m_endReached;
    bool m_playing = false;
    std::string m_clip;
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
    int64_t frameCount() const override;
    void setClip(std::string clip) override;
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
