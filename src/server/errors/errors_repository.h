#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/repository_base.h"

// The error-message table (App::ErrorList): one member per server code with "en" and "es",
// member "0" the fallback, plus a header and a footer nothing shows.
namespace repositories::ServerConexion {

class ErrorsRepository : public RepositoryBase<ErrorsRepository> {
 public:
  ErrorsRepository() = default;
  // The message of a code (decimal text; anything else reads as 0) in the user's language,
  // first letter upper-cased; the member "0" when the code or its language is missing.
  std::string GetError(std::string_view code);
  std::string GetError(std::int32_t code);

 protected:
  bool DependencesStatus() override;
  void ReloadViewDependeces() override;
};

// Fills App::ErrorList from the table built into the game; sends nothing.
class ServerDataErrors {
 public:
  static void GetFromServer(bool cache = false);
  static void GetFromServerSync() { GetFromServer(false); }
};

}  // namespace repositories::ServerConexion
