#!/usr/bin/env python3
"""Keeps the shipped language catalogs in step with the texts in the code.

Every text of the program that exists in the three languages stands in the
code as Tr{"Ukrainian", "Russian", "English"}. The catalogs
resources/language/main.ukr, main.rus and main.eng carry each of them keyed
by its Ukrainian wording, the value being the wording in the catalog's
language; at run time the catalog's wording wins, the code's is the
fallback.

    update_catalogs.py [--src DIR] [--catalogs DIR]            add what is missing
    update_catalogs.py ... --replace                           also take the code's
                                                               wording where the
                                                               catalog differs
    update_catalogs.py ... --check                             change nothing; fail
                                                               when anything is
                                                               missing or differs

Added entries go at the end of their section, in the order of the sources.
A Ukrainian wording that stands in the code with two different translations
cannot be one key: all but one of them name a context (a fourth string,
the key then being "context::wording"); without, the text is reported and
every mode fails.

The escapes a catalog line understands (see src/device/CatalogFile.h):
\\n line break, \\t tab, \\s a blank, \\= "=", \\\\ a backslash, \\[ \\; \\# at
the start of a key, \\uXXXX another blank at an edge.
"""

import argparse
import os
import re
import sys

SECTIONS = (("main.ukr", "Ukr", 1), ("main.rus", "Rus", 2), ("main.eng", "Eng", 3))

_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "?": "?",
                   "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


def _literal_bytes(body):
    """The bytes of a C++ narrow string literal's body (UTF-8 source)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        n = body[i + 1]
        if n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif n in "uU":
            width = 4 if n == "u" else 8
            out += chr(int(body[i + 2:i + 2 + width], 16)).encode("utf-8")
            i += 2 + width
        else:
            out += _SIMPLE_ESCAPES[n].encode("utf-8")
            i += 2
    return bytes(out)


def tokens(text):
    """The tokens of a C++ source that matter here: string literals (as
    ('s', value)), punctuation and words; comments and char literals
    dropped."""
    i = 0
    n = len(text)
    out = []
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(("s", _literal_bytes(text[i + 1:j])))
            i = j + 1
        elif c == "'" and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            j = i + 1
            while text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c.isalnum() or c == "_":
            m = re.match(r"[A-Za-z0-9_]+", text[i:])
            word = m.group(0)
            # u8"..." and the like: the prefix belongs to the literal.
            if word in ("u8", "L", "u", "U") and i + len(word) < n and text[i + len(word)] in "\"'":
                i += len(word)
                if text[i] == "'":
                    j = i + 1
                    while text[j] != "'":
                        j += 2 if text[j] == "\\" else 1
                    i = j + 1
                continue
            out.append(("w", word))
            i += len(word)
        else:
            out.append(("p", c))
            i += 1
    return out


def _strings(toks, i):
    """Adjacent literals from toks[i] joined: (text, next index) or None."""
    if i >= len(toks) or toks[i][0] != "s":
        return None
    data = b""
    while i < len(toks) and toks[i][0] == "s":
        data += toks[i][1]
        i += 1
    return data.decode("utf-8"), i


def holders_of(toks):
    """Names of the types this source declares that hold texts: a struct or
    class with a Tr member, an alias of an array of them."""
    names = set()
    for i, t in enumerate(toks):
        if t in (("w", "struct"), ("w", "class")) and i + 2 < len(toks) and toks[i + 2] == ("p", "{"):
            depth = 0
            for j in range(i + 2, len(toks)):
                if toks[j] == ("p", "{"):
                    depth += 1
                elif toks[j] == ("p", "}"):
                    depth -= 1
                    if depth == 0:
                        break
                elif depth == 1 and toks[j] == ("w", "Tr"):
                    names.add(toks[i + 1][1])
                    break
        if t == ("w", "using") and i + 2 < len(toks) and toks[i + 2] == ("p", "="):
            for j in range(i + 3, len(toks)):
                if toks[j] == ("p", ";"):
                    break
                if toks[j] == ("w", "Tr"):
                    names.add(toks[i + 1][1])
    return names


def _head(toks, i):
    """The words of the declaration whose initialiser holds toks[i]."""
    depth = 0
    j = i - 1
    while j >= 0:
        t = toks[j]
        if t in (("p", "}"), ("p", ")")):
            if depth == 0 and t == ("p", "}") and toks[j + 1] != ("p", ","):
                break  # the end of a block, not an earlier item of the list
            depth += 1
        elif t in (("p", "{"), ("p", "(")):
            if depth == 0 and t == ("p", "{") and j > 0 and toks[j - 1] in (("p", ")"), ("p", ";"), ("p", "}"), ("w", "const")):
                break  # a function's or namespace's body
            if depth == 0 and t == ("p", "{") and j > 1 and toks[j - 2] == ("w", "namespace"):
                break
            depth = max(depth - 1, 0)
        elif t == ("p", ";") and depth == 0:
            break
        j -= 1
    return {t[1] for t in toks[j + 1:i] if t[0] == "w"}


def texts_of_source(text, holders=frozenset()):
    """Every {"ua", "ru", "en"} or {"ua", "ru", "en", "context"} as (key,
    ua, ru, en): a brace group of three or four strings that initialises a
    Tr, an array of them or a type that holds one (`holders` names such
    types declared elsewhere). The key is "context::ua" or "ua"."""
    toks = tokens(text)
    kinds = {"Tr"} | set(holders) | holders_of(toks)
    found = []
    for i, t in enumerate(toks):
        if t != ("p", "{"):
            continue
        parts = []
        j = i + 1
        while True:
            got = _strings(toks, j)
            if not got:
                break
            parts.append(got[0])
            j = got[1]
            if j < len(toks) and toks[j] == ("p", ","):
                j += 1
                continue
            break
        if len(parts) in (3, 4) and j < len(toks) and toks[j] == ("p", "}") and _head(toks, i) & kinds:
            key = parts[3] + "::" + parts[0] if len(parts) == 4 else parts[0]
            found.append((key, parts[0], parts[1], parts[2]))
    return found


def texts_of_tree(src):
    """(texts, where): every text in source order, with the first file each
    stands in."""
    sources = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    sources.append((os.path.relpath(path, src), f.read()))
    holders = set()
    for _, text in sources:
        holders |= holders_of(tokens(text))
    texts = []
    where = {}
    for path, text in sources:
        for t in texts_of_source(text, holders):
            texts.append(t)
            where.setdefault(t, path)
    return texts, where


# ---- the catalog line syntax -------------------------------------------

def escape(text, key):
    out = []
    for i, c in enumerate(text):
        if c == "\\":
            out.append("\\\\")
        elif c == "\n":
            out.append("\\n")
        elif c == "\r":
            out.append("\\r")
        elif c == "\t":
            out.append("\\t")
        elif c == "=" and key:
            out.append("\\=")
        elif c == " " and (i == 0 or i == len(text) - 1):
            out.append("\\s")
        elif (c.isspace() and (i == 0 or i == len(text) - 1)) or (c == "\ufeff" and i == 0):
            out.append("\\u%04x" % ord(c))
        elif c in "[;#" and i == 0 and key:
            out.append("\\" + c)
        else:
            out.append(c)
    return "".join(out)


_UNESCAPES = {"n": "\n", "r": "\r", "t": "\t", "s": " ", "=": "=", "\\": "\\", "[": "[", ";": ";", "#": "#"}


def unescape(text):
    out = []
    i = 0
    while i < len(text):
        if text.startswith("\\u", i) and re.fullmatch(r"[0-9A-Fa-f]{4}", text[i + 2:i + 6]):
            out.append(chr(int(text[i + 2:i + 6], 16)))
            i += 6
        elif text[i] == "\\" and i + 1 < len(text) and text[i + 1] in _UNESCAPES:
            out.append(_UNESCAPES[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def split_entry(line):
    """(key, value) of an entry line as the program reads it, or None."""
    s = line.strip()
    if not s or s[0] in ";#[":
        return None
    i = 0
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s):
            i += 2
            continue
        if s[i] == "=":
            break
        i += 1
    if i == 0 or i >= len(s):
        return None
    key = s[:i].strip()
    if not key:
        return None
    return unescape(key), unescape(s[i + 1:].strip())


class Catalog:
    def __init__(self, path, section):
        self.path = path
        self.section = section
        with open(path, encoding="utf-8", newline="") as f:
            self.text = f.read()
        self.values = {}
        current = None
        for line in self.text.split("\n"):
            s = line.strip()
            if s.startswith("[") and s.endswith("]"):
                current = s[1:-1].strip().casefold()
                continue
            entry = split_entry(line)
            if entry and current == section.casefold() and entry[0] not in self.values:
                self.values[entry[0]] = entry[1]
        self.added = []
        self.replaced = {}

    def save(self):
        nl = "\r\n" if "\r\n" in self.text else "\n"
        lines = self.text.split("\n")
        final_newline = lines and lines[-1] == ""
        if final_newline:
            lines.pop()
        current = None
        last = -1
        for i, line in enumerate(lines):
            s = line.strip()
            if s.startswith("[") and s.endswith("]"):
                current = s[1:-1].strip().casefold()
                if current == self.section.casefold():
                    last = i
                continue
            entry = split_entry(line)
            if entry and current == self.section.casefold():
                last = i
                if entry[0] in self.replaced and self.values.get(entry[0]) is not None:
                    cr = "\r" if line.endswith("\r") else ""
                    lines[i] = escape(entry[0], True) + "=" + escape(self.replaced.pop(entry[0]), False) + cr
        new = [escape(k, True) + "=" + escape(v, False) + nl.rstrip("\n") for k, v in self.added]
        if last < 0:
            lines.append("[" + self.section + "]" + nl.rstrip("\n"))
            last = len(lines) - 1
        lines[last + 1:last + 1] = new
        with open(self.path, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(lines) + ("\n" if final_newline or new else ""))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    top = os.path.dirname(here)
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--src", default=os.path.join(top, "src"))
    p.add_argument("--catalogs", default=os.path.join(top, "resources", "language"))
    p.add_argument("--check", action="store_true")
    p.add_argument("--replace", action="store_true")
    args = p.parse_args(argv)

    texts, where = texts_of_tree(args.src)
    failed = False
    by_key = {}
    for t in texts:
        other = by_key.setdefault(t[0], t)
        if other != t:
            print("\"%s\" stands with two translations: %s (%s) and %s (%s); give one a context"
                  % (escape(t[0], True), other[2:], where[other], t[2:], where[t]), file=sys.stderr)
            failed = True

    for file_name, section, index in SECTIONS:
        cat = Catalog(os.path.join(args.catalogs, file_name), section)
        for key, t in by_key.items():
            wanted = t[index]
            if key not in cat.values:
                if args.check:
                    print("%s: [%s] lacks \"%s\" (%s)" % (file_name, section, escape(key, True), where[t]),
                          file=sys.stderr)
                    failed = True
                cat.added.append((key, wanted))
                cat.values[key] = wanted
            elif cat.values[key] != wanted:
                if args.replace and not args.check:
                    cat.replaced[key] = wanted
                    print("%s: [%s] \"%s\": \"%s\" now \"%s\"" % (file_name, section, escape(key, True),
                                                                  escape(cat.values[key], False), escape(wanted, False)))
                else:
                    print("%s: [%s] \"%s\" is \"%s\" there, \"%s\" in %s%s"
                          % (file_name, section, escape(key, True), escape(cat.values[key], False),
                             escape(wanted, False), where[t],
                             "" if args.check else " (--replace takes the code's)"), file=sys.stderr)
                    failed = True
        if not args.check and (cat.added or cat.replaced):
            cat.save()
            if cat.added:
                print("%s: %d added" % (file_name, len(cat.added)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
