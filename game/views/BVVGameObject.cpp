/*
 * Keeps the named states of a table object and shows the skins that belong to the current one.
 * m_skins maps a name to a graphic and m_states maps a state to the skin names listed under it, so
 * a skin must be registered and a state declared before the two can be joined. A state change
 * works through alpha, leaving the nodes in the tree. The list of touchable children is separate
 * from both maps and holds weak pointers.
 */
#include "game/views/BVVGameObject.h"

#include "game/views/BVVActiveObject.h"

#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game {

using Platform::BVGraphic;

namespace {

void setAlpha(const std::shared_ptr<BVGraphic>& g, float a)
{
    if (g)
        g->setAlpha(a);
}

} // namespace

// Destroys the nodes of all skins, including those taken over by skinFind, and leaves both maps
// empty but present. The touchable children are not affected.
void BVVGameObject::clear()
{
    m_state.clear();
    m_states.emplace();
    if (m_skins)
        for (auto& [name, g] : *m_skins)
            if (auto n = g ? g->node() : nullptr)
                n->destroy();
    m_skins.emplace();
}

void BVVGameObject::stateChange(const std::string& name)
{
    // The name is stored before any check, so m_state may hold a state that was never declared.
    m_state = name;
    if (!m_states) {
        m_states.emplace();
        return;
    }
    if (!m_skins)
        m_skins.emplace();
    auto it = m_states->find(name);
    if (it == m_states->end())
        return; // an undeclared state leaves the skins as they are
    // Everything is hidden first, then the listed skins are shown, so a skin shared by the old and
    // new states ends visible.
    hideAllSkins();
    for (auto& skinName : it->second)
        if (auto s = m_skins->find(skinName); s != m_skins->end())
            setAlpha(s->second, 1.0f);
}

void BVVGameObject::stateAdd(const std::string& name)
{
    if (!m_states)
        m_states.emplace();
    // Adding a known state again keeps its list of skins.
    m_states->try_emplace(name);
}

void BVVGameObject::stateDel(const std::string& name)
{
    if (!m_states) {
        m_states.emplace();
        return;
    }
    // Removing the current state changes neither m_state nor the alpha of its skins.
    m_states->erase(name);
}

void BVVGameObject::hideAllSkins()
{
    if (m_skins)
        for (auto& [name, g] : *m_skins)
            setAlpha(g, 0.0f);
}

// Needs m_skins to exist, which both callers ensure. A new skin starts hidden.
void BVVGameObject::registerSkin(const std::string& name, const std::shared_ptr<BVGraphic>& g)
{
    setAlpha(g, 0.0f);
    (*m_skins)[name] = g;
}

void BVVGameObject::skinAdd(const std::string& name, const Platform::BVSpritePtr& texture)
{
    if (!m_skins)
        m_skins.emplace();
    // Replacing a skin destroys the old node and takes the name off every state, so the new skin
    // has to be listed again.
    skinDel(name);
    auto n = node();
    if (!n)
        return;
    auto skinNode = n->addChild("skin");
    auto& t = skinNode->transform();
    t.setPivot({0.5f, 0.5f});
    if (texture)
        t.setSizeDelta({texture->rect.width, texture->rect.height});
    auto image = skinNode->addComponent<Platform::BVImageGraphic>();
    image->setSprite(texture);
    registerSkin(name, image);
}

void BVVGameObject::skinCreate(const std::string& name, const std::string& resource)
{
    skinAdd(name, Views::Kit::sprite(resource));
}

void BVVGameObject::skinFind(const std::string& name, const std::string& image)
{
    if (!m_skins)
        m_skins.emplace();
    // The old skin goes before the search, so if the image is not found the name is left without a
    // skin.
    skinDel(name);
    auto g = find<BVGraphic>(image);
    if (!g) {
        auto n = node();
        logWrn(image + " not found in " + (n ? n->name() : std::string()) +
               " on skinFind(string name, string image) in BVVGameObject method");
        return;
    }
    registerSkin(name, g);
}

void BVVGameObject::skinDel(const std::string& name)
{
    if (!m_skins) {
        m_skins.emplace();
        return;
    }
    // The state lists are cleaned while the skin is still registered, because the two-argument
    // skinDel returns early for an unknown skin. It changes only the lists inside the map, so this
    // loop stays valid.
    if (m_states)
        for (auto& [state, list] : *m_states)
            skinDel(name, state);
    auto it = m_skins->find(name);
    if (it == m_skins->end())
        return;
    if (auto n = it->second ? it->second->node() : nullptr)
        n->destroy();
    m_skins->erase(it);
}

void BVVGameObject::skinAdd(const std::string& name, const std::string& state)
{
    if (!m_skins || !m_states)
        return;
    auto st = m_states->find(state);
    auto sk = m_skins->find(name);
    if (st == m_states->end() || sk == m_skins->end())
        return;
    st->second.push_back(name);
    // Listed under the current state it waits hidden for the next change; under another state
    // it shows until then.
    setAlpha(sk->second, m_state == state ? 0.0f : 1.0f);
}

void BVVGameObject::skinDel(const std::string& name, const std::string& state)
{
    if (!m_skins || !m_states)
        return;
    auto st = m_states->find(state);
    auto sk = m_skins->find(name);
    if (st == m_states->end() || sk == m_skins->end())
        return;
    // Removes every copy of the name, as skinAdd does not check for repeats.
    std::erase(st->second, name);
    if (m_state == state)
        setAlpha(sk->second, 0.0f);
}

bool BVVGameObject::isSkin(const std::string& name) const { return m_skins && m_skins->count(name) > 0; }

bool BVVGameObject::isSkinShow(const std::string& name) const
{
    // Goes by the node's activity in the tree, not by alpha.
    auto g = skin(name);
    auto n = g ? g->node() : nullptr;
    return n && n->activeInHierarchy();
}

void BVVGameObject::fitSkin(const std::string& name, BVVPoint3 point)
{
    if (!m_states)
        return;
    auto g = skin(name);
    // Only x and y are used; z has no effect.
    if (auto n = g ? g->node() : nullptr)
        n->transform().setAnchoredPosition({point.x, point.y});
}

std::shared_ptr<BVGraphic> BVVGameObject::skin(const std::string& name) const
{
    if (!m_skins)
        return nullptr;
    auto it = m_skins->find(name);
    return it == m_skins->end() ? nullptr : it->second;
}

void BVVGameObject::activeAdd(const std::shared_ptr<BVVActiveObject>& active)
{
    if (!m_activeObjects)
        m_activeObjects.emplace();
    m_activeObjects->push_back(active);
}

void BVVGameObject::activeDel(const std::shared_ptr<BVVActiveObject>& active)
{
    if (!m_activeObjects)
        return;
    // Children that no longer exist are dropped in the same pass.
    std::erase_if(*m_activeObjects, [&](const std::weak_ptr<BVVActiveObject>& w) {
        auto p = w.lock();
        return !p || p == active;
    });
}

std::vector<std::shared_ptr<BVVActiveObject>> BVVGameObject::activeObjects() const
{
    // The returned pointers keep the children alive while the caller walks them, and the list
    // itself may change meanwhile.
    std::vector<std::shared_ptr<BVVActiveObject>> out;
    if (m_activeObjects)
        for (auto& w : *m_activeObjects)
            if (auto p = w.lock())
                out.push_back(p);
    return out;
}

} // namespace BV::Game
