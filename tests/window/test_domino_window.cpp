// A person plays each domino game to its result in the window with the mouse only, phone held
// upright and tablet held sideways: the host's own run (its window, in this process) takes the
// seat at the game's table of the local service, whose bots take the other seats; the person
// clicks the game's offer, clicks an offered bone once to select it and again to play it (or, where
// the bone fits two ends, clicks the end it should go to), or in the drag cases holds an offered
// bone, moves it up onto the line and lets go there (or on the end the line marks), until the
// result shows; then leaves by Escape and the leave question back to the screen below the table,
// and the service frees the seat. Each move is one the view offers; nothing here reads the rules.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowPieces.h"
#include "games/domino/views/BVVDomino.h"

#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/views/BVVBone.h"
#include "game/cards/views/BVVBoneDeck.h"
#include "games/domino/BVMDomino.h"
#include "game/framework/BVAGame.h"

#include <algorithm>
#include <string>
#include <tuple>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

namespace Bone = Game::Cards::Bone;

std::shared_ptr<Bone::BVVBoneHandActiveClick> myHand(const Game::Domino::BVVDomino& view)
{
    for (const auto& h : view.m_hands)
        if (auto c = std::dynamic_pointer_cast<Bone::BVVBoneHandActiveClick>(h))
            return c;
    return nullptr;
}

std::string chain(Platform::BVNodePtr n)
{
    std::string out;
    for (; n; n = n->parent())
        out += n->name() + " < ";
    return out;
}

// A point of the bone where the press reaches the bone itself (not a neighbour over it, not a panel).
std::optional<Platform::BVVector2> bonePoint(const Platform::BVScene& scene, const Platform::BVNodePtr& bone)
{
    using Platform::BVPointerRouter;
    const auto r = Platform::boundsOf(bone->worldCorners());
    for (int j : {2, 3, 1, 4})
        for (int i : {3, 2, 4, 1, 5}) {
            Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 6.0f, r.y + r.height * static_cast<float>(j) / 5.0f};
            auto hit = BVPointerRouter::hit(const_cast<Platform::BVScene&>(scene), p);
            auto h = BVPointerRouter::handlerNode(hit);
            if (hit && isUnder(hit, bone) && h && h->name() == "GameLayer")
                return p;
        }
    return std::nullopt;
}

// Every bone of my hand lies inside the window and takes a press where it is drawn.
std::string handFault(const Platform::BVScene& scene, const Mouse& mouse, const Bone::BVVBoneHandActiveClick& hand)
{
    for (const auto& w : const_cast<Bone::BVVBoneHandActiveClick&>(hand).pieces())
        if (auto v = w.lock(); v && v->node() && v->node()->activeInHierarchy() && isUnder(v->node(), hand.node())) {
            // (A bone drawn from the stock lies in the stock until its turn to fly comes.)
            const std::string id = v->model() ? std::to_string(v->model()->id()) : "?";
            if (!onScreen(scene, v->node()))
                return "my bone " + id + " lies off the window";
            if (!bonePoint(scene, v->node())) {
                const auto c = Game::Cards::worldCentre(v->node());
                auto h = Platform::BVPointerRouter::handlerNode(Platform::BVPointerRouter::hit(scene, c));
                auto hit = Platform::BVPointerRouter::hit(scene, c);
                return "my bone " + id + " is under another element: no press reaches it (" +
                       (h ? h->name() : std::string("nothing")) + " / " + chain(hit) + ")";
            }
        }
    return {};
}

struct DominoCase {
    const char* seat;
    const char* device;
    bool toRoundResult = false;
    // The round results to see before it ends there (past the first, the table must deal again);
    // 0: every round to the game's own result.
    int rounds = 1;
    // Frames the hand and the line must rest before the next click, and frames skipped after one:
    // a whole game of many rounds looks again sooner.
    int stillFrames = 30;
    int settle = 40;
    // The person lays the lightest offered bone: the heavy ones left in hand make a round's
    // winner gain more, so a game to a hundred takes fewer rounds.
    bool lightestFirst = false;
    // The person plays by dragging: an offered bone is held and moved up onto the line, and let go
    // there, or, where it fits two ends and the line marks them, on one of the marks.
    bool byDrag = false;
    // The person clicks the marks a bone that fits two ends shows on the line; without, it clicks
    // the selected bone again, as it would any other.
    bool clicksMarks = true;
};

class DominoWindow : public ::testing::TestWithParam<DominoCase> {};

TEST_P(DominoWindow, APersonPlaysToTheResultWithTheMouseAndLeaves)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    auto c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    // A whole game of many rounds outlasts the suite's bound at the sanitized frame pace: there it
    // ends at the first round's result, as the other many-round cases do.
    if (c.rounds == 0)
        c.rounds = 1;
#endif
    const std::string name = std::string(c.seat) + "-" + c.device + (c.byDrag ? "-drag" : "");
    KeptTableRun r;
    r.player.settle = c.settle;
    r.edition = "domino";
    r.device = c.device;
    Stillness still;
    SeatTextsUnderPieces textsUnder;
    PiecesOverPieces piecesOver;
    Leaver leaver;
    int twoEnds = 0; // second clicks on a bone whose two ends the line marked
    int plays = 0, selects = 0, targets = 0, roundResults = 0, continues = 0, drags = 0, drops = 0;
    // A drag under way: the bone held and where the pointer holds it.
    std::optional<Platform::BVVector2> held;
    int heldFrames = 0;
    bool resultShown = false;
    std::string handChecked;
    int offers = 0;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Domino::BVVDomino*>(&g);
        auto m = view ? view->domino() : nullptr;
        auto* seat = m ? m->seatMy() : nullptr;
        auto hand = view ? myHand(*view) : nullptr;
        if (!seat || !seat->m_hand || !m->m_field)
            return false;
        if (!hand) {
            r.player.failure = "my hand is not the click hand of a pointer platform";
            return false;
        }
        // Kozel and osel play round after round to a hundred: a case either plays them all to the
        // game's result, or ends at a round's result and leaves the running game from there through
        // the leave question.
        if (c.toRoundResult) {
            auto rr = r.player.mouse.scene->root()->componentInChildren<Game::BVVGameRoundResult>(false);
            const bool now = rr && shown(rr);
            roundResults += now && !resultShown ? 1 : 0;
            resultShown = now;
            if (now) {
                if (c.rounds > 0 && roundResults >= c.rounds) {
                    r.player.finished = true;
                    return false;
                }
                // The next round goes on by the result's Continue, as a person would press it (its
                // own timer would accept it too, only later).
                if (rr->continueButton && rr->continueButton->node()->activeInHierarchy() &&
                    r.player.mouse.click(rr->continueButton->node())) {
                    ++continues;
                    return true;
                }
                return false;
            }
        }
        if (held) {
            // The marks of a bone that fits two ends show while it is held: it goes onto one;
            // else it is let go where it is held, above the hand.
            if (view->m_field && !view->m_field->m_availBones.empty()) {
                for (const auto& t : view->m_field->m_availBones)
                    if (t && t->node()) {
                        r.player.mouse.release(Game::Cards::worldCentre(t->node()));
                        ++drops;
                        held.reset();
                        return true;
                    }
            }
            if (++heldFrames < 5)
                return false;
            r.player.mouse.release(*held);
            held.reset();
            return true;
        }
        std::string state = m->lineText() + "|" + std::to_string(seat->m_hand->boneCount());
        if (m->m_stock)
            state += "|" + std::to_string(m->m_stock->boneCount());
        // The bones at rest: where each is drawn and which face it shows.
        for (auto& w : hand->pieces())
            if (auto v = w.lock(); v && v->node()) {
                const auto b = Platform::boundsOf(v->node()->worldCorners());
                state += "|" + std::to_string(std::lround(b.x)) + "," + std::to_string(std::lround(b.y)) +
                         (v->disclosed() ? "d" : "");
            }
        if (still.see(state) < c.stillFrames)
            return false;
        std::vector<std::shared_ptr<Bone::BVVBone>> offered;
        for (auto& w : hand->pieces())
            if (auto v = w.lock(); v && v->model() && v->model()->m_possibleMoves != 0 && v->m_active && v->node() &&
                                   v->node()->activeInHierarchy())
                offered.push_back(v);
        if (offered.empty())
            return false;
        if (c.lightestFirst)
            std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
                return a->model()->value1() + a->model()->value2() < b->model()->value1() + b->model()->value2();
            });
        if (handChecked != state) {
            handChecked = state;
            if (++offers == 1) // the table at my first offer, to be looked at
                shootWindow(*r.player.mouse.window, name + "-play");
            if (auto fault = handFault(*r.player.mouse.scene, r.player.mouse, *hand); !fault.empty()) {
                shootWindow(*r.player.mouse.window, name + "-hand");
                r.player.failure = fault;
                return false;
            }
            if (auto fault = textsUnder(r.player.mouse.scene->root()); !fault.empty()) {
                shootWindow(*r.player.mouse.window, name + "-seats");
                r.player.failure = "another seat's texts under a bone: " + fault;
                return false;
            }
            // No bone at rest over a bone of another pile (the line under the stock, a fan over it).
            if (auto fault = piecesOver(r.player.mouse.scene->root()); !fault.empty()) {
                shootWindow(*r.player.mouse.window, name + "-pieces");
                r.player.failure = "a bone over a bone of another pile: " + fault;
                return false;
            }
        }
        // (About seven seconds of clicks that change nothing, however often it looks.)
        if (still.tries * (c.stillFrames + c.settle) >= 420) {
            r.player.failure = std::string("an offered bone takes no ") + (c.byDrag ? "drag" : "click") + ": " +
                               std::to_string(offered.size()) + " offered, line " + m->lineText() +
                               (g.adapterHelper() && g.adapterHelper()->isGameRun() ? "" : " (no game runs)");
            return false;
        }
        ++still.tries;
        if (c.byDrag) {
            auto bone = offered.front();
            auto at = bonePoint(*r.player.mouse.scene, bone->node());
            if (!at) {
                r.player.failure = "the offered bone takes no press anywhere";
                return false;
            }
            const auto b = Platform::boundsOf(bone->node()->worldCorners());
            held = Platform::BVVector2{at->x, at->y + 1.5f * b.height};
            heldFrames = 0;
            r.player.mouse.hold(*at, *held);
            ++drags;
            return true;
        }
        // A selected bone that fits two ends marks them on the line: the click goes to one.
        if (c.clicksMarks && hand->m_selectedBone && view->m_field && !view->m_field->m_availBones.empty()) {
            for (const auto& t : view->m_field->m_availBones)
                if (t && r.player.mouse.clickPiece(t->node())) {
                    ++targets;
                    return true;
                }
        }
        if (hand->m_selectedBone && view->m_field && !view->m_field->m_availBones.empty())
            ++twoEnds;
        auto bone = hand->m_selectedBone ? hand->m_selectedBone : offered.front();
        auto at = bonePoint(*r.player.mouse.scene, bone->node());
        if (!at) {
            r.player.failure = "the offered bone takes no press anywhere";
            return false;
        }
        r.player.mouse.clickAt(*at);
        if (hand->m_selectedBone)
            ++plays;
        else
            ++selects;
        return true;
    };
    int resultFrames = 0;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost&) {
        if (++resultFrames < 40)
            return false;
        if (resultFrames == 40)
            shootWindow(*r.player.mouse.window, name + "-result");
        return leaver.frame(scene, *r.player.mouse.window, r.player.mouse);
    };
    ASSERT_TRUE(r.run(c.seat)) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << selects << " selections, " << plays << " plays, "
                                   << roundResults << " round results, " << continues << " continued, " << drags
                                   << " drags (" << drops << " onto a mark)";
    if (c.byDrag) {
        EXPECT_GT(drags, 0);
    } else {
        EXPECT_GT(selects, 0);
        EXPECT_GT(plays + targets, 0);
        if (!c.clicksMarks) {
            EXPECT_GT(twoEnds, 0) << "no bone that fits both ends came up";
        }
    }
    EXPECT_TRUE(leaver.failure.empty()) << leaver.failure;
    if (c.toRoundResult && c.rounds == 0) {
        EXPECT_GT(continues, 0) << "the game ended without a second round";
    }
    if (c.toRoundResult && c.rounds > 0) {
        EXPECT_TRUE(leaver.asked && leaver.answered) << "the running game was left without its leave question";
    }
    EXPECT_NE(leaver.backTo, "") << "the table was not left";
    EXPECT_TRUE(r.seatFreed(std::string("/") + c.seat + "/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Games, DominoWindow,
                         ::testing::Values(DominoCase{"domino_classical", "phone-portrait"},
                                           DominoCase{"domino_classical", "tablet-landscape"},
                                           DominoCase{"domino_classical", "phone-landscape"},
                                           DominoCase{"domino_kozel", "phone-portrait", true, 0, 12, 8, true},
                                           DominoCase{"domino_kozel", "tablet-landscape", true},
                                           DominoCase{"domino_osel", "phone-portrait", true, 2},
                                           DominoCase{"domino_osel", "tablet-landscape", true, 2},
                                           DominoCase{"domino_kozel", "phone-landscape", true},
                                           DominoCase{"domino_osel", "phone-landscape", true, 2},
                                           DominoCase{"domino_kozel", "tablet-portrait", true},
                                           DominoCase{"domino_classical", "tablet-landscape", false, 1, 30, 40,
                                                      false, true},
                                           DominoCase{"domino_kozel", "phone-portrait", true, 1, 30, 40, false, true},
                                           // Two clicks on every bone, never one on a mark.
                                           DominoCase{"domino_classical", "phone-portrait", false, 1, 30, 40, false,
                                                      false, false}),
                         [](const ::testing::TestParamInfo<DominoCase>& i) {
                             std::string n = std::string(i.param.seat) + "_" + i.param.device +
                                             (i.param.byDrag ? "_by_drag" : "") +
                                             (i.param.clicksMarks ? "" : "_two_clicks");
                             for (auto& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
