/*
 * Checks the text helpers by comparing what they return, or leave in the caller's buffer, with
 * fixed strings. Some depend on earlier steps: match_patternX keeps the pattern given with 1 for
 * later calls with 0, and the body names come from the global locPnames, which the test fills and
 * clears again. The string helpers look text up by list and number, so their lists are added to
 * scratch resources first.
 */
#include "WindowSystem/COMPLIBX_TEXT.h"

#include "Catalogues/INIT_MESSAGES.h"

#include "Support/ScratchResources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TextTrims, StripLineEndsAndBlanks)
{
    struct {
        const char* in;
        const char* trimmed;
        const char* stripped;
    } cases[] = {
        {" \t a b \r\n", "a b", " \t a b "}, {" \t\t ", "", " \t\t "},     {"", "", ""},
        {"line\n\r", "line", "line\n"},      {"line\r\n", "line", "line"},
    };
    for (auto c : cases) {
        // The functions work on writable text, so each gets its own copy. One result is read
        // through the returned pointer, the other from the buffer.
        std::string trim = c.in, strip = c.in;
        EXPECT_STREQ(StrTrim2(trim.data()), c.trimmed) << '"' << c.in << '"';
        StripCRLF(strip.data());
        EXPECT_STREQ(strip.c_str(), c.stripped) << '"' << c.in << '"';
    }
}

TEST(MatchPattern, MatchesWholeNamesOrPrefixesIgnoringCase)
{
    match_patternX("sat*", 1);
    EXPECT_EQ(match_patternX("Saturn", 0), 1);
    EXPECT_EQ(match_patternX("Sa", 0), 0);
    // An empty pattern keeps the prefix setting: it then matches everything.
    match_patternX("", 1);
    EXPECT_EQ(match_patternX("Vega", 0), 1);

    // Without a star the length must match too, so both the longer Marsh and the shorter Mar fail.
    match_patternX("mars", 1);
    EXPECT_EQ(match_patternX("MARS", 0), 1);
    EXPECT_EQ(match_patternX("Marsh", 0), 0);
    EXPECT_EQ(match_patternX("Mar", 0), 0);
}

TEST(BodyNames, TurnBetweenTheEnglishAndTheShownNames)
{
    char mars[] = "Marte", sun[] = "Sol";
    locPnames[3] = mars;
    locPnames[9] = sun;
    EXPECT_STREQ(localize_name("Mars"), "Marte");
    EXPECT_STREQ(unlocalize_name("Sol"), "Sun");
    EXPECT_STREQ(unlocalize_name("Mars"), "Mars") << "an English name is not a shown one";
    const char* other = "Vega";
    EXPECT_EQ(localize_name(other), other) << "a name not among the bodies comes back as it is";
    EXPECT_EQ(unlocalize_name(nullptr), nullptr);
    // The entries point to arrays local to this test and must not outlive it.
    locPnames[3] = locPnames[9] = nullptr;
}

TEST(StringResources, ComeFromStringList140)
{
    ScratchResources resources;
    resources.add_string_list(140, {"Vantrel X", "%s is %d", ""});
    resources.add_string_list(300, {"Archive Disk With A Long Name"});

    // The string is handed over to the caller, who must free it.
    char* title = QorGetString(1);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Vantrel X");
    free_X(title);
    EXPECT_EQ(QorGetString(3), nullptr) << "an empty string";
    EXPECT_EQ(QorGetString(99), nullptr) << "a missing string";

    char text[64] = "Welcome to ";
    EXPECT_STREQ(strcat2(text, 1), "Welcome to Vantrel X");
    EXPECT_STREQ(strcat2(text, 99), "Welcome to Vantrel X");
    EXPECT_EQ(sprintf2(text, 2, "Vega", 3), 9);
    EXPECT_STREQ(text, "Vega is 3");
    // With no format to use, the old text is wiped and the count is 0.
    EXPECT_EQ(sprintf2(text, 99, "Vega", 3), 0);
    EXPECT_STREQ(text, "");

    // The name is cut to 24 characters, which drops its last word. Numbers 1 and 3 give the same
    // text.
    EXPECT_STREQ(get_profile_stringX(1), "Archive Disk With A Long");
    EXPECT_STREQ(get_profile_stringX(3), "Archive Disk With A Long");
    EXPECT_STREQ(get_profile_stringX(2), "");
}
