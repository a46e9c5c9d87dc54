#pragma once
// BVMBilliardsParam: the table parameters of the current billiards table (surface size, ball
// size, the model's scale, the cue ball's id), one current record per client, replaced by each
// table's initialisation. Geometry: the three frames (table units, the table model, screen
// pixels), their conversions and the camera's fit to the screen's shape.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

enum class SnookerBallId : int32_t {
    Red1 = 1,
    Red15 = 15,
    Yellow = 16,
    Green = 17,
    Brown = 18,
    Blue = 19,
    Pink = 20,
    Black = 21,
    White = 22,
};

class BVMBilliardsParam : public BVMGameObject {
public:
    BVMBilliardsParam();

    // Makes this record the client's current one with the handle's row. A handle without a row
    // of its own is refused (logged; false, nothing current changes): its sizes would be unset
    // and the scale a division by zero. "pool_9" plays on the "pool_8" table.
    bool init(const std::string& handle, BVMGamePtr billiards = nullptr);
    bool onCreate() { return true; }

    static std::shared_ptr<BVMBilliardsParam> instance();
    static void clearInstance();

    static std::string handle();
    static bool isGameSnooker();
    static bool isGamePool8();
    static bool isGamePool9();
    static bool isGamePool();
    static bool isGameRussian();
    static float width();
    static float height();
    static float scale();
    static float r();
    static float d();
    static float c();
    static int32_t idCueBall();
    static BVMGamePtr billiards();

    float m_width = 0;
    float m_height = 0;
    float m_scale = 0;
    float m_radiusBall = 0;
    float m_diameterBall = 0;
    float m_circleBall = 0;
    int32_t m_idCueBall = 0;
    std::weak_ptr<BVMGame> m_billiards;
    std::string m_handle;
    float m_wh = 0;
};

struct BVPoint2 {
    float x = 0;
    float y = 0;
};

struct BVPoint3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Table units <-> screen pixels, given the screen points of the table's two reference corners
// (Min: table (0, H) in landscape, (W, H) in portrait; Max: (W, 0) in landscape, (0, 0) in
// portrait; screen origin bottom left).
struct BVBilliardsFrame {
    BVPoint2 min;
    BVPoint2 max;
    bool portrait = false;
    float W = 0;
    float H = 0;

    float tableWidthInScreenPx() const;
    float tableHeightInScreenPx() const;
    BVPoint2 screenToServerPoint(float sx, float sy) const;
    BVPoint2 serverToScreenPoint(float x, float y) const;
};

// The local position in the table model of a ball centre (x, y) at height z.
BVPoint3 modelPosition(float x, float y, float z, float W, float H, float scale);

// The table camera's vertical field of view for a screen of width x height pixels, from the
// field of view at creation: widened on screens narrower than 16:9.
float fitFieldOfView(float fovAtCreation, float width, float height, bool portrait);

// A spot where a ball may stand: no other ball in play has its centre closer than d.
struct BVBallSpot {
    int32_t id = 0;
    float x = 0;
    float y = 0;
    bool inPlay = false;
};
bool isAvailable(const std::vector<BVBallSpot>& balls, float x, float y, int32_t idBitok, float d);

} // namespace BV::Game::Billiards
