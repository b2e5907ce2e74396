// The fiscal printer's status messages: every return code, every status bit,
// the acknowledgement refusal and the optional label; and the two stand-in
// printers.
#include "pos/ImpressoraFiscal.h"
#include "platform/testes/ServicosTeste.h"
#include "nucleo/Ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Checks how a fiscal printer's return code, acknowledgement and two status bytes become one
// message, and how the coupon routine reports the outcome of its calls. Checa runs the translation
// on a fresh simulated printer, so one case leaves nothing behind for the next; its defaults, 6,
// 0, 0, are the clean status, under which the return code alone decides. The coupon tests feed the
// simulated printer a list of codes and read back its log of calls, while ServicosTeste collects
// the messages. The current printer is shared state, which the last test changes and then resets.
std::optional<StatusImpressora> Checa(int16_t codigo, int16_t ack = 6, int16_t st1 = 0, int16_t st2 = 0,
                                      const QString& rotulo = {}, const QString& valor = {})
{
    ImpressoraFiscalSimulada i;
    i.ack = ack;
    i.st1 = st1;
    i.st2 = st2;
    return ChecaStatusImpressora(i, codigo, rotulo, valor);
}

TEST(StatusImpressora, CadaCodigoDeRetornoTemSeuTextoEIcone)
{
    const struct {
        int16_t codigo;
        const char* texto;
        Icone icone;
    } casos[] = {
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
    };
    for (const auto& c : casos) {
        const auto s = Checa(c.codigo);
        // Ends the test on a missing message, because the lines below dereference the optional.
        ASSERT_TRUE(s.has_value()) << c.codigo;
        EXPECT_EQ(s->texto, QString::fromUtf8(c.texto)) << c.codigo;
        EXPECT_EQ(s->icone, c.icone) << c.codigo;
    }
    // Codes the library table does not list pass silently.
    for (int16_t codigo : {int16_t(2), int16_t(99), int16_t(-9), int16_t(-17), int16_t(-29), int16_t(-32768)})
        EXPECT_FALSE(Checa(codigo).has_value()) << codigo;
}

TEST(StatusImpressora, CadaBitDeStatusNaOrdemDoByte)
{
    // The index is the bit number, so the order of the texts matters: st1[6] belongs to the value
    // 64 and st1[7] to 128.
    const char* st1[8] = {"Número de parâmetros inválido no comando", "Cupom fiscal aberto", "Comando inexistente",
                          "Primeiro dado do comando não foi Esc", "Impressora em erro", "Erro no relógio",
                          "Pouco Papel", "Fim de Papel"};
    const char* st2[8] = {"Comando não executado", "CGC/IE do proprietário não programados",
                          "Cancelamento não permitido", "Capacidade de alíquota programáveis lotada",
                          "Alíquota não programada", "Erro na CMOS", "Memória fiscal lotada",
                          "Tipo de Parâmetro de comando inválido"};
    for (int bit = 0; bit < 8; ++bit) {
        const int16_t v = int16_t(1 << bit);
        const QString n = QString::number(v);
        // Code 1 lets the status bytes decide. For bit 1, v is 2: the header reads "6, 2, 0" and
        // ends in CR LF, then comes "Cupom fiscal aberto" with a lone CR.
        EXPECT_EQ(Checa(1, 6, v, 0)->texto,
                  "Status da Impressora:  6, " + n + ", 0\r\n" + QString::fromUtf8(st1[bit]) + "\r")
            << bit;
        // The same value in the second byte must pick from the other list: 4 is "Comando
        // inexistente" in ST1 but "Cancelamento não permitido" in ST2.
        EXPECT_EQ(Checa(1, 6, 0, v)->texto,
                  "Status da Impressora:  6, 0, " + n + "\r\n" + QString::fromUtf8(st2[bit]) + "\r")
            << bit;
    }
    // Several bits: ST1 from bit 7 down, then ST2.
    const auto s = Checa(1, 6, 192, 1);
    // 192 is 128 + 64, bits 7 and 6 of the first byte; the 1 is bit 0 of the second.
    EXPECT_EQ(s->texto, "Status da Impressora:  6, 192, 1\r\nFim de Papel\rPouco Papel\rComando não executado\r");
    EXPECT_EQ(s->icone, Icone::Informacao);
    // The lowest bit of ST1 still comes before the highest of ST2, so the bytes are listed one
    // after the other and not merged by bit number.
    EXPECT_EQ(Checa(1, 6, 1, 128)->texto, "Status da Impressora:  6, 1, 128\r\n"
                                          "Número de parâmetros inválido no comando\r"
                                          "Tipo de Parâmetro de comando inválido\r");
    // The label and value follow the list when both are given.
    EXPECT_EQ(Checa(1, 6, 0, 4, "Total: ", "10,00")->texto,
              "Status da Impressora:  6, 0, 4\r\nCancelamento não permitido\r\r\nTotal: 10,00");
}

TEST(StatusImpressora, ReconhecimentoEStatusLimpo)
{
    // ACK 21: the fixed message whatever the bytes hold.
    EXPECT_EQ(Checa(1, 21, 255, 255)->texto, "Status da Impressora: 21\r\nComando não executado");
    // 6, 0, 0: nothing, or the label and value alone.
    EXPECT_FALSE(Checa(1).has_value());
    // A label with an empty value counts as no label, so a clean status stays silent.
    EXPECT_FALSE(Checa(1, 6, 0, 0, "Total: ", "").has_value());
    EXPECT_EQ(Checa(1, 6, 0, 0, "Total: ", "10,00")->texto, "Total: 10,00");
    // A negative acknowledgement is written with its sign.
    EXPECT_EQ(TextoStatus(-1, 0, 0), "-1, 0, 0");
}

TEST(StatusImpressora, ImpressorasSubstitutas)
{
    ImpressoraFiscalNula nula;
    EXPECT_EQ(nula.AbreCupom("1"), 0);
    // The null printer's closing code goes straight into the check and gives the text of code 0.
    EXPECT_EQ(ChecaStatusImpressora(nula, nula.FechaCupom("DINHEIRO-VISTA", "1,00"), {}, {})->texto,
              "Erro de comunicação com a impressora.");
    EXPECT_EQ(ChecaStatusImpressora(ImpressoraFiscalAtual(), 0, {}, {})->icone, Icone::Critico);

    ImpressoraFiscalSimulada s;
    // Each call takes the next code from this list; once it is used up, calls answer 1, as the
    // third one below does.
    s.codigos = {1, -6};
    EXPECT_EQ(s.AbreCupom(""), 1);
    ItemCupom item;
    item.codigo = "7";
    EXPECT_EQ(s.VendeItem(item), -6);
    // The simulated printer remembers that a coupon is open: the call still answers 1, but sets
    // bit 1 of ST1, which the next check reads as 6, 2, 0.
    EXPECT_EQ(s.AbreCupom(""), 1); // a second open: "Cupom fiscal aberto"
    EXPECT_EQ(ChecaStatusImpressora(s, 1, {}, {})->texto, "Status da Impressora:  6, 2, 0\r\nCupom fiscal aberto\r");
    // The check itself adds "RetornoImpressora" to the log, since code 1 makes it ask the printer
    // for its bytes.
    EXPECT_EQ(s.chamadas, QList<QString>({"AbreCupom", "VendeItem 7", "AbreCupom", "RetornoImpressora"}));

    ServicosTeste servicos;
    MostraStatusImpressora(s, -4, {}, {}, "Emissão de Cupom Fiscal");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, "Emissão de Cupom Fiscal");
    // The text of code -4 holds two CRs; both reach the message box as line feeds.
    EXPECT_EQ(servicos.mensagens[0].texto.count('\n'), 2);
    EXPECT_FALSE(servicos.mensagens[0].texto.contains('\r'));
}

// The coupon of a sale: open, each item, close, the code of each call kept
// as it comes; the status of the last one told once and its code returned.
TEST(CupomFiscal, CadaChamadaGuardaSeuCodigoEOStatusVemNoFim)
{
    ServicosTeste servicos;
    const QList<ItemCupom> itens{{"701", "CABO", "FF", "2", "11,83", "0,00"}, {"702", "FONTE", "FF", "1", "189,25", "19,25"}};
    ImpressoraFiscalSimulada s;
    // With no codes listed every call answers 1, and the bytes stay clean, so there is nothing to
    // tell.
    const int16_t retorno = EmiteCupomFiscal(s, "52998224725", itens, "DINHEIRO-VISTA", "300,00");
    // The status is read once, after the closing call, and not after each item.
    EXPECT_EQ(s.chamadas, QList<QString>({"AbreCupom", "VendeItem 701", "VendeItem 702", "FechaCupom DINHEIRO-VISTA",
                                          "RetornoImpressora"}));
    EXPECT_EQ(retorno, 1);
    EXPECT_TRUE(servicos.mensagens.empty());

    // A failed item does not stop the coupon (the printer refuses what
    // follows); the code reported is the closing call's.
    struct Caso {
        // One code per call, in order: open, item 701, item 702, close.
        QList<int16_t> codigos;
        int16_t final;
        const char* texto; // nullptr: no message
    };
    // In the first row item 701 fails with -3, yet the close answers 1 and the status is clean, so
    // 1 is returned without a message. In the last row all four calls fail and still only one
    // message appears.
    const Caso casos[] = {
        {{1, -3, 1, 1}, 1, nullptr},
        {{1, 1, 1, -27}, -27, "Status diferente de 6,0,0."},
        {{0, 0, 0, 0}, 0, "Erro de comunicação com a impressora."},
    };
    for (const Caso& c : casos) {
        // The collected messages outlast each round, so they are emptied before the count below.
        servicos.mensagens.clear();
        ImpressoraFiscalSimulada i;
        i.codigos = c.codigos;
        EXPECT_EQ(EmiteCupomFiscal(i, "", itens, "DINHEIRO-VISTA", "300,00"), c.final);
        if (!c.texto) {
            EXPECT_TRUE(servicos.mensagens.empty());
            continue;
        }
        ASSERT_EQ(servicos.mensagens.size(), 1u);
        EXPECT_EQ(servicos.mensagens[0].texto, c.texto);
        EXPECT_EQ(servicos.mensagens[0].titulo, "Emissão de Cupom Fiscal");
    }

    // The null printer (no setting): the communication error, as ever.
    servicos.mensagens.clear();
    ImpressoraFiscalNula nula;
    EXPECT_EQ(EmiteCupomFiscal(nula, "", itens, "DINHEIRO-VISTA", "300,00"), 0);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Erro de comunicação com a impressora.");
}

// [Fiscal] Impressora chooses the printer: "Simulada" the simulated one,
// anything else or nothing the null printer.
TEST(CupomFiscal, ConfiguracaoEscolheAImpressora)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("Norvat.ini");
    // A missing key and an empty value are separate rows with the same result; "simulada" shows
    // that letter case does not matter.
    const struct {
        const char* valor; // nullptr: no key
        bool simulada;
    } casos[] = {{nullptr, false}, {"", false}, {"Simulada", true}, {"simulada", true}, {"Bematech", false}};
    for (const auto& c : casos) {
        // Each row starts without the file, so a value written by an earlier row cannot leak into
        // the next.
        QFile::remove(ini);
        if (c.valor)
            GravaIni("Fiscal", "Impressora", c.valor, ini);
        ConfiguraImpressoraFiscal(ini);
        // The cast works on a pointer because it then yields null for another printer type, where
        // a reference cast would throw.
        EXPECT_EQ(dynamic_cast<ImpressoraFiscalSimulada*>(&ImpressoraFiscalAtual()) != nullptr, c.simulada)
            << (c.valor ? c.valor : "(sem chave)");
    }
    // Installing nullptr brings back the null printer, so the choice made here does not carry over
    // to tests that run later in the same process.
    InstalaImpressoraFiscal(nullptr);
    EXPECT_TRUE(dynamic_cast<ImpressoraFiscalNula*>(&ImpressoraFiscalAtual()));
}

} // namespace

} // namespace pos
