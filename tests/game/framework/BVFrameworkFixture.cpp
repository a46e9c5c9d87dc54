/*
 * Turns recorded calls into text a test can compare: entries are filtered by prefix, then joined
 * into one line. It also builds tables with chosen users at chosen places.
 */
#include "tests/game/framework/BVFrameworkFixture.h"

namespace BV::Test {

std::string joined(const Trace& trace)
{
    std::string out;
    for (const auto& t : trace)
        out += (out.empty() ? "" : " | ") + t;
    return out;
}

Trace only(const Trace& trace, std::initializer_list<const char*> prefixes)
{
    Trace out;
    // The break stops an entry that matches two prefixes from being added twice.
    for (const auto& t : trace)
        for (const char* p : prefixes)
            if (t.rfind(p, 0) == 0) {
                out.push_back(t);
                break;
            }
    return out;
}

std::string seatTag(const Game::BVMGamePlacePtr& seat)
{
    // A null seat becomes "#none", so it still shows in a trace.
    return seat ? "#" + std::to_string(seat->id()) : "#none";
}

Game::BVMTablePtr FrameworkTest::table(int32_t count, const std::map<int32_t, int32_t>& seated)
{
    auto t = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 3, 41);
    for (int32_t pid = 1; pid <= count; ++pid) {
        auto it = seated.find(pid);
        // Place ids start at 1; a place missing from the map gets a null user.
        auto user = it == seated.end() ? nullptr : Models::BVMUser::bvUser(it->second);
        t->m_places.push_back(std::make_shared<Models::BVMPlace>(pid, user));
    }
    return t;
}

} // namespace BV::Test
