// The orbit traces (see OrbitTraces.h).  No globals of its own.
#include "SkyDisplay/OrbitTraces.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/LISTS.h"
#include "WindowSystem/COMPLIBX_FILES.h"

long add_orbit(long slot, long id, const char* file)
{
    if (slot < 0 || slot >= kListSlots || !Vt_lists[slot])
        return 0;
    dNode* node = add_node(Vt_lists[slot], int(id));
    return node ? load_orbital_trace(node, kDirOrbits, file) : 0;
}
