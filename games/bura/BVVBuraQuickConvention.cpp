#include "games/bura/BVVBuraQuickConvention.h"

#include "games/bura/BVMBuraConvention.h"

#include "ui/view/BVVSelectable.h"

namespace BV::Game::Bura {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

} // namespace

BVMGameConventionPtr BVVBuraQuickConvention::makeModel(const std::string& handle)
{
    if (!BVMBuraConvention::gameTypeOf(handle))
        return nullptr;
    return std::make_shared<BVMBuraConvention>(handle);
}

void BVVBuraQuickConvention::onAwake()
{
    setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    setText(m_maxscoreTitle, localizable("bura.bura_convention_maxscore", "Penalty limit"));
    setText(m_facedownTitle, localizable("bura.bura_convention_facedown", "Face down"));
    if (m_facedownSelectable) {
        m_facedownSelectable->setText(localizable("bura.bura_convention_facedown_on", "On"), 1);
        m_facedownSelectable->setText(localizable("bura.bura_convention_facedown_off", "Off"), 0);
    }
}

void BVVBuraQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferLong = false;
    if (auto model = std::dynamic_pointer_cast<BVMBuraConvention>(m_model))
        m_preferFace = model->m_gameType;
}

void BVVBuraQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_maxscoreSelectable, "maxscore");
    preset(m_facedownSelectable, "facedown");
    onPlacesChange(true);
    onFacedownChange(true);
    onMaxscoreChange(true);
}

void BVVBuraQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    auto values = store(m_placesSelectable, "places");
    BVQuickNumber rule{3, false, m_preferMulti, {{"p2", "2"}, {"p3", "3"}}};
    if (auto n = BVQuickRules::number(values, rule, m_key))
        m_model->m_placeCount = *n;
}

void BVVBuraQuickConvention::onMaxscoreChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMBuraConvention>(m_model);
    if (!model || m_presetting || !m_maxscoreSelectable)
        return;
    auto values = store(m_maxscoreSelectable, "maxscore");
    if (auto n = BVQuickRules::number(values, {3, false, m_preferLong, {}}, m_key))
        model->m_maxScore = *n;
}

void BVVBuraQuickConvention::onFacedownChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMBuraConvention>(m_model);
    if (!model || m_presetting || !m_facedownSelectable)
        return;
    auto values = store(m_facedownSelectable, "facedown");
    if (auto n = BVQuickRules::preferred(values, m_preferFace))
        model->m_facedown = *n;
}

} // namespace BV::Game::Bura
