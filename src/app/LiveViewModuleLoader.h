#pragma once

#include <memory>

#include "src/host/LiveViewServer.h"

// The live view's server from the module built with the application (the network libraries stay out of the
// executable until the operator switches the live view on). Null, with one line logged, when the module
// cannot be found or loaded: the settings card then says the live view is unavailable.
std::unique_ptr<LiveViewServer> loadLiveViewModule();
