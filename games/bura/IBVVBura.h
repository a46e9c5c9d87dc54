#pragma once
// IBVVBura: what the Bura rules model asks of the table view, in the order it asks.

namespace BV::Game::Bura {

class IBVVBura {
public:
    virtual ~IBVVBura() = default;
    // Refresh the available choices and the own seat's buttons.
    virtual void updateBura() = 0;
    // Send the own combination when the view holds one.
    virtual void comboTry() = 0;
};

} // namespace BV::Game::Bura
