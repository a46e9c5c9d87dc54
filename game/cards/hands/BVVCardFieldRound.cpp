/*
 * Puts the cards of a round on fixed spots, matching list order to seats. field() gathers the
 * spots from the rectangle, setDirection() turns each seat view's alignment into an index into
 * them, and placeCards() follows list position to seat, seat to spot, and spot to the coordinates
 * given to layCard. Both tables, m_placers and m_directionsPlacers, must be filled before a
 * layout, so field() restores cards last.
 */
#include "game/cards/hands/BVVCardFieldRound.h"

#include "game/cards/hands/BVVHandParts.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Game::Cards::Card {

using Platform::BVNodePtr;

std::shared_ptr<BVVCardFieldRound> BVVCardFieldRound::field(const std::shared_ptr<BVMCardField>& model,
                                                            const BVNodePtr& game, const std::string& templateName,
                                                            int32_t resizeType)
{
    auto v = build<BVVCardFieldRound>(HandRole::fieldRound, model, game, templateName, resizeType);
    if (!v)
        return nullptr;
    auto rect = v->area();
    // Missing children are skipped without leaving a gap, so index i means "card (i + 1)" only
    // while all the earlier children exist.
    for (int i = 1; i <= 4; ++i)
        if (auto spot = rect ? partOf(rect, "card (" + std::to_string(i) + ")") : nullptr)
            v->m_placers.push_back(spot);
    v->m_receiver = BVVTouchReceiver::attach(v->node(), nullptr, v->game(), false, true);
    v->setDirection();
    if (model && !model->pieces().empty())
        v->restore();
    return v;
}

void BVVCardFieldRound::setDirection()
{
    // Zero is also the fallback: a seat with no place, no view or an unlisted alignment keeps the
    // first spot.
    m_directionsPlacers.fill(0);
    auto* g = game();
    auto model = g ? g->model() : nullptr;
    const int32_t seats = model ? std::min<int32_t>(model->placeCount(), 6) : 0;
    for (int32_t i = 0; i < seats; ++i) {
        auto place = model->placeAt(i);
        auto view = place ? std::dynamic_pointer_cast<BVVGamePlace>(place->view()) : nullptr;
        if (!view)
            continue;
        const std::string& a = view->m_align;
        auto& spot = m_directionsPlacers[static_cast<size_t>(i)];
        if (a == "MY" || a == "DL" || a.empty())
            spot = 0;
        else if (a == "UL")
            spot = 1;
        else if (a == "UR")
            spot = 2;
        else if (a == "DR")
            spot = 3;
    }
}

BVVCardField::List BVVCardFieldRound::placeCards(const List& list)
{
    if (list.empty())
        return list;
    auto tmpl = cardTemplate();
    const int32_t tw = widthOf(tmpl), th = heightOf(tmpl);
    const int32_t L = std::max(tw, th), S = std::min(tw, th);
    auto* g = game();
    auto model = g ? g->model() : nullptr;
    int32_t e = model ? model->placeCount() : 0;
    if (e < 1 || e > 6) {
        // One to six seats have spots; others take the seats' spots in turn.
        logWrn("a round field for " + std::to_string(e) + " seats");
        // Keeps the modulo below from dividing by zero or indexing past the six entries: 0 seats
        // become 1, 8 become 6.
        e = std::clamp(e, 1, 6);
    }
    bool first = true;
    for (size_t k = 0; k < list.size(); ++k) {
        const auto& v = list[k];
        if (!v || !v->node() || v->node()->isDestroyed())
            continue;
        // With 4 seats, the card at k = 5 goes to seat 5 % 4 = 1. Skipped cards still count in k,
        // so a null entry does not shift later cards to other seats.
        const int32_t index = m_directionsPlacers[k % static_cast<size_t>(e)];
        if (index < 0 || index >= static_cast<int32_t>(m_placers.size())) {
            logWrn("no spot " + std::to_string(index + 1) + " on the round field");
            v->setInverted(false);
            continue;
        }
        auto spot = m_placers[static_cast<size_t>(index)].lock();
        if (!spot)
            continue;
        // The casts drop the fraction towards zero: 12.7 becomes 12 and -12.7 becomes -12.
        const auto at = spot->transform().anchoredPosition();
        layCard(v, static_cast<float>(static_cast<int32_t>(at.x)), static_cast<float>(static_cast<int32_t>(at.y)), S,
                L, first);
        v->setInverted(false);
    }
    return list;
}

} // namespace BV::Game::Cards::Card
