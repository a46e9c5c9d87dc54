#include "lobby/rooms/BVLobbyTemplates.h"
#include "lobby/rooms/BVLobbyTemplateParts.h"

#include "lobby/rooms/BVLobbyIcons.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVSTablePassword.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "lobby/rooms/BVVModalTablePassword.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace BV::Lobby {

using namespace TemplateParts;

namespace {

// ---- Layout helpers the templates add to their nodes

// Fits a grid's cells to its rectangle: `across` columns and `down` rows while the rectangle is
// at least as wide as high, else the other way round. More cells than that keep their size (a
// readable, touchable one) and the grid scrolls through its rows by drag or wheel, clipped to
// its rectangle by the mask beside it.
class FitGrid : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    FitGrid(int32_t across, int32_t down) : BVComponent("FitGrid"), m_across(across), m_down(down) {}
    void sceneLayout() override
    {
        auto n = node();
        auto g = n ? n->component<Platform::BVGridLayoutGroup>() : nullptr;
        if (!g)
            return;
        const auto r = n->localRect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            return;
        const bool wide = r.width >= r.height;
        const int32_t cols = wide ? m_across : m_down;
        const int32_t rows = wide ? m_down : m_across;
        int32_t cells = 0;
        for (auto& c : n->children())
            cells += c->activeSelf() ? 1 : 0;
        g->columns = cols;
        g->cellSize = {(r.width - g->spacing.x * static_cast<float>(cols - 1)) / static_cast<float>(cols),
                       (r.height - g->spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows)};
        const int32_t lines = std::max(rows, (cells + cols - 1) / cols);
        m_room = std::max(0.0f, static_cast<float>(lines) * (g->cellSize.y + g->spacing.y) - g->spacing.y - r.height);
        m_offset = std::clamp(m_offset, 0.0f, m_room);
        g->padding[3] = -m_offset;
        g->sceneLayout(); // in this frame, whichever of the two runs first
    }
    bool handlesDrag() const override { return m_room > 0.0f; }
    void onDrag(const Platform::BVPointerEvent& e) override
    {
        // Content follows the pointer: a drag up brings the rows below into view.
        m_offset = std::clamp(m_offset + e.delta.y, 0.0f, m_room);
        sceneLayout();
    }
    float offset() const { return m_offset; }
    float room() const { return m_room; }

private:
    int32_t m_across, m_down;
    float m_offset = 0.0f, m_room = 0.0f;
};

// The lobby screen's grid and its news: on a wide screen the news stands beside the grid (a
// third of the width), on a narrow one under it (two fifths of the height); the total's band
// stays at the bottom under both.
class LobbyNewsSplit : public Platform::BVComponent {
public:
    LobbyNewsSplit(BVNodePtr grid, BVNodePtr empty, BVNodePtr news, float total)
        : BVComponent("LobbyNewsSplit"), m_grid(std::move(grid)), m_empty(std::move(empty)), m_news(std::move(news)),
          m_total(total)
    {
    }
    void sceneLayout() override
    {
        auto n = node();
        auto grid = m_grid.lock();
        auto news = m_news.lock();
        if (!n || !grid || !news)
            return;
        const auto r = n->localRect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            return;
        const float bottom = m_total + Style::gap;
        if (r.width >= r.height) {
            const float side = std::floor((r.width - 2.0f * Style::padding - Style::gap) / 3.0f);
            Kit::fill(grid, Style::padding, bottom, Style::padding + side + Style::gap, Style::padding);
            Kit::fill(news, r.width - Style::padding - side, bottom, Style::padding, Style::padding);
        } else {
            const float below = std::floor((r.height - bottom - Style::padding - Style::gap) * 0.4f);
            Kit::fill(grid, Style::padding, bottom + below + Style::gap, Style::padding, Style::padding);
            Kit::fill(news, Style::padding, bottom, Style::padding, r.height - bottom - below);
        }
        // The empty grid's text keeps to the grid.
        if (auto empty = m_empty.lock()) {
            const auto& g = grid->transform();
            Kit::fill(empty, g.offsetMin().x, g.offsetMin().y, -g.offsetMax().x, -g.offsetMax().y);
        }
    }

private:
    std::weak_ptr<BVNode> m_grid, m_empty, m_news;
    float m_total;
};

// ---- The lobby screens

template <class Screen>
void lobbyScreen(Platform::BVTemplateLibrary& lib, const char* name)
{
    if (lib.get(name))
        return;
    lib.add(name, [] {
        auto n = BVNode::make("Lobby");
        Kit::fill(n);
        n->addComponent<Screen>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = lobbyLayout();
        // The total sits in a band under the grid; the grid takes the rest.
        const float total = Style::textBody + Style::gap * 2.0f;
        auto grid = part(n, "GridLayOutGroup");
        Kit::fill(grid, Style::padding, total + Style::gap, Style::padding, Style::padding);
        auto g = Kit::grid(grid, {100.0f, 100.0f}, Style::gap, 3);
        g->fitContent = false;
        grid->addComponent<FitGrid>(4, 3); // the screen's twelve places
        grid->addComponent<Platform::BVRectMask>();
        auto count = label(n, "m_playersCount", Style::textBody, Style::textMuted);
        Kit::bottomBand(count->node(), total, Style::gap, Style::padding);
        auto empty = label(n, "m_empty", Style::textBody, Style::textMuted, Align::MiddleCenter, Overflow::Wrap);
        Kit::fill(empty->node(), Style::padding, total, Style::padding, Style::padding);
        // The lobby's own screen shows the news, where the client has the news view.
        auto news = std::is_same_v<Screen, BVSLobby> ? Platform::BVTemplateLibrary::current().get("BVVNews") : nullptr;
        if (auto view = news ? news->build() : nullptr) {
            auto place = part(n, "NewsPlace");
            place->addChild(view);
            n->addComponent<LobbyNewsSplit>(grid, empty->node(), place, total);
        }
        return n;
    });
}

// ---- Category cells: the cell itself is the button, the counter sits in its badge.

template <class Cell>
BVNodePtr categoryCell(const char* name, const char* icon = Style::Sprite::cardBack)
{
    auto n = BVNode::make(name);
    n->transform().setSizeDelta({200.0f, 200.0f});
    auto cell = n->addComponent<Cell>();
    Kit::image(n, Style::Sprite::cell, Style::surface);
    cell->button = onPress<Cell>(n, n, [](Cell& c) { c.onButtonPress(); });
    cell->button->setSpriteState({nullptr, Kit::sprite(Style::Sprite::cellSelected), nullptr, nullptr});
    // The icon above the caption band, keeping its proportions.
    const float caption = Style::textHeading + Style::gap * 2.0f;
    auto iconNode = part(n, "buttonIcon");
    Kit::fill(iconNode, Style::padding, caption + Style::gap, Style::padding, Style::padding);
    cell->buttonIcon = Kit::image(iconNode, icon);
    cell->buttonIcon->setPreserveAspect(true);
    cell->buttonIcon->setRaycastTarget(false);
    auto mask = part(n, "buttonIconMask");
    Kit::fill(mask, Style::padding, caption + Style::gap, Style::padding, Style::padding);
    cell->buttonIconMask = clear(mask);
    cell->CaptionText = label(n, "CaptionText", Style::textHeading);
    Kit::bottomBand(cell->CaptionText->node(), caption, Style::gap, Style::gap);
    Views::BVVLabelFit::on(cell->CaptionText, Views::BVVLabelFit::Mode::TwoLines);
    auto badge = part(n, "iconCount");
    Kit::place(badge, {1.0f, 1.0f}, {56.0f, 28.0f}, {-Style::gap, -Style::gap});
    Kit::image(badge, Style::Sprite::badge, Style::primary)->setRaycastTarget(false);
    cell->iconCount = badge->addComponent<Views::BVVObject>();
    cell->count = label(badge, "count", Style::textSmall);
    Kit::fill(cell->count->node(), 4.0f, 0.0f, 4.0f, 0.0f);
    return n;
}

// A second button in the lower part of a cell, the caption and icon moved above it.
template <class Cell, class Fn>
std::shared_ptr<BVLabel> secondButton(const BVNodePtr& n, const char* name, const char* labelName, Fn fn)
{
    auto b = part(n, name);
    Kit::bottomBand(b, Style::buttonHeight, Style::gap, Style::gap);
    captioned(b, ButtonKind::Primary, labelName);
    onPress<Cell>(b, n, fn);
    const float below = Style::buttonHeight + Style::gap * 2.0f;
    const float caption = Style::textHeading + Style::gap * 2.0f;
    Kit::bottomBand(n->find("CaptionText"), caption, below, Style::gap);
    for (const char* over : {"buttonIcon", "buttonIconMask"})
        Kit::fill(n->find(over), Style::padding, below + caption, Style::padding, Style::padding);
    return b->find(labelName)->component<BVLabel>();
}

void cellTemplates(Platform::BVTemplateLibrary& lib)
{
    if (!lib.get("BVVCategoryCollectionCategoryCell"))
        lib.add("BVVCategoryCollectionCategoryCell",
                [] { return categoryCell<BVVCategoryCollectionCategoryCell>("CategoryCell"); });
    if (!lib.get("BVVCategoryCollectionRoomCell"))
        lib.add("BVVCategoryCollectionRoomCell", [] { return categoryCell<BVVCategoryCollectionRoomCell>("RoomCell"); });
    if (!lib.get("BVVCategoryCollectionQuickCell"))
        lib.add("BVVCategoryCollectionQuickCell", [] {
            auto n = categoryCell<BVVCategoryCollectionQuickCell>("QuickCell");
            n->component<BVVCategoryCollectionQuickCell>()->PlayText = secondButton<BVVCategoryCollectionQuickCell>(
                n, "ClassicButton", "PlayText", [](auto& c) { c.onClassicPress(); });
            return n;
        });
    if (!lib.get("BVVCategoryCollectionDoubleCell"))
        lib.add("BVVCategoryCollectionDoubleCell", [] {
            auto n = categoryCell<BVVCategoryCollectionDoubleCell>("DoubleCell", Style::Sprite::iconCoins);
            n->component<BVVCategoryCollectionDoubleCell>()->Caption2Text =
                secondButton<BVVCategoryCollectionDoubleCell>(n, "Button2", "Caption2Text",
                                                              [](auto& c) { c.onButton2Press(); });
            return n;
        });
}

} // namespace

void BVLobbyTemplates::fill(Views::BVVPrefabStorage& storage)
{
    BVEntryTemplates::registerAll(); // the layouts
    auto& lib = Platform::BVTemplateLibrary::current();
    lobbyScreen<BVSLobby>(lib, "BVSLobby");
    lobbyScreen<BVSQuick>(lib, "BVSQuick");
    lobbyScreen<BVSCategory>(lib, "BVSCategory");
    cellTemplates(lib);
    const TableTemplates tables;
    if (!lib.get(BVSRoomQuick::sceneName))
        lib.add(BVSRoomQuick::sceneName,
                [list = tableListTemplate(), tables] { return roomScreen(list, tables); });
    if (!lib.get(BVSTableInfo::sceneName))
        lib.add(BVSTableInfo::sceneName, [tables] { return tableInfoScreen(tables); });
    if (!lib.get(BVSTablePassword::sceneName))
        lib.add(BVSTablePassword::sceneName, [] { return passwordScreen(); });
    statusSprites();
    BVLobbyIcons::install();
    auto held = [](const std::vector<BVTemplatePtr>& list, const std::string& name) {
        for (auto& t : list)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : {"BVSLobby", "BVSQuick", "BVSCategory", BVSRoomQuick::sceneName, BVSTableInfo::sceneName,
                             BVSTablePassword::sceneName})
        if (auto t = lib.get(name); t && !held(storage.scenes, name))
            storage.scenes.push_back(t);
    if (!held(storage.modals, BVVModalTablePassword::ClassName))
        storage.modals.push_back(BVTemplate::make(BVVModalTablePassword::ClassName, [] { return passwordModal(); }));
    storage.create();
}

} // namespace BV::Lobby
