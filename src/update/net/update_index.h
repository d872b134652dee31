// The update server's list of a board's firmware releases. Each is three lines, with any other text between them:
//
//   <version> 4803
//   <release-date> 17/05/2019
//   <path> \pub\bios\K220M-4803.zip
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorv::net {

struct UpdateIndexEntry {
  uint64_t version = 0;
  // Since 2000. The date is all zero when it cannot be read.
  uint8_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  // With its first separator and without its last.
  std::string directory;
  std::string name;
};

// The complete releases among the first twenty. Entry 0 takes the version and the file of the newest; of equals, the
// first.
std::vector<UpdateIndexEntry> AnalyzeIdx(std::string_view text);

}  // namespace zorv::net
