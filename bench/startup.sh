#!/bin/sh
# Counts the instructions of the calculator's whole run on three replies
# beside a minimal C program that makes the same reads and prints.
# Usage: bench/startup.sh [build folder], after the bench preset's build.
set -eu
build=${1:-build/bench}
count() {
  printf '1\n2\n3\n' | valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$1" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
}
calc=$(count "$build/soddy")
floor=$(count "$build/bench/minimal")
echo "soddy    $calc instructions"
echo "minimal  $floor instructions"
awk -v a="$calc" -v b="$floor" 'BEGIN { printf "ratio    %.2fx\n", a / b }'
