// BVApplication: the paths of skins, atlases and prefabs by device class.

#include "app/BVApplication.h"

#include "app/BVApplicationRegistry.h"

namespace BV::Modules {

// ---- Resource paths

void BVApplication::loadPathParts() const
{
    auto& slot = BVApplicationRegistry::current();
    // The parts are fixed at the first path request of a client; a later change of isPad() has no
    // effect while its slot lives.
    if (slot.pathToImgReady)
        return;
    slot.pathToImgPart1 = isPad() ? "tablet" : "phone";
    slot.pathToImgPart2 = "sd";
    slot.pathToImgPart3 = isPad() ? "_tab" : "";
    slot.pathToImgReady = true;
}

namespace {
// The kind brings its own trailing underscore, since the second part follows it directly. On a
// tablet "common_" with the suffix "_bg" gives "Skins/tablet/sd/atlas/common_sd_bg_atlas_tab"; on
// a phone without a suffix it gives "Skins/phone/sd/atlas/common_sd_atlas".
std::string atlas(const BVApplicationRegistry::Slot& s, const std::string& kind, const std::string& suffix = "")
{
    return "Skins/" + s.pathToImgPart1 + "/" + s.pathToImgPart2 + "/atlas/" + kind + s.pathToImgPart2 + suffix +
           "_atlas" + s.pathToImgPart3;
}
} // namespace

std::string BVApplication::getPathToAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common_");
}

std::string BVApplication::getPathToAtlas2() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common2_");
}

std::string BVApplication::getPathToAtlas3() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common3_");
}

std::string BVApplication::getPathToNardiAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "nardi_");
}

std::string BVApplication::getPathToRusDeckAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "rus_deck_");
}

std::string BVApplication::getPathToGameAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "game_");
}

std::string BVApplication::getPathToBgAtlas() const
{
    loadPathParts();
    // The background atlas shares the "common_" kind and differs only by its suffix.
    return atlas(BVApplicationRegistry::current(), "common_", "_bg");
}

std::string BVApplication::getPathToSliceAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common_slice_");
}

std::string BVApplication::getPathToImg(const std::string& name) const
{
    loadPathParts();
    auto& s = BVApplicationRegistry::current();
    // On a phone the name "flags/x" becomes "Skins/phone/sd/img/flags/x". Image paths carry no
    // "_tab" ending; only the folder differs by device.
    return "Skins/" + s.pathToImgPart1 + "/" + s.pathToImgPart2 + "/img/" + name;
}

std::string BVApplication::getPathToUniImg(const std::string& name) const
{
    // The same tablet folder serves every device class, so the cached parts are not needed.
    return "Skins/tablet/sd/img/" + name;
}

std::string BVApplication::getPathToProjectsImg(const std::string& name) const
{
    return getPathToImg("projects/" + name);
}

std::string BVApplication::getPathToFlag(const std::string& name) const
{
    return getPathToImg("flags/" + name);
}

std::string BVApplication::getPathToPrefab(const std::string& name) const
{
    // Unlike the image paths, the device class and shape are asked anew on each call. A long phone
    // gets "Prefab/phone/long/" and a tablet that is not long "Prefab/tablet/wide/".
    if (isPhone() || isPad())
        return std::string("Prefab/") + (isPhone() ? "phone/" : "tablet/") + (isLong() ? "long/" : "wide/") + name;
    // A PC uses the long phone prefabs whatever its shape; a device of no known class falls
    // through to the bare "Prefab/" folder.
    if (isPc())
        return "Prefab/phone/long/" + name;
    return "Prefab/" + name;
}

} // namespace BV::Modules
