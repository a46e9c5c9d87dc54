/*
 * Connects the wheel's template parts to a BVWheelPlay, which decides when a spin may start and
 * what was won. Its change notices lead to refresh(), which sets texts, buttons and the picture
 * from the game's state. While the wheel spins, sceneTween() feeds it the frame time and copies
 * the angle to the picture directly, without a full repaint.
 */
#include "news/games/BVSWheel.h"

#include "news/games/BVBonusScreens.h"
#include "platform/scene/BVNode.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"

namespace BV::Modules::Bonus {

void BVSWheel::OnBVSceneCreate()
{
    BVVSceneBase::OnBVSceneCreate();
    setCaption(localizable("letters.titleWheel", "Колесо Фортуны"));
    auto buy = std::dynamic_pointer_cast<Models::BVMBuy>(context());
    m_play = std::make_shared<BVWheelPlay>(BVBonusScreens::session(), buy, sectors);
    std::weak_ptr<BVWheelPlay> weak = m_play;
    m_play->m_changed = [this, weak](BVWheelPlay::Reply reply, bool busy) {
        if (!weak.lock())
            return;
        // The end report goes out without a busy notice, so its change must not touch the wait
        // window; it only repaints to show the result.
        if (reply != BVWheelPlay::Reply::End)
            if (auto m = Views::BVVModalManager::manager()) {
                if (busy)
                    m->modalWaitShow("wait.Waiting");
                else
                    m->modalWaitHide(true);
            }
        refresh();
    };
    if (m_buttonLabel)
        m_buttonLabel->setText(localizable("letters.spinButton"));
    if (m_exitLabel)
        m_exitLabel->setText(localizable("letters.exitButton"));
    if (m_topUpLabel)
        m_topUpLabel->setText(localizable("letters.topUpButton", "Пополнить"));
    refresh();
    if (buy)
        m_play->infoSend();
}

void BVSWheel::OnBVSceneDestroy()
{
    // Cleared before the reset because the handler uses this scene's raw pointer and another
    // holder of the game could still trigger it.
    if (m_play)
        m_play->m_changed = nullptr;
    m_play.reset();
    BVVSceneBase::OnBVSceneDestroy();
}

void BVSWheel::refresh()
{
    if (!m_play)
        return;
    // The template decides how many labels there are, so the loop stops at the shorter of the two
    // lists.
    for (size_t i = 0; i < labels.size() && i < m_play->labels().size(); ++i)
        if (labels[i])
            labels[i]->setText(m_play->labels()[i]);
    if (m_rotate) {
        m_rotate->setInteractable(m_play->rotateEnabled());
        m_rotate->node()->setActive(!m_play->done());
    }
    if (m_exit)
        m_exit->node()->setActive(m_play->done());
    if (m_winLabel)
        m_winLabel->setText(m_play->done() ? localizable("letters.winWheel1") + m_play->wonText() +
                                                 localizable("letters.winWheel2")
                                           : std::string());
    // Needed here as well as in the tween: a press that returns the wheel to angle 0 also stops
    // it, and sceneTween() skips a wheel that is not spinning.
    if (m_wheelPicture)
        m_wheelPicture->transform().setRotation(m_play->wheel().angle());
}

void BVSWheel::rotateWheel()
{
    if (!m_play)
        return;
    m_play->rotateWheel();
    refresh();
}

void BVSWheel::sceneTween(int64_t now, int64_t delta)
{
    BVVSceneBase::sceneTween(now, delta);
    if (!m_play || !m_play->wheel().isSpinning())
        return;
    // The delta is in milliseconds and the wheel counts seconds. On the spin's last frame this
    // call also runs the change handler, so refresh() happens inside it.
    m_play->frame(static_cast<float>(delta) / 1000.0f);
    if (m_wheelPicture)
        m_wheelPicture->transform().setRotation(m_play->wheel().angle());
}

void BVSWheel::onTopUpButtonPress()
{
    if (auto nav = Views::BVNavigatorBase::navigator()) {
        removeFromNavigator();
        nav->gotoScene("BVSBank", nullptr);
    }
}

void BVSWheel::onExitPress()
{
    if (auto nav = Views::BVNavigatorBase::navigator())
        nav->sceneBack(false);
}

} // namespace BV::Modules::Bonus
