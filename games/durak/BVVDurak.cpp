#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

// After the views: the rules' card toolkit opens BV::Game::Common.
#include "games/durak/BVMDurak.h"

namespace BV::Game::Durak {

std::shared_ptr<BVMDurak> BVVDurak::durak() const { return std::dynamic_pointer_cast<BVMDurak>(model()); }

void BVVDurak::updateDurak(int32_t)
{
    if (auto* my = dynamic_cast<BVVDurakPlaceMy*>(placeMy()))
        my->updateDurak();
}

// The table's cards swing while the defender takes them; the flag keeps a second take from
// starting a second swing.
void BVVDurak::takeStart() { m_isTakesStarted = true; }
void BVVDurak::takeAdd(int32_t) {}
void BVVDurak::takeFinish() { m_isTakesStarted = false; }

void BVVDurak::onButtonRedTouch(BVVGamePlace*)
{
    logMsg("Take");
    if (auto m = durak())
        m->take();
}

void BVVDurak::onButtonGreenTouch(BVVGamePlace*)
{
    logMsg("Pass");
    auto m = durak();
    if (!m)
        return;
    auto* my = dynamic_cast<BVVDurakPlaceMy*>(placeMy());
    if (my && my->m_phaseEnd)
        m->phase();
    else
        m->pass();
}

} // namespace BV::Game::Durak
