#include "firebird/FbClient.h"

#include <cstdio>

int main() {
    std::printf("zvhost (Firebird client %s)\n", zv::FbClientVersion().c_str());
    zv::FbShutdown();
    return 0;
}
