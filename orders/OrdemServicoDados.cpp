/*
 * Turns the intake's boxes into a stored OrdemServico row and back, and deletes such rows. A save
 * checks the boxes, registers a new customer when asked, takes the numbers and then inserts the
 * row, or updates it column by column against the order as it was shown; the defect rows follow.
 * The update hinges on CamposDe: a box counts as changed when its text differs from what CamposDe
 * makes of the shown order. Saves and deletes run inside one Transacao, so a throw before Confirma
 * leaves nothing written. The row is addressed by CodOSAut, its child rows by the order number.
 */
#include "orders/OrdemServicoDados.h"
#include "nucleo/DinheiroDocumento.h"

#include "orders/CobrancaSaida.h"
#include "orders/NumeracaoOs.h"
#include "janelas/ValoresGravados.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// The text boxes that go to a column unchanged, with their captions.
struct CampoTexto {
    // A column of OrdemServico, the member of CamposOs holding its text, and the caption a refused
    // value is reported under.
    const char* coluna;
    QString CamposOs::*caixa;
    const char* legenda;
};
// Five functions walk this table: the checks, the text comparison, the stored values, the column
// list and the reading back. A row added here joins all five; a column that needs a mask or a
// conversion stays out and is handled beside each loop, as Telefone is.
const CampoTexto CamposTexto[] = {
    {"CodFabrica", &CamposOs::codFabrica, "Cód. fábrica"},
    {"CodCliente", &CamposOs::codCliente, "Cód. cliente"},
    {"NomeCliente", &CamposOs::nomeCliente, "Nome"},
    {"Endereco", &CamposOs::endereco, "Endereço"},
    {"Ncasa", &CamposOs::ncasa, "Nº"},
    {"Bairro", &CamposOs::bairro, "Bairro"},
    {"Cidade", &CamposOs::cidade, "Cidade"},
    {"Tipo", &CamposOs::tipo, "Tipo"},
    {"Marca", &CamposOs::marca, "Marca"},
    {"Modelo", &CamposOs::modelo, "Modelo"},
    {"NumeroSerie", &CamposOs::numeroSerie, "Nº série"},
    {"Certificado", &CamposOs::certificado, "Certificado"},
    {"NotaFiscal", &CamposOs::notaFiscal, "Nota fiscal"},
    {"DataNota", &CamposOs::dataNota, "Data da nota"},
    {"Revendedor", &CamposOs::revendedor, "Revendedor"},
    {"EstadoAparelho", &CamposOs::estadoAparelho, "Estado do aparelho"},
    {"Acessorio", &CamposOs::acessorio, "Acessórios"},
    {"Sintoma", &CamposOs::sintoma, "Defeito"},
    {"Observacao", &CamposOs::observacao, "Observação"},
    {"Armazenado", &CamposOs::armazenado, "Local"},
    {"CorProduto", &CamposOs::corProduto, "Cor"},
};

// Every value of the boxes by the check of its kind (of a shown order, those
// the user changed); the first refusal stops the save before anything is
// written.
void ConfereCamposOs(const CamposOs& c, const CamposOs* mostrados)
{
    // Without <mostrados> each check below is queued. With it, a box that still holds the shown
    // text is left out, so an old value that fails its check does not block the correction of
    // another box.
    QList<ValorGravado> valores;
    const auto confere = [&](QString CamposOs::*caixa, const ValorGravado& v) {
        if (!mostrados || c.*caixa != (*mostrados).*caixa)
            valores.append(v);
    };
    // A new order's number box goes unchecked because Grava replaces whatever it holds with the
    // number it takes.
    if (mostrados)
        confere(&CamposOs::codOs, {RegraValor{TipoValor::Inteiro}, c.codOs, S("Ord/Serviço")});
    for (const CampoTexto& campo : CamposTexto)
        confere(campo.caixa,
                TextoColuna(S("OrdemServico"), S(campo.coluna), c.*campo.caixa, QString::fromUtf8(campo.legenda)));
    // DataNota is queued twice: the loop above tests it as the text of its column, this line as a
    // date.
    confere(&CamposOs::dataNota, {RegraValor{TipoValor::Data}, c.dataNota, S("Data da nota")});
    confere(&CamposOs::dataEntrada, {RegraValor{TipoValor::Data}, c.dataEntrada, S("Data entrada")});
    confere(&CamposOs::dataSaida, {RegraValor{TipoValor::Data}, c.dataSaida, QString::fromUtf8("Data saída")});
    confere(&CamposOs::valorPorcentagem, {RegraValor{TipoValor::Dinheiro}, c.valorPorcentagem, S("Valor/Porcentagem")});
    confere(&CamposOs::telefone, {RegraValor{TipoValor::Telefone}, c.telefone, S("Telefone")});
    confere(&CamposOs::celular, {RegraValor{TipoValor::Telefone}, c.celular, S("Celular")});
    ExigeValores(valores);
}

QString Booleano(bool v) { return v ? S("1") : S("0"); }

// Each user column with the text of the box(es) it comes from: a column
// whose text is what showing the order put there was not changed.
QHash<QString, QString> TextosPorColuna(const CamposOs& c)
{
    // Grava builds this map twice, from the current boxes and from CamposDe of the shown order,
    // and compares the texts. A column missing here is never seen as changed.
    QHash<QString, QString> r;
    r.insert(S("CodOs"), c.codOs);
    for (const CampoTexto& campo : CamposTexto)
        r.insert(S(campo.coluna), c.*campo.caixa);
    r.insert(S("CpfCnpj"), c.cpfCnpj);
    r.insert(S("Telefone"), c.telefone);
    r.insert(S("Celular"), c.celular);
    r.insert(S("TipoPorcentagem"), Booleano(c.tipoPorcentagem));
    r.insert(S("ValorPorcentagem"), c.valorPorcentagem);
    r.insert(S("DataEntrada"), c.dataEntrada);
    r.insert(S("DataSaida"), c.dataSaida);
    // Saida has no box of its own, so it borrows the exit date's text: typing 05/03/2024 into an
    // empty exit box marks both DataSaida and Saida as changed.
    r.insert(S("Saida"), c.dataSaida);
    r.insert(S("Fabrica"), Booleano(c.fabrica));
    return r;
}

QVariant NumeroOs(const QString& caixa)
{
    // A box without digits becomes a Null number, not 0.
    const QString digitos = SoDigitos(caixa);
    return digitos.isEmpty() ? QVariant() : QVariant(digitos.toLongLong());
}

QString DataDaCaixa(const QString& caixa)
{
    // Text that does not read as a date is passed on as it stands; ConfereCamposOs has already
    // judged the boxes that changed.
    const QDate d = LeData(caixa);
    return d.isValid() ? DataGravada(d) : caixa;
}

// The stored value of every user column, from the boxes.
QHash<QString, QVariant> ValoresGravados(const CamposOs& c, const QDate& hoje)
{
    QHash<QString, QVariant> r;
    r.insert(S("CodOs"), NumeroOs(c.codOs));
    for (const CampoTexto& campo : CamposTexto)
        r.insert(S(campo.coluna), c.*campo.caixa);
    r.insert(S("CpfCnpj"), SoDigitos(c.cpfCnpj));
    r.insert(S("Telefone"), SoDigitos(c.telefone));
    r.insert(S("Celular"), SoDigitos(c.celular));
    r.insert(S("TipoPorcentagem"), SimNao(c.tipoPorcentagem));
    // An empty commission is stored as the same "0,00" that CamposDe shows for a Null, so both
    // forms look alike in the box.
    r.insert(S("ValorPorcentagem"), c.valorPorcentagem.trimmed().isEmpty() ? S("0,00") : c.valorPorcentagem);
    // An empty entry date means today. Clearing the date of a shown order therefore writes today's
    // date, while one that was shown empty and left empty is unchanged and not written.
    r.insert(S("DataEntrada"), c.dataEntrada.trimmed().isEmpty() ? DataGravada(hoje) : DataDaCaixa(c.dataEntrada));
    // One test decides both exit columns, so the flag and the date are written in agreement: no
    // date goes with "no", a date with "yes".
    const bool saiu = !c.dataSaida.trimmed().isEmpty();
    r.insert(S("DataSaida"), saiu ? DataDaCaixa(c.dataSaida) : QString());
    r.insert(S("Saida"), SimNao(saiu));
    r.insert(S("Fabrica"), SimNao(c.fabrica));
    return r;
}

QString Marcadores(qsizetype n)
{
    // One placeholder per value: 3 gives "?,?,?".
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << S("?");
    return m.join(QLatin1Char(','));
}

qint64 Insere(Banco& banco, const QString& tabela, const QHash<QString, QVariant>& valores)
{
    // Names and values are collected in the same pass, because a QHash has no fixed order and the
    // n-th placeholder must meet the n-th name.
    QStringList nomes;
    QVariantList dados;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        nomes << Banco::Nome(it.key());
        dados << it.value();
    }
    return Banco::Inserido(banco.Grava(S("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                                             .arg(Banco::Nome(tabela), nomes.join(QLatin1Char(',')),
                                                  Marcadores(nomes.size())),
                                         dados));
}

QString RegistraCliente(Transacao& t, const CamposOs& c, bool semApostrofo)
{
    // The code is taken inside the save's transaction, so if the order fails later the customer is
    // undone with it. The house number goes to Numero here, but to Ncasa on the order.
    const QString codigo = QString::number(ProximoCodigo(t, S("Cliente"), S("CodCliente")));
    Insere(t.banco(), S("Cliente"),
           {{S("CodCliente"), codigo},
            {S("NomeCliente"), semApostrofo ? QString(c.nomeCliente).remove(QLatin1Char('\'')) : c.nomeCliente},
            {S("Endereco"), c.endereco},
            {S("Numero"), c.ncasa},
            {S("Bairro"), c.bairro},
            {S("Cidade"), c.cidade},
            {S("Telefone"), SoDigitos(c.telefone)},
            {S("Celular"), SoDigitos(c.celular)},
            {S("CnpjCpf"), SoDigitos(c.cpfCnpj)}});
    return codigo;
}

void GravaDefeitos(Banco& banco, qint64 codOs, const QString& nome, const QList<DefeitoOs>& defeitos)
{
    // The list is replaced as a whole: the old rows go first, so a defect removed in the window
    // disappears and an empty list leaves none.
    banco.Altera(S("DELETE FROM SintomaOS WHERE CodOS = ?"), {codOs});
    for (const DefeitoOs& d : defeitos)
        banco.Altera(S("INSERT INTO SintomaOS (CodOS, NomeOs, Coddef, DefeitoOS) VALUES (?, ?, ?, ?)"),
                      {codOs, nome, d.codigo, d.texto});
}

// The parts, services and reported defects of order <codOs>, reached by
// its number, carry the customer's name <nome> from now on.
void LevaLinhasDaOrdem(Banco& banco, const QVariant& codOs, const QString& nome)
{
    // PecasAplicadas also holds rows with a TipoVisita; the filter leaves those alone, since their
    // CodOs may equal this order's number without belonging to it.
    banco.Altera(S("UPDATE PecasAplicadas SET NomeCliente = ? WHERE CodOs = ? AND ifnull(TipoVisita, '') = ''"),
                 {nome, codOs});
    banco.Altera(S("UPDATE ServicoOS SET NomeOs = ? WHERE CodOS = ?"), {nome, codOs});
    banco.Altera(S("UPDATE SintomaOS SET NomeOs = ? WHERE CodOS = ?"), {nome, codOs});
}

} // namespace

bool OrdemLida::Finalizada() const
{
    // Any number but 0 counts as yes, so 1 and -1 both do. A column absent from <valores> comes
    // back as an invalid QVariant, which is null too, and also reads as finished.
    const QVariant saida = Valor(S("Saida"));
    return saida.isNull() || saida.toLongLong() != 0;
}

namespace OrdemServicoDados {

const QStringList& ColunasLidas()
{
    // Built once, on the first call. The order is fixed from then on, and LeOnde relies on it to
    // match result positions with names.
    static const QStringList colunas = [] {
        QStringList r{S("CodOs")};
        for (const CampoTexto& campo : CamposTexto)
            r << S(campo.coluna);
        r << S("CpfCnpj") << S("Telefone") << S("Celular") << S("TipoPorcentagem") << S("ValorPorcentagem")
          << S("DataEntrada") << S("DataSaida") << S("Saida") << S("Fabrica") << S("Garantia") << S("Contato")
          << S("DataContato") << S("OsAlterado") << S("Excluidos");
        return r;
    }();
    return colunas;
}

CamposOs CamposDe(const OrdemLida& o)
{
    // The result must depend on the stored row alone: Grava calls this again at save time to learn
    // what the user had seen. <defeitos> stays empty, as the defects are in another table.
    CamposOs c;
    const QVariant codOs = o.Valor(S("CodOs"));
    c.codOs = codOs.isNull() ? QString() : codOs.toString();
    for (const CampoTexto& campo : CamposTexto)
        c.*campo.caixa = o.Texto(S(campo.coluna));
    const QString cpf = o.Texto(S("CpfCnpj"));
    // An empty number stays an empty box instead of going through the mask; the phones below
    // follow the same rule.
    c.cpfCnpj = cpf.isEmpty() ? QString() : MascaraCpfCnpj(cpf);
    const QString tel = o.Texto(S("Telefone")), cel = o.Texto(S("Celular"));
    c.telefone = tel.isEmpty() ? QString() : MascaraTelefone(tel);
    c.celular = cel.isEmpty() ? QString() : MascaraTelefone(cel);
    const QVariant porcent = o.Valor(S("TipoPorcentagem"));
    // Null counts as yes here, as it does for Fabrica below.
    c.tipoPorcentagem = porcent.isNull() || porcent.toLongLong() != 0;
    const QVariant valor = o.Valor(S("ValorPorcentagem"));
    c.valorPorcentagem = valor.isNull() ? S("0,00") : valor.toString();
    const QString entrada = o.Texto(S("DataEntrada")), saida = o.Texto(S("DataSaida"));
    c.dataEntrada = entrada.isEmpty() ? QString() : MostraData(entrada);
    c.dataSaida = saida.isEmpty() ? QString() : MostraData(saida);
    const QVariant fabrica = o.Valor(S("Fabrica"));
    c.fabrica = fabrica.isNull() || fabrica.toLongLong() != 0;
    return c;
}

namespace {
std::optional<OrdemLida> LeOnde(Banco& banco, const QString& condicao, const QVariantList& valores)
{
    // <condicao> becomes part of the SQL text, so callers pass fixed text and hand their values
    // over to be bound. CodOSAut is result column 0, which puts the i-th name of ColunasLidas at i
    // + 1.
    QStringList nomes;
    for (const QString& c : ColunasLidas())
        nomes << Banco::Nome(c);
    QSqlQuery q = banco.Executa(
        S("SELECT CodOSAut, %1 FROM OrdemServico WHERE %2 ORDER BY CodOSAut NULLS FIRST LIMIT 1").arg(nomes.join(','), condicao),
        valores);
    if (!q.next())
        return std::nullopt;
    OrdemLida o;
    o.codOsAut = q.value(0).toLongLong();
    for (qsizetype i = 0; i < ColunasLidas().size(); ++i)
        o.valores.insert(ColunasLidas()[i], q.value(int(i) + 1));
    return o;
}
} // namespace

std::optional<OrdemLida> Le(Banco& banco, qint64 codOsAut)
{
    return LeOnde(banco, S("CodOSAut = ?"), {codOsAut});
}

std::optional<OrdemLida> LeEntregue(Banco& banco, qint64 codOs, qint64 codOsAut)
{
    // Key and number must both match, so a key paired with another order's number finds nothing.
    return LeOnde(banco, S("CodOSAut = ? AND CodOs = ? AND Excluidos = 0"), {codOsAut, codOs});
}

QList<DefeitoOs> Defeitos(Banco& banco, qint64 codOs)
{
    QList<DefeitoOs> r;
    // rowid keeps lines with the same code in a steady order from one reading to the next.
    QSqlQuery q = banco.Executa(S("SELECT Coddef, DefeitoOS FROM SintomaOS WHERE CodOS = ? ORDER BY Coddef NULLS FIRST, rowid"),
                                {codOs});
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

int ContaAtivas(Banco& banco)
{
    // The deleted ones are few: two ranges of the flag's index, not a pass
    // over all of it.
    return ContaTodas(banco)
           - banco.Valor(S("SELECT (SELECT COUNT(*) FROM OrdemServico WHERE Excluidos < 0) + "
                           "(SELECT COUNT(*) FROM OrdemServico WHERE Excluidos > 0)"))
                 .toInt();
}

int ContaTodas(Banco& banco)
{
    return banco.Valor(S("SELECT COUNT(*) FROM OrdemServico")).toInt();
}

// Among the live orders 10, 11 and 12, asking from 11 gives 10 and asking from 10 gives 11. Orders
// sharing a number are told apart by their key, and the starting order is never returned.
std::optional<qint64> Vizinha(Banco& banco, qint64 codOs, qint64 codOsAut)
{
    // A range of the number index, walked in the list's order ('+' keeps the
    // deleted flag's index out of it): the shop's history is never sorted.
    QVariant v = banco.Valor(S("SELECT CodOSAut FROM OrdemServico WHERE +Excluidos = 0 AND CodOs <= ? AND "
                               "(CodOs < ? OR CodOSAut < ?) ORDER BY CodOs DESC NULLS LAST, CodOSAut DESC NULLS LAST LIMIT 1"),
                             {codOs, codOs, codOsAut});
    // Looks upward only when nothing lies below, so deleting the lowest order moves on to the next
    // higher one.
    if (v.isNull())
        v = banco.Valor(S("SELECT CodOSAut FROM OrdemServico WHERE +Excluidos = 0 AND CodOs >= ? AND "
                          "(CodOs > ? OR CodOSAut > ?) ORDER BY CodOs NULLS FIRST, CodOSAut NULLS FIRST LIMIT 1"),
                        {codOs, codOs, codOsAut});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QString NumeroExistente(Banco& banco, const QString& numero)
{
    // The whole trimmed text has to be a number: "12a" fails the conversion and is reported as
    // free.
    const QString digitos = numero.trimmed();
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    if (!ok)
        return {};
    QSqlQuery q = banco.Executa(
        S("SELECT CodCliente, NomeCliente, Tipo FROM OrdemServico WHERE CodOs = ? ORDER BY CodOSAut NULLS FIRST LIMIT 1"), {n});
    if (!q.next())
        return {};
    return q.value(0).toString() + QLatin1Char('-') + q.value(1).toString() + QLatin1Char('-') + q.value(2).toString();
}

QString SintomaDaLista(const QList<DefeitoOs>& defeitos)
{
    // Each text is put in front of what is there: from A then B the steps are "A," and "B,A,". An
    // empty list gives empty text, which is why Grava asks for lines before using it.
    QString r;
    for (const DefeitoOs& d : defeitos)
        r = d.texto + QLatin1Char(',') + r;
    return r;
}

qint64 PropostaFabrica(Banco& banco)
{
    // Read without reserving anything: another workstation may take this number before the save,
    // which reads the counter again.
    return NumeracaoOs::ContadorFabrica(banco) + 1;
}

ResultadoGravacao Grava(Banco& banco, const CamposOs& entrada, const OrdemLida* mostrada, const OpcoesGravacao& op)
{
    Transacao t(banco);
    // Whether the order had already left must be asked before the save below overwrites its exit
    // columns.
    const bool saiuAntes = mostrada && CobrancaSaida::Saiu(banco, mostrada->codOsAut);
    ResultadoGravacao r = Grava(t, entrada, mostrada, op);
    // The charge rule looks at the row as just written, but before Confirma, so its exception
    // undoes the whole save.
    CobrancaSaida::Confere(banco, r.codOsAut, saiuAntes, op.semCobranca, op.usuario);
    t.Confirma();
    return r;
}

OrdemLida OrdemDe(qint64 codOsAut, const std::function<QVariant(const QString&)>& coluna)
{
    OrdemLida o;
    o.codOsAut = codOsAut;
    for (const QString& c : ColunasLidas())
        o.valores.insert(c, coluna(c));
    return o;
}

ResultadoGravacao Grava(Transacao& t, const CamposOs& entrada, const OrdemLida* mostrada, const OpcoesGravacao& op)
{
    Banco& banco = t.banco();
    // A working copy: the steps below put the complaint, the customer's code and the numbers into
    // it, and the comparison further down sees those too.
    CamposOs c = entrada;
    // The defect list decides the complaint only when it has lines: a
    // complaint typed without any defect listed is kept as typed.
    if (op.ativaDef && !c.defeitos.isEmpty())
        c.sintoma = SintomaDaLista(c.defeitos);
    if (op.retornoGarantia && !mostrada) {
        // A returned device comes in again: a new intake of today, still in
        // the shop, whatever dates the returned order had.
        c.fabrica = true;
        // Empty dates make ValoresGravados write today as the entry and mark the order as not gone
        // out.
        c.dataEntrada.clear();
        c.dataSaida.clear();
    }
    if (mostrada) {
        const CamposOs mostrados = CamposDe(*mostrada);
        ConfereCamposOs(c, &mostrados);
    } else {
        ConfereCamposOs(c, nullptr);
    }

    ResultadoGravacao r;
    // Must come before ValoresGravados, so that the new customer's code reaches the order row.
    if (op.clienteNovo) {
        c.codCliente = RegistraCliente(t, c, op.clienteSemApostrofo);
        r.codCliente = c.codCliente;
        r.clienteCriado = true;
    }

    QHash<QString, QVariant> valores = ValoresGravados(c, op.hoje);
    if (!mostrada) {
        // The number: last + 1 or the company counter, then the factory one.
        qint64 numero =
            op.ativaOs ? NumeracaoOs::ProximaOsPeloContador(t, c.codOs) : NumeracaoOs::ProximaOs(t, c.codOs);
        bool passaContador = op.ativaOs;
        if (op.ativaOsFabrica && c.fabrica) {
            // With the factory counter at 40 the factory number is 41. If it is also copied to the
            // order and the last order is 100, 41 has been handed out, so both become 101 and the
            // counter jumps to 101.
            qint64 fabrica = NumeracaoOs::ContadorFabrica(banco) + 1;
            if (op.copiaFabrica) {
                // The order takes the factory number: one never handed out
                // before, the factory counter going past the orders' when
                // it lags behind.
                fabrica = qMax(fabrica, NumeracaoOs::UltimaOs(t) + 1);
                numero = fabrica;
                passaContador = false; // the intake counter stays where it was
            }
            NumeracaoOs::GravaContadorFabrica(t, fabrica);
            c.codFabrica = QString::number(fabrica);
        }
        if (passaContador)
            NumeracaoOs::GravaContadorOs(t, numero);
        // Whichever counter the number came from, the database's own one is told, so that later
        // orders start above it.
        NumeracaoOs::TomaOs(t, numero);
        // <valores> was built while the boxes still held the old numbers, so both entries are
        // replaced.
        valores.insert(S("CodOs"), numero);
        valores.insert(S("CodFabrica"), c.codFabrica);
        c.codOs = QString::number(numero);
    }

    // Columns the save sets itself.
    QHash<QString, QVariant> proprias;
    // These columns are written without comparing them with what was shown; another workstation's
    // change to them does not stop the save.
    proprias.insert(S("OsAlterado"), op.usuario);
    // Without an exit date the contact about the finished device starts over.
    if (c.dataSaida.trimmed().isEmpty()) {
        proprias.insert(S("DataContato"), QString());
        proprias.insert(S("Contato"), 0);
    }
    if (c.fabrica)
        proprias.insert(S("Garantia"), -1);
    // The caller's columns come last and win over those set above.
    for (auto it = op.colunasProprias.constBegin(); it != op.colunasProprias.constEnd(); ++it)
        proprias.insert(it.key(), it.value());

    if (!mostrada) {
        QHash<QString, QVariant> linha = valores;
        for (auto it = proprias.constBegin(); it != proprias.constEnd(); ++it)
            linha.insert(it.key(), it.value());
        // Set after the merges so that no caller's column can replace it; LeEntregue and Vizinha
        // look for exactly 0.
        linha.insert(S("Excluidos"), 0);
        r.codOsAut = Insere(banco, S("OrdemServico"), linha);
    } else {
        // Only what the user changed, each checked against what was shown.
        const QHash<QString, QString> agora = TextosPorColuna(c), antes = TextosPorColuna(CamposDe(*mostrada));
        AlteracaoLinha a(S("OrdemServico"), S("CodOSAut"), mostrada->codOsAut);
        // Columns such as Garantia and Contato are read but have no box; <contains> skips them.
        // For the others the shown stored value goes along as the expected one: if only Telefone
        // changed, only Telefone is compared and written.
        for (const QString& coluna : ColunasLidas())
            if (agora.contains(coluna) && agora.value(coluna) != antes.value(coluna))
                a.Confere(coluna, mostrada->Valor(coluna), valores.value(coluna));
        for (auto it = proprias.constBegin(); it != proprias.constEnd(); ++it)
            a.Escreve(it.key(), it.value());
        AlteraConferindoOuFalha(banco, a, S("A ordem de serviço não existe mais no banco de dados."));
        r.codOsAut = mostrada->codOsAut;
        // The order's lines reach it by its number and carry the
        // customer's name beside it: a name corrected here is written on
        // them in this transaction.
        if (mostrada->Texto(S("NomeCliente")) != c.nomeCliente)
            LevaLinhasDaOrdem(banco, mostrada->Valor(S("CodOs")), c.nomeCliente);
    }
    // For a shown order this is the number in the box, which the user may have corrected.
    r.codOs = valores.value(S("CodOs")).toLongLong();
    r.codFabrica = c.codFabrica;

    // Runs even when the list did not change, so the rows also take up the current customer name.
    if (op.ativaDef)
        GravaDefeitos(banco, r.codOs, c.nomeCliente, c.defeitos);
    return r;
}

namespace {

// The order's number as its money knows it, after the guard: refuses the
// delete while money hangs on the order, else takes its open titles.
QVariant LiberaDinheiro(Transacao& t, qint64 codOsAut)
{
    // Read first because the caller needs the number after the row is gone. An invalid answer
    // means there is no such row.
    const QVariant codOs = t.banco().Valor(S("SELECT CodOs FROM OrdemServico WHERE CodOSAut = ?"), {codOsAut});
    if (!codOs.isValid())
        throw ErroBanco(S("A ordem de serviço não existe mais no banco de dados."));
    const QString numero = QString::number(LeInteiro(codOs));
    const DinheiroDocumento d = DinheiroDoDocumento(t.banco(), S("Conserto"), numero);
    // The refusal comes before the open titles are deleted, so an order held by its money keeps
    // them.
    if (!d.SoTitulosAbertos())
        throw ErroRegra(TextoDinheiroPreso(QStringLiteral("a ordem de serviço %1").arg(numero), d));
    ExcluiTitulosAbertos(t, S("Conserto"), numero);
    return codOs;
}

} // namespace

void ExcluiLogico(Banco& banco, qint64 codOsAut, const QString& usuario)
{
    Transacao t(banco);
    LiberaDinheiro(t, codOsAut);
    // Only the flag and the user change; parts, services and defects stay. No row touched means
    // the order vanished, and the throw also brings back the titles deleted above.
    if (banco.Altera(S("UPDATE OrdemServico SET Excluidos = -1, OsAlterado = ? WHERE CodOSAut = ?"),
                     {usuario, codOsAut})
        == 0)
        throw ErroBanco(S("A ordem de serviço não existe mais no banco de dados."));
    t.Confirma();
}

void ExcluiFisico(Banco& banco, qint64 codOsAut)
{
    Transacao t(banco);
    const QVariant codOs = LiberaDinheiro(t, codOsAut);
    // As in LevaLinhasDaOrdem, parts rows with a TipoVisita are spared. The children are deleted
    // by the number, the order itself by its key.
    banco.Altera(S("DELETE FROM PecasAplicadas WHERE CodOs = ? AND ifnull(TipoVisita, '') = ''"), {codOs});
    banco.Altera(S("DELETE FROM SintomaOS WHERE CodOS = ?"), {codOs});
    banco.Altera(S("DELETE FROM ServicoOS WHERE CodOS = ?"), {codOs});
    banco.Altera(S("DELETE FROM OrdemServico WHERE CodOSAut = ?"), {codOsAut});
    t.Confirma();
}

} // namespace OrdemServicoDados

} // namespace orders
