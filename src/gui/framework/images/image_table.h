// A hash table of decoded pictures, keyed by any bytes.
#pragma once

#include <memory>

#include "base/bytes.h"
#include "gfx/bitmap.h"

namespace zorv::gui {

// A null image draws nothing. Whoever shows an image shares it, so replacing an entry never frees it under them.
using Image = std::shared_ptr<const gfx::Bitmap>;

class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ~ImageTable();

  // Null when there is none.
  Image Find(ByteSpan key) const;
  // Replaces what the key stood for.
  void Put(ByteSpan key, Image image);

 private:
  struct Entry;
  Entry* FindEntry(ByteSpan key) const;

  Entry* entries_ = nullptr;  // uthash's handle on the table, which owns them.
};

}  // namespace zorv::gui
