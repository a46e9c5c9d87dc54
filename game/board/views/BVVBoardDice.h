#pragma once
// BVVBoardDice: one die. It shows a face at once (rollTo) or rolls first: a frame animation of
// about 0.6 s (three runs of 0.2 s), announced by "BV_EVENT_ROLL_DICE_START" and closed by
// "BV_EVENT_ROLL_DICE_STOP", both sent on the bus with the die's id (a BVMObject's id) as data.
//
// The view that creates the die (m_owner, a plain pointer: it outlives the die) removes it by
// destroy(). The template supplies the face graphics "dice_1" to "dice_6", the rolling graphic
// "dice_anim" and a frame animation (BVVSpriteAnim) drawing into it. Main thread only.

#include "game/views/BVVGameObject.h"

#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVPictures.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Board {

class BVVBoardDice : public BVVGameObject {
public:
    static constexpr const char* eventRollStart = "BV_EVENT_ROLL_DICE_START";
    static constexpr const char* eventRollStop = "BV_EVENT_ROLL_DICE_STOP";
    static constexpr float rollCycle = 0.2f;
    static constexpr int32_t rollRepeats = 3;

    explicit BVVBoardDice(const char* className = "BVVBoardDice");

    // A copy of the template under the rectangle parent, stretched over it; null (logged) when
    // the template holds no die.
    static std::shared_ptr<BVVBoardDice> dice(const Platform::BVTemplatePtr& tmpl, const Platform::BVNodePtr& parent,
        Views::BVVObject* owner, Platform::BVRect position, int32_t id);

    // ---- Die operations
    // The face at once, without animation or event. A number off the die is refused (logged).
    void rollTo(int32_t number);
    // Rolls, then shows the face.
    void animationRollTo(int32_t number);
    bool isRoll() const;
    // Nothing of the die shows.
    void Hide();
    // Removes the die; a die destroyed while it rolls sends its stop first.
    void destroy();
    void animationDidFinish(Views::BVVSpriteAnim* anim);

    // ---- Life cycle
    void onAwake() override;
    void onStart() override;
    virtual void onDestroy() { }

    int32_t m_id = 0;
    int32_t m_value = 0;
    std::shared_ptr<Views::BVVSpriteAnim> m_anim;
    std::shared_ptr<Platform::BVGraphic> m_anim_Image;
    Views::BVVObject* m_owner = nullptr;
    Platform::BVRect m_field {};

private:
    void stretch();
    void send(const char* name);
};

} // namespace BV::Game::Board
