#include "engine/core/Log.h"

int main() {
    bw::Log::Info("brackwater: engine skeleton");
    return 0;
}
