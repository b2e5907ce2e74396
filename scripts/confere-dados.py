#!/usr/bin/env python3
"""Data classes stay off the screen.

A folder's library builds its windows and its data classes together; the
rules (what a save refuses, the charging of an exit, the counter's money)
live in the data classes, which tests and other desks call without a window.
This check stops the build when a data file includes a widget header,
directly or through the project's headers it includes:

  - data files: the sources named for their data (`*Dados*.h/.cpp`,
    `Registro*`, `Regras*`) and the rule files listed in REGRAS;
  - a widget header: a Qt Widgets header (<QWidget>, <QLineEdit>,
    <QtWidgets/...>, ...) or a project header that reaches one.

Code under tests/ and tools/ is not checked. A data file that includes a
widget header on purpose is listed in PERMITIDOS with why.

Usage: confere-dados.py --raiz <repo> [--selo <file>] [folders...]
       confere-dados.py --testa   (runs the check on its own samples)
"""
import argparse
import importlib.util
import os
import re
import sys

# The walk over the sources and the report are the control-array check's.
_modulo = importlib.util.spec_from_file_location(
    "confere_indices", os.path.join(os.path.dirname(os.path.abspath(__file__)), "confere-indices.py"))
indices = importlib.util.module_from_spec(_modulo)
_modulo.loader.exec_module(indices)

PULADAS = {"tests", "testes", "tools", "benchmarks", "apps"}

# Files whose name says they hold data or rules.
NOME_DADOS = re.compile(r"(?:Dados|^Registros?[A-Z]|^Regras)")
# Rule files named otherwise: the classes that write or guard stored rows.
REGRAS = {
    "orders/CobrancaSaida.h", "orders/CobrancaSaida.cpp",
    "orders/TotaisOs.h", "orders/TotaisOs.cpp",
    "orders/BaixaEstoque.h", "orders/BaixaEstoque.cpp",
    "orders/GravaAlteradas.h", "orders/GravaAlteradas.cpp",
    "checkout/FormasPagamento.h", "checkout/FormasPagamento.cpp",
    "accounts/TabelaPagamento.h", "accounts/TabelaPagamento.cpp",
}

# By file (relative to the root): why it may reach a widget header.
PESQUISA = "a search's column widths by key (LargurasDaChave), kept in the search window's header"
PERMITIDOS = {
    "admin/BackupDados.h": "the backup and restore windows, whose names end in Dados",
    "admin/BackupDados.cpp": "the backup and restore windows, whose names end in Dados",
    "admin/RegistrosLogs.h": "the record maintenance window, whose name begins with Registros",
    "admin/RegistrosLogs.cpp": "the record maintenance window, whose name begins with Registros",
    "accounts/PesquisaChequeDados.cpp": PESQUISA,
    "registers/PesquisaClienteDados.cpp": PESQUISA,
}

# Qt Widgets' headers by class name (Qt 6: QAction, QShortcut and
# QFileSystemModel are Gui's).
WIDGETS = {
    "QtWidgets", "QWidget", "QApplication", "QMainWindow", "QDialog", "QMessageBox", "QLineEdit", "QTextEdit",
    "QPlainTextEdit", "QLabel", "QPushButton", "QAbstractButton", "QCheckBox", "QRadioButton", "QComboBox",
    "QSpinBox", "QDoubleSpinBox", "QAbstractSpinBox", "QDateEdit", "QDateTimeEdit", "QTimeEdit", "QTableView",
    "QTableWidget", "QTreeView", "QTreeWidget", "QListView", "QListWidget", "QHeaderView", "QAbstractItemView",
    "QAbstractScrollArea", "QScrollArea", "QScrollBar", "QGroupBox", "QFrame", "QTabWidget", "QTabBar",
    "QStackedWidget", "QSplitter", "QMenu", "QMenuBar", "QToolBar", "QStatusBar", "QProgressBar",
    "QProgressDialog", "QFileDialog", "QInputDialog", "QCalendarWidget", "QLayout", "QBoxLayout", "QHBoxLayout",
    "QVBoxLayout", "QGridLayout", "QFormLayout", "QStackedLayout", "QMdiArea", "QMdiSubWindow", "QStyle",
    "QStyleFactory", "QStyleOption", "QStylePainter", "QToolButton", "QCompleter", "QSizePolicy", "QSpacerItem",
    "QDialogButtonBox", "QButtonGroup", "QSlider", "QDial", "QLCDNumber", "QStyledItemDelegate", "QItemDelegate",
    "QGraphicsView", "QGraphicsScene", "QSystemTrayIcon", "QToolTip", "QWhatsThis", "QKeySequenceEdit", "QWizard",
    "QDockWidget", "QRubberBand", "QSplashScreen", "QColorDialog", "QFontDialog", "QErrorMessage",
    "QCommandLinkButton", "QFocusFrame", "QSizeGrip", "QTextBrowser", "QColumnView", "QDataWidgetMapper",
    "QWidgetAction", "QActionGroup", "QLineEditIconProvider", "QAbstractSlider", "QToolBox",
}

INCLUSAO = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
COMENTARIO = re.compile(r"/\*.*?\*/", re.S)


def inclusoes(texto):
    """The (kind, name) of each #include of <texto>: '<' or '"'."""
    return [(m.group(1), m.group(2)) for m in INCLUSAO.finditer(COMENTARIO.sub("", texto))]


def eh_widget(nome):
    base = nome.split("/")[-1]
    if nome.startswith("QtWidgets/"):
        return True
    return base in WIDGETS


def eh_dados(relativo):
    partes = relativo.split(os.sep)
    if PULADAS.intersection(partes[:-1]):
        return False
    nome = partes[-1]
    return bool(NOME_DADOS.search(nome)) or "/".join(partes) in REGRAS


class Inclusoes:
    """The widget header a project file reaches, following the project's
    own headers once each."""

    def __init__(self, raiz, le=None):
        self.raiz = raiz
        self.le = le or (lambda relativo: open(os.path.join(raiz, relativo), encoding="utf-8",
                                                errors="replace").read())
        self.visto = {}

    def alcanca(self, relativo, caminho=()):
        if relativo in self.visto:
            return self.visto[relativo]
        self.visto[relativo] = None  # a cycle reaches nothing new
        try:
            texto = self.le(relativo)
        except OSError:
            return None
        achado = None
        for tipo, nome in inclusoes(texto):
            if eh_widget(nome):
                achado = [nome]
                break
            if tipo == '"':
                sub = self.alcanca(nome, caminho + (relativo,))
                if sub:
                    achado = [nome] + sub
                    break
        self.visto[relativo] = achado
        return achado


# What --testa feeds the check: files of a small tree, and the data files it
# must report (with the chain to the widget header).
AMOSTRAS = {
    "orders/CobrancaSaida.h": '#include "nucleo/Banco.h"\n#include <QString>\n',
    "orders/CobrancaSaida.cpp": '#include "orders/CobrancaSaida.h"\n// #include <QWidget>\n/* #include <QLabel> */\n',
    "delivery/SaidaDados.cpp": '#include "delivery/SaidaDados.h"\n#include "janelas/Mensagens.h"\n',
    "delivery/SaidaDados.h": '#include "orders/CobrancaSaida.h"\n',
    "janelas/Mensagens.h": '#include "platform/Servicos.h"\n#include <QMessageBox>\n',
    "checkout/RegistroCaixa.cpp": '#  include <QtWidgets/QLineEdit>\n',
    "checkout/RegistraValorSaida.cpp": '#include <QLineEdit>\n',
    "nucleo/Banco.h": '#include <QSqlQuery>\n',
    "platform/Servicos.h": '#include <QString>\n',
    "delivery/tests/SaidaDadosTeste.cpp": '#include <QLineEdit>\n',
}
ESPERADOS = {
    ("delivery/SaidaDados.cpp", "janelas/Mensagens.h -> QMessageBox"),
    ("checkout/RegistroCaixa.cpp", "QtWidgets/QLineEdit"),
}


def achados(raiz, arquivos, le=None):
    """(relative path, chain) of each data file among <arquivos> that reaches
    a widget header."""
    inc = Inclusoes(raiz, le)
    r = []
    for relativo in arquivos:
        if not eh_dados(relativo) or relativo.replace(os.sep, "/") in PERMITIDOS:
            continue
        cadeia = inc.alcanca(relativo)
        if cadeia:
            r.append((relativo, " -> ".join(cadeia)))
    return r


def main():
    if "--testa" in sys.argv[1:]:
        achou = set(achados("", sorted(AMOSTRAS), lambda relativo: AMOSTRAS[relativo]))
        if achou != ESPERADOS:
            print("samples: found %s, expected %s" % (sorted(achou), sorted(ESPERADOS)), file=sys.stderr)
            print("0 passed, 1 failed")
            return 1
        print("1 passed, 0 failed")
        return 0
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--selo")
    p.add_argument("pastas", nargs="*")
    a = p.parse_args()
    arquivos = [os.path.relpath(f, a.raiz) for f in indices.arquivos(a.raiz, a.pastas)]
    erros = ["%s: includes %s" % (relativo, cadeia) for relativo, cadeia in achados(a.raiz, arquivos)]
    return indices.relata(erros, "Data files that include a widget header; keep the window's part in the window "
                                 "(or say in PERMITIDOS why):", "data files", a.selo)


if __name__ == "__main__":
    sys.exit(main())
