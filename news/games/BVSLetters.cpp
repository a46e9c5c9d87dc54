/*
 * Drives the word game's view around a single repaint: a key press or a reply changes the board
 * held by m_play, and refresh() then copies the board's state to the template's parts. Creation
 * builds the game and hooks its change notice before the first request goes out. The per-frame
 * tween polls the hardware keyboard, then advances the row shake that error() starts. Template
 * parts may be absent, so they are tested before use, and the key handlers do nothing once m_play
 * is gone.
 */
#include "news/games/BVSLetters.h"

#include <algorithm>
#include <cmath>

#include "news/games/BVBonusScreens.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/style/BVVStyle.h"

namespace BV::Modules::Bonus {

namespace Style = Views::Style;
using Tile = BVLettersBoard::Tile;

namespace {

// The shake's curve: starts and ends at 0.
float shakeCurve(float t)
{
    // Two full swings under a falling envelope: at t = 0.125 the sine is 1 and the result 0.875,
    // which the tween scales to about 13 degrees. The clamp holds a late frame at t = 1, where the
    // envelope is 0.
    t = std::clamp(t, 0.0f, 1.0f);
    return std::sin(t * 3.14159265f * 4.0f) * (1.0f - t);
}

// The tile's enum value is the index into t.tiles, so the enum and the image array must keep the
// same order. The other images are switched off in the same pass, which leaves at most one
// visible.
void showTile(BVSLetters::Tiles& t, Tile tile)
{
    for (size_t i = 0; i < t.tiles.size(); ++i)
        if (t.tiles[i])
            t.tiles[i]->node()->setActive(static_cast<size_t>(tile) == i);
}

} // namespace

void BVSLetters::OnBVSceneCreate()
{
    BVVSceneBase::OnBVSceneCreate();
    setCaption(localizable("letters.titleLetters", "5 букв"));
    auto buy = std::dynamic_pointer_cast<Models::BVMBuy>(context());
    m_play = std::make_shared<BVLettersPlay>(BVBonusScreens::session(), buy);
    std::weak_ptr<BVLettersPlay> weak = m_play;
    // The handler keeps a raw pointer to the scene, so it must not stay installed after the scene
    // is gone; OnBVSceneDestroy() takes it out.
    m_play->m_changed = [this, weak](BVLettersPlay::Reply, bool busy) {
        if (!weak.lock())
            return;
        if (auto m = Views::BVVModalManager::manager()) {
            if (busy)
                m->modalWaitShow("wait.Waiting");
            else
                m->modalWaitHide(true);
        }
        if (!busy)
            refresh();
    };
    if (subheaderLabel)
        subheaderLabel->setText(localizable("letters.subtitleLetters"));
    if (TryButtonLabel)
        TryButtonLabel->setText(localizable("letters.tryButton", "OK"));
    if (TopUpButtonLabel)
        TopUpButtonLabel->setText(localizable("letters.topUpButton", "Пополнить"));
    refresh();
    // Opened without an activity offer there is no game to ask for; the board stays empty.
    if (buy)
        m_play->infoSend();
}

void BVSLetters::OnBVSceneDestroy()
{
    // play() hands out the shared pointer, so the game can outlive the reset below. With the
    // handler cleared first, such a game has no way back into this scene.
    if (m_play)
        m_play->m_changed = nullptr;
    m_play.reset();
    BVVSceneBase::OnBVSceneDestroy();
}

void BVSLetters::refresh()
{
    if (!m_play)
        return;
    auto& b = m_play->board();
    // A non-empty secret replaces the help line and is shown as it stands; any other header is a
    // text key and goes through localizable().
    if (HeaderLabel)
        HeaderLabel->setText(b.header() == "letters.helpLetters" && !m_play->secret().empty()
                                 ? m_play->secret()
                                 : localizable(b.header()));
    for (int32_t r = 0; r < BVLettersBoard::rows; ++r)
        for (int32_t p = 0; p < BVLettersBoard::width; ++p) {
            // Cells lie row after row, five to a row: row 2, position 3 is index 13.
            auto& t = m_cells[static_cast<size_t>(r * 5 + p)];
            const auto& c = b.cell(r, p);
            if (t.label) {
                t.label->setText(c.letter);
                // The colour is written on every repaint, so a cell that was red returns to the
                // normal text colour.
                t.label->setColor(c.red ? Platform::BVColor{1, 0, 0, 1} : Style::text);
            }
            showTile(t, c.tile);
        }
    for (int32_t k = 0; k < BVLettersBoard::keys; ++k)
        showTile(m_keys[static_cast<size_t>(k)], b.keyTile(k));
    if (TryButton) {
        TryButton->setInteractable(b.tryEnabled());
        TryButton->node()->setActive(!b.isOver());
    }
    if (WheelButton)
        WheelButton->node()->setActive(b.isOver());
    if (WheelButtonLabel)
        WheelButtonLabel->setText(localizable(m_play->endButton()));
    if (Keyboard)
        Keyboard->setActive(!b.isOver());
    if (m_play->takeShake())
        error();
}

void BVSLetters::pressLetter(const std::string& s)
{
    if (m_play && m_play->board().pressLetter(s))
        refresh();
}

void BVSLetters::pressBack()
{
    if (m_play && m_play->board().pressBack())
        refresh();
}

void BVSLetters::pressClear()
{
    if (!m_play)
        return;
    m_play->board().pressClear();
    refresh();
}

void BVSLetters::pressCheck()
{
    if (!m_play)
        return;
    m_play->pressCheck();
    refresh();
}

void BVSLetters::pressWheel()
{
    auto nav = Views::BVNavigatorBase::navigator();
    if (!nav || !m_play)
        return;
    // The screen name and the reward are copied out before any navigation, because
    // OnBVSceneDestroy() drops m_play and leaving this scene may run it.
    const std::string next = m_play->nextScreen();
    if (next.empty()) {
        nav->sceneBack(false);
        return;
    }
    auto reward = m_play->reward();
    nav->sceneBack(true);
    nav->gotoScene(next, reward);
}

void BVSLetters::onTopUpButtonPress()
{
    if (auto nav = Views::BVNavigatorBase::navigator()) {
        removeFromNavigator();
        nav->gotoScene("BVSBank", nullptr);
    }
}

void BVSLetters::error()
{
    // Starting from zero also restarts a shake that is still running.
    m_time = 0.0f;
    m_shaking = true;
}

void BVSLetters::hardwareKeys()
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return;
    auto& input = scene->input();
    for (const char* key : {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "A", "S", "D", "F",
                            "G", "H", "J", "K", "L", ";", "'", "Z", "X", "C", "V", "B", "N", "M", ",", "."}) {
        const char c = key[0];
        // Letters are looked up by their lower-case code, so "Q" (81) is polled as 113, while "["
        // keeps its own code. hardwareLetter() still gets the upper-case name from the list.
        const int32_t code = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        if (input.getKeyUp(code))
            pressLetter(BVLettersBoard::hardwareLetter(key));
    }
    if (input.getKeyUp(8))
        pressBack();
    if (input.getKeyUp(13))
        pressCheck();
}

void BVSLetters::sceneTween(int64_t now, int64_t delta)
{
    BVVSceneBase::sceneTween(now, delta);
    // Keys are polled before the early return below; after it, typing would work only during a
    // shake.
    hardwareKeys();
    if (!m_shaking || !m_play)
        return;
    m_time += static_cast<float>(delta) / 1000.0f;
    const float a = shakeCurve(m_time / c_rotateTime) * 15.0f;
    // A turn() equal to rows would index past m_cells, so it is held to the last row.
    const int32_t row = std::min(m_play->board().turn(), BVLettersBoard::rows - 1);
    // Neighbouring letters turn in opposite directions, even positions by -a and odd ones by a.
    for (int32_t p = 0; p < BVLettersBoard::width; ++p)
        if (auto& l = m_cells[static_cast<size_t>(row * 5 + p)].label)
            l->node()->transform().setRotation(p % 2 == 0 ? -a : a);
    // The flag drops after the rotation was written, and at this time the curve gives 0, so the
    // last frame leaves the letters upright.
    if (m_time >= c_rotateTime)
        m_shaking = false;
}

} // namespace BV::Modules::Bonus
