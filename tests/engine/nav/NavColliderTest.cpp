#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class NavFromColliders : public test::EngineTest {};

// A level is floors and walls of static boxes: the bake takes them as they are.
TEST_F(NavFromColliders, StaticBoxesBakeIntoTheMeshAndBodiesDoNot) {
    auto* floor = GameObject::Create("floor");
    floor->transform()->SetLocalScale({20, 1, 20});
    floor->AddComponent<BoxCollider>();
    auto* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({0, 5, 30});  // off the floor, on a body: not ground
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    auto* surface = GameObject::Create("nav")->AddComponent<NavMeshSurface>();
    ASSERT_TRUE(surface->Bake());

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.5f, -4}, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 0.5f, 0.2f);  // on top of the floor box
    EXPECT_FALSE(NavMesh::SamplePosition({0, 5.5f, 30}, hit, 1.0f));
}

}  // namespace
}  // namespace bw
