#pragma once
// The start of a touch on an active card field or column hand: the same steps whichever way the
// view lays its cards. A friend of both views (the steps read their protected look-ups).

#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/hands/BVVPieceTouch.h"

namespace BV::Game::Cards::Card {

struct BVVCardTouch {
    // A touch over the view `o`: its swipe recognizer sees it; unless a card is held already or
    // the table takes no touches now, the view's own card under the point takes the touch.
    template <class O>
    static void beganOver(O& o, Platform::BVVector2 point)
    {
        if (o.m_recognizer)
            o.m_recognizer->touchesBegan(point);
        auto* g = o.game();
        if (o.m_currentCard || !g || !g->isTouchesAvailable())
            return;
        o.logMsg("BVVCardHandActive Touches began" + pointText(point));
        auto v = o.cardUnder(point);
        auto t = v ? BVVPieceTouch::find(v->node()) : nullptr;
        if (t && o.ownCard(t.get()))
            t->touchesBegan(point);
    }

    // A touch on the view's card `object`: the card is held and the table marks where it may go
    // (nowhere: it may be swiped); a card not taken again on the way along the view is lifted.
    template <class O>
    static void beganOn(O& o, BVVActiveObject* object, Platform::BVVector2 point)
    {
        auto v = o.ownCard(object);
        if (!v)
            return;
        o.m_currentCard = v;
        o.m_interfaceState = 1;
        o.m_willSwipe = pieceGameOf(o.game()).setAvailablePlaces(v->model() ? v->model()->id() : 0);
        if (!o.m_willSwipe && o.m_recognizer)
            o.m_recognizer->touchesEnded(point);
        o.m_correct = false;
        o.m_targetOld = inGame(o.game(), point);
        o.m_currentIsSelected = true;
        if (!o.m_scale)
            v->scaleTo(1.46f, 1.47f, 0.35f, 0.0f, 3);
        o.m_currentOld = {v->x(), v->y()};
    }
};

} // namespace BV::Game::Cards::Card
