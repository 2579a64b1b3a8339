#pragma once

#include <optional>
#include <type_traits>

// Type checks shared by the object texts and the null checks.
namespace core::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace core::detail
