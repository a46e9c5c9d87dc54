#pragma once
// BVVConventionChoice: one choice out of a list of labels, shown as the chosen label between a
// step-back and a step-on button (the create-table screen's bet and time choices). Setting the
// choice from code does not fire onChange; a step by the user does. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSignal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game {

class BVVConventionChoice : public Platform::BVComponent {
public:
    BVVConventionChoice() : BVComponent("BVVConventionChoice") {}

    void setOptions(std::vector<std::string> labels);
    const std::vector<std::string>& options() const { return m_labels; }
    // An index outside the list chooses nothing (-1); the text then reads `unlisted`.
    void setValue(int32_t index, const std::string& unlisted = "-");
    int32_t value() const { return m_value; }
    void stepBack() { step(-1); }
    void stepOn() { step(1); }
    void setInteractable(bool on);

    Platform::BVSignal<int32_t> onChange;
    std::shared_ptr<Platform::BVLabel> m_text;
    std::shared_ptr<Platform::BVButton> m_back, m_on;

private:
    void step(int32_t by);
    void refresh();
    std::vector<std::string> m_labels;
    int32_t m_value = -1;
    bool m_interactable = true;
    std::string m_unlisted = "-";
};

} // namespace BV::Game
