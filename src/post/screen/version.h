// The board's version in the sign-on line.
#pragma once

#include "base/result.h"
#include "base/text.h"

namespace zorv::post {

// Fills the template with the board's major, minor and build number and the year.
Result<Text> FormatBiosVersionString(TextView pattern);

// Completes the version line in every language.
void FormatVersionStrings();

}  // namespace zorv::post
