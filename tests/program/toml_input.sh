# A problem file's input bounded: an endless standard input refused once
# it passes the size limit, in the memory of a small process; a gigabyte
# of zeros refused at its first byte; memory that runs out a diagnostic and
# status 71, not an abort; no control character of the file reaches the
# terminal.
source "$(dirname "$0")/lib.bash"

# Under the sanitizers the process reserves more address space than any
# limit here allows.
sanitized=0
grep -q __asan_init "$PILEFOOT" && sanitized=1

if [ $sanitized -eq 0 ]; then
  (ulimit -v 100000; yes 'x = 1' | "$PILEFOOT" --format toml - endless.report 2>err)
  check "endless input: status 65" [ $? -eq 65 ]
  check "endless input: refused at the byte past 16 MiB" same err \
    'stdin:2796203:5: error: the file is larger than 16 MiB, the most a problem file may be\nstdin: 1 error: nothing written\n'
  check "endless input: no report" [ ! -e endless.report ]

  # An array of 8 million zeros, within the size limit, takes some 580 MB.
  { printf 'x = ['; yes '0,' | head -n 8000000 | tr -d '\n'; printf '0]\n'; } >zeros.toml
  echo "old report" >old.report
  (ulimit -v 200000; "$PILEFOOT" --force zeros.toml old.report 2>err)
  check "out of memory: status 71" [ $? -eq 71 ]
  check "out of memory: the diagnostic" same err \
    'out of memory: the run stops, and no old file is replaced\n'
  check "out of memory: the old report untouched" same old.report 'old report\n'
fi

truncate -s 1G gigabyte.toml
SECONDS=0
"$PILEFOOT" gigabyte.toml gigabyte.report 2>err
check "a gigabyte of zeros: status 65" [ $? -eq 65 ]
check "a gigabyte of zeros: refused at its first byte" same err \
  'gigabyte.toml:1:1: error: TOML syntax: control character 0x00 (write it as an escape inside a string)\ngigabyte.toml: 1 error: nothing written\n'
check "a gigabyte of zeros: not read whole ($SECONDS s)" [ $SECONDS -le 2 ]

printf '"\\u001b]2;owned\\u0007\\u001b[2J" = 1\n' >title.toml
"$PILEFOOT" --check title.toml >out
check "a key of escapes: the status of errors" [ $? -eq 65 ]
check "a key of escapes: shown as escapes" \
  grep -qF "unknown key '\\x1b]2;owned\\x07\\x1b[2J' in the file" out
check "a key of escapes: no control character reaches the terminal" \
  [ "$(tr -d '\n' <out | tr -d '[:print:]' | wc -c)" -eq 0 ]

finish
