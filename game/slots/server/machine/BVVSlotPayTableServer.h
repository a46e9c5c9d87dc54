#pragma once
// The pay tables of a server-family machine: the shared tables (columns, rule texts, pages)
// read from this family's machine model. The one-page table has this family's own set of rule
// texts; the pirate table follows the machine's opening and closing whether or not it has a
// column; the three-page table has no bank-machine texts and reopens on the page it was closed
// on. The kit's machine carries the three-page table: the symbols' pays with their pictures,
// the rules, the bonus. Main thread only.

#include "game/slots/kit/views/BVVSlotPayTable.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <memory>
#include <vector>

namespace BV::Slot::Slots {

// The book of a server-family model given as the creation context.
Game::Slots::BVSlotPayBook payBookOf(const std::shared_ptr<Common::BVObject>& context);

template <class Table>
class BVVSlotPayTableOf : public Table {
protected:
    Game::Slots::BVSlotPayBook bookOf(const std::shared_ptr<Common::BVObject>& context) override
    {
        return payBookOf(context);
    }
};

class BVVSlotPayTable : public BVVSlotPayTableOf<Game::Slots::BVVSlotPayTable> {
public:
    Game::Slots::BVSlotLabel m_txtWild1, m_txtDoublewin1;

protected:
    std::vector<Rule> rules() override;
};

class BVVSlotPayTableTwoPages : public BVVSlotPayTableOf<Game::Slots::BVVSlotPayTableTwoPages> {};

class BVVSlotPayTableThreePages : public BVVSlotPayTableOf<Game::Slots::BVVSlotPayTableThreePages> {
public:
    BVVSlotPayTableThreePages()
    {
        m_bankRules = false;
        m_reopenFirst = false;
    }
    // The kit's table over `n`: page one the `pictures.size()` symbols (ids 1 up) with their
    // pictures, counts and pays; page two the four rule texts; page three the bonus; Prev, Next
    // and Close below. The close button is "Panel/Close".
    static std::shared_ptr<BVVSlotPayTableThreePages> build(const Platform::BVNodePtr& n,
                                                            const std::vector<Platform::BVSpritePtr>& pictures);
    // Page one's heading (the general rule).
    Game::Slots::BVSlotLabel m_txtRule;

protected:
    void onCreate() override;
};

class BVVSlotPayTablePirates : public BVVSlotPayTableOf<Game::Slots::BVVSlotPayTablePirates> {
public:
    BVVSlotPayTablePirates() { m_followAlways = true; }
};

} // namespace BV::Slot::Slots
