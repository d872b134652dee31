// Our Form Browser 2 protocol, through which other drivers show their forms in the graphical setup.
#pragma once

#include "uefi/hii_form_browser.h"

namespace zorv::driver {

efi::FormBrowser2Protocol& FormBrowserInterface();

// Installs it on `handle`, in place of the browser that another driver may have installed.
Status InstallFormBrowser(Handle handle);

}  // namespace zorv::driver
