// The lower areas include nothing of the areas above them: the view layer stands on the engine
// layer alone, what its screens need of the session or the model comes through interfaces the
// upper layers install, and no shared kit or screen area reaches into a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* area;
    std::vector<std::string> above;
};

// Every `#include "X/..."` of a source under `area` whose X is one of `above`, as "file:line".
std::vector<std::string> includesFrom(const std::string& area, const std::vector<std::string>& above)
{
    std::vector<std::string> found;
    const fs::path root = fs::path(BV_SOURCE_DIR) / area;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const auto at = line.find("#include \"");
            if (at == std::string::npos)
                continue;
            const auto path = line.substr(at + 10);
            for (const auto& a : above)
                if (path.rfind(a + "/", 0) == 0)
                    found.push_back(fs::relative(e.path(), BV_SOURCE_DIR).string() + ":" + std::to_string(n));
        }
    }
    return found;
}

TEST(AreaLayers, NoLowerAreaIncludesOneAboveIt)
{
    const std::vector<std::string> screens{"lobby", "game", "games", "social", "bank", "news", "quests", "app", "host",
                                           "tests"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), screens.begin(), screens.end());
        return more;
    };
    const Layer layers[] = {
        {"core", with({"platform", "common", "model", "session", "ui"})},
        {"platform", with({"common", "model", "session", "ui"})},
        {"common", with({"model", "session", "ui"})},
        {"model", with({"session", "ui"})},
        {"session", with({"ui"})},
        {"ui", with({"model", "session"})},
        {"lobby", {"game", "games", "social", "bank", "news", "quests", "app", "host", "tests"}},
        // What the games share stands below every game: a kit that needs a game's code takes it
        // down into game/ (as the match-3 engine the slot machines play their bonus on).
        {"game", {"games", "app", "host", "tests"}},
        {"games", {"app", "host", "tests"}},
        {"social", {"games", "app", "host", "tests"}},
        {"bank", {"games", "app", "host", "tests"}},
        {"news", {"games", "app", "host", "tests"}},
        {"quests", {"games", "app", "host", "tests"}},
    };
    for (const auto& l : layers) {
        const auto found = includesFrom(l.area, l.above);
        if (!found.empty())
            ADD_FAILURE() << l.area << " includes an area above it at " << found.front() << " (" << found.size()
                          << " in all)";
    }
}

} // namespace
