/*
 * Steps NavMeshAgent through simulated frames on small baked floors and judges it by what callers
 * can observe: positions, velocity, remaining distance, path request counts and logged messages. A
 * test bakes its floor first, then creates the agent, sets a destination and advances time with
 * Frames or RunUntil, whose predicates also gather evidence along the way, such as the closest
 * approach or a clipped wall. Tests that rebuild the floor per case reset the engine first, so no
 * mesh or agent carries over. Many expected numbers rest on the default agent values: speed 3.5,
 * acceleration 8, radius 0.5.
 */
#include <functional>

#include "tests/engine/nav/NavTestScene.h"

namespace bw::test {
namespace {

class NavAgentTest : public NavTest {
protected:
    // An open 30 x 30 m floor.
    void OpenFloor() {
        Ground(30, 30);
        Bake();
    }
    // A 20 x 20 m floor with a wall x in [-1, 1], z in [-4, 4].
    void FloorWithWall() {
        Ground(20, 20);
        Wall({0, 1, 0}, {2, 2, 8});
        Bake();
    }
    // Closer than `margin` to the wall's footprint.
    static bool InsideWall(Vector3 p, float margin) {
        // Distance from a point to a rectangle: each axis counts just the part beyond the wall's
        // half size, so a point within the footprint gives 0. For (1.3, 4.4) the parts are 0.3 and
        // 0.4, the distance is 0.5, and a margin of 0.4 reports false.
        const float dx = std::fmax(std::fabs(p.x) - 1.0f, 0.0f), dz = std::fmax(std::fabs(p.z) - 4.0f, 0.0f);
        return std::hypot(dx, dz) < margin;
    }
    // Returns a distance, not a flag, so each caller picks its own tolerance. It measures to the
    // destination the agent holds, which differs from the requested point when that point was off
    // the mesh.
    float Arrived(NavMeshAgent* a) { return Flat(a->transform()->Position(), a->Destination()); }
};

TEST_F(NavAgentTest, WalksAroundAWallToItsDestination) {
    FloorWithWall();
    NavMeshAgent* a = Agent({-5, 0, 0});
    ASSERT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    bool clipped = false;
    const bool arrived = RunUntil([&] {
        // Gathered over the whole walk, because the final position alone would not reveal a cut
        // through the wall. The margin of 0.4 sits 0.1 m under the default radius of 0.5, as slack
        // for the mesh's cell rounding.
        clipped |= InsideWall(a->transform()->Position(), 0.4f);
        // Near and slow together: distance alone would also accept an agent that is still rushing
        // past the point.
        return Arrived(a) < 0.1f && a->Velocity().Magnitude() < 0.05f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(clipped);
    EXPECT_NEAR(a->transform()->Position().y, 0.0f, 0.06f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistanceAndCountsTheRemainingDistanceDown) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
        float nearest, farthest;  // where the agent may come to rest, short of the destination
    };
    // The unbraked bound assumes the default speed 3.5 and acceleration 8. It allows rest from 3 -
    // 0.77 - 0.1 = 2.13 m, so changing either default means working out the 0.77 again.
    const Case cases[] = {
        {0.0f, true, 0.0f, 0.1f},
        {3.0f, true, 2.85f, 3.05f},
        // Without braking it only starts to stop there: v^2 / 2a = 3.5^2 / 16 = 0.77 m later.
        {3.0f, false, 3.0f - 0.77f - 0.1f, 3.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << " braking " << c.autoBraking);
        Engine::Reset();
        // The reset discards the scene the fixture member pointed to, so the member must be set
        // again before the floor is built.
        scene = SceneManager::CreateScene("Level");
        OpenFloor();
        NavMeshAgent* a = Agent({-10, 0, 0});
        a->SetStoppingDistance(c.stoppingDistance);
        a->SetAutoBraking(c.autoBraking);
        ASSERT_TRUE(a->SetDestination({10, 0, 0}));
        Frames(1);
        // From x = -10 to x = 10 the straight path is 20 m; the tolerance leaves room for the
        // frame already stepped.
        EXPECT_NEAR(a->RemainingDistance(), 20.0f, 0.2f);
        float last = a->RemainingDistance();
        bool countsDown = true;
        // A velocity near zero also describes an agent that has not set off yet. The bounds on
        // `left` below cover that: a run that ended at the start would leave 20 m, far above the
        // largest allowed 3.05.
        const bool rested = RunUntil([&] {
            const float now = a->RemainingDistance();
            // Compares neighbouring frames rather than the start value, so a jump upwards in the
            // middle of the walk is caught. The millimetre absorbs float noise.
            countsDown &= now <= last + 1e-3f;
            last = now;
            return a->Velocity().Magnitude() < 0.01f;
        });
        EXPECT_TRUE(rested);
        EXPECT_TRUE(countsDown);
        const float left = Flat(a->transform()->Position(), {10, 0, 0});
        EXPECT_GE(left, c.nearest);
        EXPECT_LE(left, c.farthest);
        // On an open floor the path is a straight line, so the distance along it must equal the
        // distance between the two points.
        EXPECT_NEAR(a->RemainingDistance(), left, 0.05f);
        // Coming to rest keeps the path; it takes a call such as ResetPath or Warp to drop it.
        EXPECT_TRUE(a->HasPath());
    }
}

TEST_F(NavAgentTest, SpeedChangesTakeEffectWhileMoving) {
    OpenFloor();
    NavMeshAgent* a = Agent({-12, 0, 0});
    // High enough that the change from 2 to 5 m/s takes 0.03 s, about two frames, so the ten
    // frames before each measurement are ample. At the default 8 it would take about 23 frames and
    // spoil the readings.
    a->SetAcceleration(100);
    a->SetSpeed(2);
    ASSERT_TRUE(a->SetDestination({12, 0, 0}));
    // Measures ground actually covered instead of asking the agent for its velocity. At 60 frames
    // a second, 1 m over 30 frames gives 2 m/s. It compares end points, so it holds just for a
    // straight walk.
    auto speedOverFrames = [&](int n) {
        const Vector3 before = a->transform()->Position();
        Frames(n);
        return Flat(a->transform()->Position(), before) / (static_cast<float>(n) / 60.0f);
    };
    Frames(20);
    EXPECT_NEAR(speedOverFrames(30), 2.0f, 0.1f);
    a->SetSpeed(5);
    Frames(10);
    EXPECT_NEAR(speedOverFrames(30), 5.0f, 0.15f);
    EXPECT_NEAR(a->Velocity().Magnitude(), 5.0f, 0.15f);
    // Zero is a valid speed: the agent halts but keeps its path, so raising the speed again
    // resumes the walk without another SetDestination.
    a->SetSpeed(0);
    Frames(10);
    EXPECT_LT(speedOverFrames(30), 0.01f);
    EXPECT_TRUE(a->HasPath());
    a->SetSpeed(5);
    Frames(10);
    EXPECT_NEAR(speedOverFrames(10), 5.0f, 0.15f);

    // Pausing works the same way from the caller's side: the path survives, and clearing the flag
    // is enough to finish the walk.
    a->SetIsStopped(true);
    Frames(10);
    EXPECT_LT(speedOverFrames(20), 0.01f);
    EXPECT_TRUE(a->HasPath());
    a->SetIsStopped(false);
    EXPECT_TRUE(RunUntil([&] { return Arrived(a) < 0.1f; }));
}

TEST_F(NavAgentTest, WarpOffTheMeshIsReportedAndWarpingBackRecovers) {
    OpenFloor();
    NavMeshAgent* a = Agent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    Frames(5);

    // The point floats 0.3 m above the floor. Warp accepts it, snaps the object down to the
    // surface and drops the path to the earlier destination.
    EXPECT_TRUE(a->Warp({-6, 0.3f, 4}));
    EXPECT_LT(Vector3::Distance(a->transform()->Position(), {-6, 0, 4}), 0.06f);
    EXPECT_FALSE(a->HasPath());

    {
        LogCapture log;
        EXPECT_FALSE(a->Warp({50, 0, 50}));
        EXPECT_TRUE(
            log.HasError("NavMeshAgent 'Agent': warp to (50.00, 0.00, 50.00) failed: the point is not on the "
                         "navigation mesh"));
        EXPECT_FALSE(a->IsOnNavMesh());
        // A refused warp still places the object at the requested point and leaves the agent off
        // the mesh. The comparison is exact because nothing snaps the position, and the frames
        // that follow must not pull it back.
        EXPECT_EQ(a->transform()->Position(), (Vector3{50, 0, 50}));
        Frames(3);
        EXPECT_EQ(a->transform()->Position(), (Vector3{50, 0, 50}));
        EXPECT_FALSE(a->SetDestination({0, 0, 0}));
        EXPECT_TRUE(log.HasError(
            "NavMeshAgent 'Agent': cannot set a destination: the agent is not on the navigation mesh"));
        EXPECT_FALSE(a->HasPath());
        EXPECT_EQ(a->Velocity(), Vector3{});
    }

    EXPECT_TRUE(a->Warp({2, 0, 2}));
    EXPECT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination({-4, 0, 2}));
    EXPECT_TRUE(RunUntil([&] { return Arrived(a) < 0.1f; }));
}

TEST_F(NavAgentTest, ADestinationOffTheMeshBecomesItsNearestPoint) {
    OpenFloor();
    NavMeshAgent* a = Agent({0, 0, 0});
    // The floor ends at x = 15 and the mesh is shrunk by the agent radius of 0.5, so the nearest
    // point is x = 14.5, at floor height rather than the requested 3. The call still succeeds, and
    // Destination() returns the corrected point.
    ASSERT_TRUE(a->SetDestination({40, 3, 0}));
    EXPECT_LT(Vector3::Distance(a->Destination(), {14.5f, 0, 0}), 0.2f);
    EXPECT_TRUE(RunUntil([&] { return Flat(a->transform()->Position(), {14.5f, 0, 0}) < 0.25f; }));
}

TEST_F(NavAgentTest, AgentsThatCrossDoNotOverlap) {
    struct Case {
        const char* name;
        Vector3 aFrom, aTo, bFrom, bTo;
    };
    // In both cases the agents start 6 m from the centre at equal speed, so without avoidance they
    // would reach it at the same moment and overlap.
    const Case cases[] = {
        {"head on", {-6, 0, 0}, {6, 0, 0}, {6, 0, 0}, {-6, 0, 0}},
        {"across", {-6, 0, 0}, {6, 0, 0}, {0, 0, -6}, {0, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        scene = SceneManager::CreateScene("Level");
        OpenFloor();
        NavMeshAgent* a = Agent(c.aFrom, "A");
        NavMeshAgent* b = Agent(c.bFrom, "B");
        ASSERT_TRUE(a->SetDestination(c.aTo));
        ASSERT_TRUE(b->SetDestination(c.bTo));
        float closest = 1e9f;
        const bool done = RunUntil([&] {
            // Keeps the minimum over the whole run, since the agents are far apart again by the
            // time both have arrived.
            closest = std::fmin(closest, Flat(a->transform()->Position(), b->transform()->Position()));
            return Arrived(a) < 0.15f && Arrived(b) < 0.15f;
        });
        EXPECT_TRUE(done);
        // Measured between centres: with two default radii of 0.5 the limit is 0.95 m, which
        // tolerates a 5 % overlap.
        EXPECT_GE(closest, 0.95f * (a->Radius() + b->Radius()));
    }
}

TEST_F(NavAgentTest, ChasingAMovingTargetSlidesThePathInsteadOfSearchingEveryFrame) {
    FloorWithWall();
    NavMeshAgent* a = Agent({-8, 0, 0});
    Vector3 target{6, 0, -8};
    ASSERT_TRUE(a->SetDestination(target));
    const std::uint64_t first = NavMesh::PathRequestCount();
    EXPECT_EQ(first, 1u);
    // In 240 frames the target moves 9.6 m, from z = -8 to z = 1.6. At x = 6 it stays clear of the
    // wall and the floor's edge, so each destination lies on the mesh and can be matched closely
    // afterwards.
    for (int f = 0; f < 240; ++f) {
        target.z += 0.04f;  // 2.4 m/s
        ASSERT_TRUE(a->SetDestination(target));
        Frames(1);
        // While the first search runs, nearby targets wait for it rather than restart it.
        if (f < 3) {
            EXPECT_EQ(NavMesh::PathRequestCount(), first);
        }
    }
    // The loop set 240 destinations; a search for each would put the count far beyond 8.
    EXPECT_LE(NavMesh::PathRequestCount(), 8u);
    EXPECT_LT(Flat(a->Destination(), target), 0.05f);
    EXPECT_TRUE(RunUntil([&] { return Arrived(a) < 0.2f; }));

    // A target that jumps far needs a new search.
    const std::uint64_t before = NavMesh::PathRequestCount();
    ASSERT_TRUE(a->SetDestination({-8, 0, 8}));
    EXPECT_EQ(NavMesh::PathRequestCount(), before + 1);
    EXPECT_TRUE(RunUntil([&] { return Arrived(a) < 0.2f; }));
}

TEST_F(NavAgentTest, NextPositionSlidesAlongTheSurfaceAndStopsAtWalls) {
    FloorWithWall();
    NavMeshAgent* a = Agent({-4, 0, 0});
    // Takes effect at once: both the agent and its transform are checked before any frame is
    // stepped.
    a->SetNextPosition({-4, 0, 2});
    EXPECT_LT(Vector3::Distance(a->NextPosition(), {-4, 0, 2}), 0.01f);
    EXPECT_LT(Vector3::Distance(a->transform()->Position(), {-4, 0, 2}), 0.01f);
    a->SetNextPosition({4, 0, 2});  // through the wall
    // The wall's face is at x = -1, so with the radius the mesh ends near x = -1.5. The move must
    // halt there and not come out on the far side, where the requested point is itself valid
    // ground.
    EXPECT_LE(a->NextPosition().x, -1.4f);
    EXPECT_GE(a->NextPosition().x, -1.8f);  // the mesh edge, within a cell
    Frames(2);
    EXPECT_FALSE(InsideWall(a->transform()->Position(), 0.4f));
}

TEST_F(NavAgentTest, TheTransformFollowsOnlyWhenAskedAndFacesTheWayItWalks) {
    OpenFloor();
    NavMeshAgent* a = Agent({0, 0, 0});
    // Splits the simulated position from the object's: NextPosition walks on while the transform
    // stays put. Rotation has its own switch and still follows.
    a->SetUpdatePosition(false);
    // At 720 degrees a second the quarter turn from +Z to +X takes 0.125 s, well within the 60
    // frames.
    a->SetAngularSpeed(720);
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    Frames(60);
    EXPECT_EQ(a->transform()->Position(), Vector3{});
    EXPECT_GT(a->NextPosition().x, 1.0f);
    EXPECT_GT(Vector3::Dot(a->transform()->Forward(), {1, 0, 0}), 0.99f);

    // Switching it back on moves the transform to the agent straight away, without waiting for a
    // frame.
    a->SetUpdatePosition(true);
    EXPECT_LT(Vector3::Distance(a->transform()->Position(), a->NextPosition()), 1e-4f);
    a->SetUpdateRotation(false);
    // Faces the object away from its walking direction, +X. With rotation updates off, ten more
    // frames of walking must not turn it.
    a->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Frames(10);
    EXPECT_GT(Vector3::Dot(a->transform()->Forward(), {0, 0, -1}), 0.99f);
}

TEST_F(NavAgentTest, MovingTheObjectMovesTheAgent) {
    OpenFloor();
    NavMeshAgent* a = Agent({0, 0, 0});
    // A transform moved from outside wins: the next frame takes the agent to the object instead of
    // writing the agent's old position back over it.
    a->transform()->SetPosition({5, 0, -3});
    Frames(1);
    EXPECT_LT(Vector3::Distance(a->NextPosition(), {5, 0, -3}), 0.06f);
    EXPECT_TRUE(a->IsOnNavMesh());
}

TEST_F(NavAgentTest, AnAgentPlacedOffTheMeshSaysSoAndJoinsWhenMovedOnIt) {
    OpenFloor();
    // Must exist before the agent, because the warning is logged during its creation and no frame
    // is stepped before it is looked up.
    LogCapture log;
    NavMeshAgent* a = Agent({0, 0, 40}, "Lost");
    EXPECT_FALSE(a->IsOnNavMesh());
    bool warned = false;
    for (const Log::Entry& e : log.Entries())
        warned |= e.level == LogLevel::Warning &&
                  e.message == "NavMeshAgent 'Lost' at (0.00, 0.00, 40.00) is not on the navigation mesh";
    EXPECT_TRUE(warned);
    a->transform()->SetPosition({0, 0, 4});
    Frames(1);
    EXPECT_TRUE(a->IsOnNavMesh());
}

TEST_F(NavAgentTest, BadSettingsAreRefusedAndKeepTheOldValue) {
    OpenFloor();
    NavMeshAgent* a = Agent({0, 0, 0});
    struct Case {
        std::function<void()> set;
        std::function<float()> get;
        float kept;
        const char* error;
    };
    // Each kept value is the agent's default, as no setter in the table succeeds. NaN needs its
    // own case because it compares false with any number, so a bare `< 0` check would let it
    // through. The priority is cast to float so that it can share the getter type.
    const Case cases[] = {
        {[&] { a->SetSpeed(-1); }, [&] { return a->Speed(); }, 3.5f,
         "NavMeshAgent 'Agent': speed must be a number >= 0, got -1.000000"},
        {[&] { a->SetAcceleration(std::nanf("")); }, [&] { return a->Acceleration(); }, 8.0f,
         "NavMeshAgent 'Agent': acceleration must be a number >= 0, got nan"},
        {[&] { a->SetStoppingDistance(-0.5f); }, [&] { return a->StoppingDistance(); }, 0.0f,
         "NavMeshAgent 'Agent': stoppingDistance must be a number >= 0, got -0.500000"},
        {[&] { a->SetRadius(-1); }, [&] { return a->Radius(); }, 0.5f,
         "NavMeshAgent 'Agent': radius must be a number >= 0, got -1.000000"},
        {[&] { a->SetHeight(0); }, [&] { return a->Height(); }, 2.0f,
         "NavMeshAgent 'Agent': height must be a number > 0, got 0.000000"},
        {[&] { a->SetAvoidancePriority(100); }, [&] { return static_cast<float>(a->AvoidancePriority()); },
         50.0f, "NavMeshAgent 'Agent': avoidancePriority must be within 0..99, got 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh capture per case, so an error logged by an earlier setter cannot satisfy this
        // one.
        LogCapture log;
        c.set();
        EXPECT_TRUE(log.HasError(c.error));
        EXPECT_EQ(c.get(), c.kept);
    }
    LogCapture log;
    EXPECT_FALSE(a->SetDestination({std::nanf(""), 0, 0}));
    EXPECT_FALSE(a->Warp({0, std::nanf(""), 0}));
    // Returns nothing, so refusal shows in the third logged error and in the position that stays
    // at the origin.
    a->SetNextPosition({INFINITY, 0, 0});
    EXPECT_EQ(log.CountErrors(), 3);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_LT(Vector3::Distance(a->NextPosition(), {0, 0, 0}), 0.06f);
}

// Scene files set the fields directly, the way Reflect does here.
class FieldWriter final : public FieldVisitor {
public:
    bool IsLoading() const override { return true; }
    // Writes through the reference and so bypasses the setters and their range checks. Fields with
    // other names keep their values.
    void Visit(std::string_view name, float& v) override {
        if (name == "speed") v = -2.0f;
        if (name == "height") v = 0.0f;
    }
    void Visit(std::string_view name, int& v) override {
        if (name == "avoidancePriority") v = 120;
    }
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, std::int64_t&) override {}
    void Visit(std::string_view, double&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Vector2&) override {}
    void Visit(std::string_view, Vector3&) override {}
    void Visit(std::string_view, Vector4&) override {}
    void Visit(std::string_view, Quaternion&) override {}
    void Visit(std::string_view, Color&) override {}
    void VisitObjectRef(std::string_view, RefBase&, bool (*)(Object*)) override {}
    void VisitAsset(std::string_view, AssetRefBase&) override {}
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t&) override { return false; }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}
};

TEST_F(NavAgentTest, BadValuesFromDataAreReportedAndReplacedWhenTheAgentStarts) {
    OpenFloor();
    GameObject* go = GameObject::Create("Loaded");
    // Inactive while the component is added and filled, so the agent starts with the bad values
    // already in place. Created active, it would have started with its defaults before Reflect
    // ran.
    go->SetActive(false);
    auto* a = go->AddComponent<NavMeshAgent>();
    FieldWriter writer;
    a->Reflect(writer);
    // Opened after Reflect, so the errors found below come from activation: that is where values
    // written directly are checked.
    LogCapture log;
    go->SetActive(true);
    EXPECT_TRUE(
        log.HasError("NavMeshAgent 'Loaded': speed must be a number >= 0, got -2.000000; using 3.500000"));
    EXPECT_TRUE(
        log.HasError("NavMeshAgent 'Loaded': height must be a number > 0, got 0.000000; using 2.000000"));
    EXPECT_TRUE(
        log.HasError("NavMeshAgent 'Loaded': avoidancePriority must be within 0..99, got 120; using 50"));
    EXPECT_EQ(a->Speed(), 3.5f);
    EXPECT_EQ(a->Height(), 2.0f);
    EXPECT_EQ(a->AvoidancePriority(), 50);
    EXPECT_TRUE(a->IsOnNavMesh());
}

TEST_F(NavAgentTest, ResetPathStopsTheAgentWhereItIs) {
    OpenFloor();
    NavMeshAgent* a = Agent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    Frames(60);
    a->ResetPath();
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->PathPending());
    EXPECT_EQ(a->RemainingDistance(), 0.0f);
    EXPECT_TRUE(a->PathCorners().empty());
    // Gives the agent time to brake: from 3.5 m/s at 8 m/s² that takes about 0.44 s, or 27 frames.
    // The position is recorded after that and must then hold for 30 more.
    Frames(60);
    const float x = a->transform()->Position().x;
    Frames(30);
    EXPECT_NEAR(a->transform()->Position().x, x, 1e-3f);
    EXPECT_LT(x, 0.0f);
}

}  // namespace
}  // namespace bw::test
