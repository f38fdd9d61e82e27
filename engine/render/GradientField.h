#pragma once
#include <string_view>

#include "engine/core/Gradient.h"
#include "engine/core/Reflect.h"

namespace bw {

// Gradient has no Reflect of its own: its keys travel as two lists of records.
void ReflectGradient(FieldVisitor& v, std::string_view name, Gradient& g);

}  // namespace bw
