/*
 * Indexes a list of clips by name on first need, then serves lookups and loads or unloads their
 * audio data. Unloading keeps the index, so lookups still return the clips.
 */
#include "ui/media/sound/BVVSoundStorage.h"

namespace BV::Views {

void BVVSoundStorage::sceneAwake()
{
    index();
    loadAudioData();
}

void BVVSoundStorage::index()
{
    m_audioDictionary.clear();
    // When two clips share a name, the later one in the list is handed out.
    for (auto& clip : m_audioClips)
        if (clip)
            m_audioDictionary[clip->name()] = clip;
    m_indexed = true;
}

void BVVSoundStorage::loadAudioData()
{
    // A storage made outside a live scene has not woken yet; its clips still count.
    if (!m_indexed)
        index();
    for (auto& clip : m_audioClips)
        if (clip)
            clip->loadAudioData();
}

void BVVSoundStorage::unloadAudioData()
{
    for (auto& clip : m_audioClips)
        if (clip)
            clip->unloadAudioData();
}

Platform::BVAudioClipPtr BVVSoundStorage::getAudioClip(const std::string& name)
{
    if (!m_indexed)
        index();
    auto it = m_audioDictionary.find(name);
    return it == m_audioDictionary.end() ? nullptr : it->second;
}

} // namespace BV::Views
