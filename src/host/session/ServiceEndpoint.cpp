#include "ServiceEndpoint.h"

#include "EndpointObjects.h"
#include "FbSender.h"

namespace zv {

TServiceEndpoint::TServiceEndpoint(TEndpointSession session) : FSession(session) {}

TServiceEndpoint::~TServiceEndpoint() {
    Release();
}

void TServiceEndpoint::Release() {
    // A block still under way is waited for and its outcome dropped.
    FSender.reset();
    FSent.clear();
    ForgetQuery();
    FHandles.Clear();
}

} // namespace zv
