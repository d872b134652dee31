#include "update/net/transaction_id.h"

#include "base/firmware.h"
#include "base/result.h"

namespace zorv::net {

uint32_t NewTransactionId() {
  efi::Time now{};
  IgnoreError(Runtime().GetTime(&now, nullptr));
  const uint32_t dayAndHour = now.day | ~uint32_t{now.hour} << 8;
  return (dayAndHour << 16 | uint32_t{now.minute} << 8 | now.second) ^ uint32_t { now.year } << 7 ^ now.nanosecond;
}

}  // namespace zorv::net
