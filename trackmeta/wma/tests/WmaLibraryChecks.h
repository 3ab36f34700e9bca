#pragma once
// Checks on the library's current-track record shared by the WMA tests.
#include "TrackMetaLibrary.h"

namespace wmatest {

// Every getter at the value an open starts from: empty texts, track "0",
// numbers 0.
void ExpectResetRecord(trackmeta::testing::TrackMetaLibrary& lib);

}  // namespace wmatest
