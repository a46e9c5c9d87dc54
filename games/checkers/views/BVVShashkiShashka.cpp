#include "games/checkers/views/BVVShashkiShashka.h"

#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVSelf.h"
#include "ui/media/sound/ISounds.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Shashki {

namespace Kit = Views::Kit;

namespace {
// The skins and the kit pictures they are drawn with.
struct Skin {
    const char* name;
    const char* sprite;
};
constexpr Skin kSkins[] = {
    {"skin_white_back", "checkers_piece_back"},  {"skin_black_back", "checkers_piece_back"},
    {"skin_white", "checkers_man_white"},        {"skin_black", "checkers_man_black"},
    {"skin_white_king", "checkers_king_white"},  {"skin_black_king", "checkers_king_black"},
    {"skin_white_active", "checkers_piece_active"}, {"skin_black_active", "checkers_piece_active"},
    {"skin_white_king_active", "checkers_piece_active"}, {"skin_black_king_active", "checkers_piece_active"},
    {"skin_select", "checkers_piece_select"},
};

struct State {
    const char* name;
    std::vector<const char*> skins;
};
const std::vector<State>& states()
{
    static const std::vector<State> all{
        {"empty", {}},
        {"white", {"skin_white", "skin_white_back"}},
        {"white_select", {"skin_white", "skin_white_back", "skin_white_active", "skin_select"}},
        {"black", {"skin_black", "skin_black_back"}},
        {"black_select", {"skin_black", "skin_black_back", "skin_black_active", "skin_select"}},
        {"white_king", {"skin_white_king", "skin_white_back"}},
        {"white_king_select", {"skin_white_king", "skin_white_back", "skin_white_king_active", "skin_select"}},
        {"black_king", {"skin_black_king", "skin_black_back"}},
        {"black_king_select", {"skin_black_king", "skin_black_back", "skin_black_king_active", "skin_select"}},
    };
    return all;
}

Platform::BVNodePtr buildPiece()
{
    auto root = Platform::BVNode::make(BVVShashkiShashka::templateName);
    root->transform().setSizeDelta({40.0f, 40.0f});
    root->addComponent<BVVShashkiShashka>();
    // Presses on the piece's own pictures reach the table's touch routing.
    BVVGameTemplates::passTouches(root);
    auto over = root->addChild("Over");
    Kit::fill(over);
    Kit::image(over, "checkers_piece_active");
    for (const auto& s : kSkins) {
        auto n = root->addChild(s.name);
        Kit::fill(n, 2.0f, 2.0f, 2.0f, 2.0f);
        Kit::image(n, s.sprite)->setRaycastTarget(false);
    }
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVShashkiShashka::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildPiece);
}

std::string BVVShashkiShashka::stateOf(const Board::BVMShashka* piece)
{
    if (!piece || piece->isEmpty())
        return "empty";
    std::string s = piece->isWhite() ? "white" : "black";
    if (piece->isKing())
        s += "_king";
    if (piece->select())
        s += "_select";
    return s;
}

void BVVShashkiShashka::onAwake()
{
    BVVShashka::onAwake();
    m_over = find<Platform::BVGraphic>("Over");
    if (m_over)
        m_over->node()->setActive(false);
    for (const auto& st : states())
        stateAdd(st.name);
    for (const auto& s : kSkins)
        skinFind(s.name, s.name);
    for (const auto& st : states())
        for (const char* skin : st.skins)
            skinAdd(skin, st.name);
    stateChange("empty");
}

void BVVShashkiShashka::onFrame()
{
    auto m = model();
    const std::string s = stateOf(m.get());
    if (s != stateCurrent())
        stateChange(s);
    // No pointer hovers a touch screen: the ring shows while the piece may start a path.
    if (m_over && m_over->node())
        m_over->node()->setActive(m && m->active() && !m->select());
}

void BVVShashkiShashka::onStepBegin()
{
    if (auto b = board())
        b->setPathBegin(cellView());
}

void BVVShashkiShashka::onStepGo()
{
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playPieceMove(0.5f, 1.0f);
}

void BVVShashkiShashka::onStepEnd()
{
    if (auto b = board())
        b->setPathEnd(cellView());
}

bool BVVShashkiShashka::hitTest(BVVPoint3 point)
{
    auto m = model();
    return m && m->active() && BVVShashka::hitTest(point);
}

bool BVVShashkiShashka::hitTestAux(BVVPoint3 point)
{
    auto m = model();
    return m && m->active() && BVVShashka::hitTestAux(point);
}

void BVVShashkiShashka::onTouch()
{
    if (stateCurrent() == "empty") {
        logMsg("<color=red><b>TOUCH EMPTY!!!!!! doOnRotateEnd</b></color>");
        return;
    }
    BVVShashka::onTouch();
}

} // namespace BV::Game::Shashki
