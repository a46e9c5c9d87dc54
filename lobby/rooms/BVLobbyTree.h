#pragma once
// BVLobbyTree: builds the static lobby tree of categories, rooms and quick-play cells from the
// "space" elements of the navigator resource, then the other-applications section from the
// navigator's application list. It also decides the lobby's first-start detour. Pure logic
// over the documents it is given; the lobby screen owns the result. Main thread.

#include "core/BVData.h"
#include "core/BVObject.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <string>

namespace BV::Lobby {

struct BVLobbyTreeSettings {
    std::string targetName; // the build-target name of the edition
    bool landscape = false;
    bool web = false;   // running inside a web page
    bool phone = true;  // else a tablet
    int64_t balance = 0;
};

class BVLobbyTree : public Common::BVObject {
public:
    // Balance below which an instant tunnel goes to the low-balance screen instead.
    static constexpr int64_t kInstantTunnelBalance = 2500;
    // First launch with a balance below this greets the user.
    static constexpr int64_t kHelloBalance = 10000;

    explicit BVLobbyTree(BVLobbyTreeSettings settings);

    // The device node of a navigator document: "pad" on tablets, "phone" on phones, when
    // present, else the document itself.
    static Common::BVDataPtr deviceNode(const Common::BVDataPtr& doc, bool phone);
    // The edition's element under a device node: named by the target, else "universal".
    static Common::BVDataPtr editionNode(const Common::BVDataPtr& device, const std::string& targetName);

    // Rebuilds the tree from the edition element's "space" children and the application list
    // (none leaves the other-applications section out).
    void build(const Common::BVDataPtr& edition, const Common::BVDataPtr& apps);

    enum class FirstStart { none, game, hello, updateOffer };
    static FirstStart firstStart(bool hasInstantTunnel, int32_t launchCount, int64_t balance, bool versionUpToDate);

    Models::BVMCategoryPtr m_root;
    // The instant-tunnel category (its key is the game handle), or none.
    Models::BVMCategoryPtr m_cat;
    // An instant tunnel met a balance too low: the lobby goes to "BVSBalance".
    bool m_balanceDetour = false;
    bool m_slot = false;

private:
    void space(const Common::BVDataPtr& e);
    void otherApplications(const Common::BVDataPtr& apps);
    std::string icon(const std::string& attr) const;
    // The category a "virt" path leads to (its parent part), or none.
    Models::BVMCategoryPtr parentOf(const std::vector<std::string>& parts) const;
    std::string otherIcon() const;

    BVLobbyTreeSettings m_settings;
    Models::BVMCategoryPtr m_otherPoint;
};

} // namespace BV::Lobby
