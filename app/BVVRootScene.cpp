/*
 * Builds the start scene's node tree in code and hands it to a BVVRoot attached to the canvas. The
 * nodes come first, then the root, whose public references are filled from them before it is
 * returned for the first frame.
 */
#include "app/BVVRootScene.h"

#include "app/BVVRoot.h"
#include "platform/media/BVMediaViews.h"
#include "ui/media/sound/BVSoundScene.h"
#include "ui/media/sound/BVVSoundPlayer.h"

namespace BV::Modules {

std::shared_ptr<BVVRoot> BVVRootScene::build(Platform::BVScene& scene, const std::string& targetName)
{
    auto canvas = scene.root()->addChild("Canvas");
    auto stretch = [](const Platform::BVNodePtr& node) {
        // Anchors on the parent's opposite corners plus a zero size delta make the node follow its
        // parent's size.
        node->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        node->transform().setSizeDelta({0.0f, 0.0f});
        return node;
    };
    stretch(canvas);
    auto mainWindow = stretch(canvas->addChild("MainWindow"));
    auto navigatorPlace = stretch(mainWindow->addChild("NavigatorPlace"));
    auto modalPlace = stretch(canvas->addChild("ModalPlace"));
    auto block = stretch(canvas->addChild("BlockInterface"));
    block->setActive(false);
    auto cutouts = canvas->addChild("Cutouts");
    cutouts->setActive(false);
    auto debugText = canvas->addChild("DebugTextField");
    auto sounds = canvas->addChild("Sounds");
    Views::BVSoundScene::equip(*sounds->addComponent<Views::BVVSoundPlayer>());

    auto cameraRenderer = canvas->addChild("CameraRenderer");
    cameraRenderer->addComponent<Platform::BVSceneCamera>();
    // texturizeObject() puts its copies under the first child, so a node added ahead of this one
    // would receive them instead.
    cameraRenderer->addChild("Place");
    auto mainCamera = scene.root()->addChild("MainCamera")->addComponent<Platform::BVSceneCamera>();

    auto root = canvas->addComponent<BVVRoot>();
    root->m_targetName = targetName;
    root->NavigatorPlace = navigatorPlace;
    root->ModalPlace = modalPlace;
    root->MainWindow = mainWindow;
    root->BlockInterface = block;
    root->Cutouts = cutouts;
    root->DebugTextField = debugText;
    root->Sounds = sounds;
    root->CameraRenderer = cameraRenderer;
    root->m_camera = mainCamera;
    // Held as a raw pointer, so the scene must outlive the root. The other platform fields, such
    // as console and quit, keep their defaults unless the caller sets them.
    root->m_platform.scene = &scene;
    return root;
}

} // namespace BV::Modules
