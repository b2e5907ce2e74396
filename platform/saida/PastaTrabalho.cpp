/*
 * Builds a workbook in the memory of libxlsxwriter and writes the file only in Salva. NovaPlanilha
 * hands out sheet handles whose writing methods turn rows and columns counted from 1 into the
 * library's zero-based ones, get their lxw_format from the workbook's Formato, and turn library
 * errors into ErroSaida. Numbers are first rounded to the places their format shows. The workbook
 * owns the sheets and formats, so handles must not be used after Salva or once the workbook is
 * destroyed.
 */
#include "platform/saida/PastaTrabalho.h"

#include "platform/saida/DocumentoDocx.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/Servicos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

#include <xlsxwriter.h>
#include "platform/EspacoNomes.h"

namespace platform {

QColor CorPaletaExcel(int indice)
{
    // Each entry is 0xRRGGBB and the index counts from 1: CorPaletaExcel(3) reads paleta[2],
    // 0xFF0000. QColor ignores the missing alpha byte and makes the colour opaque.
    static const unsigned paleta[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
        0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
        0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
        0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
        0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    if (indice < 1 || indice > 56)
        return QColor(Qt::black);
    return QColor(QRgb(paleta[indice - 1]));
}

namespace {
ErroSaida ErroExcel(lxw_error erro, const QString& onde)
{
    return ErroSaida(QStringLiteral("Erro ao montar a planilha (%1): %2").arg(onde, QString::fromUtf8(lxw_strerror(erro))),
                     5);
}

// Every write to a sheet goes through here, so a result code from the library cannot be dropped
// unnoticed; onde names the cell, row or column in the message.
void Confere(lxw_error erro, const QString& onde)
{
    if (erro != LXW_NO_ERROR)
        throw ErroExcel(erro, onde);
}

// The test comes before the cast because lxw_row_t is unsigned: row 0 would otherwise become a
// huge row number. A row past the end of the sheet is left to the library's own range check, whose
// error Confere reports.
lxw_row_t Linha(int linha)
{
    if (linha < 1)
        throw ErroSaida(QStringLiteral("Linha %1 fora da planilha.").arg(linha), 5);
    return static_cast<lxw_row_t>(linha - 1);
}

lxw_col_t Coluna(int coluna)
{
    if (coluna < 1)
        throw ErroSaida(QStringLiteral("Coluna %1 fora da planilha.").arg(coluna), 5);
    return static_cast<lxw_col_t>(coluna - 1);
}

// The cell's name for error messages. Column letters have no zero digit, hence the c - 1 at each
// step: column 28 gives B (27 % 26 = 1), then c = 27 / 26 = 1 gives A, so row 3 reads "AB3".
// Column 26 gives Z and stops, since 25 / 26 is 0.
QString Celula(int linha, int coluna)
{
    QString letras;
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(linha);
}
} // namespace

PastaTrabalho::PastaTrabalho(const QString& caminho) : caminho_(caminho)
{
    pasta_ = workbook_new(QFile::encodeName(caminho).constData());
    if (!pasta_)
        throw ErroSaida(QStringLiteral("Não foi possível criar a planilha %1.").arg(caminho), 75);
}

PastaTrabalho::~PastaTrabalho()
{
    // Reached with a workbook only when Salva was not called: what was built is dropped and no
    // file is written.
    if (pasta_)
        lxw_workbook_free(pasta_);
}

QString TextoPlanilhaSalva(const QString& caminho)
{
    return QStringLiteral("Nenhum programa de planilhas abriu o arquivo.\nA planilha foi salva em:\n%1")
        .arg(QDir::toNativeSeparators(caminho));
}

QString TextoPlanilhaAberta(const QString& caminho)
{
    return QStringLiteral("A planilha foi salva em:\n%1").arg(QDir::toNativeSeparators(caminho));
}

void AbrePlanilha(const QString& caminho)
{
    const bool aberta = Sistema().AbreArquivo(caminho);
    Mensagem(aberta ? TextoPlanilhaAberta(caminho) : TextoPlanilhaSalva(caminho), Icone::Informacao, Botoes::Ok,
             QStringLiteral("Planilha salva"));
}

namespace {
QString CaminhoLivre(const QDir& pasta, const QString& nomeBase)
{
    const QString base = NomeArquivoSeguro(nomeBase);
    QString caminho = pasta.filePath(base + QStringLiteral(".xlsx"));
    // Numbering starts at 2 because the plain name counts as the first: with Estoque.xlsx taken,
    // the next is "Estoque (2).xlsx". The path is only looked up; no file is created here.
    for (int n = 2; QFileInfo::exists(caminho); ++n)
        caminho = pasta.filePath(QStringLiteral("%1 (%2).xlsx").arg(base).arg(n));
    return caminho;
}
} // namespace

QString PastaTrabalho::CaminhoTemporario(const QString& nomeBase)
{
    return CaminhoLivre(QDir(PastaDocumentosTemporarios()), nomeBase);
}

QString PastaTrabalho::CaminhoDocumentos(const QString& nomeBase)
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder known to the system, the export goes to the home folder.
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    QDir().mkpath(pasta);
    return CaminhoLivre(QDir(pasta), nomeBase);
}

PlanilhaExcel PastaTrabalho::NovaPlanilha(const QString& nome)
{
    if (!pasta_)
        throw ErroSaida(QStringLiteral("A planilha já foi gravada."), 5);
    const QByteArray utf8 = nome.toUtf8();
    // The library also refuses a name already used in this workbook, ignoring case, so that ends
    // in the same error as a forbidden character.
    const lxw_error erro = workbook_validate_sheet_name(pasta_, utf8.constData());
    if (erro != LXW_NO_ERROR)
        throw ErroSaida(QStringLiteral("Nome de planilha inválido: %1").arg(nome), 5);
    lxw_worksheet* folha = workbook_add_worksheet(pasta_, utf8.constData());
    if (!folha)
        throw ErroSaida(QStringLiteral("Nome de planilha inválido: %1").arg(nome), 5);
    return PlanilhaExcel(this, folha);
}

void PastaTrabalho::Salva()
{
    if (!pasta_)
        throw ErroSaida(QStringLiteral("A planilha já foi gravada."), 5);
    // The library does not create folders, so the target one must exist before workbook_close
    // opens the file.
    QDir().mkpath(QFileInfo(caminho_).absolutePath());
    lxw_workbook* pasta = pasta_;
    // Clearing the member first also keeps the destructor from freeing the workbook a second time
    // when the throw below leaves this method. From here on, NovaPlanilha and Salva refuse to run,
    // even if this write failed.
    pasta_ = nullptr;  // workbook_close frees it, whatever its result
    const lxw_error erro = workbook_close(pasta);
    if (erro != LXW_NO_ERROR)
        throw ErroSaida(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                            .arg(QDir::toNativeSeparators(caminho_), QString::fromUtf8(lxw_strerror(erro))),
                        75);
}

// Gives one lxw_format for each distinct FormatoCelula, so thousands of cells with equal formats
// share one object. The default format maps to null, which the library takes as no format. The
// search compares every field in turn, which suits a workbook with a handful of formats. A cached
// format must not be changed afterwards, as that would alter all cells already using it.
lxw_format* PastaTrabalho::Formato(const FormatoCelula& f)
{
    if (f == FormatoCelula())
        return nullptr;
    for (const auto& [chave, formato] : formatos_)
        if (chave == f)
            return formato;
    lxw_format* formato = workbook_add_format(pasta_);
    if (f.bordas)
        format_set_border(formato, LXW_BORDER_THIN);
    if (f.fundo) {
        format_set_pattern(formato, LXW_PATTERN_SOLID);
        // rgb() carries alpha in its top byte; the mask leaves the 0xRRGGBB that the library
        // expects.
        format_set_bg_color(formato, static_cast<lxw_color_t>(f.fundo->rgb() & 0xFFFFFF));
    }
    if (!f.numero.isEmpty())
        format_set_num_format(formato, f.numero.toUtf8().constData());
    if (f.negrito)
        format_set_bold(formato);
    switch (f.alinhamento) {
    case FormatoCelula::Esquerda:
        format_set_align(formato, LXW_ALIGN_LEFT);
        break;
    case FormatoCelula::Centro:
        format_set_align(formato, LXW_ALIGN_CENTER);
        break;
    case FormatoCelula::Direita:
        format_set_align(formato, LXW_ALIGN_RIGHT);
        break;
    case FormatoCelula::Padrao:
        break;
    }
    formatos_.emplace_back(f, formato);
    return formato;
}

void PlanilhaExcel::EscreveTexto(int linha, int coluna, const QString& texto, const FormatoCelula& formato)
{
    // A cell holds at most 32767 characters.
    const QByteArray utf8 = texto.left(32767).toUtf8();
    lxw_format* f = pasta_->Formato(formato);
    // An empty text with a format becomes a blank cell that shows its borders or fill. Without a
    // format nothing is written, and the position is not checked either.
    if (texto.isEmpty()) {
        if (f)
            Confere(worksheet_write_blank(folha_, Linha(linha), Coluna(coluna), f), Celula(linha, coluna));
        return;
    }
    // Stored as a string whatever it looks like, so a code such as 00123 keeps its zeros and a
    // text starting with = does not become a formula.
    Confere(worksheet_write_string(folha_, Linha(linha), Coluna(coluna), utf8.constData(), f), Celula(linha, coluna));
}

// For FormatoReais, the part before the semicolon loses its quoted R$ and leaves " #,##0.00",
// giving 2. FormatoData keeps its letters and gives -1. An unclosed quote or bracket drops the
// rest of the section.
int CasasDoFormato(const QString& formato)
{
    // The positive section, without its quoted texts, escaped characters
    // and bracketed colours.
    QString numero;
    const QString secao = formato.section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < secao.size(); ++i) {
        const QChar c = secao.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype fim = secao.indexOf(QLatin1Char('"'), i + 1);
            i = fim < 0 ? secao.size() : fim;
        } else if (c == QLatin1Char('[')) {
            const qsizetype fim = secao.indexOf(QLatin1Char(']'), i + 1);
            i = fim < 0 ? secao.size() : fim;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else {
            numero += c;
        }
    }
    if (formato.isEmpty())
        return 10;
    for (const QChar c : numero)
        if (c.isLetter())
            return -1; // a date, a time or a text code: the value is written as it is
    const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        return 0;
    int casas = 0;
    // Both 0 and # count as places, so "0.0#" gives 2; the first other character ends the count.
    for (qsizetype i = ponto + 1; i < numero.size() && (numero.at(i) == QLatin1Char('0') || numero.at(i) == QLatin1Char('#'));
         ++i)
        ++casas;
    return casas;
}

// With 2 places, 9.800000000000001 is scaled to about 980, rounded and divided back to 9.8.
double ArredondaCasas(double valor, int casas)
{
    if (casas < 0 || !std::isfinite(valor))
        return valor;
    const double escala = std::pow(10.0, casas);
    const double arredondado = std::round(valor * escala) / escala;
    // Scaling can overflow: 1e308 with 10 places becomes infinite, and the original value is then
    // kept.
    return std::isfinite(arredondado) ? arredondado : valor;
}

void PlanilhaExcel::EscreveNumero(int linha, int coluna, double valor, const FormatoCelula& formato)
{
    // Rounded to the places its format shows, so a sum of binary fractions
    // (9.800000000000001) is stored as the figure the cell shows.
    valor = ArredondaCasas(valor, CasasDoFormato(formato.numero));
    Confere(worksheet_write_number(folha_, Linha(linha), Coluna(coluna), valor, pasta_->Formato(formato)),
            Celula(linha, coluna));
}

void PlanilhaExcel::EscreveData(int linha, int coluna, const QDate& dia, const FormatoCelula& formato)
{
    if (!dia.isValid())
        throw ErroSaida(QStringLiteral("Data inválida na célula %1.").arg(Celula(linha, coluna)), 5);
    // Only a missing number code is filled in; borders, fill and the rest of the caller's format
    // stay. The letters of a date code make CasasDoFormato return -1, so the day count passes
    // through unrounded.
    const FormatoCelula f = formato.numero.isEmpty() ? formato.Numero(FormatoData) : formato;
    // Days since 30/12/1899, as the spreadsheet counts them.
    EscreveNumero(linha, coluna, double(QDate(1899, 12, 30).daysTo(dia)), f);
}

void PlanilhaExcel::EscreveVazio(int linha, int coluna, const FormatoCelula& formato)
{
    // With a default format the library gets null and ignores the call, leaving no cell.
    Confere(worksheet_write_blank(folha_, Linha(linha), Coluna(coluna), pasta_->Formato(formato)),
            Celula(linha, coluna));
}

void PlanilhaExcel::LarguraColuna(int primeira, int ultima, double largura)
{
    Confere(worksheet_set_column(folha_, Coluna(primeira), Coluna(ultima), largura, nullptr),
            QStringLiteral("coluna %1").arg(primeira));
}

void PlanilhaExcel::FormatoLinha(int linha, const FormatoCelula& formato)
{
    // The default height is passed because the library sets height and format together. A cell
    // written with a format of its own keeps it over the row's.
    Confere(worksheet_set_row(folha_, Linha(linha), LXW_DEF_ROW_HEIGHT, pasta_->Formato(formato)),
            QStringLiteral("linha %1").arg(linha));
}

} // namespace platform
