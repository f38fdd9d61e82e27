#pragma once
#include "engine/core/Component.h"

namespace Brackwater::GeneralGameplay {

// Gives a level object (a chest) a fixed number that seeds its drop roll.
class SaveableGameplayItem final : public bw::Component {
public:
    int SaveID = 0;
    void Reflect(bw::FieldVisitor& v) override { bw::Field(v, "SaveID", SaveID); }
};

}  // namespace Brackwater::GeneralGameplay
