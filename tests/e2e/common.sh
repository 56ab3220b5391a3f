# What the desktop test scripts share; sourced by each.

# The program in English, whatever the machine's language: the scripts look
# for its English window titles.
export LC_ALL=C.UTF-8
unset LANGUAGE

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
