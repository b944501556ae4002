// Fuzz harness of the start-up preferences file st_prefs.txt: any bytes are read without
// fault, the word's six unused bits keep their value, and a word that was read is written and
// read back unchanged.
#include "FuzzProgram.h"

#include "Catalogues/STPREFS.h"

#include <cstdlib>

namespace {

constexpr Startup_prefs_str kUnusedBits = 0x003F;
constexpr Startup_prefs_str kBefore = 0xA5A5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_program::install(":data2:misc:st_prefs.txt", fuzz_program::text_of(data, size));
    Startup_prefs_str read = kBefore;
    if (!load_startup_prefs(&read)) {
        if (read != kBefore)
            std::abort();
        return 0;
    }
    if ((read & kUnusedBits) != (kBefore & kUnusedBits) || !write_startup_prefs(read))
        std::abort();
    Startup_prefs_str again = Startup_prefs_str(~read & kUnusedBits) | Startup_prefs_str(read & ~kUnusedBits);
    if (!load_startup_prefs(&again) || (again & ~kUnusedBits) != (read & ~kUnusedBits))
        std::abort();
    return 0;
}
