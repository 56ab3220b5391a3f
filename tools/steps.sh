#!/usr/bin/env bash
# The test command's steps, sourced by tools/test.sh (and by its own test,
# tests/tools/test-steps.sh). A step is a shell function of the sourcing
# script, run by run_step as a process of its own: the script is started again
# with --step FUNCTION, and there `set -Eeuo pipefail` holds for every command
# of the step, wherever the step is called from (bash ignores -e inside a
# function whose status is tested, so a step run as `f || status=$?` would
# pass whenever its last command did). The first command that fails ends the
# step and is named in its log.
#
# Each step's output goes to its log in $STEPS_LOGS; watch_steps prints, while
# the steps run, every failing test as soon as CTest reports it and a line a
# minute for each step still running, then each step's whole output when it
# ends, and at last a table of the steps and the first failure. Every process
# the run starts carries STEPS_RUN in its environment, and all of them are
# ended when the run ends, however it ends.

# steps_dispatch "$@": in the sourcing script, after its step functions are
# defined; runs one step where the script was started by run_step.
steps_dispatch() {
  [ "${1:-}" = --step ] || return 0
  shift
  set -Eeuo pipefail
  trap 'steps_command_failed $? "$BASH_COMMAND" "${BASH_SOURCE[0]##*/}" "$LINENO"' ERR
  trap steps_cpu EXIT
  "$@"
  exit 0
}
# The processor time the step took, its own and its children's (those that
# it waited for), in seconds, for the run's table.
steps_cpu() {
  local stat
  read -ra stat <"/proc/$$/stat"
  [ -z "${STEPS_CPU_FILE:-}" ] ||
    echo $(((stat[13] + stat[14] + stat[15] + stat[16]) / ${STEPS_CLOCK_TICKS:-100})) >"$STEPS_CPU_FILE"
}
steps_command_failed() {
  local why="the command \`$2\` failed with status $1 ($3:$4)"
  echo "$why" >&2
  [ -z "${STEPS_WHY_FILE:-}" ] || echo "$why" >"$STEPS_WHY_FILE"
}

# steps_begin LOGS: a new run whose logs go into LOGS (emptied first).
steps_begin() {
  STEPS_LOGS=$1
  STEPS_SCRIPT=$(readlink -f "$0")
  STEPS_START=$SECONDS
  rm -rf "$STEPS_LOGS"
  mkdir -p "$STEPS_LOGS"
  STEPS_RUN="$$.$(date +%s%N)"
  # The steps, processes of their own, find each other's logs.
  export STEPS_LOGS
  STEPS_CLOCK_TICKS=$(getconf CLK_TCK)
  export STEPS_CLOCK_TICKS
  export STEPS_RUN
  trap steps_end_processes EXIT
  # Ctrl+C or a stop: end everything, then say so.
  trap 'echo; echo "stopped (signal): ending every process of the run"; exit 130' INT TERM HUP
}

steps_file() { echo "$STEPS_LOGS/${1// /-}"; }

# run_step NAME FUNCTION [ARGS...]: runs the step NAME, FUNCTION ARGS in a
# process of its own, its output in NAME's log; then writes NAME's start, end
# and exit status, which after and wait_step read. Returns 0 whatever the step
# did: a step's failure is reported, and steps that do not need it still run.
run_step() {
  local name=$1 f start=$SECONDS status=0
  shift
  f=$(steps_file "$name")
  echo "$start" >"$f.started"
  STEPS_WHY_FILE=$f.why STEPS_CPU_FILE=$f.cpu bash "$STEPS_SCRIPT" --step "$@" >"$f.log" 2>&1 </dev/null &
  wait $! || status=$?
  echo "$start $SECONDS $status" >"$f.tmp"  # whole before it is seen
  mv "$f.tmp" "$f.done"
}

# not_run NAME WHY: NAME ends without running, because of WHY (a step it
# needs failed). Counted as failed, but not as the first failure.
STEPS_NOT_RUN=200
not_run() {
  local f
  f=$(steps_file "$1")
  echo "not run: $2" >"$f.log"
  echo "$SECONDS" >"$f.started"
  echo "$SECONDS $SECONDS $STEPS_NOT_RUN" >"$f.tmp"
  mv "$f.tmp" "$f.done"
}

# wait_step NAME: waits until NAME has ended; sets step_start, step_end and
# step_status.
wait_step() {
  local f
  f=$(steps_file "$1")
  while [ ! -e "$f.done" ]; do sleep 0.5; done
  read -r step_start step_end step_status <"$f.done"
}
# after NAME: waits for NAME; true if it passed.
after() { wait_step "$1" && [ "$step_status" -eq 0 ]; }

# ---- what the run prints

# The time as minutes:seconds.
steps_clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# How far a running step is, from its log: CTest's "N/M Test" lines, else a
# build's percentage, else nothing.
steps_progress() {
  awk '
    match($0, /^ *[0-9]+\/[0-9]+ Test /) { split($1, n, "/"); tests = n[1] "/" n[2] " tests done" }
    match($0, /^\[ *[0-9]+%\]/) { build = substr($0, RSTART + 1, RLENGTH - 2); gsub(/ /, "", build); build = build " built" }
    END { if (tests) print tests; else if (build) print build }
  ' "$1" 2>/dev/null
}

# The failures CTest has reported so far in the logs named, each whole as far
# as it is written: its line ("  7/40 Test  #7: name ....***Failed") and the
# output after it, up to the next test's line or the end of the tests; each
# headed by "@@", the log and the number of its first line. One process reads
# them all: on some machines a process takes tens of milliseconds to start.
steps_failures() {
  awk '
    FNR == 1 { open = 0 }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^[0-9]+% tests passed/ || /^Total Test time/ { open = 0 }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*(\*\*\*(Failed|Timeout|Exception|Not Run)|\.\.\.[ ]*Failed)/ {
      open = 1; print "@@" FILENAME ":" FNR
    }
    open { print }
  ' "$@" 2>/dev/null
}

# watch_steps NAME...: prints the steps as above until every one has ended.
declare -A steps_reported=() steps_blocks=()
steps_rows=()
steps_first_failed=
steps_failed=()
watch_steps() {
  local name now last_beat=$SECONDS line block seen started pause=0.05
  local -a running logs
  local -A log_of=() name_of=()
  for name in "$@"; do
    log_of[$name]=$STEPS_LOGS/${name// /-}
    name_of[${log_of[$name]}.log]=$name
  done
  while :; do
    now=$SECONDS
    running=()
    logs=()
    for name in "$@"; do
      [ -z "${steps_reported[$name]:-}" ] || continue
      running+=("$name")
      [ -e "${log_of[$name]}.started" ] && logs+=("${log_of[$name]}.log")
    done
    [ ${#running[@]} -gt 0 ] || break
    # The run's own chains of steps have all ended, and steps are left that
    # none of them started: they never will.
    if [ -z "$(jobs -rp)" ]; then
      for name in "${running[@]}"; do
        if [ ! -e "${log_of[$name]}.started" ]; then
          not_run "$name" "the run ended before it got to this step (see the steps before it)"
        elif [ ! -e "${log_of[$name]}.done" ]; then
          echo "the run lost this step before it ended" >>"${log_of[$name]}.log"
          echo "$(cat "${log_of[$name]}.started") $SECONDS 1" >"${log_of[$name]}.done"
        fi
      done
    fi
    # Failing tests, as soon as they are reported: each block's lines that
    # are not printed yet.
    if [ ${#logs[@]} -gt 0 ]; then
      block=
      while IFS= read -r line; do
        if [ "${line:0:2}" = "@@" ]; then
          block=${line:2}
          seen=0
          [ -n "${steps_blocks[$block]:-}" ] ||
            echo ">>> ${name_of[${block%:*}]}: a test failed ($(steps_clock $((now - STEPS_START))) into the run):"
        else
          seen=$((seen + 1))
          if [ "$seen" -gt "${steps_blocks[$block]:-0}" ]; then
            echo ">>> $line"
            steps_blocks[$block]=$seen
          fi
        fi
      done < <(steps_failures "${logs[@]}")
    fi
    for name in "${running[@]}"; do
      [ -e "${log_of[$name]}.done" ] || continue
      steps_report "$name"
      steps_reported[$name]=1
    done
    if [ $((SECONDS - last_beat)) -ge "${STEPS_BEAT:-60}" ]; then
      last_beat=$SECONDS
      for name in "${running[@]}"; do
        [ -z "${steps_reported[$name]:-}" ] && [ -e "${log_of[$name]}.started" ] || continue
        read -r started <"${log_of[$name]}.started"
        echo "... $(steps_clock $((SECONDS - STEPS_START))) into the run: $name running for" \
             "$(steps_clock $((SECONDS - started)))$(p=$(steps_progress "${log_of[$name]}.log"); [ -z "$p" ] || echo ", $p")"
      done
    fi
    # Often at first, where short steps end, then once a second.
    sleep $pause
    case $pause in 0.05) pause=0.1 ;; 0.1) pause=0.2 ;; 0.2) pause=0.5 ;; *) pause=1 ;; esac
  done
}

# steps_report NAME: prints NAME's whole output and its time, and notes a failure.
steps_report() {
  local name=$1 f
  f=$(steps_file "$name")
  wait_step "$name"
  printf '\n==== %s\n' "$name"
  cat "$f.log"
  local cpu=-
  [ ! -s "$f.cpu" ] || read -r cpu <"$f.cpu"
  steps_rows+=("$(printf '%5d s  %-30s %5d .. %-5d %6s%s' $((step_end - step_start)) "$name" \
                  $((step_start - STEPS_START)) $((step_end - STEPS_START)) "$cpu" \
                  "$([ "$step_status" -eq 0 ] || { [ "$step_status" -eq $STEPS_NOT_RUN ] && echo "  not run" || echo "  FAILED"; })")")
  echo "---- $name: $((step_end - step_start)) s"
  [ "$step_status" -eq 0 ] && return 0
  steps_failed+=("$name")
  if [ "$step_status" -eq $STEPS_NOT_RUN ]; then
    echo "NOT RUN: $name ($(cat "$f.log"))"
    return 0
  fi
  echo "FAILED: $name (exit status $step_status)"
  # The first to fail: the one that ended first.
  if [ -z "$steps_first_failed" ] || [ "$step_end" -lt "$steps_first_end" ]; then
    steps_first_failed=$name
    steps_first_end=$step_end
  fi
}

# steps_why NAME: why NAME failed, in a few lines: CTest's list of the tests
# that failed, and the command that ended the step.
steps_why() {
  local f
  f=$(steps_file "$1")
  sed -n '/^The following tests FAILED:/,/^[^[:space:]]/{/^The following/d;/^[^[:space:]]/d;p}' "$f.log" | awk 'NR <= 20'
  if [ -s "$f.why" ]; then cat "$f.why"; else tail -n 3 "$f.log"; fi
}

# steps_summary: the table and the first failure; returns 1 if a step failed.
steps_summary() {
  echo
  echo "==== wall time of each step (steps overlap: from, to, in seconds from the start; processor seconds)"
  printf '%s\n' "${steps_rows[@]}"
  local stat
  read -ra stat <"/proc/$$/stat"
  printf '%5d s  total, %d processor seconds\n' $((SECONDS - STEPS_START)) \
    $(((stat[13] + stat[14] + stat[15] + stat[16]) / STEPS_CLOCK_TICKS))
  [ ${#steps_failed[@]} -gt 0 ] || return 0
  echo
  if [ -n "$steps_first_failed" ]; then
    echo "FAILED first: $steps_first_failed, because:"
    steps_why "$steps_first_failed" | sed 's/^/    /'
  fi
  echo "failed or not run: ${steps_failed[*]}"
  return 1
}

# ---- ending every process of the run

# The processes that carry this run's mark, but for this shell itself.
steps_processes() {
  local file p
  # One grep reads every process's environment.
  for file in $(grep -slzx "STEPS_RUN=$STEPS_RUN" /proc/[0-9]*/environ); do
    p=${file#/proc/}
    p=${p%/environ}
    [ "$p" != "$$" ] && [ "$p" != "$BASHPID" ] && echo "$p"
  done
  return 0
}
steps_end_processes() {
  local status=$? pids round
  # A signal can come while a `read` runs with IFS empty for it: the lists
  # below are split as usual whatever IFS the run was stopped in.
  local IFS=$' \t\n'
  trap - EXIT INT TERM HUP
  [ -n "${STEPS_RUN:-}" ] || exit $status
  # Asked to end first; whatever is still there after a few seconds is killed.
  for round in $(seq 40); do
    pids=$(steps_processes)
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086
    if [ "$round" -le 20 ]; then kill -TERM $pids 2>/dev/null; else kill -KILL $pids 2>/dev/null; fi
    sleep 0.25
  done
  pids=$(steps_processes)
  [ -z "$pids" ] || echo "still running after the run: $(ps -o pid=,args= -p "${pids//$'\n'/,}" 2>/dev/null)"
  exit $status
}
