#pragma once
// A seated table fed by a script of server commands, without the session: the standard adapter
// with its command entry open, a controller of one of the build's games, and a window that
// builds a quiet table view or a real one. A script is one command per line: "context <table
// .../>" (the table's context, after which the user enters as the adapter would seat or show
// it), "convention <convention .../>", or a command path and its payload ("/round_begin
// <users>...</users>", "/turn_offer ...", "/game_end ..."), taken once a context came, as the
// adapter subscribes to them only then. The fuzz target and the game-step benchmark share it.

#include "core/BVData.h"
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVVGame.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "tests/support/BVQuietGameWindow.h"
#include "tests/support/BVQuietGameView.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace BV::Test {

class BVScriptWindow : public BVQuietGameWindow {
public:
    // What the window builds as the table view: a quiet one unless told otherwise.
    std::function<Game::IBVVGamePtr()> load;
    std::string windowName() const override { return "BVVGameWindow(1)"; }
    Game::IBVVGamePtr LoadGameView() override { return load ? load() : std::make_shared<BVQuietGameView>(); }
    void destroyGameView() override {}
};

// The standard adapter with its command entry open: the session's delivery (request, path
// check) is the only step left out.
class BVScriptAdapter : public Game::BVAdapterStandard {
public:
    using BVAdapterStandard::BVAdapterStandard;
    void seatAs(int32_t uid) { m_selfId = uid; }
    void command(const std::string& suffix, const Common::BVDataPtr& cmd)
    {
        if (suffix == "/game_end")
            m_game->rootGameEnd(cmd); // the core reads the users; the controller its result
        else
            onKindCommand(suffix, cmd);
    }
};


// One table of `handle` with the controller `make` gives, seated as `self` when the context
// names that user. Destroying it destroys the adapter and takes the services back.
class BVGameCommandScript {
public:
    BVGameCommandScript(const std::string& handle, std::function<Game::BVAGamePtr()> make, int32_t self,
                        std::shared_ptr<BVScriptWindow> window = std::make_shared<BVScriptWindow>())
        : m_window(std::move(window)), m_self(self)
    {
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->isIncludedGame = [](std::string_view) { return true; };
        services->createGame = [make](const std::string&) { return Game::BVAGameController::make(make()); };
        Game::BVAdapterServices::install(services);
        m_table = std::make_shared<Models::BVMTable>(handle, 1, 1);
        m_adapter = std::make_shared<BVScriptAdapter>(handle);
        m_created = m_adapter->createGame(m_table, m_window);
        m_adapter->seatAs(self);
    }
    ~BVGameCommandScript()
    {
        m_adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }
    BVGameCommandScript(const BVGameCommandScript&) = delete;
    BVGameCommandScript& operator=(const BVGameCommandScript&) = delete;

    bool created() const { return m_created; }
    // False once the controller is gone (a command may end the table).
    bool alive() const { return m_adapter->game() != nullptr; }
    const std::shared_ptr<BVScriptAdapter>& adapter() const { return m_adapter; }

    // Runs one line of a script, then the adapter's timer; true when it was a command the table
    // took (a context, a convention, or a command after the context).
    bool line(std::string_view line)
    {
        bool taken = false;
        const size_t space = std::min(line.find(' '), line.size());
        const std::string name(line.substr(0, space));
        const std::string payload(line.substr(std::min(space + 1, line.size())));
        auto controller = m_adapter->game();
        if (name == "context") {
            auto reply = Common::BVData::bvDataFromString("<msg_stc>" + payload + "</msg_stc>");
            if (reply && reply->node("table") && controller) {
                m_entered = taken = true;
                m_adapter->parseTableData(reply);
                if (auto place = m_table->lastPlaceForPlayerWithId(m_self))
                    controller->rootPlayerEnter(nullptr, m_table, place, m_adapter->tableData());
                else
                    controller->rootWatcherEnter(nullptr, m_table, m_adapter->tableData());
            }
        } else if (name == "convention") {
            if (auto convention = Common::BVData::bvDataFromString(payload)) {
                m_table->convention()->setXml(convention);
                taken = true;
            }
        } else if (m_entered && !name.empty() && name[0] == '/') {
            if (auto cmd = Common::BVData::bvDataFromString("<cmd_stc>" + payload + "</cmd_stc>")) {
                m_adapter->command(name, cmd);
                taken = true;
            }
        }
        m_adapter->timerTick();
        return taken;
    }
    // Runs every line while the table lives; the number of lines taken.
    int32_t run(std::string_view script)
    {
        int32_t taken = 0;
        while (!script.empty() && alive()) {
            const size_t end = std::min(script.find('\n'), script.size());
            taken += line(script.substr(0, end)) ? 1 : 0;
            script.remove_prefix(std::min(end + 1, script.size()));
        }
        return taken;
    }

private:
    std::shared_ptr<BVScriptWindow> m_window;
    int32_t m_self;
    Models::BVMTablePtr m_table;
    std::shared_ptr<BVScriptAdapter> m_adapter;
    bool m_created = false;
    bool m_entered = false;
};

} // namespace BV::Test
