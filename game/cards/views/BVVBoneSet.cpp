/*
 * Creates group views for bone batches and registers the maker through which BVMBoneSet obtains
 * them.
 */
#include "game/cards/views/BVVBoneSet.h"

#include "game/cards/BVMBone.h"

namespace BV::Game::Cards::Bone {

std::shared_ptr<BVVBoneSet> BVVBoneSet::set()
{
    return std::make_shared<BVVBoneSet>();
}

std::shared_ptr<BVVBoneSet> BVVBoneSet::set(const std::shared_ptr<BVMBoneSet>& batch)
{
    auto v = set();
    v->m_model = batch;
    return v;
}

void BVVBoneSet::install()
{
    BVMBoneSet::setViewMaker([](const std::shared_ptr<BVMBoneSet>& batch, float delay) -> std::shared_ptr<IBVVBoneSet> {
        auto v = set(batch);
        // set() takes no delay, so it is stored before the view is handed out.
        v->m_delay = delay;
        return v;
    });
}

} // namespace BV::Game::Cards::Bone
