// Gives the board its chance to tell the user something before the POST wait, such as that the CMOS was cleared.
#pragma once

namespace zorv::post {

// The answer may be to enter setup, which then overrules any boot request.
void ShowPostNotice();

}  // namespace zorv::post
