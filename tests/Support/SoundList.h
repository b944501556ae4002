// Undoes init_sound_list after a test: closes the sound file and frees the names of Zounds.
#pragma once

#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/SOUNDX.h"

inline void close_sound_list()
{
    if (gSoundResFile != -1)
        CloseResFile(gSoundResFile);
    gSoundResFile = -1;
    for (StringPtr& name : Zounds) {
        free_X(name);
        name = nullptr;
    }
}
