#pragma once
// BVMesh3D and BVMeshRenderer: a triangle mesh (positions, texture coordinates, triangles)
// with the plain shapes the tables are made of, and the component that draws one on a 3D node
// with a shared material. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene3d/BVMaterial.h"
#include "platform/scene3d/BVMath3D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Platform {

struct BVMesh3D {
    std::vector<BVVector3> vertices;
    std::vector<BVVector2> uv;
    std::vector<BVVector3> normals;
    std::vector<int32_t> triangles; // three indices each, clockwise seen from the front

    // A flat plane in x and z around the origin, facing +y, in `cells` x `cells` squares.
    static std::shared_ptr<const BVMesh3D> plane(float width, float depth, int32_t cells);
    // A sphere around the origin in `rings` bands of `segments` pieces.
    static std::shared_ptr<const BVMesh3D> sphere(float radius, int32_t rings, int32_t segments);
};

class BVMeshRenderer : public BVComponent {
public:
    BVMeshRenderer() : BVComponent("BVMeshRenderer") {}
    bool scenePerFrame() const override { return false; }

    std::shared_ptr<const BVMesh3D> mesh;
    const BVMaterialPtr& sharedMaterial() const { return m_material; }
    void setSharedMaterial(BVMaterialPtr m) { m_material = std::move(m); }

private:
    BVMaterialPtr m_material;
};

} // namespace BV::Platform
