/*
 * Registers the test types, so that data files can name them.
 */
#include "tests/engine/data/DataTestTypes.h"

namespace bw::test {
BW_ASSET(DataTestWeapon);
BW_ASSET(DataTestCurrency);
BW_COMPONENT(DataTestHealth);
BW_COMPONENT(DataTestSpinner);
}  // namespace bw::test
