// The sound names and the sound resource file.  Owns Zounds and gSoundResFile.
#include "WindowSystem/SOUNDX.h"

#include "Catalogues/STATE.h"
#include "MacSrc/SOUNDLIB.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cstring>
#include <string>

StringPtr Zounds[kSoundNames] = {};
short gSoundResFile = -1;

namespace {

// Opens the sound resource file in folder `device` + misc folder; -1 when it is not there.
// The folders are colon paths relative to the program folder.
short open_sound_file(const char* device, ConstStr255Param name)
{
    std::string path =
        std::string(device) + Dirs[kDirMisc] + std::string(reinterpret_cast<const char*>(name + 1), name[0]);
    if (path.front() != ':')
        path.insert(path.begin(), ':');
    if (path.size() > 255)
        return -1;
    Str255 colon_path;
    colon_path[0] = UInt8(path.size());
    std::memcpy(colon_path + 1, path.data(), path.size());
    return HOpenResFile(0, 0, colon_path, fsRdPerm);
}

}  // namespace

void init_sound_list()
{
    for (int i = 0; i < kSoundNames; ++i) {
        Str255 name;
        GetIndString(name, kSoundNameList, short(i + 1));
        Zounds[i] = static_cast<StringPtr>(mallocX(long(name[0]) + 1, "sound name", 0));
        if (Zounds[i])
            std::memcpy(Zounds[i], name, size_t(name[0]) + 1);
    }
    if (!Devs || !Dirs)
        return;
    Str255 file;
    GetIndString(file, kSoundFileList, 1);
    gSoundResFile = open_sound_file(Devs[0], file);
    if (gSoundResFile == -1)
        gSoundResFile = open_sound_file(Devs[8], file);
}

void play_sound_idX(long n)
{
    if (!State || !flag_on(State->flags, flag::sound_effects) || n < 0 || n >= kSoundNames || !Zounds[n])
        return;
    sndPlaySound(Zounds[n], 1);
}

void sfxX(long, long) {}

long stopsoundX()
{
    return 1;
}

void stop_soundX() {}
