// The shop's purchases on the test server.
#pragma once

#include <string>

namespace testserver {

// The sandbox purchase service's record file: a hand-off is credited only when its purchase
// token is recorded there for its product. Empty (the default): any token is taken.
void SetSandboxPurchaseRecords(const std::string& path);

}  // namespace testserver
