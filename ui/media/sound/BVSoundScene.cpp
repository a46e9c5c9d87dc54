/*
 * Gives a player the sources and storage templates it needs before its creation. Each template's
 * builder makes a node whose storage holds the clips that the shared sound table lists for one
 * family. equip() has to come before the player's onCreate(), because the player skips a family
 * whose template is null. Templates live in the current library, so equipping a second player
 * reuses them.
 */
#include "ui/media/sound/BVSoundScene.h"

#include "ui/media/sound/BVVSoundPlayer.h"
#include "ui/media/sound/BVVSoundStorage.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <string>
#include <vector>

namespace BV::Views {

namespace {

using Family = BVVSoundPlayer::Family;

// Expands the sound table into one test per row, so a sound added there reaches its family's
// template with no change here. The two looped clips are not in the table and are appended by
// hand: Yahtzee gets three table clips plus the dice, four in all.
std::vector<std::string> clipsOf(Family family)
{
    std::vector<std::string> names;
#define BV_SOUNDS_CLIP(op, fam, clip, delayForm)                                                                      \
    if (family == Family::fam)                                                                                        \
        names.push_back(clip);
    BV_SOUNDS_ONESHOTS(BV_SOUNDS_CLIP)
#undef BV_SOUNDS_CLIP
    if (family == Family::GameBase)
        names.push_back(BVVSoundPlayer::kTimeoutClip);
    if (family == Family::Yahtzee)
        names.push_back(BVVSoundPlayer::kYahtzeeDiceClip);
    return names;
}

template <class Storage>
Platform::BVTemplatePtr storageTemplate(const std::string& name, Family family)
{
    auto& library = Platform::BVTemplateLibrary::current();
    // A name already registered is returned as it stands, and the family argument then has no
    // effect.
    if (auto t = library.get(name))
        return t;
    return library.add(name, [name, family] {
        auto node = Platform::BVNode::make(name);
        auto storage = node->addComponent<Storage>();
        for (auto& clip : clipsOf(family))
            storage->m_audioClips.push_back(Platform::BVAudioClip::make(clip));
        return node;
    });
}

} // namespace

void BVSoundScene::equip(BVVSoundPlayer& player)
{
    player.sourceOneShot = Platform::makeAudioSource();
    player.sourceLoop1 = Platform::makeAudioSource();
    player.sourceLoop2 = Platform::makeAudioSource();
    player.m_soundLobbyStoragePrefab = storageTemplate<BVVLobbySoundStorage>("BVVLobbySoundStorage", Family::Lobby);
    player.m_soundGameBaseStoragePrefab =
        storageTemplate<BVVGameBaseSoundStorage>("BVVGameBaseSoundStorage", Family::GameBase);
    player.m_soundCardStoragePrefab = storageTemplate<BVVCardSoundStorage>("BVVCardSoundStorage", Family::Card);
    player.m_soundBilliardsStoragePrefab =
        storageTemplate<BVVBilliardsSoundStorage>("BVVBilliardsSoundStorage", Family::Billiards);
    player.m_soundPokerStoragePrefab = storageTemplate<BVVPokerSoundStorage>("BVVPokerSoundStorage", Family::Poker);
    player.m_soundNardiStoragePrefab = storageTemplate<BVVNardiSoundStorage>("BVVNardiSoundStorage", Family::Nardi);
    player.m_soundDominoStoragePrefab =
        storageTemplate<BVVDominoSoundStorage>("BVVDominoSoundStorage", Family::Domino);
    player.m_soundYahtzeeStoragePrefab =
        storageTemplate<BVVYahtzeeSoundStorage>("BVVYahtzeeSoundStorage", Family::Yahtzee);
}

} // namespace BV::Views
