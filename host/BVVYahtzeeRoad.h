#pragma once
// BVVYahtzeeRoad: one turn of the Yahtzee table played on screen as a person would, for the
// host's scripted road: the first throw, the dice showing the most frequent value held, a second
// throw, then the category whose button promises the most. It presses the table's own buttons
// and toggles, and tells what it did and when a picture of the table is worth taking.
// Main thread only.

#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BV::Host {

class BVVYahtzeeRoad {
public:
    using Print = std::function<void(const std::string&)>;
    // One step on the scene's current table; returns the name of a picture to take now, if any.
    std::string step(const Platform::BVNodePtr& root, const Print& print);
    bool done() const { return m_step == Step::Done; }

private:
    enum class Step : int32_t { FirstThrow = 0, Hold, SecondThrow, Category, Written, Done };
    Step m_step = Step::FirstThrow;
    int32_t m_wait = 0; // frames to let the dice land before the next press
    bool m_chooseShown = false;
};

} // namespace BV::Host
