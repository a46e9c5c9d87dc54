/*
 * Builds the die as a node tree and hands it out as a shared template: the first request registers
 * the builder in the library under the die's name, and later requests get that stored entry back.
 * Six faces and one roll picture fill the same square.
 */
#include "game/board/views/BVVBoardTemplates.h"

#include "game/board/views/BVVBoardDice.h"

#include "ui/style/BVVKit.h"
#include "ui/view/BVVPictures.h"

#include <string>

namespace BV::Game::Board::BVVBoardTemplates {

namespace Kit = Views::Kit;

namespace {

Platform::BVNodePtr buildDice()
{
    auto n = Platform::BVNode::make("dice");
    Kit::place(n, {0.5f, 0.5f}, {diceSize, diceSize});
    n->addComponent<BVVBoardDice>();
    for (int32_t i = 1; i <= 6; ++i) {
        auto face = Kit::part(n, "dice_" + std::to_string(i));
        Kit::fill(face);
        Kit::image(face, "board_die_" + std::to_string(i));
    }
    auto roll = Kit::part(n, "dice_anim");
    Kit::fill(roll);
    // The roll picture starts on the same frame that heads the list below.
    auto image = Kit::image(roll, "board_die_roll_1");
    auto anim = roll->addComponent<Views::BVVSpriteAnim>();
    anim->mSprite = image;
    for (int32_t i = 1; i <= diceRollFrames; ++i)
        anim->mSpriteNames.push_back(Kit::sprite("board_die_roll_" + std::to_string(i)));
    anim->Stop();
    return n;
}

} // namespace

Platform::BVTemplatePtr diceTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(dice))
        return t;
    return lib.add(dice, buildDice);
}

} // namespace BV::Game::Board::BVVBoardTemplates
