#!/usr/bin/env python3
# Writes the Debian form of CHANGELOG.md for a binary package: one entry per released
# version, newest first, its items wrapped to fit Debian's 80 columns and dated at
# midnight UTC of the release day (an hour later for each later release of that day),
# so that the same CHANGELOG.md always gives the same bytes.
# usage: debian_changelog.py CHANGELOG.md PACKAGE "NAME <EMAIL>" > changelog
import datetime
import email.utils
import re
import sys
import textwrap

RELEASE = re.compile(r"^## \[(?P<version>[0-9][^\]]*)\] - (?P<date>\d{4}-\d{2}-\d{2})\s*$")
KIND = re.compile(r"^### (?P<kind>.+?)\s*$")


def releases(lines):
    """(version, date, [(kind, [item, ...]), ...]) for each released version."""
    current = None
    for line in lines:
        if line.startswith("## "):
            match = RELEASE.match(line)
            current = (match["version"], match["date"], []) if match else None
            if current:
                yield current
        elif current is None:
            continue
        elif KIND.match(line):
            current[2].append((KIND.match(line)["kind"], []))
        elif line.startswith("- ") and current[2]:
            current[2][-1][1].append(line[2:].strip())
        elif line.startswith("  ") and current[2] and current[2][-1][1]:
            items = current[2][-1][1]
            items[-1] += " " + line.strip()


def entry(package, maintainer, version, date, kinds, later=0):
    out = [f"{package} ({version}) unstable; urgency=medium", ""]
    for kind, items in kinds:
        out.append(f"  * {kind}:")
        for item in items:
            out += textwrap.wrap(item.replace("`", ""), width=78,
                                 initial_indent="    - ", subsequent_indent="      ")
    day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    stamp = day + datetime.timedelta(hours=later)
    out += ["", f" -- {maintainer}  {email.utils.format_datetime(stamp)}"]
    return "\n".join(out) + "\n"


def main():
    source, package, maintainer = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        found = list(releases(f.read().splitlines()))
    if not found:
        sys.exit(f"{source}: no released version")
    # Debian wants every entry later than the one before it: releases of one day are
    # an hour apart, the oldest at midnight.
    later = [0] * len(found)
    for i in range(len(found) - 2, -1, -1):
        if found[i][1] == found[i + 1][1]:
            later[i] = later[i + 1] + 1
    sys.stdout.write("\n".join(entry(package, maintainer, *release, later[i]) for i, release in enumerate(found)))


if __name__ == "__main__":
    main()
