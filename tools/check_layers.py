#!/usr/bin/env python3
"""Checks that the formatter library's folders include one another in one direction only.

The folders of formatter/ form layers, lowest first:
    core < tree < model < statements < printers < dialects < facade
A file may include headers of its own folder and of lower ones. An include that goes up the
order fails the check, and so does any cycle between folders (which an upward include always
makes). There are no exceptions: code that needs a higher layer moves up to it, or the lower
layer declares what it needs and the higher one provides it.

Usage: check_layers.py [formatter dir]
"""
import pathlib
import re
import sys

LAYERS = ["core", "tree", "model", "statements", "printers", "dialects", "facade"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = (".h", ".cpp", ".inc", ".def")


def layer_of(rel_path):
    top = rel_path.split("/", 1)[0]
    return top if top in LAYERS else None


def included_layer(root, path, header):
    """The layer of an included header: named from the formatter root ("model/X.h"), or, for a
    path relative to the including file ("X.h", "../facade/X.h"), the folder it resolves to, so
    a relative path cannot step round the check."""
    named = layer_of(header)
    if named is not None:
        return named
    resolved = (path.parent / header).resolve()
    try:
        return layer_of(resolved.relative_to(root.resolve()).as_posix())
    except ValueError:
        return None


def upward_includes(root):
    """Yields (file, header) for every include of a higher layer's header."""
    rank = {name: i for i, name in enumerate(LAYERS)}
    edges = set()
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        own = layer_of(rel)
        if own is None:
            continue
        for header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            target = included_layer(root, path, header)
            if target is None or target == own:
                continue
            edges.add((own, target))
            if rank[target] > rank[own]:
                found.append((rel, header))
    return found, edges


def folder_cycles(edges):
    """Returns the folders that sit on a cycle of the folder graph."""
    on_cycle = set()
    for start in LAYERS:
        seen, stack = set(), [start]
        while stack:
            node = stack.pop()
            for a, b in edges:
                if a == node and b not in seen:
                    if b == start:
                        on_cycle.add(start)
                    seen.add(b)
                    stack.append(b)
    return sorted(on_cycle, key=LAYERS.index)


def main(argv):
    here = pathlib.Path(__file__).resolve().parent
    root = pathlib.Path(argv[1]) if len(argv) > 1 else here.parent / "formatter"
    found, edges = upward_includes(root)
    failures = []
    for rel, header in found:
        failures.append(f"{rel}: includes {header}, a higher layer "
                        f"({layer_of(rel)} may use only {' < '.join(LAYERS[:LAYERS.index(layer_of(rel)) + 1])})")
    cycles = folder_cycles(edges)
    if cycles:
        failures.append("folders on an include cycle: " + ", ".join(cycles))
    for line in failures:
        print(line)
    print(f"{len(found)} upward includes")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
