#pragma once
// BVMatch3Script: what the match-3 controller writes to its two servers, as plain values: the
// checked address of the match-3 script server, the script requests (a "data" tree with one
// "user" child whose attributes keep the servers' order), the game server's turn records and
// the round's move history. Nothing here sends; the controller does.

#include "core/BVData.h"
#include "game/match3/engine/BVMMatch3Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVMMatch3Model;

// Who asks: the fields every request carries. The key and the device code are secrets: they
// are registered with the log's redaction as soon as a request is built with them.
struct BVMatch3Caller {
    std::string key;
    int32_t userId = 0;
    std::string handle;
    std::string logId;
    int64_t balance = 0;
    std::string deviceId;
};

class BVMatch3Script {
public:
    static constexpr const char* VERSION = "4";

    static bool isMatch3Handle(const std::string& handle);

    // The script server of `handle` at the locator's node host: "https://" + host + "/" + handle
    // + "/", with exactly one "/" between them. A host may name its scheme; plain http is taken
    // for loopback hosts only. Nothing (and a log line) for an unknown handle, a host that
    // carries a path, query or user info, or a scheme other than those.
    static std::optional<std::string> scriptUrl(const std::string& nodeHost, const std::string& handle);

    // The server's board text: rows split at ";", each read digit by digit when it has no ","
    // after its first character, else split at ",". Nothing (logged) for a board that does not
    // fit width × height or holds a part that is no cell value: it is never indexed past.
    static std::optional<std::vector<std::vector<int32_t>>> boardFromText(const std::string& text, int32_t width,
                                                                          int32_t height);

    // ---- Script requests
    static Common::BVDataPtr init(const BVMatch3Caller& c);
    static Common::BVDataPtr ping(const BVMatch3Caller& c);
    static Common::BVDataPtr start(const BVMatch3Caller& c, int32_t coinId, bool isSupportSuperGame, int32_t dbl);
    static Common::BVDataPtr betAdd(const BVMatch3Caller& c, int32_t coinId);
    static Common::BVDataPtr step(const BVMatch3Caller& c, const BVMMatch3Model& model);
    static Common::BVDataPtr round(const BVMatch3Caller& c, const BVMMatch3Model& model, const std::string& steps,
                                   int32_t coinId, bool finish);
    static Common::BVDataPtr finish(const BVMatch3Caller& c, const BVMMatch3Model& model, int32_t score,
                                    const std::string& steps);
    static Common::BVDataPtr escape(const BVMatch3Caller& c);

    // ---- Game server turn records
    static Common::BVDataPtr turnStart(int32_t coinId, bool dbl);
    static Common::BVDataPtr turnBetAdd(int32_t coinId);
    static Common::BVDataPtr turnFinish();
};

// The moves of the current round as the script server replays them: "1:3,4,3,5;2:0,0,1,0".
class BVMatch3Steps {
public:
    // Move n (1-based) with its swap; move 1 starts a new round's history.
    void add(int32_t n, const Swap& swap);
    void clear() { m_text.clear(); }
    void set(std::string text) { m_text = std::move(text); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace BV::Game::Match3
