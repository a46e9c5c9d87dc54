/*
 * Turns named sound requests into clip lookups and plays them on one of three sources. onCreate()
 * reads the switch and picks the storages, and a family without a storage yields a null clip,
 * which the play methods ignore, so its sounds are silent. Delayed one-shots wait in m_pending
 * under a unique event name until the bus calls back, and loops carry a scheduled end. Sources and
 * templates must be set before creation.
 */
#include "ui/media/sound/BVVSoundPlayer.h"

#include "ui/media/sound/BVVSoundStorage.h"
#include "ui/modals/BVVModal.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "platform/scene/BVNode.h"

#include "core/BVEvent.h"

#include <cmath>
#include <initializer_list>

namespace BV::Views {

namespace {

using Family = BVVSoundPlayer::Family;

// Seconds of the callers to bus milliseconds, clamped rather than overflowing.
int64_t toMs(float seconds)
{
    // Widened to double before multiplying, then rounded down: 0.25 s gives 250 ms, 0.0004 s gives
    // 0.
    double ms = std::floor(static_cast<double>(seconds) * 1000.0);
    // Written as a negation so that NaN also ends here, along with zero and negative times.
    if (!(ms > 0.0))
        return 0;
    // Casting a double beyond the int64_t range is undefined, so the cap comes before the cast.
    if (ms > 9.0e15)
        return static_cast<int64_t>(9.0e15);
    return static_cast<int64_t>(ms);
}

// Case-sensitive substring test; one matching part is enough.
bool has(const std::string& name, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (name.find(p) != std::string::npos)
            return true;
    return false;
}

constexpr std::initializer_list<Family> kAll = {Family::Lobby, Family::GameBase, Family::Card,  Family::Billiards,
                                               Family::Poker, Family::Nardi,    Family::Domino, Family::Yahtzee};

} // namespace

// ---- Life cycle and switch

void BVVSoundPlayer::createFor(const std::string& projectName)
{
    create(BVVModalText::make(projectName));
}

// The switch is settled first, then the storages are made from the creation context. A context
// that is not a BVVModalText creates no storage.
void BVVSoundPlayer::onCreate()
{
    m_isOn = true;
    auto platform = Platform::BVPlatform::current();
    auto folder = platform ? platform->dataFolder() : nullptr;
    if (folder && folder->fileExists(kSwitchFile)) {
        auto bytes = folder->read(kSwitchFile);
        // Only "1" is on; an unreadable file counts as missing, which is on.
        if (bytes)
            m_isOn = std::string(bytes->begin(), bytes->end()) == "1";
    }
    auto text = std::dynamic_pointer_cast<BVVModalText>(context());
    setProject(text ? std::optional<std::string>(text->text) : std::nullopt);
}

// Affects only later play calls: a running loop goes on to its end. The flag changes even when
// there is no data folder to write to.
void BVVSoundPlayer::soundSwitch(bool isOn)
{
    auto platform = Platform::BVPlatform::current();
    if (auto folder = platform ? platform->dataFolder() : nullptr)
        folder->write(kSwitchFile, std::string(isOn ? "1" : "0"));
    m_isOn = isOn;
}

// Silences the sources and also cancels what is still scheduled, otherwise a delayed one-shot
// would sound after the stop. The map is cleared only after the loop, which needs its keys as
// event names.
void BVVSoundPlayer::stop()
{
    for (auto* s : {&sourceOneShot, &sourceLoop1, &sourceLoop2})
        if (*s)
            (*s)->stop();
    for (auto& [name, p] : m_pending) {
        eventUnschedule(name);
        eventUnsign(name, &BVVSoundPlayer::onOneShotDue);
    }
    m_pending.clear();
    eventUnschedule(uniqueEvent("stopLoop1"));
    eventUnschedule(uniqueEvent("stopLoop2"));
}

// ---- Edition choice

void BVVSoundPlayer::setProject(const std::optional<std::string>& projectName)
{
    if (!projectName)
        return;
    const std::string& n = *projectName;
    // The first match wins, so the order of the tests matters: a name with both "club" and "poker"
    // gets all families, not just the poker set. An unmatched name also ends with the full set.
    if (has(n, {"club", "bv"}))
        setClubProject();
    else if (has(n, {"cards", "bridge", "bura", "debertz", "devatka"}))
        setCardProject();
    else if (has(n, {"domino"}))
        setDominoProject();
    else if (has(n, {"durak", "joker"}))
        setCardProject();
    else if (has(n, {"nardi"}))
        setNardiProject();
    else if (has(n, {"poker"}))
        setPokerProject();
    else if (has(n, {"pref"}))
        setCardProject();
    else if (has(n, {"shahmati", "shashki"}))
        setBoardProject();
    else if (has(n, {"slot", "match3"}))
        setSlotProject();
    else if (has(n, {"tysacha"}))
        setCardProject();
    else
        setClubProject();
}

void BVVSoundPlayer::setClubProject()
{
    for (Family f : kAll)
        instantiateSoundStorage(f);
}

void BVVSoundPlayer::setCardProject()
{
    setBoardProject();
    instantiateSoundStorage(Family::Card);
}

// The common base of the single-game editions: lobby sounds plus those shared by the tables.
void BVVSoundPlayer::setBoardProject()
{
    instantiateSoundStorage(Family::Lobby);
    instantiateSoundStorage(Family::GameBase);
}

void BVVSoundPlayer::setNardiProject()
{
    setBoardProject();
    instantiateSoundStorage(Family::Nardi);
}

void BVVSoundPlayer::setDominoProject()
{
    setBoardProject();
    instantiateSoundStorage(Family::Domino);
}

void BVVSoundPlayer::setPokerProject()
{
    setBoardProject();
    instantiateSoundStorage(Family::Poker);
}

// No GameBase storage here, so the running-out clock is silent in this edition too.
void BVVSoundPlayer::setSlotProject()
{
    instantiateSoundStorage(Family::Lobby);
}

// Returns a reference to the member itself. Yahtzee leaves the switch and takes the final return,
// so every path yields a slot.
Platform::BVTemplatePtr& BVVSoundPlayer::prefab(Family family)
{
    switch (family) {
    case Family::Lobby: return m_soundLobbyStoragePrefab;
    case Family::GameBase: return m_soundGameBaseStoragePrefab;
    case Family::Card: return m_soundCardStoragePrefab;
    case Family::Billiards: return m_soundBilliardsStoragePrefab;
    case Family::Poker: return m_soundPokerStoragePrefab;
    case Family::Nardi: return m_soundNardiStoragePrefab;
    case Family::Domino: return m_soundDominoStoragePrefab;
    case Family::Yahtzee: break;
    }
    return m_soundYahtzeeStoragePrefab;
}

// Must keep the same family mapping as prefab(); the reference lets instantiateSoundStorage() fill
// the member in place.
std::shared_ptr<BVVSoundStorage>& BVVSoundPlayer::storageSlot(Family family)
{
    switch (family) {
    case Family::Lobby: return m_soundLobbyStorage;
    case Family::GameBase: return m_soundGameBaseStorage;
    case Family::Card: return m_soundCardStorage;
    case Family::Billiards: return m_soundBilliardsStorage;
    case Family::Poker: return m_soundPokerStorage;
    case Family::Nardi: return m_soundNardiStorage;
    case Family::Domino: return m_soundDominoStorage;
    case Family::Yahtzee: break;
    }
    return m_soundYahtzeeStorage;
}

std::shared_ptr<BVVSoundStorage> BVVSoundPlayer::storage(Family family) const
{
    return const_cast<BVVSoundPlayer*>(this)->storageSlot(family);
}

// Can be repeated: a filled slot or a missing template ends the call. After a failed build the
// slot stays null, so a later call tries again.
void BVVSoundPlayer::instantiateSoundStorage(Family family)
{
    auto& slot = storageSlot(family);
    const auto& tmpl = prefab(family);
    if (slot || !tmpl)
        return;
    auto copy = tmpl->build();
    auto s = copy ? copy->componentInChildren<BVVSoundStorage>(true) : nullptr;
    if (!s) {
        logErr("sound storage template " + tmpl->name() + " holds no storage");
        return;
    }
    // Without a node of its own the player still keeps the storage, through the slot alone.
    if (auto n = node())
        n->addChild(copy);
    slot = s;
    slot->loadAudioData();
}

// Releases the audio data but leaves the slot filled, so a later instantiateSoundStorage() returns
// early and does not load it again.
void BVVSoundPlayer::unloadSoundStorage(Family family)
{
    if (auto& s = storageSlot(family))
        s->unloadAudioData();
}

// ---- Playing

Platform::BVAudioClipPtr BVVSoundPlayer::clipOf(Family family, const std::string& name) const
{
    auto s = storage(family);
    return s ? s->getAudioClip(name) : nullptr;
}

void BVVSoundPlayer::playNamed(Family family, const char* clip, float delay, float volume)
{
    playOneShot(clipOf(family, clip), delay, volume);
}

void BVVSoundPlayer::playOneShot(const Platform::BVAudioClipPtr& clip, float delay, float volume)
{
    if (!clip || !m_isOn)
        return;
    // Only an exact zero plays at once. A negative delay goes through the bus with 0 ms.
    if (delay == 0.0f) {
        if (sourceOneShot)
            sourceOneShot->playOneShot(clip, volume);
        return;
    }
    // The switch is not asked again when the delay ends: a sound already on its way plays.
    std::string name = uniqueEvent("oneshot/" + std::to_string(++m_pendingCounter));
    // Entry and handler are in place before scheduling, so the callback finds them however soon it
    // comes. The counter in the name keeps equal sounds with equal delays apart.
    m_pending[name] = Pending{clip, volume};
    eventSign(name, &BVVSoundPlayer::onOneShotDue);
    // A refused schedule would never call back, so both are taken away again.
    if (!eventSchedule(name, 1, 1, toMs(delay))) {
        eventUnsign(name, &BVVSoundPlayer::onOneShotDue);
        m_pending.erase(name);
    }
}

void BVVSoundPlayer::onOneShotDue(const Common::BVEventPtr& e)
{
    if (!e)
        return;
    std::string name = e->m_name;
    eventUnsign(name, &BVVSoundPlayer::onOneShotDue);
    auto it = m_pending.find(name);
    if (it == m_pending.end())
        return;
    // Copied out because erasing the entry destroys it, and erased before playing so
    // pendingOneShots() no longer counts it.
    Pending p = it->second;
    m_pending.erase(it);
    if (sourceOneShot)
        sourceOneShot->playOneShot(p.clip, p.volume);
}

// A busy source ignores the call and keeps its first end time: a 10 s loop asked for 5 s more at
// second 4 still ends at 10.
void BVVSoundPlayer::playLoop(const Platform::BVAudioSourcePtr& source, const char* stopName,
                              const Platform::BVAudioClipPtr& clip, float duration)
{
    if (duration <= 0.0f || !clip || !m_isOn || !source || source->isPlaying())
        return;
    source->setClip(clip);
    source->setLoop(true);
    source->play();
    eventSchedule(uniqueEvent(stopName), 1, 1, toMs(duration));
}

void BVVSoundPlayer::stopLoop(const Platform::BVAudioSourcePtr& source, const char* stopName)
{
    // The old end has to go with the loop. If a 10 s loop stopped at 3 and a 20 s one began at 5,
    // the leftover end would cut the new one at 10.
    eventUnschedule(uniqueEvent(stopName));
    if (source)
        source->stop();
}

// A loop's volume is its source's own: the callers' volume is not applied.
void BVVSoundPlayer::playLoop1(const Platform::BVAudioClipPtr& clip, float duration, float)
{
    // The end handler is signed before playLoop() schedules the event it answers.
    eventSign(uniqueEvent("stopLoop1"), &BVVSoundPlayer::onLoop1Due);
    playLoop(sourceLoop1, "stopLoop1", clip, duration);
}

void BVVSoundPlayer::stopLoop1()
{
    stopLoop(sourceLoop1, "stopLoop1");
}

void BVVSoundPlayer::playLoop2(const Platform::BVAudioClipPtr& clip, float duration, float)
{
    eventSign(uniqueEvent("stopLoop2"), &BVVSoundPlayer::onLoop2Due);
    playLoop(sourceLoop2, "stopLoop2", clip, duration);
}

void BVVSoundPlayer::stopLoop2()
{
    stopLoop(sourceLoop2, "stopLoop2");
}

void BVVSoundPlayer::onLoop1Due(const Common::BVEventPtr&)
{
    stopLoop1();
}

void BVVSoundPlayer::onLoop2Due(const Common::BVEventPtr&)
{
    stopLoop2();
}

void BVVSoundPlayer::playTimeout(float duration, float volume)
{
    playLoop1(clipOf(Family::GameBase, kTimeoutClip), duration, volume);
}

void BVVSoundPlayer::stopTimeout()
{
    // playLoop1() is public and may have put another clip on this source, so the loop is stopped
    // only when its clip is the clock.
    if (sourceLoop1 && sourceLoop1->clip() && sourceLoop1->clip()->name() == kTimeoutClip)
        stopLoop1();
}

void BVVSoundPlayer::playYahtzeeDices(float duration)
{
    playLoop2(clipOf(Family::Yahtzee, kYahtzeeDiceClip), duration, 1.0f);
}

void BVVSoundPlayer::stopYahtzeeDices()
{
    // Same check as in stopTimeout(), for the dice on source 2.
    if (sourceLoop2 && sourceLoop2->clip() && sourceLoop2->clip()->name() == kYahtzeeDiceClip)
        stopLoop2();
}

} // namespace BV::Views
