#pragma once
// BVSCategory: the screen of one node of the lobby tree: one cell per room, quick-play entry
// and subcategory in the node's display order (under "GridLayOutGroup" when the template has
// it), the users of each, and what a press on a cell leads to. It asks the counts once when it
// first opens ("/lobby/point_info") and takes the server's "/lobby/lobby_update" pushes. The
// current category is shared by the client's category screens. Main thread only.

#include "core/BVData.h"
#include "model/tables/BVTableTypes.h"
#include "ui/navigation/BVVSceneBase.h"

#include <map>
#include <utility>
#include <string>
#include <vector>

namespace BV::Lobby {

class BVVCategoryCell;

class BVSCategory : public Views::BVVSceneBase {
public:
    struct Cell {
        enum class Kind { category, room, quick };
        Cell() = default;
        Cell(Kind k, Models::BVMCategoryPtr c, Models::BVMRoomPtr r = nullptr, std::string key = {})
            : kind(k), category(std::move(c)), room(std::move(r)), quickKey(std::move(key))
        {
        }
        Kind kind = Kind::category;
        Models::BVMCategoryPtr category;
        Models::BVMRoomPtr room;
        std::string quickKey;
        int64_t counter = 0;
        bool counterShown = false;
        // Drawn from the quick lobby's template of the settings, bank and bug report cells.
        bool special = false;
    };

    explicit BVSCategory(const char* className = "BVSCategory") : BVVSceneBase(className) {}
    ~BVSCategory() override;

    // The current category of the client's category screens, or none.
    static Models::BVMCategoryPtr current();
    static void current(const Models::BVMCategoryPtr& category);

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneDestroy() override;
    // The device back key asks whether to leave instead of going back.
    void onHardBackButtonPress() override;

    virtual void updateCells();
    virtual void updateInfo(const std::vector<std::string>& rooms);
    virtual void gameList();
    // A press on the cell registered under `key`.
    virtual void onCellPress(const std::string& key);

    // ---- A game that is not in the build: its bundle is fetched, then its room opens
    static constexpr const char* eventAssetSize = "event/assetstorage/size";
    static constexpr const char* eventAssetLoad = "event/assetstorage/load";
    void downloadGame();
    void doDownloadGame();
    // The size question's title: "Download 12,34 MB?" for 12 345 678 bytes.
    std::string downloadQuestion(int64_t bytes) const;
    Models::BVMRoomPtr m_downloadRoom;

    // ---- The message of an outside game, and its page in a window of the web bridge
    void showExternalModal();
    void showExternalModal1();

    void onPointInfo(const Common::BVEventPtr& e);
    void onLobbyUpdate(const Common::BVEventPtr& e);
    void onAssetSize(const Common::BVEventPtr& e);
    void onAssetLoad(const Common::BVEventPtr& e);

    // The client has no description of the game and cannot fetch one: it would open only the
    // error screen. False while the client has no game registry at all.
    static bool cannotOpen(const std::string& handle);
    // A game's point whose every room is of a game that cannot open: it is not listed.
    static bool pointCannotOpen(const Models::BVMCategory& point);

    std::map<std::string, Cell> m_menuElems;
    // The keys in grid order, empty cells as "".
    std::vector<std::string> m_gridKeys;
    int32_t m_columns = 3;
    int32_t m_rows = 4;
    std::string m_externalPath;
    int64_t m_total = 0; // shown clamped to the 32-bit limit

protected:
    // A push from a hook that runs inside a push waits for the bus's next update.
    void pushLater(const std::string& name, const Common::BVObjectPtr& context);
    Common::BVAction answer(void (BVSCategory::*handler)(const Common::BVEventPtr&));
    void startGame(const std::string& handle);
    // A game of the system that this edition lacks: a game offered for download is fetched
    // (then `room` opens), any other is logged and the error screen shows instead.
    bool unsupportedGame(const std::string& handle, const Models::BVMRoomPtr& room = nullptr);
    void drawCells();
    // Fills a cell view of the edition's template with its model and its press.
    void drawCellView(BVVCategoryCell& view, const std::string& key, const Cell& c);

    Common::BVObjectPtr m_answers;
    bool m_opened = false;
};

} // namespace BV::Lobby
