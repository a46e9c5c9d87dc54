#pragma once
// The filter kinds of the room filter sets (and three that no set uses): each names its
// current choice and tests a table against it. At index 0 every kind passes every table.

#include "lobby/rooms/BVPMFilter.h"

namespace BV::Lobby {

// Seat count of the table.
class BVPMFilterPlaces : public BVPMFilter {
public:
    explicit BVPMFilterPlaces(const std::vector<int32_t>& places);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

// A table with a free seat.
class BVPMFilterSuitable : public BVPMFilter {
public:
    BVPMFilterSuitable();
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

// A stake range "a-b" (a <= stake < b) or "a+" (stake >= a), in displayed units.
class BVPMFilterRangeBets : public BVPMFilter {
public:
    explicit BVPMFilterRangeBets(const std::vector<std::string>& ranges);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

// One exact bet.
class BVPMFilterBets : public BVPMFilter {
public:
    explicit BVPMFilterBets(const std::vector<int32_t>& bets);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;

protected:
    BVPMFilterBets(const char* className, const std::vector<int32_t>& bets);
};

// Bets of long backgammon, whose list follows the Mars filter (BVPMRoom couples the two).
class BVPMFilterNardidBets : public BVPMFilterBets {
public:
    explicit BVPMFilterNardidBets(const std::vector<int32_t>& bets);
    std::vector<Value> m_contentWithoutMars;
    std::vector<Value> m_contentWithMars;
    std::vector<Value> m_contentAll;
};

class BVPMFilterNardidMars : public BVPMFilter {
public:
    explicit BVPMFilterNardidMars(const std::vector<int32_t>& choices);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

class BVPMFilterNardikMaxScore : public BVPMFilter {
public:
    explicit BVPMFilterNardikMaxScore(const std::vector<int32_t>& choices);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

class BVPMFilterNardikType : public BVPMFilter {
public:
    explicit BVPMFilterNardikType(const std::vector<int32_t>& choices);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

class BVPMFilterPrefGameType : public BVPMFilter {
public:
    explicit BVPMFilterPrefGameType(const std::vector<int32_t>& choices);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

class BVPMFilterThousandGameType : public BVPMFilter {
public:
    explicit BVPMFilterThousandGameType(const std::vector<int32_t>& choices);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

// Game time in seconds (board games and billiards).
class BVPMFilterShashkiTimes : public BVPMFilter {
public:
    explicit BVPMFilterShashkiTimes(const std::vector<int32_t>& seconds);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

class BVPMFilterUgolkiGameType : public BVPMFilter {
public:
    explicit BVPMFilterUgolkiGameType(const std::vector<int32_t>& choices);
    std::string getName() override;
    bool isSatisfy(const Models::BVMTable& table) const override;
};

} // namespace BV::Lobby
