#include "gui/framework/images/fonts.h"

#include "base/firmware_files.h"
#include "base/singleton.h"
#include "gui/framework/files/file_stream.h"

namespace zorv::gui {
namespace {

// In the order in which a missing character is sought.
constexpr Guid kFontFiles[] = {
    "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid,
    "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid,
    kHeadingFont,
};

class FontTable {
 public:
  FontTable() { IgnoreError(library_.AddTypeface(OpenDeviceFile(kBuiltInFontName)->memory())); }

  void Load(const Guid& file) {
    if (Find(file)) return;
    auto bytes = ReadFirmwareVolumeFile(file);
    if (!bytes) return;
    if (const auto typeface = library_.AddTypeface(*bytes)) rows_.push_back({file, *std::move(bytes), *typeface});
  }

  gfx::Font& Get(int size, const std::optional<Guid>& key) {
    if (!key || rows_.empty()) return library_.GetFont(nullptr, size);
    gfx::Typeface* typeface = Find(*key);
    return library_.GetFont(typeface ? typeface : rows_.front().typeface, size);
  }

 private:
  struct Row {
    Guid file;
    Buffer bytes;
    gfx::Typeface* typeface;
  };

  gfx::Typeface* Find(const Guid& file) const {
    for (const Row& row : rows_) {
      if (row.file == file) return row.typeface;
    }
    return nullptr;
  }

  // The library reads the rows' bytes until it is destroyed, so it comes second.
  std::vector<Row> rows_;
  gfx::FontLibrary library_;
};

std::optional<FontTable>& CurrentTable() { return Singleton<std::optional<FontTable>>(); }

FontTable& Table() { return CurrentTable() ? *CurrentTable() : CurrentTable().emplace(); }

}  // namespace

void LoadFirmwareVolumeFonts() {
  for (const Guid& file : kFontFiles) Table().Load(file);
}

void ReleaseFonts() { CurrentTable().reset(); }

gfx::Font& GetFont(int size, const std::optional<Guid>& key) { return Table().Get(size, key); }

}  // namespace zorv::gui
