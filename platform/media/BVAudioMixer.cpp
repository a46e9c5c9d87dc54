/*
 * Plays named clips by adding their samples into the output buffer, with a frame counter as the
 * clock. A source turns each play request into a voice: shared samples, the source's channel and a
 * start frame. mix() works out each voice's position from the clock, adds what falls into the
 * buffer, advances the clock and drops finished voices. One non-recursive lock covers voices,
 * channels, clip caches and clock, so samples() and frame(), which take it themselves, must be
 * called before a source method locks it.
 */
#include "platform/media/BVAudioMixer.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "core/BVResources.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace BV::Platform {

namespace {
const std::string kLogName = "BVAudio";

// Least significant byte first: 22 56 00 00 in hex gives 0x5622, or 22050. Going through uint8_t
// keeps a byte of 0x80 or more from sign-extending over the higher ones. The caller must have
// checked that four bytes are there.
uint32_t le32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// A clip's name, or a machine's folder and a name ("kingocean/slot_bet"): lower-case letters,
// digits, '_' and '-', never a path that could leave the sounds folder.
bool clipName(const std::string& name)
{
    static const char* kChars = "abcdefghijklmnopqrstuvwxyz0123456789_-";
    // Only the first slash splits the name, so "a/b/c" leaves "b/c" as its second part and fails
    // on that slash, while "/bet" fails on an empty part.
    const size_t slash = name.find('/');
    auto part = [](const std::string& p) { return !p.empty() && p.find_first_not_of(kChars) == std::string::npos; };
    if (slash == std::string::npos)
        return part(name);
    return part(name.substr(0, slash)) && part(name.substr(slash + 1));
}
} // namespace

// One source of the mixer: its main clip is one voice, its one-shots are others; all share
// the source's channel (volume and mute).
class BVMixedAudioSource final : public BVAudioSource {
public:
    explicit BVMixedAudioSource(std::shared_ptr<BVAudioMixer> mixer)
        : m_mixer(std::move(mixer)), m_channel(std::make_shared<BVAudioMixer::Channel>())
    {
    }
    ~BVMixedAudioSource() override { stop(); }

    void playOneShot(const BVAudioClipPtr& clip, float volume) override
    {
        if (!clip || !std::isfinite(volume))
            return;
        auto samples = m_mixer->samples(clip->name());
        if (!samples)
            return;
        std::lock_guard lock(m_mixer->m_lock);
        // The voice starts at the current clock, so it is heard from the next buffer on. Its id is
        // not kept, so setLoop(), setTime() and stopMain() pass it by and only stop() cuts it
        // short.
        m_mixer->m_voices.push_back(
            {samples, m_channel, m_mixer->m_frame, std::clamp(volume, 0.0f, 1.0f), false, m_mixer->m_nextId++});
    }
    void setClip(BVAudioClipPtr clip) override { m_clip = std::move(clip); }
    const BVAudioClipPtr& clip() const override { return m_clip; }
    void setLoop(bool loop) override
    {
        // Kept twice: isPlaying() and time() read this flag, mix() reads the voice's copy.
        m_loop = loop;
        std::lock_guard lock(m_mixer->m_lock);
        for (auto& v : m_mixer->m_voices)
            if (v.id == m_main)
                v.loop = loop;
    }
    bool loop() const override { return m_loop; }
    void play() override { start(0.0f); }
    void stop() override
    {
        m_playing = false;
        std::lock_guard lock(m_mixer->m_lock);
        auto& voices = m_mixer->m_voices;
        // Matching by channel, which belongs to this source alone, takes the one-shots away
        // together with the main clip.
        voices.erase(std::remove_if(voices.begin(), voices.end(), [&](auto& v) { return v.channel == m_channel; }),
                     voices.end());
        // Voice ids start at 1, so 0 stands for no main voice.
        m_main = 0;
    }
    bool isPlaying() const override
    {
        if (!m_playing)
            return false;
        const double length = lengthOf();
        // The end is worked out from the clock, as nothing clears m_playing when a clip runs out.
        // A delayed start has negative elapsed time and counts as playing; so does a clip of
        // unknown length, until stop().
        return m_loop || length <= 0.0 || elapsed() < length;
    }
    void setVolume(float volume) override
    {
        std::lock_guard lock(m_mixer->m_lock);
        // std::clamp would let a NaN through, so a non-finite volume becomes silence.
        m_channel->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    }
    float volume() const override
    {
        std::lock_guard lock(m_mixer->m_lock);
        return m_channel->volume;
    }
    void setMute(bool mute) override
    {
        std::lock_guard lock(m_mixer->m_lock);
        m_channel->mute = mute;
    }
    bool mute() const override
    {
        std::lock_guard lock(m_mixer->m_lock);
        return m_channel->mute;
    }
    void playDelayed(float seconds) override { start(std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f); }
    float time() const override
    {
        if (!m_playing)
            return 0.0f;
        const double e = elapsed();
        if (e <= 0.0)
            return 0.0f;
        const double length = lengthOf();
        if (length <= 0.0)
            return static_cast<float>(e);
        // A 2 s loop that started 5 s ago is at 1 s.
        if (m_loop)
            return static_cast<float>(std::fmod(e, length));
        return static_cast<float>(std::min(e, length));
    }
    void setTime(float seconds) override
    {
        if (!m_playing || !std::isfinite(seconds))
            return;
        const double length = lengthOf();
        double s = std::max(0.0, static_cast<double>(seconds));
        if (length > 0.0)
            s = std::min(s, length);
        std::lock_guard lock(m_mixer->m_lock);
        // Seeking moves the start, as the clock is shared by all sources. At frame 44100, a seek
        // to 0.5 s sets the start to 33075, so the next sample mixed is number 11025.
        m_start = m_mixer->m_frame - static_cast<int64_t>(s * BVAudioMixer::kRate);
        for (auto& v : m_mixer->m_voices)
            if (v.id == m_main)
                v.start = m_start;
    }

private:
    void start(float delay)
    {
        if (!m_clip)
            return;
        // Replaces the main voice but lets running one-shots finish. This call and samples() both
        // lock, so they come before the guard.
        stopMain();
        m_samples = m_mixer->samples(m_clip->name());
        std::lock_guard lock(m_mixer->m_lock);
        m_playing = true;
        m_start = m_mixer->m_frame + static_cast<int64_t>(static_cast<double>(delay) * BVAudioMixer::kRate);
        // Without samples no voice is added, but the clock still counts, so isPlaying() and time()
        // follow the length the clip itself gives.
        if (m_samples) {
            m_main = m_mixer->m_nextId++;
            m_mixer->m_voices.push_back({m_samples, m_channel, m_start, 1.0f, m_loop, m_main});
        }
    }
    void stopMain()
    {
        std::lock_guard lock(m_mixer->m_lock);
        auto& voices = m_mixer->m_voices;
        voices.erase(std::remove_if(voices.begin(), voices.end(), [&](auto& v) { return v.id == m_main; }),
                     voices.end());
        m_main = 0;
    }
    double elapsed() const
    {
        // Negative while a delay is still running. frame() takes the lock, so the caller must not
        // hold it.
        return static_cast<double>(m_mixer->frame() - m_start) / BVAudioMixer::kRate;
    }
    double lengthOf() const
    {
        if (m_samples && !m_samples->empty())
            return static_cast<double>(m_samples->size()) / BVAudioMixer::kRate;
        return m_clip ? m_clip->length() : 0.0;
    }

    std::shared_ptr<BVAudioMixer> m_mixer;
    std::shared_ptr<BVAudioMixer::Channel> m_channel;
    BVAudioClipPtr m_clip;
    BVAudioMixer::SamplesPtr m_samples;
    bool m_loop = false;
    bool m_playing = false;
    // Lies ahead of the mixer's clock during a delay, and can be negative after a seek early in
    // the mixer's life.
    int64_t m_start = 0;
    // May name a voice that mix() has already dropped; looking it up then simply matches nothing.
    int m_main = 0;
};

BVAudioMixer::SamplesPtr BVAudioMixer::readWav(const std::string& b, std::string& error)
{
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    bool format = false;
    size_t at = 12;
    // Each chunk is a four-byte id, a four-byte size and then its body; ids other than the two
    // handled below are skipped.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // Compared with the bytes left, as body + size could wrap where size_t has 32 bits. The
        // loop condition keeps body within the file, so the subtraction cannot go below zero.
        if (size > b.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "its format chunk is short";
                return nullptr;
            }
            const uint16_t tag = le16(b, body), channels = le16(b, body + 2), bits = le16(b, body + 14);
            const uint32_t rate = le32(b, body + 4);
            if (tag != 1 || channels != 1 || bits != 16 || rate != static_cast<uint32_t>(kRate)) {
                error = "not mono 16-bit PCM at " + std::to_string(kRate) + " Hz";
                return nullptr;
            }
            format = true;
        } else if (id == "data") {
            if (!format) {
                error = "its data comes before its format";
                return nullptr;
            }
            // A lone last byte is dropped. The cap works out at 22050 * 30 = 661500 samples.
            const size_t count = size / 2;
            if (count > static_cast<size_t>(kRate) * kMaxSeconds) {
                error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
                return nullptr;
            }
            auto samples = std::make_shared<Samples>(count);
            for (size_t i = 0; i < count; ++i)
                (*samples)[i] = static_cast<int16_t>(le16(b, body + 2 * i));
            return samples;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    error = format ? "it has no data" : "it has no format";
    return nullptr;
}

BVAudioMixer::SamplesPtr BVAudioMixer::samples(const std::string& name)
{
    {
        // The lock is released before the file is read, so that the audio thread does not wait for
        // loading and decoding.
        std::lock_guard lock(m_lock);
        if (auto it = m_clips.find(name); it != m_clips.end())
            return it->second;
        if (m_missing.count(name))
            return nullptr;
    }
    std::string error;
    SamplesPtr read;
    auto& folder = Common::BVRuntime::current().resources();
    if (!clipName(name))
        error = "not a clip name";
    else if (auto bytes = folder ? folder->loadText("sounds/" + name + ".wav") : std::nullopt)
        read = readWav(*bytes, error);
    else
        error = "no clip shipped";
    std::lock_guard lock(m_lock);
    // insert() reports whether the name is new, which gives one log line per name. Once the set is
    // full, further names are neither remembered nor logged, and each request tries the file
    // again.
    if (!read) {
        // A bounded set: every name the client plays is fixed in its code.
        if (m_missing.size() < 1024 && m_missing.insert(name).second)
            Common::BVCommon::log(kLogName, "sound \"" + name + "\" plays nothing: " + error, "red");
        return nullptr;
    }
    m_clips[name] = read;
    return read;
}

BVAudioSourcePtr BVAudioMixer::makeSource()
{
    // The source shares ownership of the mixer, so the mixer must itself be held by a shared_ptr,
    // or shared_from_this() throws.
    return std::make_shared<BVMixedAudioSource>(shared_from_this());
}

int64_t BVAudioMixer::frame() const
{
    std::lock_guard lock(m_lock);
    return m_frame;
}

void BVAudioMixer::mix(int16_t* out, int frames)
{
    if (frames <= 0)
        return;
    // Summed as floats so that loud voices cannot wrap midway; clamping happens once, at the end.
    std::vector<float> acc(static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(m_lock);
    const int64_t from = m_frame, to = m_frame + frames;
    for (auto& v : m_voices) {
        const auto n = static_cast<int64_t>(v.samples->size());
        // A muted voice is skipped but its position still follows the clock, so unmuting resumes
        // where it would have been by then.
        const float gain = v.channel->mute ? 0.0f : v.gain * v.channel->volume;
        if (n == 0 || gain <= 0.0f)
            continue;
        // A voice due 100 frames into this buffer first writes acc[100]; one due after the buffer
        // writes nothing yet.
        for (int64_t f = std::max(from, v.start); f < to; ++f) {
            int64_t i = f - v.start;
            if (i >= n) {
                if (!v.loop)
                    break;
                i %= n;
            }
            acc[static_cast<size_t>(f - from)] += gain * (*v.samples)[static_cast<size_t>(i)];
        }
    }
    m_frame = to;
    // Finished one-shots and clips leave; looped ones stay until stopped.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [&](const Voice& v) {
                                      // With 1000 samples started at frame 0, a voice leaves once
                                      // the clock reaches 1024. Silent voices expire in the same
                                      // way.
                                      return !v.loop && to - v.start >= static_cast<int64_t>(v.samples->size());
                                  }),
                   m_voices.end());
    for (int i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>(std::clamp(acc[static_cast<size_t>(i)] + out[i], -32768.0f, 32767.0f));
}

} // namespace BV::Platform
