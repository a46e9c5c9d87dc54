#include "games/checkers/views/BVVShashkiPanel.h"

#include "game/board/views/BVVBoardParts.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

namespace BV::Game::Shashki {

namespace Kit = Views::Kit;

namespace {
// Each skin and the child graphic it is found as.
struct Skin {
    const char* skin;
    const char* child;
};
constexpr Skin kSkins[] = {{"skin_shashka_white_left", "FishkaWhiteLeft"},
                           {"skin_shashka_white_right", "FishkaWhiteRight"},
                           {"skin_shashka_black_left", "FishkaBlackLeft"},
                           {"skin_shashka_black_right", "FishkaBlackRight"},
                           {"skin_shashka_white_left1", "FishkaWhiteLeft1"},
                           {"skin_shashka_white_right1", "FishkaWhiteRight1"},
                           {"skin_shashka_black_left1", "FishkaBlackLeft1"},
                           {"skin_shashka_black_right1", "FishkaBlackRight1"},
                           {"skin_shashka_white_select_left", "SvetWhiteLeft"},
                           {"skin_shashka_white_select_right", "SvetWhiteRight"},
                           {"skin_shashka_black_select_left", "SvetBlackLeft"},
                           {"skin_shashka_black_select_right", "SvetBlackRight"}};

const std::vector<std::pair<const char*, std::vector<const char*>>>& states()
{
    static const std::vector<const char*> white{"skin_shashka_white_left", "skin_shashka_white_left1",
                                                "skin_shashka_black_right", "skin_shashka_black_right1"};
    static const std::vector<const char*> black{"skin_shashka_black_left", "skin_shashka_black_left1",
                                                "skin_shashka_white_right", "skin_shashka_white_right1"};
    auto plus = [](std::vector<const char*> v, const char* s) {
        v.push_back(s);
        return v;
    };
    static const std::vector<std::pair<const char*, std::vector<const char*>>> all{
        {"none", {}},
        {"left_white", white},
        {"left_white_select_left", plus(white, "skin_shashka_white_select_left")},
        {"left_white_select_right", plus(white, "skin_shashka_black_select_right")},
        {"left_black", black},
        {"left_black_select_left", plus(black, "skin_shashka_black_select_left")},
        {"left_black_select_right", plus(black, "skin_shashka_white_select_right")},
    };
    return all;
}

constexpr float kPiece = 32.0f;

Platform::BVNodePtr buildPanel()
{
    auto root = Platform::BVNode::make(BVVShashkiPanel::templateName);
    root->transform().setSizeDelta({3.0f * kPiece, kPiece + 8.0f});
    root->addComponent<BVVShashkiPanel>();
    Kit::image(root, "panel")->setRaycastTarget(false);
    // Each side's light under its piece, the piece over it; "1" is the piece's rim.
    for (const char* side : {"Left", "Right"}) {
        const float x = std::string(side) == "Left" ? 0.25f : 0.75f;
        for (const char* colour : {"White", "Black"}) {
            auto light = root->addChild(std::string("Svet") + colour + side);
            Kit::place(light, {x, 0.5f}, {kPiece + 6.0f, kPiece + 6.0f});
            Kit::image(light, "checkers_clock_light")->setRaycastTarget(false);
        }
        for (const char* colour : {"White", "Black"}) {
            const std::string sprite = std::string("checkers_man_") + (std::string(colour) == "White" ? "white" : "black");
            auto rim = root->addChild(std::string("Fishka") + colour + side + "1");
            Kit::place(rim, {x, 0.5f}, {kPiece, kPiece});
            Kit::image(rim, "checkers_piece_back")->setRaycastTarget(false);
            auto piece = root->addChild(std::string("Fishka") + colour + side);
            Kit::place(piece, {x, 0.5f}, {kPiece - 4.0f, kPiece - 4.0f});
            Kit::image(piece, sprite)->setRaycastTarget(false);
        }
    }
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVShashkiPanel::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildPanel);
}

std::shared_ptr<BVVShashkiPanel> BVVShashkiPanel::panel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                                        const Platform::BVNodePtr& place)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto view = n ? n->component<BVVShashkiPanel>() : nullptr;
    auto host = parent ? (parent->m_gameLayer ? parent->m_gameLayer : parent->node()) : nullptr;
    if (!view || !host)
        return nullptr;
    host->addChild(n);
    if (place) {
        Board::placeCentreAt(n, Board::worldCentreOf(place));
        n->transform().setRotation(place->transform().rotation());
    }
    view->m_owner = parent;
    return view;
}

std::string BVVShashkiPanel::stateOf(const BVMShashkiPanel* panel)
{
    if (!panel)
        return "none";
    std::string s = panel->colorLeft() == 2 ? "left_black" : panel->colorLeft() == 1 ? "left_white" : "none";
    if (s == "none")
        return s;
    if (panel->selectLeft())
        s += "_select_left";
    else if (panel->selectRight())
        s += "_select_right";
    return s;
}

void BVVShashkiPanel::onAwake()
{
    BVVGameObject::onAwake();
    for (const auto& [state, skins] : states())
        stateAdd(state);
    for (const auto& s : kSkins)
        skinFind(s.skin, s.child);
    for (const auto& [state, skins] : states())
        for (const char* skin : skins)
            skinAdd(skin, state);
    stateChange("none");
}

void BVVShashkiPanel::onStart()
{
    BVVGameObject::onStart();
    update();
}

void BVVShashkiPanel::setModel(const std::shared_ptr<BVMShashkiPanel>& panel)
{
    auto old = m_model.lock();
    if (old == panel)
        return;
    if (old) {
        destroy();
        return;
    }
    m_model = panel;
    if (panel) {
        panel->setView(std::static_pointer_cast<IBVVShashkiPanel>(selfOf(this)));
        create();
    }
}

void BVVShashkiPanel::update()
{
    const std::string s = stateOf(m_model.lock().get());
    if (s != stateCurrent())
        stateChange(s);
}

void BVVShashkiPanel::destroy()
{
    auto keep = selfOf(this);
    if (auto m = m_model.lock()) {
        m_model.reset();
        m->setView(nullptr);
    }
    m_owner = nullptr;
    if (auto n = node())
        n->setParent(nullptr);
}

} // namespace BV::Game::Shashki
