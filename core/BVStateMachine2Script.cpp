// BVStateMachine2: reading a path's condition script into copies of the library's conditions.

#include "core/BVStateMachine2Script.h"
#include "core/BVStateMachine2.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace BV::Common {

namespace {

int64_t clamp64(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One script entry: `name` followed by settings "+attempts", ":timeout", ".delay1",
// "*delay2" in any order, each mark at most once.
struct Entry {
    std::string name;
    int32_t attempts = 1;
    std::optional<int32_t> timeout;
    int32_t delay1 = 0;
    int32_t delay2 = 0;
};

bool parseEntry(const std::string& text, Entry& entry)
{
    static constexpr char kMarks[] = {'+', ':', '.', '*'};
    auto markIndex = [](char c) -> int {
        for (int i = 0; i < 4; ++i)
            if (kMarks[i] == c)
                return i;
        return -1;
    };
    size_t first = text.find_first_of("+:.*");
    entry.name = text.substr(0, first);
    if (first == std::string::npos)
        return true;

    bool seen[4] = {false, false, false, false};
    int32_t values[4] = {1, 0, 0, 0};
    // A setting's value is as many characters right after its mark as there are digits
    // up to the next mark or the end, and they must read as a 32-bit number.
    auto close = [&](int mark, size_t begin, size_t end) {
        size_t digits = 0;
        for (size_t i = begin; i < end; ++i)
            digits += isDigit(text[i]) ? 1 : 0;
        if (digits == 0)
            return false;
        const char* b = text.data() + begin;
        const char* e = b + digits;
        int32_t v = 0;
        auto [ptr, ec] = std::from_chars(b, e, v);
        if (ec != std::errc() || ptr != e)
            return false;
        values[mark] = v;
        return true;
    };
    int open = -1;
    size_t openBegin = 0;
    for (size_t i = first; i < text.size(); ++i) {
        int mark = markIndex(text[i]);
        if (mark < 0)
            continue;
        if (seen[mark])
            return false;
        if (open >= 0 && !close(open, openBegin, i))
            return false;
        seen[mark] = true;
        open = mark;
        openBegin = i + 1;
    }
    if (open >= 0 && !close(open, openBegin, text.size()))
        return false;
    entry.attempts = values[0];
    if (seen[1])
        entry.timeout = values[1];
    entry.delay1 = values[2];
    entry.delay2 = values[3];
    return true;
}

} // namespace

std::vector<std::string> scriptSplit(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(sep, start);
        parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos)
            return parts;
        start = pos + 1;
    }
}

bool BVStateMachine2::parseScript(const std::string& path, const std::string& script,
                                  std::vector<std::vector<BVConditionPtr>>& steps, int64_t& sum)
{
    auto stepTexts = scriptSplit(script, ';');
    for (const auto& text : stepTexts)
        if (text.empty()) {
            logErr("path '" + path + "' has invalid (empty) conditions list '" + script + "'");
            return false;
        }

    __int128 total = 0;
    for (const auto& text : stepTexts) {
        std::vector<BVConditionPtr> step;
        int64_t longest = 0;
        for (const auto& entryText : scriptSplit(text, ',')) {
            Entry entry;
            if (!parseEntry(entryText, entry)) {
                logErr("path '" + path + "' has at least invalid (no name) condition '" + script + "'");
                return false;
            }
            auto lib = findCondition(entry.name);
            if (!lib) {
                logErr("path '" + path + "' has invalid (unknown) condition '" + entry.name + "'");
                return false;
            }
            auto c = lib->copy();
            c->m_attempts = entry.attempts;
            if (entry.timeout) {
                c->m_timeOut = *entry.timeout;
                c->m_timeOutSource = BVConditionTimeoutSourcePathString;
            }
            c->m_delay1 = entry.delay1;
            c->m_delay2 = entry.attempts > 1 ? entry.delay2 : 0;
            // The timer covers the first wait, every attempt and every wait between them.
            if (c->m_attempts >= 1) {
                __int128 t = static_cast<__int128>(c->m_delay1) +
                             static_cast<__int128>(c->m_attempts) * c->m_timeOut +
                             static_cast<__int128>(c->m_attempts - 1) * c->m_delay2;
                c->m_timeOut = clamp64(t);
                c->m_timeOutSource = BVConditionTimeoutSourcePathString;
            }
            longest = step.empty() ? c->m_timeOut : std::max(longest, c->m_timeOut);
            step.push_back(c);
        }
        for (size_t i = 0; i < step.size(); ++i) {
            bool twice = std::any_of(step.begin(), step.begin() + static_cast<std::ptrdiff_t>(i),
                                     [&](const BVConditionPtr& c) { return c->m_name == step[i]->m_name; });
            bool before = std::any_of(steps.begin(), steps.end(), [&](const std::vector<BVConditionPtr>& s) {
                return std::any_of(s.begin(), s.end(),
                                   [&](const BVConditionPtr& c) { return c->m_name == step[i]->m_name; });
            });
            if (twice || before) {
                logErr("path '" + path + "' can't add condition '" + text + "'");
                return false;
            }
        }
        total += longest;
        steps.push_back(std::move(step));
    }
    sum = clamp64(total);
    return true;
}

} // namespace BV::Common
