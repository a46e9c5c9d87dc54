#include "games/roulette/views/BVVRoulette.h"

#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVRouletteCommonModule.h"
#include "games/roulette/views/BVRouletteSpins.h"
#include "games/roulette/views/BVVRouletteBetSpace.h"
#include "games/roulette/views/BVVRoulettePanels.h"
#include "games/roulette/views/BVVRouletteWheel.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/casino/BVVCasinoSeat.h"
#include "game/casino/BVCameraManager.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameButton.h"
#include "game/casino/BVKitShared.h"
#include "game/casino/BVVCarpet.h"
#include "game/casino/BVVChipCell.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/media/BVAudio.h"
#include "platform/scene/BVCamera2D.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace BV::Game::Roulette {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;
using Shape = BVVGameTemplates::Shape;

namespace {

constexpr Platform::BVColor kRed{0.698f, 0.106f, 0.106f, 1.0f};
constexpr Platform::BVColor kBlack{0.114f, 0.122f, 0.137f, 1.0f};
constexpr Platform::BVColor kGreen{0.071f, 0.431f, 0.227f, 1.0f};
constexpr Platform::BVColor kOutside{0.063f, 0.282f, 0.173f, 1.0f};
constexpr float kHistoryLine = 17.0f;
// My seat's size on a short upright screen: the others' there.
constexpr float kCompactSeat = 0.5f;
// The panels: the info's two lines, the timer's strip over its scale, the balance and the
// limits beside the timer, a scale label.
constexpr float kInfoH = 34.0f;
constexpr float kStripH = 6.0f;
constexpr float kTimerH = kStripH + 2.0f + 16.0f;
constexpr float kSidePanelW = 96.0f;
constexpr float kScaleW = 64.0f;
// The removal mode's cell in the chip selector.
constexpr float kDelW = 72.0f;
// Another seat's chip at its badge's corner.
constexpr float kSeatChip = 34.0f;

bool isRed(int32_t n) { return BVVRouletteWinSequence::checkRed(n); }

// A node's rectangle from its parent's lower-left corner.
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

// The board's cells: column, row from the top, spans, and the word (empty: the number).
struct Cell {
    int32_t id, col, row, cols, rows;
    const char* key;
    const char* word;
};

std::vector<Cell> cells()
{
    std::vector<Cell> out;
    out.push_back({1, 0, 0, 1, 3, "", "0"});
    for (int32_t n = 1; n <= 36; ++n)
        out.push_back({n + 1, (n - 1) / 3 + 1, 2 - (n - 1) % 3, 1, 1, "", ""});
    out.push_back({43, 13, 0, 1, 1, "roulette.game.column", "2:1"});
    out.push_back({42, 13, 1, 1, 1, "roulette.game.column", "2:1"});
    out.push_back({41, 13, 2, 1, 1, "roulette.game.column", "2:1"});
    out.push_back({38, 1, 3, 4, 1, "roulette.game.dozen1", "1-12"});
    out.push_back({39, 5, 3, 4, 1, "roulette.game.dozen2", "13-24"});
    out.push_back({40, 9, 3, 4, 1, "roulette.game.dozen3", "25-36"});
    out.push_back({44, 1, 4, 2, 1, "roulette.game.low", "1-18"});
    out.push_back({48, 3, 4, 2, 1, "roulette.game.even", "Even"});
    out.push_back({46, 5, 4, 2, 1, "roulette.game.red", "Red"});
    out.push_back({47, 7, 4, 2, 1, "roulette.game.black", "Black"});
    out.push_back({49, 9, 4, 2, 1, "roulette.game.odd", "Odd"});
    out.push_back({45, 11, 4, 2, 1, "roulette.game.high", "19-36"});
    return out;
}

Platform::BVColor colourOf(const Cell& c)
{
    if (c.id == 1)
        return kGreen;
    if (c.id >= 2 && c.id <= 37)
        return isRed(c.id - 1) ? kRed : kBlack;
    if (c.id == 46)
        return kRed;
    if (c.id == 47)
        return kBlack;
    return kOutside;
}

std::shared_ptr<Casino::BVGameButton> gameButton(const BVNodePtr& parent, const std::string& name, const char* text,
                                                 Kit::ButtonKind kind)
{
    auto n = Kit::part(parent, name);
    // The face carries its colour: the casino button lights it white when enabled, greys it when not.
    Kit::image(n, kind == Kit::ButtonKind::Primary ? "roulette_button_primary" : "roulette_button_secondary");
    Kit::button(n, kind)->setSpriteState({nullptr, nullptr, nullptr, nullptr});
    auto t = Kit::part(n, "Text");
    Kit::fill(t, Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    auto l = Kit::label(t, Style::textBody);
    l->setText(text);
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    return n->addComponent<Casino::BVGameButton>();
}

void arrangeBoard(const BVNodePtr& board, float cw, float ch)
{
    for (const auto& c : cells())
        if (auto n = board->find("Cell" + std::to_string(c.id)))
            rect(n, c.col * cw, (5 - c.row - c.rows) * ch, c.cols * cw - 1.0f, c.rows * ch - 1.0f);
}

void arrangeWheel(const BVNodePtr& wheelNode, float s)
{
    auto wheel = wheelNode ? wheelNode->component<BVVRouletteWheel>() : nullptr;
    if (!wheel)
        return;
    wheel->m_radius = s * 0.375f;
    const float pocket = std::max(6.0f, s * 0.055f);
    for (auto& p : wheel->m_pockets)
        if (p)
            p->transform().setSizeDelta({pocket, pocket});
    if (wheel->m_ballNode)
        wheel->m_ballNode->transform().setSizeDelta({pocket * 0.8f, pocket * 0.8f});
    wheel->draw();
}

// The panels' band: upright the info's two lines over a row of the balance, the bet timer and
// the limits button; sideways (a narrow column) the info, then the balance and the limits, then
// the timer.
void arrangePanels(const BVNodePtr& panels, float x, float w, float h, bool stacked)
{
    if (!panels)
        return;
    rect(panels, x, 0.0f, w, h);
    const float g = Style::gap, T = Style::touchMin;
    const float side = std::min(kSidePanelW, (w - 2.0f * g) / 3.0f);
    rect(panels->find("Info"), 0.0f, h - kInfoH, w, kInfoH);
    if (stacked) {
        rect(panels->find("Balance"), 0.0f, kTimerH + 2.0f * g + T, w, T);
        rect(panels->find("MinMax"), 0.0f, kTimerH + g, w, T);
        rect(panels->find("Timer"), 0.0f, 0.0f, w, kTimerH);
    } else {
        rect(panels->find("Balance"), 0.0f, 0.0f, side, T);
        rect(panels->find("MinMax"), w - side, 0.0f, side, T);
        rect(panels->find("Timer"), side + g, (T - kTimerH) / 2.0f, w - 2.0f * (side + g), kTimerH);
    }
    // The timer's strip over its track, the scale under it: the full, half and quarter marks.
    if (auto timer = panels->find("Timer")) {
        const float tw = timer->transform().sizeDelta().x;
        const float lw = std::min(kScaleW, tw / 4.0f);
        int32_t i = 0;
        for (float mark : {1.0f, 0.5f, 0.25f})
            rect(timer->find("Text" + std::to_string(++i)), std::max(0.0f, tw * mark - lw), 0.0f, lw,
                 kTimerH - kStripH - 2.0f);
        rect(timer->find("Track"), 0.0f, kTimerH - kStripH, tw, kStripH);
        auto t = timer->component<BVVRouletteTimer>();
        rect(timer->find("Strip"), 0.0f, kTimerH - kStripH, tw * (t ? t->ratio() : 0.0f), kStripH);
    }
}

// My seat's place under the view's safe area; null before the layout stands.
BVNodePtr mySeatMarker(const BVNodePtr& layer)
{
    auto top = layer;
    while (top->parent() && top->name() != "SafeArea")
        top = top->parent();
    for (const auto& layout : top->children())
        if (layout->activeSelf() && layout->name().rfind("Layout", 0) == 0)
            if (auto marker = layout->find("Place0"))
                return marker;
    return nullptr;
}

// The table's scene seen through its cameras: the frame `bounds` (in the felt part's units, where
// the world's parts stand) is the viewport; the betting views show it whole, the spinning views
// the wheel grown into `room`: the phones' and tablets' as large as it fits, the desktop's with
// the table around it.
void arrangeCameras(const BVNodePtr& tableNode, const BVNodePtr& world, const Platform::BVRect& bounds,
                    Platform::BVVector2 size, const Platform::BVRect& wheel, const Platform::BVRect& room)
{
    if (!tableNode || !world)
        return;
    rect(tableNode, bounds.x, bounds.y, bounds.width, bounds.height);
    world->transform().setSizeDelta({std::max(1.0f, size.x), std::max(1.0f, size.y)});
    auto set = [&](const char* name, float fill) {
        auto bet = tableNode->find(std::string("Cameras/") + name + "/BetView");
        auto spin = tableNode->find(std::string("Cameras/") + name + "/SpinView");
        auto* betCam = bet ? bet->component<Platform::BVCamera2D>().get() : nullptr;
        auto* spinCam = spin ? spin->component<Platform::BVCamera2D>().get() : nullptr;
        if (!betCam || !spinCam)
            return;
        betCam->position = {bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f};
        betCam->viewHeight = bounds.height;
        // The spinning view is the room; the wheel in its middle, its side `fill` of the room's
        // least side, never smaller than on the layout.
        rect(spin, room.x - bounds.x, room.y - bounds.y, room.width, room.height);
        const float z = std::max(1.0f, fill * std::min(room.width, room.height) / std::max(1.0f, wheel.width));
        spinCam->viewHeight = room.height / z;
        spinCam->position = {wheel.x + wheel.width / 2.0f, wheel.y + wheel.height / 2.0f};
        for (auto* cam : {betCam, spinCam})
            if (cam->node() && cam->node()->activeInHierarchy())
                cam->apply();
    };
    set("Mobile", 0.94f);
    set("Desktop", 0.8f);
}

// The table's parts in the felt's free part: stacked where it is upright, the wheel and the
// history in a column beside the board where it is held sideways.
void arrange(const BVNodePtr& layer, const Shape& shape)
{
    auto c = layer ? layer->find("Roulette") : nullptr;
    auto wld = c ? c->find("Table/Clip/World") : nullptr;
    if (!c || !wld)
        return;
    const float g = Style::gap;
    float x0 = 0.0f, y0 = 0.0f, x1 = shape.felt.x, y1 = shape.felt.y;
    // Where the seats stand, in the layer's units: the others' lowest edge along the top, my
    // seat's top and right edge at the bottom. The table's parts take what is left between.
    float topLimit = y1, myTop = 0.0f, myRight = 0.0f;
    auto measure = [&] {
        topLimit = y1, myTop = 0.0f, myRight = 0.0f;
        for (const auto& r : Shape::seatRects(layer)) {
            if (r.y + r.height / 2.0f > y1 / 2.0f)
                topLimit = std::min(topLimit, r.y);
            else {
                myTop = std::max(myTop, r.y + r.height);
                if (r.x < x1 / 2.0f)
                    myRight = std::max(myRight, r.x + r.width);
            }
        }
    };
    const bool upright = shape.felt.x < shape.felt.y;
    auto mySeat = mySeatMarker(layer);
    if (mySeat)
        mySeat->transform().setLocalScale({1.0f, 1.0f});
    measure();
    // Upright on a short screen (a phone, a desktop window on a laptop) the board, its rows of
    // chips and buttons and a wheel of a readable size do not fit above my seat: my seat stands at
    // the others' size. On a short window the wheel then stands beside it, and the empty panels'
    // band takes no height; on a phone the wheel takes the room my seat gave.
    const float least = 2.0f * Style::touchMin + 3.0f * g + 5.0f * std::min((x1 - 2.0f * g) / 14.0f, 52.0f) + 60.0f +
                        kInfoH + Style::touchMin + 2.0f * g;
    const bool smallSeat = upright && mySeat && topLimit - myTop - 2.0f * g < least + Style::touchMin + g;
    const bool compact = smallSeat && shape.wide;
    if (smallSeat) {
        mySeat->transform().setLocalScale({kCompactSeat, kCompactSeat});
        measure();
    }
    y1 = topLimit;
    if (upright)
        y0 = myTop; // upright: the whole width above my seat
    else
        x0 = myRight; // sideways: beside my seat
    const float w = std::max(100.0f, x1 - x0 - 2.0f * g), h = std::max(100.0f, y1 - y0 - 2.0f * g);
    rect(c, x0 + g, y0 + g, w, h);
    const float coinsH = Style::touchMin, buttonsH = Style::touchMin;
    const bool side = !compact && w > h * 1.2f;
    // The panels: two lines of info over the balance, the timer and the limits upright; under
    // the wheel sideways, the timer on a row of its own.
    const float panelsH = side ? kInfoH + kTimerH + 2.0f * Style::touchMin + 3.0f * g : kInfoH + Style::touchMin + g;
    float boardX = 0.0f, boardW = w, colW = w, s = 0.0f;
    // Sideways the panels' band stands under the wheel's column, so the board keeps its height.
    const float bandH = side ? 0.0f : panelsH + g;
    if (side) {
        s = std::min(h - panelsH - 36.0f - 3.0f * g - 2.0f * kHistoryLine, w * 0.3f);
        s = std::max(s, 60.0f);
        // The panels in the column need their width even where the wheel is small.
        colW = std::max(s, std::min(2.0f * kSidePanelW, w * 0.3f));
        boardX = colW + 2.0f * g;
        boardW = w - boardX;
    }
    const float cw = std::min(boardW / 14.0f, 56.0f);
    const float lower = bandH + buttonsH + coinsH + 2.0f * g;
    float ch = std::min(cw * (side ? 1.25f : 1.0f), 52.0f);
    if (side)
        ch = std::min(ch, (h - lower - g) / 5.0f);
    const float boardH = 5.0f * ch, boardFullW = 14.0f * cw;
    const float bx = boardX + (boardW - boardFullW) / 2.0f;
    if (side)
        arrangePanels(c->find("Panels"), 0.0f, colW, panelsH, true);
    else
        arrangePanels(c->find("Panels"), bx, boardFullW, panelsH, false);
    auto buttons = c->find("Buttons");
    rect(buttons, bx, bandH, boardFullW, buttonsH);
    if (buttons) {
        const float bw = (boardFullW - 2.0f * g) / 3.0f;
        int32_t i = 0;
        for (const char* name : {"Repeat", "Clear", "Spin"})
            rect(buttons->find(name), (bw + g) * static_cast<float>(i++), 0.0f, bw, buttonsH);
    }
    auto coins = c->find("Coins");
    rect(coins, bx, bandH + buttonsH + g, boardFullW, coinsH);
    if (coins) {
        // The removal mode's cell is wider: its caption is a word, not an amount.
        const float side6 = std::min(coinsH, (boardFullW - 5.0f * g - kDelW) / 5.0f);
        const float delW = std::max(side6, std::min(kDelW, boardFullW - 5.0f * (side6 + g)));
        const float start = (boardFullW - 5.0f * side6 - delW - 5.0f * g) / 2.0f;
        for (int32_t i = 0; i < 6; ++i)
            rect(coins->find(i < 5 ? "Coin" + std::to_string(i + 1) : std::string("Del")),
                 start + (side6 + g) * static_cast<float>(i), 0.0f,
                 i < 5 ? std::max(side6, Style::touchMin) : std::max(delW, Style::touchMin), coinsH);
    }
    const float boardY = lower;
    auto board = wld->find("Board");
    rect(board, bx, boardY, boardFullW, boardH);
    if (board)
        arrangeBoard(board, cw, ch);
    rect(c->find("PlacerMy"), bx + boardFullW - Style::touchMin, bandH + buttonsH + g, Style::touchMin, coinsH);
    auto history = wld->find("History");
    const auto wheel = wld->find("Wheel");
    int32_t rows = 9;
    if (compact) {
        // The wheel in the room beside my seat, the drawn number over the board, the history
        // beside it.
        s = std::max(40.0f, std::min(x1 - myRight - 2.0f * g, myTop - g));
        rect(wheel, w - s, -(myTop + g) + (myTop - s) / 2.0f, s, s);
        const float top = std::max(kHistoryLine, h - (boardY + boardH + g));
        rect(wld->find("Result"), 0.0f, h - top, std::min(100.0f, w / 3.0f), top);
        rect(history, w / 3.0f + g, h - top, w - w / 3.0f - g, top);
        rows = 1;
    } else if (!side) {
        const float top = h - (boardY + boardH + g);
        s = std::max(60.0f, std::min(top, w * 0.55f));
        rect(wheel, std::max(0.0f, (w - s - 150.0f - g) / 2.0f), h - s, s, s);
        const float hx = wheel->transform().anchoredPosition().x + s + g;
        rect(wld->find("Result"), hx, h - 36.0f, std::max(60.0f, w - hx), 36.0f);
        const float hh = std::max(kHistoryLine, s - 36.0f - g);
        rect(history, hx, h - s, std::min(150.0f, std::max(60.0f, w - hx)), hh);
        rows = std::max(1, static_cast<int32_t>(hh / kHistoryLine));
    } else {
        rect(wheel, (colW - s) / 2.0f, h - s, s, s);
        rect(wld->find("Result"), 0.0f, h - s - g - 36.0f, colW, 36.0f);
        const float hh = std::max(kHistoryLine, h - s - 3.0f * g - 36.0f - panelsH);
        rect(history, 0.0f, panelsH + g, colW, hh);
        rows = std::max(1, static_cast<int32_t>(hh / kHistoryLine));
    }
    const auto wheelAt = wheel->transform().anchoredPosition();
    rect(wld->find("Casino"), wheelAt.x + s / 2.0f - 4.0f, wheelAt.y + s / 2.0f - 4.0f, 8.0f, 8.0f);
    if (history) {
        const auto size = history->transform().sizeDelta();
        const float third = size.x / 3.0f;
        int32_t i = 0;
        for (const char* name : {"Red", "Black", "Zero"})
            rect(history->find(name), third * static_cast<float>(i++), 0.0f, third, size.y);
        if (auto ws = history->component<BVVRouletteWinSequence>()) {
            ws->m_rows = std::min(9, rows);
            // Filled at another size: the rows that fit now.
            if (ws->m_isFillHistory)
                ws->fillHistory();
        }
    }
    arrangeWheel(wheel, s);
    // The camera's frame: the felt's part, and the wheel beside my seat where it stands there.
    const auto wp = wheel->transform().anchoredPosition();
    const float ux0 = std::min(0.0f, wp.x), uy0 = std::min(0.0f, wp.y);
    const float ux1 = std::max(w, wp.x + s), uy1 = std::max(h, wp.y + s);
    // Where the spinning wheel may grow: above the buttons and the chips, clear of my seat and
    // (sideways) of the panels' column.
    Platform::BVRect spinRoom{0.0f, lower, w, std::max(s, h - lower)};
    if (side) {
        // Beside the column over the board, or over the whole width above the panels: the one
        // the wheel grows larger in.
        const Platform::BVRect board{boardX, lower, w - boardX, h - lower};
        const Platform::BVRect top{0.0f, panelsH + g, w, h - panelsH - g};
        spinRoom = std::min(board.width, board.height) >= std::min(top.width, top.height) ? board : top;
    }
    arrangeCameras(c->find("Table"), wld, {ux0, uy0, ux1 - ux0, uy1 - uy0}, {w, h},
                   {wp.x, wp.y, s, s}, spinRoom);
}


void buildPanels(BVVRoulette& view, const BVNodePtr& root, const BVNodePtr& panels)
{
    using A = Platform::BVLabel::Alignment;
    const float g = Style::gap;
    // The info's two lines.
    auto info = Kit::part(panels, "Info");
    view.m_info = info->addComponent<BVVRouletteInfo>();
    view.m_info->m_txt = Casino::panelText(info, "Text", Style::textSmall, A::MiddleLeft);
    // The balance, under its caption.
    auto balance = Kit::part(panels, "Balance");
    Kit::backdrop(balance, Style::bar)->setRaycastTarget(false);
    auto caption = Kit::part(balance, "Caption");
    Kit::topBand(caption, Style::touchMin / 2.0f - 2.0f, 0.0f, g / 2.0f);
    auto cl = Kit::label(caption, Style::textMin);
    cl->setColor(Style::textMuted);
    cl->setOverflow(Platform::BVLabel::Overflow::Shrink);
    cl->setText(view.localizable("roulette.game.balance", "Balance"));
    auto value = Kit::part(balance, "Value");
    Kit::bottomBand(value, Style::touchMin / 2.0f + 2.0f, 0.0f, g / 2.0f);
    view.m_balance = balance->addComponent<BVVRouletteBalance>();
    view.m_balance->m_txtBalance = Kit::label(value, Style::textSmall);
    view.m_balance->m_txtBalance->setOverflow(Platform::BVLabel::Overflow::Shrink);
    // The limits button: the least and the largest stake, a press shows the limits' table.
    auto minMax = Kit::part(panels, "MinMax");
    auto press = Kit::button(minMax, Kit::ButtonKind::Secondary);
    view.m_minMax = minMax->addComponent<BVVRouletteMinMax>();
    int32_t row = 0;
    for (const char* key : {"roulette.game.limits_min", "roulette.game.limits_max"}) {
        auto line = Kit::part(minMax, row == 0 ? "Min" : "Max");
        (row == 0 ? Kit::topBand : Kit::bottomBand)(line, Style::touchMin / 2.0f - 2.0f, 2.0f, g / 2.0f);
        auto name = Casino::panelText(line, "Caption", Style::textMin, A::MiddleLeft);
        name->setText(view.localizable(key));
        name->node()->transform().setAnchors({0.0f, 0.0f}, {0.35f, 1.0f});
        auto amount = Casino::panelText(line, "Value", Style::textMin, A::MiddleRight);
        amount->node()->transform().setAnchors({0.35f, 0.0f}, {1.0f, 1.0f});
        (row == 0 ? view.m_minMax->m_min : view.m_minMax->m_max) = amount;
        ++row;
    }
    std::weak_ptr<BVVRouletteMinMax> mm = view.m_minMax;
    press->onClick.add([mm] {
        if (auto m = mm.lock())
            m->onClick();
    });
    // The limits' table, over the table's middle until pressed again.
    auto table = Kit::part(root, "MinMaxTable");
    Kit::place(table, {0.5f, 0.5f}, {300.0f, 6.0f * 20.0f + 2.0f * g});
    Kit::backdrop(table, Style::surface)->setRaycastTarget(false);
    auto rows = Kit::part(table, "Rows");
    Kit::fill(rows, g, g, g, g);
    view.m_minMaxTable = table->addComponent<BVVRouletteMinMaxTable>();
    auto column = [&](const char* name, float left, float right, A align) {
        auto part = Kit::part(rows, name);
        Kit::fill(part, left, 0.0f, right, 0.0f);
        auto l = Kit::label(part, Style::textSmall);
        l->setAlignment(align);
        l->setOverflow(Platform::BVLabel::Overflow::Shrink);
        l->setRaycastTarget(false);
        return l;
    };
    const float w = 300.0f - 2.0f * g;
    view.m_minMaxTable->m_captions = column("Captions", 0.0f, w * 0.45f, A::MiddleLeft);
    view.m_minMaxTable->m_min = column("Min", w * 0.55f, w * 0.25f, A::MiddleRight);
    view.m_minMaxTable->m_max = column("Max", w * 0.78f, 0.0f, A::MiddleRight);
    view.m_minMax->m_minMaxTable = view.m_minMaxTable;
    // Hidden from the start: shown until the table's entry, it flashed over the table.
    view.m_minMaxTable->hide();
    // The bet timer: the strip grows over its track as the betting time runs out.
    auto timer = Kit::part(panels, "Timer");
    view.m_timer = timer->addComponent<BVVRouletteTimer>();
    auto track = Kit::part(timer, "Track");
    Kit::backdrop(track, Style::bar)->setRaycastTarget(false);
    auto strip = Kit::part(timer, "Strip");
    Kit::backdrop(strip, Style::gold)->setRaycastTarget(false);
    view.m_timer->m_strip = strip;
    view.m_timer->m_placer = track;
    int32_t i = 0;
    for (auto* label : {&view.m_timer->m_text1, &view.m_timer->m_text2, &view.m_timer->m_text3})
        *label = Casino::panelText(timer, "Text" + std::to_string(++i), Style::textMin, A::MiddleRight);
}

BVNodePtr buildView()
{
    BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVRoulette>(BVVRoulette::templateName, &n);
    Casino::casinoSeats(*view);
    auto layer = view->m_gameLayer;
    if (!layer)
        return n;
    auto c = Kit::part(layer, "Roulette");
    view->m_content = c;
    // The table's scene, seen through a camera: the wheel, the result and the history, the board
    // with its chips and the house's tray. The controls and panels stand over it, unmoved.
    auto tableNode = Kit::part(c, "Table");
    // The world shows only inside the view in use: the spinning view's room is clear of the controls.
    auto clip = Kit::part(tableNode, "Clip");
    Kit::fill(clip);
    clip->addComponent<Platform::BVRectMask>();
    auto world = Kit::part(clip, "World");
    view->m_world = world;
    view->m_worldGroup = world->addComponent<Platform::BVCanvasGroup>();
    // Two camera sets, each a betting view of the whole table and a spinning view of the wheel.
    auto camerasNode = Kit::part(tableNode, "Cameras");
    Kit::fill(camerasNode);
    auto cameraSet = [&](const char* name) {
        auto set = Kit::part(camerasNode, name);
        Kit::fill(set);
        for (const char* shot : {"BetView", "SpinView"}) {
            auto cam = Kit::part(set, shot);
            Kit::fill(cam);
            auto camera = cam->addComponent<Platform::BVCamera2D>();
            camera->world = world;
            camera->clip = clip;
            cam->setActive(std::string(shot) == "BetView");
        }
        return set;
    };
    view->m_cameraManager = camerasNode->addComponent<Casino::CameraManager>();
    view->m_cameraManager->desktopCameras = cameraSet("Desktop");
    view->m_cameraManager->mobileCameras = cameraSet("Mobile");

    // The wheel: a disc, the pockets on a ring, the ball.
    auto wheelNode = Kit::part(world, "Wheel");
    Kit::image(wheelNode, "roulette_wheel")->setRaycastTarget(false);
    auto wheel = wheelNode->addComponent<BVVRouletteWheel>();
    for (int32_t j = 0; j < 37; ++j) {
        const int32_t number = Spins::placesReverse[static_cast<size_t>(j)];
        auto p = Kit::part(wheelNode, "Pocket" + std::to_string(number));
        Kit::place(p, {0.5f, 0.5f}, {8.0f, 8.0f});
        Kit::backdrop(p, number == 0 ? kGreen : isRed(number) ? kRed : kBlack)->setRaycastTarget(false);
        wheel->m_pockets.push_back(p);
    }
    auto ball = Kit::part(wheelNode, "Ball");
    Kit::place(ball, {0.5f, 0.5f}, {8.0f, 8.0f});
    Kit::image(ball, "roulette_ball")->setRaycastTarget(false);
    wheel->m_ballNode = ball;
    view->m_wheel = wheel;
    view->m_casino = Kit::part(world, "Casino");

    // The table's sound manager, its clips by name; the wheel, the board and the result play them.
    auto audio = Kit::part(c, "AudioManager")->addComponent<Casino::RouletteAudioManager>();
    audio->m_chip = Platform::BVAudioClip::make("roulette_chip");
    audio->m_collect = Platform::BVAudioClip::make("roulette_collect");
    audio->m_pressBut = Platform::BVAudioClip::make("roulette_press");
    audio->m_win = Platform::BVAudioClip::make("roulette_win");
    audio->m_ballRolling = Platform::BVAudioClip::make("roulette_ball_rolling");
    audio->m_ballStopping = Platform::BVAudioClip::make("roulette_ball_stopping");
    audio->m_audioSource = Platform::makeAudioSource();
    audio->m_audioSourceLoop = Platform::makeAudioSource();

    // The result and the history's three columns.
    auto result = Kit::part(world, "Result");
    auto resultLabel = Kit::label(result, Style::textHeading);
    resultLabel->setAlignment(Platform::BVLabel::Alignment::MiddleCenter);
    auto history = Kit::part(world, "History");
    auto ws = history->addComponent<BVVRouletteWinSequence>();
    ws->m_resultText = resultLabel;
    for (const char* name : {"Red", "Black", "Zero"}) {
        auto col = Kit::part(history, name);
        auto l = Kit::label(col, Style::textSmall);
        l->setAlignment(Platform::BVLabel::Alignment::LowerCenter);
        (std::string(name) == "Red" ? ws->m_redHistoryText : std::string(name) == "Black" ? ws->m_blackHistoryText
                                                                                          : ws->m_zeroHistoryText) = l;
    }
    wheel->m_winSequence = ws;
    view->m_winSequence = ws;

    // The board.
    auto board = Kit::part(world, "Board");
    view->m_board = board;
    for (const auto& cell : cells()) {
        auto cn = Kit::part(board, "Cell" + std::to_string(cell.id));
        Kit::backdrop(cn, colourOf(cell));
        auto button = cn->addComponent<Platform::BVButton>();
        auto space = cn->addComponent<BVVRouletteBetSpace>();
        space->m_id = cell.id;
        space->m_button = button;
        // The highlight under the pointer, over the cell's colour and under its word.
        auto hover = Kit::part(cn, "Hover");
        Kit::fill(hover, 2.0f, 2.0f, 2.0f, 2.0f);
        Kit::backdrop(hover, {Style::gold.r, Style::gold.g, Style::gold.b, 0.45f})->setRaycastTarget(false);
        hover->setActive(false);
        space->m_hover = hover;
        std::weak_ptr<BVVRouletteBetSpace> weak = space;
        button->onClick.add([weak] {
            if (auto s = weak.lock())
                s->click();
        });
        auto t = Kit::part(cn, "Text");
        Kit::fill(t);
        auto l = Kit::label(t, Style::textSmall);
        l->setAlignment(Platform::BVLabel::Alignment::MiddleCenter);
        l->setOverflow(Platform::BVLabel::Overflow::Shrink);
        l->setText(cell.id >= 2 && cell.id <= 37 ? std::to_string(cell.id - 1) : cell.word);
        l->setRaycastTarget(false);
        view->m_spaces[cell.id] = space;
    }

    // The chip selector: five chips and the delete mode.
    auto coins = Kit::part(c, "Coins");
    for (int32_t i = 1; i <= 6; ++i) {
        const bool del = i == 6;
        auto cell = Casino::chipCell(coins, del ? std::string("Del") : "Coin" + std::to_string(i), del ? 0 : i);
        auto mark = cell.mark;
        auto button = cell.node->addComponent<Platform::BVButton>();
        auto l = cell.label;
        if (del) {
            view->m_delLabel = l;
            view->m_delButton = button;
            view->m_delMark = mark;
        } else {
            view->m_coins.push_back(button);
            view->m_coinMarks.push_back(mark);
        }
    }

    // Repeat, clear, spin; the band for the status panels and the bet timer.
    auto buttons = Kit::part(c, "Buttons");
    auto bar = buttons->addComponent<BVVRouletteButtons>();
    bar->m_repeat = gameButton(buttons, "Repeat", "Repeat", Kit::ButtonKind::Secondary);
    bar->m_clear = gameButton(buttons, "Clear", "Clear", Kit::ButtonKind::Secondary);
    bar->m_spin = gameButton(buttons, "Spin", "Spin", Kit::ButtonKind::Primary);
    view->m_buttons = bar;
    view->m_panels = Kit::part(c, "Panels");
    buildPanels(*view, n, view->m_panels);
    view->m_placerMy = Kit::part(c, "PlacerMy");
    // The roulette's module as the table ships it: its lights.
    view->m_commonModule = Kit::part(n, "RouletteCommon")->addComponent<BVRouletteCommonModule>();
    view->m_commonModule->useShipped();

    // Over everything: the chips in flight and the tip.
    auto flights = Kit::part(n, "Flights");
    Kit::fill(flights);
    view->m_flightLayer = flights;
    auto tip = Kit::part(n, "Tip");
    Kit::place(tip, {0.5f, 0.5f}, {280.0f, Style::buttonHeight});
    Kit::backdrop(tip, Style::bar)->setRaycastTarget(false);
    auto tipText = Kit::part(tip, "Text");
    Kit::fill(tipText, Style::gap, 0.0f, Style::gap, 0.0f);
    view->m_tip = Kit::label(tipText, Style::textBody);
    view->m_tip->setAlignment(Platform::BVLabel::Alignment::MiddleCenter);
    view->m_tip->setOverflow(Platform::BVLabel::Overflow::Shrink);
    tip->setActive(false);
    view->m_tipNode = tip;

    // Upright the seats keep their size around the table; sideways the others go along the top.
    BVVGameTemplates::wideWhenShort(n, 700.0f, arrange);
    return n;
}

BVVector2 centreOf(const BVNodePtr& n)
{
    if (!n)
        return {0.0f, 0.0f};
    const auto r = n->worldRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

} // namespace

Platform::BVTemplatePtr BVVRoulette::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

// ---- Engine timing

void BVVRoulette::takeOverTiming()
{
    m_lobbyTiming.take();
    auto time = Platform::BVEngineTime::current();
    time->setTimeScale(kTimeScale);
    time->setFixedDeltaTime(kFixedDeltaTime);
    time->setTargetFrameRate(kTargetFrameRate);
}

void BVVRoulette::giveBackTiming() { m_lobbyTiming.giveBack(); }

void BVVRoulette::onShowGame() { takeOverTiming(); }

void BVVRoulette::onHideGame() { giveBackTiming(); }

// ---- Entering and leaving

void BVVRoulette::onEnter()
{
    takeOverTiming();
    auto m = std::dynamic_pointer_cast<BVMRoulette>(model());
    if (!m) {
        logErr("roulette: the table view has no roulette model");
        return;
    }
    if (m_entered)
        return;
    m_entered = true;
    m_roulette = m;
    // The panels, then the buttons; the limits' table stays hidden until asked for.
    for (auto w : std::initializer_list<std::shared_ptr<Views::BVVObject>>{m_info, m_timer, m_minMax, m_minMaxTable})
        if (w && !w->isCreate())
            w->create(m);
    if (m_minMaxTable)
        m_minMaxTable->hide();
    if (m_buttons) {
        m_buttons->m_view = this;
        m_buttons->create(m);
    }
    if (m_balance && !m_balance->isCreate())
        m_balance->create();
    // The chips' values, and the third chip chosen.
    if (m->m_desc)
        for (size_t i = 0; i < m_coins.size(); ++i) {
            auto* coin = m->m_desc->coin(static_cast<int32_t>(i) + 1);
            auto n = m_coins[i]->node();
            if (auto l = n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr)
                l->setText(coin ? Common::BVCommon::moneyFormattedPokerShort(m->unitsToCents(coin->m_price) / 100)
                                : std::string());
            m_coins[i]->onClick.clear();
            const int32_t id = static_cast<int32_t>(i) + 1;
            Views::BVVObject* self = this;
            std::weak_ptr<Platform::BVNode> viewNode = node();
            m_coins[i]->onClick.add([self, viewNode, id] {
                if (viewNode.lock())
                    static_cast<BVVRoulette*>(self)->onCoin(id);
            });
        }
    if (m_delLabel)
        m_delLabel->setText(localizable("roulette.game.chip_del"));
    if (m_delButton) {
        m_delButton->onClick.clear();
        std::weak_ptr<Platform::BVNode> viewNode = node();
        Views::BVVObject* self = this;
        m_delButton->onClick.add([self, viewNode] {
            if (viewNode.lock())
                static_cast<BVVRoulette*>(self)->onDelMode();
        });
    }
    onCoin(3);
    for (const auto& cell : cells())
        if (*cell.key)
            if (auto cn = m_board ? m_board->find("Cell" + std::to_string(cell.id) + "/Text") : nullptr)
                if (auto l = cn->component<Platform::BVLabel>())
                    l->setText(localizable(cell.key, cell.word));
    // Spaces higher on the screen first.
    std::vector<std::pair<double, int32_t>> keys;
    for (const auto& [id, space] : m_spaces) {
        auto sn = space->node();
        const double y = sn ? sn->worldRect().y : std::numeric_limits<double>::infinity();
        keys.push_back({std::isfinite(y) ? id + 1000.0 * std::floor(y) : id, id});
    }
    std::sort(keys.begin(), keys.end());
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        m_spaces[it->second]->create(this, m);
    seatChips(m);
    placeLights();
    eventSend(BVER::eBalanceGameStart);
    eventSign(BVER::eStakeAddMy, &BVVRoulette::onStakeAddMy);
    eventSign(BVER::eStakeAddOther, &BVVRoulette::onStakeAddOther);
    eventSign(BVER::eWheelStop, &BVVRoulette::onWheelStop);
}

void BVVRoulette::seatChips(const std::shared_ptr<BVMRoulette>& m)
{
    for (const auto& [id, seat] : m_places) {
        auto sm = seat ? seat->model() : nullptr;
        auto badge = seat && seat->node() ? seat->node()->find("Badge") : nullptr;
        if (!sm || !badge || sm->id() < 1)
            continue;
        auto chip = badge->find("SeatChip");
        if (!chip) {
            // At the badge's upper right corner, clear of the avatar and the nick.
            chip = Kit::part(badge, "SeatChip");
            Kit::place(chip, {1.0f, 1.0f}, {kSeatChip, kSeatChip}, {-Style::gap / 2.0f, -Style::gap / 2.0f});
            const int32_t colour = (sm->id() - 1) % 4 + 1;
            Kit::image(chip, "roulette_chip_seat_" + std::to_string(colour))->setRaycastTarget(false);
            auto place = chip->addComponent<BVVRoulettePlace>();
            place->m_chipForDefineColor = chip;
            auto t = Kit::part(chip, "Text");
            Kit::fill(t, 3.0f, 0.0f, 3.0f, 0.0f);
            place->m_txt = Kit::label(t, Style::textMin);
            place->m_txt->setAlignment(Platform::BVLabel::Alignment::MiddleCenter);
            place->m_txt->setOverflow(Platform::BVLabel::Overflow::Shrink);
            place->m_txt->setRaycastTarget(false);
            chip->setActive(false);
        }
        if (auto place = chip->component<BVVRoulettePlace>()) {
            place->m_seat = seat;
            if (!place->isCreate())
                place->create(m);
            else
                place->updateBetOnChip();
        }
    }
}

void BVVRoulette::onEnterAsWatcher()
{
    onEnter();
    if (m_info)
        m_info->clearAndHide();
}

void BVVRoulette::onDestroy()
{
    if (m_entered) {
        eventSend(BVER::eBalanceGameEnd);
        eventUnsign(BVER::eStakeAddMy, &BVVRoulette::onStakeAddMy);
        eventUnsign(BVER::eStakeAddOther, &BVVRoulette::onStakeAddOther);
        eventUnsign(BVER::eWheelStop, &BVVRoulette::onWheelStop);
        for (auto& [id, space] : m_spaces)
            space->onRetire();
        for (auto w : std::initializer_list<std::shared_ptr<Views::BVVObject>>{m_timer, m_info, m_buttons, m_balance,
                                                                                m_minMax, m_minMaxTable})
            if (w && w->isCreate())
                w->retire(false);
        for (const auto& [id, seat] : m_places)
            if (auto chip = seat && seat->node() ? seat->node()->find("Badge/SeatChip") : nullptr)
                if (auto place = chip->component<BVVRoulettePlace>(); place && place->isCreate())
                    place->retire(false);
        removeLights();
        m_entered = false;
    }
    giveBackTiming();
}

void BVVRoulette::placeLights()
{
    if (m_commonModule && !BVRouletteCommonModule::current())
        m_commonModule->load();
    const bool pc = Casino::BVCasinoHost::current().pc();
    // Each light glows behind the part it lights, so that nothing of the part is covered.
    auto place = [](const Platform::BVTemplatePtr& t, const BVNodePtr& at, float intensity) {
        auto n = t && at ? t->build() : nullptr;
        auto light = n ? n->component<BVVRouletteLight>() : nullptr;
        if (!light)
            return std::shared_ptr<BVVRouletteLight>();
        n->setParent(at);
        n->setSiblingIndex(0);
        Kit::fill(n);
        light->setIntensity(intensity);
        return light;
    };
    m_directionLight = place(BVRouletteCommonModule::directionLight(), m_content, pc ? kDirectionPc : kDirection);
    m_wheelLight = place(BVRouletteCommonModule::wheelLight(), m_wheel ? m_wheel->node() : nullptr, kWheel);
    m_chipSelectorLight = place(BVRouletteCommonModule::chipSelectorLight(), m_content ? m_content->find("Coins") : nullptr,
                                pc ? kChipsPc : kChips);
    // What each lights: the board's cells, the wheel's disc, pockets and ball, the chips' faces.
    if (m_directionLight)
        for (const auto& [id, space] : m_spaces)
            if (auto n = space->node())
                m_directionLight->lights(n->component<Platform::BVImageGraphic>());
    if (auto wheel = m_wheelLight && m_wheel ? m_wheel->node() : nullptr) {
        m_wheelLight->lights(wheel->component<Platform::BVImageGraphic>());
        for (const auto& p : m_wheel->m_pockets)
            if (p)
                m_wheelLight->lights(p->component<Platform::BVImageGraphic>());
        if (m_wheel->m_ballNode)
            m_wheelLight->lights(m_wheel->m_ballNode->component<Platform::BVImageGraphic>());
    }
    if (m_chipSelectorLight)
        for (const auto& coin : m_coins)
            if (auto face = coin && coin->node() ? coin->node()->find("Face") : nullptr)
                m_chipSelectorLight->lights(face->component<Platform::BVImageGraphic>());
}

void BVVRoulette::removeLights()
{
    for (auto* light : {&m_directionLight, &m_wheelLight, &m_chipSelectorLight}) {
        if (*light) {
            (*light)->putOut();
            if (auto n = (*light)->node())
                n->setParent(nullptr);
        }
        light->reset();
    }
}

void BVVRoulette::sceneUpdate()
{
    BVVGame::sceneUpdate();
    if (m_worldGroup) {
        auto* cam = camera();
        auto shot = cam ? cam->node() : nullptr;
        const bool spinning = shot && shot->name() == "SpinView";
        m_worldGroup->blocksRaycasts = !spinning;
        cutLabels(spinning ? cam : nullptr);
    }
    controlsAble();
    if (m_tipNode && m_tipNode->activeSelf() &&
        Platform::BVEngineTime::current()->unscaledTime() >= m_tipUntil)
        m_tipNode->setActive(false);
}

void BVVRoulette::controlsAble()
{
    auto m = roulette();
    if (!m)
        return;
    bool staked = false;
    for (const auto& [id, space] : m_spaces)
        if (m->stakesMy(id) > 0) {
            staked = true;
            break;
        }
    // The board takes a stake only while bets are taken, and in the delete mode gives back only
    // a stake of mine; the delete mode needs one to give back. Drawn disabled otherwise.
    const bool del = m->m_isDelPosition;
    if (m_worldGroup)
        m_worldGroup->interactable = del ? staked && m->isActionDel(true) : m->isActionAdd(true);
    if (m_delButton && m_delButton->interactable() != (staked && m->isActionDel(true)))
        m_delButton->setInteractable(staked && m->isActionDel(true));
}

void BVVRoulette::cutLabels(Platform::BVCamera2D* spinning)
{
    // A text the spinning view cuts would read as half a word: it waits for the betting view.
    for (auto& weak : m_cutLabels)
        if (auto l = weak.lock())
            l->setEnabled(true);
    m_cutLabels.clear();
    if (!spinning || !m_world)
        return;
    const auto view = spinning->viewport();
    for (const auto& l : m_world->componentsInChildren<Platform::BVLabel>(false)) {
        auto n = l->node();
        const auto r = n ? n->worldRect() : Platform::BVRect{};
        if (r.x < view.x - 0.5f || r.y < view.y - 0.5f || r.x + r.width > view.x + view.width + 0.5f ||
            r.y + r.height > view.y + view.height + 0.5f) {
            l->setEnabled(false);
            m_cutLabels.push_back(l);
        }
    }
}

// ---- Events and controls

BVVRouletteBetSpace* BVVRoulette::space(int32_t id) const
{
    auto it = m_spaces.find(id);
    return it == m_spaces.end() ? nullptr : it->second.get();
}

void BVVRoulette::onStakeAddMy(const Common::BVEventPtr& event)
{
    auto v = event ? event->dataAs<BVRouletteValue>() : nullptr;
    if (auto* s = v ? space(static_cast<int32_t>(v->m_value)) : nullptr)
        s->addStakeForMyPlace();
}

void BVVRoulette::onStakeAddOther(const Common::BVEventPtr& event)
{
    auto v = event ? event->dataAs<BVRouletteValue>() : nullptr;
    if (auto* s = v ? space(static_cast<int32_t>(v->m_value)) : nullptr)
        s->addStakeForOtherPlace();
}

void BVVRoulette::onWheelStop(const Common::BVEventPtr&)
{
    // The spaces have taken their ranks: the next spin counts from the first again.
    m_countWinStack = 0;
    auto m = roulette();
    if (!m || !m->m_desc)
        return;
    if (auto* s = space(m->m_desc->positionIdForNumber(m->m_numberLastOnRoulette)); s && s->m_chipStack)
        s->m_chipStack->placeMaker();
}

void BVVRoulette::onCoin(int32_t id)
{
    auto m = roulette();
    if (!m)
        return;
    m->coinIdSet(id);
    for (size_t i = 0; i < m_coinMarks.size(); ++i)
        m_coinMarks[i]->setActive(static_cast<int32_t>(i) + 1 == id);
    if (m_delMark)
        m_delMark->setActive(false);
}

void BVVRoulette::onDelMode()
{
    auto m = roulette();
    if (!m)
        return;
    m->m_isDelPosition = true;
    for (auto& mark : m_coinMarks)
        mark->setActive(false);
    if (m_delMark)
        m_delMark->setActive(true);
}

void BVVRoulette::showTip(const std::string& text)
{
    logMsg("roulette tip: " + text);
    if (!m_tip || !m_tipNode)
        return;
    m_tip->setText(text);
    m_tipNode->setActive(true);
    m_tipUntil = Platform::BVEngineTime::current()->unscaledTime() + kTipSeconds;
}

Platform::BVCamera2D* BVVRoulette::camera() const
{
    auto set = m_cameraManager ? m_cameraManager->cameras.lock() : nullptr;
    if (!set)
        return nullptr;
    for (const auto& shot : set->children())
        if (shot->activeSelf())
            if (auto cam = shot->component<Platform::BVCamera2D>())
                return cam.get();
    return nullptr;
}

std::optional<BVVector2> BVVRoulette::screenPointOf(const BVNodePtr& n) const
{
    auto* cam = camera();
    if (!cam || !n)
        return std::nullopt;
    return cam->worldToScreenPoint(cam->worldPointOf(n));
}

namespace {
// The board's cell of a number: its bet space is the number's straight-up position.
BVNodePtr numberCell(const BVNodePtr& board, int32_t number)
{
    return board ? board->find("Cell" + std::to_string(number + 1)) : nullptr;
}
} // namespace

float BVVRoulette::widthTableCellInScreenPixels() const
{
    const auto p3 = screenPointOf(numberCell(m_board, 3));
    const auto p6 = screenPointOf(numberCell(m_board, 6));
    const float x3 = p3 ? p3->x : 0.0f;
    return p6 ? p6->x - x3 : 50.0f - x3;
}

float BVVRoulette::heightTableCellInScreenPixels() const
{
    const auto p5 = screenPointOf(numberCell(m_board, 5));
    const auto p6 = screenPointOf(numberCell(m_board, 6));
    const float y5 = p5 ? p5->y : 0.0f;
    return p6 ? p6->y - y5 : -y5;
}

BVVector2 BVVRoulette::placerMyWorld() const { return centreOf(m_placerMy); }

BVVector2 BVVRoulette::casinoWorld() const { return centreOf(m_casino); }

std::optional<BVVector2> BVVRoulette::seatWorld(int32_t seatId) const
{
    for (const auto& [id, seat] : m_places)
        if (auto sm = seat ? seat->model() : nullptr; sm && sm->id() == seatId && seat->node())
            return centreOf(seat->node());
    return std::nullopt;
}

// ---- Buttons

void BVVRouletteButtons::onCreate()
{
    m_model = std::dynamic_pointer_cast<BVMRoulette>(context());
    if (auto m = m_model.lock())
        m_desc = m->m_desc;
    auto text = [this](const std::shared_ptr<Casino::BVGameButton>& b, const char* key, const char* fallback) {
        if (auto n = b ? b->node() : nullptr)
            if (auto l = n->componentInChildren<Platform::BVLabel>(true))
                l->setText(localizable(key, fallback));
    };
    text(m_repeat, "roulette.game.btn_repeat", "Repeat");
    text(m_clear, "roulette.game.btn_cancel", "Clear");
    text(m_spin, "roulette.game.btn_spin", "Spin");
    std::weak_ptr<BVVRouletteButtons> self = Casino::sharedOf(this);
    auto bind = [self](const std::shared_ptr<Casino::BVGameButton>& b, void (BVVRouletteButtons::*fn)()) {
        if (!b || !b->m_btn)
            return;
        b->m_btn->onClick.clear();
        b->m_btn->onClick.add([self, fn] {
            if (auto s = self.lock())
                ((*s).*fn)();
        });
    };
    for (auto& b : {m_repeat, m_clear, m_spin})
        if (b && !b->m_btn)
            b->m_btn = b->node()->component<Platform::BVButton>();
    bind(m_repeat, &BVVRouletteButtons::repeatBets);
    bind(m_clear, &BVVRouletteButtons::clearAllBets);
    bind(m_spin, &BVVRouletteButtons::Spin);
    for (auto& b : {m_repeat, m_clear, m_spin})
        if (b)
            b->enable(false, true);
    eventSign(BVER::eTurnOfferMy, &BVVRouletteButtons::onTurnOfferMy);
    eventSign(BVER::eChangeState, &BVVRouletteButtons::onChangeState);
    eventSign(BVER::eShowWinEnd, &BVVRouletteButtons::onShowWinEnd);
}

void BVVRouletteButtons::onRetire()
{
    eventUnsign(BVER::eTurnOfferMy, &BVVRouletteButtons::onTurnOfferMy);
    eventUnsign(BVER::eChangeState, &BVVRouletteButtons::onChangeState);
    eventUnsign(BVER::eShowWinEnd, &BVVRouletteButtons::onShowWinEnd);
}

BVMRoulettePlace* BVVRouletteButtons::mySeat() const
{
    auto m = m_model.lock();
    auto my = m ? m->placeMy() : nullptr;
    auto* seat = dynamic_cast<BVMRoulettePlace*>(my.get());
    return seat && seat->id() >= 1 ? seat : nullptr;
}

void BVVRouletteButtons::onTurnOfferMy(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    auto* me = mySeat();
    if (!m || !me)
        return;
    const int32_t bet = me->m_bet;
    if (m_repeat)
        m_repeat->enable(bet == 0 && m->isActionAdd(true) && !m->m_lastStakes.empty(), true);
    const bool open = m->m_state == BVMRoulette::BVRouletteStateBetStart || m->m_state == BVMRoulette::BVRouletteStateNone;
    if (open && bet > 0) {
        if (m->isActionDelAll(true) && m_clear)
            m_clear->enable(true, true);
        if (m->isActionSpin(true) && m_spin)
            m_spin->enable(true, true);
    } else {
        for (auto& b : {m_clear, m_spin})
            if (b)
                b->enable(false, true);
    }
}

void BVVRouletteButtons::onChangeState(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    if (!m || !mySeat() || m->m_state != BVMRoulette::BVRouletteStateBetStop)
        return;
    for (auto& b : {m_repeat, m_clear, m_spin})
        if (b)
            b->enable(false, true);
}

void BVVRouletteButtons::onShowWinEnd(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    auto* me = mySeat();
    if (!m || !me || !m_repeat)
        return;
    m_repeat->enable(me->m_bet == 0 && m->isActionAdd(false) && !m->m_lastStakes.empty(), true);
}

void BVVRouletteButtons::send(const std::string& action, const std::string& stakes)
{
    auto* me = mySeat();
    if (!me)
        return;
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", me->id());
    turn->attrAdd("action", action);
    if (!stakes.empty())
        turn->attrAdd("stakes", stakes);
    eventSend(BVER::eTurnSend, turn);
}

void BVVRouletteButtons::Spin()
{
    if (!mySeat() || (m_spin && !m_spin->isEnable()))
        return;
    if (m_spin)
        m_spin->enable(false, true);
    send("spin");
}

void BVVRouletteButtons::clearAllBets()
{
    if (!mySeat() || (m_clear && !m_clear->isEnable()))
        return;
    if (m_clear)
        m_clear->enable(false, true);
    send("del_all");
}

void BVVRouletteButtons::repeatBets()
{
    auto m = m_model.lock();
    if (!m || !mySeat() || m->m_lastStakes.empty() || (m_repeat && !m_repeat->isEnable()))
        return;
    if (IBVGameHost::current()->balance() < m->unitsToCents(m->m_lastStakesInCoins)) {
        if (m_view)
            m_view->showTip(localizable("roulette.game.tip_no_money", "Not enough money"));
        return;
    }
    send("add", m->m_lastStakes);
    if (m_repeat)
        m_repeat->enable(false, true);
}

} // namespace BV::Game::Roulette
