/*
 * Holds one record of table sizes per client runtime and converts positions between table units,
 * the model and screen pixels. init() copies a row into the record and puts it in the runtime's
 * slot, and the static getters read whatever record stands there. Before a successful init(), or
 * after clearInstance(), they answer zeros, an empty handle and no game. The geometry functions
 * take their sizes from arguments or the frame, so they work without a current record.
 */
#include "games/billiards/BVMBilliardsParam.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRatioStandard = 1.7777778f;

struct Row {
    const char* handle;
    float W, H, r, wh;
    int32_t cue;
};

constexpr Row kRows[] = {
    {"snooker", 356.9f, 177.8f, 4.4625f, 1.868f, 22},
    {"pool_8", 233.68f, 116.84f, 3.7973f, 1.868f, 16},
};

// The client's current record lives in its runtime.
struct Current {
    std::shared_ptr<BVMBilliardsParam> param;
};

std::shared_ptr<Current> current()
{
    return Common::BVRuntime::current().slotOr<Current>([] { return std::make_shared<Current>(); });
}

// The reference lives only as long as the slot holds the record, so it must not be kept across
// init() or clearInstance().
const BVMBilliardsParam& cur()
{
    static const BVMBilliardsParam empty;
    auto p = current()->param;
    return p ? *p : empty;
}

} // namespace

BVMBilliardsParam::BVMBilliardsParam() : BVMGameObject() {}

bool BVMBilliardsParam::init(const std::string& handle, BVMGamePtr billiards)
{
    const std::string row = handle == "pool_9" ? "pool_8" : handle;
    auto it = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return row == r.handle; });
    if (it == std::end(kRows)) {
        logErr("billiards: no table parameters for \"" + handle + "\"; the table is not set up");
        return false;
    }
    // Checked before the first member is written, so a refused record keeps its old values and the
    // slot its old record.
    auto self = std::static_pointer_cast<BVMBilliardsParam>(weak_from_this().lock());
    if (!self) {
        logErr("billiards: table parameters must be held by a shared pointer to become current");
        return false;
    }
    m_billiards = std::move(billiards);
    // The requested handle is kept, not the row's, so isGamePool9() is true although the sizes
    // come from the "pool_8" row.
    m_handle = handle;
    m_width = it->W;
    m_height = it->H;
    m_radiusBall = it->r;
    m_wh = it->wh;
    m_idCueBall = it->cue;
    m_diameterBall = 2 * m_radiusBall;
    m_circleBall = m_diameterBall * kPi;
    // The table's width spans 2 * m_wh in the model: for snooker 3.736 / 356.9, about 0.01047.
    m_scale = 2 * m_wh / m_width;
    // The previous record goes when this one takes its place.
    current()->param = std::move(self);
    return true;
}

std::shared_ptr<BVMBilliardsParam> BVMBilliardsParam::instance() { return current()->param; }
void BVMBilliardsParam::clearInstance() { current()->param = nullptr; }

std::string BVMBilliardsParam::handle() { return cur().m_handle; }
bool BVMBilliardsParam::isGameSnooker() { return cur().m_handle == "snooker"; }
bool BVMBilliardsParam::isGamePool8() { return cur().m_handle == "pool_8"; }
bool BVMBilliardsParam::isGamePool9() { return cur().m_handle == "pool_9"; }
bool BVMBilliardsParam::isGamePool() { return isGamePool8() || isGamePool9(); }
bool BVMBilliardsParam::isGameRussian() { return cur().m_handle == "piramida_amer"; }
float BVMBilliardsParam::width() { return cur().m_width; }
float BVMBilliardsParam::height() { return cur().m_height; }
float BVMBilliardsParam::scale() { return cur().m_scale; }
float BVMBilliardsParam::r() { return cur().m_radiusBall; }
float BVMBilliardsParam::d() { return cur().m_diameterBall; }
float BVMBilliardsParam::c() { return cur().m_circleBall; }
int32_t BVMBilliardsParam::idCueBall() { return cur().m_idCueBall; }
BVMGamePtr BVMBilliardsParam::billiards() { return cur().m_billiards.lock(); }

float BVBilliardsFrame::tableWidthInScreenPx() const
{
    // The longer side on screen is the table's width in either orientation, since W exceeds H in
    // the rows.
    return std::max(std::fabs(max.x - min.x), std::fabs(max.y - min.y));
}

float BVBilliardsFrame::tableHeightInScreenPx() const
{
    return std::min(std::fabs(max.x - min.x), std::fabs(max.y - min.y));
}

BVPoint2 BVBilliardsFrame::screenToServerPoint(float sx, float sy) const
{
    const float w = tableWidthInScreenPx();
    const float h = tableHeightInScreenPx();
    if (w <= 0 || h <= 0)
        return {};
    // In portrait table x runs down the screen and y runs leftwards. With min (0, 0), max (500,
    // 1000), W 200 and H 100, the pixel (250, 750) gives (50, 50).
    if (portrait)
        return {(max.y - sy) / w * W, H * (max.x - sx) / h};
    return {(sx - min.x) / w * W, H * (max.y - sy) / h};
}

BVPoint2 BVBilliardsFrame::serverToScreenPoint(float x, float y) const
{
    const float w = tableWidthInScreenPx();
    const float h = tableHeightInScreenPx();
    // W and H are the divisors in this direction, so they are tested here instead of the pixel
    // sizes.
    if (W <= 0 || H <= 0)
        return {};
    if (portrait)
        return {max.x - y / H * h, max.y - x / W * w};
    return {min.x + x / W * w, max.y - y / H * h};
}

BVPoint3 modelPosition(float x, float y, float z, float W, float H, float scale)
{
    // The model's origin is the table's centre. The height z is passed on unscaled, so it must
    // already be in model units.
    return {scale * (H / 2 - y), z, scale * (W / 2 - x)};
}

float fitFieldOfView(float fovAtCreation, float width, float height, bool portrait)
{
    if (width <= 0 || height <= 0)
        return fovAtCreation;
    const float a = width / height;
    const float rr = a / kRatioStandard;
    if (!(rr < 0.999f))
        return fovAtCreation;
    // Dividing the half angle's tangent by rr keeps the horizontal view of a 16:9 screen: at 4:3
    // rr is 0.75, and 60 degrees become about 75.2.
    const float tanHalf = std::tan(fovAtCreation / 2 * kPi / 180);
    float fov = 2 * std::atan(tanHalf / rr) * 180 / kPi;
    if (portrait && a > 0.57f)
        fov *= a * 0.995f / 0.5625f;
    return fov;
}

bool isAvailable(const std::vector<BVBallSpot>& balls, float x, float y, int32_t idBitok, float d)
{
    for (const auto& b : balls) {
        if (b.id == idBitok || !b.inPlay)
            continue;
        const float dx = b.x - x;
        const float dy = b.y - y;
        // Squares are compared, so no root is needed; balls that exactly touch, at distance d, are
        // allowed.
        if (dx * dx + dy * dy < d * d)
            return false;
    }
    return true;
}

} // namespace BV::Game::Billiards
