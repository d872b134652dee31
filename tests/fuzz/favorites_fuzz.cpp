#include <cstring>

#include "gui/pages/favorites/favorite_list.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

// What is read is written back at the next save, so it must be the stored bytes.
FUZZ_TARGET(favorites) {
  const std::vector<gui::MyFavoriteRecord> records = gui::ParseFavorites(input);
  const size_t size = records.size() * sizeof(gui::MyFavoriteRecord);
  ASSERT(size <= input.size() && input.size() - size < sizeof(gui::MyFavoriteRecord));
  ASSERT(size == 0 || std::memcmp(records.data(), input.data(), size) == 0);
}

}  // namespace zorv::test
