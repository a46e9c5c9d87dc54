/*
 * Builds the Triplets bonus window and takes one bonus from its start event to its end event.
 * onBonusStart shows the popup, onClickStart sends the start step, and the answer makes m_game and
 * starts a one-second timer. While that runs, eModelTriplet events refresh the score from m_game.
 * When the time is up, onTimer sends the moves; the answer to them shows the result, and bonusExit
 * reports the win through eBonusEnd. m_game stays after the bonus ends and is replaced by the next
 * start, so moves and score can still be read once the field is cleared.
 */
#include "game/slots/bonus/triplets/BVWTriplets.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/triplets/BVMCachedColors.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots::Triplets {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr float kHud = Style::touchMin + Style::gap;
constexpr float kChipHeight = 32.0f;
// build() reserves this height for the Wins band and fit() subtracts it from the view, so both
// must go on using the same value.
constexpr float kWinsBand = kChipHeight * 2 + Style::gap * 3;
} // namespace

std::shared_ptr<BVWTriplets> BVWTriplets::build(const Platform::BVNodePtr& parent)
{
    auto n = parent->addChild("BonusTriplets");
    auto w = n->addComponent<BVWTriplets>();
    buildBackdrop(*w, n);

    // The field hangs from the top under the score band; the cells are laid from a template
    // one column and one row apart.
    // The field moves inside a window between the bands; what scrolled out is clipped.
    auto board = n->addChild("Board");
    Kit::fill(board, 0.0f, kWinsBand, 0.0f, kHud);
    board->addComponent<Platform::BVRectMask>();
    auto field = board->addChild("Field");
    field->transform().setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    field->transform().setPivot({0.5f, 1.0f});
    field->transform().setSizeDelta({8 * 60.0f, 18 * 60.0f});
    field->transform().setAnchoredPosition({0.0f, 0.0f});
    w->m_field = field->addComponent<BVVTripletsField>();
    auto cell = BVVTripletsCell::build(field, "CellTemplate");
    const float columns = 8.0f, rows = 18.0f;
    // The anchors are fractions of the field, here its top left cell, so cells follow when fit()
    // resizes the field and need no new layout.
    cell->node()->transform().setAnchors({0.0f, 1.0f - 1.0f / rows}, {1.0f / columns, 1.0f});
    cell->node()->transform().setSizeDelta({0.0f, 0.0f});
    w->m_field->m_cell = cell->node();
    w->m_field->m_cellBetweenX = 1.0f / columns;
    w->m_field->m_cellBetweenY = 1.0f / rows;

    // Drawn over the scrolling field: the score and timer above, the wins per colour below.
    auto hud = n->addChild("Hud");
    Kit::topBand(hud, kHud);
    Kit::backdrop(hud, Style::surface);
    auto score = hud->addChild("Score");
    score->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    score->transform().setSizeDelta({-Style::padding * 2, 0.0f});
    w->m_txtScores = Kit::label(score, Style::textTitle, Style::gold);
    auto timer = hud->addChild("Timer");
    timer->transform().setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    timer->transform().setSizeDelta({-Style::padding * 2, 0.0f});
    w->m_txtTimer = Kit::label(timer, Style::textTitle);

    auto wins = n->addChild("Wins");
    Kit::bottomBand(wins, kWinsBand);
    Kit::backdrop(wins, Style::surface);
    auto chips = wins->addChild("Chips");
    Kit::fill(chips, Style::padding, Style::gap, Style::padding, Style::gap);
    // Five a row in two rows, sharing the width.
    for (int32_t k = 1; k <= 10; ++k) {
        auto chip = chips->addChild("Win" + std::to_string(k));
        // Chips fill from the left, upper row first: k = 7 gives column 1, row 1, so the anchors
        // run from 0.2 to 0.4 across and from 0 to 0.5 up.
        const float column = static_cast<float>((k - 1) % 5), row = static_cast<float>((k - 1) / 5);
        chip->transform().setAnchors({column / 5.0f, 1.0f - (row + 1.0f) / 2.0f}, {(column + 1.0f) / 5.0f, 1.0f - row / 2.0f});
        chip->transform().setSizeDelta({-Style::gap, -Style::gap});
        Kit::backdrop(chip, Style::background);
        auto swatch = chip->addChild("Swatch");
        swatch->transform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        swatch->transform().setPivot({0.0f, 0.5f});
        swatch->transform().setSizeDelta({16.0f, 16.0f});
        swatch->transform().setAnchoredPosition({4.0f, 0.0f});
        Kit::image(swatch, Style::Sprite::plain, BVVTripletsCell::tint(k))->setRaycastTarget(false);
        auto text = chip->addChild("Text");
        Kit::fill(text, 24.0f, 0.0f, 4.0f, 0.0f);
        // Pushed in colour order, so m_txtWins[k - 1] belongs to colour k; onBonusStart relies on
        // this when it matches texts to factors.
        w->m_txtWins.push_back(Kit::label(text, Style::textBody));
    }

    auto popup = n->addChild("Popup");
    Kit::place(popup, {0.5f, 0.5f}, {320.0f, 220.0f});
    Kit::backdrop(popup, Style::surface);
    auto info = popup->addChild("Info");
    Kit::fill(info, Style::padding, Style::touchMin + Style::padding * 2, Style::padding, Style::padding);
    w->m_txtInfo = Kit::label(info, Style::textBody, Style::text, Platform::BVLabel::Alignment::MiddleCenter,
                              Platform::BVLabel::Overflow::Wrap);
    auto start = popup->addChild("Start");
    Kit::place(start, {0.5f, 0.0f}, {160.0f, Style::touchMin}, {0.0f, Style::padding});
    w->m_btnStart = Kit::button(start, Kit::ButtonKind::Primary);
    auto startLabel = start->addChild("Label");
    Kit::fill(startLabel);
    Kit::label(startLabel, Style::textBody)->setText(w->localizable("slots.triplets.start", "Start"));
    w->m_popup = popup;
    n->setActive(false);
    return w;
}

void BVWTriplets::onCreate()
{
    BVVSlotBonusBase::onCreate();
    if (m_field && !m_field->isCreate())
        m_field->create();
    if (m_txtScores)
        m_txtScores->setText("");
    for (auto& t : m_txtWins)
        if (t)
            t->setText("");
    m_modelData = Common::BVData::bvDataFromString(BVMTripletsModel::BUILT_IN_RECORD);
    auto token = this->token();
    // The handler holds a raw this, so it tests the token first and does nothing once the token
    // has expired.
    if (m_btnStart)
        m_btnStart->onClick.add([token, this] {
            if (!token.expired())
                onClickStart();
        });
    eventSign(BVES::eBonusStart, &BVWTriplets::onBonusStart);
    eventSign(BVES::eModelTriplet, &BVWTriplets::onModelTriplet);
    hide();
}

void BVWTriplets::onRetire()
{
    if (m_game)
        m_game->clear();
    if (m_field)
        m_field->clear();
    eventUnsign(BVES::eBonusStart, &BVWTriplets::onBonusStart);
    eventUnsign(BVES::eModelTriplet, &BVWTriplets::onModelTriplet);
    BVVSlotBonusBase::onRetire();
}

// The running game's own time wins; before the first game the built-in record's "time" is used,
// and 0 when there is no record.
int32_t BVWTriplets::gameTime() const
{
    if (m_game)
        return m_game->time();
    return m_modelData ? m_modelData->attrInt("time") : 0;
}

void BVWTriplets::timerText()
{
    if (m_txtTimer)
        m_txtTimer->setText(std::to_string(m_time) + "/" + std::to_string(gameTime()));
}

// Goes on only when the event carries this bonus's id, so starts meant for other bonuses on the
// same bus are ignored.
void BVWTriplets::onBonusStart(const Common::BVEventPtr& e)
{
    if (slotUnbox<int32_t>(e ? e->m_data : nullptr) != m_id || isRetire())
        return;
    opened();
    if (m_txtScores)
        m_txtScores->setText("0");
    const int64_t bet = m_model ? m_model->betCurrent() : 0;
    std::vector<double> factors;
    if (m_modelData)
        for (const auto& item : Common::BVCommon::stringToArray(m_modelData->attrStr("wins").value_or(""), ","))
            factors.push_back(Common::BVCommon::stringToDouble(item));
    // No more win texts than the record has wins.
    for (size_t k = 0; k < m_txtWins.size(); ++k)
        if (m_txtWins[k])
            m_txtWins[k]->setText(k < factors.size() ? BVMSlotUtil::points(factors[k] * static_cast<double>(bet), false)
                                                     : std::string());
    m_time = 0;
    timerText();
    if (m_popup)
        m_popup->setActive(true);
    if (m_btnStart) {
        // The last bonus left the button disabled by onClickStart and its node hidden by
        // onScriptTripletsEnd, so both are undone here.
        m_btnStart->node()->setActive(true);
        m_btnStart->setInteractable(true);
    }
    if (m_txtInfo)
        m_txtInfo->setText(localizable("slots.slots_z3ivazuru.bonus_info",
                                        "Tap three cells of one colour to make a triplet. Each triplet wins its "
                                        "colour's points. The field keeps moving: be quick!"));
    show();
    background(true);
}

void BVWTriplets::onClickStart()
{
    // Disabled before anything is sent, so a second tap cannot send the start step twice.
    if (m_btnStart)
        m_btnStart->setInteractable(false);
    // The returned body is used only for the log line; the answer that starts the game arrives
    // through the stepSend callback.
    auto body = m_model ? m_model->requestBonus(false, m_id, {{"step", "start"}}) : nullptr;
    logMsg("onBonusStart sendData=" + (body ? body->toString() : std::string()));
    stepSend({{"step", "start"}}, [this](const Common::BVDataPtr& a) { onScriptBonusStart(a); });
    if (m_popup)
        m_popup->setActive(false);
}

// Starts play from the script's answer. A null answer or one without a board does not stop the
// bonus: the model is then given an empty optional in place of the board.
void BVWTriplets::onScriptBonusStart(const Common::BVDataPtr& answer)
{
    logMsg("onScriptBonusStart=" + (answer ? answer->toString() : std::string("none")));
    auto info = infoOf(answer);
    std::optional<std::string> board;
    if (info)
        board = info->attrStr("board");
    if (!board)
        logErr("onScriptBonusStart: the answer has no board; the board is made here");
    if (m_model) {
        BVMCachedColors::m_logId() = m_model->logId();
        BVMCachedColors::m_userId() = m_model->m_userId;
    }
    if (m_game)
        m_game->clear();
    m_game = BVMTripletsModel::model(m_modelData, board);
    // The bet is set before the field receives the game, so no triplet can be made at an unset
    // bet.
    m_game->betSet(m_model ? m_model->betCurrent() : 0);
    if (m_field) {
        // Sizes the field and sets m_unit before initField uses the field.
        fit();
        m_field->initField(m_game);
    }
    m_time = 0;
    timerText();
    // Ticks once a second until onTimer cancels it under the same name, "timer".
    after("timer", 1.0, [this] { onTimer(); }, 0, 1.0);
}

// The score comes from m_game, not from the event; the event's cells only choose the sound, so a
// first cell of colour 3 plays "combination_3". Events are ignored while there is no game or the
// window is closed.
void BVWTriplets::onModelTriplet(const Common::BVEventPtr& e)
{
    if (!m_game || !isOpen())
        return;
    if (m_txtScores)
        m_txtScores->setText(BVMSlotUtil::points(m_game->score(), false));
    auto cells = e ? e->dataAs<BVTripletsCells>() : nullptr;
    if (cells && !cells->m_value.empty() && cells->m_value.front())
        sound("combination_" + std::to_string(cells->m_value.front()->color()));
}

void BVWTriplets::onTimer()
{
    ++m_time;
    timerText();
    const int32_t time = gameTime();
    // Tested for equality so that the warning sounds once: with a time of 30 it plays at 27 and
    // the round ends at 30.
    if (m_time == time - 3)
        sound("bonus_timeout");
    if (m_time < time)
        return;
    cancel("timer");
    // Only the field is cleared. m_game must keep its steps for the message below and its score
    // for the result.
    if (m_field)
        m_field->clear();
    const std::string moves = m_game ? m_game->stepsToString() : std::string();
    stepSend({{"step", "end"}, {"moves", moves}}, [this](const Common::BVDataPtr& a) { onScriptTripletsEnd(a); });
}

// The answer itself is not read; the state comes from the model's actionsFromServer(). Any state
// but "finish" shows a text instead of sending the turn, yet the result and the exit follow in
// both cases.
void BVWTriplets::onScriptTripletsEnd(const Common::BVDataPtr&)
{
    const std::string actions = m_model ? m_model->actionsFromServer() : std::string();
    if (actions == "finish") {
        if (m_model)
            m_model->sendTurnMakeAfterGame();
    } else
        eventSend(BVES::eShowTextInfo, slotBox<std::string>("Incorrect state. State = " + actions));
    const double score = m_game ? m_game->score() : 0.0;
    if (m_popup)
        m_popup->setActive(true);
    if (m_txtInfo)
        m_txtInfo->setText("\n FEATURE WIN \n" + BVMSlotUtil::points(score, false) + " \n points");
    // The whole points are multiplied by 100 for the model: a score of 12.7 gives 12 and sets
    // 1200.
    if (m_model)
        m_model->bonusWinSet(resultWin() * 100);
    if (m_btnStart)
        m_btnStart->node()->setActive(false);
    sound("bonus_win");
    after("bonusExit", 3.0, [this] { bonusExit(); });
}

// Gives 0 for a missing game and for a score that is NaN, infinite, zero or negative, since
// casting a value out of range to an integer is undefined.
int64_t BVWTriplets::resultWin() const
{
    const double score = m_game ? m_game->score() : 0.0;
    if (!std::isfinite(score) || score <= 0.0)
        return 0;
    // The cap lies below 2^53, where a double still holds whole numbers exactly, and leaves room
    // in int64_t for the multiplication by 100 in onScriptTripletsEnd.
    return static_cast<int64_t>(std::floor(std::min(score, 9.0e15)));
}

void BVWTriplets::bonusExit()
{
    hide();
    background(false);
    // Drops the timers still pending, so an exit before the time is up leaves no tick to run on a
    // closed window.
    cancelAll();
    closed();
    if (m_txtScores)
        m_txtScores->setText("");
    m_time = 0;
    timerText();
    // Sent last because the bus delivers synchronously: listeners run inside this call and find
    // the window already closed and reset. m_game is still there for resultWin().
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

void BVWTriplets::fit()
{
    auto n = node();
    auto fieldNode = m_field ? m_field->node() : nullptr;
    if (!n || !fieldNode)
        return;
    const auto r = n->localRect();
    // Skips the work while the size has moved by less than half a unit. The stored size starts at
    // -1, so the first call always gets past this test.
    if (std::abs(r.width - m_fitWidth) < 0.5f && std::abs(r.height - m_fitHeight) < 0.5f)
        return;
    m_fitWidth = r.width;
    m_fitHeight = r.height;
    // Eight cells across the width and at least three rows in view, no larger than 96 and no
    // smaller than a finger.
    const float view = r.height - kHud - kWinsBand;
    // The smaller of the two shares is taken, then clamped: 120 by width and 110 by height give
    // 96. In a small window touchMin wins, and the field may then be larger than the view.
    // std::clamp needs touchMin to be no more than 96.
    const float cell = std::clamp(std::min((r.width - Style::padding * 2.0f) / 8.0f, view / 3.0f), Style::touchMin, 96.0f);
    fieldNode->transform().setSizeDelta({cell * 8.0f, cell * 18.0f});
    // Scale of the current cell against the design cell; it must change together with the field's
    // size.
    m_field->m_unit = cell / BVVTripletsField::kDesignCell;
}

// Refits after a change of window size; otherwise fit() returns early.
void BVWTriplets::sceneUpdate() { fit(); }

} // namespace BV::Game::Slots::Triplets
