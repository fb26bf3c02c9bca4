#include "util/iso9660.h"

#include "fixtures/iso9660_image.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace voidhaul::iso9660 {
namespace {

using fixtures::build_iso;
using fixtures::iso_dir;
using fixtures::iso_file;
using fixtures::iso_image;
using fixtures::iso_primary;
using fixtures::iso_terminator;
using fixtures::IsoDescriptor;
using fixtures::IsoImage;
using fixtures::IsoNode;

constexpr const char* kNoVolume =
    "This is not a disc image Voidhauler can read (no ISO 9660 volume was found in it).";
constexpr const char* kRaw =
    "This is a raw CD image (2352-byte sectors). Voidhauler reads plain ISO images with 2048-byte sectors; "
    "convert it with a disc image tool first.";
constexpr const char* kIncomplete =
    "The disc image is incomplete: it ends before the files it lists. Copy or download it again.";

using Bytes = std::vector<std::uint8_t>;

Listing list_bytes(const Bytes& bytes) {
    MemorySource source(bytes);
    return list_files(source);
}

Listing list_image(const IsoImage& image) { return list_bytes(build_iso(image)); }

std::vector<std::string> paths_of(const Listing& listing) {
    std::vector<std::string> paths;
    for (const File& f : listing.files) paths.push_back(f.path);
    return paths;
}

std::string read_text(Source& source, const File& file) {
    std::string text(file.size, '\0');
    if (!source.read(file.offset, reinterpret_cast<std::uint8_t*>(text.data()), file.size)) return "<read failed>";
    return text;
}

IsoNode with(IsoNode node, const std::function<void(IsoNode&)>& change) {
    change(node);
    return node;
}

IsoImage with(IsoImage image, const std::function<void(IsoImage&)>& change) {
    change(image);
    return image;
}

// Folders nested `levels` deep below the root, the innermost holding one file.
IsoNode nested(int levels) {
    IsoNode node = iso_file("DEEP.TXT;1", "deep");
    for (int level = levels; level >= 1; --level) node = iso_dir("D" + std::to_string(level), {node});
    return node;
}

std::vector<IsoNode> empty_files(int count) {
    std::vector<IsoNode> files;
    for (int i = 0; i < count; ++i) files.push_back(iso_file("F" + std::to_string(10000 + i) + ";1", ""));
    return files;
}

// Fails every read that touches [bad_from, bad_to) but otherwise behaves as the bytes do.
class FlakySource final : public Source {
public:
    FlakySource(const Bytes& bytes, std::uint64_t bad_from, std::uint64_t bad_to)
        : inner_(bytes), bad_from_(bad_from), bad_to_(bad_to) {}
    std::uint64_t size() const override { return inner_.size(); }
    bool read(std::uint64_t offset, std::uint8_t* out, std::uint64_t length) override {
        if (offset < bad_to_ && offset + length > bad_from_) return false;
        return inner_.read(offset, out, length);
    }

private:
    MemorySource inner_;
    std::uint64_t bad_from_;
    std::uint64_t bad_to_;
};

// Remembers every range asked for.
class RecordingSource final : public Source {
public:
    explicit RecordingSource(const Bytes& bytes) : inner_(bytes) {}
    std::uint64_t size() const override { return inner_.size(); }
    bool read(std::uint64_t offset, std::uint8_t* out, std::uint64_t length) override {
        reads.push_back({offset, length});
        return inner_.read(offset, out, length);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reads;

private:
    MemorySource inner_;
};

IsoImage sample_image() {
    std::string big(5000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    return iso_image({
        iso_file("TESS.TRE;1", "archive"),
        iso_dir("DATA", {iso_file("BIG.BIN;1", big), iso_dir("SUB", {iso_file("NOEXT.;1", "x")})}),
        iso_file("README.TXT;1", "hello"),
        iso_dir("EMPTY", {}),
    });
}

TEST(Iso9660, ListsTreeDepthFirstAndReadsFilesInPlace) {
    const Bytes bytes = build_iso(sample_image());
    MemorySource source(bytes);
    const Listing listing = list_files(source);
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    EXPECT_EQ(listing.message, "");
    EXPECT_EQ(listing.volume_label, "VOIDHAUL");
    EXPECT_EQ(listing.volume_bytes, bytes.size());
    EXPECT_EQ(listing.skipped_names, 0u);
    EXPECT_TRUE(listing.unsupported.empty());
    // Root files in record order, then the last pushed folder first.
    EXPECT_EQ(paths_of(listing),
              (std::vector<std::string>{"TESS.TRE", "README.TXT", "DATA/BIG.BIN", "DATA/SUB/NOEXT"}));

    const File* big = find_file(listing, "DATA/BIG.BIN");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->size, 5000u);
    EXPECT_EQ(big->offset % 2048, 0u);
    const std::string text = read_text(source, *big);
    EXPECT_EQ(text.substr(0, 3), "abc");
    EXPECT_EQ(text.substr(4997), "fgh");  // 4997 % 26 == 5: the file spans three blocks
    EXPECT_EQ(read_text(source, *find_file(listing, "README.TXT")), "hello");
    EXPECT_EQ(read_text(source, *find_file(listing, "DATA/SUB/NOEXT")), "x");
}

TEST(Iso9660, OpenFileListsAndReadsTheSameAsMemory) {
    test::TempDir dir;
    const Bytes bytes = build_iso(sample_image());
    const auto path = dir.write("GAME.GOG", bytes);
    auto source = open_file(path.string());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->size(), bytes.size());
    const Listing from_file = list_files(*source);
    const Listing from_memory = list_bytes(bytes);
    ASSERT_EQ(from_file.error, ImageError::none);
    EXPECT_EQ(paths_of(from_file), paths_of(from_memory));
    EXPECT_EQ(read_text(*source, *find_file(from_file, "tess.tre")), "archive");
}

TEST(Iso9660, OpenFileRefusesWhatIsNotARegularFile) {
    test::TempDir dir;
    const auto image = dir.write("GAME.GOG", build_iso(sample_image()));
    std::filesystem::create_symlink(image, dir.path() / "link.gog");
    EXPECT_NE(open_file((dir.path() / "link.gog").string()), nullptr);
    EXPECT_EQ(open_file((dir.path() / "missing.gog").string()), nullptr);
    EXPECT_EQ(open_file(dir.path().string()), nullptr);
    EXPECT_EQ(open_file(""), nullptr);
}

TEST(Iso9660, SourcesKeepToTheImageAndStayUsable) {
    test::TempDir dir;
    const Bytes bytes = {1, 2, 3, 4, 5};
    const auto path = dir.write("five.bin", bytes);
    MemorySource memory(bytes.data(), bytes.size());
    auto file = open_file(path.string());
    ASSERT_NE(file, nullptr);
    const struct {
        const char* name;
        std::uint64_t offset, length;
        bool ok;
    } kReads[] = {
        {"last byte", 4, 1, true},
        {"two from the last byte", 4, 2, false},
        {"whole image", 0, 5, true},
        {"zero at the end", 5, 0, true},
        {"zero past the end", 6, 0, false},
        {"offset past the end", 9, 1, false},
        {"length that wraps", 1, ~std::uint64_t{0}, false},
        {"offset that wraps", ~std::uint64_t{0}, 2, false},
    };
    for (Source* source : {static_cast<Source*>(&memory), file.get()}) {
        for (const auto& c : kReads) {
            SCOPED_TRACE(c.name);
            std::uint8_t out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
            const bool small = c.length <= sizeof out;
            EXPECT_EQ(source->read(c.offset, small ? out : nullptr, c.length), c.ok);
            if (!c.ok) {
                EXPECT_EQ(out[0], 0xEE);
            }
            std::uint8_t last = 0;
            ASSERT_TRUE(source->read(4, &last, 1));  // a failed read leaves the source usable
            EXPECT_EQ(last, 5);
        }
    }
}

TEST(Iso9660, CleanName) {
    const struct {
        std::string raw, clean;
    } kNames[] = {
        {"README.TXT;1", "README.TXT"},
        {"NOEXT.;1", "NOEXT"},
        {"DATA", "DATA"},
        {"A..;1", "A."},
        {"tess.tre", "tess.tre"},
        {"FILE;", "FILE"},
        {"FILE;0123", "FILE"},
        {"WITH SPACE~!;1", "WITH SPACE~!"},
        {"NAME;1A", ""},
        {"NAME;1;2", ""},
        {";1", ""},
        {";", ""},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"...", ""},
        {".;1", ""},
        {"..;1", ""},
        {"A/B", ""},
        {"A\\B", ""},
        {"TAB\t", ""},
        {"DEL\x7f", ""},
        {"HIGH\xc3\xa9", ""},
        {std::string("NUL\0X", 5), ""},
    };
    for (const auto& n : kNames) {
        SCOPED_TRACE(n.raw);
        EXPECT_EQ(clean_name(n.raw), n.clean);
    }
}

TEST(Iso9660, FindMatchesWholePathsIgnoringLetterCase) {
    IsoNode interleaved = iso_file("Odd.Bin;1", "z");
    interleaved.file_unit_size = 1;
    const Listing listing = list_image(iso_image({
        iso_file("TESS.TRE;1", "root"),
        iso_dir("DATA", {iso_file("VF.TRE;1", "sub"), interleaved}),
    }));
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    ASSERT_NE(find_file(listing, "tess.tre"), nullptr);
    EXPECT_EQ(find_file(listing, "tess.tre")->path, "TESS.TRE");
    EXPECT_EQ(find_file(listing, "VF.TRE"), nullptr);
    ASSERT_NE(find_file(listing, "data/vf.tre"), nullptr);
    EXPECT_EQ(find_file(listing, "data/vf.tr"), nullptr);
    EXPECT_EQ(find_file(listing, "/TESS.TRE"), nullptr);
    EXPECT_EQ(find_file(listing, "DATA/ODD.BIN"), nullptr);
    ASSERT_NE(find_unsupported(listing, "DATA/ODD.BIN"), nullptr);
    EXPECT_EQ(find_unsupported(listing, "DATA/ODD.BIN")->path, "DATA/Odd.Bin");
    EXPECT_EQ(find_unsupported(listing, "ODD.BIN"), nullptr);
}

TEST(Iso9660, DirectorySpanningBlocksListsEveryRecord) {
    std::vector<IsoNode> files;
    for (int i = 0; i < 60; ++i) {
        files.push_back(iso_file("A_RATHER_LONG_FILE_NAME_TO_FILL_BLOCKS_" + std::to_string(100 + i) + ".DAT;1",
                                 std::to_string(i)));
    }
    const Listing listing = list_image(iso_image({iso_dir("MANY", files)}));
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    ASSERT_EQ(listing.files.size(), 60u);
    EXPECT_EQ(listing.files.back().path, "MANY/A_RATHER_LONG_FILE_NAME_TO_FILL_BLOCKS_159.DAT");
}

TEST(Iso9660, VolumeLabelIsTrimmedAndMadePrintable) {
    const struct {
        std::string raw, label;
    } kLabels[] = {
        {"TESS", "TESS"},
        {std::string("TE\x01S") + std::string(28, ' '), "TE?S"},
        {std::string("ABC\0\0 \0", 7), "ABC"},
        {std::string("A\0B", 3), "A?B"},
        {"", ""},
        {std::string(32, 'X'), std::string(32, 'X')},
    };
    for (const auto& c : kLabels) {
        SCOPED_TRACE(c.label);
        const Listing listing = list_image(with(iso_image({}), [&](IsoImage& i) { i.descriptors[0].volume_id = c.raw; }));
        EXPECT_EQ(listing.error, ImageError::none);
        EXPECT_EQ(listing.volume_label, c.label);
    }
}

TEST(Iso9660, RecordsPassedOverOrCounted) {
    const Listing listing = list_image(iso_image({
        with(iso_file("HIDDEN.TXT;1", "h"), [](IsoNode& n) { n.extra_flags = 0x01; }),
        with(iso_file("ASSOC.TXT;1", "a"), [](IsoNode& n) { n.extra_flags = 0x04; }),
        iso_file("BADVER.TXT;1A", "b"),
        iso_file("BAD/NAME;1", "c"),
        with(iso_dir("ASSOCDIR", {iso_file("IN.TXT;1", "i")}), [](IsoNode& n) { n.extra_flags = 0x04; }),
        iso_file("OK.TXT;1", "o"),
    }));
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    EXPECT_EQ(paths_of(listing), (std::vector<std::string>{"HIDDEN.TXT", "OK.TXT"}));
    EXPECT_EQ(listing.skipped_names, 2u);
}

TEST(Iso9660, FilesThatCannotBeReadInPlaceAreListedWithTheirReason) {
    const Listing listing = list_image(iso_image({
        with(iso_file("SPLIT.TRE;1", std::string(3 * 2048 + 10, 's')), [](IsoNode& n) { n.extents = 3; }),
        with(iso_file("UNIT.TRE;1", "u"), [](IsoNode& n) { n.file_unit_size = 2; }),
        with(iso_file("GAP.TRE;1", "g"), [](IsoNode& n) { n.interleave_gap = 1; }),
        with(iso_file("EAR.TRE;1", "e"), [](IsoNode& n) { n.ext_attr_length = 1; }),
        with(iso_file("ALL.TRE;1", "a"), [](IsoNode& n) {
            n.extra_flags = 0x80;
            n.file_unit_size = 1;
            n.ext_attr_length = 1;
        }),
        iso_file("ALL.TRE;2", "another version, not a part"),
        iso_file("FINE.TRE;1", "f"),
    }));
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SPLIT.TRE", "it is split into several parts (multi-extent)"},
        {"UNIT.TRE", "it is stored interleaved"},
        {"GAP.TRE", "it is stored interleaved"},
        {"EAR.TRE", "it has an extended attribute record"},
        {"ALL.TRE", "it is split into several parts (multi-extent)"},
    };
    ASSERT_EQ(listing.unsupported.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listing.unsupported[i].path, expected[i].first);
        EXPECT_EQ(listing.unsupported[i].reason, expected[i].second);
    }
    // The last part of a split file carries no flag, yet it is only a part: never a whole file.
    EXPECT_EQ(paths_of(listing), (std::vector<std::string>{"ALL.TRE", "FINE.TRE"}));
}

TEST(Iso9660, OnlyThePrimaryVolumeIsRead) {
    IsoImage image;
    IsoDescriptor boot;
    boot.type = 0;
    image.descriptors.push_back(boot);
    image.descriptors.push_back(iso_primary({iso_file("PRIMARY.TXT;1", "p")}));
    IsoDescriptor joliet = iso_primary({iso_file("JOLIET.TXT;1", "j")});
    joliet.type = 2;
    image.descriptors.push_back(joliet);
    IsoDescriptor second = iso_primary({iso_file("SECOND.TXT;1", "s")});
    second.volume_id = "SECOND";
    image.descriptors.push_back(second);
    image.descriptors.push_back(iso_terminator());
    const Listing listing = list_image(image);
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    EXPECT_EQ(listing.volume_label, "VOIDHAUL");
    EXPECT_EQ(paths_of(listing), (std::vector<std::string>{"PRIMARY.TXT"}));
}

TEST(Iso9660, DescriptorAreaWithoutTerminatorIsListed) {
    IsoImage image;
    image.descriptors.push_back(iso_primary({iso_file("A.TXT;1", "a")}));
    IsoDescriptor boot;
    boot.type = 0;
    while (image.descriptors.size() < 32) image.descriptors.push_back(boot);
    const Listing listing = list_image(image);
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    EXPECT_EQ(paths_of(listing), (std::vector<std::string>{"A.TXT"}));

    // A descriptor sector that cannot be read once the primary volume is known ends the scan.
    const Bytes bytes = build_iso(iso_image({iso_file("B.TXT;1", "b")}));
    FlakySource flaky(bytes, 17 * 2048, 18 * 2048);
    const Listing after = list_files(flaky);
    ASSERT_EQ(after.error, ImageError::none) << after.message;
    EXPECT_EQ(paths_of(after), (std::vector<std::string>{"B.TXT"}));
}

TEST(Iso9660, ListingReadsOnlyDescriptorsAndDirectories) {
    const Bytes bytes = build_iso(sample_image());
    const Listing listing = list_bytes(bytes);
    ASSERT_EQ(listing.error, ImageError::none);
    RecordingSource source(bytes);
    list_files(source);
    for (const auto& [offset, length] : source.reads) {
        EXPECT_LE(offset + length, bytes.size());
        EXPECT_LE(length, 2048u);
        for (const File& f : listing.files) {
            const bool overlaps = f.size > 0 && offset < f.offset + f.size && f.offset < offset + length;
            EXPECT_FALSE(overlaps) << "read at " << offset << " touches " << f.path;
        }
    }
}

struct FailureCase {
    const char* name;
    Bytes image;
    ImageError error;
    std::string message;
};

void expect_failures(const std::vector<FailureCase>& cases) {
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Listing listing = list_bytes(c.image);
        EXPECT_EQ(listing.error, c.error);
        EXPECT_EQ(listing.message, c.message);
        EXPECT_TRUE(listing.files.empty());
        EXPECT_TRUE(listing.unsupported.empty());
    }
}

std::string damaged(const std::string& detail) { return "The disc image is damaged: " + detail + "."; }

TEST(Iso9660, ImagesThatAreNotReadable) {
    const Bytes good = build_iso(iso_image({iso_file("A.TXT;1", "a")}));
    IsoImage no_terminator;
    no_terminator.descriptors.push_back(iso_terminator());
    no_terminator.descriptors[0].type = 0;
    while (no_terminator.descriptors.size() < 32) no_terminator.descriptors.push_back(no_terminator.descriptors[0]);
    no_terminator.descriptors.push_back(iso_primary({}));  // block 48: past the scan
    IsoImage terminator_first = iso_image({});
    std::swap(terminator_first.descriptors[0], terminator_first.descriptors[1]);

    expect_failures({
        {"empty", {}, ImageError::not_iso9660, "The file is empty."},
        {"eleven bytes", Bytes(11, 0), ImageError::not_iso9660, kNoVolume},
        {"eleven bytes of sync", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ImageError::not_iso9660,
         kNoVolume},
        {"shorter than block 16", Bytes(32767, 0), ImageError::not_iso9660, kNoVolume},
        {"ends at block 16", Bytes(32768, 0), ImageError::read_failed, kNoVolume},
        {"ends inside block 16", Bytes(33000, 0), ImageError::read_failed, kNoVolume},
        {"zeros only", Bytes(49 * 2048, 0), ImageError::not_iso9660, kNoVolume},
        {"raw image", fixtures::to_raw_sectors(good), ImageError::raw_cd_image, kRaw},
        {"raw image synced from sector 16 only", fixtures::to_raw_sectors(good, false), ImageError::raw_cd_image, kRaw},
        {"standard identifier", build_iso(with(iso_image({}), [](IsoImage& i) { i.descriptors[0].standard_id = "CD002"; })),
         ImageError::not_iso9660, kNoVolume},
        {"terminator before any primary volume", build_iso(terminator_first), ImageError::not_iso9660, kNoVolume},
        {"primary volume after block 47", build_iso(no_terminator), ImageError::not_iso9660, kNoVolume},
        {"block size 512", build_iso(with(iso_image({}), [](IsoImage& i) { i.descriptors[0].block_size = 512; })),
         ImageError::block_size, "The disc image uses 512-byte blocks; Voidhauler reads images with 2048-byte blocks."},
        {"block size 0", build_iso(with(iso_image({}), [](IsoImage& i) { i.descriptors[0].block_size = 0; })),
         ImageError::block_size, "The disc image uses 0-byte blocks; Voidhauler reads images with 2048-byte blocks."},
    });

    // The image reaches block 17 but it cannot be read, and no primary volume came before it.
    IsoImage late = iso_image({});
    late.descriptors.insert(late.descriptors.begin(), fixtures::IsoDescriptor{});
    late.descriptors[0].type = 0;
    const Bytes late_bytes = build_iso(late);
    FlakySource flaky(late_bytes, 17 * 2048, 18 * 2048);
    const Listing listing = list_files(flaky);
    EXPECT_EQ(listing.error, ImageError::read_failed);
    EXPECT_EQ(listing.message, kNoVolume);
}

IsoImage root_record(const std::function<void(IsoDescriptor&)>& change) {
    return with(iso_image({iso_file("A.TXT;1", "a")}), [&](IsoImage& i) { change(i.descriptors[0]); });
}

TEST(Iso9660, DamagedStructures) {
    const std::string malformed = damaged("a directory record is malformed");
    // "." and ".." take 68 bytes; a data length cut short makes the next record overhang it.
    const auto cut_after_dots = [](std::uint32_t length, IsoNode child) {
        return build_iso(iso_image({with(iso_dir("D", {std::move(child)}), [&](IsoNode& d) { d.data_length = length; })}));
    };
    expect_failures({
        {"root record length", build_iso(root_record([](IsoDescriptor& d) { d.root_record_length = 33; })),
         ImageError::damaged, damaged("the root directory record is not valid")},
        {"root identifier length", build_iso(root_record([](IsoDescriptor& d) { d.root_identifier_length = 2; })),
         ImageError::damaged, damaged("the root directory record is not valid")},
        {"root without directory flag", build_iso(root_record([](IsoDescriptor& d) { d.root_flags = 0; })),
         ImageError::damaged, damaged("the root directory record is not valid")},
        {"record shorter than 34", build_iso(iso_image({with(iso_file("A;1", "a"), [](IsoNode& n) { n.record_length = 33; })})),
         ImageError::damaged, malformed},
        {"identifier length 0", build_iso(iso_image({with(iso_file("A;1", "a"), [](IsoNode& n) { n.identifier_length = 0; })})),
         ImageError::damaged, malformed},
        {"identifier longer than its record",
         build_iso(iso_image({with(iso_file("ABCDEFGHIJ;1", "a"), [](IsoNode& n) { n.record_length = 44; })})),
         ImageError::damaged, malformed},
        {"overlong identifier", build_iso(iso_image({with(iso_file("A;1", "a"), [](IsoNode& n) { n.identifier_length = 250; })})),
         ImageError::damaged, malformed},
        {"record past the directory's end", cut_after_dots(68 + 40, iso_file("ABCDEFGHIJ.TXT;1", "a")), ImageError::damaged,
         malformed},
        {"fewer than 34 bytes left", cut_after_dots(68 + 20, iso_file("A;1", "a")), ImageError::damaged, malformed},
        {"no entries", build_iso(iso_image({with(iso_dir("D", {iso_file("A;1", "a")}), [](IsoNode& n) { n.dot_entries = false; })})),
         ImageError::damaged, damaged("a directory has no entries")},
        {"root without entries", build_iso(with(iso_image({iso_file("A;1", "a")}), [](IsoImage& i) {
             i.descriptors[0].root.dot_entries = false;
         })),
         ImageError::damaged, damaged("a directory has no entries")},
        {"folder is its parent",
         build_iso(iso_image({iso_dir("D", {with(iso_dir("UP", {}), [](IsoNode& n) { n.points_to_parent = true; })})})),
         ImageError::damaged, damaged("a directory contains itself")},
        {"folder is the root", build_iso(iso_image({with(iso_dir("D", {}), [](IsoNode& n) { n.extent = 18; })})),
         ImageError::damaged, damaged("a directory contains itself")},
        {"directory size 0", build_iso(iso_image({with(iso_dir("D", {}), [](IsoNode& n) { n.data_length = 0; })})),
         ImageError::damaged, damaged("a directory has an impossible size")},
        {"root size 0", build_iso(root_record([](IsoDescriptor& d) { d.root_data_length = 0; })), ImageError::damaged,
         damaged("a directory has an impossible size")},
    });
}

TEST(Iso9660, RecordsMayEndExactlyAtTheirBlock) {
    // The directory's data is cut so that its last record ends exactly with it.
    const Bytes bytes = build_iso(iso_image({with(iso_dir("D", {iso_file("ABCDEFGHIJ.TXT;1", "a")}),
                                                  [](IsoNode& d) { d.data_length = 68 + 50; })}));
    const Listing listing = list_bytes(bytes);
    ASSERT_EQ(listing.error, ImageError::none) << listing.message;
    EXPECT_EQ(paths_of(listing), (std::vector<std::string>{"D/ABCDEFGHIJ.TXT"}));
}

TEST(Iso9660, PastTheEndIsDamagedOrIncomplete) {
    const IsoImage files = iso_image({iso_file("FIRST.TXT;1", "1"), iso_dir("DIR", {iso_file("LATE.TXT;1", "late")})});
    ASSERT_EQ(build_iso(files).size(), 22u * 2048);
    const auto cut = [&](std::size_t size) { return build_iso(with(files, [&](IsoImage& i) { i.truncate_to = size; })); };
    const auto keep_volume = [&](std::size_t size) {
        return build_iso(with(files, [&](IsoImage& i) {
            i.truncate_to = size;
            i.descriptors[0].volume_blocks = static_cast<std::uint32_t>(size / 2048);
        }));
    };
    const IsoImage folder_only = iso_image({iso_dir("DIR", {})});
    const auto cut_folder = [&](std::size_t size, bool keep) {
        return build_iso(with(folder_only, [&](IsoImage& i) {
            i.truncate_to = size;
            if (keep) i.descriptors[0].volume_blocks = static_cast<std::uint32_t>(size / 2048);
        }));
    };
    const std::string dir_past = damaged("a directory points past the end of the file");
    expect_failures({
        // Blocks: 16 primary, 17 terminator, 18 root, 19 DIR, 20 FIRST.TXT, 21 LATE.TXT (4 bytes).
        {"file past a cut image", cut(21 * 2048 + 3), ImageError::incomplete, kIncomplete},
        {"directory past a cut image", cut_folder(19 * 2048 + 100, false), ImageError::incomplete, kIncomplete},
        {"root past a cut image", cut(18 * 2048), ImageError::incomplete, kIncomplete},
        {"file past the end", keep_volume(21 * 2048 + 3), ImageError::damaged,
         damaged("the file DIR/LATE.TXT points past the end of the file")},
        {"directory past the end", cut_folder(19 * 2048 + 100, true), ImageError::damaged, dir_past},
        {"file extent past the end",
         build_iso(iso_image({with(iso_file("FAR.TXT;1", "f"), [](IsoNode& n) { n.extent = 0xFFFFFFFF; })})),
         ImageError::damaged, damaged("the file FAR.TXT points past the end of the file")},
        {"file length past the end",
         build_iso(iso_image({with(iso_file("LONG.TXT;1", "f"), [](IsoNode& n) { n.data_length = 0xFFFFFFFF; })})),
         ImageError::damaged, damaged("the file LONG.TXT points past the end of the file")},
        {"directory extent past the end",
         build_iso(iso_image({with(iso_dir("FAR", {}), [](IsoNode& n) { n.extent = 0xFFFFFFFF; })})), ImageError::damaged,
         dir_past},
        {"root extent past the end", build_iso(root_record([](IsoDescriptor& d) { d.root_extent = 1000; })),
         ImageError::damaged, dir_past},
    });

    // A directory block that cannot be read takes the same rule.
    const Bytes bytes = build_iso(files);
    FlakySource flaky(bytes, 19 * 2048, 20 * 2048);
    const Listing listing = list_files(flaky);
    EXPECT_EQ(listing.error, ImageError::damaged);
    EXPECT_EQ(listing.message, dir_past);
    EXPECT_TRUE(listing.files.empty());
    // What was read before the failure stays.
    EXPECT_EQ(listing.volume_label, "VOIDHAUL");
    EXPECT_EQ(listing.volume_bytes, bytes.size());
}

TEST(Iso9660, BoundsHoldAtTheirLimitAndFailPastIt) {
    const auto records = [](int files) {
        // Root: ".", "..", "DIR"; DIR: ".", "..", then the files.
        return build_iso(iso_image({iso_dir("DIR", empty_files(files))}));
    };
    const auto big_dir = [](std::uint32_t length) {
        return build_iso(iso_image({with(iso_dir("BIG", {iso_file("IN.TXT;1", "i")}), [&](IsoNode& n) {
            n.data_length = length;
            n.extra_blocks = 512;
        })}));
    };
    const struct {
        const char* name;
        Bytes image;
        std::string message;  // empty: lists
    } kBounds[] = {
        {"4096 records", records(4096 - 5), ""},
        {"4097 records", records(4097 - 5), damaged("it lists too many files")},
        {"nested 8 deep", build_iso(iso_image({nested(8)})), ""},
        {"nested 9 deep", build_iso(iso_image({nested(9)})), damaged("its folders are nested too deeply")},
        {"directory of 1 MiB", big_dir(1048576), ""},
        {"directory of 1 MiB and a byte", big_dir(1048577), damaged("a directory has an impossible size")},
        {"directory of 4 GiB", big_dir(0xFFFFFFFF), damaged("a directory has an impossible size")},
        {"folder read twice", build_iso(iso_image({iso_dir("A", {}), with(iso_dir("B", {}), [](IsoNode& n) { n.extent = 19; })})),
         damaged("a directory contains itself")},
    };
    for (const auto& c : kBounds) {
        SCOPED_TRACE(c.name);
        const Listing listing = list_bytes(c.image);
        EXPECT_EQ(listing.message, c.message);
        EXPECT_EQ(listing.error, c.message.empty() ? ImageError::none : ImageError::damaged);
    }
    const Listing deep = list_bytes(build_iso(iso_image({nested(8)})));
    EXPECT_EQ(paths_of(deep), (std::vector<std::string>{"D1/D2/D3/D4/D5/D6/D7/D8/DEEP.TXT"}));
    EXPECT_EQ(list_bytes(records(4096 - 5)).files.size(), 4091u);
    EXPECT_EQ(paths_of(list_bytes(big_dir(1048576))), (std::vector<std::string>{"BIG/IN.TXT"}));
}

TEST(Iso9660, FailedListingDropsWhatItHadListed) {
    // The root's files list before the folder whose file points past the end.
    const Listing listing = list_image(iso_image({
        iso_file("GOOD.TXT;1", "g"),
        with(iso_file("BAD.TXT;1", "b"), [](IsoNode& n) { n.extent = 5000; }),
    }));
    EXPECT_EQ(listing.error, ImageError::damaged);
    EXPECT_TRUE(listing.files.empty());
    EXPECT_EQ(listing.volume_label, "VOIDHAUL");
}

}  // namespace
}  // namespace voidhaul::iso9660
