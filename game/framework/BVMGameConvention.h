#pragma once
// BVMGameConvention: the settings of a table for one game (players, bet, chips, times,
// watching, privacy and password, quick-play filters): defaults, the "convention" element
// that travels to the server, and two local files per game, the last settings used to create
// a table and the settings of each quick-play entry. A private table's password never goes to
// a file or the log: the files are written without the "key" attribute and the password is
// kept in the platform's protected credential store under the file's name.
// The current quick-play conditions are one per client (a slot of its runtime). Main thread.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game {

// Quick-play filters in the order they were made: condition name -> accepted values.
using BVConventionFilters = std::vector<std::pair<std::string, std::vector<std::string>>>;

class BVMGameConvention : public BVMGameObject {
public:
    explicit BVMGameConvention(std::string name, const char* className = "BVMGameConvention");

    // ---- The client's current quick-play conditions (a "conditions" element, or none)
    static BVDataPtr currentFilter();
    static void setCurrentFilter(BVDataPtr conditions);

    // ---- Wire and file form
    // Reads a "convention" element; false (logged, nothing changed) for a missing element or
    // a number attribute that does not read as a number.
    virtual bool loadConvention(const BVDataPtr& data);
    virtual void useDefault();
    virtual BVDataPtr saveConvention(bool filter);
    virtual std::string betToString();
    virtual std::vector<std::pair<std::string, std::string>> displayableFields() { return {}; }
    virtual std::vector<std::string> displayableFields2() { return {}; }
    virtual void useDefault(const std::string& key) {}
    virtual void overrideBet(const std::string& key) {}
    virtual BVDataPtr saveConditions();

    // The session's balance covers the bet.
    bool checkBalance() const;
    // The bet with the bets of the list up to the bet max, joined with ",".
    std::string betRange() const;

    // ---- Last settings file
    std::string conventionFileName() const;
    bool storeConvention(const BVDataPtr& data);
    BVDataPtr restoreConvention();
    bool loadDefault();
    bool useLast();

    // ---- Quick-play file
    std::string quickFileName(const std::string& key) const;
    bool storeQuick(const BVDataPtr& data, const std::string& key);
    BVDataPtr restoreQuick(const std::string& key);
    bool loadQuick(const std::string& key);
    bool useQuick(const std::string& key);

    // ---- Filters
    std::vector<std::string>* filter(const std::string& key);
    void setFilter(const std::string& key, std::vector<std::string> values);

    // ---- Fields
    BVMTablePtr m_table;
    std::string m_name;
    std::vector<int32_t> m_placesList{1};
    int32_t m_placeCount = 1;
    bool m_teamplay = false;
    int32_t m_chipCount = 1;
    int32_t m_chipPrice = 0;
    int32_t m_bet = 0;
    int32_t m_betMax = 0;
    std::vector<int32_t> m_betsList{10000, 50000, 100000, 500000, 1000000, 2500000, 10000000, 25000000, 50000000,
                                    100000000};
    int32_t m_fee = 11;
    int32_t m_timeTurn = 0;
    int32_t m_timeGame = 0;
    std::vector<std::string> m_timesList{"1m <i>+20s</i>", "3m <i>+50s</i>"};
    std::vector<int32_t> m_timeTurnList{20, 50};
    std::vector<int32_t> m_timeGameList{60, 180};
    std::string m_password;
    bool m_private = false;
    bool m_watch = true;
    BVConventionFilters m_filters;

private:
    bool storeFile(const std::string& name, const BVDataPtr& data);
    BVDataPtr restoreFile(const std::string& name);
    std::string fileName(const std::string& suffix) const;
};

} // namespace BV::Game
