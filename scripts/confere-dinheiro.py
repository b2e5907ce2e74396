#!/usr/bin/env python3
"""Money travels as an amount.

An amount is read once, at the box where the user types it (or from the
stored text), and travels as `Centavos` to the statement that stores it,
where the one binder of its table formats it. This check lists, in the
folders given, every function parameter, function result and struct/class
field whose type is a text and whose name says it holds money (valor...,
total..., preco..., troco, desconto..., entrada, pago, custo..., juros...,
and names made of such words, such as pecaDesconto or maoObra; parameters
named de/por, a price change's "De:" and "Por:"), so none slips back in
unnoticed.

A type is a text when it is QString, std::optional<QString>, a fixed array
or a list of either, or a name that a `using` or `typedef` anywhere in the
project makes one of these (`using TextoVenda = std::optional<QString>;`
makes a `TextoVenda valorTotal` field a text).

Texts that are money on purpose are listed in PERMITIDOS, each with why:
what a window or a printed sheet shows, a device's own text interface, an
amount or a percentage kept as one text. Code under tests/ is not checked.

Usage: confere-dinheiro.py --raiz <repo> [--selo <file>] [--lista] [folders...]
       (default folders: pos checkout accounts delivery orderdesk orders products visits ordercard)
       confere-dinheiro.py --testa   (the check tries itself on small sources)
"""
import argparse
import importlib.util
import os
import re
import sys

# The walk over a folder's sources, the stripping of comments and string
# literals and the report are the control-array check's.
_modulo = importlib.util.spec_from_file_location(
    "confere_indices", os.path.join(os.path.dirname(os.path.abspath(__file__)), "confere-indices.py"))
indices = importlib.util.module_from_spec(_modulo)
_modulo.loader.exec_module(indices)
sem_comentarios = indices.sem_comentarios

PASTAS = ["pos", "checkout", "accounts", "delivery", "orderdesk", "orders", "products", "visits", "ordercard"]
PULADAS = {"tests", "testes"}

NOME = re.compile(r"^(?:valor|total|preco|troco|desconto|entrada|pago|apagar|custo|juros|dinheiro)", re.I)
# For fields, a money word anywhere in a camel-case name (pecaDesconto,
# comDesconto, maoObra); "entrada", "total", "pago" and "juros" only lead,
# since dataEntrada is a date and taxaJuros a rate. Parameters and results
# are named by their leading word (a parameter maoObra too): caixaPreco is
# a box's text, FormataPreco the text shown.
PALAVRAS = {"valor", "preco", "troco", "desconto", "custo", "dinheiro"}
MAO_OBRA = re.compile(r"mao_?obra", re.I)
# A price change's "De:"/"Por:" pair, as parameters.
NOME_PARAMETRO = re.compile(r"^(?:de|por)$", re.I)


def nome_de_dinheiro(nome, tipo="field"):
    if NOME.match(nome):
        return True
    if tipo == "parameter":
        return bool(NOME_PARAMETRO.match(nome) or MAO_OBRA.match(nome))
    if tipo == "result":
        return False
    palavras = [p.lower() for p in re.findall(r"[A-Z]?[a-z0-9]+|[A-Z]+(?![a-z])", nome)]
    return bool(MAO_OBRA.search(nome) or PALAVRAS.intersection(palavras))


# Where a text holding money is what the code means, by the struct, class or
# function that holds it (file relative to the root), or by one of its
# fields or parameters: why it stays a text.
MOSTRADO = "shown or printed as it was stored or typed"
COMISSAO = "the technician's commission: an amount or a percentage by TipoPorcentagem, one text as the order keeps it"
IMPRESSORA = "the fiscal printer's text interface"
PERMITIDOS = {
    ("pos/NotaFiscal.h", "CadastroNotaFiscal", "valorPorcTecnico"): COMISSAO,
    ("pos/DadosVenda.h", "PedidoPendente"): MOSTRADO,
    ("pos/DadosVenda.h", "CabecalhoOrdem"): MOSTRADO,
    ("pos/Comprovante.cpp", "Linha"): MOSTRADO,
    ("pos/Comprovante.cpp", "DescontoDoItem"): "the printed receipt's text of an amount",
    ("pos/ImpressoraFiscal.h", "FechaCupom"): IMPRESSORA,
    ("pos/ImpressoraFiscal.cpp", "FechaCupom"): IMPRESSORA,
    ("pos/ImpressoraFiscal.h", "ItemCupom"): IMPRESSORA,
    ("pos/ImpressoraFiscal.h", "EmiteCupomFiscal"): IMPRESSORA,
    ("pos/ImpressoraFiscal.cpp", "EmiteCupomFiscal"): IMPRESSORA,
    ("pos/ImpressoraFiscal.h", "ChecaStatusImpressora"): "a status line's label and text",
    ("pos/ImpressoraFiscal.cpp", "ChecaStatusImpressora"): "a status line's label and text",
    ("pos/ImpressoraFiscal.h", "MostraStatusImpressora"): "a status line's label and text",
    ("pos/ImpressoraFiscal.cpp", "MostraStatusImpressora"): "a status line's label and text",
    ("pos/TesteSqlServer.cpp", "Chave"): "a connection string's value, no money",
    ("checkout/RegistrosVenda.h", "Movimento", "valorPorcTecnico"): COMISSAO,
    ("checkout/RegistrosVenda.h", "VendaDetalhada", "valorPorcentagem"): COMISSAO,
    ("checkout/RegistroCaixa.h", "OrdemCaixa", "valorPorcentagem"): COMISSAO,
    ("checkout/ConsultaMovimento.cpp", "Dinheiro"): MOSTRADO,
    ("checkout/RelatorioMovimento.h", "Totais"): "the movement panel's totals as it shows and prints them",
    ("checkout/RegistraValorSaida.h", "RegistraValorSaida"): "the window's last typed texts, put back in its boxes",
    ("accounts/MovimentoConta.h", "PainelConta"): MOSTRADO,
    ("accounts/MovimentoConta.h", "ReciboConta"): "the receipt prints the amount paid as typed",
    ("accounts/MovimentoConta.cpp", "ReciboConta"): "the receipt prints the amount paid as typed",
    ("delivery/SaidaDados.h", "OrdemSaida"): "the exit window's order as it shows it (Null shown apart)",
    ("delivery/SaidaDados.h", "VistaSaida"): MOSTRADO,
    ("delivery/SaidaDados.cpp", "DinheiroMostrado"): "a stored amount formatted for the window",
    ("orderdesk/CicloPedido.h", "AbreGravado"): "the stored discount shown as stored",
    ("orderdesk/CicloPedido.cpp", "AbreGravado"): "the stored discount shown as stored",
    ("orderdesk/RegrasPedido.h", "ConferePreco"): "the stored minimum, quoted as stored in the refusal",
    ("orderdesk/RegrasPedido.cpp", "ConferePreco"): "the stored minimum, quoted as stored in the refusal",
    ("orderdesk/RegrasPedido.h", "EditorItem"): "the item editor's boxes as typed",
    ("orders/BancadaDados.h", "OrdemBancada"): "the row as the bench showed it, compared as stored by the save",
    ("orders/CatalogosEntrada.h", "ValorTipo"): "a type's value or percentage, put in the intake's box as stored",
    ("orders/OrdemServicoDados.h", "CamposOs"): "the intake's boxes as shown and typed (a value or a percentage "
                                                "by the type), checked by the save",
    ("orders/VisitaTecnico.h", "Visita"): "the visit as the window showed it: its boxes' texts, compared as "
                                          "stored by the save",
    ("orders/VisitaTecnico.h", "LinhaMaterial"): "the material grid's cells as typed, shown and stored "
                                                 "(a line total without grouping)",
    ("products/RegrasPreco.h", "CaixasPreco"): "the price boxes as typed, rewritten in place; one unread keeps its text",
    ("products/SaidaProdutoDados.h", "ProdutoSaida"): "a product's stored row, copied as stored into the applied part",
    ("products/SaidaProdutoDados.h", "ValorTotal"): "a part's total as the applied part stores it, without grouping",
    ("products/SaidaProdutoDados.cpp", "ValorTotal"): "a part's total as the applied part stores it, without grouping",
    ("ordercard/CartaoDados.h", "VistaCartao"): "the card shows the stored texts; an untouched box saves them back as stored",
    ("ordercard/CartaoDados.cpp", "DinheiroComoGravado"): "a stored amount shown as stored",
    ("ordercard/CadCompletoComandos.cpp", "LeValoresLinha"): "the line's boxes as typed, read once into amounts",
}


# The text types, and the names that `using`/`typedef` make text types.
TEXTOS_BASE = {"QString", "QStringList"}
ALIAS = [re.compile(r"\busing\s+(\w+)\s*=\s*([^;]+);"), re.compile(r"\btypedef\s+([^;]+?)\s+(\w+)\s*;")]


def normaliza(tipo):
    """A type without const, references, std:: and blanks."""
    tipo = re.sub(r"\bconst\b|&|\bstd::|\bnucleo::|\bchecked\b", "", tipo)
    return re.sub(r"\s+", "", tipo)


def eh_texto(tipo, textos, listas=True):
    """Whether <tipo> (as written) is a text: a text type itself, an
    optional of one, or (with <listas>) an array or list of either."""
    t = normaliza(tipo)
    if not listas and (t == "QStringList" or re.match(r"(?:QList|QVector|vector|array)<", t)):
        return False
    for _ in range(4):
        m = re.fullmatch(r"(?:optional|QList|QVector|vector)<(.+)>|array<(.+),[^,<>]+>", t)
        if not m:
            break
        t = m.group(1) or m.group(2)
    return t in textos


def tipos_de_texto(raiz):
    """The text types: QString and every alias of a text type, in any
    source of the project (tests too, so a test's alias is seen as well)."""
    textos = set(TEXTOS_BASE)
    pares = []
    for arquivo in indices.arquivos(raiz, None):
        texto = sem_comentarios(open(arquivo, encoding="utf-8", errors="replace").read())
        for m in ALIAS[0].finditer(texto):
            pares.append((m.group(1), m.group(2)))
        for m in ALIAS[1].finditer(texto):
            pares.append((m.group(2), m.group(1)))
    mudou = True
    while mudou:
        mudou = False
        for nome, tipo in pares:
            if nome not in textos and eh_texto(tipo, textos):
                textos.add(nome)
                mudou = True
    return textos




def arquivos(raiz, pastas):
    # The sources of the folders, as the control-array check walks them,
    # without the tests.
    for arquivo in indices.arquivos(raiz, pastas):
        partes = os.path.relpath(arquivo, raiz).split(os.sep)
        if not PULADAS.intersection(partes):
            yield arquivo


def blocos(texto):
    """(name, start, end) of every struct/class body."""
    r = []
    for m in re.finditer(r"\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{", texto):
        nivel, i = 1, m.end()
        while i < len(texto) and nivel:
            nivel += {"{": 1, "}": -1}.get(texto[i], 0)
            i += 1
        r.append((m.group(1), m.end(), i))
    return r


def dono(blocos_, pos):
    """The innermost struct/class around pos, or None."""
    melhor = None
    for nome, ini, fim in blocos_:
        if ini <= pos < fim and (melhor is None or ini > melhor[1]):
            melhor = (nome, ini, fim)
    return melhor[0] if melhor else None


# A declaration "Type a, b = x, c;" (the type may be a template).
DECLARACAO = re.compile(r"(?m)^[ \t]*((?:const\s+)?(?:[\w:]+)(?:\s*<[^;{}()]*>)?)\s+([A-Za-z_][^;{}]*);")
RESERVADAS = {"return", "using", "typedef", "friend", "static_assert", "case", "goto", "delete", "throw", "emit",
              "namespace", "else", "co_return", "public", "private", "protected"}


def separa(lista):
    """Splits a declaration's names or a parameter list at its top-level
    commas."""
    partes, nivel, atual = [], 0, ""
    for c in lista:
        if c in "<([{":
            nivel += 1
        elif c in ">)]}":
            nivel -= 1
        if c == "," and nivel == 0:
            partes.append(atual)
            atual = ""
        else:
            atual += c
    partes.append(atual)
    return partes


def achados(texto, textos):
    """(position, holder, name, kind) of every money-named text."""
    r = []
    bl = blocos(texto)
    # Fields directly inside a struct/class.
    for m in DECLARACAO.finditer(texto):
        tipo = m.group(1)
        if tipo.split("::")[-1] in RESERVADAS or tipo in RESERVADAS or not eh_texto(tipo, textos):
            continue
        quem = dono(bl, m.start())
        if not quem:
            continue
        for parte in separa(m.group(2)):
            nome = re.match(r"\s*(\w+)\s*(?:=|\{|\[|$)", parte)
            if nome and nome_de_dinheiro(nome.group(1)):
                r.append((m.start(), quem, nome.group(1), "field"))
    # Functions: results and parameters.
    for m in re.finditer(r"\b(?:(\w+)::)?(\w+)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:override\s*)?[;{:=]", texto):
        funcao = m.group(2)
        if funcao in {"if", "for", "while", "switch", "return", "catch", "sizeof"}:
            continue
        antes = texto[max(0, m.start() - 80):m.start()]
        quem = funcao
        resultado = re.search(r"([\w:]+(?:\s*<[^;{}()]*>)?)\s*&?\s*$", antes)
        if resultado and eh_texto(resultado.group(1), textos, listas=False) and nome_de_dinheiro(funcao, "result"):
            r.append((m.start(), quem, funcao, "result"))
        for p in separa(m.group(3)):
            p = re.sub(r"=.*$", "", p.strip(), flags=re.S).strip()
            pm = re.match(r"(.+?)\s*[&*]?\s*(\w+)$", p, re.S)
            if pm and eh_texto(pm.group(1), textos) and nome_de_dinheiro(pm.group(2), "parameter"):
                r.append((m.start(), quem, pm.group(2), "parameter"))
    return r


# What --testa feeds the check: each source with the (holder, name, kind)
# it must find, and nothing else.
AMOSTRAS = [
    ("using TextoVenda = std::optional<QString>;\n"
     "using Outro = TextoVenda;\n"
     "struct Linha {\n"
     "    TextoVenda valorTotal, codVenda;\n"
     "    Outro pecaDesconto;\n"
     "    std::optional<QString> maoObra = std::nullopt;\n"
     "    QString dataEntrada, taxaJuros;\n"
     "    Centavos valorPago;\n"
     "    std::optional<Centavos> troco;\n"
     "    DinheiroGravado valorCusto;\n"
     "    std::array<QString, 5> valores;\n"
     "};\n",
     {("Linha", "valorTotal", "field"), ("Linha", "pecaDesconto", "field"), ("Linha", "maoObra", "field"),
      ("Linha", "valores", "field")}),
    ("void Registra(Transacao& t, const QString& maoObra, Centavos total, const QString& usuario);\n"
     "QString FormataPreco(Centavos v);\n"
     "std::optional<QString> ValorTotal(const QString& quantidade);\n"
     "QList<QString> Valores(const Entrada& e);\n"
     "void Troca(const QString& de, const QString& por, const QString& caixaPreco);\n",
     {("Registra", "maoObra", "parameter"), ("ValorTotal", "ValorTotal", "result"), ("Troca", "de", "parameter"),
      ("Troca", "por", "parameter")}),
]


def testa():
    import tempfile
    erros = 0
    with tempfile.TemporaryDirectory() as raiz:
        for i, (fonte, esperados) in enumerate(AMOSTRAS):
            pasta = os.path.join(raiz, "amostra%d" % i)
            os.makedirs(pasta)
            open(os.path.join(pasta, "Amostra.h"), "w").write(fonte)
        textos = tipos_de_texto(raiz)
        for i, (fonte, esperados) in enumerate(AMOSTRAS):
            achou = {(quem, nome, tipo) for _, quem, nome, tipo in achados(sem_comentarios(fonte), textos)}
            if achou != esperados:
                erros += 1
                print("sample %d: found %s, expected %s" % (i, sorted(achou), sorted(esperados)), file=sys.stderr)
    print("%d passed, %d failed" % (len(AMOSTRAS) - erros, erros))
    return 1 if erros else 0


def main():
    if "--testa" in sys.argv[1:]:
        return testa()
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--selo")
    p.add_argument("--lista", action="store_true", help="list the permitted ones too, with why")
    p.add_argument("pastas", nargs="*")
    a = p.parse_args()

    erros, permitidos = [], []
    textos = tipos_de_texto(a.raiz)
    for arquivo in arquivos(a.raiz, a.pastas or PASTAS):
        relativo = os.path.relpath(arquivo, a.raiz)
        texto = sem_comentarios(open(arquivo, encoding="utf-8", errors="replace").read())
        for pos, quem, nome, tipo in achados(texto, textos):
            linha = texto.count("\n", 0, pos) + 1
            onde = "%s:%d: %s %s of %s" % (relativo, linha, tipo, nome, quem)
            motivo = PERMITIDOS.get((relativo, quem, nome)) or PERMITIDOS.get((relativo, quem))
            if motivo:
                permitidos.append(onde + " (" + motivo + ")")
            else:
                erros.append(onde)
    if a.lista:
        for e in permitidos:
            print("  " + e)
    return indices.relata(erros, "Money passed as text; carry Centavos (or say in PERMITIDOS why it is a text):",
                          "texts", a.selo)


if __name__ == "__main__":
    sys.exit(main())
