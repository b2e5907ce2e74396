# Sourced by the scripts that run the till under full load: every core kept
# busy by a loop of its own until solta_nucleos (call it from the script's
# EXIT trap).
ocupados=()
ocupa_nucleos() {
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    ocupados+=("$!")
  done
}
solta_nucleos() {
  for p in "${ocupados[@]}"; do kill "$p" 2>/dev/null; done
}
