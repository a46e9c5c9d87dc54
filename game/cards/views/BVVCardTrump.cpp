/*
 * Shows the trump as a card, as a suit icon, as both or as nothing, depending on two flags set by
 * the factory. trump builds the node, finds its two parts and the layout rectangles, attaches the
 * model and then calls update, which picks one show method; onStart repeats it. The card and suit
 * modes size their parts to the rectangles. Where a suit is shown, chooseIcon comes last and hides
 * both parts if the suit is unusable.
 */
#include "game/cards/views/BVVCardTrump.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

namespace BV::Game::Cards::Card {

using Platform::BVVector2;

namespace {

// Ordered by suit value, with suit 1 at index 0, and named like the children of the template's
// SuitView.
const char* const kIcons[] = {"suit_spade", "suit_club", "suit_diamond", "suit_heart", "suit_ace"};

void scaleToRect(const Platform::BVNodePtr& n, const Platform::BVNodePtr& rect)
{
    const BVVector2 want = sizeOf(rect), own = sizeOf(n);
    if (own.x > 0 && own.y > 0)
        n->transform().setLocalScale({want.x / own.x, want.y / own.y});
}

} // namespace

std::shared_ptr<BVVCardTrump> BVVCardTrump::trump(const std::shared_ptr<BVMCardTrump>& model,
                                                  const Platform::BVNodePtr& parent, const std::string& templateCard,
                                                  const std::string& templateSuit, bool showCard, bool showSuit,
                                                  bool rotated)
{
    auto storage = BVVCardSpriteStorage::current();
    auto pattern = storage ? storage->templateOf(BVVCardSpriteStorage::kTrump) : nullptr;
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVCardTrump>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(parent);
    v->cardView = partOf(n, "CardView");
    v->suitView = partOf(n, "SuitView");
    if (!templateCard.empty()) {
        auto rect = partOf(parent, templateCard);
        if (rect)
            rect->addChild(n);
        v->m_templateCard = rect;
    }
    // The node has no parent yet when no card rectangle was named or found; the indicator then
    // hangs on `parent` directly.
    if (!n->parent() && parent)
        parent->addChild(n);
    if (!templateSuit.empty())
        v->m_templateSuit = partOf(parent, templateSuit);
    v->m_showCard = showCard;
    v->m_showSuit = showSuit;
    v->m_rotated = rotated;
    v->m_animationDuration = 0.7f;
    v->m_model = model;
    if (model)
        model->setView(std::static_pointer_cast<IBVVCardTrump>(v));
    // Has to follow the assignments above, since the show methods read the rectangles, flags and
    // model.
    v->update();
    return v;
}

void BVVCardTrump::onStart()
{
    BVVCard::onStart();
    update();
}

void BVVCardTrump::update()
{
    if (m_showCard && m_showSuit)
        showCardSuit();
    else if (m_showCard)
        showCard();
    else if (m_showSuit)
        showSuit();
    else
        showEmpty();
}

void BVVCardTrump::chooseIcon()
{
    auto sv = suitView.lock();
    for (const char* icon : kIcons)
        showPart(sv, icon, false);
    // No model counts as suit 0, which hides both parts silently; a value outside 0 to 6 does the
    // same but is logged.
    const int32_t suit = m_model ? static_cast<int32_t>(m_model->suit()) : 0;
    if (suit <= 0 || suit > 6) {
        if (suit != 0)
            logErr("unknown trump suit " + std::to_string(suit));
        if (auto cv = cardView.lock())
            cv->setActive(false);
        if (sv)
            sv->setActive(false);
        return;
    }
    // Suits 5 and 6 share the ace icon: min(6, 5) - 1 is 4, while suit 1 gives 0, the spade.
    showPart(sv, kIcons[std::min(suit, 5) - 1], true);
}

void BVVCardTrump::showCard()
{
    auto rect = m_templateCard.lock();
    auto cv = cardView.lock();
    if (!rect || !cv)
        return;
    // An id of 0 or less hides the card, though the sizing below still runs.
    cv->setActive(m_model && m_model->id() > 0);
    if (auto sv = suitView.lock())
        sv->setActive(false);
    scaleToRect(cv, rect);
    if (m_rotated)
        rotateTo(90.0f);
    if (m_model && m_model->id() > 0)
        setDisclosed(false);
}

void BVVCardTrump::showSuit()
{
    auto rect = m_templateSuit.lock();
    auto sv = suitView.lock();
    if (!rect || !sv)
        return;
    if (auto cv = cardView.lock())
        cv->setActive(false);
    sv->setActive(true);
    scaleToRect(sv, rect);
    // One rectangle for both parts (as a seat has): the suit sits at the indicator's origin.
    if (rect != m_templateCard.lock())
        sv->transform().setAnchoredPosition(rect->transform().anchoredPosition());
    else
        sv->transform().setAnchoredPosition({0.0f, 0.0f});
    sv->transform().setRotation(rect->transform().rotation());
    chooseIcon();
}

void BVVCardTrump::showCardSuit()
{
    auto card = m_templateCard.lock();
    auto suit = m_templateSuit.lock();
    auto cv = cardView.lock();
    auto sv = suitView.lock();
    if (!card || !suit || !cv || !sv) {
        logErr("the trump needs both rectangles to show card and suit");
        return;
    }
    cv->setActive(true);
    sv->setActive(true);
    scaleToRect(cv, card);
    scaleToRect(sv, suit);
    if (suit != card)
        sv->transform().setAnchoredPosition(suit->transform().anchoredPosition());
    else
        sv->transform().setAnchoredPosition({0.0f, 0.0f});
    if (m_model && m_model->id() > 0)
        setDisclosed(false);
    // Runs last because it may switch off the parts that were switched on above.
    chooseIcon();
}

void BVVCardTrump::showEmpty()
{
    if (auto cv = cardView.lock())
        cv->setActive(false);
    if (auto sv = suitView.lock())
        sv->setActive(false);
}

void BVVCardTrump::showSuit2()
{
    // Unlike showSuit this needs no rectangle and leaves the icon's size, position and rotation as
    // they are.
    if (auto cv = cardView.lock())
        cv->setActive(false);
    if (auto sv = suitView.lock())
        sv->setActive(true);
    chooseIcon();
}

void BVVCardTrump::setSuit(BVCardSuit suit)
{
    // The suit is passed on as a card id in steps of 13, so suit 2 becomes id 26; without a model
    // nothing happens.
    if (m_model)
        m_model->setId(static_cast<int32_t>(suit) * 13);
}

} // namespace BV::Game::Cards::Card
