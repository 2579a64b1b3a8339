#pragma once

// The two texts loaders that send nothing: they fill their slots from the device and the built-in
// table, so they sit with the language code rather than with the request loaders.
namespace repositories::ServerConexion {

// Fills App::UserLanguage from the device: "es" for a Spanish system, else "en". No request.
class ServerDataUserLanguage {
 public:
  static void SetUserLanguage();
};

// Fills App::Languages from the built-in text table. No request; `cache` means nothing here.
class ServerDataLanguages {
 public:
  static void GetFromServer(bool cache);
  static void GetFromServerSync();
};

}  // namespace repositories::ServerConexion
