#pragma once
// Sound storages: the clips of one sound family, handed out by exact name. The player makes
// one storage per family its edition needs from that family's template and keeps it below
// its own node for the whole run. The eight family classes only mark which family a storage
// holds. Main thread only.

#include "platform/media/BVAudio.h"
#include "platform/scene/BVComponent.h"

#include <map>
#include <string>
#include <vector>

namespace BV::Views {

class ISoundStorage {
public:
    virtual ~ISoundStorage() = default;
    virtual void loadAudioData() = 0;
    virtual void unloadAudioData() = 0;
    virtual Platform::BVAudioClipPtr getAudioClip(const std::string& name) = 0;
};

class BVVSoundStorage : public Platform::BVComponent, public ISoundStorage {
public:
    explicit BVVSoundStorage(std::string typeName = "BVVSoundStorage") : BVComponent(std::move(typeName)) {}

    // Editor data: the clips; empty entries are allowed and skipped.
    std::vector<Platform::BVAudioClipPtr> m_audioClips;

    // The node's creation indexes the clips and makes them resident.
    void sceneAwake() override;

    void loadAudioData() override;
    void unloadAudioData() override;
    Platform::BVAudioClipPtr getAudioClip(const std::string& name) override;

private:
    void index();

    std::map<std::string, Platform::BVAudioClipPtr> m_audioDictionary;
    bool m_indexed = false;
};

#define BV_SOUND_STORAGE_CLASS(name)                                                                                  \
    class name : public BVVSoundStorage {                                                                             \
    public:                                                                                                           \
        name() : BVVSoundStorage(#name) {}                                                                            \
    };
BV_SOUND_STORAGE_CLASS(BVVLobbySoundStorage)
BV_SOUND_STORAGE_CLASS(BVVGameBaseSoundStorage)
BV_SOUND_STORAGE_CLASS(BVVCardSoundStorage)
BV_SOUND_STORAGE_CLASS(BVVBilliardsSoundStorage)
BV_SOUND_STORAGE_CLASS(BVVPokerSoundStorage)
BV_SOUND_STORAGE_CLASS(BVVNardiSoundStorage)
BV_SOUND_STORAGE_CLASS(BVVDominoSoundStorage)
BV_SOUND_STORAGE_CLASS(BVVYahtzeeSoundStorage)
#undef BV_SOUND_STORAGE_CLASS

} // namespace BV::Views
