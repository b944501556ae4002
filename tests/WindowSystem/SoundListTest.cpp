// The sound list: the names of string list 307 and the sound file of string list 306 in the
// misc folder of the second data folder.
#include "Support/SoundList.h"
#include "MacSrc/SOUNDLIB.h"
#include "Support/ScratchResources.h"
#include "Support/TempFolders.h"
#include "Support/Waves.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/SOUNDX.h"

namespace {

class SoundList : public TempFolders {
protected:
    void TearDown() override
    {
        close_sound_list();
        TempFolders::TearDown();
    }

    // A sound file holding 'snd ' 130, at a place of the program folder.
    void make_sound_file(const std::filesystem::path& path)
    {
        std::filesystem::create_directories(path.parent_path());
        FSSpec spec;
        PathToFSSpec(path, &spec);
        FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("rsrc"), smSystemScript);
        short file = FSpOpenResFile(&spec, fsRdWrPerm);
        std::string wave = silence(6000, 600);
        Handle h = NewHandle(Size(wave.size()));
        std::memcpy(*h, wave.data(), wave.size());
        AddResource(h, FourCC("snd "), 130, nullptr);
        CloseResFile(file);
    }
};

}  // namespace

TEST_F(SoundList, NamesComeFromTheListAndTheFileFromTheMiscFolder)
{
    ScratchResources strings;
    strings.add_string_list(kSoundFileList, {"effects.rsrc"});
    strings.add_string_list(kSoundNameList, {"Deep sky on", "", "Sky tonight"});
    make_sound_file(program("data2/misc/effects.rsrc"));
    init_sound_list();
    ASSERT_NE(Zounds[0], nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Zounds[0] + 1), Zounds[0][0]), "Deep sky on");
    ASSERT_NE(Zounds[1], nullptr);
    EXPECT_EQ(Zounds[1][0], 0);  // a missing name is empty
    EXPECT_EQ(Zounds[50][0], 0);
    EXPECT_NE(gSoundResFile, -1);

    ASSERT_TRUE(ToolboxStartHeadless(320, 240));
    InitSounds();
    EXPECT_EQ(sndPlaySound(Zounds[2], 1), 1);
    StopAllNoise();
    CheckSoundsDone();
    std::string message;
    ToolboxStop(&message);
}

TEST_F(SoundList, AMissingSoundFileLeavesMinusOne)
{
    ScratchResources strings;
    strings.add_string_list(kSoundFileList, {"effects.rsrc"});
    init_sound_list();
    EXPECT_EQ(gSoundResFile, -1);
}
