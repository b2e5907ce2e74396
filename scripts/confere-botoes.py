#!/usr/bin/env python3
"""Each button calls its own slot.

A window connects each of its buttons to a member function named for what the
button does (`Salvar()`, `Fechar()`, `IncluiCancela()`); none takes a button's
number and decides by it what to do. This check stops the build when a header
declares a handler of a button array that takes the button's number:

  - `Botao_Click(int)`, and any `Botao…_Click(int)` or `Bot…_Click(int)`
    (`BotStatus_Click`, `BotImg_Click`);
  - `Log_Click(int)`, the login windows' pair of buttons;
  - `BotaoExtra(int)`, a hook handing a window its own buttons by number.

An option group's click takes the option chosen (`Option1_Click(int)`,
`OptPedido_Click(int)`) and a grid's click the row (`Grade_Click(int linha)`,
`LProd_Click(int linha)`): these are data, not a button, and pass. So does a
handler of one button that takes no number (`Botao_Click()`).

Usage: confere-botoes.py --raiz <repo> [--selo <file>] [folders...]
       confere-botoes.py --testa   (runs the check on its own samples)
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

# A declaration whose first parameter is a whole number: the name, then the
# parameter's name (empty when it has none).
INTEIRO = r"(?:const\s+)?(?:(?:unsigned|signed)\s+)?(?:int|short|long|qsizetype|(?:std::)?size_t)\b"
DECLARACAO = re.compile(r"(?<![\w:.>])(?P<nome>[A-Za-z_]\w*)\s*\(\s*" + INTEIRO + r"\s*&?\s*(?P<parametro>\w*)")
# The handlers of button arrays.
BOTOES = re.compile(r"^(?:Bot\w*_Click|Log_Click|BotaoExtra)$")
# Data: the option chosen in a group, the row clicked in a grid.
DADOS = re.compile(r"^(?:Opt\w*_Click|Grade\w*_Click)$")


def achados(texto):
    """(position, name) of every handler found in <texto> (comments and
    strings already out) that takes a button's number."""
    r = []
    for m in DECLARACAO.finditer(texto):
        nome = m.group("nome")
        if not BOTOES.match(nome) or DADOS.match(nome) or m.group("parametro") == "linha":
            continue
        r.append((m.start(), nome))
    return r


def le(relativo):
    return relativo.endswith(".h")


# What --testa feeds the check: each header with the names it must find, and
# nothing else.
AMOSTRAS = [
    ("class Estoque : public QWidget {\n"
     "public:\n"
     "    void Botao_Click(int Index);\n"
     "    void BotStatus_Click(int Index);\n"
     "    void BotImg_Click(const int indice);\n"
     "    virtual void Log_Click(int indice) = 0;\n"
     "    virtual void BotaoExtra(int /*indice*/) {}\n"
     "    void BotaoFoto_Click(short i);\n"
     "};\n",
     {"Botao_Click", "BotStatus_Click", "BotImg_Click", "Log_Click", "BotaoExtra", "BotaoFoto_Click"}),
    ("class Pedido : public QWidget {\n"
     "public:\n"
     "    void Salvar();\n"
     "    void IncluiCancela();\n"
     "    void Botao_Click();\n"
     "    void Option1_Click(int Index);\n"
     "    void OptPedido_Click(int indice);\n"
     "    void Grade_Click(int linha);\n"
     "    void GradeMarca_Click(int linha);\n"
     "    void Grade_Click(int linha, int coluna);\n"
     "    void LProd_Click(int linha);\n"
     "    void CStatus_Click(int indice);\n"
     "    void Text1_LostFocus(int Index);\n"
     "    // void Botao_Click(int Index);\n"
     "    QString Texto = \"Botao_Click(int Index)\";\n"
     "    void Entra() { Botao_Click(Botoes::Salvar); }\n"
     "    void Botao_ClickExtra(QPushButton* b);\n"
     "};\n",
     set()),
]


def main():
    if "--testa" in sys.argv[1:]:
        return indices.confere_amostras(AMOSTRAS, lambda fonte: {nome for _, nome in achados(fonte)})
    return indices.confere_fontes(lambda _, texto: achados(texto),
                                  "Handlers that take a button's number; connect each button to a slot named for "
                                  "what it does:", "handlers", le)


if __name__ == "__main__":
    sys.exit(main())
