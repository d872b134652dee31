// Asks at POST for the password of every locked drive, before anything tries to read it.
#pragma once

namespace zorv::post {

// Deals with the drives that are there, and with any that turn up later. As a body of the password hook it always
// answers that the setup password was not asked for.
bool RegisterHddSecurityNotify();

}  // namespace zorv::post
