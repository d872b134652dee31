// Views of raw bytes, and the conversions between them and plain objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace zorv {

using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

// The bytes of one object.
template <PlainData T>
ByteSpan BytesOf(const T& object) {
  return {reinterpret_cast<const uint8_t*>(&object), sizeof object};
}
template <PlainData T>
MutableByteSpan MutableBytesOf(T& object) {
  return {reinterpret_cast<uint8_t*>(&object), sizeof object};
}

// The bytes of the elements of a vector, span or text.
template <typename Container>
ByteSpan ElementBytes(const Container& elements) {
  return {reinterpret_cast<const uint8_t*>(elements.data()), elements.size() * sizeof *elements.data()};
}

// The part of [offset, offset + size) that lies inside `bytes`.
template <typename Byte>
constexpr std::span<Byte> Clip(std::span<Byte> bytes, size_t offset, size_t size = SIZE_MAX) {
  if (offset >= bytes.size()) return {};
  return bytes.subspan(offset, size < bytes.size() - offset ? size : bytes.size() - offset);
}

// Copies as much as fits and returns that count. The two may overlap.
size_t CopyBytes(MutableByteSpan to, ByteSpan from);

bool SameBytes(ByteSpan a, ByteSpan b);

// The little-endian number in up to eight bytes.
uint64_t LoadNumber(ByteSpan bytes);

// Fills all of `bytes` with a little-endian number, cut or zero-extended.
void StoreNumber(MutableByteSpan bytes, uint64_t value);

// Zeroes a secret in a way the optimiser cannot drop.
void Wipe(MutableByteSpan bytes);
// Clears the stack below the caller, where the frames of calls that have returned still hold what they had (a password
// that a hash or a driver copied there, for one), and the vector registers, which an interrupt would copy there anew.
void WipeStackBelow();

template <typename T>
constexpr T AlignUp(T value, std::type_identity_t<T> alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

template <typename Enum>
constexpr auto ToUnderlying(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

}  // namespace zorv
