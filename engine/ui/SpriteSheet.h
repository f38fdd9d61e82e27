#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/ui/Sprite.h"

namespace bw {

// The inline sprites of a text, cut from one texture: `<sprite=N>` shows cell N and
// `<sprite name=X>` the cell named X. A designer asset, so each currency names its own sheet.
class SpriteSheet : public Asset {
public:
    struct Cell {
        std::string name;
        Vector4 rect;  // x, y (down from the top row), width, height in texture pixels
        void Reflect(FieldVisitor& v);
    };

    std::string texture;  // PNG path under the assets root
    std::vector<Cell> sprites;

    void Reflect(FieldVisitor& v) override;
    // Checks that the sheet has cells and that they lie inside the texture (the data check's references
    // report a texture that is missing or not a PNG).
    void Read(const nlohmann::json& file, DataIssues& issues) override;

    int Count() const { return static_cast<int>(sprites.size()); }
    // Null when out of range or when the texture cannot be read.
    std::shared_ptr<Sprite> At(int index) const;
    std::shared_ptr<Sprite> Named(const std::string& name) const;

private:
    // False with what is wrong; `textureFault` when the texture itself is at fault.
    bool Cut(std::string& error, bool& textureFault) const;
    mutable std::vector<std::shared_ptr<Sprite>> cut_;
    mutable bool tried_ = false;
};

}  // namespace bw
