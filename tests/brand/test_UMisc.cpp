/*
 * Tests reading and writing the brand trailer, the links made from its code, and the search for a
 * signature that may follow it. The cases run on files written to a temporary folder and on the
 * same kind of bytes in memory, and the two readers have to agree. Fixtures build trailers and
 * signed programs independently of the writer under test, which is itself compared with them.
 * Output strings start with old contents, to show that a failed read clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "brand/BrandConfig.h"
#include "brand/SponsorLink.h"
#include "support/Trailer.h"
#include "brand/UMisc.h"

namespace {

// The folder is made at the first call and the same path returned after that, so the tests share
// it and rely on differing file names or on overwriting.
std::string Dir()
{
    static const std::string dir = [] {
        auto d = std::filesystem::path(testing::TempDir()) / "tablorin-umisc";
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

// Longer than a trailer, and without the MZ start, so it has no signature to look for.
const std::string Program(1000, '\x7f');  // stands in for the executable image

TEST(GetBrandInfo, Trailers)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool branded;
        std::string code;
        std::string link;
    };
    const std::string host = brand::SponsorHost;
    const std::string branded = "http://" + host + "/cgi-bin/a.cgi?a=";
    // The longest code: 255 bytes of trailer less the 9 of the tag.
    const std::string full(246, 'z');
    // Padding of spaces, control characters and NULs is cut from both ends of a code, but kept
    // inside it. A trailer of spaces alone counts as branded with an empty code, so its link still
    // has the query. A file needs at least one byte ahead of the trailer: 255 bytes are unbranded,
    // 256 branded. The links hold the code as it is; the escaping belongs to LaunchText.
    const Case cases[] = {
        {"unbranded", Program, false, "", "http://" + host},
        {"all spaces", Program + Trailer(""), true, "", branded},
        {"lower-case tag", Program + Trailer("abc", "brandinfo"), false, "", "http://" + host},
        {"inner space", Program + Trailer("   ab cd  "), true, "ab cd", branded + "ab cd"},
        {"padding of controls and NULs",
         Program + Trailer(std::string("\0\t\x01"
                                       "code\r\n\0",
                                       10)),
         true, "code", branded + "code"},
        {"full code", Program + Trailer(full), true, full, branded + full},
        {"inner NUL", Program + Trailer(std::string("ab\0cd", 5)), true, std::string("ab\0cd", 5),
         branded + std::string("ab\0cd", 5)},
        {"255 bytes", Trailer("x"), false, "", "http://" + host},
        {"256 bytes", "P" + Trailer("x"), true, "x", branded + "x"},
        {"empty file", "", false, "", "http://" + host},
        {"trailer not at the end", Program + Trailer("x") + "tail", false, "", "http://" + host},
        {"8-bit code", Program + Trailer("caf\xe9"), true, "caf\xe9", branded + "caf\xe9"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteFile(Dir() + "/" + c.name, c.bytes);
        std::string code = "left over";
        EXPECT_EQ(brand::GetBrandInfo(path, code), c.branded) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(brand::SponsorLinkFor(path), c.link) << c.name;
    }
}

// Takes the tail by itself, so here 255 bytes are enough, unlike for a whole file. The tag is
// compared with its case, and a length that is off by one in either direction is refused.
TEST(ParseTrailer, TheTagWholeAndTheLengthExact)
{
    struct Row {
        const char* name;
        std::string tail;
        bool branded;
        const char* code;
    };
    const Row rows[] = {
        {"the tag and a code", Trailer("SCHOOL-42"), true, "SCHOOL-42"},
        {"last letter of the tag differs", Trailer("SCHOOL-42", "BrandInfO"), false, ""},
        {"first letter of the tag differs", Trailer("SCHOOL-42", "brandInfo"), false, ""},
        {"one byte short", Trailer("SCHOOL-42").substr(1), false, ""},
        {"one byte long", Trailer("SCHOOL-42") + ' ', false, ""},
        {"the tag alone", Trailer("").substr(0, brand::TagSize), false, ""},
        {"nothing", std::string(), false, ""},
    };
    for (const Row& r : rows) {
        std::string code = "stale";
        EXPECT_EQ(brand::ParseTrailer(r.tail, code), r.branded) << r.name;
        EXPECT_EQ(code, r.code) << r.name;
    }
}

// The code must come back empty even though the call throws, so it has to be cleared before the
// file is opened.
TEST(GetBrandInfo, FileThatCannotBeOpened)
{
    const std::string missing = Dir() + "/no such file";
    std::string code = "x";
    try {
        brand::GetBrandInfo(missing, code);
        FAIL() << "no error";
    } catch (const brand::EFOpenError& e) {
        const std::string prefix = "Cannot open file \"" + missing + "\". ";
        const std::string message = e.what();
        // Stops the test on a mismatch, since the checks below cut the message at the prefix's
        // length, and a shorter message would make substr throw.
        ASSERT_EQ(message.substr(0, prefix.size()), prefix);
#ifdef _WIN32
        EXPECT_GT(message.size(), prefix.size());  // the system's words for it
        EXPECT_NE(message.back(), '.');  // the error box adds the full stop
#else
        EXPECT_EQ(message.substr(prefix.size()), "No such file or directory");
#endif
    }
    EXPECT_EQ(code, "");
    // A folder has to give the same error, not be read as an empty, unbranded file.
    EXPECT_THROW(brand::GetBrandInfo(Dir(), code), brand::EFOpenError);  // a folder
}

// Runs over all 256 byte values, so the one function serves both to scramble and to unscramble.
// The check in between rules out a function that changes nothing.
TEST(UnscrambleText, TwiceIsTheIdentity)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    std::string text = all;
    brand::UnscrambleText(text);
    EXPECT_NE(text, all);
    EXPECT_EQ(text.size(), all.size());
    brand::UnscrambleText(text);
    EXPECT_EQ(text, all);
}

TEST(MakeTrailer, AKnownTrailerByteForByte)
{
    // The bytes below hold for this key only; a build with another key skips the test instead of
    // failing it.
    if (brand::KeyByte != 0x5A)
        GTEST_SKIP() << "pinned for the default key byte 0x5A";
    // "BrandInfo" "SCHOOL-42" and spaces up to 255 bytes, each XOR 0x5A: the
    // bytes that branded copies in the field carry.
    const std::string known = std::string("\x18\x28\x3b\x34\x3e\x13\x34\x3c\x35\x09\x19\x12\x15\x15\x16\x77\x6e\x68") +
                              std::string(237, '\x7a');
    // 9 bytes of tag, 9 of code and 237 of padding make 255. 'B' is 0x42, which becomes 0x18, and
    // a space, 0x20, becomes 0x7A.
    ASSERT_EQ(known.size(), brand::TrailerSize);
    EXPECT_EQ(brand::MakeTrailer("SCHOOL-42"), known);
    EXPECT_EQ(Trailer("SCHOOL-42"), known);  // the fixture that the other tests use
    std::string read;
    EXPECT_TRUE(brand::ParseTrailer(known, read));
    EXPECT_EQ(read, "SCHOOL-42");
}

// The codes run from the empty one, which is all padding, to one of CodeSize characters, which
// leaves no padding at all.
TEST(MakeTrailer, TheToolsWriterMatchesTheFormat)
{
    // The fixture builds trailers on its own; the writer must agree with it.
    for (const std::string& code :
         {std::string(), std::string("SCHOOL-42"), std::string("ab cd"), std::string(brand::CodeSize, 'x')}) {
        EXPECT_EQ(brand::MakeTrailer(code), Trailer(code)) << code;
        std::string read;
        EXPECT_TRUE(brand::ParseTrailer(brand::MakeTrailer(code), read));
        EXPECT_EQ(read, code);
    }
}

// Whatever the code holds, it stays behind the query's equals sign. A '#', which would start a
// fragment, becomes %23, and an '@' stands too late to change the host. A percent sign is left as
// it is, so %41 is not escaped a second time. The text ends at the first NUL.
TEST(LaunchText, TheCodeCannotMoveTheLink)
{
    const std::string base = brand::DefaultLink() + "/cgi-bin/a.cgi?a=";
    struct Case {
        std::string code;
        std::string launched;
    };
    const Case cases[] = {
        {"", base},
        {"ab cd", base + "ab%20cd"},
        {"@other.example/", base + "@other.example/"},
        {"#top", base + "%23top"},
        {"\"quoted\" 'single'", base + "%22quoted%22%20'single'"},
        {"a&b=c;d|e`f$(g)", base + "a&b=c;d%7Ce%60f$(g)"},
        {std::string("ab\0cd", 5), base + "ab"},
        {"tab\there\n", base + "tab%09here%0A"},
        {"caf\xe9", base + "caf%E9"},
        {"%41", base + "%41"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brand::LaunchText(brand::BrandedLink(c.code)), c.launched) << c.code;
    EXPECT_EQ(brand::LaunchText(brand::DefaultLink()), brand::DefaultLink());
    // A link with another host gives an empty text, so there is nothing to launch.
    EXPECT_EQ(brand::LaunchText("http://elsewhere.example/"), "");
    EXPECT_EQ(brand::LaunchQuery(brand::DefaultLink()), "");
}

// Branded and then signed: the trailer ends where the signature begins,
// before the zeros that pad the signed file, whatever their number; a code
// that ends in a byte that scrambles to zero is still found whole.
TEST(GetBrandInfo, ACopyBrandedThenSignedReadsItsTrailerBeforeTheSignature)
{
    const std::string zed = "room Z";  // 'Z' is the key byte: it scrambles to 0
    // With the default key the whole code field scrambles to zeros, which run straight into any
    // padding. A reader that stepped back over zeros to find the trailer's end would lose part of
    // it.
    std::string last(brand::CodeSize, 'Z');
    // Eight successive lengths give every remainder modulo 8, so the trailer ends at each possible
    // offset from an 8-byte boundary.
    for (std::size_t body = 0; body < 8; ++body) {
        for (const std::string& code : {std::string("Room 7"), zed, last}) {
            for (bool plus : {false, true}) {
                const std::string name = "signed-" + std::to_string(body) + (plus ? "+" : "") + code.substr(0, 6);
                const std::string path =
                    WriteFile(Dir() + "/" + name, SignedProgram(std::string(100 + body, '\x7f'), Trailer(code), plus));
                std::string read;
                EXPECT_TRUE(brand::GetBrandInfo(path, read)) << name;
                EXPECT_EQ(read, code) << name;
                // Shows that a signature was really found, and that the code was not read from the
                // end of an unsigned file.
                EXPECT_NE(brand::SignatureStart(path), 0u) << name;
            }
        }
    }
    // Signed but not branded; unsigned, with a trailer at the end.
    std::string read = "left over";
    EXPECT_FALSE(brand::GetBrandInfo(WriteFile(Dir() + "/signed-only", SignedProgram(Program, "")), read));
    EXPECT_EQ(read, "");
    // A Windows header with an empty certificate entry: the trailer is then looked for at the end
    // of the file.
    EXPECT_TRUE(brand::GetBrandInfo(WriteFile(Dir() + "/pe-unsigned", PeHeader(0, 0) + Program + Trailer("x")), read));
    EXPECT_EQ(read, "x");
}

// The table has to lie within the file: 2000 + 100 just fits into 2100 bytes and misses 2099 by
// one. An offset or a length of zero means no signature, and so does a header that lacks MZ or PE
// or is cut short.
TEST(SignatureStart, OnlyAWindowsProgramsCertificateTableCounts)
{
    EXPECT_EQ(brand::SignatureStart(PeHeader(2000, 100), 2100), 2000u);
    EXPECT_EQ(brand::SignatureStart(PeHeader(2000, 100, true), 2100), 2000u);
    EXPECT_EQ(brand::SignatureStart(PeHeader(2000, 100), 2099), 0u);  // beyond the file's end
    EXPECT_EQ(brand::SignatureStart(PeHeader(0, 0), 2100), 0u);  // no signature
    EXPECT_EQ(brand::SignatureStart(PeHeader(2000, 0), 2100), 0u);
    std::string elf = PeHeader(2000, 100);
    elf[0] = '\x7f';  // not MZ
    EXPECT_EQ(brand::SignatureStart(elf, 2100), 0u);
    std::string noPe = PeHeader(2000, 100);
    noPe[0x80] = 'N';
    EXPECT_EQ(brand::SignatureStart(noPe, 2100), 0u);
    EXPECT_EQ(brand::SignatureStart(std::string("MZ"), 2), 0u);  // cut short
    EXPECT_EQ(brand::SignatureStart(PeHeader(2000, 100).substr(0, 0x90), 2100), 0u);
}

// Headers made to mislead: every offset that the reader takes from the file
// points past what it read, or wraps when a header's size is added to it. The
// reader answers "no signature", never throws, and the file's own end is then
// where the trailer is looked for.
TEST(SignatureStart, CraftedHeadersAnswerAndNeverThrow)
{
    // Returns a copy of h with the low bytes of v written at that place, lowest first: 0x1000
    // becomes 00 10 00 00. The range must lie inside h.
    const auto put = [](std::string h, std::size_t at, std::uint32_t v, int bytes = 4) {
        for (int i = 0; i < bytes; ++i)
            h[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        return h;
    };
    const std::string pe32 = PeHeader(5000, 100);  // past the end of the files made below
    const std::string pe32plus = PeHeader(5000, 100, true);
    // The PE signature starts at 0x80; its 4 bytes and the 20 of the file header come before the
    // optional header.
    const std::size_t optional = 0x80 + 24;
    struct Case {
        const char* name;
        std::string head;
        std::uint64_t size;
        std::uint64_t signature;
    };
    // The directories begin 96 bytes into the optional header in PE32 and 112 in PE32+. The
    // certificate entry has index 4, so it lies 32 bytes further, with its length at 36; a count
    // of four directories leaves it out. In the wrapping row the offset is 2^32 - 152, and adding
    // 24 + 96 + 32 = 152 gives 0 in 32 bits. In the last row the two largest values add up to
    // 0x1FFFFFFFE, which is exactly the size given, so the sum needs more than 32 bits.
    const Case cases[] = {
        {"MZ only", "MZ", 2, 0},
        {"offset cut off", std::string("MZ") + std::string(0x3C, '\0') + "\x80", 0x3F, 0},
        {"offset past the end", put(pe32.substr(0, 0x100), 0x3C, 0x1000), 5100, 0},
        {"offset just past the end", put(pe32.substr(0, 0x100), 0x3C, 0x100), 5100, 0},
        {"offset near 2^32", put(pe32, 0x3C, 0xFFFFFFF0u), 5100, 0},
        {"offset 2^32 - 1", put(pe32, 0x3C, 0xFFFFFFFFu), 5100, 0},
        {"offset that wraps with the headers' sizes", put(pe32, 0x3C, 0xFFFFFFFFu - 24 - 96 - 32 + 1), 5100, 0},
        {"PE signature cut off", pe32.substr(0, 0x82), 5100, 0},
        {"optional header cut off", pe32.substr(0, optional + 1), 5100, 0},
        {"directory count cut off", pe32.substr(0, optional + 94), 5100, 0},
        {"certificate table cut off", pe32.substr(0, optional + 96 + 4 * 8 + 6), 5100, 0},
        {"PE32, certificate table past the size", pe32, 5099, 0},
        {"PE32+, certificate table past the size", pe32plus, 5099, 0},
        {"PE32, certificate table at 2^32 - 1", put(pe32, optional + 96 + 32, 0xFFFFFFFFu), 5100, 0},
        {"PE32+, certificate length 2^32 - 1", put(pe32plus, optional + 112 + 36, 0xFFFFFFFFu), 5100, 0},
        {"PE32, four directories", put(pe32, optional + 92, 4), 5100, 0},
        {"unknown optional header", put(pe32, optional, 0x107, 2), 5100, 0},
        {"sound PE32", pe32, 5100, 5000},
        {"sound PE32+", pe32plus, 5100, 5000},
        {"sound, table and length at their largest",
         put(put(pe32, optional + 96 + 32, 0xFFFFFFFFu), optional + 96 + 36, 0xFFFFFFFFu), 0x1FFFFFFFEull, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        // No case expects 1, so the comparison also fails if the call leaves the value unset.
        std::uint64_t got = 1;
        EXPECT_NO_THROW(got = brand::SignatureStart(c.head, c.size)) << c.name;
        EXPECT_EQ(got, c.signature) << c.name;
        // The rest is for headers without an accepted signature, where the trailer belongs at the
        // end of the file.
        if (c.signature != 0)
            continue;
        // Read as a whole file, with a trailer at its end: found there.
        const std::string bytes = c.head + Program + Trailer("end");
        // Each reader has its own code and result, so a failure shows which of the two went wrong.
        std::string fromBytes, fromFile;
        bool inMemory = false, onDisk = false;
        EXPECT_NO_THROW(inMemory = brand::GetBrandInfoFromBytes(bytes, fromBytes)) << c.name;
        EXPECT_NO_THROW(onDisk = brand::GetBrandInfo(WriteFile(Dir() + "/crafted", bytes), fromFile)) << c.name;
        EXPECT_TRUE(inMemory && onDisk) << c.name;
        EXPECT_EQ(fromBytes, "end") << c.name;
        EXPECT_EQ(fromFile, "end") << c.name;
    }
    // A sound signed file, read whole from the disk and from memory alike.
    const std::string signedCopy = SignedProgram(Program, Trailer("signed"));
    std::string code;
    EXPECT_TRUE(brand::GetBrandInfoFromBytes(signedCopy, code));
    EXPECT_EQ(code, "signed");
    EXPECT_TRUE(brand::GetBrandInfo(WriteFile(Dir() + "/crafted", signedCopy), code));
    EXPECT_EQ(code, "signed");
}

// The reader of bytes in memory answers as the reader of the file does.
TEST(GetBrandInfoFromBytes, AnswersAsTheFileReaderDoes)
{
    const std::string full(brand::CodeSize, 'z');
    // Lengths around the limit, a wrong tag, bytes after the trailer, and signed programs of both
    // header kinds, with and without a brand. The loop compares the two readers and needs no
    // expected values.
    const std::string files[] = {
        "",
        "short",
        Trailer("x"),
        "P" + Trailer("x"),
        Program,
        Program + Trailer("SCHOOL-42"),
        Program + Trailer(full),
        Program + Trailer("x", "brandinfo"),
        Program + Trailer("x") + "tail",
        SignedProgram(Program, Trailer("Room 7")),
        SignedProgram(Program, Trailer("Room 7"), true),
        SignedProgram(Program, ""),
        SignedProgram("", Trailer("")).substr(0, 1024 + 255 + 1) + std::string(299, '\x30'),
    };
    int n = 0;
    for (const std::string& bytes : files) {
        const std::string name = "bytes-" + std::to_string(n++);
        // Both start with the same old text, and the comparison with the file reader covers what a
        // failed read leaves in it.
        std::string fromFile = "stale", fromBytes = "stale";
        const bool onDisk = brand::GetBrandInfo(WriteFile(Dir() + "/" + name, bytes), fromFile);
        EXPECT_EQ(brand::GetBrandInfoFromBytes(bytes, fromBytes), onDisk) << name;
        EXPECT_EQ(fromBytes, fromFile) << name;
        // Reads the file written a few lines above once more, so it must come after that write.
        EXPECT_EQ(brand::SponsorLinkFromBytes(bytes), brand::SponsorLinkFor(Dir() + "/" + name)) << name;
    }
    std::string code;
    // Agreement alone would hold if both readers were wrong in the same way, so one branded and
    // one unbranded case are checked against fixed answers.
    EXPECT_TRUE(brand::GetBrandInfoFromBytes(Program + Trailer("SCHOOL-42"), code));
    EXPECT_EQ(code, "SCHOOL-42");
    EXPECT_FALSE(brand::GetBrandInfoFromBytes(Program, code));
    EXPECT_EQ(code, "");
}

}  // namespace
