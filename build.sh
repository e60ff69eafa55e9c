#!/usr/bin/env bash
# Installs what is missing, builds, and then runs Scribora or its tests.
#   ./build.sh run [FILE...]   start Scribora (files are opened as documents)
#   ./build.sh test            run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libbz2-dev nettle-dev libfontconfig-dev
          libhunspell-dev hunspell-en-us libcurl4-openssl-dev bzip2
          fonts-dejavu-core fonts-liberation python3-aiosmtpd xvfb xauth
          breeze-icon-theme libqt6svg6 xdg-utils
          libpcre2-dev qtkeychain-qt6-dev)
# What only the tests use: `gio launch` and desktop-file-validate check the
# desktop shortcuts; xdotool and imagemagick drive and photograph the
# program under Xvfb; poppler-utils reads the PDFs the printing tests make;
# python3-cryptography is the reference the selection cipher is checked
# against; cups-daemon and cups-client run the print test's own scheduler;
# tidy checks the pages the HTML export writes; xclip owns the clipboard in
# the clipboard capture test; gnome-keyring and dbus hold the mail password
# test's private keyring and openssl makes the certificates of the mail
# tests' TLS server.
test_packages=(libglib2.0-bin desktop-file-utils xdotool xclip imagemagick
               poppler-utils python3-cryptography locales time
               cups-daemon cups-client tidy gnome-keyring dbus openssl)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -o DPkg::Lock::Timeout=120
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "${missing[@]}"
}

build() {
  local launcher=()
  # ccache, when installed, makes rebuilds of an unchanged tree nearly free.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build build
}

cmd="${1:-run}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build
    exec ./build/app/scribora "$@"
    ;;
  test)
    packages+=("${test_packages[@]}")
    install_missing
    build
    cd build && ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run [FILE...] | test" >&2
    exit 2
    ;;
esac
