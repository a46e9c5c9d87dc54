/*
 * Drives one die through named states that switch its graphics, with the animation's finish
 * callback closing a roll. The factory builds the die, wires its animation and places it; the wake
 * step binds the skins to the states. A roll stores its number, enters "empty" and sends the
 * start; the finish then shows the stored number's face and sends the stop. Destroying the die
 * cuts that path and sends a stop still due itself.
 */
#include "game/board/views/BVVBoardDice.h"

#include "core/BVCommon.h"
#include "core/BVMObject.h"

#include <string>

namespace BV::Game::Board {

namespace {

bool isFace(int32_t number) { return number >= 1 && number <= 6; }

std::string faceName(int32_t number) { return "dice_" + std::to_string(number); }

} // namespace

BVVBoardDice::BVVBoardDice(const char* className)
    : BVVGameObject(className)
{
}

std::shared_ptr<BVVBoardDice> BVVBoardDice::dice(const Platform::BVTemplatePtr& tmpl, const Platform::BVNodePtr& parent,
    Views::BVVObject* owner, Platform::BVRect position, int32_t id)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto die = n ? n->component<BVVBoardDice>() : nullptr;
    if (!die || !parent) {
        BV::Common::BVCommon::log(
            "BVVBoardDice", std::string("dice: ") + (die ? "no place for the die" : "no die in the template"));
        return nullptr;
    }
    parent->addChild(n);
    if (!die->m_anim)
        die->m_anim = n->componentInChildren<Views::BVVSpriteAnim>(true);
    if (auto anim = die->m_anim) {
        anim->Stop();
        Views::BVVSpriteAnim* raw = anim.get();
        // The die holds the animation and the animation holds this callback: a strong pointer
        // captured here would keep both alive in a ring.
        std::weak_ptr<BVVBoardDice> weak = die;
        anim->onFinish = [weak, raw](Views::BVVSpriteAnim*) {
            if (auto d = weak.lock())
                d->animationDidFinish(raw);
        };
        anim->open(rollCycle, rollRepeats);
    }
    die->m_field = position;
    die->create();
    die->m_owner = owner;
    die->m_id = id;
    die->stretch();
    return die;
}

void BVVBoardDice::onAwake()
{
    BVVGameObject::onAwake();
    for (const char* state : {"empty", "dice_1", "dice_2", "dice_3", "dice_4", "dice_5", "dice_6"})
        stateAdd(state);
    for (int32_t i = 1; i <= 6; ++i)
        skinFind(faceName(i), faceName(i));
    skinFind("dice_anim", "dice_anim");
    for (int32_t i = 1; i <= 6; ++i)
        skinAdd(faceName(i), faceName(i));
    // The rolling graphic shares "empty" with the blank die, so its alpha tells the two apart:
    // animationRollTo sets 1, Hide sets 0.
    skinAdd(std::string("dice_anim"), std::string("empty"));
    if (!m_anim_Image)
        m_anim_Image = skin("dice_anim");
    stateChange("empty");
}

void BVVBoardDice::onStart()
{
    BVVGameObject::onStart();
    stretch();
}

void BVVBoardDice::stretch()
{
    if (auto n = node()) {
        // Anchored to the parent's opposite corners with no extra size, the die is as large as its
        // parent and follows its resizing.
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        n->transform().setAnchoredPosition({0.0f, 0.0f});
    }
}

void BVVBoardDice::rollTo(int32_t number)
{
    if (!isFace(number)) {
        logErr("rollTo: " + std::to_string(number) + " is not a face of a die");
        return;
    }
    m_value = number;
    stateChange(faceName(number));
}

void BVVBoardDice::animationRollTo(int32_t number)
{
    logMsg(className() + " animationRollTo " + std::to_string(m_id) + " " + std::to_string(number));
    if (!isFace(number)) {
        logErr("animationRollTo: " + std::to_string(number) + " is not a face of a die");
        return;
    }
    // Kept for animationDidFinish, which is handed no number: a 4 here ends the roll in "dice_4".
    m_value = number;
    stateChange("empty");
    if (m_anim_Image)
        m_anim_Image->setAlpha(1.0f);
    if (m_anim) {
        m_anim->setRepeat(rollRepeats);
        m_anim->ResetToBeginning();
        m_anim->Play();
    }
    send(eventRollStart);
    // A template without an animation shows the face at once, and the roll still closes.
    if (!m_anim)
        animationDidFinish(nullptr);
}

void BVVBoardDice::animationDidFinish(Views::BVVSpriteAnim*)
{
    logMsg(className() + " animationDidFinish " + std::to_string(m_id) + " " + std::to_string(m_value));
    stateChange(faceName(m_value));
    send(eventRollStop);
}

bool BVVBoardDice::isRoll() const { return m_anim && m_anim->isPlaying(); }

void BVVBoardDice::Hide()
{
    stateChange("empty");
    if (m_anim_Image)
        m_anim_Image->setAlpha(0.0f);
}

void BVVBoardDice::destroy()
{
    onDestroy();
    // A roll that will never finish still closes: whoever counted its start waits for the stop.
    const bool rolling = isRoll();
    // Stop would end the playing, so isRoll is read before it. With the handler cleared first, no
    // finish can send a second stop beside the one below.
    if (m_anim) {
        m_anim->onFinish = nullptr;
        m_anim->Stop();
    }
    if (rolling)
        send(eventRollStop);
    // An owner takes the die out itself; without one the node is destroyed here, unless it already
    // was.
    if (m_owner)
        m_owner->removeChild(this);
    else if (auto n = node(); n && !n->isDestroyed())
        n->destroy();
    m_owner = nullptr;
}

void BVVBoardDice::send(const char* name)
{
    eventSend(name, std::make_shared<BV::Common::BVMObject>("BVMObject", m_id));
}

} // namespace BV::Game::Board
