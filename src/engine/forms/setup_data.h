// The setup data: the board's own form sets, parsed at build time, and the engine's fixed variables. It travels as a
// blob in a section of the driver's firmware-volume file.
#pragma once

#include <span>
#include <vector>

#include "base/result.h"
#include "engine/forms/records.h"

namespace zorv::engine {

inline constexpr Guid kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

// The engine's strings for the three sign-on lines.
struct ScreenStringsRecord {
  efi::StringId title = 0;
  efi::StringId version = 0;
  efi::StringId thirdLine = 0;
};

// A control that is not yet tied to an installed form package. Offsets count from the package's start; 0 is none.
struct StaticControl {
  ControlRecord record;
  uint32_t questionOffset = 0;
  uint32_t conditionOffset = 0;
};

struct StaticPage {
  PageRecord record;  // Without controls.
  std::vector<StaticControl> controls;
};

struct SetupData {
  Guid formSetGuid{};  // Of the main page.
  ScreenStringsRecord screenStrings;
  std::vector<StaticPage> pages;  // The main page is first.
  std::vector<VariableRecord> variables;
  std::vector<GuidRecord> guids;          // The main page's is first.
  std::vector<uint32_t> expectedLengths;  // Of the form packages of guids[1], guids[2], ...
  std::vector<SpecialControlRecord> specialControls;
};

// kVolumeCorrupted when anything lies outside the blob.
Result<SetupData> ParseSetupData(ByteSpan blob);
std::vector<uint8_t> WriteSetupData(const SetupData& data);
// A variable table as the blob has it, which is also how other firmware modules expect it.
std::vector<uint8_t> WriteVariableTable(std::span<const VariableRecord> variables);

// For the build: parses FORMS packages into `seed`, which brings the main page's GUID, the fixed variables and the
// special controls. Needs no firmware. Name/value stores cannot be built in: kUnsupported.
Result<SetupData> BuildSetupData(SetupData seed, std::span<const ByteSpan> packages);

// Reads the blob from the image's own file.
Result<SetupData> LoadSetupData(Handle image);

}  // namespace zorv::engine
