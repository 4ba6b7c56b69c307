#!/usr/bin/env python3
"""Checks that a module carries the registration of every SOAP client unit: the unit's
initialize() and the one call that runs them all at load are linked into the module (they are
local symbols of it, found in its symbol table).

  module_units_check.py MODULE SERVICES_ROOT
"""

import os
import subprocess
import sys


def main(module, root):
    gen = os.path.join(root, "contracts", "soapgen.py")
    listed = subprocess.run([sys.executable, gen, "--list-units", root],
                            check=True, capture_output=True, text=True).stdout
    units = [line.split()[1] for line in listed.splitlines() if line.strip()]
    symbols = subprocess.run(["nm", "-C", module], check=True, capture_output=True, text=True).stdout
    defined = {line.split(" ", 2)[2] for line in symbols.splitlines() if line.count(" ") >= 2}
    wanted = ["services::registerServiceClients()"] + [f"services::{u}::initialize()" for u in units]
    missing = [w for w in wanted if w not in defined]
    for w in missing:
        print(f"{module}: no {w}", file=sys.stderr)
    if len(units) < 14:
        print(f"only {len(units)} units listed", file=sys.stderr)
        return 1
    print(f"{len(units)} units registered at load by {os.path.basename(module)}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
