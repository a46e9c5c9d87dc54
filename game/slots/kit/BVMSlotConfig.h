#pragma once
// The records of a machine's configuration resource: pay lines, line groups, reels, symbols,
// coins, combinations, bonus and gamble games, and the pay-line drawing. Both families' models
// read them once, then they are only queried (also by the pay table and the bonus games). Plain
// values, main thread.

#include "core/BVData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Slots {

using Common::BVData;
using Common::BVDataPtr;

// The text of the attribute `name`, empty when absent or without a node.
std::string slotAttrText(const BVDataPtr& n, std::string_view name);
// The child nodes of `n`; none without a node.
std::vector<BVDataPtr> slotChildren(const BVDataPtr& n);

// Strict decimal parse of a whole text (sign allowed); none when anything else is there.
std::optional<int32_t> slotParseInt(std::string_view text);
// A comma list where every element must parse; none on the first bad element. An empty text
// is an empty list.
std::optional<std::vector<int32_t>> slotParseList(std::string_view text);

// A combination's symbols text "ID:COUNT;ID:COUNT...": each id as often as its count (0 to
// `most`) onto `out`, every id asked of `known`. False at the first fault, with `why` told
// (" has a malformed symbols text", " names unknown symbol ID"). An empty text has none.
bool slotReadSymbolCounts(std::string_view text, int32_t most, const std::function<bool(int32_t)>& known,
                          std::vector<int32_t>& out, std::string& why);
// A combination's positions text: a comma list, every position asked of `known`, or
// "except:LIST", every position 1 .. `last` not in the list (an empty list refused unless
// `emptyExcept`). False at the first fault, with `why` told (" has a malformed except list",
// " has a malformed positions list", " names unknown position ID").
bool slotReadPositions(std::string_view text, int32_t last, bool emptyExcept, const std::function<bool(int32_t)>& known,
                       std::vector<int32_t>& out, std::string& why);

struct BVMSlotColor {
    float r = 0, g = 0, b = 0, a = 0;
    // Two prefix characters are skipped, then six hexadecimal digits; none when malformed.
    static std::optional<BVMSlotColor> fromText(std::string_view text);
};

struct BVMSlotPosition {
    int32_t id = 0;
    std::vector<int32_t> coords;
    bool isTotalBet = false;
    int32_t coord(int32_t k) const { return k >= 0 && k < coordCount() ? coords[k] : 0; }
    int32_t coordInverse(int32_t k) const { return coord(coordCount() - 1 - k); }
    int32_t coordCount() const { return static_cast<int32_t>(coords.size()); }
};

struct BVMSlotGroup {
    int32_t id = 0;
    std::vector<int32_t> positions;
    int32_t bet = 0;
    bool isBet() const { return bet >= 1; }
    int32_t count() const { return static_cast<int32_t>(positions.size()); }
};

struct BVMSlotReel {
    int32_t id = 0;
    int32_t window = 0;
    std::vector<int32_t> symbols;
    int32_t symbolCount() const { return static_cast<int32_t>(symbols.size()); }
    // Wraps once in each direction; 0 beyond that.
    int32_t symbol(int32_t i) const;
};

struct BVMSlotSymbol {
    int32_t id = 0;
    std::string name;
    std::vector<int32_t> replace;
    bool isJackpot = false;
    bool isScatter = false;
    bool isBonus = false;
    std::vector<int32_t> pays = std::vector<int32_t>(5, 0);
    bool isWild() const { return !replace.empty(); }
    bool isReplace(int32_t id) const;
    int32_t pay(int32_t n) const { return n >= 1 && n <= payCount() ? pays[n - 1] : 0; }
    int32_t payCount() const { return static_cast<int32_t>(pays.size()); }
};

struct BVMSlotCoin {
    int32_t id = 0;
    int32_t price = 0;
    int32_t bank = 0;
    int32_t level = 1;
};

struct BVMSlotBonusParam;

struct BVMSlotCombination {
    int32_t id = 0;
    int32_t pay = 0;
    int32_t freeGames = 0;
    std::vector<int32_t> symbols;
    std::vector<int32_t> positions;
    std::vector<int32_t> positionsSorted; // for isLine
    bool isLeft = false, isRight = false, isReplaceType = false;
    bool isShowInTurn = false;
    bool isMulti = false;
    int32_t booster = 0; // booster id won with the combination (server-family machines)
    std::string accum;
    bool isTotalBet = false;
    bool isScatter = false;
    bool isBonus = false;
    int32_t bonusId = 0;
    std::shared_ptr<BVMSlotBonusParam> bonusParam;

    bool isLine(int32_t positionId) const;
    int32_t symbol(int32_t k) const { return k >= 0 && k < symbolCount() ? symbols[k] : 0; }
    int32_t symbolCount() const { return static_cast<int32_t>(symbols.size()); }
};

struct BVMSlotBonusParam {
    int32_t id = 0;
    std::string info;
    std::vector<int32_t> combinations;
    bool isAccum = false;
    BVDataPtr data;
    int32_t width() const;
    int32_t height() const;
    int32_t colors() const;
    int32_t steps() const;
    bool isBonus() const;
    bool isGamble() const;
    bool isBonusMatch3() const { return id == 19; }
    bool isGambleMatch3() const { return id == 20; }
    // The node and, when it has one, its `info` text.
    void dataSet(const BVDataPtr& node);

private:
    int32_t infoField(size_t i, int32_t otherwise) const;
};

struct BVMSlotLineView {
    std::optional<BVMSlotColor> color, glow;
    int32_t thickness = 0;
    int32_t alpha = 0;
};

struct BVMSlotLine {
    int32_t id = 0;
    BVMSlotColor color;
    bool isColor = false;
    std::string cap;
    std::vector<std::array<float, 3>> points;
    bool isBothCaps() const { return cap != "left" && cap != "right"; }
    int32_t pointCount() const { return static_cast<int32_t>(points.size()); }
    std::array<float, 3> point(int32_t i) const
    {
        return i >= 0 && i < pointCount() ? points[i] : std::array<float, 3>{0, 0, -0.01f};
    }
};

struct BVMSlotLines {
    bool isCreated = false;
    BVMSlotLineView viewLine, viewWinActiv, viewWinPassiv; // "line", "lineWinActiv", "lineWinPassiv"
    int32_t capLeft = 0, capRight = 0;
    int32_t capLine = 1; // server-family machines read it; 1 when absent
    std::vector<BVMSlotLine> lines;
    int32_t count() const { return static_cast<int32_t>(lines.size()); }
    const BVMSlotLine* line(int32_t id) const;
    // The looks under `view`, each kept in the field its type names; other types are passed over.
    void readViews(const BVDataPtr& view);
};

struct BVMSlotSymbolCoord {
    int32_t x = 0, y = 0, id = 0;
};

} // namespace BV::Game::Slots
