#!/usr/bin/env python3
"""Lists C++ functions longer than a limit (150 lines by default).

A function is a brace block opened outside any other function whose text
before the brace ends a parameter list: ")" followed by qualifiers
(const, override, noexcept, a trailing return type) or a constructor's
initializer list. Lambdas and local blocks count towards the function that
holds them. Comments, strings and character literals are skipped; raw
strings are read as plain strings, which is enough for this tree.

Usage: check_function_length.py [--limit N] [--ignore SUFFIX ...] PATH...
PATH may be a file or a folder (its .cpp, .h and .inc files, recursively).
Exit status 1 when any function is over the limit.
"""
import argparse
import pathlib
import re
import sys

SOURCES = (".cpp", ".h", ".inc")
QUALIFIERS = re.compile(r"\)\s*(?:const\b|override\b|final\b|noexcept\b(?:\([^()]*\))?|mutable\b|&&?|->\s*[\w:<>,&*\s]+?|\s)*$")
INIT_LIST = re.compile(r"\)\s*(?:noexcept\b\s*)?:\s*[\w:]+\s*[({]")
NOT_FUNCTION = re.compile(r"\b(?:if|for|while|switch|catch|return|else|do|sizeof|alignof|decltype|operator\s*\(\s*\))\s*$")


def blank_out(text):
    """The text with comments, strings and character literals turned to blanks (new lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isdigit())):
            m = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 20]) if i > 0 and text[i - 1] == "R" and c == '"' else None
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                j = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + (c if j - 1 > i else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(text):
    """Yields (first line, last line, head) of each function of a text."""
    clean = blank_out(text)
    depth = 0
    function_depth = None
    start = 0
    head = ""
    last_stop = 0
    for i, c in enumerate(clean):
        if c == "{":
            if function_depth is None:
                before = clean[last_stop:i]
                tail = before.rstrip()
                flat = " ".join(tail.split())
                opens_function = (QUALIFIERS.search(tail) or INIT_LIST.search(flat)) and not NOT_FUNCTION.search(
                    flat[:flat.rfind("(")] if "(" in flat else flat)
                if opens_function and "=" not in flat.split("(")[0]:
                    function_depth = depth
                    start = i
                    head = flat[-100:]
            depth += 1
            if function_depth is None:
                last_stop = i + 1
        elif c == "}":
            depth -= 1
            if function_depth is not None and depth == function_depth:
                yield clean.count("\n", 0, start) + 1, clean.count("\n", 0, i) + 1, head
                function_depth = None
            if function_depth is None:
                last_stop = i + 1
        elif c == ";" and function_depth is None:
            last_stop = i + 1


def files(paths):
    for p in paths:
        path = pathlib.Path(p)
        if path.is_dir():
            yield from sorted(f for f in path.rglob("*") if f.suffix in SOURCES)
        else:
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=150)
    parser.add_argument("--ignore", nargs="*", default=[], help="path suffixes to leave out (generated code)")
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args()
    over = 0
    for f in files(args.paths):
        if any(str(f).endswith(s) for s in args.ignore):
            continue
        for first, last, head in functions(f.read_text(encoding="utf-8", errors="replace")):
            length = last - first + 1
            if length > args.limit:
                over += 1
                print(f"{f}:{first}: {length} lines: {head}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
