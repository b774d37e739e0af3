#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and starts the installed application from there.
# Usage: unshare --net --mount scripts/in-netns.sh scripts/check-install.sh <build folder>
# Checks that every library the installed programs load is found (in <prefix>/lib, through their
# relative run path, which names no folder outside the install), that the desktop entry and
# icon are there, that the entry is valid (desktop-file-validate) and opens a file, that a ".teskp" file is of the project type the
# install declares and the entry is its default application (xdg-mime, with the prefix's data
# folder as the only one besides /usr/share), and that bin/Tesk -MultiInstance runs offscreen
# for 3 s and ends with status 0 on SIGTERM. Its settings and folders are private ones in the
# temporary prefix.
set -euo pipefail
build=${1:?usage: $0 <build folder>}
if [ "${TESK_TEST_NETNS:-}" != 1 ]; then
    echo "check-install.sh: the application scans the network: run it in scripts/in-netns.sh" >&2
    exit 2
fi

prefix=$(mktemp -d /tmp/tesk-install.XXXXXX)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$prefix"
}
trap cleanup EXIT
fail() {
    echo "check-install.sh: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix/usr" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log" >&2; fail "cmake --install failed"; }
for program in bin/Tesk bin/TovanUpdate bin/helpViewer Plugins/Interface/*.so Libraries/*.so lib/*.so; do
    # shellcheck disable=SC2086
    for file in "$prefix/usr/"$program; do
        [ -x "$file" ] || [ -f "$file" ] || fail "$program is not installed"
        missing=$(ldd "$file" | grep 'not found' || true)
        [ -z "$missing" ] || fail "${file#"$prefix/usr/"} does not find: $missing"
    done
done
# Each program and library finds this install's libraries relative to itself, whatever the
# prefix: its run path names no folder outside the install (the configured prefix's lib among
# them, where another install may be).
for file in "$prefix"/usr/bin/* "$prefix"/usr/lib/*.so* "$prefix"/usr/Plugins/Interface/*.so \
    "$prefix"/usr/Libraries/*.so; do
    [ -f "$file" ] && head -c 4 "$file" | grep -q ELF || continue
    runpath=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    IFS=: read -ra entries <<<"$runpath"
    for dir in "${entries[@]}"; do
        case "$dir" in
        '$ORIGIN' | '$ORIGIN/'*) ;;
        *) fail "${file#"$prefix/usr/"} has $dir in its run path ($runpath), outside the install" ;;
        esac
    done
done
for program in Tesk TovanUpdate helpViewer; do
    runpath=$(readelf -d "$prefix/usr/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
    [ "$runpath" = '$ORIGIN/../lib' ] || fail "bin/$program's run path is '$runpath', not \$ORIGIN/../lib"
done

entry=$prefix/usr/share/applications/quorvel-tesk.desktop
[ -f "$entry" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/usr/bin/Tesk %f" "$entry" || fail "the desktop entry does not start bin/Tesk with a file"
[ -f "$prefix/usr/share/icons/hicolor/scalable/apps/quorvel-tesk.svg" ] || fail "no icon"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (package desktop-file-utils)"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"

home=$prefix/home
mkdir -p "$home"

# The project type: a file manager that reads the prefix's data folder opens a project with
# the application.
project_type=application/x-quorvel-tesk-project
grep -qx "MimeType=$project_type;" "$entry" || fail "the desktop entry declares no project type"
[ -f "$prefix/usr/share/mime/packages/quorvel-tesk-project.xml" ] || fail "no project type installed"
desktop_env() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CONFIG_DIRS=/nonexistent \
        XDG_DATA_HOME="$home/data" XDG_DATA_DIRS="$prefix/usr/share:/usr/share" "$@"
}
desktop_env update-mime-database "$prefix/usr/share/mime" || fail "update-mime-database refuses the project type"
desktop_env update-desktop-database "$prefix/usr/share/applications" || fail "update-desktop-database failed"
sqlite3 "$home/Show.teskp" 'CREATE TABLE t (a);' || fail "no SQLite file for the type check"
type=$(desktop_env xdg-mime query filetype "$home/Show.teskp") || fail "xdg-mime query filetype failed"
[ "$type" = "$project_type" ] || fail "a .teskp file is of type '$type', not $project_type"
default=$(desktop_env xdg-mime query default "$project_type") || fail "xdg-mime query default failed"
[ "$default" = quorvel-tesk.desktop ] || fail "the project type opens with '$default', not quorvel-tesk.desktop"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen \
    "$prefix/usr/bin/Tesk" -MultiInstance >"$prefix/tesk.log" 2>&1 &
pid=$!
# Running for 3 s (an early end is a failure), then SIGTERM and at most 30 s to end.
for _ in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=""
    cat "$prefix/tesk.log" >&2
    fail "the installed application ended by itself within 3 s (status $status)"
fi
kill -TERM "$pid"
for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { cat "$prefix/tesk.log" >&2; fail "no end within 30 s of SIGTERM"; }
status=0
wait "$pid" || status=$?
pid=""
if [ "$status" -ne 0 ]; then
    cat "$prefix/tesk.log" >&2
    fail "the installed application ended with status $status on SIGTERM"
fi
echo "check-install.sh: installed into a temporary prefix; bin/Tesk started and ended on SIGTERM with 0"
