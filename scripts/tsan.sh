#!/usr/bin/env bash
# The tests whose code runs threads (the ads kit's thread, the store's writer, scene files parsed in the
# background), built and run under ThreadSanitizer. Kept out of scripts/test.sh: a second full build would
# take CI past its time budget.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target bw_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build/tsan/bw_tests \
    --gtest_filter='AdsKitTest.*:KeyValueStoreTest.*:StoreRecoveryTest.*:SceneLoadTest.*'
