#pragma once
// Audio clips and sources: the engine's part of sound. A clip is named audio data that can be
// made resident or released; a source plays one clip at a time (looped or not) and any
// number of overlapping one-shots. BVRecordingAudioSource is the headless source: it plays
// nothing and records what it was asked to play, so tests read what a user would hear.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

class BVAudioClip {
public:
    explicit BVAudioClip(std::string name, float length = 0.0f) : m_name(std::move(name)), m_length(length) {}
    static std::shared_ptr<BVAudioClip> make(std::string name, float length = 0.0f)
    {
        return std::make_shared<BVAudioClip>(std::move(name), length);
    }

    const std::string& name() const { return m_name; }
    // Seconds of sound (0: not known).
    float length() const { return m_length; }
    bool isLoaded() const { return m_loaded; }
    void loadAudioData() { m_loaded = true; }
    void unloadAudioData() { m_loaded = false; }

private:
    std::string m_name;
    float m_length = 0.0f;
    bool m_loaded = false;
};

using BVAudioClipPtr = std::shared_ptr<BVAudioClip>;

class BVAudioSource {
public:
    virtual ~BVAudioSource() = default;

    // Plays the clip once over whatever the source plays; volume scales the source's own.
    virtual void playOneShot(const BVAudioClipPtr& clip, float volume) = 0;
    virtual void setClip(BVAudioClipPtr clip) = 0;
    virtual const BVAudioClipPtr& clip() const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool loop() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The source's own volume (0 to 1) and mute switch; mute silences without stopping.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool mute() const = 0;
    // Starts the clip `seconds` from now (now when 0 or less).
    virtual void playDelayed(float seconds) = 0;
    // Seconds into the clip that plays (round again for a looped one; its length once a clip
    // has played through; 0 when stopped or not yet started). Setting it moves the playing on.
    virtual float time() const = 0;
    virtual void setTime(float seconds) = 0;
};

using BVAudioSourcePtr = std::shared_ptr<BVAudioSource>;

// Every audio source the client plays through is made here: a recording one, unless the host
// installed a maker for the desktop's audio (an empty maker puts the recording one back).
using BVAudioSourceMaker = std::function<BVAudioSourcePtr()>;
void setAudioSourceMaker(BVAudioSourceMaker maker);
BVAudioSourcePtr makeAudioSource();

class BVRecordingAudioSource final : public BVAudioSource {
public:
    // One line per call: "oneshot NAME VOLUME", "play NAME" (with " loop" when looped), "stop",
    // "playDelayed NAME SECONDS", "mute 1" / "mute 0" (volume changes are read, not recorded).
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    void playOneShot(const BVAudioClipPtr& clip, float volume) override;
    void setClip(BVAudioClipPtr clip) override { m_clip = std::move(clip); }
    const BVAudioClipPtr& clip() const override { return m_clip; }
    void setLoop(bool loop) override { m_loop = loop; }
    bool loop() const override { return m_loop; }
    void play() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    void setVolume(float volume) override { m_volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }
    float volume() const override { return m_volume; }
    void setMute(bool mute) override;
    bool mute() const override { return m_mute; }
    void playDelayed(float seconds) override;
    float time() const override;
    void setTime(float seconds) override;

private:
    std::vector<std::string> m_calls;
    BVAudioClipPtr m_clip;
    bool m_loop = false;
    bool m_playing = false;
    // When the clip began (or begins), in seconds of the real clock.
    double m_startedAt = 0.0;
    float m_volume = 1.0f;
    bool m_mute = false;
};

} // namespace BV::Platform
