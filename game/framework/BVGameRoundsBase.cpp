/*
 * Carries round, surrender and draw traffic between a game controller and its adapter. An incoming
 * call runs the game's hook and then updates the model, so the hook still sees the model as it was
 * before the change. An outgoing request looks the adapter up again through root() at the moment
 * of the call, so no adapter pointer is kept here that could go stale. The template bodies live in
 * this unit, which is why it ends with explicit instantiations.
 */
#include "game/framework/BVGameRoundsBase.h"

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameExternal1.h"
#include "game/framework/IBVAdapter.h"

namespace BV::Game {

template <class Contract, class Adapter>
std::shared_ptr<Adapter> BVGameRoundsBase<Contract, Adapter>::root() const
{
    // The cast gives null both for no adapter and for one of another kind, so the requests below
    // need only one test; the caller gets no sign that a request was dropped.
    return std::dynamic_pointer_cast<Adapter>(this->rootAdapter());
}

template <class Contract, class Adapter>
BVMGameRoundResultPtr BVGameRoundsBase<Contract, Adapter>::onRoundResultReceive(const BVDataPtr&)
{
    // Without a model the result stays empty rather than null, so callers can read it without a
    // test.
    auto result = BVMGameRoundResult::result();
    if (!this->m_model)
        return result;
    // The stored game score is only read: a seat with game score 30 and round score 5 yields the
    // row 5 and 35, and m_scoreGame remains 30.
    for (const auto& seat : this->m_model->m_places)
        if (seat->isOccupy())
            result->add(seat->m_user->m_user, seat->m_scoreRound, "", seat->m_scoreGame + seat->m_scoreRound, "");
    return result;
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::rootSurrenderOffer(const BVErrorPtr& error)
{
    onSurrenderOffer(error);
    if (this->m_model)
        this->m_model->surrenderOffer();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::rootDrawOffer(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    onDrawOffer(error, place);
    // A failed offer still reaches the model, with false; BVMGame::drawOffer hands that flag to
    // the view only, while seats and model hook are told of an offer either way.
    if (this->m_model)
        this->m_model->drawOffer(!isError(error));
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::rootDrawAccept(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    onDrawVote(error, place, true);
    if (auto seat = this->seatOf(place))
        this->m_model->drawVote(seat, true);
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::rootDrawDecline(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    onDrawVote(error, place, false);
    if (auto seat = this->seatOf(place))
        this->m_model->drawVote(seat, false);
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameTurnMake(const BVDataPtr& data)
{
    if (auto a = root())
        a->gameTurnMake(data);
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameTurnOfferCancel(const BVMPlacePtr& place)
{
    if (auto a = root())
        a->gameTurnOfferCancel(place);
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameAccept()
{
    if (auto a = root())
        a->gameAccept();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameRoundAccept()
{
    if (auto a = root())
        a->gameRoundAccept();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameRoundDecline()
{
    if (auto a = root())
        a->gameRoundDecline();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameVotingSurrender()
{
    if (auto a = root())
        a->gameVotingSurrender();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameVotingDraw()
{
    if (auto a = root())
        a->gameVotingDraw();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameVotingAccept()
{
    if (auto a = root())
        a->gameVotingAccept();
}

template <class Contract, class Adapter>
void BVGameRoundsBase<Contract, Adapter>::gameVotingDecline()
{
    if (auto a = root())
        a->gameVotingDecline();
}

// A new contract and adapter pair needs its own line here, or its users fail to link.
template class BVGameRoundsBase<IBVGameCentralized1, IBVAdapterStandardCentralized>;
template class BVGameRoundsBase<IBVGameExternal1, IBVAdapterExternal>;

} // namespace BV::Game
