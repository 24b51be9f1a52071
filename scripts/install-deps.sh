#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking Brindle need.
# Quick when everything is present: apt-get update runs only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libsodium-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  pwgen xkcdpass python3 openssl
  xvfb xauth xdotool xclip x11-utils weston wl-clipboard qt6-wayland sway
  libwayland-dev libwayland-bin
  libqrencode-dev zbar-tools
  gettext
  dpkg-dev desktop-file-utils appstream
  clang libclang-rt-14-dev clang-format ent time
  lintian openbox imagemagick qt6-translations-l10n fonts-dejavu-core
  at-spi2-core dbus python3-pyatspi
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]}; run this script as root" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y --no-install-recommends "${missing[@]}"
