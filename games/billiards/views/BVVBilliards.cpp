#include "games/billiards/views/BVVBilliards.h"

#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsConvention.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "games/billiards/views/BVVAngleTable.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVBilliardsPlace.h"
#include "games/billiards/views/BVVCueBall.h"
#include "games/billiards/views/BVVHitStrength.h"
#include "games/billiards/views/BVVKiy.h"
#include "games/billiards/views/BVVStrengthHit.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/device/BVPlatform.h"
#include "platform/engine/BVEngineTime.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/media/sound/ISounds.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVKitToggle.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>

namespace BV::Game::Billiards {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Shape = BVVGameTemplates::Shape;

namespace {

constexpr float kColumn = Style::touchMin + Style::gap;
// The column's labels (stake, highest break, strength and its bar) and its two buttons.
constexpr float kColumnLabels = 20.0f + 40.0f + 24.0f + 6.0f + Style::gap;
constexpr float kColumnButtons = 2.0f * Style::touchMin + 2.0f * Style::gap;
// What the column needs to hold the buttons under the gauge (at least three touches high with
// the wheel); on a shorter table the buttons take a column of their own.
constexpr float kColumnNeeds = kColumnLabels + kColumnButtons + Style::gap + 3.0f * Style::touchMin;

// The table's scale in a band `w` by `h`, across or down, whichever draws it larger.
float tableScale(float w, float h)
{
    const float L = BVVBallMovement::kLongSide, S = BVVBallMovement::kShortSide;
    if (w <= 0.0f || h <= 0.0f)
        return 0.0f;
    return std::max(std::min(w / L, h / S), std::min(w / S, h / L));
}

// The column's width for a band `high` tall: one column where it is tall enough for the labels,
// the buttons and a gauge that can be dragged; else the labels and buttons take a second one.
float columnFor(float high) { return high >= kColumnNeeds ? kColumn : 2.0f * kColumn; }
constexpr Platform::BVColor kRailColour{0.36f, 0.22f, 0.12f, 1.0f};
constexpr Platform::BVColor kPoolCloth{0.08f, 0.33f, 0.55f, 1.0f};

// The status line over the table (the cue ball in hand, a foul).
constexpr float kStatus = 38.0f; // two lines of small text
// A ball's diameter as a share of the cloth's width, and the band between the seats upright that
// draws a ball at least BVVBilliards::kBallMin across (the table's long side down the band).
constexpr float kBallShare = 8.925f / 177.8f;
constexpr float kShortTable = BVVBilliards::kBallMin / kBallShare * BVVBallMovement::kLongSide + kStatus + Style::touchMin + Style::gap;
// The least band at all: below it the seats stand at half size.
constexpr float kLeastTable = 160.0f;
constexpr float kHalfSeats = 0.5f;

void rect(const BVNodePtr& n, float x, float y, float w, float h)
{
    if (!n)
        return;
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setSizeDelta({std::max(1.0f, w), std::max(1.0f, h)});
    t.setAnchoredPosition({x, y});
}

// The table between the seats, the gauge's column at its right: of the free bands the seats
// leave (between them, beside them, under or over them) the one where the table is drawn largest.
void arrange(const BVNodePtr& layer, const Shape& shape)
{
    auto c = layer ? layer->find("Billiards") : nullptr;
    if (!c)
        return;
    const float g = Style::gap;
    auto safe = layer;
    while (safe->parent() && safe->name() != "SafeArea")
        safe = safe->parent();
    const auto l = layer->worldRect(), a = safe->worldRect();
    const auto scale = layer->lossyScale();
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    // The whole safe area (less a rim) in the layer's units.
    const float X0 = (a.x - l.x) / sx + Style::padding / 2.0f, X1 = (a.x + a.width - l.x) / sx - Style::padding / 2.0f;
    // Upright the band runs from seat to seat, beyond the layer where smaller seats leave room.
    const float Y0 = shape.wide ? std::max(0.0f, (a.y - l.y) / sy) : (a.y - l.y) / sy;
    const float Y1 = shape.wide ? std::min(shape.felt.y, (a.y + a.height - l.y) / sy) : (a.y + a.height - l.y) / sy;
    // Sideways, when the safe area is tall enough for both seats one over the other, the other
    // seat stands above mine in the left column: the table has the whole rest of the width.
    if (shape.wide && shape.seats == 2) {
        BVNodePtr layout;
        for (const auto& k : safe->children())
            if (k->name().rfind("Layout", 0) == 0)
                layout = k;
        auto other = layout ? layout->find("Place1") : nullptr;
        const auto mine = BVVGameTemplates::mySeatSize(), theirs = BVVGameTemplates::seatSize();
        const auto room = layout ? layout->localRect() : Platform::BVRect{};
        // Only where the band beside the column is long enough for the table to run across it.
        const float across = (room.width - mine.x - 2.0f * g - columnFor(room.height)) / std::max(1.0f, room.height);
        if (other && room.height >= mine.y + theirs.y + g && across >= 1.3f) {
            auto& t = other->transform();
            t.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            t.setPivot({0.0f, 1.0f});
            t.setAnchoredPosition({(mine.x - theirs.x) / 2.0f, 0.0f});
        }
    }
    // Upright on a short screen (a desktop window on a laptop) the seats at full size leave the
    // table no band: both stand at the smaller size that keeps their texts readable.
    std::vector<BVNodePtr> markers;
    if (!shape.wide)
        for (const auto& k : safe->children())
            if (k->activeSelf() && k->name().rfind("Layout", 0) == 0)
                for (const auto& m : k->children())
                    if (m->name().rfind("Place", 0) == 0) {
                        m->transform().setLocalScale({1.0f, 1.0f});
                        markers.push_back(m);
                    }
    float kSeats = 1.0f;
    auto seats = Shape::seatRects(layer);
    // The band between the other seat's bottom and my seat's top.
    auto between = [&] {
        float low = Y1, high = Y0;
        for (const auto& r : seats) {
            if (r.y + r.height / 2.0f > (Y0 + Y1) / 2.0f)
                low = std::min(low, r.y);
            else
                high = std::max(high, r.y + r.height);
        }
        return low - high - 2.0f * g;
    };
    // Still short at that size (a shorter window yet): half size, as the others stand in the
    // short shapes of the other tables.
    // First the readable size where the band cannot draw a ball kBallMin across; half size only
    // where even the table's least band is missing.
    for (float k : {BVVGameTemplates::readableSeatScale(), kHalfSeats}) {
        if (markers.empty() || between() >= (k == kHalfSeats ? kLeastTable : kShortTable))
            break;
        kSeats = std::min(kSeats, k);
        for (const auto& m : markers)
            m->transform().setLocalScale({kSeats, kSeats});
        seats = Shape::seatRects(layer);
    }
    // Upright, the strength slider's row under the table.
    const float under = Style::touchMin + g;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    float myTop = Y0, myBottom = Y1, myLeft = X1, myRight = X0, otherBottom = Y1, otherLeft = X1, otherRight = X0;
    for (const auto& r : seats) {
        if (r.y + r.height / 2.0f > (Y0 + Y1) / 2.0f) {
            otherBottom = std::min(otherBottom, r.y);
            otherLeft = std::min(otherLeft, r.x);
            otherRight = std::max(otherRight, r.x + r.width);
        } else {
            myTop = std::max(myTop, r.y + r.height);
            myBottom = std::min(myBottom, r.y);
            myLeft = std::min(myLeft, r.x);
            myRight = std::max(myRight, r.x + r.width);
        }
    }
    // Upright, where my seat leaves room at its sides: the column's labels stand at its left,
    // the gauge over the wheel at its right and the two buttons at the slider's end, so the
    // table (held across a narrow screen) takes the band's whole width.
    const float T = Style::touchMin;
    const bool aside = !shape.wide && myLeft < myRight && myLeft - X0 - g >= T + g && X1 - myRight - g >= T &&
                       myTop - myBottom >= std::max(kColumnLabels, 3.0f * T + g);
    auto columnOf = [&](float high) { return aside ? 0.0f : columnFor(high); };
    boxes.push_back({X0, myTop, X1, otherBottom});
    boxes.push_back({X0, Y0, std::min(myLeft, otherLeft), Y1});
    boxes.push_back({std::max(myRight, otherRight), Y0, X1, Y1});
    boxes.push_back({myRight, Y0, X1, otherBottom});
    boxes.push_back({X0, Y0, myLeft, otherBottom});
    boxes.push_back({X0, myTop, otherLeft, Y1});
    boxes.push_back({otherRight, myTop, X1, Y1});
    const float longSide = BVVBallMovement::kLongSide, shortSide = BVVBallMovement::kShortSide;
    auto scaleOf = [&](const Box& b) {
        const float h = b.y1 - b.y0 - 2.0f * g, w = b.x1 - b.x0 - 2.0f * g;
        return tableScale(w - columnOf(h), h - kStatus - (shape.wide ? 0.0f : under));
    };
    Box best = boxes.front();
    for (const auto& b : boxes)
        if (scaleOf(b) > scaleOf(best))
            best = b;
    float w = std::max(120.0f, best.x1 - best.x0 - 2.0f * g);
    const float h = std::max(120.0f, best.y1 - best.y0 - 2.0f * g);
    const float col = columnOf(h);
    const float th = std::max(60.0f, h - kStatus);
    const float thTable = shape.wide ? th : std::max(60.0f, th - under);
    // The gauge's column stands beside the table as drawn: what the table leaves goes to both sides.
    float x = best.x0 + g;
    if (const float k = scaleOf(best); k > 0.0f) {
        const float tw = w - col;
        const bool down = std::min(tw / shortSide, thTable / longSide) > std::min(tw / longSide, thTable / shortSide);
        const float drawn = std::min(tw, (down ? shortSide : longSide) * k);
        x += (tw - drawn) / 2.0f;
        w = drawn + col;
    }
    rect(c, x, best.y0 + g, w, h);
    // Beyond the felt the felt would show behind the table as a narrower shape: it gives way.
    const bool beyond = best.x0 < -1.0f || best.x1 > shape.felt.x + 1.0f || best.y0 < -1.0f || best.y1 > shape.felt.y + 1.0f;
    if (auto felt = layer->parent() ? layer->parent()->component<Platform::BVImageGraphic>() : nullptr)
        felt->setColor(beyond ? Platform::BVColor{0.0f, 0.0f, 0.0f, 0.0f} : Style::felt);
    // Upright the strength slider stands under the table.
    auto slider = c->find("HitStrength");
    if (slider)
        slider->setActive(!shape.wide);
    const float tableAt = shape.wide ? 0.0f : under;
    rect(c->find("Table"), 0.0f, tableAt, w - col, th - tableAt);
    rect(slider, 0.0f, 0.0f, aside ? w - 2.0f * (T + g) : w - col, Style::touchMin);
    rect(c->find("Status"), 0.0f, th, w - col, h - th);
    if (aside) {
        // From the layer's units to the table's node.
        const float ox = x, oy = best.y0 + g;
        auto at = [&](const char* name, float px, float py, float pw, float ph) {
            rect(c->find(name), px - ox, py - oy, pw, ph);
        };
        const float lx = myLeft - g - T, rx = myRight + g, high = myTop - myBottom;
        at("BetLabel", lx - g / 2.0f, myTop - 20.0f, T + g, 20.0f);
        at("Max", lx, myTop - 20.0f - 40.0f, T, 40.0f);
        at("StrengthPlate", lx, myTop - 20.0f - 40.0f - 24.0f, T, 24.0f);
        at("Indicator", lx, myTop - 20.0f - 40.0f - 24.0f - 6.0f, T, 6.0f);
        const float wheel = std::clamp(high * 0.25f, T, 120.0f);
        at("Regulator", rx, myBottom, T, wheel);
        at("Gauge", rx, myBottom + wheel + g, T, high - wheel - g);
        rect(c->find("toggle_sound"), w - 2.0f * T - g, 0.0f, T, T);
        rect(c->find("Bet"), w - T, 0.0f, T, T);
        return;
    }
    // From the column's top: the stake, the highest break, the strength with its bar, the gauge
    // over the fine-aim wheel; at its foot the sound switch and the information button. On a short
    // table the labels and the buttons stand in a column of their own left of the gauge's.
    const float cx = w - Style::touchMin;
    const bool own = col > kColumn;
    const float lx = own ? cx - kColumn : cx;
    rect(c->find("BetLabel"), lx - g / 2.0f, h - 20.0f, T + g, 20.0f);
    rect(c->find("Max"), lx, h - 20.0f - 40.0f, T, 40.0f);
    rect(c->find("StrengthPlate"), lx, h - 20.0f - 40.0f - 24.0f, T, 24.0f);
    rect(c->find("Indicator"), lx, h - 20.0f - 40.0f - 24.0f - 6.0f, T, 6.0f);
    rect(c->find("Bet"), lx, 0.0f, T, T);
    rect(c->find("toggle_sound"), lx, T + g, T, T);
    const float foot = own ? 0.0f : kColumnButtons;
    const float top = own ? 0.0f : kColumnLabels;
    const float column = std::max(2.0f * Style::touchMin, h - top - g - foot);
    const float wheel = std::clamp(column * 0.25f, Style::touchMin, 120.0f);
    rect(c->find("Regulator"), w - Style::touchMin, foot, Style::touchMin, wheel);
    rect(c->find("Gauge"), w - Style::touchMin, foot + wheel + g, Style::touchMin, std::max(Style::touchMin, column - wheel - g));
}

std::shared_ptr<Platform::BVLabel> text(const BVNodePtr& parent, const char* name, float size)
{
    auto n = Kit::part(parent, name);
    auto l = Kit::label(n, size);
    l->setRaycastTarget(false);
    return l;
}

BVNodePtr buildView()
{
    BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVBilliards>(BVVBilliards::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "UC", "DC", "DL", "DR", "L", "R", "UL", "UR"})
        view->placeViewTemplates.push_back(billiardsSeatTemplate(key));
    auto layer = view->m_gameLayer;
    if (!layer)
        return n;
    auto c = Kit::part(layer, "Billiards");

    // The table: its press area, the shadow, the cushions, the cloth, the pockets, the balls.
    auto tableNode = Kit::part(c, "Table");
    Kit::backdrop(tableNode, {0.0f, 0.0f, 0.0f, 0.0f});
    auto table = tableNode->addComponent<BVVBallMovement>();
    auto input = tableNode->addComponent<BVVAngleTable>();
    auto mouseInput = tableNode->addComponent<BVVAngleTableForWeb>();
    table->m_shadow = Kit::part(tableNode, "Shadow");
    Kit::backdrop(table->m_shadow, {0.0f, 0.0f, 0.0f, 0.35f})->setRaycastTarget(false);
    table->m_rail = Kit::part(tableNode, "Rail");
    Kit::image(table->m_rail, "billiards_rail", kRailColour)->setRaycastTarget(false);
    table->m_cloth = Kit::part(tableNode, "Cloth");
    Kit::image(table->m_cloth, "billiards_cloth", kPoolCloth)->setRaycastTarget(false);
    for (size_t i = 0; i < table->m_pockets.size(); ++i) {
        table->m_pockets[i] = Kit::part(tableNode, "Pocket" + std::to_string(i + 1));
        Kit::image(table->m_pockets[i], "billiards_pocket")->setRaycastTarget(false);
    }
    auto aim = Kit::part(tableNode, "Aim");
    table->m_ballLayer = Kit::part(tableNode, "Balls");
    auto over = Kit::part(tableNode, "Over");
    table->m_layers = {aim, over};

    // The cue: the ray under the balls, the sight, the meeting point and the stick over them.
    auto kiyNode = Kit::part(tableNode, "Cue");
    auto kiy = kiyNode->addComponent<BVVKiy>();
    kiy->m_ray = Kit::part(aim, "Ray");
    Kit::backdrop(kiy->m_ray, {1.0f, 1.0f, 1.0f, 0.55f})->setRaycastTarget(false);
    kiy->m_ghost = Kit::part(over, "Ghost");
    Kit::image(kiy->m_ghost, "billiards_ghost")->setRaycastTarget(false);
    kiy->m_sight = Kit::part(over, "Sight");
    kiy->m_sightImage = Kit::image(kiy->m_sight, "billiards_sight");
    kiy->m_sightImage->setRaycastTarget(false);
    kiy->m_kiy = Kit::part(over, "Kiy");
    Kit::place(kiy->m_kiy, {0.0f, 0.0f}, {1.0f, 1.0f});
    kiy->m_stick = Kit::part(kiy->m_kiy, "Stick");
    Kit::image(kiy->m_stick, "billiards_cue")->setRaycastTarget(false);
    table->m_kiy = kiy;
    kiy->m_ballMovement = table;
    input->m_kiy = kiy;
    input->m_ballMovement = table;
    mouseInput->m_kiy = kiy;
    mouseInput->m_ballMovement = table;

    // The status line over the table: a dark strip shown while it has words.
    auto statusNode = Kit::part(c, "Status");
    auto status = statusNode->addComponent<BVVBilliardsStatus>();
    auto strip = Kit::part(statusNode, "Strip");
    Kit::fill(strip);
    Kit::backdrop(strip, Style::bar)->setRaycastTarget(false);
    auto line = Kit::part(strip, "Text");
    Kit::fill(line, Style::gap, 0.0f, Style::gap, 0.0f);
    status->m_label = Kit::label(line, Style::textSmall, Style::text, Platform::BVLabel::Alignment::MiddleCenter,
                                 Platform::BVLabel::Overflow::Wrap);
    status->m_label->setRaycastTarget(false);
    view->m_status = status;

    // Upright, under the table: the strength slider that also strikes (a tap strikes with at
    // least the minimum), the value at its left; the two zones shade the strengths out of limits.
    auto hsNode = Kit::part(c, "HitStrength");
    auto hs = hsNode->addComponent<BVVHitStrength>();
    auto value = Kit::part(hsNode, "Value");
    value->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    value->transform().setPivot({0.0f, 0.5f});
    value->transform().setSizeDelta({Style::touchMin, 0.0f});
    hs->m_text = Kit::label(value, Style::textSmall, Style::text);
    hs->m_text->setRaycastTarget(false);
    auto sliderNode = Kit::part(hsNode, "Slider");
    Kit::fill(sliderNode, Style::touchMin + Style::gap, 0.0f, Style::touchMin / 2.0f, 0.0f);
    // Clear, so that the whole band takes the drag.
    Kit::image(sliderNode, Style::Sprite::plain, {1.0f, 1.0f, 1.0f, 0.0f});
    hs->m_slider = sliderNode->addComponent<BVVHitStrengthSlider>();
    auto back = Kit::part(sliderNode, "BarBack");
    back->transform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    back->transform().setSizeDelta({0.0f, Style::gap});
    Kit::image(back, Style::Sprite::toggleTrack, Style::secondary)->setRaycastTarget(false);
    hs->m_limitMin = Kit::part(sliderNode, "LimitMin");
    Kit::backdrop(hs->m_limitMin, {0.0f, 0.0f, 0.0f, 0.45f})->setRaycastTarget(false);
    hs->m_limitMax = Kit::part(sliderNode, "LimitMax");
    Kit::backdrop(hs->m_limitMax, {0.0f, 0.0f, 0.0f, 0.45f})->setRaycastTarget(false);
    auto front = Kit::part(sliderNode, "BarFront");
    front->transform().setSizeDelta({1.0f, Style::gap});
    Kit::image(front, Style::Sprite::toggleTrack, Style::gold)->setRaycastTarget(false);
    auto handle = Kit::part(sliderNode, "Handle");
    const float knob = Style::touchMin - Style::gap;
    handle->transform().setSizeDelta({knob, knob});
    Kit::image(handle, Style::Sprite::toggleKnob, Style::text)->setRaycastTarget(false);
    hs->m_kiy = kiy;
    hs->m_ballMovement = table;
    kiy->m_slider = hs;
    view->m_hitStrength = hs;

    // The cue ball in hand: its area under the balls, the marker over them, the words above.
    auto placeNode = Kit::part(tableNode, "Placement");
    auto cueBall = placeNode->addComponent<BVVCueBall>();
    cueBall->m_status = status;
    cueBall->m_area = Kit::part(aim, "PlaceArea");
    cueBall->m_areaImage = Kit::image(cueBall->m_area, "billiards_area_d");
    cueBall->m_areaImage->setRaycastTarget(false);
    cueBall->m_area->setActive(false);
    cueBall->m_ball = Kit::part(over, "Marker");
    cueBall->m_ballImage = Kit::image(cueBall->m_ball, "billiards_marker");
    cueBall->m_ballImage->setRaycastTarget(false);
    cueBall->m_ball->setActive(false);
    cueBall->m_ballMovement = table;

    // The column beside the table: the highest break, the strength, the gauge.
    auto maxNode = Kit::part(c, "Max");
    auto max = maxNode->addComponent<BVVMax>();
    max->m_title = text(maxNode, "Title", Style::textMin);
    max->m_title->node()->transform().setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    max->m_title->node()->transform().setSizeDelta({0.0f, 0.0f});
    max->m_text = text(maxNode, "Text", Style::textSmall);
    max->m_text->node()->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    max->m_text->node()->transform().setSizeDelta({0.0f, 0.0f});
    // The strength on a light plate: its number takes the sight's colour, darkened.
    auto plate = Kit::part(c, "StrengthPlate");
    Kit::backdrop(plate, Style::field)->setRaycastTarget(false);
    kiy->m_strength = text(plate, "Strength", Style::textSmall);
    kiy->m_strengthPlate = plate;
    Kit::fill(kiy->m_strength->node(), 0.0f, 0.0f, 0.0f, 0.0f);
    kiy->m_strength->setColor(BVVKiy::kStrengthPlain);
    auto gaugeNode = Kit::part(c, "Gauge");
    Kit::backdrop(gaugeNode, Style::surface);
    auto gauge = gaugeNode->addComponent<BVVStrengthHit>();
    gauge->m_min = Kit::part(gaugeNode, "Min");
    Kit::backdrop(gauge->m_min, {0.0f, 0.0f, 0.0f, 0.45f})->setRaycastTarget(false);
    gauge->m_max = Kit::part(gaugeNode, "Max");
    Kit::backdrop(gauge->m_max, {0.0f, 0.0f, 0.0f, 0.45f})->setRaycastTarget(false);
    gauge->m_bg = Kit::part(gaugeNode, "Bar");
    gauge->m_bgImage = Kit::backdrop(gauge->m_bg, Style::gold);
    gauge->m_bgImage->setRaycastTarget(false);
    gauge->m_kiy = Kit::part(gaugeNode, "Marker");
    gauge->m_kiyImage = Kit::backdrop(gauge->m_kiy, {1.0f, 1.0f, 1.0f, 1.0f});
    gauge->m_kiyImage->setRaycastTarget(false);
    gauge->m_kiyTable = kiy;
    // The flat strength bar under the strength.
    auto indicatorNode = Kit::part(c, "Indicator");
    Kit::backdrop(indicatorNode, Style::surface)->setRaycastTarget(false);
    auto indicator = indicatorNode->addComponent<BVVKiyIndicator>();
    indicator->m_min = Kit::part(indicatorNode, "Min");
    Kit::backdrop(indicator->m_min, {0.0f, 0.0f, 0.0f, 0.45f})->setRaycastTarget(false);
    indicator->m_max = Kit::part(indicatorNode, "Max");
    Kit::backdrop(indicator->m_max, {0.0f, 0.0f, 0.0f, 0.45f})->setRaycastTarget(false);
    indicator->m_bg = Kit::part(indicatorNode, "Bar");
    indicator->m_bgImage = Kit::backdrop(indicator->m_bg, Style::gold);
    indicator->m_bgImage->setRaycastTarget(false);
    indicator->m_kiy = Kit::part(indicatorNode, "Marker");
    indicator->m_kiyImage = Kit::backdrop(indicator->m_kiy, {1.0f, 1.0f, 1.0f, 0.15f});
    indicator->m_kiyImage->setRaycastTarget(false);
    view->m_kiyIndicator = indicator;
    // The table's stake, the information button and the sound switch.
    auto betNode = Kit::part(c, "Bet");
    view->m_bet = Kit::button(betNode, Kit::ButtonKind::Secondary);
    auto betIcon = Kit::part(betNode, "Icon");
    Kit::place(betIcon, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    Kit::image(betIcon, Style::Sprite::iconInfo, Style::text)->setRaycastTarget(false);
    view->m_betLabel = text(c, "BetLabel", Style::textMin);
    view->m_betLabel->setColor(Style::gold);
    view->m_soundToggle = Kit::soundToggle(Kit::part(c, "toggle_sound"));
    view->m_soundToggle->setIsOnWithoutNotify(true);
    auto wheelNode = Kit::part(c, "Regulator");
    Kit::backdrop(wheelNode, Style::surfaceRaised);
    auto regulator = wheelNode->addComponent<BVVAngleRegulator>();
    for (int32_t i = 0; i < 8; ++i) {
        auto ridge = Kit::part(wheelNode, "Ridge" + std::to_string(i));
        Kit::backdrop(ridge, Style::textMuted)->setRaycastTarget(false);
        regulator->m_ridges.push_back(ridge);
    }
    regulator->m_kiy = kiy;
    view->m_angleRegulator = regulator;

    view->m_ballMovement = table;
    view->m_kiy = kiy;
    view->m_angleTable = input;
    view->m_angleTableForWeb = mouseInput;
    view->m_cueBall = cueBall;
    view->m_strengthHit = gauge;
    view->m_max = max;
    // Held sideways the seats go to the corners, leaving the table the band beside mine.
    BVVGameTemplates::placeWhenShort(n, 2000.0f, arrange);
    return n;
}

} // namespace

// ---- BVVMax

void BVVMax::onCreate()
{
    show("");
    eventSign(BVEB::eModelChange, &BVVMax::onModelChange);
    eventSign(BVEB::eBoardData, &BVVMax::onBoardData);
}

void BVVMax::onRetire()
{
    eventUnsign(BVEB::eModelChange, &BVVMax::onModelChange);
    eventUnsign(BVEB::eBoardData, &BVVMax::onBoardData);
}

void BVVMax::show(const std::string& given)
{
    // The highest break is snooker's: a pool table has none to show.
    const std::string value = BVMBilliardsParam::isGameSnooker() ? given : std::string();
    if (m_title)
        m_title->setText(value.empty() ? std::string() : std::string("max"));
    if (m_text)
        m_text->setText(value);
}

void BVVMax::onModelChange(const Common::BVEventPtr& e)
{
    auto m = e ? std::dynamic_pointer_cast<BVMBilliards>(e->m_data) : nullptr;
    if (!m)
        return;
    show(m->m_maxBreak < 1 ? std::string() : std::to_string(m->m_maxBreak));
}

void BVVMax::onBoardData(const Common::BVEventPtr& e)
{
    auto board = e ? e->dataAs<Common::BVData>() : nullptr;
    auto value = board ? board->attrStr("break") : std::nullopt;
    show(value.value_or(""));
}

// ---- BVVBilliardsStatus

void BVVBilliardsStatus::onCreate()
{
    m_hint.clear();
    m_foul.clear();
    show();
    eventSign(BVEB::eSeatMessage, &BVVBilliardsStatus::onSeatMessage);
    eventSign(BVEB::eGameEnd, &BVVBilliardsStatus::onGameEnd);
}

void BVVBilliardsStatus::onRetire()
{
    eventUnsign(BVEB::eSeatMessage, &BVVBilliardsStatus::onSeatMessage);
    eventUnsign(BVEB::eGameEnd, &BVVBilliardsStatus::onGameEnd);
}

void BVVBilliardsStatus::onSeatMessage(const Common::BVEventPtr& e)
{
    auto d = e ? e->dataAs<Common::BVData>() : nullptr;
    m_foul = d ? d->attrStr("text").value_or("") : std::string();
    show();
    // Only the newest foul's timer takes it away.
    const int32_t mine = ++m_foulCount;
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVBilliardsStatus* self = this;
    Platform::BVEngineTime::current()->invoke(alive, "hideFoul", kFoulSeconds, [self, alive, mine] {
        if (alive.lock() && self->m_foulCount == mine) {
            self->m_foul.clear();
            self->show();
        }
    });
}

void BVVBilliardsStatus::onGameEnd(const Common::BVEventPtr&)
{
    m_hint.clear();
    show();
}

void BVVBilliardsStatus::setHint(const std::string& text)
{
    if (text == m_hint)
        return;
    m_hint = text;
    show();
}

void BVVBilliardsStatus::show()
{
    // What to do comes first; the foul shows while nothing is asked.
    const std::string& text = m_hint.empty() ? m_foul : m_hint;
    if (m_label)
        m_label->setText(text);
    if (auto n = node())
        for (const auto& k : n->children())
            k->setActive(!text.empty());
}

// ---- BVVBilliards

Platform::BVTemplatePtr BVVBilliards::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

void BVVBilliards::onShowGame()
{
    auto time = Platform::BVEngineTime::current();
    takeFrameRate();
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVBilliards* self = this;
    time->invoke(alive, "afterShowGame", 0.5, [self, alive] {
        if (alive.lock())
            self->afterShowGame();
    });
}

void BVVBilliards::onHideGame() { giveBackFrameRate(); }

// The lobby's rate is kept once, at the first take-over, and given back as it was (the engine's
// "no target" of -1 included, so leaving does not keep the table's 30).
void BVVBilliards::takeFrameRate()
{
    if (m_lobbyTiming.take().targetFrameRate <= 29)
        Platform::BVEngineTime::current()->setTargetFrameRate(kFrameRate);
}

void BVVBilliards::giveBackFrameRate() { m_lobbyTiming.giveBack(); }

void BVVBilliards::afterShowGame() { eventSend(BVEB::eShowGame); }

void BVVBilliards::onEnter()
{
    takeFrameRate();
    auto m = std::dynamic_pointer_cast<BVMBilliards>(model());
    if (!m) {
        logErr("billiards: the table view has no billiards model");
        return;
    }
    if (m_entered)
        return;
    m_entered = true;
    m_billiards = m;
    int32_t lo = 6, hi = 100;
    if (auto conv = std::dynamic_pointer_cast<BVMBilliardsConvention>(m->m_convention)) {
        lo = conv->strengthMin();
        hi = conv->strengthMax();
    }
    auto pair = std::make_shared<BVStrengthPair>(lo, hi);
    // The table before the cue: the table reads the cue's own-stroke flag on a result first.
    if (m_ballMovement) {
        m_ballMovement->m_billiards = m;
        m_ballMovement->create(m);
    }
    if (m_kiy)
        m_kiy->create(pair);
    // A mouse aims by pointing and pulls the cue back; a finger taps and turns it.
    auto platform = Platform::BVPlatform::current();
    const bool mouse = platform && platform->pointerInput();
    if (m_angleTable)
        m_angleTable->setEnabled(!mouse);
    if (m_angleTableForWeb)
        m_angleTableForWeb->setEnabled(mouse);
    if (m_angleTable && !mouse)
        m_angleTable->create(pair);
    if (m_angleTableForWeb && mouse)
        m_angleTableForWeb->create(pair);
    if (m_angleRegulator)
        m_angleRegulator->create();
    if (m_cueBall) {
        m_cueBall->m_billiards = m;
        m_cueBall->create(m);
    }
    if (m_strengthHit)
        m_strengthHit->create(pair);
    if (m_kiyIndicator)
        m_kiyIndicator->create(pair);
    if (m_max)
        m_max->create();
    // The slider is not among the view's own components: the template that holds it has it
    // created here with the same limits.
    if (m_hitStrength)
        m_hitStrength->create(pair);
    if (m_status)
        m_status->create();
    // The stake in whole money units; the information button opens the table's information.
    if (m_betLabel && m->m_convention)
        m_betLabel->setText(Common::BVCommon::moneyFormatted(m->m_convention->m_bet / 100));
    if (m_bet && !m_betBound) {
        m_betBound = true;
        std::weak_ptr<Platform::BVNode> alive = node();
        BVVBilliards* self = this;
        m_bet->onClick.add([self, alive] {
            if (alive.lock())
                self->onInfo();
        });
    }
    // The sound switch shows whether the client's sounds are on and switches them.
    if (m_soundToggle && !m_soundBound) {
        m_soundBound = true;
        auto host = IBVGameHost::current();
        if (auto sounds = host ? host->sounds() : nullptr)
            m_soundToggle->setIsOnWithoutNotify(sounds->isOn());
        std::weak_ptr<Platform::BVNode> alive = node();
        BVVBilliards* self = this;
        m_soundToggle->onValueChanged.add([self, alive](bool on) {
            if (alive.lock())
                self->onSoundSwitch(on);
        });
    }
    eventSign(BVEB::eTurnOffer, &BVVBilliards::onTurnOffer);
}

// The seats and the cue take the offer; the table view itself has nothing to show for it.
void BVVBilliards::onTurnOffer(const Common::BVEventPtr&) {}

void BVVBilliards::onSoundSwitch(bool isOn)
{
    auto host = IBVGameHost::current();
    if (auto sounds = host ? host->sounds() : nullptr)
        sounds->soundSwitch(isOn);
}

void BVVBilliards::onInfo()
{
    eventSend(Views::BVNavigatorBase::eventNavigation, Views::navigatorText("info"), 0);
    eventSend(Views::BVVNavBarLobby::eventGameInfo, Views::navigatorText("info"), 0);
}

void BVVBilliards::onDestroy()
{
    giveBackFrameRate();
    if (m_entered) {
        eventUnsign(BVEB::eTurnOffer, &BVVBilliards::onTurnOffer);
        for (Views::BVVObject* v : std::initializer_list<Views::BVVObject*>{
                 m_hitStrength.get(), m_status.get(), m_max.get(), m_kiyIndicator.get(), m_strengthHit.get(), m_cueBall.get(), m_angleRegulator.get(), m_angleTable.get(),
                 m_angleTableForWeb.get(),
                 m_kiy.get(), m_ballMovement.get()})
            if (v && v->isCreate())
                v->retire(false);
        m_entered = false;
    }
}

} // namespace BV::Game::Billiards
