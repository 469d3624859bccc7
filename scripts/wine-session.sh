# Sourced by the test and demo scripts: one Xvfb and one persistent wineserver for a whole
# run, with the build folder's own Wine prefix. qel_wine_start BUILD_DIR; qel_wine_stop.
# The prefix is 32-bit or 64-bit as the build folder says (its file wine-arch, written when
# CMake configures it); a 64-bit prefix runs 32-bit programs as well.

# Starts a virtual screen on a display number that is really free and exports DISPLAY.
# Xvfb picks the number itself (-displayfd): it takes the first one whose sockets it can
# bind, the abstract one included, so a server of another job that shares the abstract
# socket namespace but not /tmp is never joined. Fails when no server came up.
qel_xvfb_start() {
    local numfile n="" i
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${QEL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$numfile" >/dev/null 2>&1 &
    QEL_XVFB_PID=$!
    for i in $(seq 1 200); do
        n=$(head -n 1 "$numfile" 2>/dev/null)
        [ -n "$n" ] && break
        kill -0 "$QEL_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$numfile"
    if [ -z "$n" ]; then
        echo "Xvfb did not start: no virtual screen for the Windows programs" >&2
        unset QEL_XVFB_PID
        return 1
    fi
    export DISPLAY=":$n"
}

# Whether the virtual screen that qel_xvfb_start started is still up.
qel_xvfb_alive() {
    [ -z "${QEL_XVFB_PID:-}" ] || kill -0 "$QEL_XVFB_PID" 2>/dev/null
}

qel_wine_start() {
    local build
    build=$(cd "$1" && pwd)
    export WINEPREFIX="$build/wineprefix"
    export WINEARCH=win32
    if [ -f "$build/wine-arch" ]; then WINEARCH=$(cat "$build/wine-arch"); fi
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ -z "${QEL_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
        qel_xvfb_start || return 1
    fi
    if [ ! -f "$WINEPREFIX/.qel-ready" ]; then
        echo "Preparing the Wine prefix in $WINEPREFIX (first run only)..."
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        # Without a window manager Wine waits ~2 s whenever it hides a window; unmanaged
        # windows close at once.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.qel-ready"
    fi
    # One persistent server for the whole run, started with the display already set.
    wineserver -p </dev/null >/dev/null 2>&1
    # Start the prefix's own services now, detached from our output: started later by a
    # test, they would inherit its output pipe and keep ctest waiting for their end.
    wineboot </dev/null >/dev/null 2>&1
}

qel_wine_stop() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -n "${QEL_XVFB_PID:-}" ]; then
        kill "$QEL_XVFB_PID" >/dev/null 2>&1 || true
        wait "$QEL_XVFB_PID" 2>/dev/null || true
        unset QEL_XVFB_PID
    fi
}
