#pragma once

#include <memory>
#include <utility>

namespace engine::platform {

// The one current instance of a replaceable service. Tests and the game install their own;
// nullptr goes back to the default, made on first use. Constant-initialised, so a slot at
// namespace scope is ready before any other static asks for it.
template <class T>
class ServiceSlot {
 public:
  using Maker = std::shared_ptr<T> (*)();
  constexpr explicit ServiceSlot(Maker makeDefault) : makeDefault_(makeDefault) {}

  T& Get() {
    if (!current_) current_ = makeDefault_();
    return *current_;
  }
  void Set(std::shared_ptr<T> service) { current_ = std::move(service); }

 private:
  Maker makeDefault_;
  std::shared_ptr<T> current_;
};

// The usual default: a new D.
template <class T, class D>
std::shared_ptr<T> MakeService() {
  return std::make_shared<D>();
}

}  // namespace engine::platform
