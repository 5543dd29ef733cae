#pragma once
// ADataManager: the typed access layer over the device store, base of the progress store
// (DataManager) and of the publisher's settings store (OVDataManager).
// - Every operation maps its key with GetKey: prefix + key + version. Both stores use prefix "" and
//   version 1, so "LEVEL" is stored as "LEVEL1". Stored key texts are a file format.
// - Encodings: int as int, float as float, string as string; bool as the int 1 (true) or 0 (false),
//   read as true only when the stored int is exactly 1; objects as JSON text (publisher layer only).
// - A missing key yields the caller's default; a key of another type yields the default with one
//   warning (see KeyValueStore). Every set is written through at once.
// The store is the world's DeviceStorage module (memory until the app opens the data folder); keys
// stored without the suffix ("raw" keys) are read and written on store() directly.
#include <exception>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/OVBehaviour.h"

namespace fs {

class KeyValueStore;

class ADataManager : public OVBehaviour {
 public:
  // ---- keys
  // prefix + key + decimal version ("LEVEL" -> "LEVEL1").
  std::string GetKey(std::string_view key) const;
  static std::string ComposeKey(std::string_view prefix, std::string_view key, int version);
  const std::string& prefix() const { return _prefix; }
  int version() const { return _version; }

  // ---- the store
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Wipes the whole store (every key, raw ones too), and only when forceDeletion is true.
  void DeleteAll(bool forceDeletion);
  // Checkpoints and syncs the store to disk now.
  void ForceSave();
  // The device store itself, for raw keys.
  KeyValueStore& store() const;

  // ---- typed values
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  void SetBool(std::string_view key, bool value);
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  // Objects as JSON text (to_json / from_json of T). Text that is not JSON, or not a T, yields the
  // default with one warning. Include <nlohmann/json.hpp> where these are called.
  template <class T, class Json = nlohmann::json>
  T GetObject(std::string_view key, T defaultValue) const;
  template <class T, class Json = nlohmann::json>
  void SetObject(std::string_view key, const T& value);

 protected:
  int _version = 1;     // appended to every key
  std::string _prefix;  // put before every key

 private:
  // "<class>: the object under \"<stored key>\" <what>".
  void WarnObject(std::string_view key, std::string_view what) const;
};

template <class T, class Json>
T ADataManager::GetObject(std::string_view key, T defaultValue) const {
  if (!HasKey(key)) return defaultValue;
  Json json = Json::parse(GetString(key), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    WarnObject(key, "is not JSON; using the default");
    return defaultValue;
  }
  try {
    return json.template get<T>();
  } catch (const std::exception& e) {
    WarnObject(key, std::string("does not fit (") + e.what() + "); using the default");
    return defaultValue;
  }
}

template <class T, class Json>
void ADataManager::SetObject(std::string_view key, const T& value) {
  try {
    // Bad UTF-8 in a text becomes U+FFFD instead of an exception.
    SetString(key, Json(value).dump(-1, ' ', false, Json::error_handler_t::replace));
  } catch (const std::exception& e) {
    WarnObject(key, std::string("cannot be written (") + e.what() + ")");
  }
}

}  // namespace fs
