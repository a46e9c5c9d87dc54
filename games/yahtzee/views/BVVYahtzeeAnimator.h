#pragma once
// BVVYahtzeeAnimator: one die's animation, addressed by the states the boxes name: "random" +
// seat id (idle: some face), "loop" + seat id (rolling: the face changes every few frames),
// seat id + value (at rest on that value) and the trigger "to" + value (a rolling die lands).
// It shows the face as the kit's pip picture of the value. Main thread only.

#include "platform/scene/BVComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {
class BVImageGraphic;
}

namespace BV::Game::Yahtzee {

class BVVYahtzeeAnimator : public Platform::BVComponent {
public:
    BVVYahtzeeAnimator() : BVComponent("BVVYahtzeeAnimator") {}

    void play(const std::string& state);
    void setTrigger(const std::string& trigger);

    // The last state played or trigger taken, as named.
    const std::string& state() const { return m_state; }
    int32_t value() const { return m_value; }
    bool rolling() const { return m_rolling; }

    void sceneUpdate() override;

    std::weak_ptr<Platform::BVImageGraphic> m_face;
    // The pip picture of a face (1 to 6).
    static std::string faceSprite(int32_t value);

private:
    void show(int32_t value);

    std::string m_state;
    int32_t m_value = 1;
    bool m_rolling = false;
    int32_t m_frames = 0;
};

} // namespace BV::Game::Yahtzee
