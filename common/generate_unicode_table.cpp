// Writes common/unicode_table.cpp: the decimal digits and the white space of
// Unicode as sorted code point ranges, read from ICU. The program itself links
// no ICU; this generator and the test that checks the table against ICU do.
//
// usage: generate_unicode_table OUTPUT_FILE
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct range {
    UChar32 first;
    UChar32 last;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "generate_unicode_table: %s\n", why.c_str());
    std::exit(1);
}

// Runs of consecutive code points for which `member` holds.
template <typename Predicate>
std::vector<range> runs_of(Predicate member) {
    std::vector<range> runs;
    for (UChar32 cp = 0; cp <= UCHAR_MAX_VALUE; ++cp) {
        if (!member(cp)) {
            continue;
        }
        if (!runs.empty() && runs.back().last == cp - 1) {
            runs.back().last = cp;
        } else {
            runs.push_back({cp, cp});
        }
    }
    return runs;
}

// A code point as Unicode writes it: U+ and at least four hexadecimal digits.
std::string code_point_name(UChar32 cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

bool is_decimal_digit(UChar32 cp) {
    return u_charType(cp) == U_DECIMAL_DIGIT_NUMBER;
}

// The parser reads a digit's value as its distance from the start of its
// block of ten, so every run must be whole blocks of 0 to 9.
std::vector<range> digit_blocks() {
    std::vector<range> blocks;
    for (const range run : runs_of(is_decimal_digit)) {
        if ((run.last - run.first + 1) % 10 != 0) {
            fail("a run of decimal digits is not a multiple of ten long at " +
                 code_point_name(run.first));
        }
        for (UChar32 cp = run.first; cp <= run.last; ++cp) {
            if (u_charDigitValue(cp) != (cp - run.first) % 10) {
                fail("a decimal digit's value is not its place in its block at " +
                     code_point_name(cp));
            }
        }
        blocks.push_back(run);
    }
    return blocks;
}

void write_ranges(std::FILE* out, const char* name, const std::vector<range>& ranges) {
    std::fprintf(out, "\nconstexpr code_point_range %s_ranges[] = {\n", name);
    for (const range r : ranges) {
        std::fprintf(out, "    {0x%04X, 0x%04X},\n", static_cast<unsigned>(r.first),
                     static_cast<unsigned>(r.last));
    }
    std::fprintf(out, "};\nconst std::span<const code_point_range> %s = %s_ranges;\n", name, name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fail("usage: generate_unicode_table OUTPUT_FILE");
    }
    UVersionInfo unicode{};
    u_getUnicodeVersion(unicode);
    char unicode_version[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(unicode, unicode_version);

    const std::vector<range> digits = digit_blocks();
    const std::vector<range> white_space =
        runs_of([](UChar32 cp) { return u_isUWhiteSpace(cp) != 0; });

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        fail(std::string("cannot write ") + argv[1]);
    }
    std::fprintf(
        out,
        "// Generated from ICU %s (Unicode %s) by common/generate_unicode_table.cpp; do not "
        "edit.\n"
        "// Regenerate: cmake --build --preset dev --target unicode_table\n"
        "// clang-format off\n",
        U_ICU_VERSION, unicode_version);
    std::fprintf(out,
                 "#include \"unicode.hpp\"\n\n"
                 "namespace veldarin::common::unicode_table {\n\n"
                 "// General category Nd, in blocks of ten from digit zero.");
    write_ranges(out, "decimal_digits", digits);
    std::fprintf(out, "\n// The White_Space property.");
    write_ranges(out, "white_space", white_space);
    std::fprintf(out, "\n}  // namespace veldarin::common::unicode_table\n");
    if (std::fclose(out) != 0) {
        fail(std::string("cannot write ") + argv[1]);
    }
    return 0;
}
