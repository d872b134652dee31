# How code is compiled for the firmware.
include_guard()

add_library(firmware_flags INTERFACE)
target_compile_options(firmware_flags INTERFACE
  -O2 -gline-tables-only -fpie -fvisibility=hidden -ffunction-sections -fdata-sections
  -mno-red-zone             # Firmware interrupts run on our stack.
  -fno-omit-frame-pointer   # A crash report walks the frames.
  -fno-stack-protector -fno-asynchronous-unwind-tables -fno-math-errno -U_FORTIFY_SOURCE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-c++-static-destructors>)
