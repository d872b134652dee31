# The build settings of the reference board. Each becomes a constant in a generated header, such as
# `settings::kVersion` in "settings/product.h", and can be overridden for one build: cmake -DZORV_VERSION=4802.
include(${CMAKE_SOURCE_DIR}/cmake/core/settings.cmake)

zorv_settings(product
  BRAND            text   "ZORV"           # The board's maker.
  MODEL            text   "KESTA K220M-V"  # As shown on screen.
  VERSION          text   "4801"           # Four decimal digits; a higher one is newer.
  DATE             text   "04/25/2019"     # MM/DD/YYYY.
  DEFAULT_LANGUAGE text   "en-US"          # Used when "PlatformLang" names no language that a text has.
)
