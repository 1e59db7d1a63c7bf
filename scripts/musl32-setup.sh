#!/usr/bin/env bash
# Sets up a cross toolchain and a CPython for 32-bit x86 Linux with musl in the user's cache,
# and prints that directory. In it:
#   bin/cc, c++, ar, ranlib   the toolchain (cmake/musl32.cmake uses it)
#   bin/run PROGRAM ARGS...   runs a target program: directly if the kernel can, else under QEMU;
#                             MUSL32_EMULATE=1 forces QEMU (set it for this script too, which
#                             fetches QEMU only when it is needed)
#   bin/python                the target's CPython, with pytest
#   python/include            its headers
set -euo pipefail

scripts=$(dirname "$(realpath "$0")")
root=$(realpath -m "${ROTABUS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rotabus}/musl32")
work=$root/work
log=$root.log
loader=$root/lib/ld-musl-i386.so.1
qemu=$root/bin/qemu-i386
probe=$root/lib/probe
zig=ziglang==0.15.2
pytest=$(grep '^pytest==' "$scripts/../requirements-dev.txt")
version=3.13

# wrapper NAME: writes bin/NAME, a shell script whose body is on standard input.
wrapper() {
    { echo '#!/bin/sh' && cat; } >"$root/bin/$1"
    chmod +x "$root/bin/$1"
}

# Debian 13 has this CPython, and a QEMU that passes on the termios2 ioctls, which Debian 12's
# does not. apt keeps its state in $work, so the system's is left alone.
read_debian_index() {
    local mirror keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    # shellcheck disable=SC2016  # $(REPO_URI) is apt's syntax
    mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk -v suite="$(. /etc/os-release && echo "$VERSION_CODENAME")" \
            '$2 == suite && $3 == "main" && !found++ { print $1 }')
    [[ $mirror ]] || { echo "apt has no source for this Debian release's main component." && return 1; }
    printf "%s [signed-by=$keyring] %s trixie main\n" deb "$mirror" deb-src "$mirror" >sources.list
    mkdir -p lists/partial
    trixie_apt update --error-on=any
}

trixie_apt() {
    apt-get -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=- \
        -o Dir::State::Lists="$work/lists" -o Dir::State::status=/dev/null -o Dir::Cache="$work" \
        -o APT::Architectures="$(dpkg --print-architecture),i386" -o Acquire::Retries=3 "$@"
}

# fetch_program PACKAGE MEMBER DESTINATION: takes one executable out of a Debian 13 package.
fetch_program() {
    trixie_apt download "$1"
    dpkg-deb --fsys-tarfile "${1%:*}"_*.deb | tar -xO "$2" >program
    chmod +x program
    mv program "$3"
}

fetch_musl_and_python() {
    fetch_program musl:i386 ./usr/lib/i386-linux-musl/libc.so "$loader"
    trixie_apt source --download-only "python$version"
    mkdir cpython
    tar -xf python*.orig.tar.xz -C cpython --strip-components=1
}

fetch_qemu() {
    fetch_program qemu-user ./usr/bin/qemu-i386 "$qemu"
}

install_toolchain() {
    "$build_python" -m pip install --target "$root/zig" "$zig"
    local tool cache=$root/zig/cache
    local zig_command="exec env ZIG_GLOBAL_CACHE_DIR='$cache' ZIG_LOCAL_CACHE_DIR='$cache' '$root/zig/ziglang/zig'"
    # Left to itself, zig turns UBSan on in unoptimised builds. It builds its libc++ at the first
    # link; with -fPIC, programs and modules share one such build.
    local flags="-target x86-linux-musl -fPIC -fno-sanitize=undefined"
    for tool in cc c++; do
        wrapper $tool <<END
# zig takes --version-script=FILE after -Wl, but not after -Xlinker, which is what CMake writes.
prefix=
for argument; do
    shift
    case \$argument in
        -Xlinker) prefix=-Wl, ;;
        *) set -- "\$@" "\$prefix\$argument"; prefix= ;;
    esac
done
$zig_command $tool $flags "\$@"
END
    done
    for tool in ar ranlib; do
        wrapper $tool <<<"$zig_command $tool \"\$@\""
    done
    wrapper run <<END
if [ "\${MUSL32_EMULATE:-0}" = 0 ] && '$probe' 2>/dev/null; then
    exec "\$@"
fi
[ -x '$qemu' ] || { echo "QEMU is missing: run MUSL32_EMULATE=1 scripts/musl32-setup.sh" >&2; exit 127; }
exec '$qemu' "\$@"
END
    # A program that does nothing, to find out whether the kernel runs 32-bit code.
    echo 'int main(void) {}' >probe.c
    "$root/bin/cc" -O2 probe.c -o "$probe"
}

build_python() (
    cd cpython
    cat >Modules/Setup.local <<END
*disabled*
_codecs_cn _codecs_hk _codecs_iso2022 _codecs_jp _codecs_kr _codecs_tw _multibytecodec _decimal
END
    # pkg-config would offer this machine's libraries to the target. zig links musl statically
    # unless told otherwise, and a static interpreter could load no extension.
    ./configure --host=i686-linux-musl --build="$(./config.guess)" --prefix="$root/python" \
        --with-build-python="$build_python" --with-pkg-config=no --without-mimalloc \
        --disable-test-modules --disable-ipv6 MODULE_BUILDTYPE=static \
        CC="$root/bin/cc" AR="$root/bin/ar" READELF=true OPT="-O1 -g0 -Wno-date-time" \
        LDFLAGS="-dynamic -Wl,--dynamic-linker=$loader" \
        ac_cv_file__dev_ptmx=yes ac_cv_file__dev_ptc=no
    make -j"$(nproc)" python pybuilddir.txt
)

# By hand, since `make install` spends its time on byte code for every optimisation level.
install_python() {
    local prefix=$root/python
    local lib=$prefix/lib/python$version
    mkdir -p "$prefix"/{bin,include,lib}
    mv cpython/python "$prefix/bin"
    mv cpython/Include "$prefix/include/python$version"
    mv cpython/pyconfig.h "$prefix/include/python$version"
    rm -r cpython/Lib/{test,idlelib,tkinter,turtledemo,ensurepip}
    mv cpython/Lib "$lib"
    mv cpython/build/lib.*/_sysconfigdata_*.py "$lib"
    mkdir "$lib/lib-dynload"
    "$build_python" -m pip install --no-compile --target "$lib/site-packages" "$pytest"

    wrapper python <<<"exec '$root/bin/run' '$prefix/bin/python' -s \"\$@\""
    # A child must start through the wrapper too, or it would not get the emulator.
    echo "import sys; sys.executable = '$root/bin/python'" >"$lib/site-packages/executable.pth"
}

# steps FUNCTION...: runs them in an empty $work, with their output in the log.
steps() {
    local step
    rm -rf "$work"
    mkdir -p "$work"
    cd "$work"
    trap 'tail -n 20 "$log" >&3; echo "musl32: failed; the whole log is $log" >&3' EXIT
    for step in "$@"; do
        echo "musl32: ${step//_/ }" >&2
        "$step" >>"$log" 2>&1
    done
    trap - EXIT
    cd "$root"
    rm -rf "$work"
}

mkdir -p "$root"
exec 3>&2 9>"$root.lock"
flock 9
stamp=$({ cat "$0" && echo "$pytest $root"; } | sha256sum)
if [[ $(cat "$root/stamp" 2>/dev/null) != "$stamp" ]]; then
    "$scripts/need-packages.sh" make xz-utils debian-archive-keyring
    build_python=$("$scripts/find-python.sh" $version)
    rm -rf "$root/stamp" "$root" "$log"
    mkdir -p "$root"/{bin,lib}
    steps read_debian_index fetch_musl_and_python install_toolchain build_python install_python
    echo "$stamp" >"$root/stamp"
fi
if [[ ! -x $qemu ]] && ! "$root/bin/run" "$probe" 2>/dev/null; then
    steps read_debian_index fetch_qemu
fi
echo "$root"
