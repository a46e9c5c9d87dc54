#pragma once
// BVVSidesConvention: the create-table screen of a two-sided board game (chess, checkers): the
// common controls, the clock (its game and turn texts over two choices of the model's presets),
// the colour the creator plays and swapping colours after each round. The colour and the swap
// are the model's "color" and "swapsides" rows. A game's screen derives from it for its model
// and adds its own rows after these. Main thread only.

#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVVGameConvention.h"

#include <memory>
#include <string>

namespace BV::Game {

class BVMOptionsConvention;
struct BVOptionRow;

class BVVSidesConvention : public BVVGameConvention {
public:
    // `game` is the prefix of the texts ("shashki", "shahmati"), `suffix` ends the clock's node names.
    BVVSidesConvention(const char* className, std::string game, std::string suffix)
        : BVVGameConvention(className), m_game(std::move(game)), m_suffix(std::move(suffix))
    {
    }

    // The clock, colour and swap rows of the template, in that order.
    static void sidesRows(BVVSidesConvention& s, const ConventionKit::Frame& f);

    // ---- Control handlers
    void onClockChange(int32_t index);
    void onVyborCvetaChange(bool selected);
    void onChangeColorChange(bool selected);

    std::shared_ptr<BVMOptionsConvention> options() const;

    std::shared_ptr<Platform::BVLabel> m_vyborCvetaTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_vyborCvetaSelectable;
    std::shared_ptr<Platform::BVLabel> m_changeColorTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeColorSelectable;
    std::shared_ptr<Platform::BVLabel> m_clockGame;
    std::shared_ptr<BVVConventionChoice> m_clockGameChoice;
    std::shared_ptr<Platform::BVLabel> m_clockTurn;
    std::shared_ptr<BVVConventionChoice> m_clockTurnChoice;

protected:
    void onAwake() override;
    void onStart() override;

    // The model's row, or none.
    const BVOptionRow* row(const char* attr) const;

private:
    std::string m_game;
    std::string m_suffix;
};

} // namespace BV::Game
