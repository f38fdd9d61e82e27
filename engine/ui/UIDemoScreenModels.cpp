/*
 * Builds the rig's two solid props from primitives, one nearer to the camera than the canvas plane
 * and one beyond it. The gun's pieces hang from an empty parent, which is returned so that the
 * screen can turn them as one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIDemoScreen.h"

namespace bw {

GameObject* UIDemoScreen::BuildShowcaseModels(Transform* rig, float planeDistance) {
    GameObject* gun = GameObject::Create("Turning Model", rig);
    // Depths are measured from the plane: at a distance of 8 the gun sits at 5.5 and the ball at
    // 11.
    gun->transform()->SetLocalPosition({0, -0.1f, planeDistance - 2.5f});
    struct Part {
        PrimitiveType shape;
        Vector3 position, scale, euler;
        Color color;
    };
    const Part parts[] = {
        {PrimitiveType::Cube, {0, 0, 0}, {1.4f, 0.28f, 0.3f}, {}, Color::FromBytes(200, 205, 215)},
        {PrimitiveType::Cube,
         {-0.45f, -0.32f, 0},
         {0.26f, 0.5f, 0.26f},
         {0, 0, -12},
         Color::FromBytes(120, 80, 50)},
        {PrimitiveType::Cylinder,
         {0.9f, 0.04f, 0},
         {0.12f, 0.25f, 0.12f},
         {0, 0, 90},
         Color::FromBytes(90, 95, 105)},
    };
    for (const Part& p : parts) {
        // Positions, rotations and scales are local to the gun, so the pieces keep their
        // arrangement while it spins.
        GameObject* g = CreatePrimitive(p.shape, "part", p.color, gun->transform());
        g->transform()->SetLocalPosition(p.position);
        g->transform()->SetLocalScale(p.scale);
        g->transform()->SetLocalRotation(Quaternion::Euler(p.euler.x, p.euler.y, p.euler.z));
    }
    // Only what sticks out past the panel's edge shows.
    GameObject* behind = CreatePrimitive(PrimitiveType::Sphere, "Behind", Color::FromBytes(230, 80, 60), rig);
    behind->transform()->SetLocalPosition({4.6f, 0.6f, planeDistance + 3});
    behind->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
    return gun;
}

}  // namespace bw
