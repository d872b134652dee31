#include "update/net/update_index.h"

#include <algorithm>

#include "base/debug.h"
#include "update/net/text_scan.h"

namespace zorv::net {
namespace {

constexpr size_t kMaxEntries = 20;
// No request could name a longer one, and the index is not to decide how much we allocate.
constexpr size_t kMaxPathLine = 1024;
constexpr uint64_t kFirstYear = 2000;
constexpr std::string_view kVersionTag = "<version>";

// Moves `text` past the next `tag` and returns the rest of that line.
std::optional<std::string_view> FindTag(std::string_view& text, std::string_view tag) {
  const size_t position = text.find(tag);
  if (position == std::string_view::npos) {
    DebugPrint("can't find %a\n", tag);
    return {};
  }
  text.remove_prefix(position + tag.size());
  std::string_view rest = text;
  return TrimBlanks(TakeLine(rest));
}

void GetReleaseDate(std::string_view line, UpdateIndexEntry& entry) {
  if (std::count(line.begin(), line.end(), '/') < 2) return;
  const auto nextNumber = [&line] {
    std::string_view field = TrimBlanks(TakeUntil(line, '/'));
    return TakeNumber(field).value_or(0);
  };
  entry.day = static_cast<uint8_t>(nextNumber());
  entry.month = static_cast<uint8_t>(nextNumber());
  entry.year = static_cast<uint8_t>(nextNumber() - kFirstYear);
}

bool GetPath(std::string_view line, UpdateIndexEntry& entry) {
  line = line.substr(0, kMaxPathLine);
  const char separator = line.find('\\') != std::string_view::npos ? '\\' : '/';
  const size_t first = line.find(separator);
  if (first == std::string_view::npos) {
    DebugPrint("GetPath: can't find symbol\n");
    return false;
  }
  const size_t last = line.rfind(separator);
  entry.directory = line.substr(first, last - first);
  entry.name = line.substr(last + 1);
  return !entry.name.empty();
}

// `group` ends where the next release starts, so an incomplete one cannot borrow that one's lines.
std::optional<UpdateIndexEntry> ParseRelease(std::string_view group) {
  UpdateIndexEntry entry;
  std::string_view versionText = FindTag(group, kVersionTag).value_or("");
  // A version that is no number still names a release, just never a newer one.
  const uint64_t version = TakeNumber(versionText).value_or(0);
  const std::optional<std::string_view> date = FindTag(group, "<release-date>");
  const std::optional<std::string_view> path = FindTag(group, "<path>");
  if (!date || !path || !GetPath(*path, entry)) return {};
  entry.version = version;
  GetReleaseDate(*date, entry);
  return entry;
}

}  // namespace

std::vector<UpdateIndexEntry> AnalyzeIdx(std::string_view text) {
  std::vector<UpdateIndexEntry> entries;
  size_t start = text.find(kVersionTag);
  for (size_t group = 0; group < kMaxEntries && start != std::string_view::npos; ++group) {
    const size_t end = text.find(kVersionTag, start + 1);
    if (const std::optional<UpdateIndexEntry> entry = ParseRelease(text.substr(start, end - start))) {
      entries.push_back(*entry);
      if (UpdateIndexEntry& newest = entries.front(); entry->version > newest.version) {
        newest.version = entry->version;
        newest.directory = entry->directory;
        newest.name = entry->name;
      }
    }
    start = end;
  }
  return entries;
}

}  // namespace zorv::net
