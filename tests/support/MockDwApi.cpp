// The one place the document API mock is compiled (see MockDwApi.h).
#include "support/MockDwApi.h"

namespace veskolm::testing {

MockDwApi::MockDwApi() = default;
MockDwApi::~MockDwApi() = default;
NiceMockDwApi::NiceMockDwApi() = default;
NiceMockDwApi::~NiceMockDwApi() = default;
StrictMockDwApi::StrictMockDwApi() = default;
StrictMockDwApi::~StrictMockDwApi() = default;

}  // namespace veskolm::testing
