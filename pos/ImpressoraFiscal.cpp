/*
 * Issues a fiscal receipt through whichever printer object is installed and turns the printer's
 * answers into messages for the cashier. One installed printer is shared by the whole process:
 * configuration picks it from the ini file, and callers fetch it by reference. An emission opens
 * the receipt, sells the items and closes it; the closing code then goes to the status check,
 * which either looks it up in a table or, for code 1, asks the printer for its status bytes and
 * spells out their bits. The simulated printer records its calls and replays scripted codes, so
 * this path can run without hardware.
 */
#include "pos/ImpressoraFiscal.h"
#include "nucleo/Ini.h"

#include <array>
#include <utility>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// The static inside the function is built on first use, so it is ready even if called while other
// globals initialise. It starts as the null printer and InstalaImpressoraFiscal never stores null,
// which is why ImpressoraFiscalAtual can dereference it unchecked.
std::unique_ptr<ImpressoraFiscal>& Atual()
{
    static std::unique_ptr<ImpressoraFiscal> impressora = std::make_unique<ImpressoraFiscalNula>();
    return impressora;
}

const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

// One row of the lookup in ChecaStatusImpressora. The text is UTF-8 and may hold bare \r breaks,
// which MostraStatusImpressora converts before display.
struct CodigoRetorno {
    int16_t codigo;
    const char* texto;
    Icone icone;
};

// Every code but 1, which reads the status bytes.
const std::array<CodigoRetorno, 20> Codigos{{
    {0, "Erro de comunicação com a impressora.", Icone::Critico},
    {-1, "Erro de execução da função.", Icone::Critico},
    {-2, "Parâmetro inválido na função.", Icone::Exclamacao},
    {-3, "Alíquota não programada.", Icone::Exclamacao},
    {-4,
     "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \r"
     "Por favor, copie esse arquivo para o diretório de sistema do Windows.\r"
     "Se for o Windows 95 ou 98 é o diretório 'System' se for o Windows NT é o diretório 'System32'.",
     Icone::Exclamacao},
    {-5, "Erro ao abrir a porta de comunicação.", Icone::Exclamacao},
    {-6, "Impressora desligada ou cabo de comunicação desconectado.", Icone::Exclamacao},
    {-7, "Banco não encontrado no arquivo BemaFI32.ini.", Icone::Exclamacao},
    {-8, "Erro ao criar ou gravar no arquivo status.txt ou retorno.txt.", Icone::Exclamacao},
    {-18, "Não foi possível abrir arquivo INTPOS.001 !", Icone::Exclamacao},
    {-19, "Parâmetro diferentes !", Icone::Exclamacao},
    {-20, "Transação cancelada pelo Operador !", Icone::Exclamacao},
    {-21, "A Transação não foi aprovada !", Icone::Exclamacao},
    {-22, "Não foi possível terminal a Impressão !", Icone::Exclamacao},
    {-23, "Não foi possível terminal a Operação !", Icone::Exclamacao},
    {-24, "Forma de pagamento não programada.", Icone::Exclamacao},
    {-25, "Totalizador não fiscal não programado.", Icone::Exclamacao},
    {-26, "Transação já realizada.", Icone::Exclamacao},
    {-27, "Status diferente de 6,0,0.", Icone::Exclamacao},
    {-28, "Não há dados para serem impressos.", Icone::Exclamacao},
}};

// Bit 7 first.
const std::array<const char*, 8> BitsSt1{"Fim de Papel",
                                         "Pouco Papel",
                                         "Erro no relógio",
                                         "Impressora em erro",
                                         "Primeiro dado do comando não foi Esc",
                                         "Comando inexistente",
                                         "Cupom fiscal aberto",
                                         "Número de parâmetros inválido no comando"};
// Same order as BitsSt1: index 0 is bit 7, index 7 is bit 0.
const std::array<const char*, 8> BitsSt2{"Tipo de Parâmetro de comando inválido",
                                         "Memória fiscal lotada",
                                         "Erro na CMOS",
                                         "Alíquota não programada",
                                         "Capacidade de alíquota programáveis lotada",
                                         "Cancelamento não permitido",
                                         "CGC/IE do proprietário não programados",
                                         "Comando não executado"};

// Appends one CR-ended line per set bit, highest first. Bit b takes text 7 - b, so an st1 of 66
// (bits 6 and 1) gives "Pouco Papel" and then "Cupom fiscal aberto". Bits above 7 are ignored.
void ListaBits(QString& lista, int16_t byte, const std::array<const char*, 8>& textos)
{
    for (int bit = 7; bit >= 0; --bit)
        if (byte & (1 << bit))
            lista += QString::fromUtf8(textos[size_t(7 - bit)]) + CR;
}

// Keeps a leading space where a minus would stand: 6 gives " 6" and -1 gives "-1".
QString NumeroComSinal(int16_t n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

int16_t ImpressoraFiscalNula::RetornoImpressora(int16_t& ack, int16_t& st1, int16_t& st2)
{
    ack = st1 = st2 = 0;
    return 0;
}

// Scripted codes are used up in order; once none are left, each call answers 1, the code that
// leads to a status query.
int16_t ImpressoraFiscalSimulada::Proximo()
{
    return codigos.isEmpty() ? int16_t(1) : codigos.takeFirst();
}

int16_t ImpressoraFiscalSimulada::AbreCupom(const QString&)
{
    chamadas << QStringLiteral("AbreCupom");
    // Bit 1 is "Cupom fiscal aberto" in BitsSt1, so opening a second receipt before closing the
    // first shows up in the next status query. The OR keeps the bits already set.
    if (cupomAberto)
        st1 = int16_t(st1 | 2);
    cupomAberto = true;
    return Proximo();
}

int16_t ImpressoraFiscalSimulada::VendeItem(const ItemCupom& item)
{
    chamadas << QStringLiteral("VendeItem ") + item.codigo;
    return Proximo();
}

int16_t ImpressoraFiscalSimulada::FechaCupom(const QString& formaPagamento, const QString&)
{
    chamadas << QStringLiteral("FechaCupom ") + formaPagamento;
    cupomAberto = false;
    return Proximo();
}

// The status query takes a scripted code too. A sale of two items uses four codes, and a fifth
// when FechaCupom answered 1.
int16_t ImpressoraFiscalSimulada::RetornoImpressora(int16_t& a, int16_t& s1, int16_t& s2)
{
    chamadas << QStringLiteral("RetornoImpressora");
    a = ack;
    s1 = st1;
    s2 = st2;
    return Proximo();
}

ImpressoraFiscal& ImpressoraFiscalAtual()
{
    return *Atual();
}

// Takes ownership and destroys the previous printer, so references obtained earlier from
// ImpressoraFiscalAtual dangle afterwards. Null installs the null printer.
void InstalaImpressoraFiscal(std::unique_ptr<ImpressoraFiscal> impressora)
{
    Atual() = impressora ? std::move(impressora) : std::make_unique<ImpressoraFiscalNula>();
}

QString TextoStatus(int16_t ack, int16_t st1, int16_t st2)
{
    return NumeroComSinal(ack) + QLatin1Char(',') + NumeroComSinal(st1) + QLatin1Char(',') + NumeroComSinal(st2);
}

// Returns nothing when there is nothing to tell. The printer is queried only for code 1; other
// codes are answered from the table alone.
std::optional<StatusImpressora> ChecaStatusImpressora(ImpressoraFiscal& impressora, int16_t codigo,
                                                      const QString& rotulo, const QString& valor)
{
    // The label is shown only together with a value; if either is empty, both are left out.
    const bool comRotulo = !rotulo.isEmpty() && !valor.isEmpty();
    if (codigo != 1) {
        for (const CodigoRetorno& c : Codigos)
            if (c.codigo == codigo)
                return StatusImpressora{QString::fromUtf8(c.texto), c.icone};
        // A code absent from the table, such as -9, produces no message.
        return std::nullopt;
    }
    int16_t ack = 0, st1 = 0, st2 = 0;
    impressora.RetornoImpressora(ack, st1, st2);
    // Comes before the bit tests: with this ack the status bytes are not listed and the label is
    // dropped.
    if (ack == 21)
        return StatusImpressora{QStringLiteral("Status da Impressora: 21") + CRLF + QStringLiteral("Comando não executado"),
                                Icone::Informacao};
    if (st1 == 0 && st2 == 0) {
        if (comRotulo)
            return StatusImpressora{rotulo + valor, Icone::Informacao};
        return std::nullopt;
    }
    QString lista;
    ListaBits(lista, st1, BitsSt1);
    ListaBits(lista, st2, BitsSt2);
    // For ack 6, st1 2 and st2 0 the first line ends in " 6, 2, 0" and the list holds "Cupom
    // fiscal aberto".
    QString texto = QStringLiteral("Status da Impressora: ") + TextoStatus(ack, st1, st2) + CRLF + lista;
    if (comRotulo)
        texto += CRLF + rotulo + valor;
    return StatusImpressora{texto, Icone::Informacao};
}

void MostraStatusImpressora(ImpressoraFiscal& impressora, int16_t codigo, const QString& rotulo,
                            const QString& valor, const QString& titulo)
{
    const auto s = ChecaStatusImpressora(impressora, codigo, rotulo, valor);
    if (!s)
        return;
    QString texto = s->texto;
    // CRLF must be replaced first; replacing CR first would turn each pair into two line breaks.
    texto.replace(CRLF, QStringLiteral("\n")).replace(CR, QStringLiteral("\n"));
    Mensagem(texto, s->icone, Botoes::Ok, titulo);
}

// The code shown and returned is the one FechaCupom gives, since each step overwrites the last.
// The message, if there is one, appears before the return.
int16_t EmiteCupomFiscal(ImpressoraFiscal& impressora, const QString& cpfCnpj, const QList<ItemCupom>& itens,
                         const QString& formaPagamento, const QString& valorPago)
{
    int16_t RetornoFiscal = impressora.AbreCupom(cpfCnpj);
    for (const ItemCupom& item : itens)
        RetornoFiscal = impressora.VendeItem(item);
    RetornoFiscal = impressora.FechaCupom(formaPagamento, valorPago);
    MostraStatusImpressora(impressora, RetornoFiscal, QString(), QString(), QStringLiteral("Emissão de Cupom Fiscal"));
    return RetornoFiscal;
}

void ConfiguraImpressoraFiscal(const QString& arquivoIni)
{
    // The comparison ignores case and surrounding blanks. Any other value, an empty one included,
    // installs the null printer, replacing what was installed before.
    const QString qual = LeIni(QStringLiteral("Fiscal"), QStringLiteral("Impressora"), arquivoIni).trimmed();
    if (qual.compare(QLatin1String("Simulada"), Qt::CaseInsensitive) == 0)
        InstalaImpressoraFiscal(std::make_unique<ImpressoraFiscalSimulada>());
    else
        InstalaImpressoraFiscal(nullptr);
}

} // namespace pos
