// Fuzz harness of the saved-sky loader (state files, .sta): the first byte chooses the caller
// whose flags the load takes (start-up, the state menu, the toolbox, the quick view, the day
// window, a help link), the rest is the file.  The loaded sky with its objects, lock, viewpoint
// and fly-by replaces the live one as the program has it after its start; then the live sky,
// its objects and its windows are put back as they were.
#include "FuzzProgram.h"

#include "Catalogues/FIO_STATE.h"
#include "SkyDisplay/GeneralObjects.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"

#include <iterator>
#include <string>

namespace {

constexpr long kCallerFlags[] = {
    kLoadKeepTime | kLoadStartup,
    kLoadKeepTime | kLoadReportMissing,
    kLoadReportMissing,
    kLoadKeepTime,
    kLoadKeepTime | kLoadNoUpdate | kLoadKeepObjects,
    kLoadNoUpdate | kLoadKeepObjects,
    0,
};

// The live sky as the program's start left it, taken before the first load.
const State_str& live_sky()
{
    static const State_str live = *State;
    return live;
}

void put_back_the_live_sky()
{
    unload_all_gen_ss_objects(State, kGenObjectsSlot);
    unload_all_gen_ss_objects(State, kSpacecraftSlot);
    fuzz_program::close_windows_opened();
    *State = live_sky();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string path = std::string(Dirs[kDirEvents]) + "fuzz.sta";
    fuzz_program::install(path, fuzz_program::text_of(data + 1, size - 1));
    live_sky();
    load_state(State, path.c_str(), kCallerFlags[data[0] % std::size(kCallerFlags)]);
    put_back_the_live_sky();
    return 0;
}
