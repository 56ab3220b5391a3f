# What the desktop test scripts share; sourced by each.

# The program in English, whatever the machine's language: the scripts look
# for its English window titles.
export LC_ALL=C.UTF-8
unset LANGUAGE

fail() { echo "FAIL: $*"; exit 1; }

# hold_display: keeps one client connected to the X server until the script
# ends. A server whose last client leaves resets, and a program or window
# manager started meanwhile finds no display (seen between tests in CI).
hold_display() {
  wait_for xprop -root >/dev/null 2>&1 || fail "the X server does not answer"
  (
    xprop -root -spy >/dev/null 2>&1 &
    holder=$!
    while kill -0 $$ 2>/dev/null; do sleep 0.2; done
    kill $holder 2>/dev/null
  ) >/dev/null 2>&1 &
}

# wait_for CONDITION...: polls for up to WAIT_SECONDS (5 unless set)
wait_for() {
  local tries=$(( ${WAIT_SECONDS:-5} * 10 ))
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
