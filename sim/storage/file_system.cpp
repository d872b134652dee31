#include "sim/storage/file_system.h"

#include "base/firmware.h"

namespace zorv::sim {
namespace {

constexpr uint64_t kRevision = 0x00010000;
constexpr uint32_t kClusterSize = 4096;

bool SameName(TextView a, TextView b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

TextView ParentOf(TextView path) { return path.substr(0, path.find(u'\\') == path.npos ? 0 : path.rfind(u'\\')); }

TextView NameOf(TextView path) { return path.substr(path.rfind(u'\\') + 1); }

Text Join(TextView directory, TextView name) {
  return directory.empty() ? Text{name} : Text{directory} + u'\\' + Text{name};
}

Result<Text> Resolve(Text directory, TextView path) {
  if (path.find_first_of(u"\"*/:<>?|") != path.npos) return Status::kInvalidParameter;
  if (path.starts_with(u'\\')) directory.clear();
  while (!path.empty()) {
    const TextView name = path.substr(0, path.find(u'\\'));
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == u"..") {
      if (directory.empty()) return Status::kNotFound;
      directory.resize(ParentOf(directory).size());
    } else if (!name.empty() && name != u".") {
      directory = Join(directory, name);
    }
  }
  return directory;
}

efi::Time Now() {
  efi::Time time{};
  IgnoreError(Runtime().GetTime(&time, nullptr));
  return time;
}

template <typename Header>
Status HandOver(Header header, TextView name, size_t* size, void* buffer) {
  header.size = sizeof header + (name.size() + 1) * sizeof(char16_t);
  if (std::exchange(*size, size_t{header.size}) < header.size) return Status::kBufferTooSmall;
  CopyBytes({static_cast<uint8_t*>(buffer), *size}, ByteWriter{}.Write(header).Utf16z(name).bytes());
  return Status::kSuccess;
}

}  // namespace

class FileSystem::OpenFile {
 public:
  OpenFile(FileSystem& volume, std::shared_ptr<Node> node, bool writable)
      : volume_(volume), node_(std::move(node)), writable_(writable) {}

  efi::FileProtocol* protocol() { return &protocol_; }

 private:
  Status Open(efi::FileProtocol** file, const char16_t* name, efi::FileMode mode, uint64_t attributes) {
    using enum efi::FileMode;
    if (mode != kRead && mode != kReadWrite && mode != kCreate) return Status::kInvalidParameter;
    if (!volume_.present) return Status::kNoMedia;
    if (mode != kRead && volume_.writeProtected) return Status::kWriteProtected;
    const Text path = TRY(Resolve(node_->path, name));
    std::shared_ptr<Node> node = volume_.Find(path);
    if (!node) {
      const std::shared_ptr<Node> parent = volume_.Find(ParentOf(path));
      if (mode != kCreate || !parent || !parent->directory) return Status::kNotFound;
      node = volume_.Create(path, attributes & efi::kFileDirectory);
    }
    *file = volume_.Open(node, mode != kRead);
    return Status::kSuccess;
  }

  Status Close() {
    std::erase_if(volume_.open_, [self = this](const auto& file) { return file.get() == self; });
    return Status::kSuccess;
  }

  Status Delete() {
    const bool possible = writable_ && volume_.present && !node_->path.empty() && volume_.List(node_->path).empty();
    if (possible) std::erase(volume_.nodes_, node_);
    TRY(Close());
    return possible ? Status::kSuccess : Status::kWarnDeleteFailure;
  }

  Status Read(size_t* size, void* buffer) {
    if (!volume_.present) return Status::kNoMedia;
    if (node_->directory) return ReadEntry(size, buffer);
    if (position_ > node_->contents.size()) return Status::kDeviceError;
    *size = CopyBytes({static_cast<uint8_t*>(buffer), *size}, Clip(ByteSpan{node_->contents}, position_));
    position_ += *size;
    return Status::kSuccess;
  }

  Status ReadEntry(size_t* size, void* buffer) {
    std::vector<Text> names = volume_.List(node_->path);
    if (!node_->path.empty()) names.insert(names.begin(), {u".", u".."});
    if (position_ >= names.size()) {
      *size = 0;
      return Status::kSuccess;
    }
    const Text& name = names[position_];
    TRY(Describe(*volume_.Find(TRY(Resolve(node_->path, name))), name, size, buffer));
    ++position_;
    return Status::kSuccess;
  }

  Status Write(size_t* size, const void* buffer) {
    const ByteSpan bytes{static_cast<const uint8_t*>(buffer), std::exchange(*size, 0)};
    TRY(Resize(std::max<uint64_t>(node_->contents.size(), position_ + bytes.size())));
    *size = CopyBytes(Clip(MutableByteSpan{node_->contents}, position_), bytes);
    position_ += *size;
    return Status::kSuccess;
  }

  Status Resize(uint64_t size) {
    if (node_->directory) return Status::kUnsupported;
    TRY(Flush());
    if (volume_.UsedBytes() - node_->contents.size() + size > volume_.capacity) return Status::kVolumeFull;
    node_->contents.resize(size);
    node_->modified = Now();
    return Status::kSuccess;
  }

  Status GetPosition(uint64_t* position) {
    *position = position_;
    return node_->directory ? Status::kUnsupported : Status::kSuccess;
  }

  Status SetPosition(uint64_t position) {
    if (node_->directory && position != 0) return Status::kUnsupported;
    position_ = position == efi::kEndOfFilePosition ? node_->contents.size() : position;
    return Status::kSuccess;
  }

  Status GetInfo(const Guid* kind, size_t* size, void* buffer) {
    if (!volume_.present) return Status::kNoMedia;
    if (*kind == efi::FileInfo::kGuid) return Describe(*node_, NameOf(node_->path), size, buffer);
    if (*kind != efi::FileSystemInfo::kGuid) return Status::kUnsupported;
    const efi::FileSystemInfo info{.readOnly = volume_.writeProtected,
                                   .volumeSize = volume_.capacity,
                                   .freeSpace = volume_.capacity - std::min(volume_.capacity, volume_.UsedBytes()),
                                   .blockSize = kClusterSize};
    return HandOver(info, volume_.label, size, buffer);
  }

  // Only a file's size and name can be changed.
  Status SetInfo(const Guid* kind, size_t size, const void* buffer) {
    if (*kind != efi::FileInfo::kGuid) return Status::kUnsupported;
    const ByteSpan record{static_cast<const uint8_t*>(buffer), size};
    const auto info = TRY(ReadAt<efi::FileInfo>(record));
    const Text path = TRY(Resolve(Text{ParentOf(node_->path)}, TextFromBytes(record.subspan(sizeof info))));
    if (const std::shared_ptr<Node> other = volume_.Find(path); other && other != node_) return Status::kAccessDenied;
    TRY(Resize(info.fileSize));
    node_->path = path;
    return Status::kSuccess;
  }

  Status Flush() {
    if (!volume_.present) return Status::kNoMedia;
    if (volume_.writeProtected) return Status::kWriteProtected;
    return writable_ ? Status::kSuccess : Status::kAccessDenied;
  }

  static Status Describe(const Node& node, TextView name, size_t* size, void* buffer) {
    const efi::FileInfo info{.fileSize = node.contents.size(),
                             .physicalSize = AlignUp(node.contents.size(), kClusterSize),
                             .createTime = node.modified,
                             .lastAccessTime = node.modified,
                             .modificationTime = node.modified,
                             .attributes = node.directory ? efi::kFileDirectory : efi::kFileArchive};
    return HandOver(info, name, size, buffer);
  }

  Interface<efi::FileProtocol, OpenFile> protocol_{
      {kRevision, METHOD(OpenFile, Open), METHOD(OpenFile, Close), METHOD(OpenFile, Delete), METHOD(OpenFile, Read),
       METHOD(OpenFile, Write), METHOD(OpenFile, GetPosition), METHOD(OpenFile, SetPosition), METHOD(OpenFile, GetInfo),
       METHOD(OpenFile, SetInfo), METHOD(OpenFile, Flush)},
      this};
  FileSystem& volume_;
  std::shared_ptr<Node> node_;
  bool writable_;
  uint64_t position_ = 0;
};

FileSystem::FileSystem() : protocol_{{kRevision, METHOD(FileSystem, OpenVolume)}, this} { Create(u"", true); }

FileSystem::~FileSystem() = default;

void FileSystem::Put(TextView path, ByteSpan contents) {
  const Text resolved = *Resolve(u"", path);
  MakeDirectory(ParentOf(resolved));
  const std::shared_ptr<Node> node = Find(resolved) ? Find(resolved) : Create(resolved, false);
  node->contents.assign(contents.data(), contents.data() + contents.size());
}

void FileSystem::MakeDirectory(TextView path) {
  const Text resolved = *Resolve(u"", path);
  if (Find(resolved)) return;
  MakeDirectory(ParentOf(resolved));
  Create(resolved, true);
}

std::optional<std::vector<uint8_t>> FileSystem::Get(TextView path) const {
  const std::shared_ptr<Node> node = Find(*Resolve(u"", path));
  return node && !node->directory ? std::optional{node->contents} : std::nullopt;
}

std::vector<Text> FileSystem::List(TextView directory) const {
  const Text resolved = *Resolve(u"", directory);
  std::vector<Text> names;
  for (const auto& node : nodes_) {
    if (!node->path.empty() && SameName(ParentOf(node->path), resolved)) names.emplace_back(NameOf(node->path));
  }
  return names;
}

void FileSystem::Save(ByteWriter& out) const {
  out.Utf16z(label).U64(capacity).U8(writeProtected).U64(nodes_.size());
  for (const auto& node : nodes_) {
    out.Utf16z(node->path).U8(node->directory).Write(node->modified).U64(node->contents.size()).Bytes(node->contents);
  }
}

Status FileSystem::Load(ByteReader& in) {
  label = TRY(in.Utf16z());
  capacity = TRY(in.U64());
  writeProtected = TRY(in.U8());
  nodes_.resize(TRY(in.U64()));
  for (auto& node : nodes_) {
    node = std::make_shared<Node>();
    node->path = TRY(in.Utf16z());
    node->directory = TRY(in.U8());
    node->modified = TRY(in.Read<efi::Time>());
    const ByteSpan contents = TRY(in.Bytes(TRY(in.U64())));
    node->contents.assign(contents.data(), contents.data() + contents.size());
  }
  return Status::kSuccess;
}

std::shared_ptr<FileSystem::Node> FileSystem::Find(TextView path) const {
  for (const auto& node : nodes_) {
    if (SameName(node->path, path)) return node;
  }
  return nullptr;
}

std::shared_ptr<FileSystem::Node> FileSystem::Create(TextView path, bool directory) {
  return nodes_.emplace_back(std::make_shared<Node>(Node{Text{path}, directory, Now()}));
}

uint64_t FileSystem::UsedBytes() const {
  uint64_t used = 0;
  for (const auto& node : nodes_) used += node->contents.size();
  return used;
}

efi::FileProtocol* FileSystem::Open(std::shared_ptr<Node> node, bool writable) {
  return open_.emplace_back(std::make_unique<OpenFile>(*this, std::move(node), writable))->protocol();
}

Status FileSystem::OpenVolume(efi::FileProtocol** root) {
  if (!present) return Status::kNoMedia;
  *root = Open(nodes_.front(), true);
  return Status::kSuccess;
}

}  // namespace zorv::sim
