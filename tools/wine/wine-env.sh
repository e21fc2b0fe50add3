# Sourced by the Wine scripts: one place for the prefix, the locale and the loader.
# Only x86_64 programs run here (no 32-bit emulation in the kernel).
WINE64=/usr/lib/wine/wine64
WINESERVER64=/usr/lib/wine/wineserver64
PC_CACHE="${PORTACD_CACHE:-${HOME:-/root}/.cache/portacd}"
export WINEPREFIX="${WINEPREFIX:-$PC_CACHE/wineprefix}"
# Tests that need a desktop of their own (foreground, focus, the real mouse)
# take one of three: the second and third are a prefix and display of their
# own beside the first, so such tests can run at once without seeing each other.
case "${PC_WINE_DESKTOP:-1}" in
  1) ;;
  [2-9])
    case "$WINEPREFIX" in *.desktop[2-9]) ;; *) export WINEPREFIX="$WINEPREFIX.desktop$PC_WINE_DESKTOP" ;; esac
    unset DISPLAY
    ;;
esac
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine asks Xlib for the Xft settings on every font it selects (each new
# device context, each control it paints). Xlib keeps the resource database
# only once it has found one; with none (Xvfb sets none and there is no
# ~/.Xdefaults) it looks for both files again on every call: about 8,000
# times (16,000 failed opens) in one start of the program. An empty database
# is read once.
export XENVIRONMENT="${XENVIRONMENT:-/dev/null}"
# Code page 932 only with the Japanese locale, set here and nowhere else.
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
unset WINEARCH WINESERVER WINELOADER

# A session writes its display here so that ctest run by hand finds it.
if [ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX.display" ]; then
  DISPLAY="$(cat "$WINEPREFIX.display")"
  export DISPLAY
fi

pc_wine_fonts() {
  ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
  local k='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
  local f m
  for f in Tahoma 'Tahoma Bold' System 'MS Sans Serif' 'Microsoft Sans Serif' 'MS Shell Dlg' 'MS Shell Dlg 2' \
           'MS UI Gothic' 'Meiryo UI' 'Yu Gothic UI'; do
    "$WINE64" reg add "$k\FontLink\SystemLink" /v "$f" /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f || return 1
  done
  for m in 'MS UI Gothic=IPAPGothic' 'MS Gothic=IPAGothic' 'MS PGothic=IPAPGothic' \
           'MS Mincho=IPAMincho' 'MS PMincho=IPAPMincho' \
           'ＭＳ ゴシック=IPAGothic' 'ＭＳ Ｐゴシック=IPAPGothic' \
           'ＭＳ 明朝=IPAMincho' 'ＭＳ Ｐ明朝=IPAPMincho'; do
    "$WINE64" reg add "$k\FontSubstitutes" /v "${m%%=*}" /d "${m#*=}" /f || return 1
  done
}

# Creates and configures the prefix once, under a lock, and lets it go quiet:
# a GUI process started right after wineboot stalls for ten seconds.
# A failed making (seen once under a heavy load, its output only in the log)
# says where it failed, and the prefix is made again from nothing once.
pc_wine_make_prefix() {
  {
    "$WINE64" wineboot --init &&
    "$WINE64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
    "$WINE64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f &&
    "$WINE64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
    pc_wine_fonts &&
    "$WINESERVER64" -w
  } 9>&- </dev/null >>"$WINEPREFIX.log" 2>&1
}
pc_wine_ensure_prefix() {
  [ -f "$WINEPREFIX/.portacd-ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.portacd-ready" ]; then
      local attempt rc
      for attempt in 1 2; do
        rc=0
        pc_wine_make_prefix || rc=$?
        [ "$rc" -eq 0 ] && break
        echo "wine: making the prefix $WINEPREFIX failed ($rc, attempt $attempt); its log ends:" >&2
        tail -n 15 "$WINEPREFIX.log" >&2 || true
        "$WINESERVER64" -k 2>/dev/null || true
        "$WINESERVER64" -w 2>/dev/null || true
        rm -rf "$WINEPREFIX"
        [ "$attempt" -lt 2 ] || exit "$rc"
      done
      touch "$WINEPREFIX/.portacd-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}
