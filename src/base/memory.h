// Boot-services pool memory. Containers allocate through `new`, which cannot fail softly; whatever has a size that
// comes from outside lives in a Buffer, which can.
#pragma once

#include <memory>

#include "base/bytes.h"
#include "base/result.h"

namespace zorv {

// Null on failure. For memory that another module will free; everything else has an owner below.
void* MemAlloc(size_t size);
void* MemAllocZero(size_t size);
void MemFree(const void* memory);

struct PoolDeleter {
  void operator()(const void* memory) const { MemFree(memory); }
};

// Owns a pool block that another module allocated for us.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Owned bytes, 8-byte aligned. Converts to ByteSpan and MutableByteSpan.
class Buffer {
 public:
  Buffer() = default;
  Buffer(Buffer&& other) noexcept : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
  Buffer& operator=(Buffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  // Zero-filled.
  static Result<Buffer> Allocate(size_t size);
  static Result<Buffer> Uninitialized(size_t size);
  static Result<Buffer> CopyOf(ByteSpan bytes);
  static Buffer Adopt(void* poolBlock, size_t size) { return {static_cast<uint8_t*>(poolBlock), size}; }

  // Keeps the contents and zero-fills what is added. Nothing changes on failure, and shrinking never fails.
  Status Resize(size_t size);

  // Hands the block to another module, which will free it.
  uint8_t* Release() {
    size_ = 0;
    return data_.release();
  }

  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* begin() { return data(); }
  uint8_t* end() { return data() + size_; }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size_; }
  MutableByteSpan span() { return {data(), size_}; }
  ByteSpan span() const { return {data(), size_}; }

  uint8_t& operator[](size_t index) {
    ASSERT(index < size_);
    return data()[index];
  }
  uint8_t operator[](size_t index) const {
    ASSERT(index < size_);
    return data()[index];
  }

 private:
  Buffer(uint8_t* data, size_t size) : data_(data), size_(size) {}

  PoolPtr<uint8_t> data_;
  size_t size_ = 0;
};

}  // namespace zorv
