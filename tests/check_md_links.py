#!/usr/bin/env python3
"""Every relative link in the Markdown files under a folder resolves inside that folder.

    check_md_links.py ROOT

Reads each .md file under ROOT, takes its links ([text](target), ![alt](target), reference
definitions [label]: target, and href/src attributes), leaves out code blocks and code spans,
and those with a scheme (https:, mailto:). A relative target must name a file or folder that
exists and lies inside ROOT; a #fragment must name a heading of the Markdown file it points
to (as the usual Markdown renderers derive anchors from headings). Prints one line for each
dead link and exits 1 when there is any, else prints how many links it followed.
"""
import os
import re
import sys
import urllib.parse

INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*(<[^>]*>|[^)\s]+)(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
ATTRIBUTE = re.compile(r"\b(?:href|src)\s*=\s*\"([^\"]*)\"", re.IGNORECASE)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with their numbers."""
    fence = None
    previous_blank = True
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.lstrip()
        marker = re.match(r"(`{3,}|~{3,})", stripped)
        if fence:
            if marker and marker.group(1)[0] == fence[0] and len(marker.group(1)) >= len(fence):
                fence = None
            previous_blank = False
            continue
        if marker:
            fence = marker.group(1)
            continue
        indented = line.startswith("    ") or line.startswith("\t")
        if indented and previous_blank:
            continue  # an indented code block goes on while lines stay indented
        previous_blank = not line.strip() or (indented and previous_blank)
        yield number, line


def anchors_of(path, cache={}):
    if path not in cache:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        found, seen = set(), {}
        for _, line in prose_lines(text):
            m = HEADING.match(line)
            if not m:
                continue
            title = CODE_SPAN.sub(lambda c: c.group(2), m.group(2))
            title = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", title)  # a link's text only
            slug = "".join(ch for ch in title.lower() if ch.isalnum() or ch in " -_")
            slug = slug.replace(" ", "-")
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else f"{slug}-{n}")
        cache[path] = found
    return cache[path]


def links_of(text):
    for number, line in prose_lines(text):
        line = CODE_SPAN.sub("", line)
        for pattern in (INLINE, REFERENCE, ATTRIBUTE):
            for m in pattern.finditer(line):
                target = m.group(1)
                if target.startswith("<") and target.endswith(">"):
                    target = target[1:-1]
                yield number, target


def check(root):
    root = os.path.realpath(root)
    dead, followed = [], 0
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if not name.lower().endswith(".md"):
                continue
            path = os.path.join(folder, name)
            shown = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for number, target in links_of(text):
                if SCHEME.match(target):
                    continue
                followed += 1
                where, _, fragment = target.partition("#")
                where = urllib.parse.unquote(where)
                resolved = os.path.realpath(os.path.join(folder, where)) if where else path
                if resolved != root and not resolved.startswith(root + os.sep):
                    dead.append(f"{shown}:{number}: {target} leads out of the folder")
                elif not os.path.exists(resolved):
                    dead.append(f"{shown}:{number}: {target} does not exist")
                elif fragment and resolved.lower().endswith(".md") and \
                        urllib.parse.unquote(fragment).lower() not in anchors_of(resolved):
                    dead.append(f"{shown}:{number}: {target} names no heading of "
                                f"{os.path.relpath(resolved, root)}")
    return dead, followed


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: check_md_links.py ROOT (a folder)")
    dead, followed = check(sys.argv[1])
    for line in dead:
        print(line)
    if dead:
        print(f"{len(dead)} dead link(s) of {followed} under {sys.argv[1]}")
        sys.exit(1)
    print(f"{followed} relative links under {sys.argv[1]}, all resolve")


if __name__ == "__main__":
    main()
