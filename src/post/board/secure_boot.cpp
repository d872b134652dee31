#include "post/board/secure_boot.h"

#include <array>

#include "base/format.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "engine/hii/variable_stores.h"
#include "engine/state.h"
#include "post/board/signature_lists.h"
#include "settings/post.h"
#include "uefi/hash.h"

namespace zorv::post {
namespace {

using efi::kGlobalVariableGuid;
using efi::kImageSecurityDatabaseGuid;

constexpr VariableName kKeySourcesVariable{u"SecureVarPresent", engine::kMainFormSetGuid};

constexpr VariableName kKeyVariables[] = {
    {u"dbx", kImageSecurityDatabaseGuid}, {u"dbt", kImageSecurityDatabaseGuid}, {u"dbr", kImageSecurityDatabaseGuid},
    {u"db", kImageSecurityDatabaseGuid},  {u"KEK", kGlobalVariableGuid},        {u"PK", kGlobalVariableGuid},
};

// The variable store changes these itself when the keys change.
constexpr VariableName kStateVariables[] = {
    kKeySourcesVariable,
    {u"SetupMode", kGlobalVariableGuid},
    {u"SecureBoot", kGlobalVariableGuid},
    {u"VendorKeys", kGlobalVariableGuid},
    {u"AuditMode", kGlobalVariableGuid},
    {u"DeployedMode", kGlobalVariableGuid},
    {u"DeploymentModeNv", "97E8965F-C761-4F48-B6E4-9FFA9CB2A2D6"_guid},
    {u"VendorKeysNv", "550E42E1-B6FA-4E99-BBD9-1A901F001D7A"_guid},
};

Result<std::string> Sha256Hex(ByteSpan data) {
  auto* hash = LocateProtocol<efi::HashProtocol>();
  if (!hash) return Status::kNotFound;
  efi::Sha256Digest digest{};
  efi::Sha256Digest* out = &digest;
  TRY(hash->Hash(hash, &efi::kSha256Algorithm, false, data.data(), data.size(), &out));
  Text hex;
  for (const uint8_t byte : *out) hex += Format(u"%02x", byte);
  return Narrow(hex);
}

bool HoldsTestKey(const SignatureList& list) {
  if (list.header.type != efi::kCertRsa2048 && list.header.type != efi::kCertX509) return false;
  if (list.FirstSignature().empty()) return false;
  const Result<std::string> digest = Sha256Hex(list.FirstSignature());
  return digest && (*digest == settings::kFirstTestKey || *digest == settings::kSecondTestKey);
}

Result<KeySource> FindKeySource(const VariableName& variable) {
  const Result<Buffer> keys = GetVariableAlloc(variable);
  if (!keys) return KeySource::kAbsent;
  const Buffer factory =
      GetVariableAlloc({Format(u"%sDefault", variable.name).c_str(), kGlobalVariableGuid}).valueOr({});

  KeySource source = KeySource::kCustom;
  for (const SignatureList& list : TRY(ParseSignatureLists(*keys))) {
    if (HoldsTestKey(list)) return KeySource::kTestKey;
    if (!factory.empty() && SameBytes(Clip(keys->span(), list.offset, factory.size()), factory)) {
      source = keys->size() > factory.size() ? KeySource::kFactoryAndCustom : KeySource::kFactory;
    }
  }
  return source;
}

}  // namespace

Status UpdateSecureVarPresent() {
  std::array<KeySource, std::size(kKeyVariables)> sources{};
  for (size_t i = 0; i < sources.size(); ++i) sources[i] = TRY(FindKeySource(kKeyVariables[i]));
  TRY(SetVariable(kKeySourcesVariable, efi::kVariableBootService, BytesOf(sources)));

  // The form browser takes data only from a driver's callback.
  const ScopedValue asDriver{engine::State().driverCallbackActive, true};
  for (const VariableName& variable : kStateVariables) {
    const Result<Buffer> value = GetVariableAlloc(variable);
    if (value) IgnoreError(engine::AccessBrowserData(*value, variable.vendor, variable.name));
  }
  return Status::kSuccess;
}

}  // namespace zorv::post
