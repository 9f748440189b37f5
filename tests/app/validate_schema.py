#!/usr/bin/env python3
"""Validates content files against the schema `game --schema` writes for that content.

Usage: validate_schema.py GAME CONTENT_DIR [MORE_DIR ...]
Every scene, template and data asset must validate, those of each further folder (a test's files
laid over the content) against the same schema; a few broken scenes must not, so a schema
that lets everything through fails too.
"""
import json
import pathlib
import subprocess
import sys

import jsonschema


def strip_comments(text):
    """Drops // and /* */ comments outside strings, as the content loader allows them."""
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


BROKEN = {
    "unknown component type": {"objects": [{"name": "A", "components": [{"type": "Nope"}]}]},
    "unknown field": {"objects": [{"name": "A", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]}]},
    "wrong field type": {"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]},
    "unknown enum name": {"objects": [{"name": "A", "components": [{"type": "Slider", "direction": "Sideways"}]}]},
    "unknown object key": {"objects": [{"name": "A", "colour": [1, 0, 0]}]},
    "override of an unknown field": {"objects": [{"template": "T", "overrides": {"Child#Text": {"size": 3}}}]},
    "object override of a name": {"objects": [{"template": "T", "overrides": {"Child#": {"name": "Face"}}}]},
    "binding without a method": {"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A#Text"}]}]}]},
}


def main():
    game, content, more = sys.argv[1], pathlib.Path(sys.argv[2]), [pathlib.Path(d) for d in sys.argv[3:]]
    text = subprocess.run([game, "--schema", "--content", str(content)], check=True, capture_output=True, text=True).stdout
    schema = json.loads(text)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    failures = 0
    files = [(root, p) for root in [content] + more
             for p in sorted(p for folder in ("scenes", "templates", "assets") for p in (root / folder).glob("*.json"))]
    for root, path in files:
        for error in validator.iter_errors(json.loads(strip_comments(path.read_text()))):
            where = "/".join(str(p) for p in error.absolute_path)
            name = path.relative_to(content) if root == content else path
            print(f"{name}: at {where}: {error.message}")
            failures += 1
    for what, scene in BROKEN.items():
        if validator.is_valid(scene):
            print(f"the schema lets through a broken scene: {what}")
            failures += 1
    print(f"{len(files)} files validated, {len(BROKEN)} broken scenes refused" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
