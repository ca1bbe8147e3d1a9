// Hand-made HEIF, AVIF and JPEG XL files, which nest their sizes in ISO boxes: the box
// layouts the encoders' samples do not show (64-bit and open-ended sizes, boxes in another
// order, wider fields, the codestream split over several boxes, every size encoding of
// JPEG XL), each also cut at every byte, and the boxes and fields that give no size.

#include "header_bytes.h"
#include "image_samples.h"
#include "prefix_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// --- ISO boxes ------------------------------------------------------------------------------

Bytes Box(const std::string& type, const Bytes& content) {
    // The size field counts the 8 bytes of size and type as well, so a box with 3 bytes of content
    // states 11.
    return ByteBuilder()
        .U32Be(static_cast<std::uint32_t>(8 + content.size()))
        .Text(type)
        .Append(content)
        .Build();
}

// A box whose size is stated in 64 bits.
Bytes LargeBox(const std::string& type, const Bytes& content) {
    // A 32-bit size of 1 says that the real size follows the type in 64 bits. Its high half is
    // written as 0, and the header comes to 16 bytes: 4 for the mark, 4 for the type and 8 for the
    // size.
    return ByteBuilder()
        .U32Be(1)
        .Text(type)
        .U32Be(0)
        .U32Be(static_cast<std::uint32_t>(16 + content.size()))
        .Append(content)
        .Build();
}

// A box of size 0: it runs to the end of the file.
Bytes OpenBox(const std::string& type, const Bytes& content) {
    // A reader takes whatever follows as this box's content, so it has to be the last part handed
    // to Concat.
    return ByteBuilder().U32Be(0).Text(type).Append(content).Build();
}

// The content opens with a version byte and 24 bits of flags, so the box's own fields start at
// byte 12, after the 8-byte header.
Bytes FullBox(const std::string& type, unsigned version, std::uint32_t flags,
              const Bytes& content) {
    return Box(type,
               ByteBuilder().U8(version).U8(flags >> 16).U16Be(flags).Append(content).Build());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    ByteBuilder bytes;
    for (const Bytes& part : parts)
        bytes.Append(part);
    return bytes.Build();
}

// --- HEIF and AVIF --------------------------------------------------------------------------

Bytes Ftyp(const std::string& major, const std::string& compatible) {
    // The 0 is the minor version. `compatible` is a run of four-character brands with nothing
    // between them, so "mif1heic" lists two.
    return Box("ftyp", ByteBuilder().Text(major).U32Be(0).Text(compatible).Build());
}

Bytes Ispe(std::uint32_t width, std::uint32_t height) {
    return FullBox("ispe", 0, 0, ByteBuilder().U32Be(width).U32Be(height).Build());
}

// The version decides the width of the ID: an item such as 0x10002 does not fit the 16 bits of
// version 0 and has to be written with version 1.
Bytes Pitm(std::uint32_t item, unsigned version = 0) {
    ByteBuilder id;
    if (version == 0)
        id.U16Be(item);
    else
        id.U32Be(item);
    return FullBox("pitm", version, 0, id.Build());
}

struct Association {
    std::uint32_t item;
    // The values are written as they stand, so the essential bit has to match the width Ipma is
    // told to use: place 1 marked essential is 0x81 in 8 bits and 0x8001 in 16.
    std::vector<unsigned> properties; // places in ipco from 1, the essential bit on top
};

// Version 1 has 32-bit item IDs; flag 1 makes each association 16 bits wide.
Bytes Ipma(const std::vector<Association>& entries, unsigned version = 0, unsigned flags = 0) {
    ByteBuilder content;
    // This count lands at byte 12 of the finished box. The case of associations running past their
    // box overwrites it there, so moving the field means changing that offset too.
    content.U32Be(static_cast<std::uint32_t>(entries.size()));
    for (const Association& entry : entries) {
        if (version == 0)
            content.U16Be(entry.item);
        else
            content.U32Be(entry.item);
        // The number of properties is a single byte, so an entry can hold at most 255 of them.
        content.U8(static_cast<unsigned>(entry.properties.size()));
        for (unsigned property : entry.properties) {
            if ((flags & 1) != 0)
                content.U16Be(property);
            else
                content.U8(property);
        }
    }
    return FullBox("ipma", version, flags, content.Build());
}

// A coded image's configuration, then two sizes: a thumbnail's (item 1) and the primary
// item's (item 2).
Bytes Ipco(const Bytes& primarySize = Ispe(513, 257)) {
    // Associations point at these children by position: hvcC is place 1, the thumbnail's size
    // place 2 and the primary size place 3. Reordering them changes what kAssociations means.
    return Box("ipco", Concat({Box("hvcC", Bytes(6, 0)), Ispe(64, 32), primarySize}));
}

// Item 2 gets place 1, marked essential (0x81), and place 3, which is 513 x 257. Item 1 gets place
// 2, so a reader that takes the first item or the first ispe box reports 64 x 32 and fails.
const std::vector<Association> kAssociations = {{1, {1, 2}}, {2, {0x81, 3}}};

Bytes Iprp(const Bytes& ipma = Ipma(kAssociations)) {
    return Box("iprp", Concat({Ipco(), ipma}));
}

// After the handler type come 12 reserved bytes and the end of an empty name, which makes the 13
// zeros.
Bytes Hdlr() {
    return FullBox("hdlr", 0, 0, ByteBuilder().U32Be(0).Text("pict").Repeat(0, 13).Build());
}

// The meta box carries a version and flags, so its children start 4 bytes after its header. A
// reader that misses this takes those zeros for the size of a box.
Bytes Meta(const Bytes& children) {
    return FullBox("meta", 0, 0, children);
}

Bytes StandardMeta() {
    return Meta(Concat({Hdlr(), Pitm(2), Iprp()}));
}

// HeifFile puts this box last, and the expected header ends are found by taking its size off the
// file's.
const Bytes kMdat = Box("mdat", Bytes(16, 0x55));

Bytes HeifFile(const Bytes& meta = StandardMeta(), const Bytes& ftyp = Ftyp("heic", "mif1heic")) {
    return Concat({ftyp, meta, kMdat});
}

// --- JPEG XL --------------------------------------------------------------------------------

// The codestream's fields, from the lowest bit of each byte up.
class BitWriter {
public:
    // The lowest bit of `value` goes first. Put(1, 1) and then Put(4, 5) set bits 0 and 3 of the
    // first byte, giving 0x09.
    void Put(std::uint32_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i, ++m_bits) {
            // A byte is added just when its first bit is due, so back() exists before it is used
            // and the unused top bits of the last byte stay 0.
            if (m_bits % 8 == 0)
                m_bytes.push_back(0);
            m_bytes.back() |= static_cast<std::uint8_t>((value >> i & 1u) << (m_bits % 8));
        }
    }

    // A side of the large form: the fewest bits that hold it less one.
    void PutSide(std::uint32_t side) {
        // The 2-bit selector names one of these widths. Because the side is stored less one, 512
        // still fits 9 bits (511), while 513 (512) moves on to 13.
        const unsigned bits[] = {9, 13, 18, 30};
        unsigned selector = 0;
        // Stopping at selector 3 keeps the index inside the table. Sides have to lie between 1 and
        // 2^30: 0 would wrap around when reduced by one.
        while (selector < 3 && side - 1 >= (1u << bits[selector]))
            ++selector;
        Put(selector, 2);
        Put(side - 1, bits[selector]);
    }

    Bytes Build() const { return m_bytes; }

private:
    Bytes m_bytes;
    // Counts bits rather than bytes; its remainder by 8 is the next free position in the last
    // byte.
    unsigned m_bits = 0;
};

// A codestream's signature and size header; `ratio` 0 states the width, else gives it as a
// fraction of the height. Sides of the small form are multiples of 8 up to 256.
Bytes JxlSizeHeader(bool small, std::uint32_t height, unsigned ratio, std::uint32_t width = 0) {
    // The fields come in a fixed order: form, height, ratio, then a width if the ratio is 0. For
    // 256 x 40 in the small form that is 1, 4, 0 and 31 in 1, 5, 3 and 5 bits, which packs into
    // 0x09 0x3E after the signature.
    BitWriter bits;
    bits.Put(small ? 1 : 0, 1);
    if (small)
        bits.Put(height / 8 - 1, 5);
    else
        bits.PutSide(height);
    bits.Put(ratio, 3);
    if (ratio == 0 && small)
        bits.Put(width / 8 - 1, 5);
    else if (ratio == 0)
        bits.PutSide(width);
    return Concat({{0xFF, 0x0A}, bits.Build()});
}

// What follows the size header in a real codestream, here only filler.
const Bytes kRestOfCodestream(24, 0xA5);

// The filler lets prefixes end beyond the size header, where they must already read like the whole
// file.
Bytes JxlCodestream(const Bytes& sizeHeader) {
    return Concat({sizeHeader, kRestOfCodestream});
}

// The signature box takes 12 bytes and the ftyp box 20, and they count as two boxes towards the
// reader's limit on boxes before the codestream.
Bytes JxlSignatureAndFtyp() {
    return Concat({Box("JXL ", {0x0D, 0x0A, 0x87, 0x0A}), Ftyp("jxl ", "jxl ")});
}

// The top bit of a part's index marks the final part, so LastPart(1) is 0x80000001.
std::uint32_t LastPart(std::uint32_t index) {
    return index | 0x80000000u;
}

// The 4-byte index stands before the data, so the codestream bytes begin 12 bytes into the box.
Bytes Jxlp(std::uint32_t index, const Bytes& part) {
    return Box("jxlp", ByteBuilder().U32Be(index).Append(part).Build());
}

// --- Files that read ------------------------------------------------------------------------

struct GoodFile {
    std::string name;
    Bytes bytes;
    std::string expected;
    // The length of the shortest prefix that must already give the full answer. One byte less must
    // give no size, so a value that is off by one in either direction fails the test.
    std::size_t headerEnd;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const GoodFile& file, std::ostream* out) {
    *out << file.name;
}

std::vector<GoodFile> GoodHeifFiles() {
    // The primary item's association is the last field read: the files end in an mdat box.
    const std::size_t mdat = kMdat.size();
    // The primary item here is 0x10002. A reader that keeps just the low 16 bits looks for item 2,
    // which this box does not list.
    const Bytes wide = Ipma({{1, {1, 2}}, {0x10002, {0x8001, 3}}}, 1, 1);
    // The associations arrive before it is known which item is wanted, so a reader has to keep
    // them or come back to them.
    const Bytes primaryLast = Meta(Concat({Hdlr(), Iprp(), Pitm(2)}));
    // Place 3 cannot be looked up when ipma is read, because the container it points into follows.
    const Bytes ipcoLast =
        Meta(Concat({Pitm(2), Box("iprp", Concat({Ipma(kAssociations), Ipco()}))}));
    // One 64-bit box has to be stepped over (idat) and the other entered (iprp), so both uses of
    // the longer header are tried.
    const Bytes large = Meta(Concat({Pitm(2), LargeBox("idat", Bytes(5, 1)),
                                     LargeBox("iprp", Concat({Ipco(), Ipma(kAssociations)}))}));
    // The uuid box has 16 bytes of extended type before its 4 bytes of content, and a reader has
    // to pass over them all by the box's size.
    const Bytes before = Concat({Box("free", Bytes(3, 0)), LargeBox("mdat", Bytes(40, 0)),
                                 Box("uuid", Bytes(16 + 4, 0x77))});
    // The major brand is the general mif1, and avif stands second among the compatible ones, so
    // the format has to come from searching that list.
    const Bytes avif = HeifFile(StandardMeta(), Ftyp("mif1", "miafavifMA1B"));
    // OpenBox writes no version or flags, so the 4 zeros in front of the children supply them. The
    // last byte of the file is the place of the primary item's size, hence a header end equal to
    // the file's size.
    const Bytes openMeta =
        Concat({Ftyp("heic", "mif1"), OpenBox("meta", Concat({Bytes(4, 0), Pitm(2), Iprp()}))});
    // The container holds a single property, so the size is at place 1. Both sides use the full 32
    // bits, which shows up signed or narrowed arithmetic.
    const Bytes largest = HeifFile(Meta(Concat(
        {Pitm(1),
         Box("iprp", Concat({Box("ipco", Ispe(0xFFFFFFFF, 0xFFFFFFFF)), Ipma({{1, {1}}})}))})));
    // In the files that close with kMdat, the box just before it completes the answer, whether
    // that is ipma, pitm or the ispe at the end of ipco. Adding a box between them would make the
    // computed header ends too large.
    return {
        {"heif primary item second, its size second", HeifFile(), "heif 513 x 257",
         HeifFile().size() - mdat},
        {"heif 32-bit item IDs and 15-bit property places",
         HeifFile(Meta(Concat({Pitm(0x10002, 1), Iprp(wide)}))), "heif 513 x 257",
         HeifFile(Meta(Concat({Pitm(0x10002, 1), Iprp(wide)}))).size() - mdat},
        {"heif primary item named after the properties", HeifFile(primaryLast), "heif 513 x 257",
         HeifFile(primaryLast).size() - mdat},
        {"heif property container after the associations", HeifFile(ipcoLast), "heif 513 x 257",
         HeifFile(ipcoLast).size() - mdat},
        {"heif boxes of 64-bit sizes", HeifFile(large), "heif 513 x 257",
         HeifFile(large).size() - mdat},
        {"heif free, media data and uuid boxes before the meta box",
         Concat({Ftyp("heic", "mif1"), before, StandardMeta(), kMdat}), "heif 513 x 257",
         Concat({Ftyp("heic", "mif1"), before, StandardMeta()}).size()},
        {"avif as a compatible brand", avif, "avif 513 x 257", avif.size() - mdat},
        {"heif meta box to the end of the file", openMeta, "heif 513 x 257", openMeta.size()},
        {"heif largest", largest, "heif 4294967295 x 4294967295", largest.size() - mdat},
    };
}

std::vector<GoodFile> GoodJxlFiles() {
    std::vector<GoodFile> files;
    // Every ratio of width to height, the width rounded down.
    const std::uint64_t widths[] = {1000, 1200, 1333, 1500, 1777, 1250, 2000};
    // Ratio 5 is 16:9, and 1000 * 16 / 9 is 1777.8, expected as 1777. The widths are written out
    // rather than computed, so that the test does not share a formula with the reader.
    for (unsigned ratio = 1; ratio <= 7; ++ratio) {
        const Bytes header = JxlSizeHeader(false, 1000, ratio);
        files.push_back({"jxl ratio " + std::to_string(ratio), JxlCodestream(header),
                         "jxl " + std::to_string(widths[ratio - 1]) + " x 1000", header.size()});
    }
    const Bytes small = JxlSizeHeader(true, 40, 0, 256);
    // Ratio 6 is 5:4, so a height of 8 gives a width of 10, which the small form could not state
    // itself because it is no multiple of 8.
    const Bytes smallRatio = JxlSizeHeader(true, 8, 6);
    // 2^30 less one fills the 30 bits of the widest selector.
    const Bytes largest = JxlSizeHeader(false, 1u << 30, 0, 1u << 30);
    // Each side is the largest its width can hold: 8192 is stored as 8191 in 13 bits and 262144 as
    // 262143 in 18.
    const Bytes sides = JxlSizeHeader(false, 8192, 0, 262144);
    files.push_back({"jxl small form", JxlCodestream(small), "jxl 256 x 40", small.size()});
    files.push_back(
        {"jxl small form and a ratio", JxlCodestream(smallRatio), "jxl 10 x 8", smallRatio.size()});
    files.push_back(
        {"jxl 13- and 18-bit sides", JxlCodestream(sides), "jxl 262144 x 8192", sides.size()});
    files.push_back(
        {"jxl largest", JxlCodestream(largest), "jxl 1073741824 x 1073741824", largest.size()});

    // In boxes: the codestream split over two parts with Exif between them.
    const Bytes header = JxlSizeHeader(false, 257, 0, 513);
    const Bytes codestream = JxlCodestream(header);
    // Three bytes are the signature and the first byte of the size header, so the header itself is
    // split and has to be joined across the boxes.
    const Bytes firstPart(codestream.begin(), codestream.begin() + 3);
    const Bytes rest(codestream.begin() + 3, codestream.end());
    const Bytes beforeRest =
        Concat({JxlSignatureAndFtyp(), Jxlp(0, firstPart), Box("Exif", Bytes(30, 0))});
    // The header ends inside the second jxlp box, after its 8-byte box header, its 4-byte index
    // and the part of the size header that the first box did not hold.
    files.push_back({"jxl codestream in parts",
                     Concat({beforeRest, Jxlp(LastPart(1), rest), Box("xml ", Bytes(9, 0))}),
                     "jxl 513 x 257", beforeRest.size() + 8 + 4 + header.size() - 3});
    const Bytes beforeCodestream = Concat({JxlSignatureAndFtyp(), LargeBox("jumb", Bytes(7, 0))});
    files.push_back({"jxl codestream box to the end of the file, after a 64-bit size",
                     Concat({beforeCodestream, OpenBox("jxlc", codestream)}), "jxl 513 x 257",
                     beforeCodestream.size() + 8 + header.size()});
    return files;
}

class GoodBoxFileTest : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodBoxFileTest, ReadsItsSizeAndNothingFromAShorterFile) {
    const GoodFile& file = GetParam();
    // The prefix check compares against whatever the whole file reads as, so the right answer has
    // to be pinned here first.
    EXPECT_EQ(Describe(ReadImageBytes(file.bytes)), file.expected);
    ExpectEveryPrefixAgrees(file.bytes, file.headerEnd, false);
}

// Without a name generator the cases are numbered by their place in the list, so inserting one in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Heif, GoodBoxFileTest, testing::ValuesIn(GoodHeifFiles()));
INSTANTIATE_TEST_SUITE_P(Jxl, GoodBoxFileTest, testing::ValuesIn(GoodJxlFiles()));

// --- Files that give no size ----------------------------------------------------------------

struct BadFile {
    std::string name;
    Bytes bytes;
    // The full message without the "error: " that the test puts in front. It is compared exactly,
    // so rewording a reader's message means changing it here.
    std::string reason;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

// Takes a copy, so the caller's bytes stay whole. A size beyond the end would pad with zeros
// instead of cutting.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Each box is a bare 8-byte header, which reaches the limits on the number of boxes with little
// data.
Bytes ManyBoxes(const std::string& type, std::size_t count) {
    ByteBuilder boxes;
    for (std::size_t i = 0; i < count; ++i)
        boxes.Append(Box(type, {}));
    return boxes.Build();
}

std::vector<BadFile> BadHeifFiles() {
    const Bytes ftyp = Ftyp("heic", "mif1");
    auto withMeta = [&](const Bytes& children) { return HeifFile(Meta(children)); };
    const Bytes iprpWithout = Box("iprp", Ipco());
    // version, flags and 1 MiB - 3 bytes of entries: one byte more than a reader takes
    const Bytes longAssociations = FullBox("ipma", 0, 0, Bytes(1024 * 1024 - 3, 0));
    // The height is a valid 5, so the message has to name the width.
    const Bytes sizeOfZero = Box("iprp", Concat({Box("ipco", Ispe(0, 5)), Ipma({{1, {1}}})}));
    // An ispe box needs 8 bytes after its version and flags; this one has 7.
    const Bytes shortSize =
        Box("iprp", Concat({Box("ipco", FullBox("ispe", 0, 0, Bytes(7, 1))), Ipma({{1, {1}}})}));
    // A file that stops between boxes counts as truncated, since more might have followed. An
    // open-ended mdat proves that no meta box can come, so that case gets the other message. The
    // overstated ipma count is paired with primary item 3, which neither real entry matches, so
    // the reader must go on to the third.
    return {
        {"iso media of another brand", HeifFile(StandardMeta(), Ftyp("isom", "iso2mp41")),
         "ISO media file of no AVIF or HEIF brand"},
        {"ftyp without its brands",
         Concat({Box("ftyp", ByteBuilder().Text("heic").Build()), StandardMeta()}),
         "ISO media ftyp box shorter than its brands"},
        {"ftyp to the end of the file",
         OpenBox("ftyp", ByteBuilder().Text("heic").U32Be(0).Build()),
         "ISO media ftyp box longer than 1 KiB"},
        {"ftyp cut", Cut(HeifFile(), 14), "truncated ISO media ftyp box"},
        {"ftyp signature cut", Cut(HeifFile(), 6), "truncated ISO media signature"},
        {"heif without a meta box", Concat({ftyp, OpenBox("mdat", Bytes(10, 0))}),
         "HEIF without a meta box"},
        {"heif ending before a meta box", Concat({ftyp, kMdat}), "truncated HEIF header"},
        {"avif cut in its meta box", Cut(HeifFile(StandardMeta(), Ftyp("avif", "mif1")), 60),
         "truncated AVIF header"},
        {"heif box smaller than its header",
         Concat({ftyp, ByteBuilder().U32Be(7).Text("free").Build(), StandardMeta()}),
         "HEIF box smaller than its header"},
        {"heif box past the meta box", withMeta(Concat({Pitm(2), WithU32Be(Iprp(), 0, 4000)})),
         "HEIF box that runs past the box holding it"},
        {"heif without a primary item", withMeta(Concat({Hdlr(), Iprp()})),
         "HEIF without a primary item"},
        {"heif without item properties", withMeta(Concat({Hdlr(), Pitm(2)})),
         "HEIF without item properties"},
        {"heif primary item box too short", withMeta(Concat({FullBox("pitm", 0, 0, {0}), Iprp()})),
         "HEIF primary item box shorter than its fields"},
        {"heif primary item without associations", withMeta(Concat({Pitm(3), Iprp()})),
         "HEIF primary item without properties"},
        {"heif without a property container",
         withMeta(Concat({Pitm(2), Box("iprp", Ipma(kAssociations))})),
         "HEIF without an item property container"},
        {"heif primary item without a size property",
         withMeta(Concat({Pitm(2), Iprp(Ipma({{2, {1}}}))})),
         "HEIF primary item without an image size (ispe)"},
        {"heif association to a property that is not there",
         withMeta(Concat({Pitm(2), Iprp(Ipma({{2, {1, 9}}}))})),
         "HEIF primary item without an image size (ispe)"},
        {"heif size property too short", withMeta(Concat({Pitm(1), shortSize})),
         "HEIF image size property shorter than its fields"},
        {"heif associations past their box",
         withMeta(Concat({Pitm(3), Iprp(WithU32Be(Ipma(kAssociations), 12, 3))})),
         "HEIF property associations that run past their box"},
        {"heif association box too short",
         withMeta(Concat({Pitm(2), Box("iprp", Concat({Ipco(), FullBox("ipma", 0, 0, {0, 0})}))})),
         "HEIF property association box shorter than its fields"},
        {"heif associations beyond 1 MiB",
         withMeta(Concat({Pitm(1), Box("iprp", Concat({Ipco(), longAssociations}))})),
         "HEIF property associations longer than 1 MiB"},
        {"heif size of 0", withMeta(Concat({Pitm(1), sizeOfZero})),
         "the header gives a width of 0"},
        {"heif of 4097 boxes", Concat({ftyp, ManyBoxes("free", 4097), StandardMeta()}),
         "HEIF of more than 4096 boxes before its size"},
    };
}

std::vector<BadFile> BadJxlFiles() {
    const Bytes codestream = JxlCodestream(JxlSizeHeader(false, 257, 0, 513));
    // The size header here is 6 bytes with its signature, so cuts at 3 and 4 fall inside it. In
    // the last case the signature box, ftyp and 1023 free boxes make 1025 ahead of the codestream,
    // one over the limit.
    return {
        {"jxl bare codestream cut in its size header", Cut(codestream, 4),
         "truncated JPEG XL header"},
        {"jxl signature cut", Cut(JxlSignatureAndFtyp(), 9), "truncated JPEG XL signature"},
        {"jxl container ending before a codestream",
         Concat({JxlSignatureAndFtyp(), Box("Exif", Bytes(4, 0))}), "truncated JPEG XL header"},
        {"jxl container without a codestream",
         Concat({JxlSignatureAndFtyp(), OpenBox("Exif", Bytes(4, 0))}),
         "JPEG XL container without a codestream"},
        {"jxl codestream box of other data",
         Concat({JxlSignatureAndFtyp(), Box("jxlc", Bytes(20, 0))}),
         "JPEG XL codestream without its signature"},
        {"jxl codestream cut in its box",
         Concat({JxlSignatureAndFtyp(), Box("jxlc", Cut(codestream, 3)), Box("Exif", Bytes(9, 0))}),
         "truncated JPEG XL header"},
        {"jxl box smaller than its header",
         Concat({JxlSignatureAndFtyp(), ByteBuilder().U32Be(4).Text("jxlc").Build(), codestream}),
         "JPEG XL box smaller than its header"},
        {"jxl codestream part without its index",
         Concat({JxlSignatureAndFtyp(), Box("jxlp", {0, 0}), Box("free", Bytes(8, 0))}),
         "JPEG XL codestream part without its index"},
        {"jxl container of 1025 boxes",
         Concat({JxlSignatureAndFtyp(), ManyBoxes("free", 1023), Box("jxlc", codestream)}),
         "JPEG XL container of more than 1024 boxes before its codestream"},
    };
}

class BadBoxFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadBoxFileTest, GivesNoSizeAndSaysWhy) {
    const BadFile& file = GetParam();
    // Comparing the whole description also fails a file that unexpectedly gives a size.
    EXPECT_EQ(Describe(ReadImageBytes(file.bytes)), "error: " + file.reason);
}

INSTANTIATE_TEST_SUITE_P(Heif, BadBoxFileTest, testing::ValuesIn(BadHeifFiles()));
INSTANTIATE_TEST_SUITE_P(Jxl, BadBoxFileTest, testing::ValuesIn(BadJxlFiles()));

} // namespace
