/*
 * Puts small files into temporary folders and checks how a header, a type followed by a version,
 * is accepted or refused. A binary header also settles the byte order, reported as a swap flag;
 * the field decoders take such a flag as their second argument. Text headers carry the same two
 * numbers as digits.
 */
#include "Catalogues/FIO.h"

#include "Support/Bytes.h"
#include "Support/TempFolders.h"

#include <gtest/gtest.h>

#include <string>

using Headers = TempFolders;

TEST_F(Headers, BinaryHeadersPassInEitherByteOrderOnlyForTheirKind)
{
    // The flag is 1 when the type does not match as read in big-endian order, so a foreign type 2
    // gives 1 in either order. With version 2 the type 9 has matched already, and the flag keeps
    // the order found.
    struct Case {
        bool little_endian;
        int type, version;
        long expected, swap;
    } cases[] = {
        {false, 9, 1, 1, 0}, {true, 9, 1, 1, 1},  {false, 2, 1, 0, 1},
        {true, 2, 1, 0, 1},  {false, 9, 2, 0, 0}, {true, 9, 2, 0, 1},
    };
    for (const Case& c : cases) {
        Bytes file{c.little_endian};
        file.header(c.type, c.version);
        put(program("data2/dso/x.bin"), file.data);
        long fd = openfileX(":data2:dso:x.bin", 0, nullptr, 0);
        ASSERT_GE(fd, 0);
        long swap = -1;
        EXPECT_EQ(verify_bin_file(fd, "x.bin", 9, 1, &swap), c.expected) << c.type << " " << c.little_endian;
        EXPECT_EQ(swap, c.swap);
        if (c.expected)
            closeX(fd);
        else
            EXPECT_EQ(Filehandles[fd], -1) << "a refused file is closed";
    }
    // Octal 11 is 9: the wanted type, big-endian, with no version after it. The explicit length
    // keeps the leading zero byte from ending the string.
    put(program("data2/dso/short.bin"), std::string("\0\11", 2));
    long fd = openfileX(":data2:dso:short.bin", 0, nullptr, 0);
    long swap;
    EXPECT_EQ(verify_bin_file(fd, "short.bin", 9, 1, &swap), 0);
}

TEST_F(Headers, TextHeadersNeedTheirTypeAndVersion)
{
    // The empty text leaves "1 2 3" as the first line, so type 1 meets the wanted 5.
    struct Case {
        const char* text;
        long expected;
    } cases[] = {{"5 1\n", 1}, {"5 1\r", 1}, {"5 1\r\n", 1}, {"5 2\n", 0}, {"6 1\n", 0}, {"five one\n", 0}, {"", 0}};
    for (const Case& c : cases) {
        put(program("list.txt"), std::string(c.text) + "1 2 3\n");
        FILE* file = fopenX(":list.txt", "r");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(verify_text_file(file, ":list.txt", 5, 1), c.expected) << c.text;
        if (c.expected) {
            char rest[16];
            EXPECT_STREQ(freadToEOL(rest, sizeof rest, file), "1 2 3") << "positioned after the header";
            std::fclose(file);
        }
    }
}

TEST_F(Headers, TextFileTypeAndAppendedLines)
{
    put(program("data2/genorbs/comets/a.orb"), "12 2\nrest\n");
    EXPECT_EQ(check_text_filetype(":data2:genorbs:comets:a.orb"), 12);
    EXPECT_EQ(check_text_filetype(":data2:genorbs:comets:none.orb"), -1);

    put(program("data2/user/usersrch.dat"), "13 1\n");
    EXPECT_EQ(add_line_to_file(":data2:user:usersrch.dat", "1230.5 45 1 M 99\n"), 1);
    // The file was put in the program's folder, yet the result is read from the user's, old line
    // included.
    EXPECT_EQ(contents(user("data2/user/usersrch.dat")), "13 1\n1230.5 45 1 M 99\n");
}

TEST(FieldDecoders, ReadBigEndianUnlessSwapped)
{
    const unsigned char bytes[] = {0xFF, 0xFE, 0x12, 0x34};
    EXPECT_EQ(field_i16(bytes, 0), -2);
    EXPECT_EQ(field_i16(bytes, 1), int16_t(0xFEFF));
    EXPECT_EQ(field_i32(bytes, 0), int32_t(0xFFFE1234));
    EXPECT_EQ(field_i32(bytes, 1), int32_t(0x3412FEFF));
}
