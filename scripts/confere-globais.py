#!/usr/bin/env python3
"""State lives in objects, not in globals.

Who works at the program (user, rights, company switches, place) is the
session the program owns and hands to its windows (nucleo/Sessao.h); the open
sale is the sale cycle's; a value one window hands to another travels in a
typed command (shell/Acoes.h). This check stops the build when a source of the
project keeps state in a variable every file can reach and change:

  - an `inline` variable that is not const (`inline QString CodOsAtual;`),
    at namespace scope or as a class's static member;
  - an `extern` variable that is not const;
  - a `namespace Variaveis`, the old home of such variables.

Constants (const, constexpr) are fine, and so is a function's own static.
Code under tests/ is not checked. A variable that is such a global on purpose
is listed in PERMITIDOS with why.

Usage: confere-globais.py --raiz <repo> [--selo <file>] [folders...]
       confere-globais.py --testa   (runs the check on its own samples)
"""
import importlib.util
import os
import re
import sys

# The walk over the sources, the stripping of comments and string literals
# and the report are the control-array check's.
_modulo = importlib.util.spec_from_file_location(
    "confere_indices", os.path.join(os.path.dirname(os.path.abspath(__file__)), "confere-indices.py"))
indices = importlib.util.module_from_spec(_modulo)
_modulo.loader.exec_module(indices)
sem_comentarios = indices.sem_comentarios

PULADAS = {"tests", "testes"}

# By file (relative to the root) and variable: why it stays.
PERMITIDOS = {
    ("orderdesk/RotaCliente.h", "OrigemPesquisa"):
        "the window that opened the point of sale's customer picker last, read by the picker's routing",
    ("pos/LoginCaixa.h", "tentativas_"):
        "the till login window's own count of wrong passwords, kept across the window's unloads",
    ("benchmarks/PartidaBench.cpp", "environ"): "the C library's environment",
    ("platform/Falhas.cpp", "environ"): "the C library's environment",
}

# A declaration: what comes before the name may not hold a parenthesis (a
# function), and the statement ends at the first ';' after the name.
VARIAVEL = re.compile(
    r"(?<![\w:])(?P<chave>inline|extern)\b(?P<antes>[^;{}()=]*?)\b(?P<nome>[A-Za-z_]\w*)\s*"
    r"(?:\[[^\]]*\]\s*)?(?P<resto>=[^;]*|\{[^;]*\})?;")
CONSTANTE = re.compile(r"\b(?:const|constexpr|constinit\s+const)\b")
VARIAVEIS = re.compile(r"\bnamespace\s+Variaveis\b")


def achados(texto):
    """(position, name, what) of every global found in <texto> (comments and
    strings already out)."""
    r = []
    for m in VARIAVEL.finditer(texto):
        antes = m.group("antes")
        # "inline namespace", "extern \"C\"" blocks, templates and functions
        # are not variables.
        if re.match(r"\s*(?:namespace|template)\b", antes) or antes.strip() == '""':
            continue
        if CONSTANTE.search(antes):
            continue
        # A type is needed before the name: "inline x;" alone is not a declaration.
        if not re.search(r"[\w>*&,]\s*$", antes):
            continue
        r.append((m.start(), m.group("nome"), "%s variable" % m.group("chave")))
    for m in VARIAVEIS.finditer(texto):
        r.append((m.start(), "Variaveis", "namespace of globals"))
    return r


def le(relativo):
    return not PULADAS.intersection(relativo.split(os.sep)[:-1])


# What --testa feeds the check: each source with the (name, what) it must
# find, and nothing else.
AMOSTRAS = [
    ("namespace shell {\n"
     "namespace Variaveis {\n"
     "inline short ClienteLe = 0, ClienteAl = 0;\n"
     "inline QString CodOsAtual, CodOsAutAtual;\n"
     "inline QVariant LinhaGrade;\n"
     "extern QString CaminhoBanco;\n"
     "}\n"
     "}\n",
     {("Variaveis", "namespace of globals"), ("ClienteLe", "inline variable"), ("CodOsAutAtual", "inline variable"),
      ("LinhaGrade", "inline variable"), ("CaminhoBanco", "extern variable")}),
    ("class Janela {\n"
     "    static inline short tentativas_ = 0;\n"
     "    static inline const QString Titulo = QStringLiteral(\"X\");\n"
     "    static constexpr int Largura = 3;\n"
     "};\n"
     "inline constexpr char Coluna[] = \"UsuarioSe\";\n"
     "inline const QString Texto = QStringLiteral(\"Y\");\n"
     "extern const std::array<int, 3> Ordem;\n"
     "inline int Dobro(int x) { return 2 * x; }\n"
     "inline QString Nome(const Sessao& s) { return s.usuario.nome; }\n"
     "inline namespace v1 {}\n"
     "extern \"C\" int main2();\n"
     "inline Origem OrigemPesquisa = Origem::Nenhuma;\n"
     "inline std::array<QString, 5> valores{};\n",
     {("tentativas_", "inline variable"), ("OrigemPesquisa", "inline variable"), ("valores", "inline variable")}),
    ("void F()\n"
     "{\n"
     "    static int vezes = 0;\n"
     "    ++vezes;\n"
     "}\n",
     set()),
]


def main():
    if "--testa" in sys.argv[1:]:
        return indices.confere_amostras(AMOSTRAS, lambda fonte: {(nome, tipo) for _, nome, tipo in achados(fonte)})
    return indices.confere_fontes(
        lambda relativo, texto: [(pos, "%s %s" % (tipo, nome)) for pos, nome, tipo in achados(texto)
                                 if (relativo, nome) not in PERMITIDOS],
        "State kept in globals; keep it in the session, the window or a typed command "
        "(or say in PERMITIDOS why it is a global):", "globals", le)


if __name__ == "__main__":
    sys.exit(main())
