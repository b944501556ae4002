// The star data record's decoder and the Greek letters of designations.  Owns Greek.
#include "Catalogues/StarDataRecord.h"

#include <cstring>

// Decodes one fixed-layout star record into a struct and spells out the Greek bytes of a
// designation. kNumbers gives each integer's byte offset, width and destination;
// decode_star_record walks it through le32 and le16, so neither the host's byte order nor the
// struct's padding matters, and copies the text and the two code bytes separately.
// substitute_greek_char works on its own and draws its letters from Greek.
const char* const Greek[kGreekLetters] = {"ALF", "BET", "GAM", "DLT", "EPS", "ZET", "ETA", "THT",
                                          "IOT", "KAP", "LAM", "MU ", "NU ", "XI ", "OMI", "PI ",
                                          "RHO", "SIG", "TAU", "UPS", "PHI", "CHI", "PSI", "OMG"};

namespace {

// Each byte is widened before its shift; a plain int could not hold p[3] << 24 for a byte of 0x80
// or more.
std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// The numbers of the record: offset, width and field.
struct Number_field {
    int offset;
    int width;
    void* (*field)(Star_pi_txt_str&);
};

// One instance per member gives the table a plain function pointer; the untyped result lets fields
// of different integer types share it.
template <auto Member>
void* member_of(Star_pi_txt_str& r)
{
    return &(r.*Member);
}

// The width must equal the size of the field, since that many bytes are copied into it. Bytes 12
// to 21, 48 and 49 hold no entry here.
constexpr Number_field kNumbers[] = {
    {0, 4, member_of<&Star_pi_txt_str::hd_number>},
    {4, 4, member_of<&Star_pi_txt_str::hip_number>},
    {8, 4, member_of<&Star_pi_txt_str::sao_number>},
    {22, 4, member_of<&Star_pi_txt_str::ra_mdeg>},
    {26, 4, member_of<&Star_pi_txt_str::dec_mdeg>},
    {30, 4, member_of<&Star_pi_txt_str::pm_ra>},
    {34, 4, member_of<&Star_pi_txt_str::pm_dec>},
    {38, 2, member_of<&Star_pi_txt_str::unused_38>},
    {40, 2, member_of<&Star_pi_txt_str::unused_40>},
    {42, 2, member_of<&Star_pi_txt_str::magnitude>},
    {44, 2, member_of<&Star_pi_txt_str::colour_index>},
    {46, 2, member_of<&Star_pi_txt_str::spectral_code>},
    {50, 2, member_of<&Star_pi_txt_str::blue_magnitude>},
    {52, 2, member_of<&Star_pi_txt_str::absolute_magnitude>},
    {54, 4, member_of<&Star_pi_txt_str::distance_mpc>},
    {58, 2, member_of<&Star_pi_txt_str::variable_type>},
    {60, 2, member_of<&Star_pi_txt_str::variable_amplitude>},
    {62, 2, member_of<&Star_pi_txt_str::variable_period>},
    {64, 2, member_of<&Star_pi_txt_str::double_separation>},
    {66, 2, member_of<&Star_pi_txt_str::double_magnitude>},
};
constexpr int kDesignationOffset = 12;
constexpr int kLuminosityOffset = 48;
constexpr int kPeculiarityOffset = 49;

}  // namespace

void decode_star_record(const unsigned char* bytes, Star_pi_txt_str* record)
{
    *record = Star_pi_txt_str{};
    for (const Number_field& number : kNumbers) {
        void* field = number.field(*record);
        if (number.width == 4) {
            const std::uint32_t value = le32(bytes + number.offset);
            // Copying the bit pattern serves signed and unsigned fields alike: file bytes FE FF FF
            // FF become -2 in a signed one.
            std::memcpy(field, &value, 4);
        } else {
            const std::uint16_t value = le16(bytes + number.offset);
            std::memcpy(field, &value, 2);
        }
    }
    std::memcpy(record->designation, bytes + kDesignationOffset, kDesignationBytes);
    record->designation[kDesignationBytes - 1] = 0;
    record->luminosity_code = std::int8_t(bytes[kLuminosityOffset]);
    record->peculiarity_code = std::int8_t(bytes[kPeculiarityOffset]);
}

int substitute_greek_char(const char* in, char* out, std::size_t out_size)
{
    if (!out || out_size == 0)
        return 0;
    out[0] = 0;
    if (!in)
        return 0;
    int last = 0;
    std::size_t at = 0;
    auto put = [&](char c) {
        // One byte stays free for the closing zero.
        if (at + 1 < out_size)
            out[at++] = c;
    };
    for (const char* p = in; *p; ++p) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            put(char(byte));
            continue;
        }
        // Taken before the range check, so a byte that is no letter counts too: 0xFF gives 123.
        last = int(byte) - kFirstGreekByte;
        // 0x8F, for example, is entry 11 and writes "MU ".
        if (byte >= kFirstGreekByte && byte < kFirstGreekByte + kGreekLetters) {
            for (int k = 0; k < 3; ++k)
                put(Greek[byte - kFirstGreekByte][k]);
        } else {
            put(' ');
        }
    }
    out[at] = 0;
    return last;
}
