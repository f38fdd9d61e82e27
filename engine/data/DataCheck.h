#pragma once
#include <ostream>
#include <string>

namespace bw {

// Loads every asset (data/), template (templates/) and scene (scenes/) under `assetsRoot` and writes one
// line per error to `out`: the file, the object and the field, and what is wrong (a missing asset, an
// unknown field, a wrong type, a dangling local reference, an unknown component type). Builds objects in
// a scene that is never loaded, so nothing wakes. Answers the number of errors; 0 means the data is good.
int RunDataCheck(const std::string& assetsRoot, std::ostream& out);

}  // namespace bw
