#!/usr/bin/env bash
# Two running instances under an X server: the mouse drags a text out of the first one's
# window onto the second one's, and each must have heard its phases in order (the first:
# dragbeg, drag..., dragend; the second: dragbeg, drag..., drop, from source 0, the text
# unchanged). With "list", each instance shows a list view and a row goes from the first's
# onto the second's: the first owner hears begindrag, the second drag... then drop, carrying
# the dragged row whole. Runs itself under xvfb-run unless DD_DISPLAY names a display to use.
# Exits 77 (skipped) where Xvfb or xdotool is missing.
# Usage: drag_between_instances.sh <dd_peer> [list]
set -u
peer=$1
mode=${2:-}
command -v xdotool >/dev/null || exit 77
if [ -z "${DD_UNDER_X:-}" ]; then
  if [ -n "${DD_DISPLAY:-}" ]; then
    DISPLAY=$DD_DISPLAY DD_UNDER_X=1 exec "$0" "$@"
  fi
  command -v xvfb-run >/dev/null || exit 77
  DD_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

dir=$(mktemp -d)
pa=; pb=
cleanup() {
  [ -n "$pa" ] && kill "$pa" 2>/dev/null
  [ -n "$pb" ] && kill "$pb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 HOME="$dir/home" MDR_SETTINGS_DIR="$dir/settings"
mkdir -p "$HOME" "$MDR_SETTINGS_DIR"

"$peer" ddA 0 0 "$dir/a.log" $mode 2>"$dir/a.err" & pa=$!
"$peer" ddB 400 0 "$dir/b.log" $mode 2>"$dir/b.err" & pb=$!
for _ in $(seq 100); do
  if grep -qs ready "$dir/a.log" && grep -qs ready "$dir/b.log" &&
     xdotool search --name '^ddA$' >/dev/null 2>&1 && xdotool search --name '^ddB$' >/dev/null 2>&1; then
    break
  fi
  sleep 0.2
done
sleep 1

# From the middle of the first window's target, across the gap between the windows, into
# the middle of the second one's, and let go there.
xdotool mousemove 150 100 mousedown 1
for x in 160 180 200 240 280 300 320 350 380 410 440 480 520 550; do
  xdotool mousemove "$x" 100
  sleep 0.15
done
sleep 0.5
xdotool mouseup 1
sleep 1.5

phases() { grep -v '^ready' "$1" | awk '{print $1}' | tr '\n' ' '; }
a_phases=$(phases "$dir/a.log")
b_phases=$(phases "$dir/b.log")
status=0
if [ "$mode" = list ]; then
  # The first list may hear its own row pass over it before the row leaves.
  if ! [[ "$a_phases" =~ ^begindrag\ (drag\ )*$ ]]; then
    echo "first list heard: $a_phases"; status=1
  fi
  if ! [[ "$b_phases" =~ ^(drag\ )+drop\ $ ]]; then
    echo "second list heard: $b_phases"; status=1
  fi
  dragged=$(awk '/^begindrag/ {sub("id=", "", $2); print $2}' "$dir/a.log")
  if [ -z "$dragged" ] || grep -v '^ready' "$dir/b.log" | grep -qv "source=0 row=$dragged:same\$"; then
    echo "second list: a message from another source or another row (dragged: ${dragged:-none})"; status=1
  fi
  if grep '^drop' "$dir/b.log" | grep -q 'id=65535 '; then
    echo "second list: the drop found no row under the mouse"; status=1
  fi
else
  if ! [[ "$a_phases" =~ ^dragbeg\ (drag\ )+dragend\ $ ]]; then
    echo "first instance heard: $a_phases"; status=1
  fi
  if ! [[ "$b_phases" =~ ^dragbeg\ (drag\ )+drop\ $ ]]; then
    echo "second instance heard: $b_phases"; status=1
  fi
  if grep -v '^ready' "$dir/a.log" | grep -qv 'source=self .*text=same'; then
    echo "first instance: a message from another source or with another text"; status=1
  fi
  if grep -v '^ready' "$dir/b.log" | grep -qv 'target=self source=0 .*text=same'; then
    echo "second instance: the source was not 0 or the text changed"; status=1
  fi
  if ! grep -q '^drop .*point=1[0-9][0-9],' "$dir/b.log"; then
    echo "second instance: the drop is not where the mouse let go"; status=1
  fi
fi
if [ $status -ne 0 ]; then
  echo "--- first instance"; cat "$dir/a.log" "$dir/a.err"
  echo "--- second instance"; cat "$dir/b.log" "$dir/b.err"
else
  echo "first: $a_phases"
  echo "second: $b_phases"
fi
exit $status
