/*
 * Shows a two-sided panel by turning the left colour and the two light flags into one state name,
 * for which the inherited state code shows a list of skins. Three places have to agree on names:
 * the children made by dressSidePanel, the skin table that finds them, and the state table that
 * groups the skins. onAwake registers all of it and starts at "none"; show then only switches
 * between registered states.
 */
#include "game/board/views/BVVSidePanel.h"

#include "game/board/views/BVVBoardParts.h"
#include "game/views/BVVGame.h"
#include "ui/style/BVVKit.h"

#include "core/BVCommon.h"

#include <utility>
#include <vector>

namespace BV::Game::Board {

namespace Kit = Views::Kit;

namespace {
// Each skin and the child graphic it is found as.
struct Skin {
    const char* skin;
    const char* child;
};
// The child names are those dressSidePanel puts together: "Fishka" + "White" + "Left" + "1" is
// FishkaWhiteLeft1. A name changed on one side only is no longer found.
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

// The skins of each state, built on the first call. The right side has the opposite colour of the
// left: left_white_select_right lists the white piece and rim on the left, the black piece and rim
// on the right, and the black light on the right. The keys must match what stateOf returns.
const std::vector<std::pair<const char*, std::vector<const char*>>>& states()
{
    static const std::vector<const char*> white{"skin_shashka_white_left", "skin_shashka_white_left1",
                                                "skin_shashka_black_right", "skin_shashka_black_right1"};
    static const std::vector<const char*> black{"skin_shashka_black_left", "skin_shashka_black_left1",
                                                "skin_shashka_white_right", "skin_shashka_white_right1"};
    // Takes the list by value, so that white and black stay as they are for the next entry.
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
} // namespace

void dressSidePanel(const Platform::BVNodePtr& root, const char* white, const char* black, const char* rim,
                    const char* light)
{
    // 96 by 40 with a piece of 32, which puts the two sides' centres 24 and 72 from the left edge.
    root->transform().setSizeDelta({3.0f * kPiece, kPiece + 8.0f});
    Kit::image(root, "panel")->setRaycastTarget(false);
    // Each side's light under its piece, the piece over it; "1" is the piece's rim.
    for (const char* side : {"Left", "Right"}) {
        // The sizes are nested: a light of 38 stands out 3 around the rim of 32, and the rim 2
        // around the piece of 28.
        const float x = std::string(side) == "Left" ? 0.25f : 0.75f;
        for (const char* colour : {"White", "Black"}) {
            auto n = root->addChild(std::string("Svet") + colour + side);
            Kit::place(n, {x, 0.5f}, {kPiece + 6.0f, kPiece + 6.0f});
            Kit::image(n, light)->setRaycastTarget(false);
        }
        // Both colours share one spot, as a state names at most one colour for each side. The rim
        // is added before its piece so that the piece is drawn over it.
        for (const char* colour : {"White", "Black"}) {
            const bool isWhite = std::string(colour) == "White";
            auto r = root->addChild(std::string("Fishka") + colour + side + "1");
            Kit::place(r, {x, 0.5f}, {kPiece, kPiece});
            Kit::image(r, rim)->setRaycastTarget(false);
            auto piece = root->addChild(std::string("Fishka") + colour + side);
            Kit::place(piece, {x, 0.5f}, {kPiece - 4.0f, kPiece - 4.0f});
            Kit::image(piece, isWhite ? white : black)->setRaycastTarget(false);
        }
    }
}

// Checks for a panel view before anything is added, so a failure leaves the table unchanged.
// Whether the view is of the wanted type is checked by panel(), which destroys the node if not.
Platform::BVNodePtr BVVSidePanel::placePanel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                             const Platform::BVNodePtr& place)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto host = parent ? (parent->m_gameLayer ? parent->m_gameLayer : parent->node()) : nullptr;
    if (!n || !host || !n->component<BVVSidePanel>()) {
        BV::Common::BVCommon::log("BVVSidePanel", "panel: no panel view in the template or no table to put it on");
        return nullptr;
    }
    // Added to its host first, since the world position set below depends on the parent. Without a
    // place the panel stays where its template puts it.
    host->addChild(n);
    if (place) {
        placeCentreAt(n, worldCentreOf(place));
        n->transform().setRotation(place->transform().rotation());
    }
    return n;
}

// Colour 2 with only the right flag gives "left_black_select_right". With both flags set the left
// one wins, and colour 0 gives "none" whatever the flags are.
std::string BVVSidePanel::stateOf(int32_t colorLeft, bool selectLeft, bool selectRight)
{
    std::string s = colorLeft == 2 ? "left_black" : colorLeft == 1 ? "left_white" : "none";
    if (s == "none")
        return s;
    if (selectLeft)
        s += "_select_left";
    else if (selectRight)
        s += "_select_right";
    return s;
}

void BVVSidePanel::onAwake()
{
    BVVGameObject::onAwake();
    m_name = "nardi_panel";
    for (const auto& [state, skins] : states())
        stateAdd(state);
    for (const auto& s : kSkins)
        skinFind(s.skin, s.child);
    // States and skins are registered by now, and this ties them by name. A skin is added once for
    // each state that lists it: skin_shashka_white_left goes to three.
    for (const auto& [state, skins] : states())
        for (const char* skin : skins)
            skinAdd(skin, state);
    stateChange("none");
}

void BVVSidePanel::show(int32_t colorLeft, bool selectLeft, bool selectRight)
{
    const std::string s = stateOf(colorLeft, selectLeft, selectRight);
    // Updates that change neither colour nor light do not set the state again.
    if (s != stateCurrent())
        stateChange(s);
}

} // namespace BV::Game::Board
