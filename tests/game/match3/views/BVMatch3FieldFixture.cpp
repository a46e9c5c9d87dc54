/*
 * Builds a playable match-3 field in a scene and drives it in frames of a manual clock, so tests
 * can measure animations to the millisecond. The constructor joins engine, host, field and
 * listener; lay() must then put a board on the field, and it ends by emptying the record of events
 * and sounds. Engine events pass through the model's sink to the listener, which sends them on
 * with their data, while announce() sends such events without the engine. runUntil() steps frames
 * and counts what the listener has noted since the last clearing.
 */
#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#include <cmath>

namespace BV::Test::Match3Field {

// A step right adds 1 and a step down adds 2 before the remainder by 3, so neighbours cannot
// match: row 0 begins 1, 2, 3 and row 1 begins 3, 1, 2. The places in `cells` are written
// afterwards, may break this pattern, and must lie inside the grid.
Grid background(int32_t w, int32_t h, const std::vector<Place>& cells)
{
    Grid grid(static_cast<size_t>(h), std::vector<int32_t>(static_cast<size_t>(w)));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = 1 + (x + 2 * y) % 3;
    for (const Place& p : cells)
        grid[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] = p.code;
    return grid;
}

namespace {

std::shared_ptr<Common::BVEventManager> makeBus()
{
    auto b = std::make_shared<Common::BVEventManager>();
    b->create();
    b->start(1);
    return b;
}

// A name that is neither here nor among the numbered ones signed in the constructor is never
// noted, so runUntil() on it would run to its limit.
const std::vector<std::string>& fixedNames()
{
    static const std::vector<std::string> names{
        BVEM::eSwapEnd,          BVEM::eMoneyLessBet,          BVEM::eAnimCascadeStart,
        BVEM::eAnimCombStart,    BVEM::eAnimLightningEnd,      BVEM::eAnimTurnEnd,
        BVEM::eAnimProgressMulti, BVEM::eAnimChestTitle,       BVEM::eAnimChestEnd,
        BVEM::eAnimInsteadStepsBomb, BVEM::eAnimInsteadStepsBombEnd, BVEM::eAnimDoubleResultStart,
        BVEM::eAnimTotalClear, BVEM::eModelSwap, BVEM::eModelCascadeResultFirst, BVEM::eModelCascadeResult,
        BVEM::eModelTurnEnd, BVEM::eModelDoubleResult, BVEM::eModelTotalClear, BVEM::eModelInsteadStepsResult};
    return names;
}

} // namespace

// The clock, runtime and scope are declared before the bus, so this client's runtime is already
// current when makeBus() runs.
FieldClient::FieldClient(const char* profile, bool corner) : bus(makeBus()), device(profile)
{
    device.fit(scene);
    // A fixed seed makes random draws repeat from run to run.
    Platform::BVRandom::install(std::make_shared<Platform::BVRandom>(79));
    MState::nogameSet();
    host.model = &model;
    host.ctl = &ctl;
    auto root = scene.root()->addChild("window");
    root->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->transform().setSizeDelta({0.0f, 0.0f});
    listener = root->addComponent<Listener>();
    // Listener::on reads the clock for each event, so it must be set before any event is signed.
    listener->clock = clock;
    for (const auto& n : fixedNames())
        listener->eventSign(n, &Listener::on);
    // These events carry an id in their name, such as a line's end with "_7". Ids above 80 go
    // unnoted.
    for (int32_t i = 1; i <= 80; ++i) {
        listener->eventSign(std::string(BVEM::eAnimLineEnd) + "_" + std::to_string(i), &Listener::on);
        listener->eventSign(std::string(BVEM::eAnimExplosionEnd) + "_" + std::to_string(i), &Listener::on);
        listener->eventSign(std::string(BVEM::eAnimCascadeFallEnd) + "_" + std::to_string(i), &Listener::on);
    }
    // The field's area as the window gives it: the width of an upright screen, the height of a
    // lying one, below a band of side views.
    area = root->addChild("area");
    bool upright = device.profile.heightPx >= device.profile.widthPx;
    if (upright)
        area->transform().setAnchors({0.0f, 0.25f}, {1.0f, 0.75f});
    else
        area->transform().setAnchors({0.25f, 0.05f}, {0.75f, 0.85f});
    area->transform().setSizeDelta({0.0f, 0.0f});
    auto n = (corner ? BVVMatch3FieldTemplates::fieldCornerTemplate() : BVVMatch3FieldTemplates::fieldTemplate())->build();
    area->addChild(n);
    field = n->component<BVVMatch3Field>();
    // The corner field derives from the plain one, so the same pointer can hold either.
    if (!field)
        field = n->component<BVVMatch3FieldCorner>();
    field->hostSet(&host);
    // A snapshot wins over a number; an event with neither goes out with null data.
    model.sinkSet([this](const BVMMatch3Event& e) {
        Common::BVObjectPtr data;
        if (e.snapshot)
            data = BVMatch3Value::ofStage(*e.snapshot);
        else if (e.value)
            data = BVMatch3Value::ofNumber(*e.value);
        listener->eventSend(e.name, data);
    });
    // The set-up frame passes before `start` is taken, so times measured from it leave that frame
    // out.
    frames(1);
    start = now();
}

FieldClient::~FieldClient()
{
    // The sink captures this object and uses the listener, which is destroyed before the model, so
    // it is taken off first.
    model.sinkSet(nullptr);
    bus->destroy();
}

// The order depends on the field: the corner field shows boards laid after its initField, so it is
// initialised first, while the plain field is initialised on a board already laid. Without a grid
// the size is 7 × 7 and the engine gets no board to copy.
void FieldClient::lay(const std::optional<Grid>& grid, std::optional<std::vector<int32_t>> ring, int32_t steps)
{
    const auto h = grid ? static_cast<int32_t>(grid->size()) : 7;
    const auto w = grid && h ? static_cast<int32_t>((*grid)[0].size()) : 7;
    model.initBaseParam(w, h, 4, steps);
    model.initParam(1.0f, steps, 0, std::nullopt, ring, std::nullopt);
    if (dynamic_cast<BVVMatch3FieldCorner*>(field.get())) {
        field->initField();
        model.initBoard(grid);
    } else {
        model.initBoard(grid);
        field->initField();
    }
    frames(2);
    // Wait is set only after the two frames, and the records are emptied last, so nothing from the
    // laying counts in a test.
    MState::waitSet();
    listener->noted.clear();
    host.sounds.clear();
}

std::string FieldClient::gemPath(int32_t x, int32_t y) const
{
    auto c = cell(x, y);
    auto n = c ? c->node() : nullptr;
    auto gem = n ? n->find("gem") : nullptr;
    return gem ? gem->path() : std::string();
}

// The count is checked before the time, so an event already noted returns true without a frame. A
// limit of 5000 allows 500 frames.
bool FieldClient::runUntil(const std::string& name, int64_t limitMs, size_t count)
{
    const int64_t end = now() + limitMs;
    while (listener->all(name).size() < count) {
        if (now() >= end)
            return false;
        frames(1);
    }
    return true;
}

std::shared_ptr<BVVMatch3Cell> FieldClient::cell(int32_t x, int32_t y) const
{
    auto* c = field->getCell(x, y);
    if (!c)
        return nullptr;
    auto n = c->node();
    return n ? n->component<BVVMatch3Cell>() : nullptr;
}

// A feature follows the colour after a zero: colour 3 with feature 1 gives "301", colour 3 alone
// gives "3", and an empty place gives "0".
std::string FieldClient::screenBoard() const
{
    std::string out;
    for (int32_t y = 0; y < model.height(); ++y) {
        if (y)
            out += ";";
        for (int32_t x = 0; x < model.width(); ++x) {
            if (x)
                out += ",";
            auto c = cell(x, y);
            if (!c) {
                out += "0";
                continue;
            }
            out += std::to_string(c->color());
            if (c->feature() > 0)
                out += "0" + std::to_string(c->feature());
        }
    }
    return out;
}

// Rows run downwards while y grows upwards, hence the plus sign: at a pitch of 131, cell (2, 1)
// belongs at (262, −131). Empty places are skipped, so an empty board passes.
bool FieldClient::cellsAtPlaces() const
{
    for (int32_t y = 0; y < model.height(); ++y)
        for (int32_t x = 0; x < model.width(); ++x) {
            auto c = cell(x, y);
            if (!c)
                continue;
            if (c->posX() != x || c->posY() != y)
                return false;
            auto p = BVVMatch3Cell::localOf(c->node());
            if (std::fabs(p.x - static_cast<float>(x) * field->cellWidth()) > 0.5f ||
                std::fabs(p.y + static_cast<float>(y) * field->cellHeight()) > 0.5f)
                return false;
        }
    return true;
}

// The model is not touched, so a test can play a stage that its engine did not produce.
void FieldClient::announce(const std::string& name, const BVMMatch3CascadeResult& stage)
{
    listener->eventSend(name, BVMatch3Value::ofStage(stage));
}

void FieldClient::announce(const std::string& name, int32_t number)
{
    listener->eventSend(name, BVMatch3Value::ofNumber(number));
}

} // namespace BV::Test::Match3Field

namespace BV::Test::Match3Field {

// Cells are listed row by row, so (x, y) lands at x + y × w, the index combOf() uses too. The
// first row sets the width, so the rows must be equally long.
BVMMatch3Board boardOf(const Grid& grid)
{
    std::vector<BVMMatch3Cell> cells;
    for (const auto& row : grid)
        for (int32_t code : row)
            cells.push_back(BVMMatch3Cell::fromCode(code));
    const auto h = static_cast<int32_t>(grid.size());
    const auto w = h ? static_cast<int32_t>(grid[0].size()) : 0;
    return BVMMatch3Board(w, h, cells);
}

// `width` must match the board's: (5, 4) becomes 33 on a board 7 wide.
BVMMatch3Combination combOf(int32_t id, BVMMatch3Combination::TYPE type,
                            std::initializer_list<std::pair<int32_t, int32_t>> places, int32_t width, bool isDouble)
{
    BVMMatch3Combination c(id, type, false, isDouble);
    for (auto [x, y] : places)
        c.coordAdd(x + y * width);
    return c;
}

} // namespace BV::Test::Match3Field
