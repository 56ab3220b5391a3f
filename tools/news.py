#!/usr/bin/env python3
"""Reads NEWS.md, what each version brought, and writes it in other forms:
    tools/news.py NEWS.md check VERSION    fails unless VERSION is the newest
    tools/news.py NEWS.md changelog        the Debian changelog
    tools/news.py NEWS.md releases         the metainfo's <release> elements
    tools/news.py NEWS.md notes VERSION    that version's release notes (Markdown)
A version is a heading "## X.Y.Z (YYYY-MM-DD)" and its items "- ..." (an
item's further lines indented)."""
import datetime
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\d+\.\d+\.\d+) \((\d{4}-\d\d-\d\d)\)$")


def versions(path):
    found, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                current = (heading.group(1), heading.group(2), [])
                found.append(current)
            elif line.startswith("## "):
                sys.exit(f"{path}:{number}: a version's heading is \"## X.Y.Z (YYYY-MM-DD)\": {line}")
            elif current and line.startswith("- "):
                current[2].append(line[2:].strip())
            elif current and line.startswith("  ") and current[2]:
                current[2][-1] += " " + line.strip()
            elif current and line.strip():
                sys.exit(f"{path}:{number}: neither an item nor its continuation: {line}")
    if not found or not all(items for _, _, items in found):
        sys.exit(f"{path}: no version, or a version with nothing in it")
    return found


def plain(item):
    return item.replace("`", "")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    path, what = sys.argv[1], sys.argv[2]
    found = versions(path)
    if what == "check" and len(sys.argv) == 4:
        if found[0][0] != sys.argv[3]:
            sys.exit(f"{path}: the newest version is {found[0][0]}, the project's is {sys.argv[3]}: "
                     "say what this version brings")
    elif what == "changelog":
        entries = []
        for version, date, items in found:
            day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(hour=12, tzinfo=datetime.timezone.utc)
            lines = [f"tablorin ({version}) unstable; urgency=medium", ""]
            for item in items:
                lines += textwrap.wrap(plain(item), 78, initial_indent="  * ", subsequent_indent="    ")
            lines += ["", " -- The Tablorin developers <developers@tablorin.invalid>  "
                      + day.strftime("%a, %d %b %Y %H:%M:%S %z")]
            entries.append("\n".join(lines) + "\n")
        sys.stdout.write("\n".join(entries))
    elif what == "releases":
        for version, date, items in found:
            print(f'    <release version="{version}" date="{date}">')
            print("      <description>")
            print("        <ul>")
            for item in items:
                print(f"          <li>{escape(plain(item))}</li>")
            print("        </ul>")
            print("      </description>")
            print("    </release>")
    elif what == "notes" and len(sys.argv) == 4:
        for version, date, items in found:
            if version == sys.argv[3]:
                print(f"# Tablorin {version} ({date})\n")
                for item in items:
                    print("\n".join(textwrap.wrap(item, 78, initial_indent="- ", subsequent_indent="  ")))
                break
        else:
            sys.exit(f"{path}: no version {sys.argv[3]}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
