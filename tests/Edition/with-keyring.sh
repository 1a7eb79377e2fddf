#!/bin/sh
# Runs a test program inside a D-Bus session of its own with an unlocked
# GNOME Keyring as the Secret Service, its keyring files in a temporary home
# that is removed afterwards. The keyring's password is a test value.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
exec dbus-run-session -- sh -c '
  printf "%s" "keyring-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.ListNames 2>/dev/null | grep -q org.freedesktop.secrets && break
    sleep 0.1
  done
  exec "$@"' sh "$@"
