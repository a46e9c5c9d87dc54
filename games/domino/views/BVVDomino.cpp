#include "games/domino/views/BVVDomino.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include "core/BVEvent.h"
#include "game/cards/views/BVVBone.h"
#include "game/cards/views/BVVBoneDeck.h"
#include "game/cards/views/BVVBoneSet.h"
#include "game/cards/views/BVVBoneSpriteStorage.h"
#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/BVMBoneSet.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVVDominoLocks.h"
#include "platform/device/BVPlatform.h"

#include <algorithm>
#include <array>
#include <deque>
#include <cmath>
#include <string>

namespace BV::Game::Domino {

namespace Bone = Cards::Bone;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr int64_t kPanelHideMs = 2000;
// A bone of another seat's fan.
constexpr float kFanBoneWidth = 20.0f;
constexpr float kFanBoneHeight = 40.0f;

Platform::BVNodePtr spot(const Platform::BVNodePtr& parent, const char* name, Platform::BVVector2 anchor,
                         Platform::BVVector2 size)
{
    auto n = parent->addChild(name);
    Kit::place(n, anchor, size);
    return n;
}

// My hand's bones, large enough to press on a phone; its band: a bone's length and a little room
// for its glow.
constexpr Platform::BVVector2 kHandBone{50.0f, 100.0f};
constexpr float kHandHeight = 110.0f;
// The stock panel in its corner.
constexpr Platform::BVVector2 kPanelSize{96.0f, 120.0f};

using Shape = BVVGameTemplates::Shape;

// How far another seat's fan reaches from its middle: its radius and a bone's length.
constexpr float kFanReach = 90.0f;

// The first shown node named `name` under `top`, or none.
Platform::BVNodePtr shownNamed(const Platform::BVNodePtr& top, const std::string& name)
{
    for (const auto& c : top->children()) {
        if (!c->activeInHierarchy())
            continue;
        if (c->name() == name)
            return c;
        if (auto n = shownNamed(c, name))
            return n;
    }
    return nullptr;
}

// Keeps the line clear of the other seats: where a seat's badge or fan reaches into the line's
// area as the shape placed it, the area gives up the side that loses it least; then the bones are
// laid out again over their new areas.
class DominoTableFit : public Platform::BVComponent {
public:
    DominoTableFit() : BVComponent("DominoTableFit") {}
    // The line's insets in the layer as the shape placed them.
    void setBase(float left, float bottom, float right, float top)
    {
        m_base = {left, bottom, right, top};
        m_insets = {-1.0f, -1.0f, -1.0f, -1.0f};
    }
    void sceneLayout() override
    {
        auto layer = node();
        auto hand = layer ? layer->find("Player 0 Field") : nullptr;
        auto field = layer ? layer->find("Field") : nullptr;
        if (!hand || !field)
            return;
        BVVDomino* view = nullptr;
        for (auto p = layer->parent(); p && !view; p = p->parent())
            view = p->component<BVVDomino>().get();
        const auto l = layer->worldRect();
        const auto scale = layer->lossyScale();
        const auto room = layer->localRect();
        if (scale.x <= 0.0f || scale.y <= 0.0f || room.width <= 0.0f || room.height <= 0.0f)
            return;
        // The obstacles in the layer's units, from its lower left.
        std::vector<Platform::BVRect> around;
        auto local = [&](const Platform::BVRect& r) {
            return Platform::BVRect{(r.x - l.x) / scale.x, (r.y - l.y) / scale.y, r.width / scale.x,
                                    r.height / scale.y};
        };
        if (auto safe = layer->parent() ? layer->parent()->parent() : nullptr)
            for (const auto& c : safe->children())
                if (c->activeInHierarchy() && c->name().rfind("Layout", 0) == 0)
                    for (const auto& seat : c->children())
                        if (seat->activeInHierarchy() && seat->name() != "Place0")
                            if (auto badge = shownNamed(seat, "Badge"))
                                around.push_back(local(badge->worldRect()));
        // The stock panel while it shows; the fans only where they stand beside their badges.
        if (view && view->panel && view->panel->activeInHierarchy())
            around.push_back(local(view->panel->worldRect()));
        if (view && !view->m_fansBehind)
            for (const auto& h : view->m_hands) {
                auto fan = std::dynamic_pointer_cast<Bone::BVVBoneHandFan>(h);
                auto n = fan ? fan->node() : nullptr;
                if (!n || !n->activeInHierarchy())
                    continue;
                const auto c = Cards::worldCentre(n);
                const float reach = kFanReach * n->lossyScale().y;
                around.push_back(local({c.x - reach, c.y - reach, 2.0f * reach, 2.0f * reach}));
            }
        Insets in = m_base;
        const float g = Style::gap;
        for (const auto& r : around) {
            const float x0 = in.left, x1 = room.width - in.right, y0 = in.bottom, y1 = room.height - in.top;
            if (r.x + 0.5f >= x1 || r.x + r.width <= x0 + 0.5f || r.y + 0.5f >= y1 || r.y + r.height <= y0 + 0.5f)
                continue;
            Insets ways[4] = {in, in, in, in};
            ways[0].top = room.height - r.y + g;
            ways[1].bottom = r.y + r.height + g;
            ways[2].left = r.x + r.width + g;
            ways[3].right = room.width - r.x + g;
            auto area = [&](const Insets& k) {
                return std::max(0.0f, room.width - k.left - k.right) * std::max(0.0f, room.height - k.bottom - k.top);
            };
            in = *std::max_element(std::begin(ways), std::end(ways),
                                   [&](const Insets& a, const Insets& b) { return area(a) < area(b); });
        }
        in.round();
        const auto h = hand->worldRect();
        const std::array<float, 4> band{h.x, h.y, h.width, h.height};
        if (in == m_insets && band == m_band)
            return;
        m_insets = in;
        m_band = band;
        Kit::fill(field, in.left, in.bottom, in.right, in.top);
        if (view)
            view->layOutBones();
    }

private:
    struct Insets {
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
        void round()
        {
            for (float* v : {&left, &bottom, &right, &top})
                *v = std::round(*v);
        }
        bool operator==(const Insets&) const = default;
    };
    Insets m_base;
    Insets m_insets{-1.0f, -1.0f, -1.0f, -1.0f};
    std::array<float, 4> m_band{-1.0f};
};

// The table view a layer belongs to, or none.
BVVDomino* viewOf(const Platform::BVNodePtr& layer)
{
    for (auto p = layer ? layer->parent() : nullptr; p; p = p->parent())
        if (auto v = p->component<BVVDomino>())
            return v.get();
    return nullptr;
}

// Held upright at more than two seats, where the shared shape draws the other seats smaller than
// keeps their texts readable: they stand at the readable size in rows under the felt's top (as
// many to a row as its width takes, the first row from corner to corner, a shorter last one at the
// right), their fans behind their badges; my hand across the felt above my seat, the stock panel
// beside the last row's seats or at the right above my hand, the line between them and the rows.
// False (nothing changed) where that leaves the line no room.
bool standInRows(const Platform::BVNodePtr& layer, const Shape& shape)
{
    if (!(shape.row() || shape.many()) || shape.felt.x >= shape.felt.y)
        return false;
    auto table = layer->parent();
    auto safe = table ? table->parent() : nullptr;
    Platform::BVNodePtr layout;
    for (const auto& c : safe ? safe->children() : std::vector<Platform::BVNodePtr>{})
        if (c->activeSelf() && c->name().rfind("Layout", 0) == 0)
            layout = c;
    if (!layout)
        return false;
    const float readable = BVVGameTemplates::readableSeatScale();
    std::vector<Platform::BVNodePtr> others;
    bool small = false;
    for (size_t i = 1;; ++i) {
        auto marker = layout->find("Place" + std::to_string(i));
        if (!marker)
            break;
        others.push_back(marker);
        small = small || marker->transform().localScale().x < readable - 0.01f;
    }
    if (others.empty() || !small)
        return false;
    const float g = Style::gap;
    const float rim = Shape::rim();
    const float edge = Style::padding - rim; // from the layer's side to the layout's
    const auto seat = BVVGameTemplates::seatSize();
    const float w = seat.x * readable, h = seat.y * readable;
    const float width = shape.felt.x - 2.0f * edge;
    const auto perRow = static_cast<size_t>(std::max(1.0f, std::floor((width + g) / (w + g))));
    const size_t fullRows = others.size() / perRow;
    const float at = rim + BVVGameTemplates::mySeatSize().y + g;
    const float lineAt = at + kHandHeight + g;
    const float top = edge + static_cast<float>(fullRows) * (h + g);
    if (shape.felt.y - top - lineAt < kPanelSize.y)
        return false;
    for (size_t k = 0; k < others.size(); ++k) {
        const size_t row = k / perRow, col = k % perRow;
        const size_t inRow = std::min(perRow, others.size() - row * perRow);
        Platform::BVVector2 anchor{1.0f, 1.0f}, offset{0.0f, -static_cast<float>(row) * (h + g)};
        if (inRow == perRow && perRow > 1)
            anchor.x = static_cast<float>(col) / static_cast<float>(perRow - 1);
        else
            offset.x = -static_cast<float>(inRow - 1 - col) * (w + g);
        auto& t = others[k]->transform();
        t.setAnchors(anchor, anchor);
        t.setPivot(anchor);
        t.setAnchoredPosition(offset);
        t.setLocalScale({readable, readable});
    }
    auto hand = layer->find("Player 0 Field");
    auto field = layer->find("Field");
    // The stock panel in the shorter last row's free part, else at the right above my hand.
    const size_t rest = others.size() % perRow;
    const bool inRow = rest > 0 && width - static_cast<float>(rest) * (w + g) >= kPanelSize.x + g;
    if (auto heap = layer->find("HeapPanel"); heap && inRow)
        Kit::place(heap, {0.0f, 1.0f}, kPanelSize, {edge, -top});
    else if (heap)
        Kit::place(heap, {1.0f, 0.0f}, kPanelSize, {-g, lineAt});
    Shape::band(hand, g, g, at, kHandHeight);
    Shape::band(field, g, g, lineAt, -top);
    if (auto fit = layer->component<DominoTableFit>())
        fit->setBase(g, lineAt, g, top);
    return true;
}

// The bone places for the seats' shape, as the card games have theirs. Tall: my hand across
// the felt above my seat, the line above it, the stock panel at its right. Wide at two
// seats: my hand beside my seat, the line over it between the seats, the stock panel above my
// seat. Wide at more, and upright at more: the stock panel in the bottom-right corner, my hand
// from my seat up to it, the line between the seats' columns under the top row's fans.
// Upright at more where the other seats would stand too small to read: see standInRows.
void placeSpots(const Platform::BVNodePtr& layer, const Shape& shape)
{
    auto* view = viewOf(layer);
    const bool rows = layer->find("Player 0 Field") && layer->find("Field") && standInRows(layer, shape);
    if (view)
        view->placeFans(rows);
    if (rows)
        return;
    const float g = Style::gap;
    const float rim = Shape::rim();
    const auto my = BVVGameTemplates::mySeatSize();
    const auto other = BVVGameTemplates::seatSize();
    const auto [handX, handAt, fieldAt] = shape.hand(kHandHeight);
    auto hand = layer->find("Player 0 Field");
    auto field = layer->find("Field");
    auto heap = layer->find("HeapPanel");
    if (!hand || !field)
        return;
    const float panelRight = kPanelSize.x + 2.0f * g;
    // The line's band, a given number under the layer's top; the fit keeps it clear of the seats.
    auto line = [&](float left, float right, float at, float top) {
        Shape::band(field, left, right, at, -top);
        if (auto fit = layer->component<DominoTableFit>())
            fit->setBase(left, at, right, top);
    };
    if (shape.row() && shape.felt.x - handX - panelRight < 4.0f * kHandBone.x) {
        // Wide at more but narrow (a short window held upright): beside my seat there is no
        // room for a hand, so it lies across the felt above my seat, the stock panel at its
        // right, the line above them under the top row.
        const float at = rim + my.y + g;
        if (heap)
            Kit::place(heap, {1.0f, 0.0f}, kPanelSize, {-g, at});
        Shape::band(hand, g, heap ? panelRight : g, at, kHandHeight);
        line(g, g, at + std::max(kHandHeight, kPanelSize.y) + g, shape.top + g);
        return;
    }
    if (shape.row() || shape.many()) {
        // Upright the corner stands clear of the bottom-right seat's fan.
        const float cornerAt = std::max(handAt, shape.bottom);
        if (heap)
            Kit::place(heap, {1.0f, 0.0f}, kPanelSize, {-g, cornerAt});
        Shape::band(hand, handX, panelRight, handAt, kHandHeight);
        const float right = std::max(shape.right, cornerAt + kPanelSize.y > fieldAt ? panelRight : 0.0f);
        line(shape.left, right, fieldAt, shape.top + g);
        return;
    }
    if (shape.wide && shape.felt.x - handX - rim < 4.0f * kHandBone.x) {
        // Wide but narrow (a short window held upright): beside my seat there is no room for a
        // hand, so it lies across the felt above my seat, the stock panel at its right, the line
        // above them. Where the top has room for the stock panel beside the other seat it
        // stands in the top-left corner, so the hand takes the felt's whole width and its bones
        // stay large enough to press.
        const float at = rim + my.y + g;
        const bool topLeft = shape.felt.x - rim - other.x - g >= panelRight;
        if (heap && topLeft)
            Kit::place(heap, {0.0f, 1.0f}, kPanelSize, {g, -g});
        else if (heap)
            Kit::place(heap, {1.0f, 0.0f}, kPanelSize, {-g, at});
        Shape::band(hand, g, heap && !topLeft ? panelRight : g, at, kHandHeight);
        if (topLeft)
            line(g, g, at + kHandHeight + g, heap ? kPanelSize.y + 2.0f * g : rim);
        else
            line(g, g, at + std::max(kHandHeight, kPanelSize.y) + g, rim);
        return;
    }
    if (shape.wide) {
        // Above my seat, kept under the felt's top on a short screen.
        const float panelAt = std::min(rim + my.y + 3.0f * g, shape.felt.y - kPanelSize.y - rim);
        if (heap)
            Kit::place(heap, {0.0f, 0.0f}, kPanelSize, {g, std::max(rim, panelAt)});
        Shape::band(hand, handX, rim, handAt, kHandHeight);
        line(handX, rim + other.x + g, fieldAt, rim);
        return;
    }
    Shape::band(hand, g, g, handAt, kHandHeight);
    // Low at the right, away from the other seat's fan over the top.
    if (heap)
        Kit::place(heap, {1.0f, 0.0f}, kPanelSize, {-g, fieldAt});
    line(g, heap ? panelRight : g, fieldAt, g);
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVDomino>(BVVDomino::templateName, &n);
    if (auto layer = view->m_gameLayer) {
        // The bones drawn over the felt take the presses they are hit by: the layer hands them on
        // to the table view (the felt's own handler is not under them).
        BVVGameTemplates::passTouches(layer);
        layer->addChild("Field");
        layer->addChild("Player 0 Field");
        layer->addComponent<DominoTableFit>();
        auto heap = layer->addChild("HeapPanel");
        Kit::image(heap, Style::Sprite::panel, Style::gold)->setRaycastTarget(false);
        spot(heap, "Deck", {0.5f, 0.5f}, {40.0f, 80.0f});
        // The bone size of the line of play and of my hand (without it their bones have no size).
        BVVGameTemplates::addCardSpots(layer, {"Field"}, 40.0f, 80.0f);
        BVVGameTemplates::addCardSpots(layer, {"Player 0 Field"}, kHandBone.x, kHandBone.y);
        BVVGameTemplates::wideWhenShort(n, Shape::tallNeeds(kHandHeight), placeSpots);
    }
    return n;
}

// The own seat model's touch and shade calls, drawn by the hand view.
class HandBridge : public Place::IBVVDominoHand {
public:
    explicit HandBridge(const std::shared_ptr<Bone::BVVBoneHand>& hand) : m_hand(hand) {}
    void bonesActive(const BVBones* bones, bool value, bool modify, float delay) override
    {
        auto h = m_hand.lock();
        if (!h)
            return;
        if (delay > 0.0f)
            h->bonesPropertyActive(setOf(bones), value, modify, delay);
        else
            h->bonesPropertyActive(setOf(bones), value, modify);
    }
    void bonesShadowed(const BVBones* bones, bool value, bool modify, float delay) override
    {
        auto h = m_hand.lock();
        if (!h)
            return;
        if (delay > 0.0f)
            h->bonesPropertyShadowed(setOf(bones), value, modify, delay);
        else
            h->bonesPropertyShadowed(setOf(bones), value, modify);
    }

private:
    // A delayed change holds its batch weakly: the bridge keeps the recent ones alive until
    // they are due (an offer's changes come a few at a time).
    static constexpr size_t kHeldSets = 16;
    std::shared_ptr<Bone::BVMBoneSet> setOf(const BVBones* bones)
    {
        if (!bones)
            return nullptr;
        auto set = Bone::BVMBoneSet::set();
        for (const auto& b : *bones)
            set->boneAdd(b);
        m_held.push_back(set);
        if (m_held.size() > kHeldSets)
            m_held.pop_front();
        return set;
    }
    std::weak_ptr<Bone::BVVBoneHand> m_hand;
    std::deque<std::shared_ptr<Bone::BVMBoneSet>> m_held;
};

// Pointer platforms play by clicks (the drag still works); touch screens by swipes and drags.
bool clickPlay()
{
    auto platform = Platform::BVPlatform::current();
    return platform && platform->pointerInput();
}

// The number of bones a seat holds, beside a small bone on its badge: followed each frame, so
// it keeps up with every deal, play and draw from the stock; nothing shows while the hand is empty.
class BoneCount : public Platform::BVComponent {
public:
    BoneCount() : BVComponent("BoneCount") {}
    std::weak_ptr<Bone::BVMBoneHand> hand;
    std::shared_ptr<Platform::BVLabel> label;
    Platform::BVNodePtr bone;
    void sceneUpdate() override
    {
        auto h = hand.lock();
        const int32_t n = h ? h->boneCountNoGap() : 0;
        if (n == m_shown || !label)
            return;
        m_shown = n;
        label->setText(n > 0 ? std::to_string(n) : std::string());
        if (bone)
            bone->setActive(n > 0);
    }

private:
    int32_t m_shown = -1;
};

// The count's place: the badge's top right corner, beside the avatar, clear of the nick below.
constexpr Platform::BVVector2 kCountSize{44.0f, 40.0f};
constexpr Platform::BVVector2 kCountBone{14.0f, 28.0f};

Platform::BVNodePtr addBoneCount(const Platform::BVNodePtr& seatNode, const std::shared_ptr<Bone::BVMBoneHand>& hand)
{
    auto badge = seatNode ? seatNode->find("Badge") : nullptr;
    if (!badge)
        return nullptr;
    auto n = badge->addChild(BVVDomino::kBoneCount);
    Kit::place(n, {1.0f, 1.0f}, kCountSize, {-Style::gap, -Style::gap});
    auto count = n->addComponent<BoneCount>();
    count->hand = hand;
    // A bone face down: an ivory tile parted across its middle.
    count->bone = n->addChild("Bone");
    Kit::place(count->bone, {0.0f, 0.5f}, kCountBone);
    Kit::image(count->bone, Style::Sprite::panel, Style::text)->setRaycastTarget(false);
    auto bar = count->bone->addChild("Bar");
    Kit::place(bar, {0.5f, 0.5f}, {kCountBone.x - 4.0f, 2.0f});
    Kit::backdrop(bar, Style::background)->setRaycastTarget(false);
    auto text = n->addChild("Count");
    Kit::fill(text, kCountBone.x + Style::gap / 2.0f, 0.0f, 0.0f, 0.0f);
    count->label = Kit::label(text, Style::textBody, Style::text, Platform::BVLabel::Alignment::MiddleLeft);
    count->label->setRaycastTarget(false);
    count->sceneUpdate();
    return n;
}

// A fan on its seat: from its own place beside the badge, or left behind the badge (drawn
// under it, the bones' edges showing round the badge's sides) with its count on the badge.
void placeFan(const BVVDomino::FanSpot& f, bool behind)
{
    if (auto count = f.count.lock())
        count->setActive(behind);
    auto fan = std::dynamic_pointer_cast<Bone::BVVBoneHandFan>(f.fan.lock());
    auto seat = f.seat.lock();
    if (!fan || !seat || !fan->node())
        return;
    fan->moveTo(f.at.x, f.at.y);
    if (behind) {
        fan->node()->setSiblingIndex(0);
        fan->restore();
    } else {
        Cards::fanBesideBadge(*fan, seat, f.align);
    }
}

Bone::BVMBonePtr boneOf(Views::BVVObject* piece)
{
    auto* view = dynamic_cast<Bone::BVVBone*>(piece);
    return view ? view->model() : nullptr;
}
} // namespace

Platform::BVTemplatePtr BVVDomino::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

void BVVDomino::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    m_domino = std::dynamic_pointer_cast<BVMDomino>(model);
}

// ---- Set up and torn down

void BVVDomino::setUp(bool player)
{
    auto model = domino();
    if (!model || !m_gameLayer || m_field)
        return;
    if (!Bone::BVVBoneSpriteStorage::current()) {
        m_boneSprites = Bone::BVVBoneSpriteStorage::standard();
        Bone::BVVBoneSet::install();
    }
    if (model->m_stock && !model->m_stock->view())
        m_stock = Bone::BVVBoneDeck::deck(model->m_stock, m_gameLayer, "Deck");
    if (model->m_field && !model->m_field->view()) {
        m_field = Bone::BVVBoneField::field(model->m_field, m_gameLayer, "Field");
        if (m_field)
            m_field->m_fitArea = true;
    }
    panel = m_gameLayer->find("HeapPanel");
    const bool four = model->placeCount() == 4;
    const bool empty = !model->m_stock || model->m_stock->boneCount() == 0;
    if (panel && four && (player || empty))
        panel->setActive(false);
    eventSign(uniqueEvent(kHidePanel), &BVVDomino::hideHeapPanel);
    ensureHands();
    if (auto* my = player ? model->seatMy() : nullptr) {
        m_locks = std::make_shared<Place::BVVDominoLocks>();
        my->m_placeDomino = m_locks;
        m_locks->m_onChange = [this] { showLocks(); };
        m_locks->start(my, model->handle(), model->isGameRun());
        showLocks();
    }
}

// Leaving a role drops what this view built; the shared table's own views stay.
void BVVDomino::tearDown()
{
    eventUnscheduleAll();
    if (m_locks) {
        m_locks->stop();
        m_locks->m_onChange = nullptr;
        m_locks.reset();
    }
    restoreField();
    auto model = domino();
    for (const auto& h : m_hands)
        h->destroy();
    m_hands.clear();
    for (const auto& f : m_fanSpots)
        if (auto count = f.count.lock())
            count->destroy();
    m_fanSpots.clear();
    m_handBridges.clear();
    if (model)
        for (const auto& p : model->m_places)
            if (auto* seat = dynamic_cast<Place::BVMDominoPlaceBase*>(p.get()); seat && seat->m_hand)
                seat->m_hand->setView(nullptr);
    if (m_stock) {
        m_stock->destroy();
        m_stock.reset();
        if (model && model->m_stock)
            model->m_stock->setView(nullptr);
    }
    if (m_field) {
        m_field->destroy();
        m_field.reset();
        if (model && model->m_field)
            model->m_field->setView(nullptr);
    }
    panel.reset();
}

void BVVDomino::onDestroy()
{
    tearDown();
    m_domino.reset();
    BVVGame::onDestroy();
}

void BVVDomino::clear()
{
    onClear();
}

void BVVDomino::onClear()
{
    if (m_stock)
        m_stock->clean();
    if (m_field)
        m_field->clean();
}

// The line and the hands laid out again over their areas, at once.
void BVVDomino::layOutBones()
{
    if (m_field && !m_field->pieces().empty())
        m_field->displayBones(0.0f);
    for (const auto& h : m_hands)
        if (h && !h->pieces().empty())
            h->displayBones(0.0f);
}

void BVVDomino::placeFans(bool behind)
{
    if (behind == m_fansBehind)
        return;
    m_fansBehind = behind;
    for (auto& f : m_fanSpots)
        placeFan(f, behind);
}

// ---- The stock panel

void BVVDomino::schedulePanelHide()
{
    eventSchedule(uniqueEvent(kHidePanel), 1, 0, kPanelHideMs);
}

void BVVDomino::ensureHands()
{
    auto model = domino();
    if (!model || !m_gameLayer)
        return;
    for (const auto& p : model->m_places) {
        auto* seat = dynamic_cast<Place::BVMDominoPlaceBase*>(p.get());
        auto it = seat ? m_places.find(seat->id()) : m_places.end();
        if (!seat || !seat->m_hand || seat->m_hand->view() || it == m_places.end() || !it->second)
            continue;
        const auto seatNode = it->second->node();
        if (auto* my = dynamic_cast<Place::BVMDominoPlaceMy*>(seat)) {
            const Cards::BVVLayoutOptions options{{"m_straight", 1}, {"m_swiping", 1}, {"m_dragging", 1}};
            // Made with the table view itself as its game: the hand joins the view's touch
            // receivers and asks it where a bone may go (under the layer it would have no view).
            std::shared_ptr<Bone::BVVBoneHandActive> hand;
            if (clickPlay())
                hand = Bone::BVVBoneHandActiveClick::handActive(seat->m_hand, node(), seatNode, "Player 0 Field",
                                                                options);
            else
                hand = Bone::BVVBoneHandActive::handActive(seat->m_hand, node(), seatNode, "Player 0 Field", options);
            if (!hand)
                continue;
            hand->m_swiping = true;
            hand->m_dragging = true;
            auto bridge = std::make_shared<HandBridge>(hand);
            my->m_handDomino = bridge;
            m_handBridges.push_back(bridge);
            m_hands.push_back(hand);
            // A hand drawn while an offer stands: the offered bones touchable, the others shaded.
            BVBones offered;
            for (const auto& b : my->m_hand->bones())
                if (!b->isGap() && b->m_possibleMoves != 0)
                    offered.push_back(b);
            if (offered.empty()) {
                my->handActive(nullptr, false);
                my->handShadowed(nullptr, false);
            } else {
                my->handActive(&offered, true, true);
                my->handShadowed(&offered, false, true);
            }
        } else {
            // The shared seats carry no piece spot: without one the fan would lay its bones at
            // no size.
            if (seatNode && !seatNode->find("card"))
                seatNode->addChild("card")->transform().setSizeDelta({kFanBoneWidth, kFanBoneHeight});
            if (auto fan = Bone::BVVBoneHandFan::handFan(seat->m_hand, m_gameLayer, seatNode)) {
                const auto at = fan->node() ? fan->node()->transform().anchoredPosition() : Platform::BVVector2{};
                m_fanSpots.push_back({fan, seatNode, it->second->m_align, at, addBoneCount(seatNode, seat->m_hand)});
                placeFan(m_fanSpots.back(), m_fansBehind);
                m_hands.push_back(fan);
            }
        }
    }
}

void BVVDomino::onRoundBegin(bool)
{
    ensureHands();
    auto model = domino();
    if (!panel || !model)
        return;
    panel->setActive(true);
    if (model->placeCount() == 4)
        schedulePanelHide();
}

void BVVDomino::onTurnOffer(const BVMGamePlacePtr&)
{
    auto model = domino();
    if (panel && model && panel->activeSelf() && model->placeCount() == 4)
        schedulePanelHide();
}

void BVVDomino::hideHeapPanel(const BV::Common::BVEventPtr&)
{
    auto model = domino();
    if (panel && model && model->m_stock && model->m_stock->boneCount() == 0)
        panel->setActive(false);
}

// ---- The line's last move

void BVVDomino::highlightLaid(const BVBones& bones)
{
    auto model = domino();
    if (!model || !model->m_field)
        return;
    for (const auto& b : model->m_field->bones()) {
        auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
        if (!v)
            continue;
        bool laid = false;
        for (const auto& x : bones)
            laid = laid || x == b;
        v->setHighlightedBlue(laid);
    }
}

// ---- Gestures

bool BVVDomino::onSwipe(Views::BVVObject* piece, int32_t direction)
{
    auto model = domino();
    auto bone = boneOf(piece);
    if (!model || !bone || (direction != 1 && direction != 2))
        return false;
    model->myTurnWithBone(bone, 0);
    return true;
}

bool BVVDomino::onClick(Views::BVVObject* piece)
{
    auto model = domino();
    auto bone = boneOf(piece);
    if (!model || !bone)
        return false;
    model->myTurnWithBone(bone, 0);
    return true;
}

bool BVVDomino::onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject*)
{
    restoreField();
    auto model = domino();
    auto bone = boneOf(piece);
    if (!model || !bone)
        return false;
    model->myTurnWithBone(bone, place);
    return true;
}

bool BVVDomino::setAvailablePlaces(int32_t pieceId)
{
    auto model = domino();
    auto* my = model ? model->seatMy() : nullptr;
    auto bone = my ? my->m_hand->boneFind(pieceId) : nullptr;
    const auto slots = bone ? model->dropSlots(bone) : std::vector<int32_t>{};
    if (slots.empty() || !m_field || !m_field->m_piecePattern)
        return true;
    auto& list = m_field->pieces();
    int32_t last[5] = {0, -3, -2, -1, 0};
    for (int32_t p = 1; p < model->m_field->boneCount(); ++p)
        if (!model->m_field->boneAt(p)->isGap())
            last[(p - 1) % 4 + 1] = p;
    std::vector<std::shared_ptr<Bone::BVVBone>> made;
    for (int32_t s : slots) {
        const auto at = static_cast<size_t>(last[s] + 4);
        while (at >= list.size())
            list.resize(list.size() + 4);
        auto target = Bone::BVVBone::bone(m_field->m_piecePattern, m_field->node(), Bone::BVMBone::bone("1"));
        if (!target)
            continue;
        target->model()->setId(bone->id());
        Cards::BVVPieceTouch::setIndex(target->node(), s);
        list[at] = target;
        target->setTemplated(true);
        made.push_back(target);
    }
    m_field->displayBones(0.0f);
    // Listed after the layout, which drops the targets it listed before; my hand lists them too,
    // as the places a dragged (or selected) bone may go.
    std::shared_ptr<Bone::BVVBoneHandActive> hand;
    for (const auto& h : m_hands)
        if (!hand)
            hand = std::dynamic_pointer_cast<Bone::BVVBoneHandActive>(h);
    for (const auto& t : made) {
        if (std::find(m_field->m_availBones.begin(), m_field->m_availBones.end(), t) == m_field->m_availBones.end())
            m_field->m_availBones.push_back(t);
        if (hand && std::find(hand->m_availBones.begin(), hand->m_availBones.end(), t) == hand->m_availBones.end())
            hand->m_availBones.push_back(t);
    }
    return made.empty();
}

void BVVDomino::restoreField()
{
    if (!m_field)
        return;
    if (!m_field->m_availBones.empty()) {
        auto& list = m_field->pieces();
        for (const auto& t : m_field->m_availBones)
            for (auto& w : list)
                if (w.lock() == t)
                    w.reset();
        // The layout drops the listed targets (their models become placeholders) and lays out the rest.
        m_field->displayBones(0.0f);
    }
    m_field->m_availBones.clear();
    for (const auto& h : m_hands)
        if (auto hand = std::dynamic_pointer_cast<Bone::BVVBoneHandActive>(h))
            hand->m_availBones.clear();
}

// ---- The lock buttons

BVVGamePlaceMy* BVVDomino::mySeatView() const
{
    return dynamic_cast<BVVGamePlaceMy*>(placeMy());
}

void BVVDomino::showLocks()
{
    auto* seat = mySeatView();
    if (!seat || !m_locks)
        return;
    auto show = [](const std::shared_ptr<Platform::BVButton>& b, bool on) {
        if (b)
            b->node()->setActive(on);
    };
    show(seat->m_buttonYellow, m_locks->m_yellow);
    show(seat->m_buttonRed, m_locks->m_red);
    show(seat->m_buttonGreen, m_locks->m_green);
    show(seat->m_buttonWhite, false);
    if (!m_locks->m_titleYellow.empty()) {
        seat->buttonTitleYellow(m_locks->m_titleYellow);
        seat->buttonTitleRed(m_locks->m_titleRed);
        seat->buttonTitleGreen(m_locks->m_titleGreen);
    }
}

void BVVDomino::onButtonYellowTouch(BVVGamePlace*)
{
    if (auto model = domino(); model && m_locks)
        m_locks->onButtonYellowTouch(*model);
}

void BVVDomino::onButtonGreenTouch(BVVGamePlace*)
{
    if (auto model = domino(); model && m_locks)
        m_locks->onButtonGreenTouch(*model);
}

void BVVDomino::onButtonRedTouch(BVVGamePlace*)
{
    if (auto model = domino(); model && m_locks)
        m_locks->onButtonRedTouch(*model);
}

} // namespace BV::Game::Domino
