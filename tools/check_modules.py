#!/usr/bin/env python3
"""Checks that Quillet's modules include one another without a ring.

Each folder of the program is a module (schema/tools is one of its own; the
other sub-folders belong to their parent):
    common db editor controls frame texttools grid connections options
    sqleditor schema schema/tools app
The features talk to the main window only through frame/ (the page frames and
the frame services), and the embedded engine (db/) reads the formatter library
only through its public headers (formatter/include/tidewell/). The check fails when
  - a file outside app/ includes a header of app/ (by "app/..." or by the
    plain name the app target's include folder lets through), except the
    program's entry, app/main.cpp, which puts the program together;
  - a file of db/ includes a private header of the library (one below formatter/
    other than "tidewell/...");
  - the graph of module includes has a cycle.
With --graph it prints the module graph (one line per module and the modules
it includes).

Usage: check_modules.py [source root] [--graph]
"""
import pathlib
import re
import sys

MODULES = ["common", "db", "editor", "controls", "frame", "texttools", "grid", "connections", "options",
           "sqleditor", "schema", "schema/tools", "app"]
ENTRY = "app/main.cpp"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = (".h", ".cpp", ".inc", ".def")


def module_of(rel_path):
    """The module of a path relative to the source root; the longest folder wins."""
    best = None
    for name in MODULES:
        if rel_path.startswith(name + "/") and (best is None or len(name) > len(best)):
            best = name
    return best


def resolve(root, including, header):
    """The root-relative path an include names, or None when it is no file of the program."""
    own = (including.parent / header)
    if own.is_file():
        return own.relative_to(root).as_posix()
    if (root / header).is_file():
        return header
    if "/" not in header and (root / "app" / header).is_file():
        return "app/" + header
    return None


def private_library_header(root, rel, header):
    """Whether a file of db/ names a header of the library that is not public."""
    return rel.startswith("db/") and not header.startswith("tidewell/") and (root / "formatter" / header).is_file()


def scan(root):
    """Returns (app includes from outside app, private library includes of db/, module edges)."""
    edges = {}
    bad = []
    private = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        own = module_of(rel)
        if own is None or rel == ENTRY:
            continue
        for header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if private_library_header(root, rel, header):
                private.append((rel, header))
            target_path = resolve(root, path, header)
            target = module_of(target_path) if target_path else None
            if target is None or target == own:
                continue
            edges.setdefault(own, set()).add(target)
            if target == "app":
                bad.append((rel, header))
    return bad, private, edges


def find_cycle(edges):
    """One cycle of the module graph as a list of modules, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for start in sorted(edges):
        if start not in state:
            found = visit(start)
            if found:
                return found
    return None


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    here = pathlib.Path(__file__).resolve().parent
    root = pathlib.Path(args[0]).resolve() if args else here.parent
    bad, private, edges = scan(root)
    failures = [f"{rel}: includes {header} of app/ (features reach the main window through frame/)"
                for rel, header in bad]
    failures += [f"{rel}: includes the library's private header {header} (the engine reads tidewell/ only)"
                 for rel, header in private]
    cycle = find_cycle(edges)
    if cycle:
        failures.append("modules on an include cycle: " + " -> ".join(cycle))
    if "--graph" in argv:
        for name in MODULES:
            if name in edges:
                print(f"{name}: {' '.join(m for m in MODULES if m in edges[name])}")
    for line in failures:
        print(line)
    print(f"{len(bad)} includes of app/, {'a' if cycle else 'no'} cycle")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
