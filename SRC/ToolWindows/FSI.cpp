// The picture windows and the picture finder.  Owns Fsi_image and theimage.
#include "ToolWindows/FSI.h"

#include "MacSrc/MYUTILS.h"
#include "Toolbox/ImageDecoding.h"
#include "Toolbox/Memory.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

char* Fsi_image = nullptr;
Image_str* theimage = nullptr;

namespace {

std::string c_string(ConstStr255Param text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// The program folder's path with every ':' after its first character and before its last
// written as '/'.
std::string with_slashes(std::string path)
{
    for (size_t i = 1; i + 1 < path.size(); ++i)
        if (path[i] == ':')
            path[i] = '/';
    return path;
}

std::optional<std::filesystem::path> first_existing(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        if (std::optional<std::filesystem::path> file = existing_host_file(path.c_str()))
            return file;
    return std::nullopt;
}

// The file's image under a picture header of its size: null when it is not an image.
PicHandle picture_of_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DecodedImage image;
    if (bytes.empty() || !DecodeImage(bytes, &image))
        return nullptr;
    Handle picture = NewHandle(long(kPictureHeaderSize + bytes.size()));
    if (!picture)
        return nullptr;
    auto* at = reinterpret_cast<UInt8*>(*picture);
    const long size = long(kPictureHeaderSize + bytes.size());
    const short header[5] = {short(size & 0xFFFF), 0, 0, short(image.height), short(image.width)};
    for (int i = 0; i < 5; ++i) {
        at[2 * i] = UInt8(UInt16(header[i]) >> 8);
        at[2 * i + 1] = UInt8(UInt16(header[i]) & 0xFF);
    }
    std::memcpy(at + kPictureHeaderSize, bytes.data(), bytes.size());
    return reinterpret_cast<PicHandle>(picture);
}

}  // namespace

PicHandle GetThePicture(ConstStr255Param name, ConstStr255Param prefix, const char* alternate, short* found)
{
    if (found)
        *found = 0;
    const std::string file_name = c_string(name);
    if (file_name.empty())
        return nullptr;
    const std::string program = Devs ? std::string(Devs[0]) : std::string();
    std::optional<std::filesystem::path> file =
        first_existing({c_string(prefix) + file_name, program + file_name, with_slashes(program + file_name)});
    if (!file && alternate) {
        file = existing_host_file((std::string(alternate) + file_name).c_str());
        if (file && found)
            *found = 1;
    }
    PicHandle picture = file ? picture_of_file(*file) : nullptr;
    if (!picture && found)
        *found = 0;
    return picture;
}
