/*
 * Stops the Firebird client library for the whole process and reports its version.
 */
#include "FbClient.h"

#include "FbApi.h"

namespace zv {

void FbShutdown() {
    TFbStatus status;
    FbCall(status, [](Firebird::ThrowStatusWrapper* st) {
        FbProvider()->shutdown(st, 0, fb_shutrsn_app_stopped);
    });
}

std::string FbClientVersion() {
    const unsigned version = FbUtil()->getClientVersion();
    // High byte first: 0x0300 gives 3.0.
    return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

} // namespace zv
