// A volume that behaves like FAT: names in any case, entries in the order of their creation, limited space.
#pragma once

#include <optional>

#include "sim/storage/interface.h"
#include "uefi/simple_file_system.h"

namespace zorv::sim {

// A test names files from the root, with backslashes: u"EFI\\BOOT\\BOOTX64.EFI".
class FileSystem {
 public:
  FileSystem();
  FileSystem(const FileSystem&) = delete;
  ~FileSystem();

  Text label;
  uint64_t capacity = uint64_t{4} << 30;
  bool writeProtected = false;
  bool present = true;

  // Creates the directories on the way.
  void Put(TextView path, ByteSpan contents);
  void MakeDirectory(TextView path);
  std::optional<std::vector<uint8_t>> Get(TextView path) const;
  std::vector<Text> List(TextView directory = u"") const;

  // Leaves only so many bytes free.
  void Fill(uint64_t freeBytes = 0) { capacity = UsedBytes() + freeBytes; }
  size_t openFiles() const { return open_.size(); }

  efi::SimpleFileSystemProtocol& protocol() { return protocol_; }

  void Save(ByteWriter& out) const;
  Status Load(ByteReader& in);

 private:
  struct Node {
    Text path;  // without a leading backslash; empty for the root
    bool directory = false;
    efi::Time modified{};
    std::vector<uint8_t> contents;
  };
  class OpenFile;

  std::shared_ptr<Node> Find(TextView path) const;
  std::shared_ptr<Node> Create(TextView path, bool directory);
  uint64_t UsedBytes() const;
  efi::FileProtocol* Open(std::shared_ptr<Node> node, bool writable);
  Status OpenVolume(efi::FileProtocol** root);

  Interface<efi::SimpleFileSystemProtocol, FileSystem> protocol_;
  std::vector<std::shared_ptr<Node>> nodes_;
  std::vector<std::unique_ptr<OpenFile>> open_;
};

}  // namespace zorv::sim
