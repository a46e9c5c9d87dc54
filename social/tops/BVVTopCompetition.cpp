#include "social/tops/BVVTopCompetition.h"

#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMRoom.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopsList.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social {

const std::vector<std::string>& BVVTopCompetition::handles()
{
    static const std::vector<std::string> list = {
        "bkozel", "bkozel2", "blackjack_exposure", "blackjack_onedeck", "blackjack_sixdeck", "blackjack_twodeck",
        "bridge", "bura", "debertz", "devatka", "dicewars", "domino_classical", "domino_kozel", "domino_osel",
        "durak2_dozavala", "durak2_dozavala_offline", "durak2_offline", "durak2_perevodnoy",
        "durak2_perevodnoy_offline", "durak2_podkidnoy", "durak2_teams", "durak2_teams_offline", "durak2_teams_p",
        "durak2_teams_p_offline", "go", "hearts", "joker", "kamnozbum", "keno_eighty", "keno_hundred", "krestiki",
        "liar", "monopoly", "morboi", "nardid", "nardik", "piramida_amer", "poddavki", "poker_caribbean",
        "poker_russian", "poker_texas", "poker_threecard", "pokers_draw", "pokers_draw_tur", "pokers_omaha",
        "pokers_stud", "pokers_texas", "pokers_texas_tur", "pool_8", "pool_9", "preference", "renju", "reversi",
        "roulette_europe", "shahmati", "shashki", "slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon",
        "slots_alaska", "slots_argonauts", "slots_aztecs", "slots_dinosaurus", "slots_dragons", "slots_fivelines",
        "slots_fruitmachine", "slots_fruitomania", "slots_mroute", "slots_poker", "slots_rusbath", "slots_stripbar",
        "slots_treasuryfind", "slots_treasuryisland", "slots_paradise", "slots_kingocean", "slots_sphinx",
        "slots_wd", "slots_snowqueen", "slots_gnomes", "slots_maya", "slots_mystery", "slots_gusar",
        "slots_piracyattack", "slots_cleo", "snooker", "thousand", "tochki", "ugolki", "videopoker_deuceswild",
        "videopoker_jacksorbetter", "videopoker_jacksorbetterfive", "videopoker_jokerpoker",
        "videopoker_tensorbetter", "xonix", "yahtzee", "zmeyka"};
    return list;
}

void BVVTopCompetition::onAwake()
{
    if (m_captionTop)
        m_captionTop->setText(localizable("top.tops_caption", "Tops"));
    if (m_captionUsers)
        m_captionUsers->setText(localizable("top.users_caption", "Best players"));
    if (m_caption2)
        m_caption2->setText(localizable("top.top50", "Best players"));
    if (m_image)
        m_image->node()->setActive(false);
    m_tops.clear();
    for (const auto& room : BVVTopsList::sortedGames(*this, handles()))
        if (BVTopsHost::isImplementedGame(room->m_handle))
            if (auto h = createTopCell(room))
                m_tops.emplace_back(room->m_handle, h);
}

void BVVTopCompetition::onRetire()
{
    m_tops.clear();
    BVVObject::onRetire();
}

std::shared_ptr<BVVTopCellHolder> BVVTopCompetition::createTopCell(const Models::BVMRoomPtr& room)
{
    auto guard = token();
    return makeTopCell(m_topPlace, m_holderTemplate, m_cellTemplate, room, [this, guard](BVVTopCell* cell) {
        if (!guard.expired() && cell)
            onCellPress(cell);
    });
}

void BVVTopCompetition::onCellPress(BVVTopCell* cell)
{
    topOpen(cell->handle(), false);
}

void BVVTopCompetition::SnapTo(const Platform::BVNodePtr& target)
{
    snapTo(m_topScroll, target);
}

void BVVTopCompetition::topOpen(const std::string& name, bool select)
{
    if (m_captionUsers) {
        m_captionUsers->setText(localizable("top." + name, name));
        if (m_image) {
            m_image->node()->setActive(true);
            if (auto sprite = Views::BVVSpriteStorage::sprite("gameicon", topIconName(name)))
                m_image->setSprite(sprite);
        }
    }
    highlightTop(m_tops, name, select, m_topScroll);
    // Every press binds a new model, so the panel asks both competitions again.
    m_comp = std::make_shared<Models::BVMCompetition>(name, 15);
    if (m_competition)
        m_competition->createCompetition(m_comp, true);
}

} // namespace BV::Social
