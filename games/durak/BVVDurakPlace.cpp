#include "games/durak/BVVDurakPlace.h"

#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"

// After the views: the rules' card toolkit opens BV::Game::Common.
#include "games/durak/BVMDurak.h"

#include <algorithm>

namespace BV::Game::Durak {

namespace {

void setShown(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (auto n = c ? c->node() : nullptr)
        n->setActive(on);
}

} // namespace

std::shared_ptr<BVMDurak> BVVDurakPlaceMy::durak() const
{
    return m_game ? std::dynamic_pointer_cast<BVMDurak>(m_game->model()) : nullptr;
}

void BVVDurakPlaceMy::showNick(bool on)
{
    if (m_placeBase && m_placeBase->m_user)
        setShown(m_placeBase->m_user->m_nick, on);
}

void BVVDurakPlaceMy::onStart()
{
    BVVGamePlaceMy::onStart();
    buttonTitleEmpty(localizable("game.game_exit", "Exit"));
    for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
        setShown(b, false);
    updateDurak();
}

void BVVDurakPlaceMy::onUserUpdate()
{
    BVVGamePlaceMy::onUserUpdate();
    if (auto m = durak(); m && m->table().m_gameInfo)
        updateDurak();
}

void BVVDurakPlaceMy::onGameEnd()
{
    BVVGamePlaceMy::onGameEnd();
    blockButton();
}

void BVVDurakPlaceMy::blockButton()
{
    setShown(m_buttonRed, false);
    setShown(m_buttonGreen, false);
    setShown(m_buttonBack, false);
    showNick(true);
}

void BVVDurakPlaceMy::updateDurak()
{
    m_phaseEnd = false;
    if (!m_buttonRed || !m_buttonGreen)
        return;
    auto m = durak();
    auto seat = m_model.lock();
    if (!m_game || !m || !seat)
        return;
    const auto& t = m->table();
    const int32_t me = seat->id();
    const bool priority = t.m_priorityPass;
    const bool taking = m->takes() == 1;
    const bool fieldEmpty = t.fieldCount() == 0 || std::all_of(t.m_field.begin(), t.m_field.end(), [](int32_t c) { return c == 0; });
    const bool handEmpty = me < 1 || me > static_cast<int32_t>(t.m_seats.size()) || t.m_seats[static_cast<size_t>(me - 1)].hand.empty();
    if (priority && me != m->priority()) {
        setShown(m_buttonRed, false);
        setShown(m_buttonGreen, false);
        setShown(m_buttonBack, false);
        showNick(true);
    } else if (me == m->next()) {
        // I defend: the take while an attack stands unbeaten and no take is declared.
        buttonTitleRed(localizable("durak.durak_game_take", "Take"));
        setShown(m_buttonGreen, false);
        setShown(m_buttonBack, false);
        const bool red = t.hasUnbeaten() && !taking;
        setShown(m_buttonRed, red);
        showNick(!red);
    } else {
        // I attack or may throw in: the pass once every card is beaten, or after a declared take.
        setShown(m_buttonRed, false);
        buttonTitleGreen(localizable("durak.durak_game_pass", "Pass"));
        bool hidden = t.hasUnbeaten();
        if (taking) {
            buttonTitleGreen(localizable("durak.durak_game_pass1", "Pass"));
            hidden = false;
        }
        if (fieldEmpty || handEmpty)
            hidden = true;
        setShown(m_buttonGreen, !hidden);
        showNick(hidden);
        if (priority && me == m->current() && !fieldEmpty && (m->getphase() == 0 || m->getphase() == 3)) {
            m_phaseEnd = true;
            buttonTitleGreen(localizable("durak.durak_game_turn", "Done"));
            setShown(m_buttonGreen, true);
            showNick(false);
        }
    }
    if (m_game->canPerformActions()) {
        setShown(m_buttonEmpty, false);
    } else {
        for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
            setShown(b, false);
        setShown(m_buttonBack, false);
        setShown(m_buttonEmpty, true);
        showNick(true);
    }
}

} // namespace BV::Game::Durak
