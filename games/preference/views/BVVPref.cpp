#include "games/preference/views/BVVPref.h"

#include "game/views/BVVCardBlock.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

#include "game/framework/BVMGameUser.h"
#include "games/preference/BVMPref.h"
#include "model/users/BVMUser.h"
#include "games/preference/views/BVVPrefModals.h"
#include "games/preference/views/BVVPrefPlace.h"
#include "games/preference/views/BVVPrefRules.h"
#include "games/preference/views/BVVPrefSeatOps.h"

#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"

#include <algorithm>

namespace BV::Game::Pref {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Modal::BVVPrefBid;
using Modal::BVVPrefPulya;
using Modal::BVVPrefSelfGameRequest;
using Modal::BVVPrefVote;

using CardTableParts::spot;

namespace {
constexpr double kWindowDelay = 0.01;
constexpr float kTouchDelay = 0.01f;
constexpr float kDiscardDelay = 1.0f;

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<Place::BVVPrefPlaceMy, Place::BVVPrefPlace>("BVVPrefSeat", key);
}

void buildAutoPanel(BVVPref& view, const Platform::BVNodePtr& layer)
{
    auto panel = spot(layer, "Auto", {0.85f, 0.3f}, {Style::contentWidth / 2.0f, 2.0f * Style::buttonHeight});
    Kit::column(panel, 0.0f);
    auto caption = panel->addChild("Caption");
    Kit::prefer(caption, -1.0f, Style::buttonHeight);
    view.m_autoA = Kit::label(caption, Style::textSmall, Style::textMuted);
    auto sw = panel->addChild("Switch");
    Kit::prefer(sw, -1.0f, Style::buttonHeight);
    Kit::image(sw, Style::Sprite::panel, Style::surface);
    view.m_auto = sw->addComponent<Platform::BVToggle>();
    auto yes = sw->addChild("Yes");
    Kit::fill(yes);
    view.m_autoYes = Kit::label(yes, Style::textSmall, Style::gold);
    view.m_autoYes->setRaycastTarget(false);
    auto no = sw->addChild("No");
    Kit::fill(no);
    view.m_autoNo = Kit::label(no, Style::textSmall, Style::text);
    view.m_autoNo->setRaycastTarget(false);
    view.m_autoGO = panel;
}

constexpr Platform::BVVector2 kCard{72.0f, 100.0f};

using Spot = CardTableParts::BlockSpot;
// The middle block sideways: the stock, the line and the widow beside the round's field, the
// others' open hands above the side ones, the score button in the top-left corner (over the
// round's field a raised card there ran under it). The open hands start a gap above the top of
// the others' trick cards (0.35 of a card over the round field's middle), which they covered
// when they stood a card's height up.
constexpr float kBlockWidth = 2.0f * kCard.x + 6.0f * kCard.x + 4.0f * Style::gap + 2.0f * Style::gap;
constexpr float kOpenAt = kCard.y + 0.35f * kCard.y + kCard.y / 2.0f + Style::gap;
const Spot kSpots[] = {
    {"RoundField", {0.5f, 0.52f}, {3.0f * kCard.x + 2.0f * Style::gap, 2.0f * kCard.y},
     {3.0f * kCard.x + 2.0f * Style::gap, 0.0f}},
    {"LineField", {0.5f, 0.3f}, {2.0f * kCard.x + Style::gap, kCard.y}, {kCard.x + Style::gap, 0.0f}},
    {"Prikup", {0.5f, 0.75f}, {2.0f * kCard.x + Style::gap, kCard.y}, {6.0f * kCard.x + 4.0f * Style::gap, 0.0f}},
    {"Deck", {0.12f, 0.5f}, kCard, {0.0f, 0.0f}},
    {"Trash", {0.88f, 0.5f}, kCard, {kBlockWidth - kCard.x, 0.0f}},
    {"Player 1 Field", {0.2f, 0.82f}, {10.0f * kCard.x * 0.3f + kCard.x, kCard.y}, {0.0f, kOpenAt}},
    {"Player 2 Field", {0.8f, 0.82f}, {10.0f * kCard.x * 0.3f + kCard.x, kCard.y},
     {kBlockWidth - (10.0f * kCard.x * 0.3f + kCard.x), kOpenAt}},
    {"PulyaButtonPlace", {0.88f, 0.64f}, {Style::buttonHeight * 2.0f, Style::buttonHeight},
     {0.0f, kOpenAt + kCard.y + Style::gap}},
};
constexpr float kBlockHeight = kOpenAt + kCard.y + Style::gap + Style::buttonHeight;
constexpr Platform::BVVector2 kHand{10.0f * kCard.x * 0.6f + kCard.x, kCard.y};
constexpr Platform::BVVector2 kAuto{Style::contentWidth / 2.0f, 2.0f * Style::buttonHeight};
// Upright, a safe area lower than this has no room for the seats at full size over and under
// my hand, the open hands and the trick.
constexpr float kSmallSeatsBelow = 700.0f;

// Upright the others' hands stand side by side at the felt's top, each under its seat and no
// wider than half the screen, and the trick in the band between them and my hand: both smaller
// where the band or the screen is too small for them at full size (my hand keeps its size).
// The piles of the tricks the seats took, as rectangles of the layer.
std::vector<Platform::BVRect> takenTricks(const Platform::BVNodePtr& layer)
{
    using Shape = BVVGameTemplates::Shape;
    std::vector<Platform::BVRect> out;
    for (const auto& seat : Shape::seatNodes(layer))
        if (auto pile = seat->find("trash"); pile && pile->activeInHierarchy()) {
            const auto r = Platform::boundsOf(pile->worldCorners());
            if (r.width > 0.0f && r.height > 0.0f)
                out.push_back(Shape::inLayer(layer, r));
        }
    return out;
}

// The navigation bar of the window the table lies in (none outside a window).
Platform::BVNodePtr navbarOf(const Platform::BVNodePtr& layer)
{
    for (auto p = layer ? layer->parent() : nullptr; p; p = p->parent())
        for (const auto& c : p->children())
            if (c->name() == "NavbarPlace")
                return c->children().empty() ? nullptr : c->children().front();
    return nullptr;
}

// The score button's place, in the layer or in the window's bar.
Platform::BVNodePtr scoreButtonOf(const Platform::BVNodePtr& layer)
{
    if (auto n = layer ? layer->find("PulyaButtonPlace") : nullptr)
        return n;
    auto bar = navbarOf(layer);
    return bar ? bar->find("PulyaButtonPlace") : nullptr;
}

// Back on the layer from the bar (each layout starts from there), the caption at its width again.
void scoreButtonBack(const Platform::BVNodePtr& layer, const Platform::BVNodePtr& n)
{
    auto bar = n ? n->parent() : nullptr;
    if (!bar || !layer || bar == layer)
        return;
    n->setParent(layer);
    n->transform().setLocalScale({1.0f, 1.0f});
    if (auto caption = bar->find("CaptionLabel"))
        Kit::fill(caption, Style::iconButton + 2.0f * Style::gap, 0.0f, Style::iconButton + 2.0f * Style::gap, 0.0f);
}

void scoreButtonHome(const Platform::BVNodePtr& layer)
{
    auto bar = navbarOf(layer);
    scoreButtonBack(layer, bar ? bar->find("PulyaButtonPlace") : nullptr);
}

// A window too short for the button in the felt's band holds it in its bar, left of the menu
// button (the caption gives way): on the felt it would lie over a seat's cards.
bool scoreButtonToBar(const Platform::BVNodePtr& layer, const Platform::BVNodePtr& button)
{
    auto bar = navbarOf(layer);
    if (!bar || !button)
        return false;
    button->setParent(bar);
    const float side = Style::iconButton;
    Kit::place(button, {1.0f, 0.5f}, {side, side}, {-2.0f * Style::gap - side, 0.0f});
    if (auto caption = bar->find("CaptionLabel"))
        Kit::fill(caption, side + 2.0f * Style::gap, 0.0f, 2.0f * side + 3.0f * Style::gap, 0.0f);
    return true;
}

// Returns the layer's size it was laid for (none when it could not be).
Platform::BVVector2 placeUprightMiddle(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    namespace Kit = Views::Kit;
    const float g = Style::gap;
    const auto rect = layer->localRect();
    const Platform::BVVector2 felt{rect.width > 0.0f ? rect.width : shape.felt.x,
                                   rect.height > 0.0f ? rect.height : shape.felt.y};
    if (felt.x <= 0.0f || felt.y <= 0.0f)
        return {};
    const Platform::BVVector2 open = kSpots[5].size;
    // On the felt where it holds both at three quarters of their size or more; else across the
    // screen, as my hand.
    float room = felt.x;
    if ((room / 2.0f - 1.5f * g) / open.x < 0.75f)
        for (auto p = layer->parent(); p; p = p->parent())
            if (p->name() == "SafeArea") {
                room = std::max(room, p->localRect().width);
                break;
            }
    auto mine = layer->find("Player 0 Field");
    auto round = layer->find("RoundField");
    if (!mine || !round || room <= 0.0f)
        return {};
    const auto seats = BVVGameTemplates::Shape::seatRects(layer);
    const auto button = layer->find("PulyaButtonPlace");
    // A short screen draws every seat smaller: my hand then stands just above my smaller seat,
    // and the score button beside the trick, where it covers no card.
    const auto me = std::min_element(seats.begin(), seats.end(),
                                     [](const Platform::BVRect& a, const Platform::BVRect& b) { return a.y < b.y; });
    const bool small = me != seats.end() && me->height < BVVGameTemplates::mySeatSize().y - 0.5f;
    if (small) {
        auto at = mine->transform().anchoredPosition();
        at.y = me->y + me->height + g;
        mine->transform().setAnchoredPosition(at);
    }
    const float handTop = mine->transform().anchoredPosition().y + kHand.y;
    // Their top where it stood at its fraction (up to the smaller seats' bottom on a short
    // screen), and a gap under the seats above.
    float openTop = small ? felt.y + open.y : 0.82f * felt.y + 0.18f * open.y;
    for (const auto& r : seats)
        if (r.y > felt.y / 2.0f)
            openTop = std::min(openTop, r.y - g);
    // and under the tricks they took, which hang below their badges, and under the score button
    // where a short screen has no room for it above them.
    auto rects = takenTricks(layer);
    const bool buttonShown = button && button->activeSelf();
    if (buttonShown && !small)
        rects.push_back(BVVGameTemplates::Shape::inLayer(layer, button->worldRect()));
    // On a short screen the score button stands square in the corner beside my seat where that
    // has room for it; else left of the trick, in a band at least its height.
    Platform::BVRect area{0.0f, 0.0f, felt.x, felt.y};
    for (auto p = layer->parent(); p; p = p->parent())
        if (p->name() == "SafeArea") {
            area = BVVGameTemplates::Shape::inLayer(layer, p->worldRect());
            break;
        }
    const float corner = small ? std::min(Style::buttonHeight, me->x - area.x - Style::padding - g) : 0.0f;
    const bool besideMe = corner >= Style::touchMin;
    const bool besideTrick = buttonShown && small && !besideMe;
    const Platform::BVVector2 buttonSize{2.0f * Style::buttonHeight, Style::buttonHeight};
    for (const auto& r : rects)
        if (r.y > felt.y / 2.0f)
            openTop = std::min(openTop, r.y - g);
    float kHands = std::clamp((room / 2.0f - 1.5f * g) / open.x, 0.1f, 1.0f);
    // The trick's cards about the round field's middle: mine below it, the others' above, each a
    // little turned.
    const float slack = g / 2.0f;
    const float below = kCard.y / 4.0f + kCard.y / 2.0f + slack, above = kCard.y * 0.35f + kCard.y / 2.0f + slack;
    const float lo = handTop + g;
    auto trickScale = [&](float kOpen) { return (openTop - kOpen * open.y - g - lo) / (below + above); };
    // Beside the trick the band is at least the score button's height.
    if (besideTrick)
        kHands = std::clamp((openTop - 2.0f * g - lo - buttonSize.y) / open.y, 0.1f, kHands);
    float kTrick = std::min(1.0f, trickScale(kHands));
    if (kTrick < kHands) {
        // Neither fits at the open hands' size: both as large as the band holds together.
        kHands = kTrick = std::clamp((openTop - 2.0f * g - lo) / (open.y + below + above), 0.1f, kHands);
    }
    const float mid = felt.x / 2.0f;
    // and the trick keeps clear of it.
    if (besideTrick)
        kTrick = std::min(kTrick, 2.0f * (mid - area.x - 2.0f * g - buttonSize.x) / kSpots[0].size.x);
    kTrick = std::max(kTrick, 0.1f);
    const float openAt = openTop - kHands * open.y;
    const float halfW = open.x * kHands / 2.0f;
    if (auto n = layer->find("Player 1 Field")) {
        Kit::place(n, {0.0f, 0.0f}, open, {mid - room / 4.0f - halfW, openAt});
        n->transform().setLocalScale({kHands, kHands});
    }
    if (auto n = layer->find("Player 2 Field")) {
        Kit::place(n, {0.0f, 0.0f}, open, {mid + room / 4.0f - halfW, openAt});
        n->transform().setLocalScale({kHands, kHands});
    }
    const Platform::BVVector2 field = kSpots[0].size;
    const float band = openAt - g - lo;
    const float middle = lo + (band - (below + above) * kTrick) / 2.0f + below * kTrick;
    Kit::place(round, {0.0f, 0.0f}, field, {mid - field.x * kTrick / 2.0f, middle - field.y * kTrick / 2.0f});
    round->transform().setLocalScale({kTrick, kTrick});
    if (button && besideMe) {
        Kit::place(button, {0.0f, 0.0f}, {corner, corner}, {area.x + Style::padding, me->y});
    } else if (besideTrick) {
        // Left of the trick, where the stock stands empty while the cards are played.
        const float x = mid - field.x * kTrick / 2.0f - g - buttonSize.x;
        if (band >= buttonSize.y || !scoreButtonToBar(layer, button))
            Kit::place(button, {0.0f, 0.0f}, buttonSize, {std::max(area.x + g, x), lo + (band - buttonSize.y) / 2.0f});
    }
    return {rect.width, rect.height};
}

// Upright, the parts that follow the layer's height. The score button at the top middle, above
// the felt: every spot on a narrow felt has cards under it. At three seats the two others leave
// the safe area's top free between and above them, where it is high enough; else it stands just
// under the top seat(s), at the felt's top edge. The places not in the middle block (the stock,
// the discard, the line and the widow) stand at their fractions where those keep them off the
// seats; on a short screen each moves into the band between my seat and the others', smaller
// where the band is lower than it.
Platform::BVVector2 placeUprightHeight(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    namespace Kit = Views::Kit;
    const float g = Style::gap;
    const auto rect = layer->localRect();
    const float high = rect.height > 0.0f ? rect.height : shape.felt.y;
    const auto seats = BVVGameTemplates::Shape::seatRects(layer);
    float lo = 0.0f, hi = high;
    for (const auto& r : seats) {
        if (r.y + r.height / 2.0f < high / 2.0f)
            lo = std::max(lo, r.y + r.height + g);
        else
            hi = std::min(hi, r.y - g);
    }
    const Platform::BVVector2 buttonSize{2.0f * Style::buttonHeight, Style::buttonHeight};
    scoreButtonHome(layer);
    if (auto button = layer->find("PulyaButtonPlace")) {
        const float rim = Style::padding / 2.0f;
        const float up = shape.seats == 3 ? BVVGameTemplates::seatSize().y - rim : -Style::gap;
        Kit::place(button, {0.5f, 1.0f}, buttonSize, {0.0f, up});
        auto free = [&](float top) {
            const Platform::BVRect b{(rect.width - buttonSize.x) / 2.0f, top - buttonSize.y, buttonSize.x,
                                     buttonSize.y};
            return std::none_of(seats.begin(), seats.end(), [&](const Platform::BVRect& r) {
                return b.x < r.x + r.width && r.x < b.x + b.width && b.y < r.y + r.height && r.y < b.y + b.height;
            });
        };
        const bool small = std::any_of(seats.begin(), seats.end(), [&](const Platform::BVRect& r) {
            return r.y + r.height / 2.0f < high / 2.0f && r.height < BVVGameTemplates::mySeatSize().y - 0.5f;
        });
        if (shape.seats == 3 && !free(high + up) && !small) {
            // Under the safe area's top, above the seats, where that is free; else under them.
            float areaTop = high + up;
            for (auto p = layer->parent(); p; p = p->parent())
                if (p->name() == "SafeArea") {
                    const auto l = layer->worldRect(), a = p->worldRect();
                    const float sy = layer->lossyScale().y > 0.0f ? layer->lossyScale().y : 1.0f;
                    areaTop = (a.y + a.height - l.y) / sy - rim;
                    break;
                }
            if (free(areaTop)) {
                Kit::place(button, {0.5f, 0.0f}, buttonSize, {0.0f, areaTop - buttonSize.y});
            } else if (hi < high) {
                Kit::place(button, {0.5f, 0.0f}, buttonSize, {0.0f, hi - buttonSize.y});
                hi -= buttonSize.y + g;
            }
        }
    }
    const auto laid = placeUprightMiddle(layer, shape);
    for (const auto& s : kSpots) {
        const std::string_view name = s.name;
        if (name != "LineField" && name != "Prikup" && name != "Deck" && name != "Trash")
            continue;
        auto n = layer->find(s.name);
        if (!n)
            continue;
        const float bottom = s.anchor.y * (high - s.size.y);
        if ((bottom >= lo && bottom + s.size.y <= hi) || hi <= lo)
            continue;
        const float k = std::clamp((hi - lo) / s.size.y, 0.1f, 1.0f);
        const float at = std::clamp(bottom, lo, std::max(lo, hi - k * s.size.y));
        Kit::place(n, {s.anchor.x, 0.0f}, s.size, {0.0f, at});
        n->transform().setLocalScale({k, k});
    }
    return laid;
}

// The table's shape lays the card places again for a new width only: upright the middle block
// follows a new height of the layer too.
class BVVPrefUprightMiddle : public Platform::BVComponent {
public:
    BVVPrefUprightMiddle() : BVComponent("BVVPrefUprightMiddle") {}
    BVVGameTemplates::Shape shape;
    bool upright = false;
    Platform::BVVector2 laidFor{};

    void sceneLayout() override
    {
        auto layer = node();
        if (!upright || !layer)
            return;
        const auto r = layer->localRect();
        if (r.width != laidFor.x || r.height != laidFor.y)
            laidFor = placeUprightHeight(layer, shape);
    }
};

// The card places. Upright, at every seat count: as fractions of the layer. Held sideways: my
// hand along the bottom beside my seat at its full size, the switch of the discard beside it in
// the corner, and the rest a block over them under the others' seats, smaller only where the
// felt is narrower than the block.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    auto autoPanel = layer->find("Auto");
    if (!shape.wide) {
        CardTableParts::placeUpright(layer, kSpots, shape, kHand, 0.14f);
        auto middle = layer->component<BVVPrefUprightMiddle>();
        if (!middle)
            middle = layer->addComponent<BVVPrefUprightMiddle>();
        middle->shape = shape;
        middle->upright = true;
        middle->laidFor = placeUprightHeight(layer, shape);
        if (autoPanel)
            Kit::place(autoPanel, {0.85f, 0.3f}, kAuto);
        return;
    }
    if (auto middle = layer->component<BVVPrefUprightMiddle>())
        middle->upright = false;
    scoreButtonHome(layer);
    const float rim = Style::padding / 2.0f;
    if (autoPanel)
        Kit::place(autoPanel, {1.0f, 0.0f}, kAuto, {-rim, rim});
    CardTableParts::Sideways sideways{.block = {kBlockWidth, kBlockHeight},
                                      .hand = kCard.y,
                                      .row = kAuto.y,
                                      .beside = kAuto.x + Style::gap,
                                      .noFans = true};
    CardTableParts::placeSideways(layer, kSpots, shape, sideways);
    // Drawn at a small block's size the score button is too small to press: the window's bar
    // holds it then, and the block, without the button's row on top, is laid larger.
    auto button = layer->find("PulyaButtonPlace");
    if (!button || !button->activeSelf() ||
        Style::buttonHeight * button->transform().localScale().y >= Style::touchMin - 0.5f || !navbarOf(layer))
        return;
    sideways.block.y = kOpenAt + kCard.y;
    CardTableParts::placeSideways(layer, kSpots, shape, sideways);
    if (scoreButtonToBar(layer, button))
        button->transform().setLocalScale({1.0f, 1.0f});
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVPref>(BVVPref::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    view->m_modalPrefBidTemplate = Modal::BVVPrefModalTemplates::bid();
    view->m_modalPrefOrderTemplate = Modal::BVVPrefModalTemplates::order();
    view->m_modalPrefMisereSelectTemplate = Modal::BVVPrefModalTemplates::vote(2);
    view->m_modalPrefWhistOrPass1Template = Modal::BVVPrefModalTemplates::vote(1);
    view->m_modalPrefWhistOrPass2Template = Modal::BVVPrefModalTemplates::vote(2);
    view->m_modalPrefWhistOrPass3Template = Modal::BVVPrefModalTemplates::vote(3);
    view->m_modalPrefOpenOrCloseTemplate = Modal::BVVPrefModalTemplates::vote(2);
    view->m_modalPrefSelfGameRequestTemplate = Modal::BVVPrefModalTemplates::selfGameRequest();
    view->m_modalPrefSelfGameTemplate = Modal::BVVPrefModalTemplates::vote(2);
    view->m_modalPrefWaitSelfGameTemplate = Modal::BVVPrefModalTemplates::vote(1);
    view->m_modalPrefPulyaTemplate = Modal::BVVPrefModalTemplates::pulya();
    view->m_modalPrefReturnSnosTemplate = Modal::BVVPrefModalTemplates::vote(2);
    view->m_buttonPulyaTemplate = Modal::BVVPrefModalTemplates::pulyaButton();
    if (auto layer = view->m_gameLayer) {
        for (const auto& s : kSpots)
            spot(layer, s.name, s.anchor, s.size);
        spot(layer, "Player 0 Field", {0.5f, 0.14f}, kHand);
        // Every place's cards at the card's size (without it a hand or field draws them at none).
        BVVGameTemplates::addCardSpots(layer,
                                       {"Player 0 Field", "Player 1 Field", "Player 2 Field", "RoundField", "LineField",
                                        "Prikup", "Deck", "Trash"},
                                       kCard.x, kCard.y);
        // The round's field lays each seat's card on the spot in front of it.
        CardTableParts::frontSpots(layer->find("RoundField"), kCard);
        buildAutoPanel(*view, layer);
        // Upright the layer keeps the height my hand over my seat, the line, the round's field
        // and the widow one over another need; held sideways my hand and the rest take the
        // felt's free part.
        const float tallNeeds = 840.0f + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
        BVVGameTemplates::placeWhenShort(n, tallNeeds, placeSpots, kSmallSeatsBelow);
    }
    return n;
}

Card::BVMCardPtr cardOf(Views::BVVObject* piece)
{
    auto* card = dynamic_cast<Card::BVVCard*>(piece);
    return card ? std::dynamic_pointer_cast<Card::BVMCard>(card->model()) : nullptr;
}

bool liesIn(const Card::BVMCardPtr& card, const std::shared_ptr<Card::BVMCardCollection>& collection)
{
    return card && collection && card->location() == collection;
}
} // namespace

Platform::BVTemplatePtr BVVPref::registerTemplate()
{
    BVVGameTemplates::registerAll();
    Modal::BVVPrefModalTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

// ---- Hooks

void BVVPref::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    m_pref = std::dynamic_pointer_cast<BVMPref>(model);
    m_pulya.reset();
}

void BVVPref::dropTable()
{
    CardTableParts::drop(m_roundField, m_lineField, m_prikup, m_deck, m_trash);
}

void BVVPref::onDestroy()
{
    // The window's bar outlives the table: the score button leaves it with the table.
    if (m_pulyaButton)
        scoreButtonBack(m_gameLayer, m_pulyaButton->parent());
    dropTable();
    m_pulya.reset();
    BVVGame::onDestroy();
}

void BVVPref::onOptionChange()
{
    for (const auto& [id, seat] : m_places)
        if (auto v = std::dynamic_pointer_cast<IBVVPrefPlace>(seat))
            v->updatePref();
}

std::shared_ptr<BVVGamePlace> BVVPref::seatView(int32_t id) const
{
    auto it = m_places.find(id);
    return it == m_places.end() ? nullptr : it->second;
}

void BVVPref::buildRoundField()
{
    auto model = pref();
    if (!model || !m_gameLayer || !model->m_roundField)
        return;
    CardTableParts::drop(m_roundField);
    if (!model->m_roundField->view())
        m_roundField = Card::BVVCardFieldRound::field(model->m_roundField, m_gameLayer, "RoundField", 1);
}

void BVVPref::buildTable()
{
    auto model = pref();
    if (!model || !m_gameLayer)
        return;
    dropTable();
    buildRoundField();
    if (model->m_lineField && !model->m_lineField->view())
        m_lineField = Card::BVVCardField::field(model->m_lineField, m_gameLayer, "LineField", 1);
    if (model->m_prikup && !model->m_prikup->view())
        m_prikup = Card::BVVCardField::field(model->m_prikup, m_gameLayer, "Prikup", 1);
    if (model->m_deck && !model->m_deck->view())
        m_deck = Card::BVVCardDeck::deck(model->m_deck, m_gameLayer, "Deck");
    if (model->m_trash && !model->m_trash->view())
        m_trash = Card::BVVCardTrash::trash(model->m_trash, m_gameLayer, "Trash", true);
    pulyaButtonCreate();
}

void BVVPref::onEnterAsPlayer()
{
    buildTable();
    showAuto(false);
}

void BVVPref::onEnterAsWatcher()
{
    buildTable();
    showAuto(false);
}

void BVVPref::onPlaceOrder(const BVPlaceOrder*)
{
    // The trick's spots follow the seats' new directions.
    buildRoundField();
}

void BVVPref::onGameBegin(bool begin)
{
    if (begin && m_pulya)
        m_pulya->updatePulya();
}

void BVVPref::onRoundEnd(const BVMGameRoundResultPtr&)
{
    if (m_pulya)
        m_pulya->updatePulya();
}

// ---- The score sheet button and the automatic discard

void BVVPref::pulyaButtonCreate()
{
    auto place = scoreButtonOf(m_gameLayer);
    // One button per view: a later entry keeps the one an earlier entry made.
    if (place && !m_pulyaButton && m_buttonPulyaTemplate) {
        m_pulyaButton = m_buttonPulyaTemplate->build();
        place->addChild(m_pulyaButton);
        if (auto b = m_pulyaButton->component<Platform::BVButton>()) {
            std::weak_ptr<Platform::BVNode> w = node();
            b->onClick.add([w] {
                if (auto n = w.lock())
                    if (auto v = n->component<BVVPref>())
                        v->pulyaCreate();
            });
        }
    }
    if (m_autoYes)
        m_autoYes->setText(localizable("pref.game.info_auto_yes", ""));
    if (m_autoNo)
        m_autoNo->setText(localizable("pref.game.info_auto_no", ""));
    if (m_autoA)
        m_autoA->setText(localizable("pref.game.info_auto", ""));
    if (m_auto && !m_autoBound) {
        m_autoBound = true;
        std::weak_ptr<Platform::BVNode> w = node();
        m_auto->onValueChanged.add([w](bool) {
            if (auto n = w.lock())
                if (auto v = n->component<BVVPref>())
                    v->onAuto();
        });
    }
    onAuto();
}

void BVVPref::pulyaCreate()
{
    if (m_pulya && !m_pulya->node())
        m_pulya.reset();
    if (m_pulya && !m_pulya->isShowModal() && !m_pulya->isWillShow())
        m_pulya.reset();
    if (!m_pulya) {
        m_pulya = std::dynamic_pointer_cast<BVVPrefPulya>(modalCreate(m_modalPrefPulyaTemplate, true));
        if (!m_pulya)
            return;
        m_pulya->m_table = node()->component<BVVPref>();
        m_pulya->firstUpdatePulya();
    }
    m_pulya->updatePulya();
    m_pulya->showModal(kWindowDelay);
}

void BVVPref::onAuto()
{
    const bool on = m_auto && m_auto->isOn();
    if (m_autoYes && m_autoYes->node())
        m_autoYes->node()->setActive(on);
    if (m_autoNo && m_autoNo->node())
        m_autoNo->node()->setActive(!on);
}

void BVVPref::showAuto(bool on)
{
    if (m_autoGO)
        m_autoGO->setActive(on);
}

void BVVPref::onFrame()
{
    auto model = pref();
    if (model && model->seatMy())
        showAuto(model->m_state == BVPrefStateSnos);
}

// ---- Touches

void BVVPref::discardStep(const Card::BVMCardPtr& card)
{
    auto model = pref();
    auto* my = model ? model->seatMy() : nullptr;
    if (!my || !Ops::snestiOneCardWithDelay(*my, card, kTouchDelay) || Ops::lineCards(*my) < 2)
        return;
    if (m_auto && m_auto->isOn()) {
        Ops::turnSnestiTwoCardsWithDelay(*my, kDiscardDelay);
        return;
    }
    auto w = std::dynamic_pointer_cast<BVVPrefVote>(openWindow(m_modalPrefReturnSnosTemplate, my));
    if (w) {
        w->updateWindowDataWithReturnSnosVariants();
        showSeatWindow(w, my);
    }
}

void BVVPref::playFromPassSeat(const Card::BVMCardPtr& card)
{
    auto model = pref();
    if (auto* pass = model ? model->getPassPlace() : nullptr)
        pass->turnHitCardWithDelay(card, kTouchDelay);
}

bool BVVPref::onClick(Views::BVVObject* piece)
{
    onCardClick(cardOf(piece));
    return false;
}

bool BVVPref::onSwipe(Views::BVVObject* piece, int32_t direction)
{
    onCardSwipe(cardOf(piece), direction);
    return false;
}

void BVVPref::onCardClick(const Card::BVMCardPtr& card)
{
    auto model = pref();
    auto* my = model ? model->seatMy() : nullptr;
    if (model && my && card) {
        const int32_t state = model->m_state;
        if (liesIn(card, model->m_lineField)) {
            if (state == BVPrefStateSnos)
                Ops::revertOneCardWithDelay(*my, card, kTouchDelay);
        } else if (liesIn(card, my->m_hand)) {
            if (state == BVPrefStateSnos)
                discardStep(card);
            else if (state == BVPrefStateGame)
                my->turnHitCardWithDelay(card, kTouchDelay);
        } else if (state == BVPrefStateGame)
            playFromPassSeat(card);
    }
}

void BVVPref::onCardSwipe(const Card::BVMCardPtr& card, int32_t direction)
{
    auto model = pref();
    auto* my = model ? model->seatMy() : nullptr;
    if (!model || !my || !card)
        return;
    const int32_t state = model->m_state;
    const bool landscape = Views::BVVSafeArea::isLandscape();
    switch (direction) {
    case BVVSwipeDown:
        if (liesIn(card, model->m_lineField)) {
            if (state == BVPrefStateSnos)
                Ops::revertOneCardWithDelay(*my, card, kTouchDelay);
        } else if (state == BVPrefStateGame && landscape)
            playFromPassSeat(card);
        break;
    case BVVSwipeUp:
        if (liesIn(card, my->m_hand)) {
            if (state == BVPrefStateSnos)
                discardStep(card);
            else if (state == BVPrefStateGame)
                my->turnHitCardWithDelay(card, kTouchDelay);
        }
        break;
    case BVVSwipeLeft:
    case BVVSwipeRight:
        if (state == BVPrefStateGame && !landscape)
            playFromPassSeat(card);
        break;
    default: break;
    }
}

// ---- Windows

std::shared_ptr<BVVGameModal> BVVPref::openWindow(const Platform::BVTemplatePtr& tmpl, IBVMPrefPlace* place)
{
    return openSeatWindow(tmpl, dynamic_cast<BVMGamePlace*>(place));
}

void BVVPref::showWindow(const std::shared_ptr<BVVGameModal>& window, IBVMPrefPlace* place)
{
    showSeatWindow(window, dynamic_cast<BVMGamePlace*>(place));
}

void BVVPref::showBidWindowForPlaceFromMinBidWithMisere(IBVMPrefPlace* place, int32_t minBid, int32_t misere)
{
    if (auto w = std::dynamic_pointer_cast<BVVPrefBid>(openWindow(m_modalPrefBidTemplate, place))) {
        w->updateWindowDataWithMinBidWithMisere(minBid, misere);
        showWindow(w, place);
    }
}

void BVVPref::showOrderWindowForPlaceFromMinOrder(IBVMPrefPlace* place, int32_t minOrder)
{
    if (auto w = std::dynamic_pointer_cast<BVVPrefBid>(openWindow(m_modalPrefOrderTemplate, place))) {
        w->updateWindowDataWithMinOrder(minOrder);
        showWindow(w, place);
    }
}

void BVVPref::showMisereSelectWindowForPlaceWithVariants(IBVMPrefPlace* place, const std::vector<std::string>&)
{
    if (auto w = std::dynamic_pointer_cast<BVVPrefVote>(openWindow(m_modalPrefMisereSelectTemplate, place))) {
        w->updateWindowDataWithMisereSelectVariants();
        showWindow(w, place);
    }
}

void BVVPref::showWhistOrPassWindowForPlaceWithVariants(IBVMPrefPlace* place, const std::vector<std::string>& variants)
{
    auto* my = dynamic_cast<BVMPrefPlaceMy*>(place);
    const int32_t buttons = Rules::whistOrPassButtons(variants.size(), my && Ops::stalingrad(*my));
    const Platform::BVTemplatePtr tmpl = buttons == 3   ? m_modalPrefWhistOrPass3Template
                                         : buttons == 2 ? m_modalPrefWhistOrPass2Template
                                         : buttons == 1 ? m_modalPrefWhistOrPass1Template
                                                        : nullptr;
    if (auto w = std::dynamic_pointer_cast<BVVPrefVote>(openWindow(tmpl, place))) {
        w->updateWindowDataWithWhistOrPassVariants(variants.size());
        showWindow(w, place);
    }
}

void BVVPref::showOpenOrCloseWindowForPlaceWithVariants(IBVMPrefPlace* place, const std::vector<std::string>&)
{
    if (auto w = std::dynamic_pointer_cast<BVVPrefVote>(openWindow(m_modalPrefOpenOrCloseTemplate, place))) {
        w->updateWindowDataWithOpenOrCloseVariants();
        showWindow(w, place);
    }
}

void BVVPref::showSelfGameWindowForPlaceFromPlaceWithVariant(IBVMPrefPlace* place, IBVMPrefPlace* offerPlace,
                                                             int32_t variant)
{
    if (auto w = std::dynamic_pointer_cast<BVVPrefVote>(openWindow(m_modalPrefSelfGameTemplate, place))) {
        std::string nick;
        auto* offer = dynamic_cast<BVMGamePlace*>(offerPlace);
        if (offer && offer->m_user && offer->m_user->m_user && offer->m_user->m_user->nick())
            nick = *offer->m_user->m_user->nick();
        w->updateWindowDataWithSelfGameFromPlaceWithVariant(nick, variant);
        showWindow(w, place);
    }
}

void BVVPref::showWaitForAnswerForSelfGameWindowForPlaceWithVariant(IBVMPrefPlace* place, int32_t variant)
{
    if (auto w = std::dynamic_pointer_cast<BVVPrefVote>(openWindow(m_modalPrefWaitSelfGameTemplate, place))) {
        w->updateWindowDataWaitWithSelfGameVariant(variant);
        showWindow(w, place);
    }
}

void BVVPref::closeWaitForAnswerForSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace*, IBVMPrefPlace*)
{
    modalDestroy(BVVPrefVote::ClassName);
}

void BVVPref::closeSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace*, IBVMPrefPlace*)
{
    modalDestroy(BVVPrefVote::ClassName);
}

void BVVPref::onButtonRedTouch(BVVGamePlace* seat)
{
    auto model = pref();
    auto* my = model ? model->seatMy() : nullptr;
    if (!my || !seat || seat->model().get() != my)
        return;
    if (auto w = std::dynamic_pointer_cast<BVVPrefSelfGameRequest>(openWindow(m_modalPrefSelfGameRequestTemplate, my))) {
        w->updateWindowDataWithSelfGameVariants();
        showWindow(w, my);
    }
}

// A window still open when the deal or the game ends goes without an answer.
std::vector<std::string> BVVPref::seatWindows() const
{
    return {BVVPrefBid::ClassName, BVVPrefVote::ClassName, BVVPrefSelfGameRequest::ClassName};
}

} // namespace BV::Game::Pref
