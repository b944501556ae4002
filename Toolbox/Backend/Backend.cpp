// The back end in use (gActive), chosen by ToolboxStart.
#include "Toolbox/Backend/Backend.h"

namespace {
const Backend* gActive = nullptr;
}

const Backend& ActiveBackend()
{
    return gActive ? *gActive : HeadlessBackend();
}

void SetActiveBackend(const Backend& backend)
{
    gActive = &backend;
}
