// Scrap Manager: the current scrap (gScrap: its flavours and its generation, which a ScrapRef
// carries so that references from before a clear go stale) and its text's exchange with the
// window system's clipboard (gClipboardSeen: the clipboard's text as this program last
// wrote or read it).  Called by TextEdit, the Dialog Manager and the host's clipboard code.
#include "Scrap.h"

#include "Backend/Backend.h"
#include "MacRoman.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Flavor {
    ScrapFlavorType type;
    std::vector<UInt8> data;
};

struct ScrapState {
    std::uintptr_t generation = 1;
    std::vector<Flavor> flavors;
};

ScrapState gScrap;
std::string gClipboardSeen;

ScrapRef reference_of_current()
{
    return reinterpret_cast<ScrapRef>(gScrap.generation);
}

bool is_current(ScrapRef scrap)
{
    return scrap == reference_of_current();
}

void start_new_scrap()
{
    ++gScrap.generation;
    gScrap.flavors.clear();
}

Flavor* find_flavor(ScrapFlavorType type)
{
    auto found = std::find_if(gScrap.flavors.begin(), gScrap.flavors.end(),
                              [type](const Flavor& flavor) { return flavor.type == type; });
    return found == gScrap.flavors.end() ? nullptr : &*found;
}

// Mac Roman with CR line ends here; UTF-8 with LF line ends on the clipboard.
std::string clipboard_text_of(const std::vector<UInt8>& macRoman)
{
    std::string text(macRoman.begin(), macRoman.end());
    std::replace(text.begin(), text.end(), '\r', '\n');
    return MacRomanToUtf8(text);
}

std::vector<UInt8> scrap_text_of(const std::string& utf8)
{
    std::string text = Utf8ToMacRomanLossy(utf8);
    std::vector<UInt8> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.push_back(text[i] == '\n' ? UInt8('\r') : UInt8(text[i]));
    }
    return out;
}

void write_clipboard(const std::string& utf8)
{
    ActiveBackend().setClipboardText(utf8);
    gClipboardSeen = utf8;
}

// Another program's copy replaces the scrap with its text.
void take_clipboard_if_changed()
{
    std::string utf8;
    if (!ActiveBackend().getClipboardText(&utf8) || utf8 == gClipboardSeen)
        return;
    gClipboardSeen = utf8;
    start_new_scrap();
    if (!utf8.empty())
        gScrap.flavors.push_back(Flavor{kScrapFlavorTypeText, scrap_text_of(utf8)});
}

// The flavour a reader asks for, or why there is none.
OSStatus look_up(ScrapRef scrap, ScrapFlavorType type, const Flavor** flavor)
{
    if (!is_current(scrap))
        return badScrapRefErr;
    *flavor = find_flavor(type);
    return *flavor ? OSStatus(noErr) : OSStatus(scrapFlavorNotFoundErr);
}

}  // namespace

OSStatus GetCurrentScrap(ScrapRef* scrap)
{
    if (!scrap)
        return paramErr;
    take_clipboard_if_changed();
    *scrap = reference_of_current();
    return noErr;
}

OSStatus ClearCurrentScrap()
{
    start_new_scrap();
    write_clipboard(std::string());
    return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flags, Size flavorSize,
                        const void* flavorData)
{
    if (!is_current(scrap))
        return badScrapRefErr;
    if (flavorSize < 0 || (flavorSize > 0 && !flavorData))
        return paramErr;
    if (find_flavor(flavorType))
        return duplicateScrapFlavorErr;
    const UInt8* bytes = static_cast<const UInt8*>(flavorData);
    Flavor flavor{flavorType, std::vector<UInt8>(bytes, bytes + flavorSize)};
    if (flavorType == kScrapFlavorTypeText && !(flags & kScrapFlavorMaskSenderOnly))
        write_clipboard(clipboard_text_of(flavor.data));
    gScrap.flavors.push_back(std::move(flavor));
    return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount)
{
    if (!byteCount)
        return paramErr;
    const Flavor* flavor = nullptr;
    if (OSStatus status = look_up(scrap, flavorType, &flavor); status != noErr)
        return status;
    *byteCount = Size(flavor->data.size());
    return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination)
{
    if (!byteCount || *byteCount < 0 || (*byteCount > 0 && !destination))
        return paramErr;
    const Flavor* flavor = nullptr;
    if (OSStatus status = look_up(scrap, flavorType, &flavor); status != noErr)
        return status;
    size_t count = std::min(size_t(*byteCount), flavor->data.size());
    if (count > 0)
        std::memcpy(destination, flavor->data.data(), count);
    *byteCount = Size(count);
    return noErr;
}

void ScrapShutdown()
{
    gScrap = ScrapState{};
    gClipboardSeen.clear();
}
