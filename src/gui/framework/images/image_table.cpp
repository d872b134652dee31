#include "gui/framework/images/image_table.h"

#include <vector>

#include "base/assert.h"

#define uthash_fatal(message) ::zorv::AssertionFailed(message, __FILE__, __LINE__)
#include <uthash.h>

namespace zorv::gui {

struct ImageTable::Entry {
  std::vector<uint8_t> key;
  Image image;
  UT_hash_handle hh{};
};

ImageTable::~ImageTable() {
  while (entries_) {
    const std::unique_ptr<Entry> first{entries_};
    HASH_DEL(entries_, first.get());
  }
}

ImageTable::Entry* ImageTable::FindEntry(ByteSpan key) const {
  Entry* entry = nullptr;
  HASH_FIND(hh, entries_, key.data(), key.size(), entry);
  return entry;
}

Image ImageTable::Find(ByteSpan key) const {
  const Entry* entry = FindEntry(key);
  return entry ? entry->image : nullptr;
}

void ImageTable::Put(ByteSpan key, Image image) {
  Entry* entry = FindEntry(key);
  if (!entry) {
    entry = new Entry{{key.begin(), key.end()}};
    HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
  }
  entry->image = std::move(image);
}

}  // namespace zorv::gui
