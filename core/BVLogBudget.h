#pragma once
// BVLogBudget: bounds the log lines of one message. While it lives, the entries this thread
// writes after the first `lines` are left out, and its end writes one entry that says how
// many were, so that a push naming 100,000 seats writes a few lines, not 100,000. A budget
// opened inside another adds nothing: the outer one bounds the whole message. Thread-bound:
// entries of other threads are not counted.

#include <cstdint>
#include <string>

namespace BV::Common {

class BVLogBudget {
public:
    static constexpr int32_t kLines = 50;

    explicit BVLogBudget(std::string what, int32_t lines = kLines);
    ~BVLogBudget();
    BVLogBudget(const BVLogBudget&) = delete;
    BVLogBudget& operator=(const BVLogBudget&) = delete;

    // Whether the calling thread may write one more entry; counts one left out when not.
    static bool take();

private:
    std::string m_what;
    int32_t m_left = 0;
    int64_t m_leftOut = 0;
    bool m_active = false;
};

} // namespace BV::Common
