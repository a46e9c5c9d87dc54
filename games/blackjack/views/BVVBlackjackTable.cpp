#include "games/blackjack/views/BVVBlackjackTable.h"

#include "game/casino/BVGameButton.h"
#include "game/views/BVVGameTemplates.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackButtons.h"
#include "games/blackjack/views/BVVBlackjackSeats.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>

namespace BV::Game::Blackjack {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;

constexpr float kBarButton = 96.0f;
// At most five buttons show at once (the play group).
constexpr int32_t kBarShown = 5;

std::shared_ptr<Casino::BVGameButton> barButton(const BVNodePtr& bar, const std::string& name, Kit::ButtonKind kind,
                                                const BVNodePtr& root, void (BVVBlackjackButtons::*press)())
{
    // The kit's button is the face under the game button's node, which holds no image: the
    // face keeps its own colours and disabled look.
    auto n = Kit::part(bar, name);
    Kit::prefer(n, kBarButton, Style::buttonHeight);
    auto face = Kit::part(n, "Face");
    Kit::fill(face);
    auto btn = Kit::button(face, kind);
    Kit::fill(Kit::part(face, "Text"), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    Kit::label(face->find("Text"), Style::textSmall);
    auto b = n->addComponent<Casino::BVGameButton>();
    b->m_btn = btn;
    std::weak_ptr<Platform::BVNode> at = root;
    btn->onClick.add([at, press] {
        if (auto r = at.lock())
            if (auto bar = r->componentInChildren<BVVBlackjackButtons>(true))
                ((*bar).*press)();
    });
    n->setActive(false);
    return b;
}

// Puts the bar where the seats leave room: above my seat, which sits at the bottom in the
// middle; held sideways, where the others sit low at the sides, in the middle of the band
// between their badges and mine.
class BarPlacer : public Platform::BVComponent {
public:
    BarPlacer() : BVComponent("BlackjackBarPlacer") {}
    void sceneLayout() override
    {
        auto n = node();
        auto layer = n ? n->parent() : nullptr;
        BVNodePtr safe = layer;
        while (safe && safe->name() != "SafeArea")
            safe = safe->parent();
        if (!safe)
            return;
        const float above = 2.0f * Style::gap + BVVGameTemplates::mySeatSize().y;
        float at = above;
        const auto area = safe->localRect();
        if (area.width > area.height) {
            // The badges' world rectangles: mine (seat 1) and the lowest of the others.
            float myTop = 0.0f, othersBottom = 0.0f;
            bool mine = false, others = false;
            safe->visit(false, [&](const Platform::BVNode& v) {
                if (v.name() != "Badge")
                    return true;
                const auto r = v.worldRect();
                bool isMine = false;
                for (auto p = v.parent(); p; p = p->parent())
                    if (p->name() == "Place0")
                        isMine = true;
                if (isMine) {
                    myTop = mine ? std::max(myTop, r.y + r.height) : r.y + r.height;
                    mine = true;
                } else {
                    othersBottom = others ? std::min(othersBottom, r.y) : r.y;
                    others = true;
                }
                return true;
            });
            const float scale = layer->lossyScale().y;
            const auto l = layer->worldRect();
            if (mine && others && scale > 0.0f && othersBottom > myTop)
                at = ((myTop + othersBottom) / 2.0f - l.y) / scale - Style::buttonHeight / 2.0f;
        }
        if (!m_placed || at != m_at)
            place(at);
    }
    void place(float at)
    {
        m_placed = true;
        m_at = at;
        Kit::place(node(), {0.5f, 0.0f},
                   {kBarShown * kBarButton + (kBarShown + 1) * Style::gap, Style::buttonHeight}, {0.0f, at});
    }

private:
    bool m_placed = false;
    float m_at = 0.0f;
};

// The felt's boxes, one per seat id left to right, under the dealer's label.
constexpr float kBoxWidth = 96.0f;
constexpr float kBoxHeight = 112.0f;
constexpr float kValueHeight = 28.0f;
constexpr float kCaptionHeight = 22.0f;

std::shared_ptr<Platform::BVLabel> textPart(const BVNodePtr& parent, const std::string& name, float size)
{
    auto t = Kit::part(parent, name);
    Kit::fill(t);
    return Kit::label(t, size);
}

// Upright the boxes stand in the middle of the table; sideways, in the room the other seats'
// badges leave at the top, above the bar, smaller when that room asks for it.
class FeltPlacer : public Platform::BVComponent {
public:
    FeltPlacer() : BVComponent("BlackjackFeltPlacer") {}
    static Platform::BVVector2 size()
    {
        const float width = BVMBlackjack::kSeats * kBoxWidth + (BVMBlackjack::kSeats - 1) * Style::gap;
        return {width, kBoxHeight + kValueHeight + Style::gap};
    }
    void sceneLayout() override
    {
        auto n = node();
        auto layer = n ? n->parent() : nullptr;
        BVNodePtr safe = layer;
        while (safe && safe->name() != "SafeArea")
            safe = safe->parent();
        if (!safe || safe->localRect().width <= safe->localRect().height) {
            // As wide as most of the table, the boxes large enough to press.
            const float wide = layer ? 0.8f * layer->localRect().width / size().x : 1.0f;
            place({0.5f, 0.5f}, {0.0f, 0.0f}, std::clamp(wide, 1.0f, 2.5f));
            return;
        }
        const auto area = safe->worldRect();
        float left = area.x, right = area.x + area.width, top = area.y + area.height;
        const float mid = area.x + area.width / 2.0f;
        safe->visit(false, [&](const Platform::BVNode& v) {
            if (v.name() != "Badge")
                return true;
            for (auto p = v.parent(); p; p = p->parent())
                if (p->name() == "Place0")
                    return true;
            const auto r = v.worldRect();
            if (r.x + r.width / 2.0f < mid)
                left = std::max(left, r.x + r.width);
            else
                right = std::min(right, r.x);
            return true;
        });
        float bottom = area.y;
        if (auto bar = layer->find("Buttons"))
            bottom = std::max(bottom, bar->worldRect().y + bar->worldRect().height);
        const auto scale = layer->lossyScale();
        if (scale.x <= 0.0f || scale.y <= 0.0f)
            return;
        const float room = Style::gap * scale.x;
        const float w = right - left - 2.0f * room, h = top - bottom - 2.0f * room;
        const auto s = size();
        if (w <= 0.0f || h <= 0.0f)
            return;
        const float f = std::min({1.0f, w / (s.x * scale.x), h / (s.y * scale.y)});
        const auto l = layer->worldRect();
        const float cx = (left + right) / 2.0f, cy = (bottom + top) / 2.0f;
        place({0.0f, 0.0f}, {(cx - l.x) / scale.x - f * s.x / 2.0f, (cy - l.y) / scale.y - f * s.y / 2.0f}, f);
    }

private:
    void place(Platform::BVVector2 anchor, Platform::BVVector2 at, float f)
    {
        if (m_placed && anchor.x == m_anchor.x && at.x == m_at.x && at.y == m_at.y && f == m_f)
            return;
        m_placed = true;
        m_anchor = anchor;
        m_at = at;
        m_f = f;
        Kit::place(node(), anchor, size(), at);
        node()->transform().setLocalScale({f, f});
    }
    bool m_placed = false;
    Platform::BVVector2 m_anchor{}, m_at{};
    float m_f = 1.0f;
};

void buildFelt(BVVBlackjackTable& view, const BVNodePtr& layer)
{
    auto felt = Kit::part(layer, "Felt");
    Kit::place(felt, {0.5f, 0.5f}, FeltPlacer::size());
    felt->addComponent<FeltPlacer>();
    auto dealer = Kit::part(felt, "Dealer");
    Kit::place(dealer, {0.5f, 1.0f}, {kBoxWidth, kValueHeight}, {0.0f, kValueHeight + Style::gap});
    auto dealerInfo = dealer->addComponent<BVVBlackjackDealerInfo>();
    dealerInfo->m_image = Kit::backdrop(dealer, {1.0f, 1.0f, 1.0f, 0.0f});
    dealerInfo->m_txt = textPart(dealer, "Text", Style::textSmall);
    dealerInfo->m_txt->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    view.m_dealerInfo = dealerInfo;
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id) {
        auto box = Kit::part(felt, "Box" + std::to_string(id));
        Kit::place(box, {0.0f, 0.0f}, {kBoxWidth, kBoxHeight},
                   {static_cast<float>(id - 1) * (kBoxWidth + Style::gap), 0.0f});
        auto area = Kit::part(box, "Area");
        Kit::fill(area, 0.0f, 0.0f, 0.0f, kValueHeight);
        auto btn = Kit::button(area, Kit::ButtonKind::Flat);
        auto image = area->component<Platform::BVImageGraphic>();
        if (image)
            image->setColor({0.08f, 0.30f, 0.18f, 1.0f});
        auto caption = Kit::part(area, "Caption");
        Kit::topBand(caption, kCaptionHeight);
        Kit::label(caption, Style::textMin)->setText(view.localizable("blackjack.game.box"));
        auto press = area->addComponent<BVVBlackjackPlaceButton>();
        press->m_id = id;
        press->m_btn = btn;
        press->m_image = image;
        std::weak_ptr<BVVBlackjackPlaceButton> at = press;
        btn->onClick.add([at] {
            if (auto p = at.lock())
                p->click();
        });
        auto stack = Kit::part(area, "Stack");
        // The pile stands on the box's floor, below the caption.
        Kit::place(stack, {0.5f, 0.0f},
                   {BVVBlackjackChipStackBet::kChipSize, kBoxHeight - kValueHeight - kCaptionHeight - Style::gap},
                   {0.0f, Style::gap / 2.0f});
        stack->addComponent<BVVBlackjackChipStackBet>()->m_placeId = id;
        auto value = Kit::part(box, "Value");
        Kit::topBand(value, kValueHeight);
        auto info = value->addComponent<BVVBlackjackPlaceInfo>();
        info->m_id = id;
        auto back = Kit::part(value, "Back");
        Kit::fill(back);
        info->m_image = Kit::backdrop(back, {1.0f, 1.0f, 1.0f, 1.0f});
        info->m_txt = textPart(back, "Text", Style::textSmall);
        info->m_tip = textPart(value, "Tip", Style::textMin);
        view.m_places.push_back(press);
        view.m_infos.push_back(info);
    }
}

BVNodePtr buildView()
{
    BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVBlackjackTable>(BVVBlackjackTable::templateName, &n);
    auto layer = view->m_gameLayer;
    if (!layer)
        return n;
    auto bar = Kit::part(layer, "Buttons");
    bar->addComponent<BarPlacer>()->place(2.0f * Style::gap + BVVGameTemplates::mySeatSize().y);
    Kit::row(bar, Style::gap, 0.0f, true);
    auto buttons = bar->addComponent<BVVBlackjackButtons>();
    using B = BVVBlackjackButtons;
    const auto P = Kit::ButtonKind::Primary, S = Kit::ButtonKind::Secondary;
    buttons->m_repeat = barButton(bar, "Repeat", S, n, &B::repeatBets);
    buttons->m_clear = barButton(bar, "Clear", S, n, &B::clearBets);
    buttons->m_deal = barButton(bar, "Deal", P, n, &B::deal);
    buttons->m_hit = barButton(bar, "Hit", P, n, &B::hit);
    buttons->m_stand = barButton(bar, "Stand", P, n, &B::stand);
    buttons->m_double = barButton(bar, "Double", S, n, &B::doubleDown);
    buttons->m_insurance = barButton(bar, "Insurance", S, n, &B::insurance);
    buttons->m_split = barButton(bar, "Split", S, n, &B::split);
    buttons->m_newGame = barButton(bar, "NewGame", P, n, &B::newGame);
    view->m_buttons = buttons;
    buildFelt(*view, layer);
    return n;
}

} // namespace

Platform::BVTemplatePtr BVVBlackjackTable::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

void BVVBlackjackTable::wire()
{
    if (!m_buttons)
        m_buttons = findFirst<BVVBlackjackButtons>();
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (m_buttons && blackjack && !m_buttons->isCreate())
        m_buttons->create(blackjack);
    if (!blackjack)
        return;
    if (!eventIsSign(BVEB::eChangeState)) {
        eventSign(BVEB::eChangeState, &BVVBlackjackTable::onChangeState);
        eventSign(uniqueEvent("dealerShown"), &BVVBlackjackTable::onDealerShown);
        eventSign(uniqueEvent("results"), &BVVBlackjackTable::showWinOnPlaces);
        for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
            eventSign(uniqueEvent("showWin" + std::to_string(id)), &BVVBlackjackTable::onShowWin);
        eventSign(uniqueEvent("showWinEnd"), &BVVBlackjackTable::onShowWinEnd);
    }
    for (auto& w : findAll<Views::BVVObject>(true)) {
        const bool felt = std::dynamic_pointer_cast<BVVBlackjackPlaceButton>(w) ||
                          std::dynamic_pointer_cast<BVVBlackjackPlaceInfo>(w) ||
                          std::dynamic_pointer_cast<BVVBlackjackChipStackBet>(w) ||
                          std::dynamic_pointer_cast<BVVBlackjackDealerInfo>(w);
        if (felt && !w->isCreate())
            w->create(blackjack);
    }
}

void BVVBlackjackTable::onChangeState(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack || blackjack->m_state != BVMBlackjack::BVBlackjackStateFinish)
        return;
    eventSchedule(uniqueEvent("dealerShown"), 1, 0, kRevealMs);
}

void BVVBlackjackTable::onDealerShown(const Common::BVEventPtr&)
{
    eventSend(BVEB::eFinishShowDealerEnd);
    eventSchedule(uniqueEvent("results"), 1, 0, kResultsMs);
}

void BVVBlackjackTable::showWinOnPlaces(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack)
        return;
    eventSend(BVEB::eShowWinForPlacesStart);
    int64_t a = 0;
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id) {
        auto* s = dynamic_cast<BVMBlackjackPlace*>(blackjack->placeById(id).get());
        if (!s)
            continue;
        // A bust box (22 and up) shows only through its insurance; two totals read as 0.
        if ((s->m_allBet >= 1 && Common::BVCommon::stringToInt(s->m_weights) < 22) || s->m_insurance >= 1)
        {
            auto box = std::make_shared<BVBlackjackValue>(id);
            if (a == 0)
                onShowWin(Common::BVEvent::bvEvent(uniqueEvent("showWin"), 0, nullptr, box));
            else
                eventSchedule(uniqueEvent("showWin" + std::to_string(id)), 1, 0, kPerBoxMs * a, box);
            ++a;
        }
    }
    eventSchedule(uniqueEvent("showWinEnd"), 1, 0, kPerBoxMs * a);
}

void BVVBlackjackTable::onShowWin(const Common::BVEventPtr& e)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    if (blackjack && v && blackjack->m_state == BVMBlackjack::BVBlackjackStateFinish)
        eventSend(BVEB::eShowWinForPlace, std::make_shared<BVBlackjackValue>(v->m_value));
}

void BVVBlackjackTable::onShowWinEnd(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack || blackjack->m_state != BVMBlackjack::BVBlackjackStateFinish)
        return;
    eventSend(BVEB::eBalanceGame, std::make_shared<BVBlackjackValue>(-1));
    eventSend(BVEB::eShowWinEnd);
}

void BVVBlackjackTable::onEnterAsPlayer()
{
    wire();
}

void BVVBlackjackTable::onEnterAsWatcher()
{
    wire();
}

} // namespace BV::Game::Blackjack
