// Writes the damaged-file corpus kept in tests/fuzz/corpus/{tga,md2,archive}:
// a few good files and many broken in one specific way each. The files are
// committed; run this again (fuzz_make_corpus OUTPUT_DIR) only to rebuild them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/md2_fixture.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tga_fixture.h"
#include "tests/support/zip_fixture.h"

using namespace testfixture;
namespace fs = std::filesystem;

namespace {

// Set from the command line in main before any Make function runs. Every corpus file is written
// beneath it.
fs::path outputRoot;

// Writes the bytes to outputRoot/folder/name, so the folder must already exist or be created by
// WriteFile.
void Put(const char* folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  WriteFile(outputRoot / folder / name, bytes);
}

// Truncates to at most length bytes and leaves shorter input unchanged. Cut(rgb, 11), for example,
// keeps the first 11 bytes.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t length) {
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

// Returns a copy with one byte replaced. The offset must lie inside the vector, since operator[]
// does no bounds check.
std::vector<uint8_t> Set8(std::vector<uint8_t> bytes, size_t offset, uint8_t value) {
  bytes[offset] = value;
  return bytes;
}

// Stores the value little-endian. For example, 4097 (0x1001) becomes byte 0x01 at offset and byte
// 0x10 at offset + 1.
std::vector<uint8_t> Set16(std::vector<uint8_t> bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
  return bytes;
}

void MakeTgaCorpus() {
  std::vector<Rgba> gradient;
  // A 5 by 8 gradient whose channels stay within a byte: x * 50 reaches 200, y * 30 reaches 210,
  // and x * y reaches 28.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 5; ++x)
      gradient.push_back({static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 30), 77,
                          static_cast<uint8_t>(x * y)});
  const std::vector<uint8_t> rgb = MakeTga(5, 8, 24, gradient);
  const std::vector<uint8_t> rgba = MakeTga(5, 8, 32, gradient, 0x28);
  Put("tga", "good_24.tga", rgb);
  Put("tga", "good_32_top_left.tga", rgba);
  Put("tga", "empty.tga", {});
  // Headers cut at 11 and 17 bytes fall short of the 18-byte TGA header. The header-only file that
  // follows has no pixels at all.
  Put("tga", "header_11_bytes.tga", Cut(rgb, 11));
  Put("tga", "header_17_bytes.tga", Cut(rgb, 17));
  Put("tga", "header_only.tga", Cut(rgb, 18));
  // The 24-bit pixel data is 5 * 8 * 3 = 120 bytes. Keeping 60 + 1 of them gives a 79-byte file
  // that ends partway through a row.
  Put("tga", "pixels_cut_short.tga", Cut(rgb, 18 + 5 * 8 * 3 / 2 + 1));
  // Offsets 12 and 14 are the width and height fields, as the width_zero and height_zero files
  // show.
  Put("tga", "dims_65535_square_32.tga", Set16(Set16(rgba, 12, 0xFFFF), 14, 0xFFFF));
  Put("tga", "dims_65535_wide.tga", Set16(rgb, 12, 0xFFFF));
  Put("tga", "dims_4097_square.tga", Set16(Set16(rgba, 12, 4097), 14, 4097));
  Put("tga", "width_zero.tga", Set16(rgb, 12, 0));
  Put("tga", "height_zero.tga", Set16(rgb, 14, 0));
  // Byte 16 is the pixel depth. Each of these values is neither 24 nor 32.
  for (int depth : {0, 1, 8, 15, 16, 23, 25, 31, 33, 48, 64, 255})
    Put("tga", "depth_" + std::to_string(depth) + ".tga",
        Set8(rgb, 16, static_cast<uint8_t>(depth)));
  // Byte 0 claims 4 or 255 image-id bytes between the header and the pixels, which the 120 pixel
  // bytes cannot supply.
  Put("tga", "image_id_length_4.tga", Set8(rgb, 0, 4));
  Put("tga", "image_id_length_255.tga", Set8(rgb, 0, 255));
  Put("tga", "colour_map_type_1.tga", Set8(rgb, 1, 1));
  // Byte 2 is the image type, and byte 1 above is the colour-map type.
  for (int type : {0, 1, 3, 9, 10, 11, 32, 33, 255})
    Put("tga", "image_type_" + std::to_string(type) + ".tga",
        Set8(rgb, 2, static_cast<uint8_t>(type)));
  Put("tga", "one_pixel_32.tga", MakeTga(1, 1, 32, {{1, 2, 3, 4}}));
  // A 3-pixel row at 24 bits is 9 bytes, an odd row length.
  Put("tga", "odd_row_24.tga", MakeSolidTga(3, 3, 24, {9, 8, 7, 0}));
}

Md2Fixture SmallModel() {
  std::vector<std::string> names = {"stand01", "stand02", "stand03", "run01", "run02"};
  // Five frames whose names share two prefixes. Each triangle holds six int16 indices.
  Md2Fixture fixture = NamedFramesFixture(names);
  fixture.texCoords = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
  fixture.triangles = {{0, 1, 2, 0, 1, 2}, {2, 1, 0, 3, 1, 0}};
  return fixture;
}

void MakeHugeTgaHeader() {
  // 18 bytes asking for 16384 x 16384 x 32 bits: 1 GiB decoded.
  std::vector<uint8_t> header(18, 0);
  header[2] = 2;
  // The high bytes of the width and height set both to 0x4000 = 16384. At 32 bits, that is 16384 *
  // 16384 * 4 bytes.
  header[13] = header[15] = 0x40;
  header[16] = 32;
  Put("tga", "huge_image_header_16384_square_32.tga", header);
}

void MakeMd2Corpus() {
  const std::vector<uint8_t> good = MakeMd2(SmallModel());
  // Returns a copy of the good model with one header field overwritten through PutInt32.
  auto with = [&](int field, int32_t value) {
    std::vector<uint8_t> bytes = good;
    PutInt32(bytes, static_cast<size_t>(field), value);
    return bytes;
  };
  Put("md2", "good.md2", good);
  Put("md2", "single_frame.md2", MakeMd2(NamedFramesFixture({"idle"})));
  Put("md2", "frames_numbered_00.md2", MakeMd2(NamedFramesFixture({"a00", "a01", "b00", "b01"})));
  // Repeated frame names, each carrying the suffix 99.
  Put("md2", "frames_numbered_99.md2", MakeMd2(NamedFramesFixture({"a99", "a99", "b99", "b99"})));
  Put("md2", "empty.md2", {});
  Put("md2", "header_40_bytes.md2", Cut(good, 40));
  // Cuts of 40 and 67 bytes fall short of the 68-byte header.
  Put("md2", "header_67_bytes.md2", Cut(good, 67));
  // Ends 5 bytes into the triangle data, as the good file's triangle offset places it.
  Put("md2", "cut_in_triangles.md2",
      Cut(good, static_cast<size_t>(GetInt32(good, kTriangleOffset)) + 5));
  // Only the last 3 bytes of the final frame are missing.
  Put("md2", "cut_in_last_frame.md2", Cut(good, good.size() - 3));
  Put("md2", "wrong_ident.md2", with(kIdent, 0x12345678));
  Put("md2", "version_7.md2", with(kVersion, 7));
  Put("md2", "version_negative.md2", with(kVersion, -8));
  const struct {
    const char* name;
    int field;
    int32_t value;
  } fields[] = {
      {"skins_negative", kSkinCount, -1},
      {"skins_huge", kSkinCount, 0x7FFFFFFF},
      {"vertices_negative", kVertexCount, -1},
      {"vertices_2049", kVertexCount, 2049},
      {"vertices_huge", kVertexCount, 0x40000000},
      {"texcoords_negative", kTexCoordCount, -1},
      {"texcoords_huge", kTexCoordCount, 0x7FFFFFFF},
      {"triangles_negative", kTriangleCount, -1},
      {"triangles_huge", kTriangleCount, 0x10000000},
      {"frames_zero", kFrameCount, 0},
      {"frames_negative", kFrameCount, -1},
      {"frames_huge", kFrameCount, 0x7FFFFFFF},
      {"frames_more_than_file", kFrameCount, 6},
      {"frame_size_zero", kFrameSize, 0},
      {"frame_size_39", kFrameSize, 39},
      {"frame_size_below_vertices", kFrameSize, 51},
      {"frame_size_8321", kFrameSize, 8321},
      {"frame_size_negative", kFrameSize, -52},
      {"skin_width_zero", kSkinWidth, 0},
      {"skin_height_negative", kSkinHeight, -64},
      {"skin_offset_past_end", kSkinOffset, 1 << 24},
      {"skin_offset_negative", kSkinOffset, -64},
      {"texcoord_offset_past_end", kTexCoordOffset, static_cast<int32_t>(good.size()) - 3},
      {"triangle_offset_negative", kTriangleOffset, -12},
      {"triangle_offset_max", kTriangleOffset, 0x7FFFFFFF},
      {"frame_offset_past_end", kFrameOffset, static_cast<int32_t>(good.size())},
      {"frame_offset_wraps", kFrameOffset, static_cast<int32_t>(0xFFFFFFF0u)},
      {"frame_offset_zero", kFrameOffset, 0},
      {"glcommands_nonsense", kGlCommandCount, -99},
  };
  // Produces one file per row of the table, each named after its row. For example,
  // frames_more_than_file claims 6 frames where SmallModel holds 5, and frame_offset_wraps stores
  // 0xFFFFFFF0, which reads back as -16.
  for (const auto& f : fields) Put("md2", std::string(f.name) + ".md2", with(f.field, f.value));

  // Corners 0 and 2 lie among a triangle's first three indices, and corners 3 and 5 among its last
  // three. Four corners times three values give 12 files, such as triangle_index_3_-1.md2.
  for (int corner : {0, 2, 3, 5}) {
    for (int16_t bad : {int16_t{-1}, int16_t{4}, int16_t{32767}}) {
      Md2Fixture fixture = SmallModel();
      fixture.triangles[1][corner] = bad;
      Put("md2", "triangle_index_" + std::to_string(corner) + "_" + std::to_string(bad) + ".md2",
          MakeMd2(fixture));
    }
  }
  // Names without their NUL: skins filled to 64 bytes, frame names to 16.
  std::vector<uint8_t> unterminated = good;
  // Overwrites all 64 bytes of the first skin name, which starts right after the 68-byte header,
  // so the name has no NUL.
  for (int i = 0; i < 64; ++i) unterminated[68 + i] = 'S';
  Put("md2", "skin_name_unterminated.md2", unterminated);
  Md2Fixture longNames = SmallModel();
  // The 26 letters are longer than the 16-byte frame name field.
  for (auto& frame : longNames.frames) frame.name = "abcdefghijklmnopqrstuvwxyz";
  Put("md2", "frame_names_unterminated.md2", MakeMd2(longNames));
}

// Appends the value little-endian, low byte first.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// One stored entry written by hand, so that the local header can say what a
// ZIP writer's would not: sizes left to a data descriptor after the data
// (flag bit 3), or a local header that disagrees with the central directory.
struct RawEntry {
  std::string name;
  std::vector<uint8_t> bytes;
  // When set, the local header stores zero for the CRC and both sizes, and the real values follow
  // the data in a descriptor.
  bool dataDescriptor = false;
  // With 7, for example, the local header claims 7 more bytes than are stored, while the central
  // directory keeps the true size.
  uint32_t localSizeDelta = 0;  // added to the local header's sizes only
};

std::vector<uint8_t> RawStoredZip(const std::vector<RawEntry>& entries) {
  std::vector<uint8_t> out, central;
  for (const RawEntry& e : entries) {
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, e.bytes.data(), static_cast<uInt>(e.bytes.size())));
    const uint32_t size = static_cast<uint32_t>(e.bytes.size());
    const uint16_t flag = e.dataDescriptor ? 8 : 0;
    // The offset of the local header is captured before writing it, so the central record can
    // point back to it.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, flag);
    // Method 0 stores the data uncompressed, so the compressed and uncompressed sizes written
    // below are the same number.
    Put16(out, 0);  // stored
    Put16(out, 0);
    Put16(out, 0x21);
    Put32(out, e.dataDescriptor ? 0 : crc);
    Put32(out, e.dataDescriptor ? 0 : size + e.localSizeDelta);
    Put32(out, e.dataDescriptor ? 0 : size + e.localSizeDelta);
    Put16(out, static_cast<uint16_t>(e.name.size()));
    Put16(out, 0);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    if (e.dataDescriptor) {
      // The descriptor, with its signature, carries the CRC and both sizes that the local header
      // left as zero.
      Put32(out, 0x08074b50);
      Put32(out, crc);
      Put32(out, size);
      Put32(out, size);
    }
    // The central record always holds the true CRC and sizes, whatever the local header says.
    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, flag);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<uint16_t>(e.name.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0);
    Put32(central, offset);
    central.insert(central.end(), e.name.begin(), e.name.end());
  }
  // The central directory is appended after all local headers and data, at the offset the end
  // record gives.
  const uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  // The 22-byte end record: both disk numbers 0, the entry count twice, the directory's size and
  // offset, then a zero comment length.
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint16_t>(entries.size()));
  Put16(out, static_cast<uint16_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

// Entries with zip64 extra fields (minizip's writer, asked for zip64).
std::vector<uint8_t> Zip64Of(const fs::path& scratch, const std::vector<ZipEntry>& entries) {
  // The final argument of zipOpenNewFileInZip64 asks for zip64 headers. The archive is built in
  // the scratch path, read back and deleted.
  zipFile zip = zipOpen64(scratch.string().c_str(), APPEND_STATUS_CREATE);
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info = {};
    zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                          entry.deflate ? Z_DEFLATED : 0, entry.deflate ? Z_DEFAULT_COMPRESSION : 0,
                          1);
    zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  std::vector<uint8_t> bytes = ReadFile(scratch);
  fs::remove(scratch);
  return bytes;
}

void MakeArchiveCorpus() {
  const fs::path scratch = outputRoot / "archive_scratch.zip";
  // Builds an archive in the scratch path, returns its bytes and removes the file so it is not
  // left in the corpus.
  auto zipOf = [&](const std::vector<ZipEntry>& entries) {
    WriteZip(scratch.string(), entries);
    std::vector<uint8_t> bytes = ReadFile(scratch);
    fs::remove(scratch);
    return bytes;
  };
  std::vector<uint8_t> image = MakeSolidTga(16, 16, 24, {200, 100, 50, 0});
  // BG.tga is deflated, stone.tga is stored, and readme.txt is a deflated non-image. The patches
  // below therefore reach both methods.
  const std::vector<uint8_t> good = zipOf(
      {{"BG.tga", image, true}, {"stone.tga", image, false}, {"readme.txt", {'h', 'i'}, true}});
  Put("archive", "good.dat", good);
  auto patched = [&](const char* entry, ZipField field, uint32_t value) {
    std::vector<uint8_t> bytes = good;
    PatchZipEntry(bytes, entry, field, value);
    return bytes;
  };
  Put("archive", "crc_wrong_deflated.dat", patched("BG.tga", ZipField::Crc, 0xDEADBEEF));
  Put("archive", "crc_wrong_stored.dat", patched("stone.tga", ZipField::Crc, 0xDEADBEEF));
  Put("archive", "size_larger_deflated.dat",
      patched("BG.tga", ZipField::UncompressedSize, static_cast<uint32_t>(image.size() + 1000)));
  Put("archive", "size_smaller_deflated.dat",
      patched("BG.tga", ZipField::UncompressedSize, static_cast<uint32_t>(image.size() / 2)));
  Put("archive", "size_2gib.dat", patched("BG.tga", ZipField::UncompressedSize, 0x7FFFFFFF));
  Put("archive", "size_4gib.dat", patched("BG.tga", ZipField::UncompressedSize, 0xFFFFFFFF));
  Put("archive", "stored_size_larger.dat",
      patched("stone.tga", ZipField::UncompressedSize, static_cast<uint32_t>(image.size() + 1)));
  Put("archive", "compressed_size_huge.dat",
      patched("BG.tga", ZipField::CompressedSize, 0x7FFFFFFF));
  Put("archive", "encrypted_flag.dat", patched("BG.tga", ZipField::Flag, 1));
  Put("archive", "method_bzip2.dat", patched("BG.tga", ZipField::Method, 12));
  Put("archive", "method_unknown.dat", patched("stone.tga", ZipField::Method, 99));
  Put("archive", "empty.dat", {});
  Put("archive", "not_a_zip.dat", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
  Put("archive", "cut_in_half.dat", Cut(good, good.size() / 2));
  // Removes the 22-byte end record, which carries no comment here, leaving the central directory
  // without its end.
  Put("archive", "cut_before_end_record.dat", Cut(good, good.size() - 22));
  Put("archive", "cut_last_byte.dat", Cut(good, good.size() - 1));
  // Local headers only: the central directory and end record are gone.
  size_t central = good.size();
  // Looks for the first central directory signature, "PK" followed by bytes 1 and 2. If none is
  // found, the cut keeps the whole file.
  for (size_t at = 0; at + 4 <= good.size(); ++at)
    if (good[at] == 'P' && good[at + 1] == 'K' && good[at + 2] == 1 && good[at + 3] == 2) {
      central = at;
      break;
    }
  Put("archive", "no_central_directory.dat", Cut(good, central));
  // Deflate stream damaged in the middle, headers intact.
  std::vector<uint8_t> scrambled = good;
  // Bytes 40 to 59 are flipped with 0x5A. The bound on scrambled.size() stops at the file's end
  // for short input.
  for (size_t i = 40; i < 60 && i < scrambled.size(); ++i) scrambled[i] ^= 0x5A;
  Put("archive", "deflate_stream_scrambled.dat", scrambled);
  Put("archive", "odd_names.dat",
      zipOf({{"", image, true},
             {"../BG.tga", image, true},
             {"dir/BG.tga", image, true},
             {"bg.TGA", image, true},
             {std::string(250, 'x') + ".tga", image, true},
             {"name with spaces and \xC3\xA9.tga", image, false},
             {"Particle.tga", {}, true}}));
  std::vector<ZipEntry> many;
  // Sixty one-byte entries, with even-numbered entries deflated and odd ones stored.
  for (int i = 0; i < 60; ++i)
    many.push_back({"img" + std::to_string(i) + ".tga", {uint8_t(i)}, i % 2 == 0});
  Put("archive", "many_entries.dat", zipOf(many));
  // Two entries share the name BG.tga with different contents, so the lookup has to pick one.
  Put("archive", "duplicate_names.dat",
      zipOf({{"BG.tga", {1, 2, 3}, true}, {"BG.tga", image, true}}));

  Put("archive", "zip64_entries.dat",
      Zip64Of(scratch, {{"BG.tga", image, true}, {"stone.tga", image, false}}));
  Put("archive", "data_descriptor_stored.dat",
      RawStoredZip({{"BG.tga", image, true, 0}, {"stone.tga", image, false, 0}}));
  Put("archive", "zero_length_entry.dat",
      zipOf({{"BG.tga", {}, true}, {"stone.tga", image, true}}));
  // A stored entry with no data, where the local and central sizes are both 0.
  Put("archive", "zero_length_stored.dat", RawStoredZip({{"BG.tga", {}, false, 0}}));
  Put("archive", "local_central_sizes_disagree.dat", RawStoredZip({{"BG.tga", image, false, 7}}));
  // The huge-image header as an archive entry: read whole, refused by the decoder.
  std::vector<uint8_t> hugeHeader(18, 0);
  // The same 18 bytes as the huge-image header file, now as an archive entry.
  hugeHeader[2] = 2;
  hugeHeader[13] = hugeHeader[15] = 0x40;
  hugeHeader[16] = 32;
  Put("archive", "huge_image_header_entry.dat", zipOf({{"BG.tga", hugeHeader, true}}));
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output directory, is required. Otherwise usage is printed and the
  // program exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  outputRoot = argv[1];
  MakeTgaCorpus();
  MakeHugeTgaHeader();
  MakeMd2Corpus();
  MakeArchiveCorpus();
  return 0;
}
