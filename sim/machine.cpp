/*
 * Builds the UEFI service tables, powers the machine on at first use, and carries device contents
 * from one simulated boot to the next. Machine::Get makes the single machine, and PowerOn points
 * the system table at the service tables before it brings up the devices. InOwnBoot forks: the
 * child runs the boot and writes SaveDevices' bytes to a temporary file, and the parent reads them
 * back through LoadDevices. Both sides meet in storage_, where an entry belongs either to a device
 * that exists in this process or to saved bytes that wait for one.
 */
#include "sim/machine.h"

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "base/firmware.h"
#include "sim/console/display.h"
#include "sim/console/keyboard.h"
#include "sim/console/text_console.h"
#include "sim/core/collation.h"
#include "sim/core/configuration_tables.h"
#include "sim/core/events.h"
#include "sim/core/handles.h"
#include "sim/core/images.h"
#include "sim/core/pool.h"
#include "sim/core/processor.h"
#include "sim/core/random_numbers.h"
#include "sim/core/real_time_clock.h"
#include "sim/core/service.h"
#include "sim/core/status_log.h"
#include "sim/core/variable_store.h"
#include "sim/hii/config_routing.h"
#include "sim/hii/database.h"
#include "sim/hii/font.h"

namespace zorv::sim {
namespace {

Status EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  // A refused call returns before the write, so the caller's value stays as it was. An empty
  // buffer counts as an invalid parameter, not as a checksum of nothing.
  if (!data || size == 0 || !crc) return Status::kInvalidParameter;
  *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const uint8_t*>(data), size));
  return Status::kSuccess;
}

// No timer is armed and the arguments are ignored. The result is whatever Faults answers for this
// name.
Status EFIAPI SetWatchdogTimer(size_t, uint64_t, size_t, const char16_t*) {
  return The<Faults>().OnCall("SetWatchdogTimer");
}

void EFIAPI ResetSystem(efi::ResetType type, Status, size_t, const void*) { The<Processor>().Reset(type); }

// Designators have to follow the order in which the table declares its members. A member left out
// takes its default initialiser, or zero if it has none.
efi::BootServices MakeBootServices() {
  return {
      .RaiseTPL = SERVICE(Events, RaiseTPL),
      .RestoreTPL = SERVICE(Events, RestoreTPL),
      .AllocatePages = SERVICE(Pool, AllocatePages),
      .FreePages = SERVICE(Pool, FreePages),
      .AllocatePool = SERVICE(Pool, AllocatePool),
      .FreePool = SERVICE(Pool, FreePool),
      .CreateEvent = SERVICE(Events, CreateEvent),
      .SetTimer = SERVICE(Events, SetTimer),
      .WaitForEvent = SERVICE(Events, WaitForEvent),
      .SignalEvent = SERVICE(Events, SignalEvent),
      .CloseEvent = SERVICE(Events, CloseEvent),
      .CheckEvent = SERVICE(Events, CheckEvent),
      .InstallProtocolInterface = SERVICE(Handles, InstallProtocolInterface),
      .ReinstallProtocolInterface = SERVICE(Handles, ReinstallProtocolInterface),
      .UninstallProtocolInterface = SERVICE(Handles, UninstallProtocolInterface),
      .HandleProtocol = SERVICE(Handles, HandleProtocol),
      .RegisterProtocolNotify = SERVICE(Handles, RegisterProtocolNotify),
      .LocateHandle = SERVICE(Handles, LocateHandle),
      .LocateDevicePath = SERVICE(Handles, LocateDevicePath),
      .InstallConfigurationTable = SERVICE(ConfigurationTables, InstallConfigurationTable),
      .LoadImage = SERVICE(Images, LoadImage),
      .StartImage = SERVICE(Images, StartImage),
      .UnloadImage = SERVICE(Images, UnloadImage),
      .Stall = SERVICE(Events, Stall),
      .SetWatchdogTimer = SetWatchdogTimer,
      .ConnectController = SERVICE(Handles, ConnectController),
      .DisconnectController = SERVICE(Handles, DisconnectController),
      .OpenProtocol = SERVICE(Handles, OpenProtocol),
      .CloseProtocol = SERVICE(Handles, CloseProtocol),
      .OpenProtocolInformation = SERVICE(Handles, OpenProtocolInformation),
      .ProtocolsPerHandle = SERVICE(Handles, ProtocolsPerHandle),
      .LocateHandleBuffer = SERVICE(Handles, LocateHandleBuffer),
      .LocateProtocol = SERVICE(Handles, LocateProtocol),
      .InstallMultipleProtocolInterfaces = Handles::InstallMultipleProtocolInterfaces,
      .UninstallMultipleProtocolInterfaces = Handles::UninstallMultipleProtocolInterfaces,
      .CalculateCrc32 = CalculateCrc32,
      .CreateEventEx = SERVICE(Events, CreateEventEx),
  };
}

efi::RuntimeServices MakeRuntimeServices() {
  return {
      .GetTime = SERVICE(RealTimeClock, GetTime),
      .SetTime = SERVICE(RealTimeClock, SetTime),
      .GetWakeupTime = SERVICE(RealTimeClock, GetWakeupTime),
      .SetWakeupTime = SERVICE(RealTimeClock, SetWakeupTime),
      .GetVariable = SERVICE(VariableStore, GetVariable),
      .GetNextVariableName = SERVICE(VariableStore, GetNextVariableName),
      .SetVariable = SERVICE(VariableStore, SetVariable),
      .ResetSystem = ResetSystem,
  };
}

// After a fork, parent and child share one file offset, so the child's writes have left it at
// their end. Seeking to the end gives the size, and the rewind is what lets the parent read from
// the first byte. A short read trims the vector to what arrived.
std::vector<uint8_t> ReadFromStart(FILE* file) {
  std::fseek(file, 0, SEEK_END);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(file)));
  std::rewind(file);
  if (!bytes.empty()) bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  return bytes;
}

}  // namespace

void Fatal(std::string_view what) {
  // abort() need not flush stdio, so without this the output that led up to the failure could be
  // lost.
  std::fflush(stdout);
  // A string_view need not end in a zero byte, hence the explicit precision.
  std::fprintf(stderr, "simulator: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

Machine& Machine::Get() {
  static Machine* machine = nullptr;
  if (!machine) {
    // The pointer is set before PowerOn runs, so a device that calls The() while it is being made
    // gets this same machine instead of starting a second one. The machine is never deleted.
    machine = new Machine;
    machine->PowerOn();
  }
  return *machine;
}

void Machine::PowerOn() {
  boot_ = MakeBootServices();
  runtime_ = MakeRuntimeServices();
  // system_ holds only the addresses of the two tables. They are members of a machine that is
  // neither moved nor freed, so the addresses hold for the whole process.
  system_ = {.firmwareVendor = u"Simulator", .runtimeServices = &runtime_, .bootServices = &boot_};
  // There is no image handle yet, as AddResident supplies it on the next line. The second attach
  // passes the real one.
  AttachFirmware(nullptr, &system_);
  image_ = device<Images>().AddResident();
  AttachFirmware(image_, &system_);
  device<ConfigurationTables>().SetBootMode(efi::BootMode::kFullConfiguration);
  // Naming the device is enough to construct it; the reference returned is not needed.
  device<StatusLog>();
  InstallUnicodeCollation();
  InstallRandomNumbers();
  device<HiiDatabase>().Install();
  device<HiiFont>().Install();
  device<ConfigRouting>().Install();
}

void Machine::ConnectConsoles() {
  device<Display>().Connect();
  device<TextConsole>().Connect();
  device<Keyboard>().Connect();
}

bool Machine::InOwnBoot(const std::function<bool()>& boot) {
  const std::unique_ptr<FILE, int (*)(FILE*)> handOver{std::tmpfile(), std::fclose};
  // Output still buffered here would be copied into the child by fork and printed twice.
  std::fflush(nullptr);
  const pid_t child = handOver ? fork() : -1;
  if (child < 0) Fatal("cannot start a boot");
  if (child == 0) {
    const bool passed = boot();
    // Saving does not depend on `passed`: what a failed boot stored is kept too.
    const std::vector<uint8_t> saved = SaveDevices();
    if (!saved.empty()) std::fwrite(saved.data(), 1, saved.size(), handOver.get());
    // _exit skips the flushing of stdio, so without this call the saved bytes might never reach
    // the parent. It also skips exit handlers and static destructors, which the child has
    // inherited from the parent.
    std::fflush(nullptr);
    _exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int outcome = 0;
  waitpid(child, &outcome, 0);
  // LoadDevices stands first so that it runs whatever the outcome. A child that died before saving
  // leaves an empty file, which loads nothing and counts as success; the nonzero outcome then
  // makes the result false.
  return !IsError(LoadDevices(ReadFromStart(handOver.get()))) && outcome == 0;
}

void Machine::AddStorage(const std::string& name, Storage storage) {
  // The device is being made after a child has already saved contents under its name. They are
  // loaded before the assignment below, because the reader points into the entry that the
  // assignment replaces.
  if (const auto earlier = storage_.find(name); earlier != storage_.end()) {
    ByteReader in{earlier->second.fromEarlierBoot};
    storage.load(in);
  }
  storage_[name] = std::move(storage);
}

std::vector<uint8_t> Machine::SaveDevices() {
  ByteWriter out;
  for (const auto& [name, storage] : storage_) {
    // Without `save` the entry is only bytes waiting for a device that this process has not made.
    // Leaving it out loses nothing, since LoadDevices touches just the names it reads and the
    // parent keeps its copy.
    if (!storage.save) continue;
    ByteWriter contents;
    storage.save(contents);
    // A record is the name, a zero byte, the length in eight bytes, then the contents. A
    // three-letter name with 5 bytes of contents takes 3 + 1 + 8 + 5 = 17 bytes.
    out.Ascii(name).U8(0).U64(contents.size()).Bytes(contents.bytes());
  }
  return out.Take();
}

Status Machine::LoadDevices(ByteSpan saved) {
  for (ByteReader in{saved}; !in.atEnd();) {
    // An unknown name creates an entry without functions, which AddStorage finds later. A
    // malformed record ends the loop with an error, but the records before it have already been
    // loaded.
    Storage& storage = storage_[std::string{TRY(in.Asciiz())}];
    const ByteSpan contents = TRY(in.Bytes(TRY(in.U64())));
    if (storage.load) {
      ByteReader reader{contents};
      storage.load(reader);
    } else {
      // The bytes are copied because `saved` views a buffer that lives only for the duration of
      // the call.
      storage.fromEarlierBoot.assign(contents.begin(), contents.end());
    }
  }
  return Status::kSuccess;
}

}  // namespace zorv::sim

// Firmware frees nothing when it ends, so leaks are found by the simulator's own pool account instead.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:handle_sigill=1:handle_abort=1:detect_stack_use_after_return=0";
}

// The sanitizer runtime finds both hooks by their plain names, so they need C linkage.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
