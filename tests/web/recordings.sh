#!/usr/bin/env bash
# A recording made by one build replays in the other to the same event log (desktop -> web and
# web -> desktop). The state checks may differ in float last digits (docs/replay-format.md), so
# the replays' exit code 3 ("left the recorded run") is accepted; the event logs must be equal.
#   tests/web/recordings.sh DESKTOP_GAME "WEB_GAME_COMMAND"
set -euo pipefail
desktop=$1
read -r -a web <<<"$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# name | arguments of the recorded run
# (the fights draw two random numbers per hit sound, whose order once followed the compiler's)
runs=("first-steps|--bot explorer --seconds 3 --seed 5" "fights|--bot explorer --seconds 20 --seed 3")
for run in "${runs[@]}"; do
  name=${run%%|*}
  read -r -a args <<<"${run#*|}"
  for way in desktop-to-web web-to-desktop; do
    if [ "$way" = desktop-to-web ]; then rec=("$desktop"); play=("${web[@]}"); else rec=("${web[@]}"); play=("$desktop"); fi
    d="$work/$name-$way"
    mkdir -p "$d"
    "${rec[@]}" --headless "${args[@]}" --data-dir "$d/data" --record "$d/run.rec" --event-log "$d/recorded.log" \
      >"$d/record.out" 2>&1 || { echo "recordings: $name ($way): the recording run failed"; cat "$d/record.out"; status=1; continue; }
    rc=0
    "${play[@]}" --headless --replay "$d/run.rec" --event-log "$d/replayed.log" >"$d/replay.out" 2>&1 || rc=$?
    if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then
      echo "recordings: $name ($way): the replay failed ($rc)"; cat "$d/replay.out"; status=1
    elif ! diff -u "$d/recorded.log" "$d/replayed.log" >"$d/diff"; then
      echo "recordings: $name ($way): the event logs differ:"; head -20 "$d/diff"; status=1
    else
      echo "recordings: $name ($way): the same event log ($(wc -l <"$d/recorded.log") lines)"
    fi
  done
done
exit "$status"
