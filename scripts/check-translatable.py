#!/usr/bin/env python3
"""Fails while a Chinese text in src/ would reach the user untranslated: every string literal
with Chinese in it must be the argument of tr(), trf(), qtr(), wtr() or N_(), the text of
trc() or NC_() after its context (or continue a literal that is). Comments are passed over. Usage: scripts/check-translatable.py [root]"""
import pathlib
import re
import sys

CALLS = ("tr(", "trf(", "trc(", "qtr(", "qtrf(", "wtr(", "wtrf(", "N_(", "NC_(")
CHINESE = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef“”…]")
# trc(context, "…") and NC_("context", "…"): the text comes after the context.
AFTER_CONTEXT = re.compile(r'(?:trc|NC_)\(\s*(?:"[^"\n]*"|[\w:]+)\s*,\s*$')
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|[uUL]?R?"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)


def untranslated(text):
    """(line, literal) of each Chinese literal not handed to a translation call."""
    previous_end = 0
    previous_allowed = False
    for token in TOKEN.finditer(text):
        literal = token.group(0)
        if literal.startswith("/") or literal.startswith("'"):
            continue
        before = text[previous_end:token.start()]
        continues = previous_allowed and before.strip() == ""
        called = (text[:token.start()].rstrip().endswith(CALLS) or
                  AFTER_CONTEXT.search(text, max(0, token.start() - 200), token.start()) is not None)
        allowed = called or continues
        if CHINESE.search(literal) and not allowed:
            yield text.count("\n", 0, token.start()) + 1, literal
        previous_end = token.end()
        previous_allowed = allowed


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    failures = 0
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for line, literal in untranslated(path.read_text(encoding="utf-8")):
            print(f"{path.relative_to(root)}:{line}: {literal}")
            failures += 1
    if failures:
        print(f"{failures} texts are not handed to tr(): the translations cannot reach them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
