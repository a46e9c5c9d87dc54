#pragma once
// The Bura wire records and the recovery snapshot: readers that refuse anything that does not
// parse strictly or names a card or seat that cannot be (the text says why), and the writer of
// the "RecoverData" node every seat's client must read alike.

#include "games/bura/BVBuraTable.h"

#include "core/BVData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Bura {

struct BVBuraMove {
    enum Kind { Turn, Combo, Bura } kind = Turn;
    BVBuraCards cards;
    int32_t player = 0;
    int32_t combo = 0;
};

// A decimal int32 and nothing else (no sign but '-', no blanks, no overflow).
std::optional<int32_t> buraReadInt(std::string_view text);
// A comma list of decimal ints, at most maxCount of them; none for any bad entry.
std::optional<BVBuraCards> buraReadList(std::string_view text, size_t maxCount);
std::string buraWriteList(const std::vector<int32_t>& list);

// "ShuffleDeck": the 36 ids c0..c35; refused unless a shuffle of the 36-card deck.
std::optional<BVBuraCards> buraReadShuffle(const BV::Common::BVDataPtr& node, std::string& error);
// "Turn", "Combo", "Bura" for a table of seatCount seats.
std::optional<BVBuraMove> buraReadMove(const BV::Common::BVDataPtr& node, int32_t seatCount, std::string& error);

// userIds: the user sitting at each seat index (0 = none).
BV::Common::BVDataPtr buraWriteSnapshot(const BVBuraTable& table, int32_t state, const std::vector<int32_t>& userIds);
// The node holding "RecoverData" (or that element itself). On success `table` holds the loaded
// state and `state` the controller's; on failure nothing is changed except what `error` says:
// a snapshot without "gameInfo" still hands over its doubling flag. The available list is
// recomputed from the cards; a stored list that differs is noted in `error` on success.
bool buraReadSnapshot(const BV::Common::BVDataPtr& node, BVBuraTable& table, int32_t& state, std::string& error);

} // namespace BV::Game::Bura
