#include "game/slots/server/games/BVVSlotBonusTreasury.h"

#include "core/BVCommon.h"
#include "game/slots/BVSlotWidgets.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTween.h"
#include "ui/view/BVVObject.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Slots::BVMSlotModel;

namespace {

void active(const Board::NodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

template <class T>
Board::NodePtr nodeOf(const std::shared_ptr<T>& c)
{
    return c ? c->node() : nullptr;
}

template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& v, int32_t pos)
{
    return pos >= 1 && pos <= static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(pos - 1)] : nullptr;
}

} // namespace

BVVSlotBonusTreasuryQuest::BVVSlotBonusTreasuryQuest()
    : BVVSlotBonusGame("BVVSlotBonusTreasuryQuest", BVMSlotModel::BONUS_TREASURY_QUEST)
{
}

std::shared_ptr<BVVSlotBonusTreasuryQuest> BVVSlotBonusTreasuryQuest::build(const Board::NodePtr& parent, int32_t targets)
{
    auto root = parent->addChild("BonusTreasuryQuest");
    auto g = root->addComponent<BVVSlotBonusTreasuryQuest>();
    std::weak_ptr<BVVSlotBonusTreasuryQuest> weak = g;
    for (int32_t i = 1; i <= targets; ++i) {
        const std::string n = std::to_string(i);
        auto b = Board::button(root, "Ship" + n);
        b->m_btn->onClick.add([weak, i] {
            if (auto s = weak.lock(); s && !s->isRetire())
                s->onBtnPress(i);
        });
        g->m_buttons.push_back(b);
        auto hit = root->addChild("Hit" + n)->addComponent<Platform::BVImageGraphic>();
        hit->node()->addComponent<Platform::BVAnimator>()->addState("anim" + n, {"anim" + n, 1.0f, false, {}});
        g->m_buttonsAnim.push_back(hit);
        auto water = root->addChild("Water" + n)->addComponent<Platform::BVImageGraphic>();
        water->node()->addComponent<Platform::BVAnimator>()->addState("water", {"water", 1.0f, false, {}});
        g->m_watersAnim.push_back(water);
        g->m_wins.push_back(Board::label(root, "Win" + n));
        g->m_placersShip.push_back(root->addChild("PlacerShip" + n)->addComponent<Views::BVVObject>("Placer"));
        g->m_placersWater.push_back(root->addChild("PlacerWater" + n)->addComponent<Views::BVVObject>("Placer"));
    }
    for (int32_t d = 0; d < kDirections; ++d) {
        const std::string n = std::to_string(d);
        auto gun = root->addChild("Gun" + n);
        gun->addComponent<Platform::BVImageGraphic>();
        g->m_guns.push_back(gun);
        g->m_wicks.push_back(gun->addChild("Wick"));
        g->m_placersGun.push_back(gun->addChild("Muzzle")->addComponent<Views::BVVObject>("Placer"));
    }
    auto block = root->addChild("GunBlock");
    g->m_gunBlock = block->addComponent<Views::BVVObject>("GunBlock");
    auto anim = block->addComponent<Platform::BVAnimator>();
    anim->addState("idle", {"idle", 0.1f, false, {}});
    for (int32_t d = 1; d <= kDirections; ++d)
        anim->addState("gun" + std::to_string(d), {"gun", 0.5f, false, {}});
    auto ball = root->addChild("Ball");
    ball->addComponent<Platform::BVImageGraphic>();
    g->m_ball = ball->addComponent<Views::BVVObject>("Ball");
    g->m_infoText = Board::label(root, "Info");
    root->setActive(false);
    return g;
}

int32_t BVVSlotBonusTreasuryQuest::gunDirection(float x, float y, float width)
{
    const double dx = static_cast<double>(x) - std::floor(static_cast<double>(width) / 2.0);
    double angle = std::fabs(std::atan2(static_cast<double>(y), dx)) * 57.29578;
    angle = std::clamp(angle, 60.0, 120.0);
    // Halves go to the even direction.
    const double d = std::nearbyint((angle - 60.0) / 60.0 * 12.0);
    return std::clamp(static_cast<int32_t>(d), 0, kDirections - 1);
}

std::string BVVSlotBonusTreasuryQuest::text(const std::string& suffix, const std::string& empty) const
{
    return localizable("slots.slots_piracyattack." + suffix, empty);
}

BVVSlotBonusTreasuryQuest::Button BVVSlotBonusTreasuryQuest::target(int32_t pos) const { return at(m_buttons, pos); }

void BVVSlotBonusTreasuryQuest::targetsEnable(bool on)
{
    for (const auto& b : m_buttons)
        if (b)
            b->enable(on);
}

void BVVSlotBonusTreasuryQuest::gunShow(int32_t dir)
{
    for (size_t d = 0; d < m_guns.size(); ++d)
        active(m_guns[d], static_cast<int32_t>(d) == dir);
}

void BVVSlotBonusTreasuryQuest::idle()
{
    m_attempts = 4;
    m_historyPos.clear();
    m_historyPoints.clear();
    m_isResolveGunRotate = false;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]) {
            lampSet(m_buttons[i], i == 0);
            m_buttons[i]->enable(false);
        }
}

void BVVSlotBonusTreasuryQuest::open()
{
    active(m_bgBonus, true);
    m_isReplace = true;
    if (m_infoText)
        m_infoText->setText("");
    m_isLastHit = false;
    m_isResolveGunRotate = true;
    show();
    if (auto* s = sounds())
        s->playBonusLoop(0.4f);
    for (const auto& b : m_buttons)
        if (b) {
            b->setActive(true);
            b->enable(true);
        }
    for (const auto& w : m_watersAnim)
        active(nodeOf(w), false);
    for (const auto& w : m_wins)
        active(nodeOf(w), false);
    for (const auto& h : m_buttonsAnim)
        active(nodeOf(h), false);
    for (const auto& w : m_wicks)
        active(w, false);
    active(nodeOf(m_ball), false);
    m_mousePos = 6;
    gunShow(6);
}

void BVVSlotBonusTreasuryQuest::sceneUpdate()
{
    BVVSlotBonusGame::sceneUpdate();
    if (isShow() && m_isResolveGunRotate)
        gunRotate();
}

void BVVSlotBonusTreasuryQuest::gunRotate()
{
    float x = 0.0f, y = 0.0f, w = 0.0f;
    if (!m_pointer || !m_pointer(x, y, w))
        return;
    const int32_t dir = gunDirection(x, y, w);
    if (dir == m_mousePos)
        return;
    m_mousePos = dir;
    gunShow(dir);
}

void BVVSlotBonusTreasuryQuest::onBtnPress(int32_t pos)
{
    auto b = target(pos);
    if (!b || !b->isEnable())
        return;
    m_pos = pos;
    gunRotate();
    m_isResolveGunRotate = false;
    if (m_mousePos >= 0 && m_mousePos < static_cast<int32_t>(m_wicks.size()))
        active(m_wicks[static_cast<size_t>(m_mousePos)], true);
    targetsEnable(false);
    turnSend("select", {{"pos", std::to_string(pos)}});
}

void BVVSlotBonusTreasuryQuest::writeInfoSteps()
{
    if (m_infoText)
        m_infoText->setText(text("attempt", "Attempt") + " " + std::to_string(m_attemptCurrent) + " " + text("from", "of") +
                            " " + std::to_string(m_attempts));
}

void BVVSlotBonusTreasuryQuest::offer(const BVDataPtr& bonus)
{
    const std::string game = bonus->attrStr("turn.game").value_or("");
    if (game == "start") {
        m_attemptCurrent = 1;
        m_isReplace = false;
        targetsEnable(true);
        writeInfoSteps();
        return;
    }
    if (game != "continue")
        return;
    m_historyPos.clear();
    m_historyPoints.clear();
    for (const auto& f : Board::entries(bonus->attrStr("turn.history").value_or(""))) {
        const int32_t pos = f.empty() ? 0 : Common::BVCommon::stringToInt(f[0]);
        const int32_t win = f.size() > 1 ? Common::BVCommon::stringToInt(f[1]) : 0;
        if (!target(pos)) {
            logErr("cannon bonus: history entry names target " + std::to_string(pos) + " of " +
                   std::to_string(m_buttons.size()) + "; skipped");
            continue;
        }
        m_historyPos.push_back(pos);
        m_historyPoints.push_back(win);
        m_pos = pos;
        m_win = win;
        if (m_isReplace && win > 0) {
            target(pos)->enable(false);
            target(pos)->setActive(false);
            if (auto l = at(m_wins, pos)) {
                active(l->node(), true);
                l->setText(std::to_string(win));
            }
        }
    }
    m_attemptCurrent = std::min(m_attempts, static_cast<int32_t>(m_historyPos.size()) + 1);
    if (m_isReplace) {
        m_isReplace = false;
        targetsEnable(true);
        writeInfoSteps();
    } else {
        targetsEnable(false);
        if (!m_historyPos.empty())
            animCell();
    }
}

void BVVSlotBonusTreasuryQuest::animCell()
{
    for (const auto& w : m_wicks)
        active(w, false);
    auto landing = at(m_win >= 1 ? m_placersShip : m_placersWater, m_pos);
    auto muzzle = m_mousePos >= 0 && m_mousePos < static_cast<int32_t>(m_placersGun.size())
                      ? m_placersGun[static_cast<size_t>(m_mousePos)]
                      : nullptr;
    if (auto* s = sounds())
        s->playOneShot("bonus_shoot");
    if (m_gunBlock)
        if (auto a = Board::animatorOf(m_gunBlock->node()))
            a->play("gun" + std::to_string(m_mousePos + 1));
    if (!m_ball || !landing) {
        animHit();
        return;
    }
    if (muzzle)
        m_ball->moveTo(muzzle->x(), muzzle->y());
    m_ball->scaleTo(1.0f, 1.0f);
    m_ball->show();
    active(m_ball->node(), true);
    auto token = this->token();
    m_ball->onMoveEnd = [this, token](Platform::BVComponent*) {
        if (!token.expired())
            onBallEnd();
    };
    const auto easeOut = static_cast<int32_t>(Platform::BVTweenMethod::EaseOut);
    m_ball->moveTo(landing->x(), landing->y(), 1.0f, 0.01f, easeOut);
    m_ball->scaleTo(0.05f, 0.05f, 1.0f, 0.01f, easeOut);
}

void BVVSlotBonusTreasuryQuest::onBallEnd()
{
    if (m_ball) {
        m_ball->onMoveEnd = nullptr;
        active(m_ball->node(), false);
    }
    animHit();
}

void BVVSlotBonusTreasuryQuest::animHit()
{
    auto* s = sounds();
    if (m_win < 1) {
        if (auto w = at(m_watersAnim, m_pos)) {
            active(w->node(), true);
            if (auto a = Board::animatorOf(w))
                a->play("water");
        }
        if (s)
            s->playOneShot("bonus_shoot_miss");
        after("afterHit", 2.0, [this] { afterHit(); });
        return;
    }
    if (auto b = target(m_pos))
        b->setActive(false);
    if (auto h = at(m_buttonsAnim, m_pos)) {
        active(h->node(), true);
        if (auto a = Board::animatorOf(h))
            a->play("anim" + std::to_string(m_pos));
    }
    if (s)
        s->playOneShot("bonus_shoot_target");
    after("animWin", 2.0, [this] { animWin(); });
}

void BVVSlotBonusTreasuryQuest::animWin()
{
    if (auto l = at(m_wins, m_pos)) {
        active(l->node(), true);
        l->setText(std::to_string(m_win));
    }
    afterHit();
}

void BVVSlotBonusTreasuryQuest::afterHit()
{
    for (const auto& w : m_watersAnim)
        active(nodeOf(w), false);
    writeInfoSteps();
    if (m_isLastHit) {
        targetsEnable(false);
        return;
    }
    targetsEnable(true);
    m_isResolveGunRotate = true;
}

void BVVSlotBonusTreasuryQuest::make(const BVDataPtr& bonus)
{
    if (bonus->attrStr("turn.game").value_or("") != "end")
        return;
    const int32_t pos = bonus->attrInt("turn.pos");
    m_isLastHit = true;
    targetsEnable(false);
    if (!target(pos)) {
        logErr("cannon bonus: the last shot names target " + std::to_string(pos) + " of " +
               std::to_string(m_buttons.size()) + "; not shown");
    } else {
        m_pos = pos;
        m_win = bonus->attrInt("turn.content");
        m_historyPos.push_back(m_pos);
        m_historyPoints.push_back(m_win);
        m_attemptCurrent = std::min(m_attempts, m_attemptCurrent + 1);
        animCell();
    }
    onNextOfferEnd(5.0, [this] {
        active(m_bgBonus, false);
        // The win reaches the balance through the machine's own turn.
        finish(0);
    });
    turnSend("end");
}

void BVVSlotBonusTreasuryQuest::leaving()
{
    m_isResolveGunRotate = false;
    if (m_ball)
        m_ball->onMoveEnd = nullptr;
    if (auto* s = sounds())
        s->stopBonusLoop();
}

} // namespace BV::Slot::Bonus
