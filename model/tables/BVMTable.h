#pragma once
// BVMTable: the client's model of one game table: where it stands (handle, room, id and the
// path made of them), its seats, the users around it in four lists, the money terms, flags and
// clocks, the settings texts of the table lists and the last nodes the server sent for it.
// It owns its places and its convention; users are the shared cached models, never copies.
// The wire readers (full node, user and place updates, the compact descriptions) and the saved
// terms file live in their own source files. Main thread only.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Models {

class BVMTable : public Common::BVMObject {
public:
    // More seats than any game has: a larger count from outside is refused, not allocated.
    static constexpr int32_t kMaxPlaces = 100;

    BVMTable();
    explicit BVMTable(const std::string& path);
    BVMTable(const std::string& handle, int32_t room, int32_t id);
    // Shares the users, copies the places (timers cut to seconds, no nodes), clones the nodes;
    // the copy gets a new empty convention.
    BVMTable(const BVMTable& t);
    BVMTable& operator=(const BVMTable&) = delete;
    ~BVMTable() override;

    // ---- Identity
    const std::string& path() const { return m_path; }
    // Only a four-part "/handle/room/id" is taken (kept as given); anything else changes nothing.
    void setPath(const std::string& path);
    const std::string& handle() const { return m_handle; }
    void setHandle(const std::string& handle);
    int32_t room() const { return m_room; }
    void setRoom(int32_t room);
    void onIndexChange() override;
    // Back to the state of a new table; the quick-play wish and the convention object stay.
    void clean();
    int32_t gameId() const;
    // A new, unregistered room of this handle with the table's room as its id.
    BVMRoomPtr roomModel() const;
    const BVMConventionPtr& convention() const { return m_convention; }

    // ---- User lists
    BVMUserPtr waiter(int32_t index) const { return at(m_waiters, index); }
    BVMUserPtr player(int32_t index) const { return at(m_players, index); }
    BVMUserPtr watcher(int32_t index) const { return at(m_watchers, index); }
    BVMUserPtr exiter(int32_t index) const { return at(m_exiters, index); }
    BVMUserPtr waiterById(int32_t uid) const { return byId(m_waiters, uid); }
    BVMUserPtr playerById(int32_t uid) const { return byId(m_players, uid); }
    BVMUserPtr watcherById(int32_t uid) const { return byId(m_watchers, uid); }
    BVMUserPtr exiterById(int32_t uid) const { return byId(m_exiters, uid); }
    BVMUserPtr waiterAdd(int32_t uid);
    BVMUserPtr playerAdd(int32_t uid);
    BVMUserPtr watcherAdd(int32_t uid);
    BVMUserPtr exiterAdd(int32_t uid);
    BVMUserPtr waiterDel(int32_t uid) { return removeFirst(m_waiters, uid); }
    BVMUserPtr watcherDel(int32_t uid) { return removeFirst(m_watchers, uid); }
    BVMUserPtr exiterDel(int32_t uid);
    BVMUserPtr user(int32_t uid) const;

    // ---- Seats
    BVMPlacePtr place(int32_t index) const;
    BVMPlacePtr placeById(int32_t pid) const;
    int32_t placeCount() const { return static_cast<int32_t>(m_places.size()); }
    BVMUserPtr playerByPlaceId(int32_t pid) const;
    std::vector<BVMPlacePtr> placesForPlayerWithId(int32_t uid) const;
    // None for a user who holds no place.
    BVMPlacePtr lastPlaceForPlayerWithId(int32_t uid) const;
    BVMUserPtr playerAdd(int32_t uid, int32_t pid);
    // A seat the server announces: playerAdd, except that at a table where a player holds one
    // place (every game whose row does not let a player hold several) a place the user held before is freed, so that
    // an announcement for a seated player moves them instead of seating them twice.
    BVMUserPtr playerSeat(int32_t uid, int32_t pid);
    bool playersHoldSeveralPlaces() const;
    BVMUserPtr playerDelFromPlace(int32_t uid, const BVMPlacePtr& place);
    BVMUserPtr playerDelFromPlaceId(int32_t uid, int32_t pid);
    BVMUserPtr playerDel(int32_t uid);
    bool swapPlace(const BVMPlacePtr& oldPlace, const BVMPlacePtr& newPlace);
    void doSwapPlace(const BVMPlacePtr& oldPlace, const BVMPlacePtr& newPlace);
    // Reorders the seats by place id -> new 1-based position; a map that is not a permutation
    // of the place ids is refused (logged) and changes nothing.
    void changeOrder(const std::map<int32_t, int32_t>* order);
    void updatePlaceFree();

    // ---- Full node and updates
    void updateTableModelByXmlData(const Common::BVDataPtr& info);
    void updateUserDataByXmlDataWithTimeUpdate(const Common::BVDataPtr& user, bool time);
    void updateUsersDataByXmlDataWithTimeUpdate(const Common::BVDataPtr& users, bool time);
    void updatePlaceDataByXmlDataWithTimeUpdate(const Common::BVDataPtr& place, bool time);
    void updatePlacesDataByXmlDataWithTimeUpdate(const Common::BVDataPtr& places, bool time);
    Common::BVDataPtr toXml() const;
    Common::BVDataPtr toXmlFull() const;
    Common::BVDataPtr toPlacesXML() const;
    Common::BVDataPtr toPlacesXmlFull() const;

    // ---- Compact descriptions of the room list
    void updateTableModelByStringData(const std::string& desc, const std::optional<std::string>& status);
    void updateTableModelByStringData2(const std::string& desc2, const std::optional<std::string>& status,
                                       const std::string& users);

    // ---- Saved terms
    // The terms file of this handle and room ("" when the handle is unknown or the version
    // text is unsafe for a file name).
    std::string termsFileName() const;
    bool saveTableToFile() const;
    void readTableFromFile();

    // ---- Fields
    bool m_wantToQuickPlay = false;
    bool m_wantToWatch = false;
    int32_t m_wantToPlayOnPlace = -1;
    std::vector<BVMPlacePtr> m_places;
    std::vector<BVMUserPtr> m_waiters;
    std::vector<BVMUserPtr> m_players;
    std::vector<BVMUserPtr> m_watchers;
    std::vector<BVMUserPtr> m_exiters;
    int32_t m_placeOccupied = 0;
    int32_t m_placeFree = 0;
    int32_t m_bet = 0;
    int32_t m_chipPrice = 0;
    int32_t m_chipCount = 0;
    int32_t m_fee = 0;
    bool m_private = false;
    bool m_observe = true;
    int32_t m_turnTime = 0;
    int32_t m_gameTime = 0;
    std::string m_expandCustom;
    std::vector<std::string> m_customs2;
    std::vector<std::string> m_expandCustoms2;
    std::string m_password;
    std::string m_status;
    // The status level as text: m_status up to its first ":" or ";" ("9;2:15" is gold, 9).
    std::string statusCode() const;
    Common::BVDataPtr m_data;
    Common::BVDataPtr m_gameNode;

private:
    static BVMUserPtr at(const std::vector<BVMUserPtr>& list, int32_t index);
    static BVMUserPtr byId(const std::vector<BVMUserPtr>& list, int32_t uid);
    static BVMUserPtr removeFirst(std::vector<BVMUserPtr>& list, int32_t uid);
    void rebuildPath();
    bool ownsPlace(const BVMPlacePtr& place) const;
    // Replaces the places by 1 .. count empty ones; false (logged) above kMaxPlaces.
    bool createPlaces(int32_t count);
    // The free-place rule after a whole description: never below 0.
    void placeFreeFromPlayers(int32_t players);
    // The custom settings texts of a full node or a "desc2" text.
    void customsFrom(const std::string& custom, bool keepList);
    void ratingsFrom(const std::string& field, const std::map<int32_t, int32_t>* statuses);
    void ratesFrom(const std::string& field);
    bool descFields(const std::string& desc, std::vector<std::string>& fields, const char* form) const;
    void descCommon(const std::vector<std::string>& fields);
    void descTerms(const std::vector<std::string>& fields, int32_t players);
    // playerAdd(uid, pid) for a seat that server text names; a place the table lacks is logged.
    void seatFromWire(int32_t uid, int32_t pid, const char* form);
    void setTimesFrom(const BVMPlacePtr& place, const Common::BVDataPtr& timer);

    std::string m_path;
    std::string m_handle;
    int32_t m_room = 0;
    BVMConventionPtr m_convention;
};

} // namespace BV::Models
