#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building and testing QelText. Idempotent:
# quiet and quick when everything is already there.
set -euo pipefail

packages=(
    cmake make g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 llvm lld
    wine wine32:i386 wine64 xvfb imagemagick python3 libstb-dev libcli11-dev
    fonts-liberation fonts-wqy-zenhei fonts-ipafont-gothic fonts-noto-cjk fonts-dejavu-core
    libutf8proc-dev unicode-data locales
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    need_update=1
fi
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
    echo "bootstrap: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q \
        "${missing[@]}" >/dev/null
fi

# Wine takes the ANSI code page from the language: ja_JP gives 932, zh_CN gives 936.
want_locales=(en_US.UTF-8 ja_JP.UTF-8 zh_CN.UTF-8)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
regen=0
for l in "${want_locales[@]}"; do
    key=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
    if ! grep -qx "$key" <<<"$have"; then
        if ! grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
        fi
        regen=1
    fi
done
if [ $regen -eq 1 ]; then
    echo "bootstrap: generating locales"
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
