// Matchers for the program's types, and the printing that makes their failures readable.
#pragma once

#include <gmock/gmock.h>

#include "base/result.h"
#include "base/text.h"
#include "uefi/guid.h"

namespace zorv {

void PrintTo(Status status, std::ostream* out);
void PrintTo(const Guid& guid, std::ostream* out);

namespace test {

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::ElementsAreArray, testing::IsEmpty,
    testing::Not, testing::SizeIs;

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
std::string ToUtf8(TextView text);

// Matches a Text that contains `part`.
testing::Matcher<const Text&> HasText(TextView part);

}  // namespace test
}  // namespace zorv

// For a Status or a Result.
#define EXPECT_OK(...) EXPECT_EQ(::zorv::detail::StatusOf(__VA_ARGS__), ::zorv::Status::kSuccess)
#define ASSERT_OK(...) ASSERT_EQ(::zorv::detail::StatusOf(__VA_ARGS__), ::zorv::Status::kSuccess)
