#pragma once
// An Excel workbook (.xlsx) written with libxlsxwriter: sheets, cells with
// text or numbers, borders, fills, bold, number formats, column widths. It is
// saved where asked (or to a temporary file) and then usually opened with the
// desktop's spreadsheet program: Sistema().AbreArquivo(pasta.Caminho()).
//
//   PastaTrabalho pasta(PastaTrabalho::CaminhoTemporario("Estoque"));
//   PlanilhaExcel folha = pasta.NovaPlanilha("Estoque");
//   folha.EscreveTexto(2, 1, "Código", FormatoCelula().Bordas());
//   folha.EscreveNumero(3, 10, 1234.5, FormatoCelula().Bordas().Numero(FormatoDinheiro));
//   pasta.Salva();
//
// Rows and columns count from 1, as the spreadsheet numbers them (A = 1).

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>
#include "platform/EspacoNomes.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace platform {

// Number formats. A spreadsheet shows them in the computer's regional form:
// on a Brazilian computer FormatoDinheiro shows 1234.5 as "1.234,50".
inline const QString FormatoDinheiro = QStringLiteral("#,##0.00");
inline const QString FormatoReais = QStringLiteral("\"R$\" #,##0.00;-\"R$\" #,##0.00");
inline const QString FormatoInteiro = QStringLiteral("#,##0");
inline const QString FormatoData = QStringLiteral("dd/mm/yyyy");

// A colour of the spreadsheet's classic 56-colour palette (index 1 to 56,
// as the colour index of a cell's interior); black outside that range.
QColor CorPaletaExcel(int indice);

// The format of a cell, built in a chain:
//   FormatoCelula().Bordas().Fundo(CorPaletaExcel(3)).Numero(FormatoDinheiro)
struct FormatoCelula {
    enum Alinhamento { Padrao, Esquerda, Centro, Direita };
    bool bordas = false;         // thin borders on the four sides
    std::optional<QColor> fundo; // solid fill
    QString numero;              // number format code, e.g. FormatoDinheiro
    bool negrito = false;
    Alinhamento alinhamento = Padrao;

    FormatoCelula Bordas() const { auto f = *this; f.bordas = true; return f; }
    FormatoCelula Fundo(const QColor& cor) const { auto f = *this; f.fundo = cor; return f; }
    FormatoCelula Numero(const QString& formato) const { auto f = *this; f.numero = formato; return f; }
    FormatoCelula Negrito() const { auto f = *this; f.negrito = true; return f; }
    FormatoCelula Alinhado(Alinhamento a) const { auto f = *this; f.alinhamento = a; return f; }
    bool operator==(const FormatoCelula&) const = default;
};

class PastaTrabalho;

// Opens a saved workbook with the desktop's spreadsheet program and tells
// where it was saved (and, when no program opened it, that none did).
void AbrePlanilha(const QString& caminho);
QString TextoPlanilhaSalva(const QString& caminho);
QString TextoPlanilhaAberta(const QString& caminho);

// The decimal places a number format shows ("#,##0.00": 2, "0": 0); a
// format with letters (dates, times, texts): -1; no format (General): 10,
// enough to drop what binary fractions add.
int CasasDoFormato(const QString& formato);
// <valor> rounded half away from zero to <casas> places (-1: unchanged).
double ArredondaCasas(double valor, int casas);

// One sheet of a workbook; a handle that lives as long as its workbook.
class PlanilhaExcel {
public:
    void EscreveTexto(int linha, int coluna, const QString& texto, const FormatoCelula& formato = {});
    void EscreveNumero(int linha, int coluna, double valor, const FormatoCelula& formato = {});
    // A day as the spreadsheet counts it (a number shown with the format's
    // date code, FormatoData when it has none): it sorts and computes.
    void EscreveData(int linha, int coluna, const QDate& dia, const FormatoCelula& formato = {});
    // A cell without value that still shows its format (borders, fill).
    void EscreveVazio(int linha, int coluna, const FormatoCelula& formato);
    // Width of columns primeira..ultima in characters of the default font.
    void LarguraColuna(int primeira, int ultima, double largura);
    // The format of a whole row (its empty cells too).
    void FormatoLinha(int linha, const FormatoCelula& formato);

private:
    friend class PastaTrabalho;
    PlanilhaExcel(PastaTrabalho* pasta, lxw_worksheet* folha) : pasta_(pasta), folha_(folha) {}
    PastaTrabalho* pasta_;
    lxw_worksheet* folha_;
};

class PastaTrabalho {
public:
    // A new workbook that Salva writes to caminho; nothing is written before.
    explicit PastaTrabalho(const QString& caminho);
    ~PastaTrabalho();
    PastaTrabalho(const PastaTrabalho&) = delete;
    PastaTrabalho& operator=(const PastaTrabalho&) = delete;

    // A unique path in the program's folder of temporary documents.
    static QString CaminhoTemporario(const QString& nomeBase);
    // A new path in the user's documents folder (the desktop's own, made
    // when missing): "<nomeBase>.xlsx", or "<nomeBase> (2).xlsx"... when
    // taken. An export the user keeps goes there.
    static QString CaminhoDocumentos(const QString& nomeBase);

    // Adds a sheet named nome (at most 31 characters, none of []:*?/\).
    // Throws ErroSaida on a name the spreadsheet does not accept.
    PlanilhaExcel NovaPlanilha(const QString& nome);
    // Writes the file. Throws ErroSaida (75) when it cannot be written.
    void Salva();
    const QString& Caminho() const { return caminho_; }

private:
    friend class PlanilhaExcel;
    lxw_format* Formato(const FormatoCelula& formato);

    QString caminho_;
    lxw_workbook* pasta_ = nullptr;
    std::vector<std::pair<FormatoCelula, lxw_format*>> formatos_;
};

} // namespace platform
