// Fuzz harness of the SETI@home files: the client's state file, its log file after the first
// zero byte and the values file of the history (a resource file) after the second.  The layer
// loads them as a redraw does at the start of a run, merges the history and writes it back,
// and draws the slit and the earlier places on the back buffer.
#include "FuzzProgram.h"

#include "MacSrc/PREFS.h"
#include "ToolWindows/SETIHOME.h"

namespace {

void put_or_remove(const std::filesystem::path& path, std::string_view bytes)
{
    if (bytes.empty())
        std::filesystem::remove(path);
    else
        fuzz_program::put(path, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gThePreferences.seti_options[kSetiShowCurrent] = 1;
    gThePreferences.seti_options[kSetiShowPrevious] = 1;
    const std::vector<std::string_view> files = fuzz_program::parts(data, size, 3);
    put_or_remove(fuzz_program::user("seti/state.sah"), files[0]);
    put_or_remove(fuzz_program::user("seti/log.sah"), files[1]);
    put_or_remove(fuzz_program::preferences("seti-history.rsrc"), files[2]);
    setiAtHome_forget();
    setiAtHome_display(State, win::back_buffer);
    setiAtHome_forget();
    return 0;
}
