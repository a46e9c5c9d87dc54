#pragma once
// The desktop's audio: opens the default output through SDL's audio and feeds it from a mixer.
// While one is open, every new audio source plays through it; closing it (or destroying it)
// puts the recording sources back. Main thread only.

#include "platform/media/BVAudioMixer.h"

#include <memory>
#include <string>

namespace BV::Platform {

class BVDesktopAudio {
public:
    // The open output, or none with the reason in `error` (no audio device here).
    static std::unique_ptr<BVDesktopAudio> open(std::string& error);
    ~BVDesktopAudio();
    BVDesktopAudio(const BVDesktopAudio&) = delete;
    BVDesktopAudio& operator=(const BVDesktopAudio&) = delete;

    const std::shared_ptr<BVAudioMixer>& mixer() const { return m_mixer; }
    // The driver SDL chose ("pulseaudio", "alsa", "disk", ...).
    const std::string& driver() const { return m_driver; }

private:
    BVDesktopAudio() = default;
    static void fill(void* self, unsigned char* stream, int bytes);

    std::shared_ptr<BVAudioMixer> m_mixer = std::make_shared<BVAudioMixer>();
    unsigned m_device = 0;
    std::string m_driver;
};

} // namespace BV::Platform
