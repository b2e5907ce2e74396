#!/usr/bin/env python3
"""Money travels as an amount.

An amount is read once, at the box where the user types it (or from the
stored text), and travels as `Centavos` to the statement that stores it,
where it is formatted once. This check lists, in the folders given, every
function parameter, function result and struct/class field of type QString
whose name says it holds money (valor..., total..., preco..., troco,
desconto..., entrada, pago, custo..., juros...; parameters named de/por,
a price change's "De:" and "Por:"), so none slips back in unnoticed.

Texts that are money on purpose are listed in PERMITIDOS, each with why:
a stored row (its columns as the database keeps them), what a window or a
printed sheet shows as it was stored or typed, a device's own text
interface. Code under tests/ is not checked.

Usage: confere-dinheiro.py --raiz <repo> [--selo <file>] [folders...]
       (default folders: pos checkout accounts delivery orderdesk orders products visits ordercard)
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
# A price change's "De:"/"Por:" pair, as parameters.
NOME_PARAMETRO = re.compile(NOME.pattern + r"|^(?:de|por)$", re.I)

# Where a text holding money is what the code means, by the struct, class or
# function that holds it (file relative to the root): why it stays a text.
LINHA_GRAVADA = "a stored row: its columns as the database keeps them"
MOSTRADO = "shown or printed as it was stored or typed"
PERMITIDOS = {
    ("pos/NotaFiscal.h", "CadastroNotaFiscal"): LINHA_GRAVADA,
    ("pos/NotaFiscal.h", "CadastroPecasNota"): LINHA_GRAVADA,
    ("pos/DadosVenda.h", "ProdutoVenda"): LINHA_GRAVADA,
    ("pos/DadosVenda.h", "PedidoPendente"): MOSTRADO,
    ("pos/DadosVenda.h", "CabecalhoOrdem"): MOSTRADO,
    ("pos/Comprovante.cpp", "Linha"): MOSTRADO,
    ("pos/Comprovante.cpp", "DescontoDoItem"): "the printed receipt's text of an amount",
    ("pos/ImpressoraFiscal.h", "FechaCupom"): "the fiscal printer's text interface",
    ("pos/ImpressoraFiscal.cpp", "FechaCupom"): "the fiscal printer's text interface",
    ("pos/ImpressoraFiscal.h", "ItemCupom"): "the fiscal printer's text interface",
    ("pos/ImpressoraFiscal.h", "EmiteCupomFiscal"): "the fiscal printer's text interface",
    ("pos/ImpressoraFiscal.cpp", "EmiteCupomFiscal"): "the fiscal printer's text interface",
    ("pos/ImpressoraFiscal.h", "ChecaStatusImpressora"): "a status line's label and text",
    ("pos/ImpressoraFiscal.cpp", "ChecaStatusImpressora"): "a status line's label and text",
    ("pos/ImpressoraFiscal.h", "MostraStatusImpressora"): "a status line's label and text",
    ("pos/ImpressoraFiscal.cpp", "MostraStatusImpressora"): "a status line's label and text",
    ("pos/TesteSqlServer.cpp", "Chave"): "a connection string's value, no money",
    ("checkout/RegistroCaixa.h", "OrdemCaixa"): LINHA_GRAVADA,
    ("checkout/RegistroCaixa.cpp", "PecaOrdem"): LINHA_GRAVADA,
    ("checkout/ConsultaMovimento.cpp", "Dinheiro"): MOSTRADO,
    ("checkout/RegistraValorSaida.h", "RegistraValorSaida"): "the window's last typed texts, put back in its boxes",
    ("accounts/RegistrosConta.h", "ParcelaReceber"): LINHA_GRAVADA,
    ("accounts/RegistrosConta.h", "ParcelaPagar"): LINHA_GRAVADA,
    ("accounts/CadastroCheque.h", "ChequeGravado"): LINHA_GRAVADA,
    ("accounts/MovimentoConta.h", "PainelConta"): MOSTRADO,
    ("accounts/MovimentoConta.h", "PagamentoConta"): "the settle stores the amount received as typed",
    ("accounts/MovimentoConta.h", "ReciboConta"): "the receipt prints the amount paid as typed",
    ("accounts/MovimentoConta.cpp", "ReciboConta"): "the receipt prints the amount paid as typed",
    ("delivery/SaidaDados.h", "VistaSaida"): MOSTRADO,
    ("delivery/SaidaDados.cpp", "DinheiroMostrado"): "a stored amount formatted for the window",
    ("orderdesk/CicloPedido.h", "AbreGravado"): "the stored discount shown as stored",
    ("orderdesk/CicloPedido.cpp", "AbreGravado"): "the stored discount shown as stored",
    ("orderdesk/RegrasPedido.h", "ConferePreco"): "the stored minimum, quoted as stored in the refusal",
    ("orderdesk/RegrasPedido.cpp", "ConferePreco"): "the stored minimum, quoted as stored in the refusal",
    ("orderdesk/RegrasPedido.h", "EditorItem"): "the item editor's boxes as typed",
    ("orders/BancadaDados.h", "OrdemBancada"): "the row as the bench read it, compared as stored by the save",
    ("orders/CatalogosEntrada.h", "ValorTipo"): "a type's value or percentage, put in the intake's box as stored",
    ("orders/OrdemServicoDados.h", "CamposOs"): "the intake's boxes as shown and typed (a value or a percentage "
                                                "by the type), checked by the save",
    ("orders/VisitaTecnico.h", "Visita"): LINHA_GRAVADA,
    ("orders/VisitaTecnico.h", "LinhaMaterial"): "the material grid's cells as typed, shown and stored "
                                                 "(a line total without grouping)",
    ("products/RegrasPreco.h", "CaixasPreco"): "the price boxes as typed, rewritten in place; one unread keeps its text",
    ("products/SaidaProdutoDados.h", "ProdutoSaida"): "a product's stored row, copied as stored into the applied part",
    ("ordercard/CartaoDados.h", "VistaCartao"): "the card shows the stored texts; an untouched box saves them back as stored",
    ("ordercard/CartaoDados.cpp", "DinheiroComoGravado"): "a stored amount shown as stored",
    ("ordercard/CadCompletoComandos.cpp", "LeValoresLinha"): "the line's boxes as typed, read once into amounts",
}

TIPO_TEXTO = r"(?:const\s+)?QString\s*&?"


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


def achados(texto):
    """(position, holder, name, kind) of every money-named text."""
    r = []
    bl = blocos(texto)
    # Fields: "QString a, b = x, c;" directly inside a struct/class.
    for m in re.finditer(r"(?m)^\s*QString\s+([^;(){}]+);", texto):
        quem = dono(bl, m.start())
        if not quem:
            continue
        for parte in m.group(1).split(","):
            nome = re.match(r"\s*(\w+)", parte)
            if nome and NOME.match(nome.group(1)):
                r.append((m.start(), quem, nome.group(1), "field"))
    # Functions: results and parameters.
    for m in re.finditer(r"\b(?:(\w+)::)?(\w+)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:override\s*)?[;{:=]", texto):
        funcao = m.group(2)
        if funcao in {"if", "for", "while", "switch", "return", "catch", "sizeof"}:
            continue
        antes = texto[max(0, m.start() - 40):m.start()]
        quem = funcao
        if re.search(r"\bQString\s*&?\s*$", antes) and NOME.match(funcao):
            r.append((m.start(), quem, funcao, "result"))
        for p in m.group(3).split(","):
            pm = re.match(r"\s*" + TIPO_TEXTO + r"\s*(\w+)\s*(?:=.*)?$", p.strip())
            if pm and NOME_PARAMETRO.match(pm.group(1)):
                r.append((m.start(), quem, pm.group(1), "parameter"))
    return r


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--selo")
    p.add_argument("--lista", action="store_true", help="list the permitted ones too, with why")
    p.add_argument("pastas", nargs="*")
    a = p.parse_args()

    erros, permitidos = [], []
    for arquivo in arquivos(a.raiz, a.pastas or PASTAS):
        relativo = os.path.relpath(arquivo, a.raiz)
        texto = sem_comentarios(open(arquivo, encoding="utf-8", errors="replace").read())
        for pos, quem, nome, tipo in achados(texto):
            linha = texto.count("\n", 0, pos) + 1
            onde = "%s:%d: %s %s of %s" % (relativo, linha, tipo, nome, quem)
            motivo = PERMITIDOS.get((relativo, quem))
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
