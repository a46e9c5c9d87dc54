#pragma once
// BVVSoundPlayer: plays every short sound of the lobby and the table games. Its creation
// reads the on/off switch file and makes the sound storages of the edition (by the build-
// target name handed as creation context) below its own node; the named operations take
// their clips from those storages. One-shots share one source; the running-out clock and
// the rolling dice each loop on a source of their own. Delayed one-shots and loop ends are
// schedules of the client's bus owned by the player, so they die with it. Main thread only.

#include "ui/media/sound/ISounds.h"
#include "ui/view/BVVObject.h"

#include "platform/media/BVAudio.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace BV::Views {

class ISoundStorage;
class BVVSoundStorage;

class BVVSoundPlayer : public BVVObject, public ISounds {
public:
    enum class Family : int32_t { Lobby, GameBase, Card, Billiards, Poker, Nardi, Domino, Yahtzee };
    static constexpr int32_t kFamilies = 8;
    static constexpr const char* kSwitchFile = "common/sound/switch/value";
    static constexpr const char* kTimeoutClip = "time_out";
    static constexpr const char* kYahtzeeDiceClip = "yahtzee_dice";

    BVVSoundPlayer() : BVVObject("BVVSoundPlayer") {}

    // ---- Editor data
    Platform::BVAudioSourcePtr sourceOneShot;
    Platform::BVAudioSourcePtr sourceLoop1;
    Platform::BVAudioSourcePtr sourceLoop2;
    Platform::BVTemplatePtr m_soundLobbyStoragePrefab, m_soundGameBaseStoragePrefab, m_soundCardStoragePrefab,
        m_soundBilliardsStoragePrefab, m_soundPokerStoragePrefab, m_soundNardiStoragePrefab,
        m_soundDominoStoragePrefab, m_soundYahtzeeStoragePrefab;

    // ---- Created storages (null until created)
    std::shared_ptr<BVVSoundStorage> m_soundLobbyStorage, m_soundGameBaseStorage, m_soundCardStorage,
        m_soundBilliardsStorage, m_soundPokerStorage, m_soundNardiStorage, m_soundDominoStorage,
        m_soundYahtzeeStorage;

    // ---- Life cycle and switch
    void onCreate() override;
    // Creation with the edition's build-target name as context.
    void createFor(const std::string& projectName);
    static std::string soundSwitchValue() { return kSwitchFile; }
    void soundSwitch(bool isOn) override;
    bool isOn() const override { return m_isOn; }
    void stop();

    // ---- Edition choice
    void setProject(const std::optional<std::string>& projectName);
    void setClubProject();
    void setCardProject();
    void setBoardProject();
    void setNardiProject();
    void setDominoProject();
    void setPokerProject();
    void setSlotProject();
    void instantiateSoundStorage(Family family);
    void unloadSoundStorage(Family family);
#define BV_SOUNDS_FAMILY_OPS(name)                                                                                    \
    void instantiateSound##name##Storage() { instantiateSoundStorage(Family::name); }                                 \
    void unloadSound##name##Storage() { unloadSoundStorage(Family::name); }
    BV_SOUNDS_FAMILY_OPS(Lobby)
    BV_SOUNDS_FAMILY_OPS(GameBase)
    BV_SOUNDS_FAMILY_OPS(Card)
    BV_SOUNDS_FAMILY_OPS(Billiards)
    BV_SOUNDS_FAMILY_OPS(Poker)
    BV_SOUNDS_FAMILY_OPS(Nardi)
    BV_SOUNDS_FAMILY_OPS(Domino)
    BV_SOUNDS_FAMILY_OPS(Yahtzee)
#undef BV_SOUNDS_FAMILY_OPS
    // The family's storage; null when it was not created.
    std::shared_ptr<BVVSoundStorage> storage(Family family) const;

    // ---- Playing
    void playOneShot(const Platform::BVAudioClipPtr& clip, float delay, float volume);
    void playLoop1(const Platform::BVAudioClipPtr& clip, float duration, float volume);
    void stopLoop1();
    void playLoop2(const Platform::BVAudioClipPtr& clip, float duration, float volume);
    void stopLoop2();

#define BV_SOUNDS_PLAYER(op, family, clip, delayForm)                                                                 \
    void op(float delay, float volume) override { playNamed(Family::family, clip, delay, volume); }                   \
    using ISounds::op;
    BV_SOUNDS_ONESHOTS(BV_SOUNDS_PLAYER)
#undef BV_SOUNDS_PLAYER

    void playTimeout(float duration, float volume) override;
    using ISounds::playTimeout;
    void stopTimeout() override;
    void playYahtzeeDices(float duration) override;
    void stopYahtzeeDices() override;

    // One-shots still waiting for their delay.
    size_t pendingOneShots() const { return m_pending.size(); }

private:
    struct Pending {
        Platform::BVAudioClipPtr clip;
        float volume = 1.0f;
    };

    Platform::BVTemplatePtr& prefab(Family family);
    std::shared_ptr<BVVSoundStorage>& storageSlot(Family family);
    Platform::BVAudioClipPtr clipOf(Family family, const std::string& name) const;
    void playNamed(Family family, const char* clip, float delay, float volume);
    void playLoop(const Platform::BVAudioSourcePtr& source, const char* stopName, const Platform::BVAudioClipPtr& clip,
                  float duration);
    void stopLoop(const Platform::BVAudioSourcePtr& source, const char* stopName);
    void onOneShotDue(const Common::BVEventPtr& e);
    void onLoop1Due(const Common::BVEventPtr& e);
    void onLoop2Due(const Common::BVEventPtr& e);

    bool m_isOn = true;
    int64_t m_pendingCounter = 0;
    std::map<std::string, Pending> m_pending;
};

} // namespace BV::Views
