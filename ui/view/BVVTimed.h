#pragma once
// BVVTimed: a view that runs its own operations later, on the bus's schedules (so on the
// client's clock: tests step them on the manual clock). A pending call is replaced by a new one
// of the same key and dropped with the view. Main thread only.

#include "ui/view/BVVObject.h"

#include <functional>
#include <map>
#include <string>

namespace BV::Views {

class BVVTimed : public BVVObject {
public:
    explicit BVVTimed(const char* className) : BVVObject(className) {}

    // Runs `fn` once after `seconds`; `count` above 1 (or 0: endlessly) repeats it every `period`.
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

} // namespace BV::Views
