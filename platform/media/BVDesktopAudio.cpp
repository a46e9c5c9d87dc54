/*
 * Feeds SDL's default output from a mixer: SDL calls fill() for each buffer, and fill() has the
 * mixer write into it. The device opens paused and starts only once new audio sources are routed
 * to the mixer.
 */
#include "platform/media/BVDesktopAudio.h"

#include <SDL.h>

#include <cstring>

namespace BV::Platform {

std::unique_ptr<BVDesktopAudio> BVDesktopAudio::open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<BVDesktopAudio> audio(new BVDesktopAudio());
    SDL_AudioSpec want{};
    want.freq = BVAudioMixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512; // about 23 ms: a click follows the press it belongs to
    want.callback = &BVDesktopAudio::fill;
    // SDL keeps this raw pointer for the callback, so the object must outlive the open device.
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    // SDL converts our mono 16-bit stream to whatever the device takes.
    audio->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio->m_device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (const char* driver = SDL_GetCurrentAudioDriver())
        audio->m_driver = driver;
    auto mixer = audio->m_mixer;
    setAudioSourceMaker([mixer] { return mixer->makeSource(); });
    SDL_PauseAudioDevice(audio->m_device, 0);
    return audio;
}

BVDesktopAudio::~BVDesktopAudio()
{
    setAudioSourceMaker({});
    // Closed here, while m_mixer still exists, because the callback reads it.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BVDesktopAudio::fill(void* self, unsigned char* stream, int bytes)
{
    // mix() adds to what the buffer holds, so it must start as silence. A 1024-byte buffer is 512
    // frames.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    static_cast<BVDesktopAudio*>(self)->m_mixer->mix(reinterpret_cast<int16_t*>(stream),
                                                      bytes / static_cast<int>(sizeof(int16_t)));
}

} // namespace BV::Platform
