// Takes the firmware image out of a release's archive.
#pragma once

#include <string>

#include "base/memory.h"

namespace zorv::net {

struct ZipMember {
  static constexpr size_t kMaxName = 127;

  // The server's choice: it may be a path, or worse.
  std::string name;
  Buffer contents;
};

// The first member, which must be deflated and have its sizes and CRC in its local header. kCrcError for any damage.
Result<ZipMember> UnzipRom(ByteSpan archive);

}  // namespace zorv::net
