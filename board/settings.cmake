# The build settings of the reference board. Each becomes a constant in a generated header, such as
# `settings::kVersion` in "settings/product.h", and can be overridden for one build: cmake -DZORV_VERSION=4802.
include(${CMAKE_SOURCE_DIR}/cmake/core/settings.cmake)

zorv_settings(product
  BRAND            text   "ZORV"           # The board's maker.
  MODEL            text   "KESTA K220M-V"  # As shown on screen.
  VERSION          linked "4801"           # Four decimal digits; a higher one is newer.
  DATE             text   "04/25/2019"     # MM/DD/YYYY.
  DEFAULT_LANGUAGE text   "en-US"          # Used when "PlatformLang" names no language that a text has.
)

# The key that updates must be signed with: the path of an RSA-2048 public key in PEM form; `build`, for a pair that is
# made in build/keys/; or `none`, which lets any local file pass and no download.
set(ZORV_UPDATE_TRUSTED_KEY build CACHE STRING "The public key that updates must be signed with")
# With a key of your own: its private half, if the build is to sign board.CAP.
set(ZORV_UPDATE_SIGNING_KEY "" CACHE FILEPATH "The private key that signs board.CAP")

zorv_settings(update
  # Eleven characters. Typed blind with Enter, it unlocks the keyboard after a failed write. The firmware keeps only its
  # one-way form.
  CONSOLE_LOCK_PASSWORD oneway "ZorvUpdate!"
)

zorv_settings(post
  HIDE_HIDDEN_OPTIONS flag   OFF                   # Keeps boot options with the hidden attribute out of setup.
  # Each board makes a salt of its own for its passwords; this one is of those stored before it did, which still open
  # the board. Changing it, or the rounds, makes such stored passwords useless.
  PASSWORD_SALT       text   "ZORV Setup password"
  PASSWORD_ROUNDS     number 10000
  # SHA-256 digests of Secure Boot keys that are only for testing, which setup points out: the emulator's "snakeoil"
  # certificate, whose private key is public, and the text "DO NOT TRUST - ZORV test key".
  FIRST_TEST_KEY      text   "282e8130b7070f107aaecc25d3992ca4440270860b09088792a5075fab0d13f8"
  SECOND_TEST_KEY     text   "930eb136d1ea38c4ad376c5f37811c260cf0fc69e2f59aef5531b11ec82f1304"
)

# The reference board asks its test host, so that nothing it sends is addressed to the outside. A product drops this.
set(ZORV_PUBLIC_DNS_SERVER 192.0.2.53 CACHE STRING "The DNS server to ask when no other is known")

zorv_settings(network
  UPDATE_SERVER           text   "update.zorv.example"
  SECONDARY_UPDATE_SERVER text   "factory.zorv.example" # Chosen by the variable "FTMActiveFlag".
  INDEX_MODEL             text   "KESTA-K220M-V"        # The board's name in the path of its update index.
  PUBLIC_DNS_SERVER       text   "8.8.8.8"              # Asked after DHCP, and when another server stays silent.
  HTTP_IDLE_SECONDS       number 30                     # How long the server may say nothing.
  HTTP_RESPONSE_SECONDS   number 1800                   # How long one response may take in all.
  HTTP_SLOWEST_BYTES      number 1024                   # A response that brings less in each span of
  HTTP_SLOWEST_SECONDS    number 30                     # this many seconds is given up.
  LARGEST_DOWNLOAD_MIB    number 64                     # Of a response, and of the image in an archive.
  PPP_SESSION_SECONDS     number 30                     # For LCP, the login and IPCP together.
)
