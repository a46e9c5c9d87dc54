#pragma once
// The contracts through which the bone models reach their views. The views themselves add
// their layout and property operations; here is what the models call.

#include <cstdint>
#include <memory>

namespace BV::Platform {
class BVNode;
}

namespace BV::Game::Cards::Bone {

class BVMBone;
class BVMBoneSet;
class IBVVBoneCollection;

class IBVVBone {
public:
    virtual ~IBVVBone() = default;
    // true: the view shows the bone's back.
    virtual bool disclosed() const = 0;
    virtual void setDisclosed(bool disclosed) = 0;
    virtual bool templated() const = 0;
    virtual void setTemplated(bool templated) = 0;
    virtual std::shared_ptr<BVMBone> model() const = 0;
    virtual void setModel(const std::shared_ptr<BVMBone>& model) = 0;
    // The scene node of the game view that holds this view, or null.
    virtual BV::Platform::BVNode* owner() const = 0;
    virtual void move(const std::shared_ptr<IBVVBoneCollection>& from, const std::shared_ptr<IBVVBoneCollection>& to,
                      int32_t position) = 0;
    virtual void move(const std::shared_ptr<IBVVBoneCollection>& from, const std::shared_ptr<IBVVBoneCollection>& to,
                      int32_t position, float delay) = 0;
    virtual void clear() = 0;
    virtual void destroy() = 0;
};

class IBVVBoneCollection {
public:
    virtual ~IBVVBoneCollection() = default;
    virtual void setDelay(float delay) = 0;
    virtual void clean() = 0;
    virtual void cleanImmediate() = 0;
    virtual void restore() = 0;
    // A bone came in that no view draws (it lay in a collection nobody showed): the view makes
    // it one at `position`. Views that draw no single bones ignore it.
    virtual void onBoneWithoutView(const std::shared_ptr<BVMBone>& bone, int32_t position, float delay) {}
};

// The stock view.
class IBVVBoneDeck : public IBVVBoneCollection {
public:
    virtual void onReturnBone(const std::shared_ptr<BVMBone>& bone) = 0;
    virtual void onDrawBone(const std::shared_ptr<BVMBone>& bone) = 0;
    virtual void onShuffle() = 0;
};

// The group animation of a batch.
class IBVVBoneSet {
public:
    virtual ~IBVVBoneSet() = default;
    virtual void move(const std::shared_ptr<IBVVBoneCollection>& from, const std::shared_ptr<IBVVBoneCollection>& to) = 0;
    virtual void move(const std::shared_ptr<IBVVBoneCollection>& from, const std::shared_ptr<IBVVBoneCollection>& to,
                      float delay) = 0;
    virtual void setModel(const std::shared_ptr<BVMBoneSet>& set) = 0;
};

} // namespace BV::Game::Cards::Bone
