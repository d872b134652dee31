#include "engine/hii/config_strings.h"

#include "engine/forms/records.h"
#include "engine/hii/variable_stores.h"
#include "engine/state.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/form_driver.h"

namespace zorv::test {
namespace {

using namespace engine;

constexpr TextView kHeader = u"GUID=00&NAME=00&PATH=00";

Bytes BytesOr(const Result<Buffer>& value) { return value ? ToBytes(*value) : Bytes{}; }

class VariableStoresTest : public MachineTest {
 protected:
  VariableRecord Record(Text name, StoreKind kind = StoreKind::kBuffer) const {
    return {.guid = kTestFormSetGuid, .name = std::move(name), .kind = kind, .handle = driver.handle()};
  }

  FormDriver driver{R"(form 1 "Page")"};
};

TEST_F(VariableStoresTest, ABufferIsAddressedInLowerCaseAndWrittenInUpperCaseLastByteFirst) {
  const Text header =
      u"GUID=a5f0577e000000408000000000000001&NAME=004e006f&PATH="
      u"01041800a5f0577e000000408000000000000001010000007fff0400";
  driver.buffers[u"No"] = Bytes(0x10, 0);
  driver.buffers[u"No"].insert(driver.buffers[u"No"].end(), {0x12, 0x34});
  EXPECT_THAT(BytesOr(ExtractQuestionValue(Record(u"No"), 0, 0x10, 2)), ElementsAre(0x12, 0x34));
  EXPECT_THAT(driver.requests, ElementsAre(header + u"&OFFSET=10&WIDTH=2"));

  EXPECT_OK(RouteQuestionValue(Record(u"No"), Bytes{0xAB, 0x12}));
  EXPECT_THAT(driver.routed, ElementsAre(header + u"&OFFSET=0&WIDTH=2&VALUE=12AB"));
  EXPECT_EQ(pool.blocksInUse(), 0);
}

TEST_F(VariableStoresTest, ANamedValueIsANumberUpToEightBytesAndATextBeyond) {
  const VariableRecord record = Record(u"ID", StoreKind::kNameValue);
  EXPECT_OK(RouteQuestionValue(record, Bytes{0x34, 0x12}));
  EXPECT_TRUE(driver.routed.back().ends_with(u"&ID=1234&"));
  EXPECT_THAT(BytesOr(ExtractQuestionValue(record, 0, 0, 4)), ElementsAre(0x34, 0x12, 0, 0)) << "not GUID=";

  const Bytes text{'A', 0, 'J', 0, 0, 0, 0, 0, 0, 0};
  EXPECT_OK(RouteQuestionValue(record, text));
  EXPECT_TRUE(driver.routed.back().ends_with(u"&ID=0041004A&"));
  driver.nameValues[u"ID"] = u"0041004a";
  EXPECT_EQ(BytesOr(ExtractQuestionValue(record, 0, 0, text.size())), text);
}

TEST_F(VariableStoresTest, TheDriverIsCalledOnBehalfOfItsOwnVariableAndItsErrorsPassThrough) {
  driver.onExtract = [] {
    EXPECT_TRUE(engine::State().inHiiCall);
    EXPECT_EQ(engine::State().hiiCallContext.back().variable, 61);
    return Status::kDeviceError;
  };
  driver.onRoute = [] { return Status::kWriteProtected; };
  EXPECT_EQ(ExtractQuestionValue(Record(u"Data"), 61, 0, 1).status(), Status::kDeviceError);
  EXPECT_EQ(RouteQuestionValue(Record(u"Data"), Bytes{1}), Status::kWriteProtected);
  EXPECT_FALSE(engine::State().inHiiCall);
  EXPECT_THAT(engine::State().hiiCallContext, IsEmpty());

  VariableRecord undi = Record(u"UndiNVData");
  undi.guid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
  EXPECT_OK(RouteQuestionValue(undi, Bytes{1}));
}

TEST(ConfigStringsTest, AnAnswerOfAnyLengthGivesTheWidthAskedFor) {
  const auto parse = [](TextView digits) {
    return BytesOr(ParseConfigValue(Text{kHeader} + u"&OFFSET=0&WIDTH=2&VALUE=" + Text{digits}, 2));
  };
  EXPECT_THAT(parse(u""), ElementsAre(0, 0));
  EXPECT_THAT(parse(u"aB1&OFFSET=2"), ElementsAre(0xB1, 0x0A));
  EXPECT_THAT(parse(u"11223344"), ElementsAre(0x44, 0x33));

  for (const Text& incomplete : {Text{kHeader} + u"&VALUE=01", Text{kHeader} + u"&WIDTH=1&OFFSET=0&VALUE=01",
                                 Text{u"NAME=00&PATH=00&OFFSET=0&WIDTH=1&VALUE=01"}}) {
    EXPECT_EQ(ParseConfigValue(incomplete, 1).status(), Status::kNotFound);
  }
}

TEST(ConfigStringsTest, BlocksAreStoredAtTheirOffsetsOrNotAtAll) {
  Bytes variable(4, 0xEE);
  EXPECT_OK(ApplyConfigBlocks(u"OFFSET=2&WIDTH=2&VALUE=1&OFFSET=0&WIDTH=1&VALUE=7F", variable));
  EXPECT_THAT(variable, ElementsAre(0x7F, 0xEE, 1, 0));

  for (const TextView bad : {u"OFFSET=3&WIDTH=2&VALUE=0", u"OFFSET=10000000000000001&WIDTH=1&VALUE=0",
                             u"OFFSET=1&WIDTH=1", u"OFFSET=1&WIDTH=1&VALUE=0x"}) {
    EXPECT_EQ(ApplyConfigBlocks(u"OFFSET=0&WIDTH=1&VALUE=0&" + Text{bad}, variable), Status::kInvalidParameter);
    EXPECT_THAT(variable, ElementsAre(0x7F, 0xEE, 1, 0));
  }
}

}  // namespace
}  // namespace zorv::test
