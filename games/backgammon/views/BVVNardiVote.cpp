/*
 * Builds the question windows and turns a press or a timeout into a call on the player's seat. A
 * template supplies the labels and buttons, one of the window methods then sets the texts together
 * with m_voteType, and answer reads that type to decide what a button number means. The window
 * method therefore has to run before any answer: with the type still at none, a seat receives no
 * call.
 */
#include "games/backgammon/views/BVVNardiVote.h"

#include "games/backgammon/BVMNardiPlace.h"

#include "game/framework/BVMGameUser.h"
#include "game/views/BVVGameModalParts.h"
#include "model/users/BVMUser.h"

namespace BV::Game::Nardi {

using namespace BV::Game::ModalParts;

namespace {
// A question's window: its title and message over a row of `buttons` buttons and the countdown.
template <class M>
BVNodePtr voteTemplate(const char* name, int32_t buttons)
{
    auto f = frame(name);
    auto m = f.root->addComponent<M>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text, 2);
    m->m_message = line(f.panel, "Message", Style::textBody, Style::text, 2);
    // With no buttons the row is left out and the button pointers and labels stay null, as in the
    // message form.
    if (buttons > 0) {
        // Two buttons share the content width less the padding on both sides and one gap. A
        // content width of 320 with padding 16 and gap 8 would give (320 - 32 - 8) / 2 = 140 each.
        const float width = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
        auto r = row(f.panel, "Buttons");
        m->m_button1Label = button<M>(r, "Button1", width, Kit::ButtonKind::Secondary, f.root, &M::onButton1Touch,
                                      &m->m_button1);
        m->m_button2Label = button<M>(r, "Button2", width, Kit::ButtonKind::Primary, f.root, &M::onButton2Touch,
                                      &m->m_button2);
    }
    m->m_timer = line(f.panel, "Timer", Style::textBody, Style::text, 2);
    // The base writes the countdown through timerLabel; pointing it at the same label lets the
    // timed onTimer below read that text back and extend it.
    m->timerLabel = m->m_timer;
    return f.root;
}

// The builder is a plain function pointer, so the lambdas passed in cannot capture anything, which
// is why each repeats its template's name.
Platform::BVTemplatePtr registered(const char* name, Platform::BVNodePtr (*build)())
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, build);
}

// Gives null for missing data and for a seat that is not the player's own, and answer relies on
// that to send nothing.
std::shared_ptr<Place::BVMNardiPlaceMy> mySeat(const Common::BVObjectPtr& data)
{
    return std::dynamic_pointer_cast<Place::BVMNardiPlaceMy>(data);
}
} // namespace

Platform::BVTemplatePtr BVVNardiVote::requestTemplate()
{
    return registered("BVVNardikRequest", [] { return voteTemplate<BVVNardiVote>("BVVNardikRequest", 2); });
}

Platform::BVTemplatePtr BVVNardiVote::confirmTemplate()
{
    return registered("BVVNardiConfirm", [] { return voteTemplate<BVVNardiVote>("BVVNardiConfirm", 2); });
}

Platform::BVTemplatePtr BVVNardiVote::messageTemplate()
{
    return registered(MessageClassName, [] { return voteTemplate<BVVNardikMessage>(MessageClassName, 0); });
}

void BVVNardiVote::voteWindowWithRequestDoubledStakesOrRollWithStake(int32_t)
{
    m_voteType = BVNardikWindowTypeRequestDoubledStakes;
    setText(m_title, localizable("nardi.nardik_vote_request_double_stakes_title",
                                 "voteWindowWithRequestDoubledStakesOrRollWithStake"));
    // The message is cleared so that no text set earlier stays under the new title.
    setText(m_message, "");
    setText(m_button1Label, localizable("nardi.nardik_vote_request_double_stakes_yes"));
    setText(m_button2Label, localizable("nardi.nardik_vote_request_double_stakes_roll_dice"));
}

void BVVNardiVote::voteWindowWithRequestConfirmStep(int32_t)
{
    m_voteType = BVNardikWindowTypeRequestConfirmStep;
    setText(m_title, localizable("nardi.nardi_vote_request_confirm_step_title", "voteWindowWithRequestConfirmStep"));
    setText(m_message, "");
    setText(m_button1Label, localizable("nardi.nardi_vote_request_confirm_step_cancel"));
    setText(m_button2Label, localizable("nardi.nardi_vote_request_confirm_step_confirm"));
}

void BVVNardiVote::voteWindowWithOfferDoubledStakesWithStake()
{
    m_voteType = BVNardikWindowTypeOfferDoubledStakes;
    setText(m_title,
            localizable("nardi.nardik_vote_offer_double_stakes_title", "BVNardikWindowTypeOfferDoubledStakes"));
    setText(m_message, "");
    setText(m_button1Label, localizable("nardi.nardik_vote_offer_double_stakes_yes"));
    setText(m_button2Label, localizable("nardi.nardik_vote_offer_double_stakes_no"));
}

void BVVNardiVote::messageWindowWithDoubledStakesWithStake(int32_t)
{
    m_voteType = BVNardikWindowTypeMessageDoubledStakes;
    // The cast is to the general seat type, not to mySeat's, because the one who doubled is
    // usually another player. A missing seat, user or nick leaves the text without a name.
    auto seat = std::dynamic_pointer_cast<BVMGamePlace>(m_data);
    auto gu = seat ? seat->m_user : nullptr;
    auto user = gu ? gu->m_user : nullptr;
    setText(m_message,
            localizable("nardi.nardik_message_double_stakes_offer") + (user ? user->nick().value_or("") : ""));
}

void BVVNardiVote::answer(int32_t button)
{
    // Holds the data until the call ends, even if a turn sent from here makes the window let go of
    // m_data.
    auto keep = m_data;
    auto seat = mySeat(m_data);
    if (seat) {
        switch (m_voteType) {
        case BVNardikWindowTypeRequestDoubledStakes:
            // Any other button number sends nothing for this question, unlike the offer below,
            // where each number has a value.
            if (button == 1)
                seat->turnDoubledStakes(1);
            else if (button == 2)
                seat->turnDice();
            break;
        case BVNardikWindowTypeOfferDoubledStakes:
            // Button 1 sends 1 to take, button 2 sends 0 to drop, and any other button sends 2.
            seat->turnDoubledStakes(button == 1 ? 1 : button == 2 ? 0 : 2);
            break;
        // Button 1 takes the move back and button 2 commits it, so the timeout, which answers as
        // button 2, commits.
        case BVNardikWindowTypeRequestConfirmStep:
            if (button == 1)
                seat->turnRollback();
            else if (button == 2)
                seat->turnCommit();
            break;
        default:
            break;
        }
    } else if (m_voteType != BVNardikWindowTypeMessageDoubledStakes) {
        logErr("answer: the window has no seat of mine to answer for");
    }
}

// The answer goes out before the window hides, while m_data and m_voteType still describe this
// question. The other buttons keep the same order.
void BVVNardiVote::onButton1Touch()
{
    answer(1);
    hideModal();
}

void BVVNardiVote::onButton2Touch()
{
    answer(2);
    hideModal();
}

void BVVNardiVote::onButton3Touch()
{
    answer(3);
    hideModal();
}

void BVVNardiVote::onTimer()
{
    // The base has hidden the window already.
    if (m_voteType != BVNardikWindowTypeMessageDoubledStakes)
        answer(2);
}

void BVVNardiVote::onTimer(int64_t, int64_t)
{
    // The base has just written the time left.
    if (m_voteType == BVNardikWindowTypeOfferDoubledStakes && m_timer)
        m_timer->setText(localizable("nardi.nardik_vote_offer_double_stakes_timer",
                                     "Left alone, the double is dropped for you in ") +
                         m_timer->text());
}

} // namespace BV::Game::Nardi
