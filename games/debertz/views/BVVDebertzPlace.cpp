/*
 * Shows one seat of the table: its hand, trick, trump mark, role label and combination badges, and
 * animates the swap with the open trump card. The seat template creates the badges and their
 * positions, onSetModel keeps a weak link to the seat model, and onCreate builds the card views
 * and restores combinations already declared. Later declarations pass through showCombo, which
 * fills a badge and lays out the visible ones again. The swap runs in two steps joined by a
 * scheduled event, replaceBegin and then replaceEnd. The code is shared by two seat classes that
 * differ in how they build the hand.
 */
#include "games/debertz/views/BVVDebertzPlace.h"

#include "core/BVCommon.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include "games/debertz/BVMDebertz.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVTween.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

namespace BV::Game::Debertz::Place {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// Desktop windows play by clicks; touch screens by taps and swipes.
bool clickPlay()
{
    // Without a platform object the answer is false, so my hand is then built for touch.
    auto platform = Platform::BVPlatform::current();
    return platform && platform->pointerInput();
}

void showLabel(const std::shared_ptr<Platform::BVLabel>& label, bool on, const std::string* text = nullptr)
{
    if (!label)
        return;
    if (auto n = label->node())
        n->setActive(on);
    // A null text leaves the label's wording alone, while an empty string clears it.
    if (text)
        label->setText(*text);
}

bool shown(const std::shared_ptr<BVVDebertzBella>& badge)
{
    // activeSelf reads the badge's own flag, so a badge counts as shown even while a parent node
    // is hidden.
    return badge && badge->node() && badge->node()->activeSelf();
}

void show(const std::shared_ptr<BVVDebertzBella>& badge, bool on)
{
    if (badge && badge->node())
        badge->node()->setActive(on);
}

// A badge: its three signs, the two rank labels and the four suit icons.
std::shared_ptr<BVVDebertzBella> badge(const Platform::BVNodePtr& parent, const char* name)
{
    auto n = parent->addChild(name);
    Kit::place(n, {0.0f, 1.0f}, {Style::touchMin, Style::touchMin / 2.0f});
    Kit::image(n, Style::Sprite::badge, Style::surface)->setRaycastTarget(false);
    auto b = n->addComponent<BVVDebertzBella>();
    // The three signs share one position, as the four suit icons below do, so signs shown together
    // would overlap.
    auto sign = [&](const char* s) {
        auto c = n->addChild(s);
        Kit::place(c, {0.0f, 0.5f}, {Style::touchMin / 4.0f, Style::touchMin / 4.0f});
        Kit::image(c, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
        return c;
    };
    b->m_sign2 = sign("Sign2");
    b->m_sign3 = sign("Sign3");
    b->m_sign4 = sign("Sign4");
    auto label = [&](const char* s, float x) {
        auto c = n->addChild(s);
        Kit::place(c, {x, 0.5f}, {Style::touchMin / 4.0f, Style::touchMin / 2.0f});
        return Kit::label(c, Style::textSmall);
    };
    b->m_left = label("Left", 0.4f);
    b->m_right = label("Right", 0.65f);
    auto suit = [&](const char* s, const char* sprite) {
        auto c = n->addChild(s);
        Kit::place(c, {0.9f, 0.5f}, {Style::touchMin / 4.0f, Style::touchMin / 4.0f});
        Kit::image(c, sprite)->setRaycastTarget(false);
        return c;
    };
    b->m_suitSpade = suit("Spade", "card_suit_spades");
    b->m_suitClub = suit("Club", "card_suit_clubs");
    b->m_suitDiamond = suit("Diamond", "card_suit_diamonds");
    b->m_suitHeart = suit("Heart", "card_suit_hearts");
    // A new badge starts hidden, because shown() treats an active badge as one already in use.
    n->setActive(false);
    return b;
}

template <class Seat>
Platform::BVNodePtr buildSeat(const std::string& key)
{
    Platform::BVNodePtr n;
    // The shared builder also sets n. When it yields no seat, the node is returned as it is,
    // without badges.
    auto seat = BVVGameTemplates::buildSeatAs<Seat>(key, &n);
    if (!seat)
        return n;
    auto holder = n->find("Badge");
    // The badges hang under the seat's "Badge" node if it has one, otherwise directly under the
    // seat.
    auto badges = (holder ? holder : n)->addChild("Combos");
    Kit::place(badges, {0.5f, 1.0f}, {4.0f * Style::touchMin, Style::touchMin}, {0.0f, Style::touchMin / 2.0f});
    seat->m_bella = badge(badges, "Bella");
    seat->m_terz1 = badge(badges, "Terz1");
    seat->m_terz2 = badge(badges, "Terz2");
    seat->m_terz3 = badge(badges, "Terz3");
    // One to four badges in a row, the first at the left.
    const Platform::BVVector2 size{Style::touchMin, Style::touchMin / 2.0f};
    // Entry k holds the k + 1 positions used when k + 1 badges are visible. For k = 2 the x
    // offsets are 0, 1 and 2 times the badge width plus gap.
    for (size_t k = 0; k < 4; ++k)
        for (size_t j = 0; j <= k; ++j)
            seat->m_bellaPlaces[k].push_back(
                {{static_cast<float>(j) * (size.x + Style::gap), 0.0f}, size});
    // onCreate passes this node name to the trump view, so the two must match.
    auto trump = (holder ? holder : n)->addChild("trump1");
    Kit::place(trump, {1.0f, 1.0f}, {Style::touchMin / 2.0f, Style::touchMin / 2.0f});
    return n;
}
} // namespace

Platform::BVTemplatePtr debertzSeatTemplate(const std::string& key)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    // The key is part of the name, so each kind of seat gets its own template. The lambdas below
    // copy key because the library may run them after this call has returned.
    const std::string name = "BVVDebertzSeat_" + key;
    if (auto t = lib.get(name))
        return t;
    if (key == "MY")
        return lib.add(name, [key] { return buildSeat<BVVDebertzPlaceMy>(key); });
    return lib.add(name, [key] { return buildSeat<BVVDebertzPlace>(key); });
}

// ---- Life cycle

template <class Base>
void BVVDebertzSeat<Base>::onSetModel(const BVMGamePlacePtr& model)
{
    Base::onSetModel(model);
    // A model of another type leaves the link empty, and the methods that lock it then skip their
    // work.
    m_debertz = std::dynamic_pointer_cast<BVMDebertzPlaceBase>(model);
}

template <class Base>
void BVVDebertzSeat<Base>::onCreate()
{
    Base::onCreate();
    // Badges are cleared before the stored combinations are replayed, since declareCombo picks the
    // first one not shown.
    for (const auto& b : {m_bella, m_terz1, m_terz2, m_terz3})
        show(b, false);
    auto seat = m_debertz.lock();
    auto node = this->node();
    auto game = this->m_game ? this->m_game->node() : nullptr;
    if (seat && node && game) {
        buildHand(seat.get());
        // A trick or trump that already has a view is left alone, so a model never gets a second
        // one here.
        if (seat->m_trick && !seat->m_trick->view())
            m_trick = Card::BVVCardTrick::trick(seat->m_trick, game, node, "Trash", false);
        if (seat->m_trump && !seat->m_trump->view())
            m_trump = Card::BVVCardTrump::trump(seat->m_trump, node, "trump1", "trump1", false, true, false);
        for (const auto& entry : seat->m_combo) {
            // Only the first nine characters are compared, so a longer name such as
            // "comb_fifty=12" still matches comb_fift. The card is what follows '=', here 12, or
            // an empty string when there is no '='.
            const auto head = entry.substr(0, 9);
            const auto eq = entry.find('=');
            const std::string card = eq == std::string::npos ? "" : entry.substr(eq + 1);
            if (head == "comb_tres")
                declareCombo(2, BV::Common::BVCommon::stringToInt(card));
            else if (head == "comb_fift")
                declareCombo(1, BV::Common::BVCommon::stringToInt(card));
            else if (head == "comb_bell")
                declareBella(0.0f);
        }
    }
    updateDebertz();
}

template <class Base>
void BVVDebertzSeat<Base>::dropCards()
{
    CardTableParts::drop(m_hand, m_trick, m_trump);
}

template <class Base>
void BVVDebertzSeat<Base>::onDestroy()
{
    // Pending events are cancelled first, so bellaEnd or replaceEnd cannot run on a seat whose
    // cards have been dropped.
    this->eventUnscheduleAll();
    dropCards();
    Base::onDestroy();
}

template <class Base>
void BVVDebertzSeat<Base>::hideBadges()
{
    for (const auto& b : {m_bella, m_terz1, m_terz2, m_terz3})
        hideCombo(b);
    updateDebertz();
}

// ---- Labels and badges

template <class Base>
void BVVDebertzSeat<Base>::updateDebertz()
{
    auto seat = m_debertz.lock();
    if (!this->isCreate() || !seat || !seat->m_game)
        return;
    // The labels and the trump mark are visible only while a game runs.
    const bool gameRun = seat->m_game->isGameRun();
    showLabel(this->m_scoreGameLabel, gameRun);
    showLabel(this->m_scoreRoundLabel, gameRun);
    std::string role;
    // The first flag that is set wins: play, then vist, then a pass. With none set the role text
    // is empty.
    if (seat->m_play)
        role = this->localizable("debertz.game.place_play");
    else if (seat->m_vist)
        role = this->localizable("debertz.game.place_vist");
    else if (seat->m_bidPasser)
        role = this->localizable("debertz.game.place_pass");
    showLabel(this->m_scoreOrderLabel, gameRun, &role);
    if (m_trump && m_trump->node())
        m_trump->node()->setActive(gameRun && seat->m_play);
    updateDebertz2();
}

template <class Base>
void BVVDebertzSeat<Base>::hideTerz()
{
    // The bella badge stays. It is first in the layout order, so it needs no new position when the
    // others go.
    for (const auto& b : {m_terz1, m_terz2, m_terz3})
        hideCombo(b);
}

template <class Base>
void BVVDebertzSeat<Base>::declareCombo(int32_t combo, int32_t card)
{
    // The text is a small code that showCombo takes apart: a prefix and the card id, such as
    // "terz12". Card 0 gives "terz0" or "berz0", which stand for a sequence without a card. Any
    // other combo value is ignored.
    std::string text;
    if (combo == BVMDebertzPlaceBase::kComboFifty)
        text = "berz" + std::to_string(card);
    else if (combo == BVMDebertzPlaceBase::kComboTres)
        text = "terz" + std::to_string(card);
    else
        return;
    // A fourth sequence takes the third badge again.
    const auto& badge = !shown(m_terz1) ? m_terz1 : !shown(m_terz2) ? m_terz2 : m_terz3;
    showCombo(text, badge);
}

template <class Base>
void BVVDebertzSeat<Base>::declareBella(float delay)
{
    // Here delay only selects between now and later; the wait itself is kDelayMs. The handler is
    // signed before the event is scheduled, so it is in place when the event fires.
    if (delay == 0.0f) {
        showCombo("bella", m_bella);
        return;
    }
    this->eventSign(bellaEvent(), &BVVDebertzSeat::bellaEnd);
    this->eventSchedule(bellaEvent(), 1, 0, kDelayMs);
}

template <class Base>
void BVVDebertzSeat<Base>::bellaEnd(const BV::Common::BVEventPtr&)
{
    // Unsigning makes this a one-time handler; otherwise a later declaration would sign it a
    // second time.
    this->eventUnsign(bellaEvent(), &BVVDebertzSeat::bellaEnd);
    showCombo("bella", m_bella);
    if (m_bella)
        m_bella->splash();
}

template <class Base>
void BVVDebertzSeat<Base>::showCombo(const std::string& text, const std::shared_ptr<BVVDebertzBella>& badge)
{
    if (!badge)
        return;
    if (text == "bella")
        badge->makeBella();
    else if (text == "terz0")
        badge->makeTerz();
    else if (text == "berz0")
        badge->makeBerz();
    else {
        // "berz12" splits at the 'z' into "ber" and "12" and becomes a four-card badge for card
        // 12. Every other prefix is drawn as a three-card one. The fixed words are tested first
        // because "bella" has no card.
        const auto z = text.find('z');
        const std::string head = text.substr(0, z);
        const std::string tail = z == std::string::npos ? "" : text.substr(z + 1);
        if (head == "ber")
            badge->makeBerz(tail);
        else
            badge->makeTerz(tail);
    }
    // The badge must be active before the layout runs, since updateDebertz2 counts only shown
    // badges.
    show(badge, true);
    updateDebertz2();
}

template <class Base>
void BVVDebertzSeat<Base>::hideCombo(const std::shared_ptr<BVVDebertzBella>& badge)
{
    show(badge, false);
}

template <class Base>
void BVVDebertzSeat<Base>::updateDebertz2()
{
    if (!this->isCreate())
        return;
    std::vector<std::shared_ptr<BVVDebertzBella>> visible;
    for (const auto& b : {m_bella, m_terz1, m_terz2, m_terz3})
        if (shown(b))
            visible.push_back(b);
    // Leaving here on an empty list also keeps size() - 1 below from wrapping around.
    if (visible.empty())
        return;
    // The row is chosen by the number of visible badges and filled without holes. With bella and
    // terz2 shown, row 1 is used: bella at offset 0, terz2 one badge width plus gap to the right.
    const auto& spots = m_bellaPlaces[visible.size() - 1];
    for (size_t j = 0; j < visible.size() && j < spots.size(); ++j) {
        auto& t = visible[j]->node()->transform();
        t.setAnchoredPosition(spots[j].position);
        if (j == 0)
            t.setSizeDelta(spots[j].size);
    }
}

// ---- The exchange

// The open trump card's view of the table, or none.
template <class Base>
std::shared_ptr<Card::BVVCardTrump> BVVDebertzSeat<Base>::openTrumpView() const
{
    // The cast gives null when the game view is another class. A destroyed node counts as no view,
    // so callers may use node() on a non-null result.
    auto* table = dynamic_cast<BVVDebertz*>(this->m_game);
    auto open = table ? table->m_trumpCard : nullptr;
    return open && open->node() && !open->node()->isDestroyed() ? open : nullptr;
}

// The open trump card comes into my hand from its place on the table: its new view starts there
// and the hand's layout moves it in; the card given away leaves 500 ms later.
template <class Base>
void BVVDebertzSeat<Base>::replaceBegin(const Card::BVMCardPtr& trump, const Card::BVMCardPtr& my)
{
    hideTerz();
    auto open = openTrumpView();
    // The view of the card being given away tells which node holds my hand's cards, and the new
    // view is created under that node.
    auto mine = my ? std::dynamic_pointer_cast<Card::BVVCard>(my->view()) : nullptr;
    auto owner = mine ? mine->ownerNode() : nullptr;
    auto storage = Card::BVVCardSpriteStorage::current();
    auto pattern = storage ? storage->templateOf("card") : nullptr;
    // If any piece is missing, or the trump already has a view, only this visual step is skipped;
    // the event below is scheduled regardless.
    if (trump && open && owner && pattern && !trump->view())
        if (auto v = Card::BVVCard::card(pattern, owner, trump)) {
            trump->setView(v);
            v->setDisclosed(true);
            // The position is converted to the hand's coordinates, and rotation and scale are
            // copied, so the new view starts exactly over the open card.
            const auto at = Cards::centreIn(open->node(), owner);
            v->moveTo(at.x, at.y);
            v->node()->transform().setRotation(open->node()->transform().rotation());
            v->node()->transform().setLocalScale(open->node()->transform().localScale());
        }
    this->eventSign(replaceEvent(), &BVVDebertzSeat::replaceEnd);
    this->eventSchedule(replaceEvent(), 1, 0, kDelayMs, my);
}

// The card given away leaves my hand, which closes up at once, and flies to the open trump
// card's place in 0.5 s; there the open card takes it and its flying view goes.
template <class Base>
void BVVDebertzSeat<Base>::replaceEnd(const BV::Common::BVEventPtr&)
{
    this->eventUnsign(replaceEvent(), &BVVDebertzSeat::replaceEnd);
    auto seat = m_debertz.lock();
    // The card comes from the seat's m_pendingReplace, not from the event. This local pointer
    // keeps it alive after the reset below.
    auto seven = seat ? seat->m_pendingReplace : nullptr;
    auto v = seven ? std::dynamic_pointer_cast<Card::BVVCard>(seven->view()) : nullptr;
    auto open = openTrumpView();
    auto* game = seat ? seat->m_gameDebertz : nullptr;
    auto parent = open ? open->node()->parent() : nullptr;
    // The flight needs both views, the game's trump model and the card still in my hand; cardPos
    // below 0 means it has already left.
    if (!seat || !v || !v->node() || !parent || !game || !game->m_trumpCard || !seat->m_hand ||
        seat->m_hand->cardPos(seven) < 0) {
        // Nothing to fly: the exchange ends at once.
        if (seat)
            seat->replaceFinish();
        if (m_hand)
            m_hand->restore();
        return;
    }
    seat->m_pendingReplace.reset();
    const int32_t cid = seven->id();
    // The model loses the card before the hand view is restored, so the new layout no longer
    // counts it.
    seat->m_hand->cardDel(seven);
    if (m_hand) {
        m_hand->removeCard(v);
        // The flag is set only around this one restore, so later layouts are not affected by it.
        m_hand->m_immediate = true;
        m_hand->restore();
        m_hand->m_immediate = false;
    }
    // The centre is measured in the new parent's coordinates before the node moves there. Placing
    // the view at that point afterwards keeps it from jumping on screen when the parent changes.
    const auto from = Cards::centreIn(v->node(), parent);
    parent->addChild(v->node());
    v->moveTo(from.x, from.y);
    // The closure holds the trump card weakly and does not capture this seat, so the landing works
    // even if the seat view has gone meanwhile.
    std::weak_ptr<Card::BVMCardTrump> trumpCard = game->m_trumpCard;
    v->onMoveEnd = [trumpCard, cid](Platform::BVComponent* c) {
        auto* flown = dynamic_cast<Card::BVVCard*>(c);
        if (!flown)
            return;
        // Clearing the callback ends this closure: what it holds is taken first.
        auto open = trumpCard.lock();
        const int32_t id = cid;
        flown->onMoveEnd = nullptr;
        // The open card changes its id only on landing, so the table shows the old trump until the
        // flying card covers it.
        if (open)
            open->setId(id);
        // The model's view is cleared only if it is still this one; a newer view set during the
        // flight is kept.
        if (auto m = flown->model(); m && m->view().get() == static_cast<Card::IBVVCard*>(flown))
            m->setView(nullptr);
        flown->setModel(nullptr);
        if (auto n = flown->node(); n && !n->isDestroyed())
            n->destroy();
    };
    // The move starts last, once onMoveEnd is set, so its end cannot be missed.
    v->moveTo(open->x(), open->y(), 0.5f, 0.0f, static_cast<int32_t>(Platform::BVTweenMethod::EaseInOut));
}

// ---- Hands

void BVVDebertzPlace::buildHand(const BVMDebertzPlaceBase* seat)
{
    auto game = m_game ? m_game->node() : nullptr;
    // A hand that already has a view is not built again, so calling this twice does no harm.
    if (!seat->m_hand || seat->m_hand->view() || !game)
        return;
    auto fan = Card::BVVCardHandFan::handFan(seat->m_hand, game, node());
    // Beside the badge, not over its nick and scores.
    if (fan)
        Cards::fanBesideBadge(*fan, node(), m_align);
    m_hand = fan;
}

void BVVDebertzPlaceMy::buildHand(const BVMDebertzPlaceBase* seat)
{
    auto game = m_game ? m_game->node() : nullptr;
    if (!seat->m_hand || seat->m_hand->view() || !game)
        return;
    // Both kinds of hand use the same model and the same field name; only the way of input
    // differs.
    if (clickPlay())
        m_hand = Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node(), "Player 0 Field");
    else
        m_hand = Card::BVVCardHandActive::handActive(seat->m_hand, game, node(), "Player 0 Field");
}

// The template's methods are defined in this source file, so other sources can link only against
// the bases instantiated here. A seat over another base needs its own line.
template class BVVDebertzSeat<BVVGamePlace>;
template class BVVDebertzSeat<BVVGamePlaceMy>;

} // namespace BV::Game::Debertz::Place
