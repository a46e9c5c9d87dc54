#pragma once
// BVVCarpet: the table cloth painted from the user's colour theme: the theme's art as its
// repeating texture, its colour from the theme colour sprite, darker or lighter by device and
// game. Repaints on every theme change. Main thread only.

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene3d/BVMaterial.h"
#include "platform/scene3d/BVMesh3D.h"

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BV::Game::Casino {

enum class BVCasinoGame : int32_t { Roulette = 0, Blackjack };

// What the tables ask of the application: whether it runs on a desktop computer. The
// application sets it; without it a desktop device profile counts as one.
struct BVCasinoHost {
    std::function<bool()> isPc;
    static BVCasinoHost& current();
    bool pc() const;
};

class BVVCarpet : public Views::BVVObject {
public:
    static constexpr const char* eventThemeChange = "/event/application/theme_change";
    static constexpr Platform::BVColor m_colorDefault{0.0f, 0.5f, 0.547f, 1.0f};

    explicit BVVCarpet(BVCasinoGame game = BVCasinoGame::Roulette) : BVVObject("BVVCarpet"), m_game(game) {}
    BVCasinoGame game() const { return m_game; }

    // From the template: the game's carpet material and the cloth's renderer (by default the
    // one on the same object).
    Platform::BVMaterialPtr m_material;
    std::shared_ptr<Platform::BVMeshRenderer> m_renderer;

    void paintCarpet();
    void onTheme(const Common::BVEventPtr& e);
    Platform::BVColor colorFromThemeColorSprite() const;
    Platform::BVColor colorFromThemeBackSprite() const;
    Platform::BVColor colorFromThemeArtSprite() const;

    void onStart() override;
    void onRetire() override;

private:
    BVCasinoGame m_game;
};

} // namespace BV::Game::Casino
