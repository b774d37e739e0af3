#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are there.
set -euo pipefail

packages=(
    cmake ninja-build ccache g++ pkg-config mold
    clang libclang-rt-dev llvm lld
    qtbase5-dev libqt5sql5-sqlite libqt5opengl5-dev qttools5-dev qhelpgenerator-qt5
    zlib1g-dev libminizip-dev libutfcpp-dev
    sqlite3 iproute2 util-linux
    libavahi-client-dev libdbus-1-dev avahi-utils avahi-daemon dbus
    dbus-daemon pkexec unzip libsqlite3-dev libssl3 libssl-dev openssl squashfs-tools
    tftp-hpa tftpd-hpa
    fonts-liberation2 fontconfig poppler-utils
    xdg-utils xvfb xauth xdotool imagemagick libgl1-mesa-dri
    desktop-file-utils shared-mime-info libfile-mimeinfo-perl
    srecord
    python3
    libcap2-bin
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Installing must not start any service on this machine.
policy=/usr/sbin/policy-rc.d
had_policy=0
[ -e "$policy" ] && had_policy=1
if [ $had_policy -eq 0 ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
fi
cleanup() { [ $had_policy -eq 1 ] || $sudo rm -f "$policy"; }
trap cleanup EXIT

$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
