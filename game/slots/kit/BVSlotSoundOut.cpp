/*
 * Carries out on the platform's sources what the desk has recorded since the last frame. Each desk
 * source keeps a list of the names it played, and a Seen counter marks how far that list has been
 * handled, so a name sounds once however often apply runs. deskClips gives the desk its names and
 * lengths, and clip turns those names back into clips.
 */
#include "game/slots/kit/BVSlotSoundOut.h"

#include <utility>

namespace BV::Game::Slots {

// The key in `clips` wins; the lists are searched only after it, by the clip's own name, which is
// how deskClips names their entries.
Platform::BVAudioClipPtr BVSlotSoundOut::clip(const std::string& name) const
{
    auto it = clips.find(name);
    if (it != clips.end())
        return it->second;
    for (const auto* list : {&reelJackpotStopArray, &levelArray, &combinations})
        for (const auto& c : *list)
            if (c && c->name() == name)
                return c;
    return nullptr;
}

BVSlotSoundDesk::Clips BVSlotSoundOut::deskClips() const
{
    BVSlotSoundDesk::Clips out;
    for (const auto& [name, c] : clips)
        if (c)
            out.single[name] = c->length();
    for (const auto& [from, to] : {std::pair{&reelJackpotStopArray, &out.reelJackpotStopArray},
                                   std::pair{&levelArray, &out.levelArray},
                                   std::pair{&combinations, &out.combinations}})
        for (const auto& c : *from) {
            // An unset entry becomes an empty name to keep the positions: with {unset, A}, A stays
            // at index 1.
            to->push_back(c ? c->name() : std::string());
            if (c)
                out.single[c->name()] = c->length();
        }
    return out;
}

void BVSlotSoundOut::oneShots(const BVSlotSoundDesk::Source& s, Seen& seen, Platform::BVAudioSource* out)
{
    // A desk source that was stopped and cleared stops what still sounds on the platform's.
    if (out && !s.playing && s.clip.empty() && out->isPlaying())
        out->stop();
    // The counter moves on even without a source or a clip, so old sounds do not pile up and burst
    // out later.
    for (; seen.played < s.played.size(); ++seen.played)
        if (out)
            if (auto c = clip(s.played[seen.played]))
                out->playOneShot(c, s.volume);
}

void BVSlotSoundOut::apply(const BVSlotSoundDesk& desk)
{
    oneShots(desk.m_main, m_main, source.get());
    oneShots(desk.m_special, m_special, sourceSpecial.get());

    const auto& f = desk.m_fade;
    if (sourceFade) {
        // When several names are new in one frame, each replaces the one before and the last is
        // heard.
        for (; m_fade.played < f.played.size(); ++m_fade.played)
            if (auto c = clip(f.played[m_fade.played])) {
                sourceFade->setClip(c);
                sourceFade->setLoop(false);
                sourceFade->play();
            }
        sourceFade->setVolume(f.volume);
        if (!f.playing && sourceFade->isPlaying())
            sourceFade->stop();
    } else
        m_fade.played = f.played.size();

    const auto& l = desk.m_loop;
    if (!sourceDoubleLoop) {
        m_loopOnce.played = l.played.size();
        return;
    }
    // The desk counts its stops, so a stop shows here even when the loop is playing again by now.
    // Stopping comes before the one-shots so that it does not cut off the new ones.
    if (m_loopStops != l.stops) {
        m_loopStops = l.stops;
        sourceDoubleLoop->stop();
    }
    // The combination sounds play once over the loop.
    for (; m_loopOnce.played < l.played.size(); ++m_loopOnce.played)
        if (auto c = clip(l.played[m_loopOnce.played]))
            sourceDoubleLoop->playOneShot(c, 1.0f);
    sourceDoubleLoop->setVolume(l.volume);
    auto c = l.clip.empty() ? nullptr : clip(l.clip);
    if (!c || !l.playing) {
        if (sourceDoubleLoop->isPlaying())
            sourceDoubleLoop->stop();
        return;
    }
    // A loop already running with this clip is left alone; starting it every frame would keep it
    // at its beginning.
    if (sourceDoubleLoop->clip() != c || !sourceDoubleLoop->isPlaying()) {
        sourceDoubleLoop->setClip(c);
        sourceDoubleLoop->setLoop(l.loop);
        sourceDoubleLoop->play();
    }
}

} // namespace BV::Game::Slots
