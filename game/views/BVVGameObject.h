#pragma once
// BVVGameObject: the base of every view object on a game table. It gives the object named states
// with skins (images shown in some states and hidden in others) and the touch operations through
// which the table view routes pointer input. Containers keep their touchable children in
// m_activeObjects (held weakly: a child that goes is skipped). Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game {

class BVVActiveObject;

// A hit test's point: x and y in reference units, z unused by the flat table.
struct BVVPoint3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

class BVVGameObject : public Views::BVVObject {
public:
    explicit BVVGameObject(const char* className = "BVVGameObject") : BVVObject(className) {}

    // ---- Virtual operations, in slot order
    virtual void clear();
    virtual void stateChange(const std::string& name);
    virtual bool hitTest(BVVPoint3 point) { return false; }
    virtual bool hitTestAux(BVVPoint3 point) { return false; }
    virtual void touchesBegan(Platform::BVVector2 point) {}
    virtual void touchesMoved(Platform::BVVector2 point) {}
    virtual void touchesEnded(Platform::BVVector2 point) {}
    virtual void touchesCancelled(Platform::BVVector2 point) {}
    virtual void touchesBegan(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void touchesMoved(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void touchesEnded(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void touchesCancelled(BVVActiveObject* object, Platform::BVVector2 point) {}

    // ---- States and skins
    void stateAdd(const std::string& name);
    void stateDel(const std::string& name);
    const std::string& stateCurrent() const { return m_state; }
    void hideAllSkins();
    void skinAdd(const std::string& name, const Platform::BVSpritePtr& texture);
    // A skin drawn with the kit sprite of that name.
    void skinCreate(const std::string& name, const std::string& resource);
    void skinFind(const std::string& name, const std::string& image);
    void skinDel(const std::string& name);
    // Lists a skin under a state (see the .cpp for the alpha it takes).
    void skinAdd(const std::string& name, const std::string& state);
    void skinDel(const std::string& name, const std::string& state);
    bool isSkin(const std::string& name) const;
    bool isSkinShow(const std::string& name) const;
    void fitSkin(const std::string& name, BVVPoint3 point);
    std::shared_ptr<Platform::BVGraphic> skin(const std::string& name) const;

    // ---- Touchable children
    void activeAdd(const std::shared_ptr<BVVActiveObject>& active);
    void activeDel(const std::shared_ptr<BVVActiveObject>& active);
    // The live receivers, in list order.
    std::vector<std::shared_ptr<BVVActiveObject>> activeObjects() const;

    std::string m_name;
    std::string m_state;
    std::optional<std::map<std::string, std::vector<std::string>>> m_states;
    std::optional<std::map<std::string, std::shared_ptr<Platform::BVGraphic>>> m_skins;
    std::weak_ptr<BVVGameObject> m_currentActiveObject;
    std::optional<std::vector<std::weak_ptr<BVVActiveObject>>> m_activeObjects;

private:
    void registerSkin(const std::string& name, const std::shared_ptr<Platform::BVGraphic>& g);
};

} // namespace BV::Game
