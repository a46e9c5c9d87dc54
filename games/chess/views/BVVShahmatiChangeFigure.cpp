/*
 * Builds the promotion window with one row of buttons per colour, shows the row that fits the
 * choice and hands the picked piece type to it. Both rows share the same four touch handlers, so
 * the colour affects only what is drawn. showChangeFigure() creates the window, gives it the seat
 * and the choice, and only then shows it with its countdown. A button press goes through answer(),
 * which passes the type on and hides the window, while the time-out goes straight to the choice.
 */
#include "games/chess/views/BVVShahmatiChangeFigure.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameModalParts.h"

#include "games/chess/BVMShahmatiPlace.h"
#include "games/chess/modal/BVMShahmatiChangeFigure.h"

#include <array>

namespace BV::Game::Shahmati::Modal {

using namespace BV::Game::ModalParts;

namespace {

BVNodePtr changeTemplate()
{
    using M = BVVShahmatiShahmatiChangeFigure;
    auto f = frame(M::ClassName);
    auto m = f.root->addComponent<M>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    // Four buttons and the three gaps between them fill the row inside the padding. With a content
    // width of 400, padding 20 and gap 8, a quarter is (400 - 40 - 24) / 4 = 84, and 4 * 84 + 3 *
    // 8 gives back the inner 360.
    const float quarter = (Style::contentWidth - 2.0f * Style::padding - 3.0f * Style::gap) / 4.0f;
    auto white = row(f.panel, "White");
    m->m_buttonQueenLabel = button<M>(white, "Queen", quarter, Kit::ButtonKind::Primary, f.root, &M::onButtonQueenTouch,
                                      &m->m_buttonQueen);
    m->m_buttonRookLabel = button<M>(white, "Rook", quarter, Kit::ButtonKind::Secondary, f.root, &M::onButtonRookTouch,
                                     &m->m_buttonRook);
    m->m_buttonBishopLabel = button<M>(white, "Bishop", quarter, Kit::ButtonKind::Secondary, f.root,
                                       &M::onButtonBishopTouch, &m->m_buttonBishop);
    m->m_buttonKnightLabel = button<M>(white, "Knight", quarter, Kit::ButtonKind::Secondary, f.root,
                                       &M::onButtonKnightTouch, &m->m_buttonKnight);
    auto black = row(f.panel, "Black");
    m->m_buttonQueenBlackLabel = button<M>(black, "QueenBlack", quarter, Kit::ButtonKind::Primary, f.root,
                                           &M::onButtonQueenTouch, &m->m_buttonQueenBlack);
    m->m_buttonRookBlackLabel = button<M>(black, "RookBlack", quarter, Kit::ButtonKind::Secondary, f.root,
                                          &M::onButtonRookTouch, &m->m_buttonRookBlack);
    m->m_buttonBishopBlackLabel = button<M>(black, "BishopBlack", quarter, Kit::ButtonKind::Secondary, f.root,
                                            &M::onButtonBishopTouch, &m->m_buttonBishopBlack);
    m->m_buttonKnightBlackLabel = button<M>(black, "KnightBlack", quarter, Kit::ButtonKind::Secondary, f.root,
                                            &M::onButtonKnightTouch, &m->m_buttonKnightBlack);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

} // namespace

Platform::BVTemplatePtr BVVShahmatiShahmatiChangeFigure::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(ClassName))
        return t;
    return lib.add(ClassName, changeTemplate);
}

void BVVShahmatiShahmatiChangeFigure::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("shahmati.game.modal_pawn", "Promote the pawn"));
    // The order here must match both label arrays below, because the loop pairs words and labels
    // by index alone.
    const std::array<std::pair<const char*, const char*>, 4> words{{{"shahmati.game.modal_queen", "Queen"},
                                                                    {"shahmati.game.modal_rook", "Rook"},
                                                                    {"shahmati.game.modal_bishop", "Bishop"},
                                                                    {"shahmati.game.modal_knight", "Knight"}}};
    const std::array<std::shared_ptr<BVLabel>, 4> white{m_buttonQueenLabel, m_buttonRookLabel, m_buttonBishopLabel,
                                                        m_buttonKnightLabel};
    const std::array<std::shared_ptr<BVLabel>, 4> black{m_buttonQueenBlackLabel, m_buttonRookBlackLabel,
                                                        m_buttonBishopBlackLabel, m_buttonKnightBlackLabel};
    for (size_t i = 0; i < words.size(); ++i) {
        const auto text = localizable(words[i].first, words[i].second);
        setText(white[i], text);
        setText(black[i], text);
    }
}

void BVVShahmatiShahmatiChangeFigure::onStart()
{
    BVVGameModal::onStart();
    showColour();
}

// A null choice clears m_choice but leaves m_pathId, m_from and m_to at their former values. The
// colour is worked out again in either case, so this may be called before or after onStart().
void BVVShahmatiShahmatiChangeFigure::setChoice(const std::shared_ptr<BVMShahmatiChangeFigure>& choice)
{
    m_choice = choice;
    if (choice) {
        m_pathId = choice->m_pathId;
        m_from = choice->m_from;
        m_to = choice->m_to;
    }
    showColour();
}

void BVVShahmatiShahmatiChangeFigure::showColour()
{
    // Without a choice the white row is shown.
    const bool black = m_choice && m_choice->showsBlack();
    // The hidden colour's row goes too, so that it leaves no gap in the panel.
    auto rowOf = [](const std::shared_ptr<BVButton>& b) {
        // The row is two levels above the button's own node. A change in how button() nests its
        // nodes must be followed here, or the wrong node is switched off. A null at any level
        // leaves the row as it is.
        auto n = b ? b->node() : nullptr;
        auto r = n ? n->parent() : nullptr;
        return r ? r->parent() : nullptr;
    };
    if (auto r = rowOf(m_buttonQueen))
        r->setActive(!black);
    if (auto r = rowOf(m_buttonQueenBlack))
        r->setActive(black);
    for (const auto& b : {m_buttonQueen, m_buttonRook, m_buttonBishop, m_buttonKnight})
        showButton(b, !black);
    for (const auto& b : {m_buttonQueenBlack, m_buttonRookBlack, m_buttonBishopBlack, m_buttonKnightBlack})
        showButton(b, black);
}

// The type comes from the touch handlers: 5 queen, 4 rook, 3 bishop, 2 knight. The window is
// hidden even when there is no choice to answer, so the prompt cannot stay open over the table.
void BVVShahmatiShahmatiChangeFigure::answer(int32_t type)
{
    if (m_choice)
        m_choice->choose(type);
    else
        logErr("answer: the prompt has no move to complete");
    hideModal();
}

void BVVShahmatiShahmatiChangeFigure::onTimer()
{
    if (m_choice)
        m_choice->onTimer();
}

std::shared_ptr<BVVShahmatiShahmatiChangeFigure> showChangeFigure(BVVGame& view,
                                                                  const std::shared_ptr<BVMShahmatiChangeFigure>& choice)
{
    auto prompt = std::dynamic_pointer_cast<BVVShahmatiShahmatiChangeFigure>(
        view.modalCreate(BVVShahmatiShahmatiChangeFigure::registerTemplate(), true));
    // Without a choice the window is returned as created: it gets no seat and is not shown from
    // here. The result can also be null, so callers must check it.
    if (!prompt || !choice)
        return prompt;
    if (auto seat = choice->seat())
        prompt->setData(seat);
    // The choice goes in before showModal(), so that the right colour's row is already set and a
    // button or the timer finds a choice to answer.
    prompt->setChoice(choice);
    prompt->showModal(0.01, choice->period());
    return prompt;
}

} // namespace BV::Game::Shahmati::Modal
