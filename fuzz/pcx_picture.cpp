// Fuzz harness of the texture maps' PCX reader: the file is read into a texture slot as the
// globes' pass reads a map (header, then the picture into a block of its size) and released.
#include "FuzzProgram.h"

#include "PlanetRendering/VELL_API.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    init_vell_structures();
    const std::string path = std::string(Dirs[kDirTextureMaps]) + "fuzz.pcx";
    fuzz_program::install(path, fuzz_program::text_of(data, size));
    load_vell_texmap(Vell_planets[0], path.c_str(), "");
    free_textmap(0);
    return 0;
}
