#!/usr/bin/env bash
# The test command's own test: its steps (tools/steps.sh) and its format check
# (tools/format-check.sh), run on a fixture of a few lines. A step whose first
# command fails, one whose middle command fails, a step with an unformatted
# source and one whose test fails each fail the run and are named as its first
# failure, while the step beside them still runs and passes; a failing test
# is printed while its step still runs, and so is a running step's progress;
# a run whose steps pass passes; and no process that a step left behind
# outlives the run, however it ends. Usage: test-steps.sh ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A checkout whose one source has a line that is not formatted.
sources=$work/sources
mkdir -p "$sources"
cp "$root/.clang-format" "$sources/"
printf 'int main()\n{\n    return   0;\n}\n' >"$sources/main.cpp"
git -C "$sources" init -q
git -C "$sources" add .

# Two CTest tests: the first fails; the second passes once the run has printed
# that failure, so the run's output shows the failure before the step ends.
tests=$work/tests
mkdir -p "$tests"
cat >"$tests/CTestTestfile.cmake" <<EOF
add_test(breaks sh -c "echo the broken output; exit 1")
add_test(waits sh -c "for i in \$(seq 600); do grep -q '^>>> the broken output' '$work/out.txt' && exit 0; sleep 0.1; done; exit 1")
EOF

# The run: the step of the case beside one that passes.
cat >"$work/run.sh" <<'EOF'
source "$ROOT/tools/steps.sh"
first_fails() { false; echo "went on after the first command"; }
middle_fails() { echo one; false; echo "went on after the middle command"; }
unformatted() { echo formatting; bash "$ROOT/tools/format-check.sh" "$SOURCES"; echo "went on after the check"; }
test_fails() { ctest --test-dir "$TESTS" --output-on-failure --no-tests=error; }
# Waits until the run says how far it is.
slow() { for i in $(seq 600); do grep -q '^\.\.\. .* the case running for' "$OUT" && return 0; sleep 0.1; done; return 1; }
leaves() { setsid sleep 600 </dev/null >/dev/null 2>&1 & echo $! >"$PIDS/left"; }
stops() { setsid sleep 600 </dev/null >/dev/null 2>&1 & echo $! >"$PIDS/stopped"; sleep 600; }
passes() { echo one; echo two; }
steps_dispatch "$@"
steps_begin "$LOGS"
run_step "the case" "$1" &
run_step "beside it" passes &
watch_steps "the case" "beside it"
steps_summary
EOF
export ROOT=$root SOURCES=$sources TESTS=$tests LOGS=$work/logs OUT=$work/out.txt PIDS=$work
run() {  # run CASE: the fixture's run of CASE; its output in $OUT, its status in $status
  status=0
  STEPS_BEAT=1 bash "$work/run.sh" "$1" >"$OUT" 2>&1 </dev/null || status=$?
}
has() { grep -qF -- "$1" "$OUT" || fail "$case: the output lacks \"$1\":"$'\n'"$(cat "$OUT")"; }
lacks() { ! grep -qF -- "$1" "$OUT" || fail "$case: the output has \"$1\":"$'\n'"$(cat "$OUT")"; }

for case in first_fails middle_fails unformatted test_fails; do
  run "$case"
  [ "$status" -eq 1 ] || fail "$case: the run ended with $status, not 1:"$'\n'"$(cat "$OUT")"
  has "FAILED: the case"
  has "FAILED first: the case, because:"
  has "---- beside it"
  lacks "FAILED: beside it"
  lacks "went on after"
  echo "ok: $case fails the run and is named"
done
run first_fails
has "the command \`false\` failed with status 1"
run unformatted
has "main.cpp:3:"
has "code should be clang-formatted"
run test_fails
has "breaks (Failed)"
# The failure was printed before the step's whole output.
[ "$(grep -n '^>>> the broken output' "$OUT" | head -n 1 | cut -d: -f1)" -lt \
  "$(grep -n '^==== the case' "$OUT" | cut -d: -f1)" ] || fail "the failing test was not printed while its step ran"
echo "ok: a failing test is printed while its step runs"

case=slow
run slow
[ "$status" -eq 0 ] || fail "a slow step that passes failed the run:"$'\n'"$(cat "$OUT")"
echo "ok: a step still running says so"
case=passes
run passes
[ "$status" -eq 0 ] || fail "steps that pass failed the run:"$'\n'"$(cat "$OUT")"
lacks "FAILED"
echo "ok: steps that pass pass the run"

# A process that a step leaves behind ends with the run; so do the steps'
# processes of a run that is stopped.
# (A zombie left for a parent that never reaps it counts as ended.)
gone() {
  local state
  state=$(ps -o stat= -p "$(cat "$PIDS/$1")" || true)
  [ -z "$state" ] || [ "${state:0:1}" = Z ]
}
case=leaves
run leaves
gone left || fail "a process that a step left behind outlived the run"
case=stops
STEPS_BEAT=1 bash "$work/run.sh" stops >"$OUT" 2>&1 </dev/null &
run=$!
for _ in $(seq 600); do [ -s "$PIDS/stopped" ] && break; sleep 0.1; done
[ -s "$PIDS/stopped" ] || fail "the step that is stopped never started"
kill -TERM $run
status=0
wait $run || status=$?
[ "$status" -eq 130 ] || fail "a stopped run ended with $status, not 130:"$'\n'"$(cat "$OUT")"
gone stopped || fail "a process of a stopped run outlived it"
has "stopped (signal): ending every process of the run"
echo "ok: no process outlives the run, stopped or not"
