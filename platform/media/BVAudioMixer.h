#pragma once
// The mixer behind the desktop's audio: clips by name as mono 16-bit samples read from the
// resources' "sounds/NAME.wav", voices that play them, and mix(), which the audio device's
// thread calls for every buffer it needs. Sources are made and driven on the main thread;
// the mixer's lock keeps their changes and the device's reads apart. No SDL here: tests read
// mix() directly.

#include "platform/media/BVAudio.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace BV::Platform {

class BVAudioMixer : public std::enable_shared_from_this<BVAudioMixer> {
public:
    static constexpr int kRate = 22050;
    // A clip longer than this is refused: a file cannot make the client hold more.
    static constexpr int kMaxSeconds = 30;

    using Samples = std::vector<int16_t>;
    using SamplesPtr = std::shared_ptr<const Samples>;

    // The clip's samples, read once from the resources; none (logged once per name) when the
    // file is missing or not mono 16-bit PCM at kRate.
    SamplesPtr samples(const std::string& name);
    // Reads a WAV file's bytes; an empty error means it reads.
    static SamplesPtr readWav(const std::string& bytes, std::string& error);

    BVAudioSourcePtr makeSource();

    // Adds `frames` mono samples of every voice's sound to `out` (which the caller cleared).
    void mix(int16_t* out, int frames);
    // Frames mixed so far: the mixer's clock.
    int64_t frame() const;

private:
    friend class BVMixedAudioSource;
    struct Channel {
        float volume = 1.0f;
        bool mute = false;
    };
    struct Voice {
        SamplesPtr samples;
        std::shared_ptr<Channel> channel;
        int64_t start = 0; // the mixer frame at which its first sample plays
        float gain = 1.0f;
        bool loop = false;
        int id = 0;
    };

    mutable std::mutex m_lock;
    int64_t m_frame = 0;
    int m_nextId = 1;
    std::vector<Voice> m_voices;
    std::map<std::string, SamplesPtr> m_clips;
    std::set<std::string> m_missing;
};

} // namespace BV::Platform
