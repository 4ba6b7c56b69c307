#!/usr/bin/env python3
"""SOAP client unit generator: reads services/*/contracts/*.contract (FORMAT.md), checks them and
writes the C++ of every unit. Standard library only.

  soapgen.py --check ROOT               parse and check
  soapgen.py --list-units ROOT          the units with their counts
  soapgen.py --list-outputs ROOT        the files --out would write (for CMake), one per line
  soapgen.py --out DIR ROOT             write the generated sources into DIR

Errors go to stderr as 'file:line: message' and the exit status is 1.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contract_model  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("root", help="folder searched for *.contract files (services/)")
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--list-units", action="store_true")
    mode.add_argument("--list-outputs", action="store_true")
    mode.add_argument("--out", metavar="DIR")
    ap.add_argument("--namespace", default="services", help="C++ namespace of the units (default services)")
    args = ap.parse_args(argv)

    paths = contract_model.find_contract_files(args.root)
    try:
        contracts = contract_model.load(paths)
        if args.out or args.list_outputs:
            import emit_cpp  # noqa: E402

            if args.list_outputs:
                for f in emit_cpp.output_files(contracts):
                    print(f)
                return 0
            emit_cpp.write_all(contracts, args.out, args.namespace)
    except contract_model.ContractError as e:
        print(f"soapgen: error: {e}", file=sys.stderr)
        return 1

    if args.list_units:
        for u in contracts.units():
            counts = contract_model.unit_counts(u)
            summary = " ".join(f"{k}={v}" for k, v in counts.items() if v)
            print(f"{u.service.name} {u.name} {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
