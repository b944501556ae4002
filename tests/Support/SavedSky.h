// The sky a run of the real program saved on quitting: startup.sta in the run's user data
// folder, whose state record follows the file's 6-byte head.
#pragma once

#include "Catalogues/STATE.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

inline std::filesystem::path saved_sky_file(const std::filesystem::path& run_folder)
{
    return run_folder / "data/vantrel/data2/events/startup.sta";
}

// The state record of the file; none when the file is missing or too short to hold one.
inline std::optional<State_str> read_saved_sky(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 6 + State_image_size)
        return std::nullopt;
    State_str sky;
    read_state_image(std::span<const std::uint8_t, State_image_size>(bytes.data() + 6, State_image_size), sky);
    return sky;
}
