// ByteReader: the one way file bytes are read. A cursor over a borrowed
// buffer that can never read past its end: every read says whether it got all
// it asked for, a short read copies what is there and zero-fills the rest, and
// positions and lengths are 64-bit so no file field can wrap them.
// Multi-byte values are little-endian, assembled byte by byte (never by
// casting the buffer to a wider type or a struct).
#pragma once
#include <cstdint>
#include <cstring>

struct ByteReader {
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  uint64_t position = 0;

  ByteReader() = default;
  ByteReader(const void* bytes, uint64_t byteCount)
      : data(static_cast<const uint8_t*>(bytes)), size(bytes ? byteCount : 0) {}

  uint64_t Remaining() const { return position < size ? size - position : 0; }

  // True when [offset, offset + length) lies inside the buffer.
  bool Contains(uint64_t offset, uint64_t length) const {
    return offset <= size && length <= size - offset;
  }

  // Moves to offset; false (and no move) when offset is past the end.
  bool Seek(uint64_t offset) {
    if (offset > size) return false;
    position = offset;
    return true;
  }

  // Copies up to count bytes to destination and returns how many were copied.
  uint64_t ReadUpTo(void* destination, uint64_t count) {
    const uint64_t available = Remaining();
    const uint64_t copied = count < available ? count : available;
    if (copied > 0) std::memcpy(destination, data + position, copied);
    position += copied;
    return copied;
  }

  // Copies exactly count bytes; on a short read copies what is there,
  // zero-fills the rest of destination and returns false.
  bool Read(void* destination, uint64_t count) {
    const uint64_t copied = ReadUpTo(destination, count);
    if (copied == count) return true;
    std::memset(static_cast<uint8_t*>(destination) + copied, 0, count - copied);
    return false;
  }

  bool ReadU8(uint8_t* value) { return Read(value, 1); }

  bool ReadU16(uint16_t* value) {
    uint8_t b[2];
    const bool ok = Read(b, 2);
    *value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return ok;
  }

  bool ReadI16(int16_t* value) {
    uint16_t u;
    const bool ok = ReadU16(&u);
    *value = static_cast<int16_t>(u);
    return ok;
  }

  bool ReadU32(uint32_t* value) {
    uint8_t b[4];
    const bool ok = Read(b, 4);
    *value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
             (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return ok;
  }

  bool ReadI32(int32_t* value) {
    uint32_t u;
    const bool ok = ReadU32(&u);
    *value = static_cast<int32_t>(u);
    return ok;
  }

  // IEEE 754 single precision, little-endian.
  bool ReadF32(float* value) {
    uint32_t u;
    const bool ok = ReadU32(&u);
    std::memcpy(value, &u, sizeof u);
    return ok;
  }
};
