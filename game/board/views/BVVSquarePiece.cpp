/*
 * Shows one piece by comparing, on each frame, the state its model asks for with the one on show,
 * and switching when they differ. Waking registers the states and skins the derived view lists, so
 * that those frame changes have something to switch to. During a move the step calls mark its
 * first and last cells on the board and play the sound. Hits depend on the same model: a piece
 * that is not active is not hit.
 */
#include "game/board/views/BVVSquarePiece.h"

#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Board {

namespace Kit = Views::Kit;

void dressSquarePiece(const Platform::BVNodePtr& root, const char* over, const std::vector<BVSquareSkin>& skins)
{
    root->transform().setSizeDelta({40.0f, 40.0f});
    BVVGameTemplates::passTouches(root);
    auto ring = root->addChild("Over");
    Kit::fill(ring);
    Kit::image(ring, over);
    for (const auto& s : skins) {
        auto n = root->addChild(s.name);
        Kit::fill(n, 2.0f, 2.0f, 2.0f, 2.0f);
        Kit::image(n, s.sprite)->setRaycastTarget(false);
    }
}

void BVVSquarePiece::onAwake()
{
    BVVShashka::onAwake();
    m_over = find<Platform::BVGraphic>("Over");
    if (m_over)
        m_over->node()->setActive(false);
    const auto& all = states();
    for (const auto& [state, skins] : all)
        stateAdd(state);
    for (const auto& [state, skins] : all)
        for (const auto& skin : skins) {
            // States can share a skin: it is found the first time it is met and then only added to
            // each further state.
            if (!isSkin(skin))
                skinFind(skin, skin);
            skinAdd(skin, state);
        }
    // Needs "empty" among the states just added; it stays on show until a frame asks for another.
    stateChange("empty");
}

void BVVSquarePiece::onFrame()
{
    auto m = model();
    const std::string s = stateOf(m.get());
    if (s != stateCurrent())
        stateChange(s);
    // No pointer hovers a touch screen: the ring shows while the piece may start a path.
    if (m_over && m_over->node())
        m_over->node()->setActive(m && m->active() && !m->select());
}

void BVVSquarePiece::onStepBegin()
{
    if (auto b = board())
        b->setPathBegin(cellView());
}

void BVVSquarePiece::onStepGo()
{
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playPieceMove(0.5f, 1.0f);
}

void BVVSquarePiece::onStepEnd()
{
    if (auto b = board())
        b->setPathEnd(cellView());
}

bool BVVSquarePiece::hitTest(BVVPoint3 point)
{
    auto m = model();
    return m && m->active() && BVVShashka::hitTest(point);
}

bool BVVSquarePiece::hitTestAux(BVVPoint3 point)
{
    auto m = model();
    return m && m->active() && BVVShashka::hitTestAux(point);
}

void BVVSquarePiece::onTouch()
{
    if (stateCurrent() == "empty") {
        onEmptyTouch();
        return;
    }
    BVVShashka::onTouch();
}

} // namespace BV::Game::Board
