/*
 * Builds numbered element names by appending the number, unchecked, to a fixed prefix: 3 gives
 * "Shooter3".
 */
#include "app_core/configs/prefabs.h"

namespace configs {

std::string Prefabs::ScrollTables::RowColourFor(int row) {
  return std::string(RowColourName) + std::to_string(row);
}

std::string Prefabs::Tactics::Shooter::NameFor(int number) {
  return std::string(Name) + std::to_string(number);
}

}  // namespace configs
