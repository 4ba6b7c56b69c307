"""Reads the service contract files (see FORMAT.md) into units and checks them.

Only the Python 3 standard library is used: the build runs this on a fresh Debian machine.
"""

import os
import re
import unicodedata

DC_BASE = "http://schemas.datacontract.org/2004/07/"
UNKNOWN_MARK = "{unknown}"

SIMPLE_TYPES = {
    # XML name: (C++ kind used by the emitter)
    "string": "String",
    "int": "Int",
    "long": "Long",
    "short": "Short",
    "unsignedByte": "UnsignedByte",
    "boolean": "Boolean",
    "double": "Double",
    "decimal": "Decimal",
    "dateTime": "DateTime",
    "anyType": "AnyType",
    "byte": "Byte",
    "xml": "XmlDocument",
}

FLAG_BITS = {"o": 1, "u": 2, "n": 4, "q": 8, "r": 128}

COUNT_KEYS = (
    "interfaces ops params paramregs types elements arrays enums values aliases "
    "members optional owning itemnames"
).split()

# Identifiers that cannot be C++ enumerators or class names as they stand.
CPP_RESERVED = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
    false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
    operator or or_eq private protected public register reinterpret_cast requires return short signed
    sizeof static static_assert static_cast struct switch template this thread_local throw true try
    typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
    NULL TRUE FALSE EOF BUFSIZ linux unix major minor errno stdin stdout stderr assert signals slots
    emit foreach forever Q_NULLPTR DELETE ERROR IN OUT OPTIONAL""".split()
)


class ContractError(Exception):
    def __init__(self, loc, message):
        super().__init__(f"{loc}: {message}" if loc else message)


class Loc:
    def __init__(self, path, line):
        self.path = path
        self.line = line

    def __str__(self):
        return f"{self.path}:{self.line}"


# ---------------------------------------------------------------------------
# Lexing


def tokenize(text, loc):
    """Splits a line into words; double-quoted strings stay one word (without quotes)."""
    tokens = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
            continue
        if c == '"':
            j = text.find('"', i + 1)
            if j < 0:
                raise ContractError(loc, "unterminated quoted text")
            tokens.append(('"', text[i + 1 : j]))
            i = j + 1
            continue
        j = i
        while j < n and not text[j].isspace():
            if text[j] == '"':
                # key="value": the value may hold blanks
                k = text.find('"', j + 1)
                if k < 0:
                    raise ContractError(loc, "unterminated quoted text")
                j = k + 1
                continue
            j += 1
        tokens.append(("w", text[i:j]))
        i = j
    return tokens


def unquote(word):
    if len(word) >= 2 and word[0] == '"' and word[-1] == '"':
        return word[1:-1]
    return word


def split_option(word):
    """"key=value" -> (key, value); value may be quoted."""
    k, _, v = word.partition("=")
    return k, unquote(v)


def read_lines(path):
    """Yields (Loc, indent, text) of the logical lines of a file: comments dropped, lines
    that end inside an open parenthesis or brace joined with the next."""
    with open(path, encoding="utf-8") as f:
        raw = f.read().split("\n")
    pending = None
    for number, line in enumerate(raw, start=1):
        text = strip_comment(line).rstrip()
        if pending is not None:
            ploc, pindent, ptext = pending
            joined = ptext + " " + text.strip()
            if depth(joined) > 0:
                pending = (ploc, pindent, joined)
            else:
                pending = None
                yield ploc, pindent, joined
            continue
        if not text.strip():
            continue
        indent = len(text) - len(text.lstrip())
        if "\t" in text[:indent]:
            raise ContractError(Loc(path, number), "indent with blanks, not tabs")
        loc = Loc(path, number)
        if depth(text) > 0:
            pending = (loc, indent, text)
            continue
        yield loc, indent, text
    if pending is not None:
        raise ContractError(pending[0], "unclosed parenthesis")


def strip_comment(line):
    out = []
    quoted = False
    for c in line:
        if c == '"':
            quoted = not quoted
        if c == "#" and not quoted:
            break
        out.append(c)
    return "".join(out)


def scan(text):
    """Yields each character of text with the nesting depth of ( and { after it and whether it is
    inside double quotes."""
    d = 0
    quoted = False
    for c in text:
        if c == '"':
            quoted = not quoted
        elif not quoted and c in "({":
            d += 1
        elif not quoted and c in ")}":
            d -= 1
        yield c, d, quoted


def depth(text):
    d = 0
    for _, d, _ in scan(text):
        pass
    return d


def split_items(text):
    """Splits body text on ';' outside parentheses, braces and quotes."""
    parts = []
    cur = []
    for c, d, quoted in scan(text):
        if c == ";" and d == 0 and not quoted:
            parts.append("".join(cur).strip())
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur).strip())
    return [p for p in parts if p]


# ---------------------------------------------------------------------------
# Declarations as written


class MemberDecl:
    def __init__(self, loc, name, typeref, flags, items):
        self.loc = loc
        self.name = name
        self.typeref = typeref
        self.flags = flags
        self.items = items  # None: default; "-": none; else the name


class Decl:
    """A type, enum, array or alias declaration, before it is placed in units."""

    def __init__(self, loc, kind, file):
        self.loc = loc
        self.kind = kind  # type | enum | array | alias
        self.file = file
        self.xml = None
        self.ns = None  # label
        self.item = None  # arrays: item type reference; aliases: base simple type
        self.names = {}  # unit -> (cpp name, element name or None or "-")
        self.options = {}
        self.members = []
        self.values = []
        self.template = None  # (name, argument text)


class ParamDecl:
    def __init__(self, loc, direction, name, typeref, nillable, override):
        self.loc = loc
        self.direction = direction
        self.name = name
        self.typeref = typeref
        self.nillable = nillable
        self.override = override  # None | "none" | dict


class OpDecl:
    def __init__(self, loc, slot, name, params, result, result_override, returns, methodflags):
        self.loc = loc
        self.slot = slot
        self.name = name
        self.params = params
        self.result = result
        self.result_override = result_override
        self.returns = returns
        self.methodflags = methodflags


class HeaderDecl:
    def __init__(self, loc, classref, name, ns, required, directions):
        self.loc = loc
        self.classref = classref
        self.name = name
        self.ns = ns
        self.required = required
        self.directions = directions


class InterfaceDecl:
    def __init__(self, loc):
        self.loc = loc
        self.name = None
        self.guid = None
        self.ns = None
        self.encoding = None  # None: none registered
        self.action = None
        self.style = "rpc"
        self.registration = "none"
        self.ops = []
        self.headers = []


class TemplateDecl:
    def __init__(self, loc, name, param):
        self.loc = loc
        self.name = name
        self.param = param
        self.lines = []  # (loc, text)


class ContractFile:
    def __init__(self, path):
        self.path = path
        self.service = None
        self.kind = None  # unit | shared
        self.unit = None
        self.unit_options = {}
        self.unit_loc = None
        self.title = None
        self.counts = None
        self.counts_loc = None
        self.namespaces = []  # (loc, label, uri, unknown)
        self.templates = []
        self.decls = []
        self.interfaces = []


NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
GUID_RE = re.compile(r"^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}$")
LABEL_RE = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")


def check_name(loc, name, what):
    if not NAME_RE.match(name):
        raise ContractError(loc, f"{what} {name!r} is not a valid name")


def parse_flags(loc, word):
    if word == "-":
        return 0
    bits = 0
    for c in word:
        if c not in FLAG_BITS:
            raise ContractError(loc, f"unknown flag letter {c!r} in {word!r} (o, u, n, q, r)")
        if bits & FLAG_BITS[c]:
            raise ContractError(loc, f"flag {c!r} repeated in {word!r}")
        bits |= FLAG_BITS[c]
    return bits


def parse_member(loc, text):
    words = text.split()
    if len(words) < 2:
        raise ContractError(loc, f"member {text!r}: a member is '<name> <type> [flags] [items=X]'")
    name, typeref = words[0], words[1]
    check_name(loc, name, "member")
    flags = 0
    items = None
    rest = words[2:]
    if rest and "=" not in rest[0]:
        flags = parse_flags(loc, rest[0])
        rest = rest[1:]
    for w in rest:
        k, v = split_option(w)
        if k == "items" and v:
            items = v
        else:
            raise ContractError(loc, f"member {name}: unexpected {w!r}")
    return MemberDecl(loc, name, typeref, flags, items)


def parse_override(loc, text):
    inner = text.strip()[1:-1].strip()
    if inner == "none":
        return "none"
    result = {}
    for w in inner.split():
        k, v = split_option(w)
        if k not in ("ns", "items", "flags") or not v:
            raise ContractError(loc, f"unexpected {w!r} in {{…}} (ns=, items=, flags=, or none)")
        if k == "flags":
            if not v.isdigit():
                raise ContractError(loc, f"flags={v!r} is not a number")
            v = int(v)
        result[k] = v
    return result


def take_override(loc, text):
    """Splits a trailing {…} off text."""
    text = text.strip()
    if "{" not in text:
        return text, None
    i = text.index("{")
    j = text.rindex("}")
    return (text[:i] + text[j + 1 :]).strip(), parse_override(loc, text[i : j + 1])


def parse_param(loc, text):
    body, override = take_override(loc, text)
    words = body.split()
    direction = "in"
    if words and words[0] in ("in", "inout", "out") and len(words) >= 3:
        direction = words[0]
        words = words[1:]
    if len(words) < 2:
        raise ContractError(loc, f"parameter {text!r}: a parameter is '[in|inout|out] <name> <type> [n] [{{…}}]'")
    name, typeref = words[0], words[1]
    check_name(loc, name, "parameter")
    nillable = False
    for w in words[2:]:
        if w == "n":
            nillable = True
        else:
            raise ContractError(loc, f"parameter {name}: unexpected {w!r}")
    return ParamDecl(loc, direction, name, typeref, nillable, override)


OP_RE = re.compile(r"^op\s+(?:(\d+)\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*\((.*)\)\s*->\s*(.*)$")


def parse_op(loc, text):
    m = OP_RE.match(text.strip())
    if not m:
        raise ContractError(loc, "an operation is 'op [<slot>] <Name>(<parameters>) -> <result>'")
    slot = int(m.group(1)) if m.group(1) else None
    name = m.group(2)
    params = [parse_param(loc, p) for p in split_items(m.group(3))]
    tail = m.group(4).strip()
    # the result, then an optional {…}, then returns= and methodflags=
    result_override = None
    if "{" in tail:
        i = tail.index("{")
        j = tail.index("}", i)
        result_override = parse_override(loc, tail[i : j + 1])
        tail = tail[:i] + " " + tail[j + 1 :]
    words = tail.split()
    if not words:
        raise ContractError(loc, f"operation {name}: no result (write '-> none')")
    result = None if words[0] == "none" else words[0]
    returns = None
    methodflags = None
    for w in words[1:]:
        k, v = split_option(w)
        if k == "returns" and v:
            returns = v
        elif k == "methodflags" and v.isdigit():
            methodflags = int(v)
        else:
            raise ContractError(loc, f"operation {name}: unexpected {w!r}")
    if result is None and result_override is not None:
        raise ContractError(loc, f"operation {name}: {{…}} after '-> none'")
    return OpDecl(loc, slot, name, params, result, result_override, returns, methodflags)


OPTION_KEYS = {
    "type": ("units", "base"),
    "enum": ("units", "values"),
    "array": ("units", "xml"),
    "alias": ("units",),
}
FLAG_WORDS = {"type": ("twin",), "array": ("twin",), "enum": ("unknown",), "alias": ()}


def split_pair(loc, text):
    cpp, slash, elem = text.partition("/")
    check_name(loc, cpp, "class name")
    if slash:
        if elem != "-":
            check_name(loc, elem, "element class name")
        return cpp, elem
    return cpp, None


def parse_file(path):
    cf = ContractFile(path)
    current = None  # the declaration whose body lines follow
    for loc, indent, text in read_lines(path):
        if indent > 0:
            if current is None:
                raise ContractError(loc, "indented line outside a declaration")
            add_body_line(cf, current, loc, text)
            continue
        current = None
        words = text.split()
        key = words[0]
        if cf.service is None and key != "service":
            raise ContractError(loc, "a contract file starts with 'service <name>'")
        if key == "service":
            if cf.service is not None or len(words) != 2:
                raise ContractError(loc, "one 'service <name>' line, first in the file")
            check_name(loc, words[1], "service")
            cf.service = words[1]
        elif key == "unit":
            if cf.kind is not None or len(words) < 2:
                raise ContractError(loc, "one 'unit <Name>' or 'shared <title>' line after 'service'")
            check_name(loc, words[1], "unit")
            cf.kind = "unit"
            cf.unit = words[1]
            cf.unit_loc = loc
            for w in words[2:]:
                k, v = split_option(w)
                if k == "naming" and v in ("rule", "free"):
                    cf.unit_options["naming"] = v
                elif k == "irregular" and v:
                    names = v.split(",")
                    for name in names:
                        check_name(loc, name, "XML name")
                    cf.unit_options["irregular"] = names
                else:
                    raise ContractError(loc, f"unit {cf.unit}: unexpected {w!r} (naming=free, irregular=<XML names>)")
        elif key == "shared":
            if cf.kind is not None or len(words) < 2:
                raise ContractError(loc, "one 'unit <Name>' or 'shared <title>' line after 'service'")
            cf.kind = "shared"
            cf.title = " ".join(words[1:])
        elif cf.kind is None:
            raise ContractError(loc, "'unit <Name>' or 'shared <title>' must follow the service line")
        elif key == "namespace":
            parse_namespace(cf, loc, text)
        elif key == "counts":
            parse_counts(cf, loc, words)
        elif key == "template":
            m = re.match(r"^template\s+([A-Za-z_]\w*)\s*\(\s*([A-Za-z_]\w*)\s*\)\s*$", text)
            if not m:
                raise ContractError(loc, "a template is 'template <Name>(<parameter>)'")
            current = TemplateDecl(loc, m.group(1), m.group(2))
            cf.templates.append(current)
        elif key in ("type", "enum", "array", "alias"):
            current = parse_decl_head(cf, loc, key, text)
            cf.decls.append(current)
        elif key == "interface":
            if cf.kind != "unit":
                raise ContractError(loc, "interfaces belong in unit files")
            current = parse_interface_head(loc, text)
            cf.interfaces.append(current)
        else:
            raise ContractError(loc, f"unknown declaration {key!r}")
    if cf.service is None:
        raise ContractError(Loc(path, 1), "empty contract file")
    if cf.kind is None:
        raise ContractError(Loc(path, 1), "no 'unit' or 'shared' line")
    return cf


def parse_namespace(cf, loc, text):
    m = re.match(r"^namespace\s+([A-Za-z][A-Za-z0-9_]*)\s*=\s*(.+?)\s*$", text)
    if not m:
        raise ContractError(loc, "a namespace is 'namespace <label> = DC(X)' or '= \"uri\"'")
    label, value = m.group(1), m.group(2)
    dc = re.match(r"^DC\(\s*([^()\s]+)\s*\)$", value)
    if dc:
        uri = DC_BASE + dc.group(1)
    elif len(value) >= 2 and value[0] == '"' and value[-1] == '"':
        uri = value[1:-1]
    else:
        raise ContractError(loc, f"namespace {label}: DC(X) or a quoted URI expected, not {value!r}")
    unknown = "?" in uri
    if uri.count("?") > 1:
        raise ContractError(loc, f"namespace {label}: one '?' at most")
    cf.namespaces.append((loc, label, uri.replace("?", UNKNOWN_MARK), unknown))


def parse_counts(cf, loc, words):
    if cf.counts is not None:
        raise ContractError(loc, "one 'counts' line per file")
    cf.counts = {}
    cf.counts_loc = loc
    for w in words[1:]:
        k, v = split_option(w)
        if k not in COUNT_KEYS:
            raise ContractError(loc, f"unknown count {k!r} (one of {', '.join(COUNT_KEYS)})")
        if not v.isdigit():
            raise ContractError(loc, f"count {k}={v!r} is not a number")
        if k in cf.counts:
            raise ContractError(loc, f"count {k} given twice")
        cf.counts[k] = int(v)


def parse_decl_head(cf, loc, key, text):
    decl = Decl(loc, key, cf)
    what = key
    # like Template(argument) may hold blanks: take it out first
    like = re.search(r"\blike\s+([A-Za-z_]\w*)\s*\((.*)\)\s*$", text)
    if like:
        if key != "type":
            raise ContractError(loc, "'like' is for types")
        decl.template = (like.group(1), like.group(2).strip())
        text = text[: like.start()]
    words = text.split()[1:]
    if key == "array":
        if len(words) < 2 or words[0] != "of":
            raise ContractError(loc, "an array is 'array of <item type> [options] [names]'")
        decl.item = words[1]
        words = words[2:]
        what = f"array of {decl.item}"
    else:
        if not words:
            raise ContractError(loc, f"{key} without XML name")
        decl.xml = words[0]
        check_name(loc, decl.xml, "XML name")
        words = words[1:]
        what = f"{key} {decl.xml}"
    if key == "alias":
        if len(words) < 2 or words[0] == "of" or "of" not in words:
            raise ContractError(loc, "an alias is 'alias <XML name> @<label> of string [names]'")
        i = words.index("of")
        decl.item = words[i + 1]
        del words[i : i + 2]
    i = 0
    while i < len(words):
        w = words[i]
        if w.startswith("@"):
            if decl.ns is not None:
                raise ContractError(loc, f"{what}: namespace given twice")
            decl.ns = w[1:]
            if not LABEL_RE.match(decl.ns):
                raise ContractError(loc, f"{what}: bad namespace label {w!r}")
        elif w in FLAG_WORDS[key]:
            decl.options[w] = True
        elif w == "=":
            if cf.kind != "unit" or i + 1 >= len(words):
                raise ContractError(loc, f"{what}: '= <names>' belongs in unit files")
            if cf.unit in decl.names:
                raise ContractError(loc, f"{what}: names given twice")
            decl.names[cf.unit] = split_pair(loc, words[i + 1])
            i += 1
        else:
            k, eq, v = w.partition("=")
            if eq and k in OPTION_KEYS[key]:
                v = unquote(v)
                if k in ("units", "values"):
                    if not v.isdigit():
                        raise ContractError(loc, f"{what}: {k}={v!r} is not a number")
                    v = int(v)
                if k in decl.options:
                    raise ContractError(loc, f"{what}: {k} given twice")
                decl.options[k] = v
            elif cf.kind == "shared" and NAME_RE.match(k) and k[0].isupper():
                # a unit column: Unit=Class[/Element], or the bare unit for the default names
                if k in decl.names:
                    raise ContractError(loc, f"{what}: unit {k} named twice")
                if eq and not v:
                    raise ContractError(loc, f"{what}: {w!r} without a name")
                decl.names[k] = split_pair(loc, v) if eq else (None, None)
            else:
                raise ContractError(loc, f"{what}: unexpected {w!r}")
        i += 1
    if key != "array" and decl.ns is None:
        raise ContractError(loc, f"{what}: no namespace (@label)")
    if key == "alias" and decl.item != "string":
        raise ContractError(loc, f"{what}: only string aliases exist")
    if cf.kind == "shared" and not decl.names:
        raise ContractError(loc, f"{what}: a shared declaration names the units that carry it")
    if cf.kind == "unit" and cf.unit not in decl.names:
        decl.names[cf.unit] = (None, None)
    if "units" in decl.options and decl.options["units"] != len(decl.names):
        raise ContractError(loc, f"{what}: units={decl.options['units']} but {len(decl.names)} units named")
    return decl


def add_body_line(cf, current, loc, text):
    if isinstance(current, TemplateDecl):
        for item in split_items(text):
            current.lines.append((loc, item))
        return
    if isinstance(current, InterfaceDecl):
        stripped = text.strip()
        if stripped.startswith("op ") or stripped == "op":
            current.ops.append(parse_op(loc, stripped))
        elif stripped.startswith("header "):
            current.headers.append(parse_header(loc, stripped))
        else:
            raise ContractError(loc, "an interface holds 'op' and 'header' lines")
        return
    decl = current
    if decl.kind == "enum":
        for item in split_items(text):
            for v in item.split():
                decl.values.append((loc, v))
        return
    if decl.kind in ("array", "alias"):
        raise ContractError(loc, f"{decl.kind} declarations have no body")
    if decl.template is not None:
        raise ContractError(loc, "a type made 'like' a template has no member lines of its own")
    for item in split_items(text):
        decl.members.append(parse_member(loc, item))


def parse_header(loc, text):
    words = text.split()[1:]
    if not words or not words[0].startswith("class:"):
        raise ContractError(loc, "a header is 'header class:<Class> name=<element> ns=<label> [required] [in|out|both]'")
    h = HeaderDecl(loc, words[0], None, None, False, "both")
    for w in words[1:]:
        k, eq, v = w.partition("=")
        if eq and k in ("name", "ns") and v:
            setattr(h, k, unquote(v))
        elif w == "required":
            h.required = True
        elif w in ("in", "out", "both"):
            h.directions = w
        else:
            raise ContractError(loc, f"header: unexpected {w!r}")
    if h.name is None or h.ns is None:
        raise ContractError(loc, "header: name= and ns= are required")
    return h


def parse_interface_head(loc, text):
    intf = InterfaceDecl(loc)
    words = tokenize(text, loc)
    if len(words) < 2 or words[1][0] != "w":
        raise ContractError(loc, "an interface is 'interface <Name> guid={…} ns=<label> …'")
    intf.name = words[1][1]
    check_name(loc, intf.name, "interface")
    seen = set()
    for _, w in words[2:]:
        k, eq, v = w.partition("=")
        if not eq:
            raise ContractError(loc, f"interface {intf.name}: unexpected {w!r}")
        v = unquote(v)
        if k in seen:
            raise ContractError(loc, f"interface {intf.name}: {k} given twice")
        seen.add(k)
        if k == "guid":
            if not GUID_RE.match(v):
                raise ContractError(loc, f"interface {intf.name}: bad GUID {v!r}")
            intf.guid = v.upper()
        elif k == "ns":
            intf.ns = v
        elif k == "encoding":
            intf.encoding = None if v == "none" else v
        elif k == "action":
            intf.action = v
        elif k == "style":
            if v not in ("document", "rpc"):
                raise ContractError(loc, "style=document or style=rpc")
            intf.style = v
        elif k == "registration":
            if v not in ("wcf", "none"):
                raise ContractError(loc, "registration=wcf or registration=none")
            intf.registration = v
        else:
            raise ContractError(loc, f"interface {intf.name}: unknown option {k!r}")
    for needed in ("guid", "ns", "encoding", "action", "style", "registration"):
        if needed not in seen:
            raise ContractError(loc, f"interface {intf.name}: {needed}= is required")
    return intf


# ---------------------------------------------------------------------------
# Units


class Entry:
    """One type of one unit: a type class (with its element class), an enumeration, an array or
    an alias, under the unit's own names."""

    def __init__(self, unit, decl, cpp, element):
        self.unit = unit
        self.decl = decl
        self.kind = decl.kind
        self.cpp = cpp
        self.element = element  # type classes: element class name or None
        self.xml = decl.xml
        self.ns = decl.ns
        self.members = []  # resolved: list of Member
        self.base = None  # Entry or "TSOAPHeader" / None
        self.item = None  # arrays: ResolvedType of the item
        self.twin = bool(decl.options.get("twin"))
        self.loc = decl.loc

    def __repr__(self):
        return f"{self.kind} {self.cpp} ({self.xml}@{self.ns})"


class ResolvedType:
    """A member's, parameter's or item's type: a simple type or an Entry."""

    def __init__(self, simple=None, entry=None):
        self.simple = simple
        self.entry = entry

    @property
    def kind(self):
        return "simple" if self.simple else self.entry.kind

    def xml_name(self):
        return self.simple if self.simple else self.entry.xml


class Member:
    def __init__(self, decl, rtype, flags, items):
        self.decl = decl
        self.name = decl.name
        self.type = rtype
        self.flags = flags
        self.items = items  # registered item name or None


class Unit:
    def __init__(self, service, name):
        self.service = service
        self.name = name
        self.file = None  # the unit file
        self.decls = []  # (decl) in registration order
        self.entries = []
        self.interfaces = []

    @property
    def naming(self):
        return self.file.unit_options.get("naming", "rule")

    @property
    def irregular(self):
        """XML names whose class names the contract gives against the naming rule."""
        return self.file.unit_options.get("irregular", [])


class Service:
    def __init__(self, name):
        self.name = name
        self.namespaces = {}  # label -> (uri, unknown, loc)
        self.templates = {}
        self.units = {}


class Contracts:
    def __init__(self):
        self.files = []
        self.services = {}
        self.unknowns = []  # (service, unit or None, what, detail)

    def units(self):
        for s in sorted(self.services):
            for u in sorted(self.services[s].units):
                yield self.services[s].units[u]


def find_contract_files(root):
    paths = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for f in sorted(filenames):
            if f.endswith(".contract"):
                paths.append(os.path.join(dirpath, f))
    return sorted(paths)


def load(paths):
    """Parses and checks the files; returns Contracts or raises ContractError."""
    c = Contracts()
    for p in paths:
        c.files.append(parse_file(p))
    for cf in c.files:
        svc = c.services.setdefault(cf.service, Service(cf.service))
        for loc, label, uri, unknown in cf.namespaces:
            old = svc.namespaces.get(label)
            if old and old[0] != uri:
                raise ContractError(loc, f"namespace {label} is {old[0]} at {old[2]}")
            if not old:
                svc.namespaces[label] = (uri, unknown, loc)
                if unknown:
                    c.unknowns.append((svc.name, None, f"namespace {label}", uri))
        for t in cf.templates:
            if t.name in svc.templates:
                raise ContractError(t.loc, f"template {t.name} also at {svc.templates[t.name].loc}")
            svc.templates[t.name] = t
    # units: unit files first, so each knows its file; then every declaration in file order
    for cf in c.files:
        if cf.kind == "unit":
            svc = c.services[cf.service]
            u = svc.units.setdefault(cf.unit, Unit(svc, cf.unit))
            if u.file is not None:
                raise ContractError(Loc(cf.path, 1), f"unit {cf.unit} has a file already: {u.file.path}")
            u.file = cf
            u.interfaces = cf.interfaces
    ordered = [cf for cf in c.files if cf.kind == "shared"] + [cf for cf in c.files if cf.kind == "unit"]
    for cf in ordered:
        svc = c.services[cf.service]
        for d in cf.decls:
            for unit_name in d.names:
                u = svc.units.get(unit_name)
                if u is None:
                    raise ContractError(d.loc, f"unit {unit_name} has no unit file (service {svc.name}, 'unit {unit_name}')")
                u.decls.append(d)
    for cf in c.files:
        for d in cf.decls:
            expand_template(c.services[cf.service], d)
            if d.kind == "enum" and d.options.get("unknown"):
                given, stated = len(d.values), d.options.get("values", 0)
                c.unknowns.append(
                    (cf.service, " ".join(sorted(d.names)), f"enum {d.xml}", f"{given} of {stated} values given")
                )
    for u in c.units():
        resolve_unit(c, u)
    check_file_counts(c)
    return c


def expand_template(svc, d):
    if d.template is None:
        return
    name, arg = d.template
    t = svc.templates.get(name)
    if t is None:
        raise ContractError(d.loc, f"no template {name} in service {svc.name}")
    for loc, text in t.lines:
        d.members.append(parse_member(d.loc, text.replace("$" + t.param, arg)))


# ---------------------------------------------------------------------------
# Resolution within a unit


def resolve_unit(c, u):
    svc = u.service
    entries = []
    by_cpp = {}
    for d in u.decls:
        cpp, element = d.names[u.name]
        if d.kind == "type":
            if cpp is None:
                cpp = d.xml + "2"
            if element is None:
                element = d.xml
            if element == "-":
                element = None
        elif d.kind in ("enum", "alias"):
            if cpp is None:
                cpp = d.xml
            if element is not None:
                raise ContractError(d.loc, f"{d.kind} {d.xml}: an {d.kind} has no element class")
        elif d.kind == "array":
            if element is not None:
                raise ContractError(d.loc, "an array has no element class")
        e = Entry(u, d, cpp, element)
        entries.append(e)
    # namespaces and XML identity of declared types
    for e in entries:
        if e.ns is not None and e.ns not in svc.namespaces:
            raise ContractError(e.loc, f"unknown namespace label {e.ns} (service {svc.name})")
    u.entries = entries
    # arrays: explicit declarations get their item and names once the types are indexed
    types_by_xml = {}
    for e in entries:
        if e.kind in ("type", "enum", "alias"):
            types_by_xml.setdefault(e.xml, []).append(e)
    u.types_by_xml = types_by_xml

    arrays = []
    repeated = set()
    for e in entries:
        if e.kind == "array":
            e.item = resolve_ref(u, e.decl.item, e.loc, allow_arrays=False)
            finish_array(u, e)
            same = [a for a in arrays if same_type(a.item, e.item) and (a.ns, a.xml) == (e.ns, e.xml) and not e.twin]
            if same:
                # the same array stated again (a shared file and a unit file): one array
                if same[0].cpp != e.cpp:
                    raise ContractError(
                        e.loc, f"unit {u.name}: this array is named {same[0].cpp} at {same[0].loc}, not {e.cpp}"
                    )
                repeated.add(id(e))
                continue
            arrays.append(e)
    u.arrays = arrays  # in declaration order; implicit ones are appended as found
    u.entries = [e for e in u.entries if id(e) not in repeated]

    for e in entries:
        if e.kind != "type":
            continue
        for md in e.decl.members:
            rtype = resolve_ref(u, md.typeref, md.loc)
            items = None
            if rtype.kind == "array":
                items = md.items if md.items is not None else default_item_name(rtype.entry)
                if items == "-":
                    items = None
            elif md.items is not None:
                raise ContractError(md.loc, f"member {md.name}: items= on a member that is not an array")
            e.members.append(Member(md, rtype, md.flags, items))
        base = e.decl.options.get("base")
        if base:
            if base == "TSOAPHeader":
                e.base = "TSOAPHeader"
            elif base == "TRemotable":
                e.base = None
            else:
                r = resolve_ref(u, base, e.loc, allow_arrays=False)
                if r.kind != "type":
                    raise ContractError(e.loc, f"base {base} is not a class")
                e.base = r.entry

    order_arrays(u)
    check_unit(c, u)


def finish_array(u, e):
    svc = u.service
    d = e.decl
    item_xml = e.item.xml_name()
    default_xml = "ArrayOf" + item_xml
    e.xml = d.options.get("xml", default_xml)
    if d.ns is not None:
        e.ns = d.ns
    elif e.item.simple:
        e.ns = "A"
    else:
        e.ns = e.item.entry.ns
    if e.ns not in svc.namespaces:
        raise ContractError(e.loc, f"array of {item_xml}: namespace label {e.ns} is not declared")
    if e.cpp is None:
        e.cpp = e.xml


def resolve_ref(u, ref, loc, allow_arrays=True):
    """Resolves a type reference of FORMAT.md within unit u."""
    if ref.endswith("[]"):
        if not allow_arrays:
            raise ContractError(loc, f"{ref}: arrays of arrays do not exist")
        item = resolve_ref(u, ref[:-2], loc, allow_arrays=False)
        return ResolvedType(entry=array_of(u, item, loc))
    if ref in SIMPLE_TYPES:
        return ResolvedType(simple=ref)
    if ref.startswith("class:") or ref.startswith("array:"):
        kind, _, name = ref.partition(":")
        for e in u.entries:
            if kind == "class" and e.kind == "type" and name in (e.cpp, e.element):
                r = ResolvedType(entry=e)
                r.element_class = name == e.element and name != e.cpp
                return r
            if kind == "array" and e.kind == "array" and e.cpp == name:
                return ResolvedType(entry=e)
        raise ContractError(loc, f"unit {u.name} has no {kind} named {name}")
    name, _, label = ref.partition("@")
    check_name(loc, name, "type")
    candidates = u.types_by_xml.get(name, [])
    if label:
        candidates = [e for e in candidates if e.ns == label]
    if not candidates and not label:
        # an array type by its name in the unit, then by its XML name (the first declared)
        for a in u.arrays:
            if a.cpp == name:
                return ResolvedType(entry=a)
        for a in u.arrays:
            if a.xml == name:
                return ResolvedType(entry=a)
    if not candidates:
        where = f"@{label}" if label else ""
        raise ContractError(loc, f"unit {u.name} carries no type {name}{where}")
    non_twins = [e for e in candidates if not e.twin]
    if len({e.ns for e in candidates}) > 1:
        raise ContractError(
            loc, f"{name} exists in {', '.join(sorted({e.ns for e in candidates}))} in unit {u.name}: write {name}@<label>"
        )
    return ResolvedType(entry=(non_twins or candidates)[0])


def array_of(u, item, loc):
    """The unit's array type of item: the first declared, or a new implicit one."""
    for a in u.arrays:
        if a.item is not None and same_type(a.item, item):
            return a
    d = Decl(loc, "array", None)
    d.item = item.xml_name()
    e = Entry(u, d, None, None)
    e.item = item
    e.implicit = True
    finish_array(u, e)
    u.arrays.append(e)
    u.entries.append(e)
    return e


def same_type(a, b):
    if a.simple or b.simple:
        return a.simple == b.simple
    return a.entry is b.entry


def order_arrays(u):
    """Implicit arrays are registered right before the first type that uses them."""
    implicit = [e for e in u.entries if getattr(e, "implicit", False)]
    if not implicit:
        return
    rest = [e for e in u.entries if not getattr(e, "implicit", False)]
    placed = set()
    out = []
    for e in rest:
        for m in e.members if e.kind == "type" else ():
            a = m.type.entry
            if a is not None and a.kind == "array" and getattr(a, "implicit", False) and a not in placed:
                placed.add(a)
                out.append(a)
        out.append(e)
    for a in implicit:  # used only by operations
        if a not in placed:
            out.append(a)
    u.entries = out


# ---------------------------------------------------------------------------
# Checks


SUFFIX_RE = re.compile(r"^(.*?)(\d*)$")


def suffix_of(name, xml):
    """The numeric suffix of a class name over its XML name: 1 for the plain name, None when the
    name is not the XML name followed by digits."""
    if name == xml:
        return 1
    if name.startswith(xml) and name[len(xml) :].isdigit():
        n = int(name[len(xml) :])
        return n if n >= 2 else None
    return None


def check_unit(c, u):
    # one C++ name, one thing
    names = {}

    def claim(name, what, loc):
        if name in names:
            raise ContractError(loc, f"unit {u.name}: C++ name {name} is taken by {names[name]}")
        if name in CPP_RESERVED:
            raise ContractError(loc, f"unit {u.name}: {name} is a reserved C++ word or macro")
        names[name] = what

    for e in u.entries:
        claim(e.cpp, f"{e.kind} {e.xml}@{e.ns} ({e.loc})", e.loc)
        if e.kind == "type" and e.element:
            claim(e.element, f"element of {e.xml}@{e.ns} ({e.loc})", e.loc)
    for intf in u.interfaces:
        claim(intf.name, f"interface ({intf.loc})", intf.loc)

    # one (namespace, XML name) per kind, unless declared a twin
    seen = {}
    for e in u.entries:
        key = (e.ns, e.xml, "array" if e.kind == "array" else "type")
        if key in seen and not e.twin:
            raise ContractError(
                e.loc, f"unit {u.name}: {e.xml}@{e.ns} is declared twice (first at {seen[key].loc}); mark 'twin' if meant"
            )
        if e.twin and key not in seen:
            raise ContractError(e.loc, f"{e.cpp}: 'twin' but no earlier {e.xml}@{e.ns}")
        seen.setdefault(key, e)

    # generated identifiers of each class must not clash with each other (base chain included)
    for e in u.entries:
        if e.kind != "type":
            continue
        idents = {}
        chain = []
        b = e
        while isinstance(b, Entry):
            chain.append(b)
            b = b.base
        for cls in reversed(chain):
            for m in cls.members:
                for ident in member_identifiers(m):
                    if ident in idents:
                        raise ContractError(
                            m.decl.loc, f"{e.cpp}: generated name {ident} of {m.name} clashes with {idents[ident]}"
                        )
                    idents[ident] = m.name
        if e.cpp in idents or (e.element and e.element in idents):
            raise ContractError(e.loc, f"{e.cpp}: a member's generated name equals the class name")

    # enumerations: values
    for e in u.entries:
        if e.kind != "enum":
            continue
        stated = e.decl.options.get("values")
        given = len(e.decl.values)
        if stated is None:
            raise ContractError(e.loc, f"enum {e.xml}: values=N (the stated count) is required")
        if given == 0:
            raise ContractError(e.loc, f"enum {e.xml}: no values")
        if e.decl.options.get("unknown"):
            if given >= stated:
                raise ContractError(e.loc, f"enum {e.xml}: 'unknown' but all {stated} values are given")
        elif given != stated:
            raise ContractError(e.loc, f"enum {e.xml}: values={stated} but {given} listed")
        seen_cpp = {}
        seen_wire = set()
        for loc, v in e.decl.values:
            if v in seen_wire:
                raise ContractError(loc, f"enum {e.xml}: value {v} twice")
            seen_wire.add(v)
            cpp = enumerator_name(v)
            if cpp in seen_cpp:
                raise ContractError(loc, f"enum {e.xml}: {v} and {seen_cpp[cpp]} give one C++ name {cpp}")
            seen_cpp[cpp] = v

    if u.naming == "rule":
        check_naming_rule(u)
    check_interfaces(u)
    if u.file.counts is not None:
        check_counts(u.file, unit_counts(u), u.file.counts_loc)


def member_identifiers(m):
    out = ["F" + m.name, "Get" + m.name, "Set" + m.name]
    if m.flags & 1:
        out += ["F" + m.name + "_Specified", m.name + "_Specified"]
    return out


def enumerator_name(value):
    folded = unicodedata.normalize("NFKD", value).encode("ascii", "ignore").decode("ascii")
    folded = re.sub(r"[^A-Za-z0-9_]", "_", folded)
    if not folded or folded[0].isdigit():
        folded = "_" + folded
    if folded in CPP_RESERVED:
        folded += "_"
    return folded


def expect_suffixes(u, xml, entries, name_of, first, what):
    """The names of entries carry the suffixes first..first+len-1 over xml (suffix 1: the plain name)."""
    got = set()
    for e in entries:
        s = suffix_of(name_of(e), xml)
        if s is None:
            raise ContractError(e.loc, f"unit {u.name}: {what} {name_of(e)} does not follow {xml}")
        got.add(s)
    want = set(range(first, first + len(entries)))
    if got != want and entries:
        raise ContractError(
            entries[0].loc,
            f"unit {u.name}: the {what} names of {xml} are {sorted(name_of(x) for x in entries)}; "
            f"the rule wants suffixes {first}..{first + len(entries) - 1}",
        )


def check_naming_rule(u):
    by_xml = {}
    for e in u.entries:
        if e.kind in ("type", "enum") and not e.twin:
            by_xml.setdefault(e.xml, []).append(e)
    for xml in u.irregular:
        if xml not in by_xml:
            raise ContractError(u.file.unit_loc, f"unit {u.name}: irregular={xml} but the unit carries no type {xml}")
    for xml, group in by_xml.items():
        elements = [e for e in group if e.kind == "type" and e.element]
        k = len(elements)
        if xml in u.irregular:
            try:
                expect_suffixes(u, xml, elements, lambda e: e.element, 1, "element class")
                expect_suffixes(u, xml, group, lambda e: e.cpp, k + 1, "type class or enumeration")
            except ContractError:
                continue
            raise ContractError(u.file.unit_loc, f"unit {u.name}: irregular={xml} but its names follow the rule")
        # element classes: the plain name and 2..k; type classes and enumerations: k+1 onward
        expect_suffixes(u, xml, elements, lambda e: e.element, 1, "element class")
        expect_suffixes(u, xml, group, lambda e: e.cpp, k + 1, "type class or enumeration")
    arrays = {}
    for e in u.entries:
        if e.kind == "array" and not e.twin:
            arrays.setdefault(e.xml, []).append(e)
    for xml, group in arrays.items():
        got = sorted(suffix_of(e.cpp, xml) or 0 for e in group)
        if got != list(range(1, len(group) + 1)):
            raise ContractError(
                group[0].loc, f"unit {u.name}: arrays {sorted(e.cpp for e in group)} of XML name {xml} break the rule"
            )


def check_interfaces(u):
    svc = u.service
    for intf in u.interfaces:
        if intf.ns not in svc.namespaces:
            raise ContractError(intf.loc, f"interface {intf.name}: unknown namespace label {intf.ns}")
        slots = [op.slot for op in intf.ops]
        if any(s is not None for s in slots):
            if any(s is None for s in slots):
                raise ContractError(intf.loc, f"interface {intf.name}: give every operation a slot or none")
            if sorted(slots) != list(range(1, len(slots) + 1)):
                raise ContractError(intf.loc, f"interface {intf.name}: slots must run 1..{len(slots)} without gaps")
        names = set()
        for op in intf.ops:
            if op.name in names:
                raise ContractError(op.loc, f"interface {intf.name}: operation {op.name} twice")
            names.add(op.name)
            pnames = set()
            for p in op.params:
                if p.name in pnames:
                    raise ContractError(p.loc, f"{op.name}: parameter {p.name} twice")
                pnames.add(p.name)
                p.type = resolve_ref(u, p.typeref, p.loc)
                if isinstance(p.override, dict) and "ns" in p.override and p.override["ns"] != "-":
                    if p.override["ns"] not in svc.namespaces:
                        raise ContractError(p.loc, f"{op.name}: unknown namespace label {p.override['ns']}")
            op.result_type = resolve_ref(u, op.result, op.loc) if op.result else None
        for h in intf.headers:
            h.type = resolve_ref(u, h.classref, h.loc)
            if h.ns not in svc.namespaces:
                raise ContractError(h.loc, f"header: unknown namespace label {h.ns}")
    order_arrays(u)


# ---------------------------------------------------------------------------
# Counts


def owns_objects(e):
    for m in e.members:
        t = m.type
        if t.simple in ("decimal", "dateTime"):
            return True
        if t.entry is not None and t.entry.kind == "type":
            return True
        if t.entry is not None and t.entry.kind == "array" and t.entry.item.entry is not None and t.entry.item.entry.kind == "type":
            return True
    return False


def count_entries(entries, interfaces, decl_values):
    counts = dict.fromkeys(COUNT_KEYS, 0)
    for e in entries:
        if e.kind == "type":
            counts["types"] += 1
            if e.element:
                counts["elements"] += 1
            counts["members"] += len(e.members)
            counts["optional"] += sum(1 for m in e.members if m.flags & 1)
            counts["itemnames"] += sum(1 for m in e.members if m.items is not None)
            if owns_objects(e):
                counts["owning"] += 1
        elif e.kind == "array":
            counts["arrays"] += 1
        elif e.kind == "enum":
            counts["enums"] += 1
            counts["values"] += decl_values(e)
        elif e.kind == "alias":
            counts["aliases"] += 1
    for intf in interfaces:
        counts["interfaces"] += 1
        counts["ops"] += len(intf.ops)
        for op in intf.ops:
            counts["params"] += len(op.params)
            counts["paramregs"] += sum(1 for p in op.params if param_registration(intf, p) is not None)
    return counts


def unit_counts(u):
    return count_entries(u.entries, u.interfaces, lambda e: e.decl.options["values"])


def check_counts(cf, counts, loc):
    wrong = [f"{k} stated {v}, found {counts[k]}" for k, v in cf.counts.items() if counts[k] != v]
    if wrong:
        raise ContractError(loc, "stated counts differ: " + "; ".join(wrong))


SHARED_COUNT_KEYS = ("types", "elements", "enums", "values", "aliases", "members", "optional")


def check_file_counts(c):
    """A shared file's counts are over its own declarations as written, whatever the units that
    carry them can resolve yet."""
    for cf in c.files:
        if cf.kind != "shared" or cf.counts is None:
            continue
        for k in cf.counts:
            if k not in SHARED_COUNT_KEYS:
                raise ContractError(cf.counts_loc, f"a shared file states only {', '.join(SHARED_COUNT_KEYS)}")
        counts = dict.fromkeys(COUNT_KEYS, 0)
        for d in cf.decls:
            if d.kind == "type":
                counts["types"] += 1
                first = next(iter(d.names.values()))
                if first[1] != "-":
                    counts["elements"] += 1
                counts["members"] += len(d.members)
                counts["optional"] += sum(1 for m in d.members if m.flags & 1)
            elif d.kind == "enum":
                counts["enums"] += 1
                counts["values"] += d.options.get("values", 0)
            elif d.kind == "alias":
                counts["aliases"] += 1
        check_counts(cf, counts, cf.counts_loc)


def param_registration(intf, p):
    """What RegisterParamInfo gets for parameter p: None, or (ns label or None, item or None, flags)."""
    if p.override == "none":
        return None
    if isinstance(p.override, dict):
        ns = p.override.get("ns")
        return (None if ns in (None, "-") else ns, p.override.get("items"), p.override.get("flags", 0))
    if intf.registration != "wcf":
        return None
    return rule_registration(p.type, p.nillable)


def rule_registration(t, nillable):
    flags = 4 if nillable else 0
    if t.simple:
        return (None, None, 4) if nillable else None
    e = t.entry
    return (e.ns, default_item_name(e), flags)


def default_item_name(e):
    """The item name of an array type: its item type's XML name; none for a byte array, which
    travels as one base64 text."""
    if e.kind != "array" or e.item.simple == "byte":
        return None
    return e.item.xml_name()
