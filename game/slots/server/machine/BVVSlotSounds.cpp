/*
 * Turns bus events and the controller's calls into state on a shared sound desk, and carries that
 * state to the platform's audio sources once a frame. Most methods just change m_desk;
 * sceneUpdate() advances it by the frame time and m_out.apply() passes the outcome on. Creation
 * has to collect the clips before it builds the desk, because the desk works with names and
 * lengths while m_out maps the names back to clips. Until then m_desk is null, which the public
 * calls check for.
 */
#include "game/slots/server/machine/BVVSlotSounds.h"

#include "core/BVEvent.h"
#include "game/casino/BVKitShared.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotSoundKit.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Slot::Slots {

using Game::Slots::BVES;
using Game::Slots::BVSlotSoundDesk;

namespace {
constexpr const char* kResume = "doubleLoopResume";
} // namespace

// Gives 0 for an unknown or null clip; callers use a length above 0 as the test that the machine
// has that sound.
float BVVSlotSounds::length(const std::string& clip) const
{
    auto it = m_out.clips.find(clip);
    return it != m_out.clips.end() && it->second ? it->second->length() : 0.0f;
}

void BVVSlotSounds::takeShipped(std::string_view set)
{
    using Kit = Game::Slots::BVSlotSoundKit;
    clips = Kit::clips(Kit::names(), set);
    // Each bonus opens with its own intro: the list decides where the one intro is not set.
    clips.erase("bonus_in");
    const auto& lists = Kit::listNames();
    bonus_in_array = Kit::list(lists.bonusIn, set);
    bonus_win_array = Kit::list(lists.bonusWin, set);
    free_spin_array = Kit::list(lists.freeSpin, set);
    combination_array = Kit::list(lists.combination, set);
}

void BVVSlotSounds::onCreate()
{
    if (m_shippedClips) {
        // The machine above names the set (its handle is known from initTemplate on).
        std::string handle;
        // Climbs until a machine with a non-empty handle is found. If there is none, the handle
        // stays empty and the set is looked up with that.
        for (auto n = node() ? node()->parent() : nullptr; n && handle.empty(); n = n->parent())
            if (auto machine = n->component<BVWSlot>())
                handle = machine->m_handle;
        takeShipped(Game::Slots::slotMachine(handle).soundSet);
    }
    m_out.source = source;
    m_out.sourceDoubleLoop = sourceDoubleLoop;
    m_out.sourceFade = sourceFade;
    m_out.clips.clear();
    // Null clips are dropped here, so a count() on m_out.clips later means a clip that can really
    // be played.
    for (const auto& [name, clip] : clips)
        if (clip)
            m_out.clips[name] = clip;
    BVSlotSoundDesk::Clips deskClips = m_out.deskClips();
    // List clips are filed under their own names, in the output map and in the desk's single
    // clips, so they can be played by name like the others. A list clip replaces a single one of
    // the same name.
    auto list = [&](const std::vector<Platform::BVAudioClipPtr>& from, std::vector<std::string>* names) {
        for (const auto& c : from)
            if (c) {
                m_out.clips[c->name()] = c;
                deskClips.single[c->name()] = c->length();
                if (names)
                    names->push_back(c->name());
            }
    };
    list(bonus_in_array, &deskClips.bonusInArray);
    list(free_spin_array, &deskClips.freeSpinArray);
    list(combination_array, &deskClips.combinationArray);
    // The desk gets no list of these: playBonusWin() picks from the array itself.
    list(bonus_win_array, nullptr);
    auto random = m_random;
    if (!random)
        random = [](int32_t n) {
            auto r = Platform::BVRandom::current();
            // One choice or none needs no draw, and without an engine the first choice is taken.
            return r && n > 1 ? r->range(0, n) : 0;
        };
    m_desk = std::make_unique<BVSlotSoundDesk>(std::move(deskClips), std::move(random));
    m_desk->readSwitch(m_toggleSound != nullptr);
    if (m_toggleSound) {
        // The stored state is put on the toggle before the handler is added, so this first setting
        // does not come back as a switch by the player.
        m_toggleSound->setIsOn(m_desk->isOn());
        std::weak_ptr<BVVSlotSounds> weak = Game::Casino::sharedOf(this);
        m_toggleSound->onValueChanged.add([weak](bool) {
            // The toggle may outlive this view, so the handler holds it weakly and does nothing
            // once it is retired.
            if (auto s = weak.lock(); s && !s->isRetire())
                s->soundSwitch();
        });
    }
    eventSign(BVES::eSpinStart, Common::BVAction::fn([this](const Common::BVEventPtr&) {
        if (m_desk)
            m_desk->spinStart();
    }));
    eventSign(BVES::eSpinStop, Common::BVAction::fn([this](const Common::BVEventPtr&) {
        if (m_desk)
            m_desk->spinStop();
    }));
    eventSign(BVES::eFreespinFirst, Common::BVAction::fn([this](const Common::BVEventPtr&) {
        if (m_desk)
            m_desk->freespinFirst();
    }));
    eventSign(BVES::eBonusEnd, &BVVSlotSounds::onBonusEnd);
}

void BVVSlotSounds::onRetire()
{
    eventUnsignAll();
    // The clips are held while the machine is open.
    Game::Slots::BVSlotSoundKit::release(m_out.clips);
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(Game::Casino::sharedOf(this));
}

void BVVSlotSounds::onBonusEnd(const Common::BVEventPtr& e)
{
    // Another kind of payload, or none, gives null and is ignored. Of the bonus results just the
    // free-spin quest changes the free-spin sound.
    auto res = e ? std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(e->m_data) : nullptr;
    if (res && res->id() == BVMSlotModel::BONUS_FREESPIN_QUEST)
        freespinSoundIdSet(Game::Slots::slotUnbox<int32_t>(res->data()));
}

void BVVSlotSounds::freespinSoundIdSet(int32_t id)
{
    if (m_desk)
        m_desk->freespinSoundIdSet(id);
}

void BVVSlotSounds::soundSwitch()
{
    if (!m_desk || !m_toggleSound)
        return;
    const bool on = m_toggleSound->isOn();
    m_desk->soundSwitch(on);
    // The toggle's own picture shows exactly while the sound is off.
    if (auto n = m_toggleSound->node())
        if (auto image = n->component<Platform::BVImageGraphic>())
            image->setEnabled(!on);
}

void BVVSlotSounds::stop()
{
    if (!m_desk)
        return;
    // Silences the one-shots and the fading sounds; the loop's state is left as it is.
    for (auto* s : {&m_desk->m_main, &m_desk->m_fade}) {
        s->playing = false;
        s->clip.clear();
    }
}

void BVVSlotSounds::sceneUpdate()
{
    BVVObject::sceneUpdate();
    if (!m_desk || isRetire())
        return;
    auto time = Platform::BVEngineTime::current();
    // Without an engine clock the desk is stepped by zero time, and its state is still applied.
    m_desk->frame(time ? time->deltaTime() : 0.0f);
    m_out.apply(*m_desk);
}

// ---------------------------------------------------------------- the controller's sounds

void BVVSlotSounds::playSlotLoop(int32_t volume)
{
    if (m_desk)
        m_desk->playSlotLoop(static_cast<float>(volume));
}

void BVVSlotSounds::playReelSpin(int32_t n)
{
    if (m_desk)
        m_desk->playReelSpin(n, BVWSlot::isAutoplay());
}

void BVVSlotSounds::fadeReelSpin()
{
    if (m_desk)
        m_desk->fadeReelSpin();
}

void BVVSlotSounds::playReelStop(Stop kind, int32_t n)
{
    if (!m_desk)
        return;
    switch (kind) {
    case Stop::Reel:
        m_desk->playReelStop();
        break;
    case Stop::Freespin:
        m_desk->playFreespinStop();
        break;
    case Stop::Bonus:
        m_desk->playReelBonusStop(n);
        break;
    case Stop::Scatter:
        // Only the numbered scatter sound: a missing one plays nothing.
        if (n >= 1 && n <= 3)
            m_desk->playOneShot("reel_scatterstop_" + std::to_string(n));
        break;
    }
}

// ---------------------------------------------------------------- one-shots

void BVVSlotSounds::playOneShot(const std::string& clip, bool prevStop)
{
    if (m_desk)
        m_desk->playOneShot(clip, prevStop);
}

void BVVSlotSounds::stopOneShot(const std::string& clip)
{
    if (m_desk && m_desk->isOn() && length(clip) > 0.0f) {
        m_desk->m_main.playing = false;
        m_desk->m_main.clip.clear();
    }
}

float BVVSlotSounds::playDoubleWin()
{
    playOneShot("double_win");
    return length("double_win");
}

float BVVSlotSounds::playBonusIn(int32_t bonusId) { return m_desk ? m_desk->playBonusIn(bonusId) : 0.0f; }

void BVVSlotSounds::playBonusWin(int32_t id, bool prevStop)
{
    // Id 0 prefers the single clip. Otherwise ids count the list from 1: with three entries id 2
    // plays the second and id 5 plays nothing. Without a list the single clip serves every id;
    // without the single clip id 0 falls to the first entry.
    const bool single = m_out.clips.count("bonus_win") != 0;
    if (id == 0 && single) {
        playOneShot("bonus_win", prevStop);
        return;
    }
    std::vector<std::string> list;
    for (const auto& c : bonus_win_array)
        if (c)
            list.push_back(c->name());
    if (!single || !list.empty()) {
        const size_t k = id <= 0 ? 0 : static_cast<size_t>(id - 1);
        if (k < list.size())
            playOneShot(list[k], prevStop);
        return;
    }
    playOneShot("bonus_win", prevStop);
}

float BVVSlotSounds::playFreespinIn()
{
    playOneShot("free_spin_in");
    // A missing intro still reports 0.1 s, so a caller that waits for the returned time gets a
    // short wait rather than none.
    return m_out.clips.count("free_spin_in") ? length("free_spin_in") : 0.1f;
}

float BVVSlotSounds::playFreespin() { return m_desk ? m_desk->playFreespin() : 0.0f; }

void BVVSlotSounds::playFreespinResult()
{
    if (isFreespinResultSound())
        playOneShot("free_spin_result");
}

void BVVSlotSounds::playLineBonus() { playOneShot(length("line_bonus") > 0.0f ? "line_bonus" : "line_win"); }

void BVVSlotSounds::playSizeWin(int32_t num, bool fade)
{
    if (m_desk)
        m_desk->playSizeWin(num, fade);
}

// ---------------------------------------------------------------- loops

void BVVSlotSounds::stopSlotLoop()
{
    if (!m_desk || m_desk->m_loop.clip.empty())
        return;
    // Drops this view's delayed calls, the pending resume of continueDoubleLoop() among them;
    // otherwise that one could start the loop again after it was stopped.
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(Game::Casino::sharedOf(this));
    // Clip and volume stay, and resumeDoubleLoop() goes on from them.
    m_desk->m_loop.playing = false;
}

void BVVSlotSounds::playGameLoop(const std::string& clip, float volume)
{
    if (!m_desk)
        return;
    // The old loop stops before the new clip is looked up, so asking for a missing one leaves
    // silence.
    stopSlotLoop();
    if (!m_out.clips.count(clip))
        return;
    auto& loop = m_desk->m_loop;
    loop.clip = clip;
    loop.volume = volume;
    loop.loop = true;
    loop.time = 0.0f;
    // With the sound off the loop is set up but not started.
    loop.playing = m_desk->isOn();
}

void BVVSlotSounds::continueDoubleLoop(float delay)
{
    if (!m_desk || !m_desk->isOn())
        return;
    auto time = Platform::BVEngineTime::current();
    if (delay > 0.0f && time) {
        // The loop is silent during the delay; the timer brings it back louder.
        m_desk->m_loop.playing = false;
        std::weak_ptr<BVVSlotSounds> weak = Game::Casino::sharedOf(this);
        time->invoke(weak, kResume, delay, [weak] {
            if (auto s = weak.lock(); s && !s->isRetire())
                s->resumeDoubleLoop();
        });
        return;
    }
    resumeDoubleLoop();
}

void BVVSlotSounds::resumeDoubleLoop()
{
    // Needs an existing desk, which continueDoubleLoop() has checked. Each call adds 0.2: a loop
    // at 0.4 goes to 0.6, and an empty one starts as double_loop at 0.2 + 0.2 = 0.4.
    auto& loop = m_desk->m_loop;
    if (loop.clip.empty()) {
        if (!m_out.clips.count("double_loop"))
            return;
        loop.clip = "double_loop";
        loop.volume = 0.2f;
    }
    loop.volume += 0.2f;
    loop.loop = true;
    loop.playing = true;
}

void BVVSlotSounds::stopDoubleLoop(bool startSlotLoop)
{
    if (!m_desk || m_desk->m_loop.clip.empty())
        return;
    stopSlotLoop();
    // Forgetting the clip makes a later resume start over from the default volume instead of the
    // raised one.
    m_desk->m_loop.clip.clear();
    if (startSlotLoop)
        m_desk->playSlotLoop(-1.0f);
}

void BVVSlotSounds::stopBonusSuperLoop()
{
    if (!m_desk || m_desk->m_loop.clip.empty())
        return;
    stopSlotLoop();
    // Here the return to the slot loop is unconditional, and the old clip name is not cleared
    // first.
    m_desk->playSlotLoop(-1.0f);
}

} // namespace BV::Slot::Slots
