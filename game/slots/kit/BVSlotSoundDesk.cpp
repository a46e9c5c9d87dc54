/*
 * Decides which clip sounds on which source and records it as plain state, without touching an
 * audio device. Single shots and spin sounds replace the clip on the main or fade source, while
 * combination sounds are only appended to the loop source's played list, so the background loop
 * runs on beneath them. The constructor sorts the clip names into lookup tables that the play
 * methods read later. Time passes only in frame, which ends finished clips, runs the fades, counts
 * down the group marks and moves the loop's volume, so it has to be called regularly for any of
 * these to progress.
 */
#include "game/slots/kit/BVSlotSoundDesk.h"

#include "common/file/BVFileString.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"

#include <utility>

namespace BV::Game::Slots {

namespace {
// Keeps empty parts and returns at least one part, so the first may be read without a check:
// "slot_1_4" by '_' gives "slot", "1", "4", and a text without the separator comes back whole.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}
int32_t number(const std::string& text) { return slotParseInt(text).value_or(0); }
} // namespace

bool BVSlotSoundDesk::switchOn(const std::optional<std::string>& fileText)
{
    return fileText.value_or("1") == "1";
}

// Sorts combination names by the dash. "slot_1_4-2" is a once variant entered under ids 1 and 4
// with the group "slot_1_4"; "slot_1_4" without a dash is a repeat sound whose group is its full
// name. Ids of one name share one group, so a sound started for id 1 also holds back id 4.
BVSlotSoundDesk::BVSlotSoundDesk(Clips clips, std::function<int32_t(int32_t)> random)
    : m_clips(std::move(clips)), m_random(std::move(random))
{
    // Missing numbers are closed up: with only reel_spin_1 and reel_spin_3 present, spin number 2
    // plays reel_spin_3.
    for (int32_t k = 1; k <= 10; ++k)
        if (has("reel_spin_" + std::to_string(k)))
            m_spinSounds.push_back("reel_spin_" + std::to_string(k));
    for (const auto& name : m_clips.combinationArray) {
        const auto dash = name.find('-');
        const std::string group = dash == std::string::npos ? name : name.substr(0, dash);
        const auto fields = split(group, '_');
        // Part 0 is the stem before the first '_', so ids are read from part 1 on.
        for (size_t i = 1; i < fields.size(); ++i) {
            // A part that is no number names no combination.
            const auto id = slotParseInt(fields[i]);
            if (!id)
                continue;
            if (dash != std::string::npos)
                m_combinationsOnce[*id].push_back(name);
            else
                m_combinationsRepeat.emplace(*id, name); // the first repeat sound of an id stands
        }
        m_groupsPlaying[group] = 0.0f;
    }
}

// An unknown clip has length 0, which frame takes as no known end: a source playing one is not
// stopped by its time.
float BVSlotSoundDesk::length(const std::string& clip) const
{
    auto it = m_clips.single.find(clip);
    return it == m_clips.single.end() ? 0.0f : it->second;
}

// A file that is absent, fails to load or has no content leaves the text unset, which switchOn
// reads as on.
void BVSlotSoundDesk::readSwitch(bool haveToggle)
{
    if (!haveToggle) {
        m_on = true;
        return;
    }
    std::optional<std::string> text;
    Common::File::BVFileString file;
    if (Common::File::BVFile::isExist(kSwitchFile) && file.load(kSwitchFile) && file.contentString())
        text = *file.contentString();
    m_on = switchOn(text);
}

void BVSlotSoundDesk::soundSwitch(bool on)
{
    m_on = on;
    Common::File::BVFileString file;
    file.contentStringSet(on ? "1" : "0");
    file.save(kSwitchFile);
    // playSlotLoop called while the sound was off has named the loop's clip without starting it;
    // it starts here.
    if (on && !m_loop.clip.empty() && !m_loop.playing)
        m_loop.playing = true;
}

void BVSlotSoundDesk::playOn(Source& s, const std::string& clip, float volume)
{
    s.clip = clip;
    s.volume = volume;
    s.time = 0.0f;
    s.loop = false;
    s.playing = true;
    s.played.push_back(clip);
}

// With the sound off or the clip unknown nothing changes at all, so even `prevStop` leaves the
// running clip alone.
void BVSlotSoundDesk::playOneShot(const std::string& clip, bool prevStop)
{
    if (!has(clip) || !m_on)
        return;
    if (prevStop) {
        m_main.playing = false;
        m_main.clip.clear();
    }
    playOn(m_main, clip, 1.0f);
}

// A volume of 0 or below keeps the level stored earlier, or 0.5 when there is none;
// stopCombinationRepeat passes -1 to restart at the same level.
void BVSlotSoundDesk::playSlotLoop(float volume)
{
    if (volume > 0)
        m_volumeSlotLoop = volume;
    else if (m_volumeSlotLoop <= 0)
        m_volumeSlotLoop = 0.5f;
    if (!has("slot_loop"))
        return;
    m_loop.clip = "slot_loop";
    // The loop starts almost silent: a level of 0.5 gives 0.015. As that is at most 0.1, the next
    // frame with the sound on lifts it to the saved or stored level.
    m_loop.volume = m_volumeSlotLoop * 0.03f;
    m_loop.loop = true;
    m_loop.time = 0.0f;
    m_loop.playing = m_on;
}

void BVSlotSoundDesk::playReelSpin(int32_t num, bool autoplay)
{
    if (num == 0) {
        playFreespin();
        return;
    }
    const int32_t n = static_cast<int32_t>(m_spinSounds.size());
    if (n == 0)
        return;
    // A number outside the list is drawn instead: with 5 sounds, 7 becomes 1 plus a draw from 0 to
    // 4. Without a random function it is the first sound.
    if (num > n || num < 0)
        num = 1 + (m_random ? m_random(n) : 0);
    const std::string& clip = m_spinSounds[static_cast<size_t>(num - 1)];
    if (autoplay) {
        playOneShot(clip);
        return;
    }
    // An empty m_clipFade tells frame to hold the volume, so the spin sound stays at 0.9 until
    // fadeReelSpin names it.
    m_clipFade.clear();
    if (!m_on)
        return;
    playOn(m_fade, clip, 0.9f);
    m_fadeTimePrev = m_fade.time;
}

void BVSlotSoundDesk::playReelBonusStop(int32_t num)
{
    if (num >= 1 && num <= 3)
        playOneShot("reel_bonusstop_" + std::to_string(num));
}

void BVSlotSoundDesk::playReelScatterStop(int32_t num)
{
    if (num < 1 || num > 3)
        return;
    const std::string clip = "reel_scatterstop_" + std::to_string(num);
    if (has(clip))
        playOneShot(clip);
    else
        playReelStop();
}

void BVSlotSoundDesk::playReelStop()
{
    // The numbered sounds count only from 1 without a gap.
    int32_t range = 0;
    // With reel_stop_1, 2 and 4 present the range is 2, and the fourth is not drawn.
    while (range < 5 && has("reel_stop_" + std::to_string(range + 1)))
        ++range;
    if (range == 0) {
        playOneShot("reel_stop");
        return;
    }
    const int32_t k = 1 + (m_random && range > 1 ? m_random(range) : 0);
    playOneShot("reel_stop_" + std::to_string(k));
}

void BVSlotSoundDesk::playFreespinStop()
{
    if (length("free_spin_stop") > 0.0f)
        playOneShot("free_spin_stop");
    else
        playReelStop();
}

void BVSlotSoundDesk::playJackpotStop(int32_t num)
{
    const auto& list = m_clips.reelJackpotStopArray;
    if (num < 1 || num > static_cast<int32_t>(list.size()))
        return;
    playOneShot(list[static_cast<size_t>(num - 1)]);
}

void BVSlotSoundDesk::playLevel(int32_t lvl)
{
    const auto& list = m_clips.levelArray;
    if (list.empty() || lvl < 0 || lvl > static_cast<int32_t>(list.size()))
        return;
    if (lvl == 0) {
        playOneShot(list.front());
        return;
    }
    BVES::LogWarning("playLevel lvl=" + std::to_string(lvl));
    playOneShot(list[static_cast<size_t>(lvl - 1)]);
}

// Only marks the running clip; frame does the lowering because m_clipFade is no longer empty.
void BVSlotSoundDesk::fadeReelSpin()
{
    if (m_fade.playing)
        m_clipFade = m_fade.clip;
}

void BVSlotSoundDesk::playSizeWin(int32_t num, bool fade)
{
    const std::string clip = num >= 1 && num <= 3 ? "win_" + std::to_string(num) : std::string();
    if (!fade) {
        if (!clip.empty())
            playOneShot(clip);
        return;
    }
    // Naming the clip here makes its fade begin with the next frame, unlike a spin sound, which
    // first waits for fadeReelSpin.
    if (!clip.empty())
        m_clipFade = clip;
    m_fade.playing = false;
    if (!m_on || !has(m_clipFade))
        return;
    playOn(m_fade, m_clipFade, 0.9f);
    m_fadeTimePrev = 0.0f;
}

// Returns the intro's length in seconds, 0 when nothing matches. A general "bonus_in" clip wins
// over the list; otherwise "bonus_in-7" serves id 7. A name whose second part is no number reads
// as 0 and cannot match, since the id is above 0 by then.
float BVSlotSoundDesk::playBonusIn(int32_t bonusId)
{
    if (bonusId < 0)
        return 0.0f;
    if (bonusId == 0 || has("bonus_in")) {
        playOneShot("bonus_in");
        return length("bonus_in");
    }
    for (const auto& name : m_clips.bonusInArray) {
        const auto fields = split(name, '-');
        if (fields.size() > 1 && number(fields[1]) == bonusId) {
            playOneShot(name);
            return length(name);
        }
    }
    return 0.0f;
}

// A valid chosen id comes first, then the list in turn, then the single "free_spin". Choosing by
// id does not advance the turn.
float BVSlotSoundDesk::playFreespin()
{
    const auto& list = m_clips.freeSpinArray;
    const int32_t n = static_cast<int32_t>(list.size());
    if (m_freespinSoundId >= 1 && m_freespinSoundId <= n) {
        const auto& clip = list[static_cast<size_t>(m_freespinSoundId - 1)];
        playOneShot(clip);
        return has(clip) ? length(clip) : 0.1f;
    }
    if (n > 0) {
        const auto& clip = list[static_cast<size_t>(m_freespinIndex)];
        playOneShot(clip);
        m_freespinIndex = (m_freespinIndex + 1) % n;
        return length(clip);
    }
    playOneShot("free_spin");
    return has("free_spin") ? length("free_spin") : 0.1f;
}

bool BVSlotSoundDesk::isGroupPlaying(const std::string& group) const
{
    auto it = m_groupsPlaying.find(group);
    return it != m_groupsPlaying.end() && it->second > 0.0f;
}

void BVSlotSoundDesk::markGroup(const std::string& group, const std::string& clip)
{
    // The mark holds for the clip's length even with the sound off.
    m_groupsPlaying[group] = std::max(length(clip), 1e-3f);
    if (m_on)
        m_loop.played.push_back(clip);
}

// With 11 entries colour 3 gives entry 2, and colour 11 or above gives entry 9. With a single
// entry, colour 1 would give -1, so nothing plays.
int32_t BVSlotSoundDesk::combinationEntry(int32_t colour, int32_t count)
{
    if (colour < 1 || count < 1)
        return -1;
    const int32_t entry = colour < count ? colour - 1 : count - 2;
    return entry >= 0 ? entry : -1;
}

void BVSlotSoundDesk::playCombination(int32_t colour)
{
    const int32_t entry = combinationEntry(colour, static_cast<int32_t>(m_clips.combinations.size()));
    if (entry < 0 || !m_on)
        return;
    const std::string& clip = m_clips.combinations[static_cast<size_t>(entry)];
    if (has(clip))
        m_loop.played.push_back(clip);
}

void BVSlotSoundDesk::playCombinationOnce(int32_t id)
{
    auto it = m_combinationsOnce.find(id);
    if (it == m_combinationsOnce.end() || it->second.empty())
        return;
    const auto& list = it->second;
    const auto& clip = list[static_cast<size_t>(m_random ? m_random(static_cast<int32_t>(list.size())) : 0)];
    // The group comes from the first variant, so every variant drawn for this id is held back by
    // the same mark.
    const std::string group = list.front().substr(0, list.front().find('-'));
    if (isGroupPlaying(group))
        return;
    markGroup(group, clip);
}

void BVSlotSoundDesk::playCombinationRepeat(int32_t id)
{
    auto it = m_combinationsRepeat.find(id);
    if (it == m_combinationsRepeat.end() || isGroupPlaying(it->second))
        return;
    markGroup(it->second, it->second);
}

namespace {
std::optional<int32_t> idOfName(const std::string& name)
{
    const auto fields = split(name, '_');
    return fields.size() > 1 ? slotParseInt(fields[1]) : std::nullopt;
}
} // namespace

void BVSlotSoundDesk::playCombinationOnceForName(const std::string& name)
{
    if (auto id = idOfName(name))
        playCombinationOnce(*id);
}

void BVSlotSoundDesk::playCombinationRepeatForName(const std::string& name)
{
    if (auto id = idOfName(name))
        playCombinationRepeat(*id);
}

void BVSlotSoundDesk::stopCombinationRepeat(int32_t id)
{
    auto it = m_combinationsRepeat.find(id);
    if (it == m_combinationsRepeat.end() || !isGroupPlaying(it->second) || !m_on)
        return;
    // One source carries the combination sounds over the loop: stopping one stops both.
    const bool background = m_loop.clip == "slot_loop";
    m_loop.playing = false;
    m_loop.clip.clear();
    m_loop.stops += 1;
    if (background)
        playSlotLoop(-1.0f);
}

std::optional<std::string> BVSlotSoundDesk::combinationSoundOnceName(int32_t id) const
{
    auto it = m_combinationsOnce.find(id);
    if (it == m_combinationsOnce.end() || it->second.empty())
        return std::nullopt;
    return it->second.front().substr(0, it->second.front().find('-'));
}

std::optional<std::string> BVSlotSoundDesk::combinationSoundRepeatName(int32_t id) const
{
    auto it = m_combinationsRepeat.find(id);
    return it == m_combinationsRepeat.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Times advance before the fade is worked out, because the fade uses the time passed since
// m_fadeTimePrev. The loop source is left out of the ending check and runs until something stops
// it.
void BVSlotSoundDesk::frame(float seconds)
{
    for (auto& [group, left] : m_groupsPlaying)
        if (left > 0.0f)
            left = std::max(0.0f, left - seconds);
    for (Source* s : {&m_main, &m_fade, &m_special})
        if (s->playing) {
            s->time += seconds;
            if (!s->loop && length(s->clip) > 0.0f && s->time >= length(s->clip))
                s->playing = false;
        }
    if (m_loop.playing)
        m_loop.time += seconds;

    if (m_fade.playing && !m_clipFade.empty()) {
        const float t = m_fade.time;
        // Linear in time: at a fade length of 2 s, a start of 0.9 falls below 0.02 after about
        // 1.76 s, unless the clip ends sooner.
        m_fade.volume -= (t - m_fadeTimePrev) / m_fadeLength;
        m_fadeTimePrev = t;
        if (m_fade.volume < 0.02f)
            m_fade.playing = false;
    }
    if (m_loop.clip.empty())
        return;
    if (!m_on && m_loop.playing) {
        m_volumeLoopBeforeOff = m_loop.volume;
        m_loop.volume = 0.0f;
        return;
    }
    if (m_on && m_loop.playing && m_loop.volume <= 0.1f) {
        if (m_volumeLoopBeforeOff > 0.0f)
            m_loop.volume = m_volumeLoopBeforeOff;
        else {
            m_loop.volume = m_volumeSlotLoop;
            m_volumeLoopBeforeOff = m_volumeSlotLoop;
        }
    }
    if (m_loop.playing) {
        // Steps are per frame, not per second. At a level of 1.0 a spin lowers the volume to 0.9
        // and stops there, being under 0.95; afterwards it climbs through 0.99 to 1.089 and stays,
        // so it may settle slightly above the level.
        if (m_isSpin) {
            if (m_loop.volume >= m_volumeSlotLoop - 0.05f)
                m_loop.volume *= 0.9f;
        } else if (m_loop.volume < m_volumeSlotLoop && m_loop.clip == "slot_loop")
            m_loop.volume *= 1.1f;
    }
}

} // namespace BV::Game::Slots
