# What the desktop test scripts share; sourced by each.

fail() { echo "FAIL: $*"; exit 1; }

# wait_for CONDITION...: polls for up to WAIT_SECONDS (5 unless set)
wait_for() {
  local tries=$(( ${WAIT_SECONDS:-5} * 10 ))
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
