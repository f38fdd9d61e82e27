#pragma once
#include <memory>
#include <string>

namespace bw {

class Scene;

// The work of loading one scene, supplied by the data layer. The scene manager calls Step once per frame
// on the main thread until it answers Ready or Failed, then Activate once activation is allowed.
class SceneLoadJob {
public:
    enum class Status { Working, Ready, Failed };
    virtual ~SceneLoadJob() = default;
    // Builds into `scene` (not yet loaded) for about `budgetSeconds`; at least one unit of work per call.
    virtual Status Step(Scene& scene, double budgetSeconds) = 0;
    // Fraction of the work done, 0..1.
    virtual float Fraction() const = 0;
    // Wakes the built objects (the scene is loaded by then).
    virtual void Activate(Scene& scene) = 0;
    virtual const std::string& Error() const = 0;
};

}  // namespace bw
