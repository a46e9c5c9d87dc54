#pragma once
// The start of a touch on an active card field, column hand or piece hand (cards or bones in a
// row): the same steps whichever way the view lays its pieces. A friend of those views (the
// steps read their protected look-ups).

#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include <string>

namespace BV::Game::Cards::Card {

struct BVVCardTouch {
    // A touch over the view `o`: its swipe recognizer sees it; unless a card is held already or
    // the table takes no touches now, the view's own card under the point takes the touch.
    // `name` leads the log line.
    template <class O>
    static void beganOver(O& o, Platform::BVVector2 point, const char* name = "BVVCardHandActive")
    {
        if (o.m_recognizer)
            o.m_recognizer->touchesBegan(point);
        auto* g = o.game();
        if (held(o) || !g || !g->isTouchesAvailable())
            return;
        o.logMsg(std::string(name) + " Touches began" + pointText(point));
        auto v = under(o, point);
        auto t = v ? BVVPieceTouch::find(v->node()) : nullptr;
        if (t && own(o, t.get()))
            t->touchesBegan(point);
    }

    // A touch on the view's card `object`: the card is held and the table marks where it may go
    // (nowhere: it may be swiped); a card not taken again on the way along the view is lifted.
    template <class O>
    static void beganOn(O& o, BVVActiveObject* object, Platform::BVVector2 point)
    {
        auto v = own(o, object);
        if (!v)
            return;
        held(o) = v;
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

private:
    // The held piece and the look-ups, by the card views' names or the piece hands'.
    template <class O>
    static auto& held(O& o)
    {
        if constexpr (requires { o.m_currentCard; })
            return o.m_currentCard;
        else
            return o.m_current;
    }
    template <class O>
    static auto under(O& o, Platform::BVVector2 point)
    {
        if constexpr (requires { o.cardUnder(point); })
            return o.cardUnder(point);
        else
            return o.pieceUnder(point);
    }
    template <class O>
    static auto own(O& o, BVVActiveObject* object)
    {
        if constexpr (requires { o.ownCard(object); })
            return o.ownCard(object);
        else
            return o.ownPiece(object);
    }
};

} // namespace BV::Game::Cards::Card
