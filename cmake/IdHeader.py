#!/usr/bin/env python3
"""Writes a C++ header of named ids from a tab-separated table ("id<TAB>name[<TAB>...]").

  IdHeader.py --input strings.tsv --output StringIds.h
  IdHeader.py --input commands.tsv --output CommandIds.h --names-elsewhere strings.tsv \
              --include platform/StringIds.h

Lines starting with # and empty lines are ignored. Every name is defined once: a table that names
the same id or the same name twice, or a line that is not "number<TAB>identifier", stops the build
with the file and line. A name that the --names-elsewhere table already gives to the same id is not
defined again (the header includes the other one); the same name with another id is an error.
Two names may share an id: a window's own commands may reuse a number of the main window's.
"""
import argparse
import os
import re
import sys

NAME = re.compile(r"[A-Z][A-Z0-9_]*\Z")
NUMBER = re.compile(r"[0-9]+\Z")


class TableError(Exception):
    pass


def read_table(path, unique_ids):
    """The (id, name) pairs of a table in file order."""
    entries = []
    ids = {}
    names = {}
    try:
        with open(path, encoding="utf-8") as table:
            lines = table.read().split("\n")
    except UnicodeDecodeError as error:
        raise TableError(f"{os.path.basename(path)}: not UTF-8 ({error.reason} at byte {error.start})") from None
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\r\n")
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        where = f"{os.path.basename(path)} line {number}"
        if len(fields) < 2:
            raise TableError(f"{where}: expected id<TAB>name")
        if not NUMBER.match(fields[0]) or int(fields[0]) > 0xFFFFFFFF:
            raise TableError(f"{where}: the id '{fields[0]}' is not a number")
        if not NAME.match(fields[1]):
            raise TableError(f"{where}: the name '{fields[1]}' is not an upper-case identifier")
        value, name = int(fields[0]), fields[1]
        if name in names:
            raise TableError(f"{where}: {name} is already named on line {names[name]}")
        if unique_ids and value in ids:
            raise TableError(f"{where}: id {value} is already named on line {ids[value]}")
        names[name] = number
        ids.setdefault(value, number)
        entries.append((value, name))
    return entries


def header_text(source_name, entries, elsewhere, include):
    lines = [f"// Generated from {source_name}; do not edit.", "#pragma once", ""]
    if include:
        lines.append(f'#include "{include}"')
    lines += ["#include <cstdint>", ""]
    for value, name in entries:
        if elsewhere.get(name) == value:
            lines.append(f"// {name} = {value} comes from {include}")
        else:
            lines.append(f"inline constexpr uint32_t {name} = {value};")
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--input", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--names-elsewhere")
    parser.add_argument("--include")
    args = parser.parse_args(argv)
    try:
        elsewhere = {}
        if args.names_elsewhere:
            elsewhere = {name: value for value, name in read_table(args.names_elsewhere, unique_ids=True)}
        entries = read_table(args.input, unique_ids=not args.names_elsewhere)
        for value, name in entries:
            if name in elsewhere and elsewhere[name] != value:
                raise TableError(f"{os.path.basename(args.input)}: {name} is {value} here but "
                                 f"{elsewhere[name]} in {os.path.basename(args.names_elsewhere)}")
    except (OSError, TableError) as error:
        print(f"IdHeader.py: {error}", file=sys.stderr)
        return 1
    text = header_text(os.path.basename(args.input), entries, elsewhere, args.include)
    # An unchanged header keeps its time stamp, so an edit elsewhere in the table's file does not
    # rebuild every file that includes it.
    try:
        with open(args.output, encoding="utf-8") as old:
            if old.read() == text:
                return 0
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
