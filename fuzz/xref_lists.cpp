// Fuzz harness of the cross-reference lists (cometxr.txt, astxr.txt, spccrxr.txt,
// eventsxr.txt): the first byte chooses the list, the rest is its file.  The file is read, and
// the list is written and read back as the same entries in the same order.
#include "FuzzProgram.h"

#include "Catalogues/FIO_XREF.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entries_of(long id)
{
    Entries entries;
    for (File_xref_str* entry = get_xref(0, id); entry; entry = entry->next)
        entries.emplace_back(entry->stub, entry->title);
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const long id = kXrefComets + data[0] % 4;
    const std::string path = std::string(xref_folder(id)) + xref_file_name(id);
    fuzz_program::install(path, fuzz_program::text_of(data + 1, size - 1));
    load_file_xref(xref_folder(id), xref_file_name(id), id);
    const Entries read = entries_of(id);
    if (write_xref_file(path.c_str(), id)) {
        load_file_xref(xref_folder(id), xref_file_name(id), id);
        if (entries_of(id) != read)
            std::abort();
    }
    free_all_xref_lists(Vt_lists[kXrefSlot]);
    Vt_lists[kXrefSlot] = nullptr;
    return 0;
}
