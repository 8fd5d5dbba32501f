#pragma once

// Every header of the composition root includes this. Code under ui/ and src/host/ is built without the
// definition, so reaching up into src/app/ from there fails to compile instead of tangling the layers.
#ifndef BLINDCLOCK_APP_LAYER
#error "src/app/ is the composition root: code under ui/ and src/host/ must not include it"
#endif
