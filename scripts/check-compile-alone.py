#!/usr/bin/env python3
"""Compiles every source of a unity-built tree on its own, with -fsyntax-only.

A unity unit compiles several sources as one file, so a source that lacks an include of its own
still builds there when a neighbour in its unit includes the header first; the same source then
fails in a build without unity units. This takes each unit's compile command from the tree's
compile_commands.json (the unit's flags and precompiled header, which must still be in the tree)
and compiles each source the unit includes alone, with that command.

Usage: scripts/check-compile-alone.py <build tree> [-j JOBS] [SOURCE ...]
  Without sources, every source of every unit; with them, only those (paths relative to the
  checkout or absolute). Exit 0 when each compiles alone, 1 when one does not or when the tree
  has no unity unit to take the flags from.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

# One source's check; a source whose headers are that slow has another problem.
SOURCE_TIMEOUT_S = 300

UNIT_FILE = re.compile(r'/Unity/unity_[0-9]+_(cxx|c)\.(cxx|c)$')
UNIT_INCLUDE = re.compile(r'^#include "(.+)"\s*$')


def unit_members(unit_path):
    """The sources a unity unit includes, in its order."""
    with open(unit_path, errors='replace') as unit:
        return [m.group(1) for m in map(UNIT_INCLUDE.match, unit) if m]


def alone_command(entry, source):
    """The unit's compile command for one of its sources: no object, no dependency file."""
    args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
        elif arg in ('-c', '-MD', '-MMD') or arg == entry['file']:
            continue
        else:
            out.append(arg)
    return out + ['-fsyntax-only', source]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('tree')
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 2)
    parser.add_argument('sources', nargs='*')
    options = parser.parse_args()

    commands_path = os.path.join(options.tree, 'compile_commands.json')
    try:
        with open(commands_path) as commands:
            entries = json.load(commands)
    except (OSError, ValueError) as error:
        print(f'check-compile-alone: cannot read {commands_path}: {error}', file=sys.stderr)
        return 1

    # Each source of a unit, with the unit's entry.
    checks = {}
    for entry in entries:
        if not UNIT_FILE.search(entry['file']):
            continue
        try:
            members = unit_members(entry['file'])
        except OSError as error:
            print(f'check-compile-alone: cannot read the unit {entry["file"]}: {error}',
                  file=sys.stderr)
            return 1
        for member in members:
            checks[os.path.realpath(member)] = entry
    if not checks:
        print(f'check-compile-alone: {options.tree} has no unity unit: configure it with '
              'TESK_UNITY=ON', file=sys.stderr)
        return 1
    if options.sources:
        top = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
        wanted = {os.path.realpath(os.path.join(top, s)) for s in options.sources}
        checks = {s: e for s, e in checks.items() if s in wanted}

    total = len(checks)
    done = [0]
    start = time.monotonic()

    def check(item):
        source, entry = item
        try:
            result = subprocess.run(alone_command(entry, source), cwd=entry['directory'],
                                    stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                    timeout=SOURCE_TIMEOUT_S)
            failed = result.returncode != 0
            output = result.stderr
        except subprocess.TimeoutExpired:
            failed, output = True, f'not compiled within {SOURCE_TIMEOUT_S} s'
        done[0] += 1
        if done[0] % 250 == 0:
            print(f'check-compile-alone: {done[0]} of {total} sources', flush=True)
        return source, failed, output

    with ThreadPoolExecutor(max(1, options.jobs)) as pool:
        results = list(pool.map(check, sorted(checks.items())))

    failures = [(source, output) for source, failed, output in results if failed]
    for source, output in failures:
        print(f'{source}: does not compile on its own (it builds only inside its unity unit):')
        errors = [line for line in output.splitlines() if 'error' in line] or output.splitlines()
        for line in errors[:5]:
            print(f'    {line}')
    print(f'check-compile-alone: {total - len(failures)} of {total} sources compile on their own '
          f'({time.monotonic() - start:.0f} s, {options.jobs} jobs)')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
