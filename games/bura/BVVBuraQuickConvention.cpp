/*
 * Describes the quick-play screen of Bura as data: three option groups, where their values come
 * from and the order in which they are resolved. The base screen is constructed from that
 * description, and makeModel supplies the Bura model behind it.
 */
#include "games/bura/BVVBuraQuickConvention.h"

#include "games/bura/BVMBuraConvention.h"

namespace BV::Game::Bura {

const BVQuickScreen& BVVBuraQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    using Rule = BVQuickGroup::Rule;
    static const BVQuickScreen s{
        .options = &BVMBuraConvention::options,
        .seats = {{"2", "2"}, {"3", "3"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {3, false, false, {{"p2", "2"}, {"p3", "3"}}}},
            {.node = "Maxscore", .attr = "maxscore", .number = {3, false, false, {}}},
            {.node = "Facedown",
             .attr = "facedown",
             .rule = Rule::Preferred,
             .preferFor = [](const BVMGameConvention& m, const std::string&) {
                 return static_cast<const BVMBuraConvention&>(m).m_gameType;
             }},
        },
        .resolveOrder = {"Places", "Facedown", "Maxscore"},
    };
    return s;
}

void BVVBuraQuickConvention::onAwake()
{
    // The named members take the groups by position, so these indexes must follow the order of the
    // groups in screen(): places, limit, face down. With another count they stay unset.
    if (m_groups.size() == 3) {
        m_placesSelectable = m_groups[0];
        m_maxscoreSelectable = m_groups[1];
        m_facedownSelectable = m_groups[2];
    }
    BVVOptionsQuickConvention::onAwake();
}

BVMGameConventionPtr BVVBuraQuickConvention::makeModel(const std::string& handle)
{
    if (!BVMBuraConvention::gameTypeOf(handle))
        return nullptr;
    return std::make_shared<BVMBuraConvention>(handle);
}

} // namespace BV::Game::Bura
