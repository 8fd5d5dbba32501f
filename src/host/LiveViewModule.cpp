// The entry point of the live view module, the only symbol it exports (see LiveViewServer.h). Built into the
// module only; in the static libraries nothing refers to it.
#include <QtGlobal>

#include "src/host/LiveViewHttpServer.h"

extern "C" Q_DECL_EXPORT LiveViewServer* blindclock_create_live_view_server() {
    return new LiveViewHttpServer;
}
