# Sourced by the e2e scripts that write an input script: the key presses.
# press FRAME KEY: the key goes down on FRAME and up two frames later.
press() { echo "$1 down $2"; echo "$(($1 + 2)) up $2"; }
# presses FROM TO: Enter every 24 frames from FROM up to TO, so dialogue lines go by.
presses() {
  for ((f = $1; f < $2; f += 24)); do press "$f" KEY_RETURN; done
}
