// The Unicode Collation 2 protocol, for English.
#pragma once

namespace zorv::sim {

void InstallUnicodeCollation();

}  // namespace zorv::sim
