#!/usr/bin/env bash
# A capture spread over a Slurm cluster, on a one-machine cluster of its own:
# munged, slurmctld and slurmd started here as root with a minimal
# configuration in a scratch folder (own ports, own munge socket, nothing of
# the machine's own configuration touched) and stopped at the end. Submits a
# short low-resolution capture as four segments with tools/slurm/
# submit_capture.sh, waits for the join job, and checks its decoded frames
# against a one-piece lossless capture.
# Arguments: build directory, source directory. Exit 77 (skipped) when not
# root or Slurm and munge are not installed.
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
for tool in munged slurmctld slurmd sbatch scontrol; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] ||
    { echo "SKIP: $tool is not installed (Debian: slurm-wlm, munge)"; exit 77; }
done
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the cluster's daemons are started as root"; exit 77; }
export PATH="$PATH:/usr/sbin"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/slurm-capture.XXXXXX")"
chmod 755 "$scratch"
pids=()
stop_cluster() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap stop_cluster EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$scratch"/*.log "$scratch"/show/.*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}:" >&2; tail -15 "$log" >&2; }
  done
  exit 1
}

# munge: a key of our own and a socket of our own.
mkdir -p "$scratch/munge"
chmod 700 "$scratch/munge"
dd if=/dev/urandom of="$scratch/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$scratch/munge/munge.key"
munged --force --key-file="$scratch/munge/munge.key" --socket="$scratch/munge/munge.socket" \
  --pid-file="$scratch/munge/munged.pid" --log-file="$scratch/munged.log" \
  --seed-file="$scratch/munge/seed" || fail "munged did not start"
pids+=("$(cat "$scratch/munge/munged.pid")")

host="$(hostname -s)"
# Addresses given outright: a fresh machine or container need not resolve
# its own host name.
# Ports away from Slurm's defaults, so a real cluster on this machine is not disturbed.
ctld_port=$((17000 + RANDOM % 1000))
mkdir -p "$scratch/state" "$scratch/spool"
cat >"$scratch/slurm.conf" <<CONF
ClusterName=tessaline-test
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$((ctld_port + 1000))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$scratch/munge/munge.socket
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/slurmctld.pid
SlurmdPidFile=$scratch/slurmd.pid
SlurmctldLogFile=$scratch/slurmctld.log
SlurmdLogFile=$scratch/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
ReturnToService=2
MinJobAge=600
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=render Nodes=$host Default=YES MaxTime=INFINITE State=UP OverSubscribe=YES
CONF
export SLURM_CONF="$scratch/slurm.conf"
slurmctld -D -i >"$scratch/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D >"$scratch/slurmd.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  state="$(scontrol show node "$host" 2>/dev/null | sed -n 's/.*State=\([A-Z+]*\).*/\1/p')"
  case "$state" in IDLE*|MIXED*|ALLOCATED*) break ;; esac
  sleep 0.2
done
case "${state:-}" in IDLE*|MIXED*|ALLOCATED*) ;; *) fail "the node did not come up (state '${state:-none}')" ;; esac

# The capture, beside data/ in a folder of its own that every "machine" sees.
mkdir -p "$scratch/show/data"
for f in data.dat tris2.md2 soul.mp3; do ln -s "$build/data/$f" "$scratch/show/data/$f"; done
ln -s "$build/tessaline-capture" "$scratch/show/tessaline-capture"
cd "$scratch/show"
options=(--lossless --fps 10 --size 160x120 --to 20)
"$source_dir/tools/slurm/submit_capture.sh" --parts 4 --out show.mkv -- "${options[@]}" \
  >"$scratch/submit.out" || fail "submission failed: $(cat "$scratch/submit.out")"
cat "$scratch/submit.out"
join_job="$(sed -n 's/.*join: job \([0-9]*\).*/\1/p' "$scratch/submit.out")"
[ -n "$join_job" ] || fail "no join job id"
for _ in $(seq 1 600); do
  job_state="$(scontrol show job "$join_job" 2>/dev/null | sed -n 's/.*JobState=\([A-Z_]*\).*/\1/p')"
  case "$job_state" in COMPLETED|FAILED|CANCELLED|TIMEOUT|NODE_FAIL|OUT_OF_MEMORY) break ;; esac
  sleep 1
done
[ "${job_state:-}" = COMPLETED ] || fail "the join job ended as '${job_state:-unknown}'"
[ -f show.mkv ] || fail "no show.mkv after the join"
if ls .show.part* >/dev/null 2>&1 && ls .show.part*.mkv >/dev/null 2>&1; then
  fail "parts left behind after a successful join"
fi

./tessaline-capture --out whole.mkv "${options[@]}" 2>/dev/null || fail "one-piece capture failed"
sums() {
  ffmpeg -hide_banner -loglevel error -nostdin -i "$1" -map 0:v:0 -f framemd5 - |
    grep -v '^#' | awk -F, '{ gsub(/ /, "", $6); print $6 }'
}
sums whole.mkv >whole.sums
sums show.mkv >joined.sums
[ "$(wc -l <whole.sums)" -eq 200 ] || fail "the one-piece capture holds $(wc -l <whole.sums) frames"
cmp -s whole.sums joined.sums || fail "the frames joined on Slurm differ from the one-piece capture"
echo "slurm capture: four segments on a one-machine cluster, joined, equal to one piece: ok"
