// BVCommon: the log. Entries are masked (BVLogFilter), made well-formed UTF-8 and bounded in
// size before any output sees them, then written to the switched-on outputs and kept in the
// client's archive of the last entries.

#include "core/BVCommon.h"

#include "core/BVLogBudget.h"
#include "core/BVLogFilter.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"

#include <algorithm>

namespace BV::Common {

namespace {

constexpr size_t kSecretMinSize = 3;
// Bounded: each reconnection registers a new key, sid and hsh.
constexpr size_t kSecretMax = 256;

std::string masked(BVLogState& st, std::string_view text)
{
    std::string out = BVLogFilter::redactNames(text);
    std::lock_guard lock(st.secretsLock);
    BVLogFilter::redactValues(out, st.secrets);
    return out;
}

// Well-formed UTF-8; ASCII text, nearly every entry, is well-formed as it is.
std::string wellFormed(std::string text)
{
    return BVText::asciiPrefix(text) == text.size() ? text : BVText::sanitize(text);
}

void addSecret(BVLogState& st, const std::string& value)
{
    if (value.size() < kSecretMinSize)
        return;
    std::lock_guard lock(st.secretsLock);
    if (std::find(st.secrets.begin(), st.secrets.end(), value) != st.secrets.end())
        return;
    if (st.secrets.size() >= kSecretMax) {
        const auto oldest = std::min_element(st.secretSerials.begin(), st.secretSerials.end());
        const auto at = oldest - st.secretSerials.begin();
        st.secrets.erase(st.secrets.begin() + at);
        st.secretSerials.erase(oldest);
    }
    // Longest first, so a secret that holds another is masked whole.
    const auto pos = std::find_if(st.secrets.begin(), st.secrets.end(),
                                  [&](const std::string& s) { return s.size() < value.size(); });
    const auto at = pos - st.secrets.begin();
    st.secrets.insert(pos, value);
    st.secretSerials.insert(st.secretSerials.begin() + at, ++st.secretSerial);
}

void removeSecret(BVLogState& st, const std::string& value)
{
    std::lock_guard lock(st.secretsLock);
    const auto it = std::find(st.secrets.begin(), st.secrets.end(), value);
    if (it == st.secrets.end())
        return;
    st.secretSerials.erase(st.secretSerials.begin() + (it - st.secrets.begin()));
    st.secrets.erase(it);
}

// The forms in which a value shows up in entries: raw, and URL-encoded in attributes and queries.
std::vector<std::string> secretForms(const std::string& value)
{
    std::vector<std::string> forms{value};
    for (std::string form : {BVCommon::urlEncode(value), BVCommon::urlEncodeStd(value)})
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    return forms;
}

// At most `limit` bytes of well-formed text, cut at a code point boundary, with a marker that
// says how much was left out. Runs on masked text only: a secret is "***" by then, so a cut
// through it cannot leave a prefix of it behind.
std::string bounded(std::string text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    const size_t left = text.size() - cut;
    text.resize(cut);
    text += " [... entry cut, " + std::to_string(left) + " more bytes]";
    return text;
}

// The first two lines of an entry, for a coloured console message.
std::string colouredHead(const std::string& entry, const std::string& color)
{
    const size_t first = entry.find('\n');
    const std::string line1 = entry.substr(0, first);
    std::string line2;
    if (first != std::string::npos) {
        const size_t second = entry.find('\n', first + 1);
        line2 = entry.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return "<color=" + color + ">" + line1 + "</color>\n<color=" + color + ">" + line2 + "</color>";
}

} // namespace

void BVCommon::log(const std::optional<std::string>& name, const std::optional<std::string>& data,
                   const std::optional<std::string>& color)
{
    if (!BVRuntime::current().log().enabled)
        return;
    if (data)
        logAdd(name, data, color);
    else
        logAdd(name, std::optional<std::string>("null"), color);
}

void BVCommon::log(const std::optional<std::string>& name, const std::optional<std::string>& data)
{
    log(name, data, std::nullopt);
}

void BVCommon::log(const std::optional<std::string>& data)
{
    log(std::nullopt, data, std::nullopt);
}

void BVCommon::logAdd(const std::optional<std::string>& name, const std::optional<std::string>& data,
                      const std::optional<std::string>& color)
{
    logText(name ? std::string_view(*name) : std::string_view(), data ? std::string_view(*data) : std::string_view(),
            color ? std::string_view(*color) : std::string_view());
}

void BVCommon::logText(std::string_view name, std::string_view data, std::string_view color)
{
    auto& st = BVRuntime::current().log();
    if (!st.enabled || !BVLogBudget::take())
        return;
    // Outside text (server commands, file names) may hold any bytes: the archive holds UTF-8.
    const std::string head = bounded(wellFormed(masked(st, name)), kLogEntryMaxBytes);
    const size_t room = head.size() < kLogEntryMaxBytes ? kLogEntryMaxBytes - head.size() : 0;
    const std::string body = bounded(wellFormed(masked(st, data)), room);
    const std::string stamp = nowUtcDateTime();
    std::string entry;
    entry.reserve(stamp.size() + head.size() + body.size() + 6);
    entry.append("[").append(stamp).append("]: ").append(head).append("\n").append(body).append("\n\n");

    bool queued = false;
    {
        std::lock_guard lock(st.queueLock);
        if (st.queue) {
            st.queue->push_back(entry);
            queued = true;
        }
    }
    if (!queued) {
        // An empty colour names no colour.
        if (st.console && st.consoleSink)
            st.consoleSink(!color.empty() ? colouredHead(entry, std::string(color)) : entry);
        if (st.screen && st.screenSink)
            st.screenSink(entry);
    }

    std::lock_guard lock(st.lock);
    st.archive.push_back(std::move(entry));
    while (st.max >= 1 && st.archive.size() > static_cast<size_t>(st.max))
        st.archive.pop_front();
}

std::string BVCommon::logHistory()
{
    return logHistory(0, 0);
}

std::string BVCommon::logHistory(int32_t maxCount, int32_t maxSize)
{
    auto& st = BVRuntime::current().log();
    if (!st.enabled)
        return {};
    logAdd(std::nullopt,
           "logHistory requested: last " + std::to_string(maxCount) + " lines, or last " + std::to_string(maxSize) +
               " bytes",
           std::nullopt);

    std::string text;
    size_t chars = 0; // UTF-16 length of text
    int32_t appended = 0;
    {
        std::lock_guard lock(st.lock);
        const size_t count = st.archive.size();
        size_t first = 0;
        if (maxCount >= 1 && count >= static_cast<size_t>(maxCount))
            first = count - static_cast<size_t>(maxCount);
        for (size_t i = first; i < count; ++i) {
            if (maxSize >= 1 && static_cast<uint64_t>(maxSize) < 2 * static_cast<uint64_t>(chars))
                break;
            text += st.archive[i];
            chars += BVText::utf16Length(st.archive[i]);
            ++appended;
        }
    }
    logAdd(std::nullopt,
           "logHistory ready: last " + std::to_string(appended) + " lines, " + std::to_string(chars) +
               " bytes prepared",
           std::nullopt);
    return text.empty() ? std::string("empty log") : text;
}

void BVCommon::logFlush()
{
    auto& st = BVRuntime::current().log();
    if (!st.enabled)
        return;
    std::deque<std::string> pending;
    {
        std::lock_guard lock(st.queueLock);
        if (!st.queue)
            return;
        pending.swap(*st.queue);
    }
    // Written outside the lock: a sink may log.
    for (const auto& queued : pending) {
        const std::string entry = queued + "\n";
        if (st.console && st.consoleSink)
            st.consoleSink(entry);
        if (st.screen && st.screenSink)
            st.screenSink(entry);
    }
}

void BVCommon::debugMsg(const std::string&) {}

void BVCommon::debugMsg(const std::string&, const std::string&) {}

void BVCommon::logSecret(const std::optional<std::string>& value)
{
    if (!value)
        return;
    auto& st = BVRuntime::current().log();
    for (const auto& form : secretForms(*value))
        addSecret(st, form);
}

void BVCommon::logSecretForget(const std::optional<std::string>& value)
{
    if (!value)
        return;
    auto& st = BVRuntime::current().log();
    for (const auto& form : secretForms(*value))
        removeSecret(st, form);
}

} // namespace BV::Common
