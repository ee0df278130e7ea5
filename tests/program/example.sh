# The example deck reproduces the report shipped beside it.
source "$(dirname "$0")/lib.bash"
cp "$EXAMPLES/pier3.deck" .
printf 'pier3.deck\npier3.report\n' | "$PILEFOOT" >/dev/null 2>err
check "status 0" [ $? -eq 0 ]
check "report" cmp -s pier3.report "$EXAMPLES/pier3.report"
check "nothing on standard error" same err ''
finish
