#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the run need.
# Idempotent: does nothing when all are present; runs apt-get update once otherwise.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ca-certificates python3
  clang clang-14 clang-format-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev
  libexpat1-dev
  libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libpcre2-dev
  fonts-dejavu-core fonts-fork-awesome
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -q
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
