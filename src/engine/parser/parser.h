// Turns the IFR of one form set into pages, controls and variables.
#pragma once

#include <functional>

#include "base/result.h"
#include "engine/forms/database.h"

namespace zorv::engine {

struct SendFormRequest;

// A form set, and the circumstances in which it is parsed.
struct FormSetSource {
  efi::HiiHandle handle = nullptr;
  ByteSpan bytes;       // The FORMS package.
  FormPackage package;  // Keeps `bytes` alive for the controls.

  bool isStatic = false;  // The setup data knows it, so it has its place among the pages already.
  PageNumber dynamicParent = 0;
  const SendFormRequest* sendForm = nullptr;

  std::function<Text(efi::StringId)> getString = [](efi::StringId) { return Text{}; };
  std::function<void(TextView)> reportTableLimit = [](TextView) {};
};

// Adds the form set to `database`, whose page 0 must exist.
//   kUnsupported       not a FORMS package
//   kInvalidParameter  malformed
//   kAborted           not meant for setup, or the driver-health form set, which gets pages but is not listed
Status ParseFormSet(SetupDatabase& database, const FormSetSource& source);

}  // namespace zorv::engine
