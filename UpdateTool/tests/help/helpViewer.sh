#!/bin/sh
# A recording stand-in for the help viewer, copied beside the help suite as "helpViewer": its
# arguments and every line on its standard input go to files named after $TOOLTEST_HELP_LOG.
# A line containing "exit-now" ends it.
log=${TOOLTEST_HELP_LOG:?}
printf '%s\n' "$@" > "$log.args"
echo started >> "$log.starts"
while IFS= read -r line; do
    printf '%s\n' "$line" >> "$log.stdin"
    case $line in *exit-now*) exit 0 ;; esac
done
