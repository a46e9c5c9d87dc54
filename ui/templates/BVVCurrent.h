#pragma once
// The client's current template, game and sprite storages and its default pack (what the
// storages keep "static"): a slot of the client's runtime. Main thread only.

#include <memory>

namespace BV::Views {

class BVVPrefabStorage;
class BVVGameStorage;
class BVVSpriteStorage;
class BVAssetPack;

struct BVVCurrent {
    std::shared_ptr<BVVPrefabStorage> prefabs;
    std::shared_ptr<BVVGameStorage> games;
    std::shared_ptr<BVVSpriteStorage> sprites;
    std::shared_ptr<BVAssetPack> defaultPack;

    static BVVCurrent& get();
};

} // namespace BV::Views
