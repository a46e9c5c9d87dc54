#pragma once
// BVVSlotReelCorners: the reel of a server-family machine whose symbols may span two or three
// rows. It runs the plain reel's motion, timings and events; at rest the cell of a result row
// that anchors a double (or triple) symbol stretches down over the next row (two rows) with the
// double picture, the cells it covers hidden; on the next spin it rolls down stretched and turns
// ordinary when it leaves the bottom. With an expanding symbol every other symbol rolls and rests
// as its shadow picture. The freezing bonus's show: the anchor rows of the first double keep
// their colours on reels 1 and 4 while the rest is tinted; the others' freeze turns the symbol
// under it into the expanding picture and the rest into shadows. Main thread only.

#include "game/slots/server/machine/BVVSlotReel.h"

#include <cstdint>

namespace BV::Slot::Slots {

class BVVSlotReelCorners : public BVVSlotReel {
public:
    BVVSlotReelCorners() : BVVSlotReel("BVVSlotReelCorners") {}

    // The list index of the stretched cell (-1: none) and the rows it spans.
    int32_t m_indexSymbolDouble = -1;
    int32_t m_doubleRows = 1;
    bool m_isSymbolsDouble = false;

    // The double-height picture of a symbol; symbol 2's for one without its own.
    Platform::BVSpritePtr spriteDouble(int32_t symbol) const;

    void freeze(int32_t symbol);
    void freezeOthers();

protected:
    void onCreate() override;
    Platform::BVSpritePtr spriteOf(const Game::Slots::BVSlotReelMotion::Picture& p) const override;
    void afterShow() override;
    void onRested() override;

private:
    void unstretch();
    void fadeTo(int32_t index, int32_t symbol);
    int32_t m_frozenSymbol = 0; // the symbol whose expanding picture the freeze shows
    int32_t m_doubleSymbol = 0;
    float m_doubleY = 0.0f; // the stretched image's place last frame, in motion units
};

} // namespace BV::Slot::Slots
