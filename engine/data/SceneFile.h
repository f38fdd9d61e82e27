#pragma once
#include <future>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneLoadJob.h"
#include "engine/data/ObjectTreeBuilder.h"

namespace bw {

// Loads assets/scenes/<Name>.json: {"objects": [root nodes]}. The file is read and parsed on a worker
// thread; the objects are built on the main thread in slices of the frame budget. Installed as the scene
// manager's scene source at start-up.
class SceneFile final : public SceneLoadJob {
public:
    // "scenes/<name>.json", the path of a scene under the assets root.
    static std::string PathOf(const std::string& name);
    // Null, with the reason in `error`, when the scene has no file.
    static std::unique_ptr<SceneLoadJob> Open(const std::string& name, std::string& error);
    // Checks the top level of a scene file and queues its objects on `builder`; false when it is unusable.
    static bool AddObjects(const nlohmann::json& file, Scene* scene, ObjectTreeBuilder& builder,
                           std::string& error);

    explicit SceneFile(std::string fullPath, std::string path);
    ~SceneFile() override;

    Status Step(Scene& scene, double budgetSeconds) override;
    float Fraction() const override;
    void Activate(Scene& scene) override;
    const std::string& Error() const override { return error_; }

private:
    struct Parsed {
        nlohmann::json file;
        std::string error;
        std::size_t nodes = 0;
    };
    static Parsed Parse(const std::string& fullPath);

    std::string path_;
    std::future<Parsed> parsing_;
    Parsed parsed_;
    bool started_ = false;
    std::unique_ptr<ObjectTreeBuilder> builder_;
    std::string error_;
    float fraction_ = 0;
};

}  // namespace bw
