/*
 * Fills a Word template with one service order and prints the result or opens it for the user.
 * GeraFichaWord reads the order and, for a quote, its parts, closes the database, opens the
 * template and hands everything to PreencheFichaWord, which takes its replacement pairs from
 * ValoresFichaWord. The small helpers turn stored columns into the text to show. Failures thrown
 * as ErroSaida or ErroBanco on the way end in GeraFichaWord, which shows them and returns Falhou.
 */
#include "printing/FichaWord.h"

#include "platform/Servicos.h"
#include "nucleo/PastasInstalacao.h"
#include "nucleo/Valores.h"
#include "platform/saida/DocumentoDocx.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/LibreOffice.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

QString EmUmaLinha(const QString& texto)
{
    // The two-character line end comes first in the pattern, so it becomes one space and not two:
    // "a\r\nb" gives "a b".
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    return QString(texto).replace(quebra, QStringLiteral(" "));
}

// A stored date as "dd/MM/yyyy"; text that is not a date goes in unchanged.
QString Data(const LinhaFicha& o, const char* campo)
{
    return MostraData(o.Texto(QLatin1String(campo)));
}

// Money in the shop's currency form, "R$ 1.234,50" or "-R$ 3,00"; no value
// (Null or empty text) is empty text.
QString Moeda(const LinhaFicha& o, const char* campo)
{
    const QString texto = o.Texto(QLatin1String(campo));
    if (texto.trimmed().isEmpty())
        return QString();
    // Text that cannot be read as money stops the whole document, unlike in Numero, which lets it
    // through.
    const std::optional<Centavos> valor = LeDinheiro(texto);
    if (!valor)
        throw ErroSaida(QStringLiteral("O valor \"%1\" do campo %2 da ordem não é um número.")
                            .arg(texto, QLatin1String(campo)),
                        13);
    // The sign is taken off before formatting so that it lands in front of the currency: minus 3
    // is formatted as "R$ 3,00" and then gets its "-".
    const QString absoluto = QStringLiteral("R$ ") + FormataDinheiro(*valor < Centavos() ? -*valor : *valor);
    return *valor < Centavos() ? QStringLiteral("-") + absoluto : absoluto;
}

// A number of the parts table: two decimals, grouped, negatives in brackets;
// text that is not a number goes in unchanged.
QString Numero(const LinhaFicha& peca, const char* campo)
{
    const QString texto = peca.Texto(QLatin1String(campo));
    if (texto.trimmed().isEmpty())
        return texto;
    const std::optional<Centavos> valor = LeDinheiro(texto);
    if (!valor)
        return texto;
    // The sign is dropped before formatting because the brackets stand for it: minus 3 gives
    // "(3,00)".
    return *valor < Centavos() ? QStringLiteral("(%1)").arg(FormataDinheiro(-*valor)) : FormataDinheiro(*valor);
}

// Only a Null Endereco empties the whole address. Another column without value keeps its place
// between the hyphens: "Rua A", Null, "Centro" and "Natal" give "Rua A--Centro-Natal".
QString Endereco(const LinhaFicha& o)
{
    if (o.Nulo(QStringLiteral("Endereco")))
        return QString();
    return QStringList{o.Texto(QStringLiteral("Endereco")), o.Texto(QStringLiteral("Ncasa")),
                       o.Texto(QStringLiteral("Bairro")), o.Texto(QStringLiteral("Cidade"))}
        .join(QLatin1Char('-'));
}

// The message box shows the error number on its first line and the description below it.
void MostraFalha(int numero, const QString& descricao)
{
    Mensagem(QString::number(numero) + QLatin1Char('\n') + descricao, Icone::Nenhum, Botoes::Ok);
}

// Names the print job and the temporary documents. The order number goes in as stored, so the
// printing branch passes the result through NomeArquivoSeguro before using it as a file name.
QString NomeDocumento(const ChaveOrdem& ordem)
{
    return QStringLiteral("Ordem ") + ordem.codOs;
}

} // namespace

// No placeholder here is the beginning of another, so replacing one cannot cut into another; a new
// one has to keep to that, or the order of the list starts to matter.
QList<QPair<QString, QString>> ValoresFichaWord(const LinhaFicha& o, const QDate& hoje)
{
    // Null counts as no for both flags. Without factory warranty @GARANTIAFABRICA becomes empty
    // but @FABRICACONSERTO becomes "XXXXX"; without shop warranty @GARANTIACONSERTO becomes empty
    // and @GARANTIAOFICINA "XXXXX".
    const bool fabrica = o.Sim(QStringLiteral("Fabrica"));
    const bool garantia = o.Sim(QStringLiteral("Garantia"));
    auto t = [&](const char* campo) { return o.Texto(QLatin1String(campo)); };
    // The locale is fixed so that the month is named in Portuguese whatever the language of the
    // system: 5 March 2024 gives "05 março 2024".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString dataLonga = QStringLiteral("%1 %2 %3")
                                  .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                                  .arg(brasil.monthName(hoje.month()))
                                  .arg(hoje.year(), 4, 10, QLatin1Char('0'));
    return {
        {QStringLiteral("@OS"), t("CodOs")},
        {QStringLiteral("@FABRICAOS"), t("CodFabrica")},
        {QStringLiteral("@GARANTIAFABRICA"), fabrica ? QStringLiteral("Garantia da fábrica") : QString()},
        {QStringLiteral("@FABRICACONSERTO"), fabrica ? QStringLiteral("Fábrica") : QStringLiteral("XXXXX")},
        {QStringLiteral("@GARANTIAOFICINA"), garantia ? QStringLiteral("Garantia da oficina") : QStringLiteral("XXXXX")},
        {QStringLiteral("@GARANTIACONSERTO"), garantia ? QStringLiteral("Oficina") : QString()},
        {QStringLiteral("@CPFCNPJ"), t("CpfCnpj")},
        {QStringLiteral("@CODIGOCLIENTE"), t("CodCliente")},
        {QStringLiteral("@NOMECLIENTE"), t("NomeCliente")},
        {QStringLiteral("@ENDERECOCLIENTE"), Endereco(o)},
        {QStringLiteral("@TELEFONECLIENTE"), t("Telefone")},
        {QStringLiteral("@CELULARCLIENTE"), t("Celular")},
        {QStringLiteral("@TIPOPRODUTO"), t("Tipo")},
        {QStringLiteral("@MARCAPRODUTO"), t("Marca")},
        {QStringLiteral("@MODELOPRODUTO"), t("Modelo")},
        {QStringLiteral("@NUMEROSERIE"), t("NumeroSerie")},
        {QStringLiteral("@NUMEROCERTIFICADO"), t("Certificado")},
        {QStringLiteral("@NUMERONOTA"), t("NotaFiscal")},
        {QStringLiteral("@DATANOTA"), t("DataNota")},
        {QStringLiteral("@REVENDEDOR"), t("Revendedor")},
        {QStringLiteral("@ESTADOPRODUTO"), t("EstadoAparelho")},
        {QStringLiteral("@ACESSORIOPRODUTO"), t("Acessorio")},
        {QStringLiteral("@DEFEITORECLAMADO"), t("Sintoma")},
        {QStringLiteral("@CAMPOOBSERVACAO"), EmUmaLinha(t("Observacao"))},
        {QStringLiteral("@LOCALARMAZENADO"), t("Armazenado")},
        {QStringLiteral("@DATAENTRADA"), Data(o, "DataEntrada")},
        {QStringLiteral("@DATASAIDA"), Data(o, "DataSaida")},
        {QStringLiteral("@SERVICOEXECUTADO"), EmUmaLinha(t("ServicoExecutado"))},
        {QStringLiteral("@NOMETECNICO"), t("Tecnico")},
        {QStringLiteral("@STATUSCONSERTO"), t("StatusConserto")},
        {QStringLiteral("@VALORPAGAR"), Moeda(o, "ValorPagar")},
        {QStringLiteral("@VALORPAGO"), Moeda(o, "ValorPago")},
        {QStringLiteral("@VALORDESCONTO"), Moeda(o, "ValorDesconto")},
        {QStringLiteral("@VALORMAOOBRA"), Moeda(o, "MaoObra")},
        {QStringLiteral("@VALORPECA"), Moeda(o, "ValorVenda")},
        {QStringLiteral("@FUNCIONARIO"), t("OsAlterado")},
        {QStringLiteral("@DATAPROMETIDA"), Data(o, "DataEntrega")},
        {QStringLiteral("@CORPRODUTO"), t("CorProduto")},
        {QStringLiteral("@DEFEITOREAL"), t("DefeitoReal")},
        {QStringLiteral("@DATALONGAAGORA"), dataLonga},
        {QStringLiteral("@DATASIMPLESAGORA"), DataMostrada(hoje)},
    };
}

void PreencheFichaWord(DocumentoDocx& documento, Ficha tipo, const LinhaFicha& ordem, const QList<LinhaFicha>& pecas,
                       const QDate& hoje)
{
    // The list is built in full before the first replacement, so a money field that makes it throw
    // leaves the document untouched.
    for (const auto& [procura, valor] : ValoresFichaWord(ordem, hoje))
        documento.Substitui(procura, valor);
    if (tipo != Ficha::Orcamento)
        return;
    // The quantity goes in as stored and only the two money columns are formatted. An order
    // without parts adds no row.
    for (const LinhaFicha& peca : pecas)
        documento.AcrescentaLinhaTabela({peca.Texto(QStringLiteral("Descricao")),
                                         peca.Texto(QStringLiteral("Quantidade")), Numero(peca, "ValorVenda"),
                                         Numero(peca, "ValorTotal")});
}

// The visit sheet and the receipt have no installed template and give an empty name. They are
// listed instead of covered by a default, so a compiler can warn when a new kind is added without
// a choice here.
QString ModeloFichaPadrao(Ficha tipo)
{
    switch (tipo) {
    case Ficha::Entrada: return ModeloWordPadrao(QStringLiteral("Entrada.docx"));
    case Ficha::Saida: return ModeloWordPadrao(QStringLiteral("Saida.docx"));
    case Ficha::Orcamento: return ModeloWordPadrao(QStringLiteral("Orcamento.docx"));
    case Ficha::Visita:
    case Ficha::Recibo: break;
    }
    return {};
}

ResultadoWord GeraFichaWord(Sessao& sessao, Ficha tipo, const ChaveOrdem& chave, const QString& modelo, const QString& editaWord)
{
    try {
        // Read first, so that a bad option ends the run before the database or the template is
        // opened.
        const bool edita = OpcaoSimNao(editaWord, QStringLiteral("de editar o documento do Word"));
        Banco banco;
        ConectaParaImprimir(sessao, banco);
        DadosFicha dados(banco);
        const LinhaFicha ordem = dados.OrdemExistente(chave);
        const QList<LinhaFicha> pecas = tipo == Ficha::Orcamento ? dados.PecasOrdem(chave) : QList<LinhaFicha>();
        // The rows are held as values in ordem and pecas by now, so the connection need not stay
        // open while the document is filled and the user answers the questions below.
        banco.Fecha();

        DocumentoDocx documento = DocumentoDocx::AbreModelo(modelo);
        PreencheFichaWord(documento, tipo, ordem, pecas, Sistema().Agora().date());

        if (!edita) {
            // Printed and thrown away: the filled document lives only in a
            // private folder removed at the end, whatever happens.
            QTemporaryDir pasta;
            if (!pasta.isValid())
                throw ErroSaida(QStringLiteral("Não foi possível criar uma pasta temporária."), 75);
            const QString arquivo =
                QDir(pasta.path()).filePath(NomeArquivoSeguro(NomeDocumento(chave)) + QStringLiteral(".docx"));
            documento.Salva(arquivo);
            // The folder and the file in it are deleted when this block is left, so the printing
            // must be finished with the file by the time this call returns.
            ImprimeComLibreOffice(arquivo, NomeDocumento(chave));
            return ResultadoWord::Impresso;
        }

        // Stays empty when the user declines the copy or cancels the dialog; that is what later
        // selects a temporary document instead.
        QString caminho;
        if (Mensagem(QStringLiteral("Deseja salvar o arquivo gerado no Word"), Icone::Nenhum, Botoes::SimNao,
                     QStringLiteral("Ordem de Serviço")) == Resposta::Sim) {
            const QString escolhido = Sistema().EscolheArquivoSalvar(
                QStringLiteral("Salvar"), QStringLiteral("Ordem"), QStringLiteral("Arquivos (*.doc *.docx)"));
            // Cancel only means the copy is not saved; the document is shown all the same.
            if (!escolhido.isEmpty()) {
                // The order number and the extension are added to the chosen name: "Ordem" for
                // order 123 is saved as "Ordem 123.docx".
                caminho = escolhido + QLatin1Char(' ') + NomeArquivoSeguro(chave.codOs) + QStringLiteral(".docx");
                documento.Salva(caminho);
            }
        }
        if (caminho.isEmpty())
            caminho = documento.SalvaTemporario(NomeDocumento(chave));
        // A copy the user saved stays on disk even when it cannot be opened here.
        if (!Sistema().AbreArquivo(caminho))
            throw ErroSaida(QStringLiteral("Não foi possível abrir o documento %1 no editor de textos.")
                                .arg(QDir::toNativeSeparators(caminho)),
                            5);
        return ResultadoWord::Mostrado;
    } catch (const ErroSaida& e) {
        // Both handlers go on to the Falhou return below, so the user has already seen the message
        // when the caller gets the result.
        MostraFalha(e.Numero(), e.Descricao());
    } catch (const ErroBanco& e) {
        MostraFalha(e.Numero(), e.Texto());
    }
    return ResultadoWord::Falhou;
}

} // namespace printing
