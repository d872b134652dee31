#include "sim/hii/config_routing.h"

#include <charconv>

#include "base/device_path.h"
#include "base/format.h"
#include "base/memory.h"
#include "base/protocols.h"
#include "sim/core/service.h"
#include "uefi/hii_config_access.h"

namespace zorv::sim {
namespace {

// Reads the "KEY=value" fields of a configuration string in order.
class Fields {
 public:
  explicit Fields(TextView text) : rest_(text) {}

  bool atEnd() const { return rest_.empty(); }

  Result<TextView> Take(TextView key) {
    if (!rest_.starts_with(key)) return Status::kInvalidParameter;
    const TextView value = rest_.substr(0, rest_.find(u'&')).substr(key.size());
    rest_.remove_prefix(std::min(rest_.size(), key.size() + value.size() + 1));
    return value;
  }

  Result<size_t> TakeNumber(TextView key) { return Number(TRY(Take(key))); }

  // Gives the digits of the path.
  Result<TextView> TakeHeader() {
    if (TRY(Take(u"GUID=")).size() != 2 * sizeof(Guid)) return Status::kInvalidParameter;
    TRY(Take(u"NAME="));
    return Take(u"PATH=");
  }

  static Result<size_t> Number(TextView digits) {
    const std::string ascii = Narrow(digits);
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number, 16);
    if (error != std::errc{} || end != ascii.data() + ascii.size()) return Status::kInvalidParameter;
    return number;
  }

 private:
  TextView rest_;
};

Result<efi::HiiConfigAccessProtocol*> FindDriver(const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return Status::kInvalidParameter;
  *progress = configuration;
  const TextView wanted = TRY(Fields{configuration}.TakeHeader());
  for (const Handle handle : LocateHandles<efi::HiiConfigAccessProtocol>()) {
    const DevicePath path = DevicePath::Of(handle);
    Text digits;
    for (const uint8_t byte : path.bytes()) digits += Format(u"%02x", byte);
    if (digits == wanted) return HandleProtocol<efi::HiiConfigAccessProtocol>(handle);
  }
  return Status::kNotFound;
}

}  // namespace

void ConfigRouting::Install() {
  protocol_ = {
      .ExtractConfig = SERVICE(ConfigRouting, ExtractConfig),
      .RouteConfig = SERVICE(ConfigRouting, RouteConfig),
      .BlockToConfig = SERVICE(ConfigRouting, BlockToConfig),
      .ConfigToBlock = SERVICE(ConfigRouting, ConfigToBlock),
  };
  IgnoreError(InstallProtocol(protocol_));
}

Status ConfigRouting::ExtractConfig(Self*, const char16_t* request, const char16_t** progress, char16_t** results) {
  if (!results) return Status::kInvalidParameter;
  efi::HiiConfigAccessProtocol* driver = TRY(FindDriver(request, progress));
  return driver->ExtractConfig(driver, request, progress, results);
}

Status ConfigRouting::RouteConfig(Self*, const char16_t* configuration, const char16_t** progress) {
  efi::HiiConfigAccessProtocol* driver = TRY(FindDriver(configuration, progress));
  return driver->RouteConfig(driver, configuration, progress);
}

Status ConfigRouting::BlockToConfig(Self*, const char16_t* request, const uint8_t* block, size_t blockSize,
                                    char16_t** configuration, const char16_t** progress) {
  if (!request || !block || !configuration || !progress) return Status::kInvalidParameter;
  *progress = request;
  Fields fields{request};
  const TextView path = TRY(fields.TakeHeader());
  Text response{request, path.data() + path.size()};
  while (!fields.atEnd()) {
    const size_t offset = TRY(fields.TakeNumber(u"OFFSET="));
    const size_t width = TRY(fields.TakeNumber(u"WIDTH="));
    if (offset + width > blockSize) return Status::kDeviceError;
    response += Format(u"&OFFSET=%x&WIDTH=%x&VALUE=", offset, width);
    for (size_t i = width; i-- > 0;) response += Format(u"%02x", block[offset + i]);
  }
  *configuration = reinterpret_cast<char16_t*>(TRY(Buffer::CopyOf(ElementBytes(response + u'\0'))).Release());
  *progress += TextView{request}.size();
  return Status::kSuccess;
}

Status ConfigRouting::ConfigToBlock(Self*, const char16_t* configuration, uint8_t* block, size_t* blockSize,
                                    const char16_t** progress) {
  if (!configuration || !block || !blockSize || !progress) return Status::kInvalidParameter;
  *progress = configuration;
  Fields fields{configuration};
  TRY(fields.TakeHeader());
  size_t needed = 0;
  while (!fields.atEnd()) {
    const size_t offset = TRY(fields.TakeNumber(u"OFFSET="));
    const size_t width = TRY(fields.TakeNumber(u"WIDTH="));
    const TextView digits = TRY(fields.Take(u"VALUE="));
    needed = std::max(needed, offset + width);
    if (offset + width > *blockSize) continue;
    const Text padded = Text(2 * width, u'0').append(digits);
    for (size_t i = 0; i < width; ++i) {
      block[offset + i] = static_cast<uint8_t>(TRY(Fields::Number(padded.substr(padded.size() - 2 * (i + 1), 2))));
    }
  }
  if (needed > *blockSize) {
    *blockSize = needed;
    return Status::kBufferTooSmall;
  }
  *progress += TextView{configuration}.size();
  return Status::kSuccess;
}

}  // namespace zorv::sim
