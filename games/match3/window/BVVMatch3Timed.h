#pragma once
// BVVMatch3Timed: a match-3 view that runs its own operations later by name, on the bus's
// schedules (the client's clock: tests step them on the manual clock). A call of the same name
// replaces the pending one; all go with the view. Main thread only.

#include "ui/view/BVVObject.h"

#include <functional>
#include <map>
#include <string>

namespace BV::Game::Match3 {

class BVVMatch3Timed : public Views::BVVObject {
public:
    explicit BVVMatch3Timed(const char* className) : BVVObject(className) {}

    // Runs `fn` once after `seconds`; `count` 0 repeats it every `period` until cancelled.
    void after(const std::string& key, double seconds, std::function<void()> fn, int64_t count = 1,
               double period = 0.0);
    void cancel(const std::string& key);
    void cancelAll();
    bool pending(const std::string& key) const { return m_calls.count(key) != 0; }

private:
    void fire(const std::string& key);

    std::map<std::string, std::function<void()>> m_calls;
    std::map<std::string, int64_t> m_left;
    std::map<std::string, bool> m_signed;
};

} // namespace BV::Game::Match3
