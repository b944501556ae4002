// A resource file of a test's own, open at the front of the resource chain while the object
// lives; resources added to it are found by GetResource and GetIndString.
#pragma once

#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

class ScratchResources {
public:
    ScratchResources()
    {
        char pattern[] = "/tmp/vantrel-res-XXXXXX";
        folder_ = mkdtemp(pattern);
        FSSpec spec;
        PathToFSSpec(folder_ / "scratch.rsrc", &spec);
        FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("rsrc"), smSystemScript);
        file_ = FSpOpenResFile(&spec, fsRdWrPerm);
        EXPECT_NE(file_, -1);
    }
    ~ScratchResources()
    {
        CloseResFile(file_);
        std::filesystem::remove_all(folder_);
    }

    short file() const { return file_; }

    void add(ResType type, short id, const std::string& bytes)
    {
        Handle h = NewHandle(Size(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, type, id, nullptr);
        EXPECT_EQ(ResError(), noErr);
    }

    void add_string_list(short id, std::initializer_list<std::string> strings)
    {
        std::string bytes;
        bytes += char(strings.size() >> 8);
        bytes += char(strings.size() & 0xFF);
        for (const std::string& s : strings)
            bytes += char(s.size()) + s;
        add(FourCC("STR#"), id, bytes);
    }

private:
    std::filesystem::path folder_;
    short file_ = -1;
};
