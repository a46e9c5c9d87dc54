#pragma once
// BVVCard: the view of one playing card: its back, or its face drawn from the sprites of the
// client's sprite storage (centre picture, suit icons and rank marks), one of three exclusive
// glows, a disabled overlay and upside-down corner marks; it can turn into an empty glowing
// slot marker. Built from the card view template of the current card sprite storage and
// owned by the game view whose node it sits under. Main thread only.

#include "game/cards/views/BVVCardViewKind.h"
#include "game/cards/views/BVVPiece.h"

#include <string>

namespace BV::Game::Cards::Card {

class BVVCard : public BVVPiece<BVVCardViewKind> {
public:
    BVVCard() : BVVPiece("BVVCard") {}

    // A new card view from `pattern` under `owner`, face down.
    static std::shared_ptr<BVVCard> card(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner);
    static std::shared_ptr<BVVCard> card(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner,
                                         const std::shared_ptr<BVMCard>& model);

    static std::shared_ptr<BVVCard> make(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner,
                                         const std::shared_ptr<BVMCard>& model)
    {
        return card(pattern, owner, model);
    }

    void onStart() override;
    void flipHorizontal(float delay) override {}

    bool highlighted() const { return m_highlighted; }
    bool highlightedY() const { return m_highlightedY; }
    bool highlightedW() const { return m_highlightedW; }
    void setHighlighted(bool on) { glow(m_highlighted, on, "Shine", {"ShineY", "ShineW"}); }
    void setHighlightedY(bool on) { glow(m_highlightedY, on, "ShineY", {"Shine", "ShineW"}); }
    void setHighlightedW(bool on) { glow(m_highlightedW, on, "ShineW", {"Shine", "ShineY"}); }

    void setCard(int32_t id);
    void setInverted(bool inverted);
    void setYellow();
    void setWhite();
    static void setPrefix(const std::string& prefix);
    static const std::string& prefix();

    bool inverted = false;
    std::string g_spadesStr = "spades", g_clubsStr = "clubs", g_diamondsStr = "diamonds", g_heartsStr = "hearts";
    std::string g_redStr = "red", g_blackStr = "black";
    std::string g_jackStr = "J", g_queenStr = "Q", g_kingStr = "K", g_aceStr = "A";

protected:
    void redraw(int32_t id) override { setCard(id); }
    void markSlot();

private:
    bool m_highlighted = false;
    bool m_highlightedY = false;
    bool m_highlightedW = false;
};

} // namespace BV::Game::Cards::Card
