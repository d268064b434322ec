#!/bin/sh
# No window waits for slow work in an event loop of its own, nor in a loop of processEvents:
# such work runs as a job (platform/jobs/background_job.h) and finishes with a call on the
# window's thread. The modal dialogs Qt runs itself are no source of ours. One wait stands in
# for such a dialog: the web engine asks a page's alert, confirm and prompt as calls that must
# return the answer, so the panel that asks inside the page's tab waits where Qt's own message
# box would (platform/web/script_dialog_panel.cpp). Tests and benchmarks may wait as they like.
#   no_nested_event_loops.sh SOURCE-FOLDER
set -eu
root="${1:?usage: no_nested_event_loops.sh SOURCE-FOLDER}"
found="$(find "$root" \( -path "$root/tests" -o -path "$root/bench" -o -path "$root/build*" \
           -o -path "$root/.git" \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
         grep -v "^$root/platform/web/script_dialog_panel\.\(cpp\|h\)$" |
         sort | xargs grep -nHE 'QEventLoop|processEvents' || true)"
if [ -n "$found" ]; then
  echo "Production sources wait in a nested event loop:" >&2
  echo "$found" >&2
  exit 1
fi
count="$(find "$root" \( -path "$root/tests" -o -path "$root/bench" -o -path "$root/build*" \
           -o -path "$root/.git" \) -prune -o -type f -name '*.cpp' -print | wc -l)"
# An empty or wrong folder would pass without reading anything.
[ "$count" -gt 0 ] || { echo "No sources found under $root" >&2; exit 1; }
echo "$count source files read; none nests an event loop."
