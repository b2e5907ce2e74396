#!/usr/bin/env python3
"""Control arrays are read by name.

A window keeps its controls in arrays (the buttons, the boxes, the frames) in
the order its layout and stored settings rely on, and names every position in
an enum next to the array. This check stops the build when code reads such an
array with a bare number (`Botao[3]`, `j->Text1[17]`, `Frame.at(2)`): the
number says nothing to whoever reads it. An index held in a variable (a loop,
the caller's index) is fine; so are the enum's names.

A control array is a member declared in a header as an array, QVector,
QList, std::array or std::vector of pointers to a Qt widget class.

Usage: confere-indices.py --raiz <repo> [--selo <file>] [folders...]
"""
import argparse
import os
import re
import sys

WIDGET = r"Q(?:PushButton|LineEdit|Label|RadioButton|Widget|GroupBox|ComboBox|CheckBox|PlainTextEdit|TextEdit|" \
         r"Frame|SpinBox|DoubleSpinBox|DateEdit|ListWidget|TableWidget|TabWidget|ToolButton|ProgressBar|" \
         r"AbstractButton|Slider|TreeWidget|TableView|ListView|ScrollArea|StackedWidget|Splitter|Menu|Action)"
DECLARACOES = [
    re.compile(r"\b" + WIDGET + r"\s*\*\s*(\w+)\s*\[[^\]]+\]"),
    re.compile(r"\b(?:QVector|QList|std::vector)\s*<\s*" + WIDGET + r"\s*\*\s*>\s+(\w+)\s*[;{=]"),
    re.compile(r"\bstd::array\s*<\s*" + WIDGET + r"\s*\*\s*,[^>]*>\s+(\w+)\s*[;{=]"),
]
PULADAS = {"build", "build-san", ".git", "third_party"}


def arquivos(raiz, pastas):
    for pasta in pastas or sorted(os.listdir(raiz)):
        base = os.path.join(raiz, pasta)
        if not os.path.isdir(base) or pasta in PULADAS or pasta.startswith((".", "build")):
            continue
        for atual, subpastas, nomes in os.walk(base):
            subpastas[:] = [s for s in subpastas if s not in PULADAS and not s.startswith(".")]
            for nome in sorted(nomes):
                if nome.endswith((".h", ".cpp")):
                    yield os.path.join(atual, nome)


def sem_comentarios(texto):
    # Comments and string literals out, line breaks kept (for line numbers).
    padrao = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

    def troca(m):
        s = m.group(0)
        if s.startswith('"'):
            return '""'
        if s.startswith("'"):
            return "' '"
        return "\n" * s.count("\n")

    return padrao.sub(troca, texto)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--selo")
    p.add_argument("pastas", nargs="*")
    a = p.parse_args()

    nomes = set()
    for arquivo in arquivos(a.raiz, []):
        if arquivo.endswith(".h"):
            texto = sem_comentarios(open(arquivo, encoding="utf-8", errors="replace").read())
            for d in DECLARACOES:
                nomes.update(m.group(1) for m in d.finditer(texto))
    if not nomes:
        print("confere-indices: no control array found", file=sys.stderr)
        return 1
    lista = "|".join(sorted(nomes, key=len, reverse=True))
    uso = re.compile(r"(?<![\w:])(?:\w+\s*(?:->|\.)\s*)?(" + lista + r")\s*(?:\[\s*(\d+)\s*\]|\.\s*(?:at|value)\s*\(\s*(\d+)\s*\))")

    # A handler given a control's bare position: Botao_Click(4).
    clique = re.compile(r"\b\w+_(?:Click|DblClick|GotFocus|LostFocus|Change|KeyPress|KeyDown|Validate)\s*\(\s*(\d+)\s*[,)]")

    erros = []
    for arquivo in arquivos(a.raiz, a.pastas):
        texto = sem_comentarios(open(arquivo, encoding="utf-8", errors="replace").read())
        for m in clique.finditer(texto):
            linha = texto.count("\n", 0, m.start()) + 1
            erros.append("%s:%d: %s" % (os.path.relpath(arquivo, a.raiz), linha, m.group(0).strip()))
        for m in uso.finditer(texto):
            # An array's size in its own declaration is not a read.
            antes = texto[max(0, m.start() - 80):m.start()]
            if re.search(r"\*\s*$", antes):
                continue
            linha = texto.count("\n", 0, m.start()) + 1
            erros.append("%s:%d: %s" % (os.path.relpath(arquivo, a.raiz), linha, m.group(0).strip()))
    return relata(erros, "Control arrays read by a bare number; name the position in the window's enum:", "reads",
                  a.selo)


def relata(erros, titulo, unidade, selo):
    """The places found under <titulo> and their count (1), or the seal
    written when there is none (0)."""
    if erros:
        print(titulo, file=sys.stderr)
        for e in erros:
            print("  " + e, file=sys.stderr)
        print("%d %s" % (len(erros), unidade), file=sys.stderr)
        return 1
    if selo:
        open(selo, "w").write("ok\n")
    return 0


def confere_amostras(amostras, encontra):
    """A check run on its own samples: each (source, expected) of <amostras>
    gives <encontra>(source without comments) == expected."""
    erros = 0
    for i, (fonte, esperados) in enumerate(amostras):
        achou = encontra(sem_comentarios(fonte))
        if achou != esperados:
            erros += 1
            print("sample %d: found %s, expected %s" % (i, sorted(achou), sorted(esperados)), file=sys.stderr)
    print("%d passed, %d failed" % (len(amostras) - erros, erros))
    return 1 if erros else 0


def confere_fontes(descreve, titulo, unidade, le=lambda relativo: True):
    """A check of the tree from the command line (--raiz, --selo, folders):
    in each source whose relative path <le> takes, <descreve>(relative path,
    source without comments) gives the (position, text) of each place found;
    they are reported under <titulo>."""
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--selo")
    p.add_argument("pastas", nargs="*")
    a = p.parse_args()
    erros = []
    for arquivo in arquivos(a.raiz, a.pastas):
        relativo = os.path.relpath(arquivo, a.raiz)
        if not le(relativo):
            continue
        texto = sem_comentarios(open(arquivo, encoding="utf-8", errors="replace").read())
        for pos, o_que in descreve(relativo, texto):
            erros.append("%s:%d: %s" % (relativo, texto.count("\n", 0, pos) + 1, o_que))
    return relata(erros, titulo, unidade, a.selo)


if __name__ == "__main__":
    sys.exit(main())
