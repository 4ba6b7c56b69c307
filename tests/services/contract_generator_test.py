"""The contract generator refuses what would build wrong units: each case is a small set of contract
files with one fault, and the error must name the file and line of the fault."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "services", "contracts"))

import contract_model as cm  # noqa: E402

SERVICE = """service s
shared names
namespace T = "http://tempuri.org/"
namespace A = "http://schemas.microsoft.com/2003/10/Serialization/Arrays"
namespace P = DC(X.Pessoas)
namespace C = DC(X.Carga)
"""


def load(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        return cm.load(cm.find_contract_files(root))


def unit(body, header="unit U"):
    return {"ns.contract": SERVICE, "u.contract": f"service s\n{header}\n{body}"}


# (label, files, text the error must hold, file and line it must name)
FAULTS = [
    (
        "unknown type in a unit",
        unit("type Carro @C\n  Dono Pessoa on\n"),
        "carries no type Pessoa",
        "u.contract:4",
    ),
    (
        "unknown namespace label",
        unit("type Carro @Z\n  Placa string on\n"),
        "unknown namespace label Z",
        "u.contract:3",
    ),
    (
        "ambiguous name without label",
        unit("type Empresa @P\n  A string o\ntype Empresa @C = Empresa3/Empresa2\n  B string o\n"
             "type Carro @C\n  Dono Empresa on\n"),
        "write Empresa@<label>",
        "u.contract:8",
    ),
    (
        "two C++ names alike",
        unit("type Empresa @P\n  A string o\ntype Carro @C = Empresa2\n  B string o\n"),
        "C++ name Empresa2 is taken",
        "u.contract:5",
    ),
    (
        "naming rule: type class suffix",
        unit("type Empresa @P = Empresa5/Empresa\n  A string o\n"),
        "the rule wants suffixes 2..2",
        "u.contract:3",
    ),
    (
        "naming rule: element classes",
        unit("type Empresa @P = Empresa3/Empresa\n  A string o\ntype Empresa @C = Empresa4/Empresa3\n  B string o\n"),
        "C++ name Empresa3 is taken",
        "u.contract:5",
    ),
    (
        "naming rule: array suffix without its plain twin",
        unit("type Carro @C\n  A string o\narray of Carro = ArrayOfCarro2\n"),
        "break the rule",
        "u.contract:5",
    ),
    (
        "one XML name and namespace twice",
        unit("type Carro @C\n  A string o\ntype Carro @C = Carro3/-\n  B string o\n", header="unit U naming=free"),
        "is declared twice",
        "u.contract:5",
    ),
    (
        "stated counts",
        unit("counts types=2 members=1\ntype Carro @C\n  A string o\n"),
        "types stated 2, found 1",
        "u.contract:3",
    ),
    (
        "stated enumeration values",
        unit("enum Cor @C values=3\n  Azul Verde\n"),
        "values=3 but 2 listed",
        "u.contract:3",
    ),
    (
        "enumeration without stated count",
        unit("enum Cor @C\n  Azul Verde\n"),
        "values=N",
        "u.contract:3",
    ),
    (
        "accents folded onto another value",
        unit("enum Conta @C values=2\n  Poupança Poupanca\n"),
        "give one C++ name Poupanca",
        "u.contract:4",
    ),
    (
        "stated units of a shared declaration",
        {"ns.contract": SERVICE + "type Carro @C units=3 U V\n  A string o\n"},
        "units=3 but 2 units named",
        "ns.contract:7",
    ),
    (
        "slots with a gap",
        unit('interface I guid={11111111-2222-3333-4444-555555555555} ns=T encoding=utf-8 action="" '
             "style=document registration=wcf\n  op 1 A() -> none\n  op 3 B() -> none\n"),
        "slots must run 1..2",
        "u.contract:3",
    ),
    (
        "bad flag letter",
        unit("type Carro @C\n  Placa string ox\n"),
        "unknown flag letter 'x'",
        "u.contract:4",
    ),
    (
        "generated names clash",
        unit("type Carro @C\n  Placa string o\n  Placa_Specified boolean o\n"),
        "clashes",
        "u.contract:5",
    ),
    (
        "a namespace label redefined",
        {"ns.contract": SERVICE, "more.contract": 'service s\nshared more\nnamespace P = DC(Y.Pessoas)\n'},
        "more.contract:3",
        "ns.contract:5",
    ),
    (
        "a bad GUID",
        unit('interface I guid={1234} ns=T encoding=utf-8 action="" style=document registration=wcf\n'),
        "bad GUID",
        "u.contract:3",
    ),
    (
        "a member without type",
        unit("type Carro @C\n  Placa\n"),
        "a member is",
        "u.contract:4",
    ),
    (
        "an irregular name the unit does not carry",
        unit("type Carro @C\n  A string o\n", header="unit U irregular=Caminhao"),
        "carries no type Caminhao",
        "u.contract:2",
    ),
    (
        "an irregular name whose classes follow the rule",
        unit("type Carro @C\n  A string o\n", header="unit U irregular=Carro"),
        "follow the rule",
        "u.contract:2",
    ),
    (
        "an irregular name exempts that name only",
        unit("type Carro @C = Carro4\n  A string o\ntype Placa @C = Placa3\n  B string o\n",
             header="unit U irregular=Carro"),
        "names of Placa",
        "u.contract:5",
    ),
    (
        "a twin without an earlier type",
        unit("type Carro @C = Carro/- twin\n  A string o\n", header="unit U naming=free"),
        "no earlier Carro@C",
        "u.contract:3",
    ),
]


class Faults(unittest.TestCase):
    def test_each_fault_fails_at_its_line(self):
        for label, files, text, where in FAULTS:
            with self.subTest(label):
                with self.assertRaises(cm.ContractError) as caught:
                    load(files)
                message = str(caught.exception)
                self.assertIn(text, message)
                self.assertIn(where, message)


class RepeatedDeclarations(unittest.TestCase):
    def test_an_array_stated_again_alike_is_one_array(self):
        files = {"ns.contract": SERVICE + "type Carro @C U\n  Reboques Carro[] on\narray of Carro U=ArrayOfCarro\n",
                 "u.contract": "service s\nunit U\narray of Carro = ArrayOfCarro\n"}
        u = load(files).services["s"].units["U"]
        self.assertEqual([e.cpp for e in u.entries if e.kind == "array"], ["ArrayOfCarro"])

    def test_an_array_stated_again_under_another_name_is_a_fault(self):
        files = {"ns.contract": SERVICE + "type Carro @C U\n  A string o\narray of Carro U=ArrayOfCarro2\n",
                 "u.contract": "service s\nunit U naming=free\narray of Carro = ArrayOfCarro\n"}
        with self.assertRaises(cm.ContractError) as caught:
            load(files)
        self.assertIn("u.contract:3", str(caught.exception))
        self.assertIn("named ArrayOfCarro2", str(caught.exception))


class IrregularNames(unittest.TestCase):
    def test_the_contracts_own_names_pass_for_the_names_listed(self):
        u = load(unit("type Carro @C = Carro4\n  A string o\n", header="unit U irregular=Carro")).services["s"].units["U"]
        self.assertEqual(u.irregular, ["Carro"])
        self.assertEqual([e.cpp for e in u.entries], ["Carro4"])


class UnitFiles(unittest.TestCase):
    def test_a_unit_that_a_shared_file_names_without_its_unit_file_is_an_error(self):
        files = {"ns.contract": SERVICE + "type Carro @C U V\n  Placa string on\n", "u.contract": "service s\nunit U\n"}
        with self.assertRaises(cm.ContractError) as caught:
            load(files)
        self.assertIn("ns.contract:7", str(caught.exception))
        self.assertIn("unit V has no unit file", str(caught.exception))

    def test_a_reference_that_does_not_close_in_a_shared_file_is_an_error(self):
        files = {"ns.contract": SERVICE + "type Carro @C U\n  Dono Pessoa on\n", "u.contract": "service s\nunit U\n"}
        with self.assertRaises(cm.ContractError) as caught:
            load(files)
        self.assertIn("ns.contract:8", str(caught.exception))
        self.assertIn("carries no type Pessoa", str(caught.exception))


class UnknownValues(unittest.TestCase):
    def test_unknown_values_are_listed_and_not_invented(self):
        files = unit("namespace R = DC(X.Rest.?)\nenum Tipo @C values=117 unknown\n  Todos Nenhum\n")
        c = load(files)
        self.assertIn(("s", None, "namespace R", "http://schemas.datacontract.org/2004/07/X.Rest.{unknown}"), c.unknowns)
        self.assertIn(("s", "U", "enum Tipo", "2 of 117 values given"), c.unknowns)
        u = c.services["s"].units["U"]
        self.assertEqual(len(u.entries[0].decl.values), 2)

    def test_unknown_with_every_value_given_is_a_fault(self):
        with self.assertRaises(cm.ContractError):
            load(unit("enum Tipo @C values=2 unknown\n  Todos Nenhum\n"))


class Registration(unittest.TestCase):
    def test_parameter_infos_follow_the_shape_rules(self):
        c = load(unit(
            "type Carro @C\n  A string o\nenum Cor @C values=1\n  Azul\n"
            'interface I guid={11111111-2222-3333-4444-555555555555} ns=T encoding=utf-8 action="" '
            "style=document registration=wcf\n"
            "  op 1 Op(a int; b string n; c Cor; d Carro n; e int[] n; f decimal; g decimal n; h Carro {flags=8}) -> Carro\n"))
        intf = c.services["s"].units["U"].interfaces[0]
        regs = [cm.param_registration(intf, p) for p in intf.ops[0].params]
        self.assertEqual(regs, [None, (None, None, 4), ("C", None, 0), ("C", None, 4), ("A", "int", 4), None,
                                (None, None, 4), (None, None, 8)])


if __name__ == "__main__":
    unittest.main()
