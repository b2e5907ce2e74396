/*
 * Builds a complete, invented repair-shop database in a new file, from staff and customers down to
 * service orders, counter sales, debts and visits. GeraAmostra creates the file, drops the
 * indexes, has Gerador insert the rows inside one transaction, then lets the schema upgrade run
 * and checks the result, deleting the file on failure. Gerador writes table after table through
 * Insercao and keeps people, catalogues and products in memory, so later steps can copy their
 * names and prices; that fixes the order of its steps. The random choices come from one Sorteio
 * started from the seed option, so adding or moving a draw changes what follows it. Dates are
 * counted back from the current day.
 */
#include "tools/Amostra.h"

#include "nucleo/ConfereDocumentos.h"

#include "nucleo/Banco.h"
#include "nucleo/Senha.h"
#include "nucleo/Valores.h"
#include "schema/AtualizaBanco.h"
#include "schema/BancoNovo.h"
#include "schema/Esquema.h"
#include "tools/DadosBrasileiros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>
#include "tools/EspacoNomes.h"

namespace tools {

using namespace Esquema;

namespace {

// One prepared INSERT of every column of a table (numbering columns aside),
// reused for every row: set the columns of the row by name, then Grava().
// Columns left unset are written as the database's default (no value, or
// "no" for a yes/no column). It talks to SQLite directly: binding through
// Qt's driver costs more than the insert itself.
class Insercao {
public:
    // Builds the statement from the schema's column list, so a column added there is picked up
    // here by itself. The position of a column in padrao_ is also its place in the VALUES list,
    // which is what lets Grava bind by index alone.
    Insercao(QSqlDatabase db, const QString& tabela) : tabela_(tabela)
    {
        // The driver hands over its own sqlite3 pointer wrapped in a QVariant, whose data() is the
        // address of that pointer. The handle stays owned by Qt's connection: this class must not
        // close it, and has to be gone before the connection is closed.
        const QVariant h = db.driver()->handle();
        bd_ = h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
        if (!bd_)
            throw ErroBanco(QStringLiteral("Conexão sem banco SQLite."));
        QStringList nomes, marcas;
        for (const Coluna& c : ColunasFinais(tabela)) {
            // SQLite fills the numbering column itself when it is missing from the INSERT; Grava
            // returns the row number it gave.
            if (c.tipo == Tipo::AutoNumero)
                continue;
            // The size is read before the append below, so the first column gets position 0, the
            // second 1, and so on. Swapping the two steps would shift each value by one column.
            indice_.insert(c.nome.toLower(), padrao_.size());
            padrao_.append(c.tipo == Tipo::SimNao ? QVariant(0) : QVariant());
            nomes << Banco::Nome(c.nome);
            marcas << QStringLiteral("?");
        }
        // A table the schema does not know yields no columns; stopping here avoids sending an
        // INSERT with an empty column list.
        if (padrao_.isEmpty())
            throw std::logic_error("tabela desconhecida");
        valores_ = padrao_;
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Banco::Nome(tabela), nomes.join(QStringLiteral(", ")),
                                        marcas.join(QStringLiteral(", ")))
                                   .toUtf8();
        // When preparing fails SQLite sets comando_ to null, so throwing from the constructor,
        // which skips the destructor, leaves no statement behind.
        if (sqlite3_prepare_v2(bd_, sql.constData(), int(sql.size()), &comando_, nullptr) != SQLITE_OK)
            throw ErroBanco(QString::fromUtf8(sqlite3_errmsg(bd_)));
    }
    // The statement has one owner, which is why copying is deleted below: two copies would
    // finalize it twice.
    ~Insercao() { sqlite3_finalize(comando_); }
    Insercao(const Insercao&) = delete;
    Insercao& operator=(const Insercao&) = delete;

    // `coluna` is a string literal: its address finds the column again.
    Insercao& operator()(const char* coluna, const QVariant& valor)
    {
        // The hash compares pointers, not text, so a repeated call from the same place skips the
        // lower-casing and lookup of Posicao. The same name at two addresses just gets two entries
        // with one position. A buffer reused for different names must not be passed here: it would
        // keep finding the first column.
        auto i = porEndereco_.constFind(coluna);
        if (i == porEndereco_.constEnd())
            i = porEndereco_.insert(coluna, Posicao(QString::fromLatin1(coluna)));
        // Setting a column twice before Grava is allowed and the last value wins. GravaVisitas
        // relies on it when it replaces the TipoVisita that GravaPeca has set.
        valores_[*i] = valor;
        return *this;
    }
    // For names known only at run time, such as the rights columns that GravaEquipe reads from the
    // schema. It looks the name up on each call, because the address of a QString's text says
    // nothing lasting about the column.
    Insercao& operator()(const QString& coluna, const QVariant& valor)
    {
        valores_[Posicao(coluna)] = valor;
        return *this;
    }

    // Writes the row and returns its row number.
    qint64 Grava()
    {
        // Every parameter is bound again for each row. sqlite3_reset keeps old bindings, so
        // skipping an unset column here would repeat the value of the previous row.
        for (int i = 0; i < int(valores_.size()); ++i) {
            const QVariant& v = valores_[i];
            int r;
            // The type is tested first, so a column set to QString() and a column left unset stay
            // different in the table: the former becomes an empty text, the latter NULL, or 0 for
            // a yes/no column.
            if (v.metaType().id() == QMetaType::QString) {
                // An empty box is written as the empty text, as the windows write it.
                const QByteArray texto = v.toString().toUtf8();
                // A null pointer would make SQLite bind NULL, hence the literal "".
                // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because texto
                // dies at the end of this branch, before sqlite3_step runs.
                r = sqlite3_bind_text(comando_, i + 1, texto.isNull() ? "" : texto.constData(), int(texto.size()),
                                      SQLITE_TRANSIENT);
            } else if (!v.isValid() || v.isNull()) {
                r = sqlite3_bind_null(comando_, i + 1);
            } else {
                // Whatever is neither text nor empty goes in as a 64-bit integer, so a fractional
                // number would lose its fraction. Money therefore has to come in as the text made
                // by Dinheiro.
                r = sqlite3_bind_int64(comando_, i + 1, v.toLongLong());
            }
            if (r != SQLITE_OK)
                throw ErroBanco(QString::fromUtf8(sqlite3_errmsg(bd_)));
        }
        const int r = sqlite3_step(comando_);
        // The reset comes before the check so the statement is ready for new bindings in either
        // case; binding to a statement that has not been reset is refused by SQLite.
        sqlite3_reset(comando_);
        if (r != SQLITE_DONE)
            throw ErroBanco(QStringLiteral("%1: %2").arg(tabela_, QString::fromUtf8(sqlite3_errmsg(bd_))));
        // Back to the defaults, so a column that one row sets and the next leaves out does not
        // carry its value over.
        valores_ = padrao_;
        // The row number belongs to the connection, not to this statement, so it has to be read
        // before another Insercao writes. GravaProdutos uses it as the group's code and
        // GravaOrdens as the order's CodOsAut.
        return sqlite3_last_insert_rowid(bd_);
    }

private:
    // Finds a column without regard to case, since the index was filled with lower-cased names. A
    // misspelt name raises logic_error at its first use, which GeraAmostra turns into its error
    // text, instead of a value silently going missing.
    qsizetype Posicao(const QString& coluna) const
    {
        const auto i = indice_.constFind(coluna.toLower());
        if (i == indice_.constEnd())
            throw std::logic_error(QStringLiteral("coluna %1.%2 desconhecida").arg(tabela_, coluna).toStdString());
        return *i;
    }

    // Kept for the error messages: a failed row reports its table in front of SQLite's own text.
    QString tabela_;
    sqlite3* bd_ = nullptr;
    sqlite3_stmt* comando_ = nullptr;
    QHash<QString, qsizetype> indice_;
    QHash<const char*, qsizetype> porEndereco_;
    // Both lists have one entry per inserted column, in the same order; entry i belongs to SQL
    // parameter i + 1. valores_ is the row being put together, padrao_ the untouched pattern it
    // returns to.
    QVariantList padrao_, valores_;
};

// The generator counts in plain cents; the stored text is the shop's.
QString Dinheiro(qint64 c) { return FormataDinheiro(Centavos(c)); }
// The stored form, used for columns such as DataEntrada and DataVencimento. Some text columns take
// DataMostrada instead, among them the product's DataCompra and the order's DataNota, so the two
// calls are not interchangeable.
QString Data(const QDate& d) { return DataGravada(d); }
QString HoraCompleta(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// A staff member or a supplier: its code and name.
struct Pessoa {
    int codigo = 0;
    QString nome;
};

// A customer as kept in memory after its row is written. Orders, sales, cheques and visits copy
// name, address and phones into their own rows, so they need the values again without reading the
// table back.
struct ClienteAmostra {
    QString codigo, nome, cpfCnpj, telefone, celular;
    Endereco endereco;
};

// A kind of device and what can plausibly happen to it: orders, visits and solutions draw their
// defects from these lists, and orders their services and part groups too, so a refrigerator does
// not come in with a broken keyboard.
struct TipoAparelho {
    QString tipo;
    QString valor; // the technician's share as money text
    bool porcentagem = true;
    QString prefixoModelo;
    // Positions count from 0, while the codes stored in the catalogue tables count from 1: index 6
    // is the defect with code 7.
    QList<int> defeitos; // indexes into the defect catalogue
    QList<int> servicos; // indexes into the service catalogue
    // The texts have to match the group names of the product models in GravaProdutos letter for
    // letter. For a name without products GravaOrdens falls back to the whole product list.
    QStringList gruposDePeca;
};

// The code is the position in servicos_ plus 1; both amounts are in cents.
struct Servico {
    int codigo;
    QString texto;
    qint64 valor, minimo;
};

struct Defeito {
    int codigo;
    QString texto;
};

// A product as written, with its prices in cents. Sales and orders copy description, prices and
// departments from here, so a change made to the row after insertion must be made here too, as the
// kits do.
struct Produto {
    qint64 codigo = 0;
    QString descricao, grupo, subgrupo, fornecedor, armazenado, aliquota, descricaoAliquota, unidade;
    qint64 custo = 0, venda = 0, minimo = 0;
};

// A product on an order, sale or visit. It points into Gerador's produtos_, so that list must not
// grow while a Peca is in use: a reallocation would leave the pointer dangling. GravaProdutos has
// finished before the first one is made.
struct Peca {
    const Produto* produto;
    int quantidade;
    qint64 desconto;
    // The discount is per unit. Two units at 30,00 with 1,50 off each give 2 * (3000 - 150) =
    // 5700, that is 57,00.
    qint64 Total() const { return quantidade * (produto->venda - desconto); }
};

// With parcelas 0 the sale counts as paid on the spot. The cheque flag has an effect just for
// forms with instalments: CHEQUE-VISTA has none, so it is booked as a payment and gives no row in
// CadastroCheque.
struct FormaPagamento {
    QString texto;
    int parcelas;
    bool cheque;
    int diasPrimeira; // 0 with parcelas 0; 15 or 30 days to the first due date
};

// The payment forms of the checkout, with how often a shop sees each one (in
// percent, adding up to 100).
const QList<QPair<FormaPagamento, int>> formas = {
    {{"DINHEIRO-VISTA", 0, false, 0}, 40},   {{"CARTÃO CRÉDITO", 0, false, 0}, 16},
    {{"CARTÃO DÉBITO", 0, false, 0}, 16},    {{"CHEQUE-VISTA", 0, true, 0}, 3},
    {{"15 DIAS", 1, false, 15}, 4},          {{"30 DIAS", 1, false, 30}, 5},
    {{"30/60 DIAS", 2, false, 30}, 5},       {{"30/60/90 DIAS", 3, false, 30}, 3},
    {{"CHEQUE-PRÉ 30", 1, true, 30}, 3},     {{"CHEQUE-PRÉ 30/60", 2, true, 30}, 3},
    {{"CHEQUE-PRÉ 30/60/90", 3, true, 30}, 2},
};

const QStringList bancos = {"001 - Banco do Brasil", "104 - Caixa Econômica Federal", "237 - Bradesco",
                            "341 - Itaú Unibanco", "033 - Santander", "748 - Sicredi", "756 - Sicoob"};
const QStringList marcas = {"Tecnova", "Lumina", "Brastec", "Visora", "Solaris", "Eletrix", "Aurion",
                            "Sonora", "Polar", "Kronos", "Nordtec", "Vertex", "Orbital", "Maxtron",
                            "Itapuã", "Guaíra"};
const QStringList cores = {"Preto", "Branco", "Prata", "Cinza", "Azul", "Vermelho", "Inox", "Grafite"};
const QStringList estadosDoAparelho = {"Em bom estado", "Riscos na tampa traseira", "Carcaça trincada",
                                       "Sem a tampa da bateria", "Marcas de uso", "Amassado na lateral",
                                       "Tela com arranhões", "Sem parafusos na base"};
const QStringList acessorios = {"Nenhum", "Controle remoto", "Cabo de força", "Carregador", "Controle remoto e pilhas",
                                "Fonte externa", "Capa protetora", "Bandeja e prato giratório"};
const QStringList defeitosReais = {"Capacitores estufados na fonte", "Fonte em curto", "Tela trincada",
                                   "Placa oxidada", "Conector de carga danificado", "Bateria sem carga",
                                   "Trilha rompida na placa", "Fusível aberto", "CI de som em curto",
                                   "Motor travado", "Vazamento de gás", "Resistência aberta", "Magnetron queimado",
                                   "Mau contato no cabo flat", "Transistor de saída em curto"};
const QStringList locais = {"Prateleira 1", "Prateleira 2", "Prateleira 3", "Bancada", "Depósito", "Estante A",
                            "Estante B", "Vitrine"};

// Holds the state of one run: the random source, the fixed current day, the row counts and the
// lists that earlier steps leave for later ones. It is meant to be used once, since Gera appends
// to those lists and starts its codes from fixed numbers.
class Gerador {
public:
    // A negative count asks for one derived from the others: 1000 customers give 2000 orders, 160
    // products and 1000 counter sales. The number of sales reads nOrdens_, which works because
    // that member is declared, and so initialised, before nVendas_. The day is taken once, so a
    // run that passes midnight still uses a single date.
    Gerador(Banco& banco, const OpcoesAmostra& opcoes)
        : db_(banco.Conexao()), s_(opcoes.semente), hoje_(QDate::currentDate()),
          nClientes_(opcoes.clientes), nOrdens_(opcoes.ordens < 0 ? 2 * opcoes.clientes : opcoes.ordens),
          nProdutos_(opcoes.produtos < 0 ? 150 + opcoes.clientes / 100 : opcoes.produtos),
          nVendas_(opcoes.vendas < 0 ? qMax(20, nOrdens_ / 2) : opcoes.vendas), anos_(opcoes.anos)
    {
    }

    // Customers name the staff member who changed them, products name a supplier, and orders need
    // staff, catalogues, products and customers, so each step has to follow those it draws from.
    // Even a swap that respects this changes the generated data, because the steps share one
    // random sequence.
    void Gera()
    {
        GravaEquipe();
        GravaCatalogos();
        GravaFornecedores();
        GravaProdutos();
        GravaClientes();
        GravaOrdens();
        GravaVendasBalcao();
        GravaContasPagar();
        GravaVisitas();
        GravaDiversos();
        GravaEmpresa();
    }

private:
    // ---- people -------------------------------------------------------------

    void GravaEquipe()
    {
        // Code 1 stands for the administrator whose name GeraAmostra passes to CriaBancoNovo. No
        // row is written for it here, which is why the staff below starts at code 2.
        admin_ = {1, QString::fromLatin1(UsuarioAmostra)};
        QString senha = QString::fromLatin1(SenhaEquipeAmostra);
        // Encoded once and stored for all seven staff members, who therefore share one password.
        const QString senhaGravada = CodificaSenha(senha);
        struct Papel {
            const char* funcao;
            QStringList direitos;
            bool reidentifica;
        };
        // The rights are column names of the Usuario table and are compared with exact case
        // further down. A name that matches no column has no effect and raises no error.
        const QStringList tecnico = {"OsEntLe", "OsTecLe", "OsTecAl", "OsSaiLe", "ProdutoLe", "ClienteLe",
                                     "PedidoLe", "PedidoAl", "ChequeLe"};
        const QStringList atendente = {"ClienteLe", "ClienteAl", "OsEntLe", "OsEntAl", "OsSaiLe", "OsSaiAl",
                                       "OsTecLe", "ProdutoLe", "FornecedorLe", "VendasLe", "PedidoLe"};
        const QStringList caixa = {"ClienteLe", "ClienteAl", "OsSaiLe", "OsSaiAl", "VendasLe", "VendasAl",
                                   "Movimento", "ContaLe", "ContaAl", "ChequeLe", "ChequeAl", "ProdutoLe"};
        // Codes follow this order: technicians 2 to 4, attendants 5 and 6, the cashier 7 and the
        // manager 8. There has to be at least one technician and one cashier, since orders and
        // sales pick from those lists without checking for an empty one.
        const QList<Papel> papeis = {{"Técnico", tecnico, false},   {"Técnico", tecnico, false},
                                     {"Técnico", tecnico, false},   {"Atendente", atendente, false},
                                     {"Atendente", atendente, true}, {"Caixa", caixa, false},
                                     {"Gerente", {}, false}};
        Insercao usuario(db_, QStringLiteral("Usuario"));
        int codigo = 2;
        for (const Papel& p : papeis) {
            const Endereco e = NovoEndereco(s_);
            const QString nome = PrimeiroNome(s_);
            const bool gerente = QString::fromUtf8(p.funcao) == QLatin1String("Gerente");
            // The surname is the last word of a separately drawn full name. From C++17 on, each
            // link of such a chain is finished before the arguments of the next are evaluated, so
            // the draws follow the written order of the columns.
            usuario("CodUsuario", codigo)("NomeUsuario", nome)("Sobrenome", NomePessoa(s_).section(' ', -1))(
                "Endereco", e.rua + QStringLiteral(", ") + e.numero + QStringLiteral(" - ") + e.bairro)(
                "Telefone", Telefone(s_, e.cidade))("Celular", Celular(s_, e.cidade))("Senha", senhaGravada)(
                "Funcao", QString::fromUtf8(p.funcao))("Observacao", QString())("ImgFuncionario", QString())(
                "UsuarioSe", SimNao(p.reidentifica));
            // The yes/no columns are taken from the schema rather than listed. A right added to
            // the table later is thus granted to the manager and refused to the others until it is
            // put in their lists. UsuarioSe is left out because it was set above from the role
            // itself.
            for (const Coluna& c : ColunasFinais(QStringLiteral("Usuario")))
                if (c.tipo == Tipo::SimNao && c.nome != QLatin1String("UsuarioSe"))
                    usuario(c.nome, SimNao(gerente || p.direitos.contains(c.nome)));
            usuario.Grava();
            const Pessoa f{codigo, nome};
            // Sorts the person into the list later steps draw from. The manager has no list of his
            // own and falls to atendentes_, which ends up holding codes 5, 6, 8 and the
            // administrator.
            if (QString::fromUtf8(p.funcao) == QStringLiteral("Técnico"))
                tecnicos_ << f;
            else if (QString::fromUtf8(p.funcao) == QLatin1String("Caixa"))
                caixas_ << f;
            else
                atendentes_ << f;
            ++codigo;
        }
        atendentes_ << admin_;
    }

    void GravaClientes()
    {
        Insercao cliente(db_, QStringLiteral("Cliente"));
        clientes_.reserve(nClientes_);
        // Customers go back four years by default and orders two, so much of the clientele is
        // older than the first order.
        const QDate inicio = hoje_.addYears(-Anos(4));
        for (int i = 1; i <= nClientes_; ++i) {
            ClienteAmostra c;
            c.codigo = QString::number(i);
            c.endereco = NovoEndereco(s_);
            const bool empresa = s_.Chance(0.12);
            c.nome = empresa ? NomeEmpresa(s_) : NomePessoa(s_);
            c.cpfCnpj = empresa ? NovoCnpj(s_) : NovoCpf(s_);
            c.telefone = s_.Chance(0.6) ? Telefone(s_, c.endereco.cidade) : QString();
            c.celular = Celular(s_, c.endereco.cidade);
            // Spreads the registrations evenly and in code order. With 3 customers over 1461 days
            // they fall on days 365, 730 and 1095; dividing by one more than the count keeps the
            // last one before today. Multiplying first avoids losing the spread to integer
            // division.
            const QDate cadastro = inicio.addDays(qint64(i) * inicio.daysTo(hoje_) / (nClientes_ + 1));
            cliente("CodCliente", c.codigo)("NomeCliente", c.nome)("Endereco", c.endereco.rua)(
                "Numero", c.endereco.numero)("Complemento", c.endereco.complemento)("Bairro", c.endereco.bairro)(
                "Cep", c.endereco.cep)("Cidade", c.endereco.cidade.nome)("Estado", c.endereco.cidade.uf)(
                "Telefone", c.telefone)("TelFax", QString())("Celular", c.celular)("CnpjCpf", c.cpfCnpj)(
                "RGIE", empresa ? s_.Digitos(12) : NovoRg(s_))("Email", s_.Chance(0.7) ? Email(s_, c.nome) : QString())(
                "SiteBlog", QString())("Observacao", s_.Chance(0.05) ? QStringLiteral("Cliente desde a loja antiga.") : QString())(
                "DataCadastro", Data(cadastro))("Alterado", s_.Um(atendentes_).nome)(
                "Excluidos", SimNao(s_.Chance(0.02)))("BloqCliente", SimNao(s_.Chance(0.01)));
            cliente.Grava();
            // Customers marked as excluded or blocked are kept in the list as well, so orders and
            // sales may refer to them.
            clientes_.append(c);
        }
    }

    void GravaFornecedores()
    {
        Insercao fornecedor(db_, QStringLiteral("Fornecedor"));
        // One supplier more for each full thousand customers: 2500 customers give 17. Having at
        // least 15 means products and payables can draw one without a check.
        const int n = 15 + nClientes_ / 1000;
        for (int i = 1; i <= n; ++i) {
            const Endereco e = NovoEndereco(s_);
            const QString nome = NomeEmpresa(s_);
            // Makes a domain from the first two words of the name. The KD form splits an accented
            // letter into the plain letter and its mark, so the removal drops the mark and the
            // space but keeps the letter: "Peças União" becomes "pecasuniao".
            const QString dominio = QString(nome).section(' ', 0, 1).toLower().normalized(QString::NormalizationForm_KD)
                                        .remove(QRegularExpression(QStringLiteral("[^a-z]")));
            fornecedor("CodFornecedor", i)("NomeEmpresa", nome)("NomeRevendedor", s_.Chance(0.3) ? NomeEmpresa(s_) : QString())(
                "NomeVendedor", NomePessoa(s_) + (s_.Chance(0.4) ? QStringLiteral(" e ") + PrimeiroNome(s_) : QString()))(
                "Endereco", QStringLiteral("%1, %2 - %3 - %4/%5").arg(e.rua, e.numero, e.bairro, e.cidade.nome, e.cidade.uf))(
                "CnpjCpf", NovoCnpj(s_))("IE", s_.Digitos(12))("Celular", Celular(s_, e.cidade))(
                "TelFax", Telefone(s_, e.cidade))("Site", QStringLiteral("www.%1.com.br").arg(dominio))(
                "EmailSac", QStringLiteral("sac@%1.com.br").arg(dominio))("TelSAC", QStringLiteral("0800") + s_.Digitos(7))(
                "EmailSuporte", QStringLiteral("suporte@%1.com.br").arg(dominio))("TelSuporte", Telefone(s_, e.cidade))(
                "EmailVendas", QStringLiteral("vendas@%1.com.br").arg(dominio))("TelVendas", Telefone(s_, e.cidade))(
                "Produto", s_.Um(QStringList{"Componentes eletrônicos", "Peças para TV e som", "Telas e baterias",
                                             "Peças de eletrodomésticos", "Informática", "Ferramentas e consumo"}))(
                "Observacao", QString())("Excluidos", SimNao(i == n));
            fornecedor.Grava();
            // The last supplier is written as excluded but still joins this list, so products and
            // bills can name a supplier that is no longer active.
            fornecedores_.append({i, nome});
        }
    }

    // ---- catalogues ---------------------------------------------------------

    void GravaCatalogos()
    {
        // The pairs are the usual and the minimum price in cents: 12000 and 9000 are 120,00 and
        // 90,00. The device types below point here by position, so a new service belongs at the
        // end; one put in the middle would shift what they refer to.
        const QList<QPair<QString, QPair<qint64, qint64>>> servicos = {
            {"Troca de fonte", {12000, 9000}},           {"Troca de tela", {15000, 12000}},
            {"Limpeza interna", {6000, 4000}},            {"Troca de capacitores", {9000, 7000}},
            {"Reparo na placa principal", {18000, 14000}}, {"Troca de bateria", {5000, 4000}},
            {"Troca de conector de carga", {8000, 6000}}, {"Formatação e instalação de sistema", {10000, 8000}},
            {"Troca de magnetron", {13000, 10000}},       {"Recarga de gás", {25000, 20000}},
            {"Troca de resistência", {9000, 7000}},       {"Troca de alto-falante", {7000, 5000}},
            {"Solda em componentes", {6000, 4500}},       {"Troca de teclado", {8000, 6000}},
            {"Revisão geral", {12000, 9000}},             {"Troca de compressor", {35000, 30000}},
        };
        Insercao servico(db_, QStringLiteral("ServicoExecutado"));
        for (int i = 0; i < servicos.size(); ++i) {
            servicos_.append({i + 1, servicos[i].first, servicos[i].second.first, servicos[i].second.second});
            servico("CodServico", i + 1)("Servico", servicos[i].first)("ValorObra", Dinheiro(servicos[i].second.first))(
                "ValorObraMinimo", Dinheiro(servicos[i].second.second));
            servico.Grava();
        }

        // Also addressed by position. The microwave oven's services {8, 2, 12, 14} begin with the
        // magnetron change, and its defects {0, 6, 5, 16} include entry 6, "Não esquenta", stored
        // with code 7.
        const QStringList defeitos = {"Não liga", "Sem imagem", "Sem som", "Tela quebrada", "Não carrega",
                                      "Faz barulho", "Não esquenta", "Liga e desliga", "Vazando água", "Não gela",
                                      "Imagem distorcida", "Travando", "Não lê disco", "Bateria não segura carga",
                                      "Entrada USB com defeito", "Teclas não funcionam", "Cheiro de queimado"};
        Insercao defeito(db_, QStringLiteral("DefeitoReclamado"));
        for (int i = 0; i < defeitos.size(); ++i) {
            defeitos_.append({i + 1, defeitos[i]});
            defeito("CodDefeito", i + 1)("Defeito", defeitos[i]);
            defeito.Grava();
        }

        // Device types: defects and services by their positions in the lists above.
        tipos_ = {
            {"Televisor", "30,00", true, "TV-", {0, 1, 2, 5, 7, 10}, {0, 2, 3, 4, 12, 14}, {"Placas", "Componentes", "Fontes"}},
            {"Monitor", "30,00", true, "MN-", {0, 1, 7, 10}, {0, 3, 4, 12}, {"Componentes", "Fontes"}},
            {"Notebook", "35,00", true, "NB-", {0, 3, 4, 11, 13, 14, 15}, {1, 5, 6, 7, 13, 2}, {"Telas", "Baterias", "Informática"}},
            {"Computador", "35,00", true, "PC-", {0, 11, 14, 16}, {0, 7, 2, 14}, {"Informática", "Fontes"}},
            {"Celular", "40,00", true, "CL-", {0, 3, 4, 11, 13}, {1, 5, 6, 12}, {"Telas", "Baterias", "Acessórios"}},
            {"Tablet", "40,00", true, "TB-", {0, 3, 4, 13}, {1, 5, 6}, {"Telas", "Baterias"}},
            {"Micro-ondas", "25,00", false, "MO-", {0, 6, 5, 16}, {8, 2, 12, 14}, {"Peças de eletrodomésticos", "Componentes"}},
            {"Geladeira", "60,00", false, "GL-", {9, 5, 8}, {9, 15, 14}, {"Peças de eletrodomésticos"}},
            {"Máquina de lavar", "50,00", false, "ML-", {0, 5, 8, 7}, {10, 14, 4}, {"Peças de eletrodomésticos", "Componentes"}},
            {"Ar condicionado", "60,00", false, "AC-", {0, 9, 5, 8}, {9, 2, 15}, {"Peças de eletrodomésticos"}},
            {"Aparelho de som", "30,00", true, "AS-", {0, 2, 12, 5}, {11, 3, 12, 2}, {"Áudio", "Componentes"}},
            {"Som automotivo", "30,00", true, "SA-", {0, 2, 7}, {11, 12, 3}, {"Áudio", "Componentes"}},
            {"Impressora", "30,00", true, "IP-", {0, 5, 11}, {2, 4, 14}, {"Informática", "Componentes"}},
            {"Videogame", "35,00", true, "VG-", {0, 1, 12, 16}, {0, 2, 4, 12}, {"Componentes", "Fontes"}},
        };
        Insercao tipo(db_, QStringLiteral("PorcenTecnico"));
        for (const TipoAparelho& t : tipos_) {
            tipo("Tipo", t.tipo)("ValorTipo", t.valor)("porcentagem", SimNao(t.porcentagem));
            tipo.Grava();
        }
        Insercao marca(db_, QStringLiteral("MarcaProduto"));
        for (const QString& m : marcas) {
            marca("MarcaAparelho", m);
            marca.Grava();
        }

        // Each row fills Descricao, ICMS, Reducao, ICMSEfetivo and TipoTributacao in that order.
        // GravaProdutos repeats the descriptions in its own list, so a text changed here has to be
        // changed there.
        const QList<QStringList> aliquotas = {{"Tributado 18%", "18,00", "0,00", "18,00", "T"},
                                              {"Tributado 12%", "12,00", "0,00", "12,00", "T"},
                                              {"Tributado 7%", "7,00", "0,00", "7,00", "T"},
                                              {"Substituição tributária", "0,00", "0,00", "0,00", "F"},
                                              {"Isento", "0,00", "0,00", "0,00", "I"}};
        Insercao aliquota(db_, QStringLiteral("ClassificaAliquota"));
        for (const QStringList& a : aliquotas) {
            aliquota("Descricao", a[0])("ICMS", a[1])("Reducao", a[2])("ICMSEfetivo", a[3])("TipoTributacao", a[4]);
            aliquota.Grava();
        }
    }

    void GravaProdutos()
    {
        // A product family: its cost range in cents and the variants that complete the
        // description. The texts are plain UTF-8 literals, hence the fromUtf8 calls when they are
        // used.
        struct Modelo {
            const char* descricao;
            const char* grupo;
            const char* subgrupo;
            qint64 custoMin, custoMax;
            QStringList variantes;
        };
        const QList<Modelo> modelos = {
            {"Capacitor eletrolítico", "Componentes", "Capacitores", 20, 300, {"1000uF 25V", "470uF 16V", "2200uF 35V", "100uF 400V", "10uF 50V"}},
            {"Resistor", "Componentes", "Resistores", 5, 50, {"1K 1/4W", "10K 1/4W", "4K7 1/2W", "220R 5W", "1R 2W"}},
            {"Transistor", "Componentes", "Semicondutores", 50, 900, {"BC548", "TIP41C", "2N3055", "IRF540", "BU508"}},
            {"Circuito integrado", "Componentes", "Semicondutores", 200, 4500, {"LM7805", "NE555", "LM358", "STR-W6753", "TDA7294"}},
            {"Diodo", "Componentes", "Semicondutores", 10, 100, {"1N4007", "1N5408", "FR107", "Zener 5V1", "UF4007"}},
            {"Fusível", "Componentes", "Proteção", 10, 80, {"2A 250V", "5A 250V", "10A 250V", "315mA", "1A retardo"}},
            {"Flyback", "Componentes", "Transformadores", 3000, 9000, {"TV 21\"", "TV 29\"", "Monitor 17\""}},
            {"Fonte chaveada", "Fontes", "Fontes chaveadas", 2500, 12000, {"12V 2A", "12V 5A", "5V 3A", "19V 3,42A", "24V 2A"}},
            {"Placa principal", "Placas", "Placas de TV", 15000, 60000, {"TV 32\"", "TV 42\"", "TV 50\"", "Monitor 21\"", "Micro system"}},
            {"Placa fonte", "Placas", "Placas de fonte", 8000, 30000, {"TV 32\"", "TV 43\"", "Micro-ondas", "Lavadora"}},
            {"Tela LCD", "Telas", "Telas de notebook", 18000, 45000, {"14\" HD", "15,6\" HD", "15,6\" Full HD", "11,6\" HD", "13,3\" Full HD"}},
            {"Display", "Telas", "Telas de celular", 9000, 60000, {"5,5\"", "6,1\"", "6,5\"", "6,7\""}},
            {"Bateria", "Baterias", "Baterias de celular", 2500, 9000, {"3000mAh", "4000mAh", "5000mAh"}},
            {"Bateria notebook", "Baterias", "Baterias de notebook", 9000, 25000, {"6 células", "3 células"}},
            {"Controle remoto", "Acessórios", "Controles", 1500, 4000, {"universal", "TV LED", "receptor", "ar condicionado"}},
            {"Cabo HDMI", "Acessórios", "Cabos", 800, 3000, {"1,5m", "2m", "5m", "10m"}},
            {"Cabo de força", "Acessórios", "Cabos", 500, 1800, {"tripolar 1,5m", "bipolar 1,2m"}},
            {"Carregador", "Acessórios", "Carregadores", 1500, 6000, {"USB-C 20W", "micro USB 10W", "notebook 65W", "notebook 90W"}},
            {"Alto-falante", "Áudio", "Alto-falantes", 1500, 12000, {"6\" 60W", "8\" 100W", "12\" 200W", "tweeter"}},
            {"Magnetron", "Peças de eletrodomésticos", "Micro-ondas", 9000, 22000, {"900W", "1000W"}},
            {"Resistência", "Peças de eletrodomésticos", "Resistências", 2000, 9000, {"forno 1500W", "lavadora 1000W", "secadora 2000W"}},
            {"Termostato", "Peças de eletrodomésticos", "Refrigeração", 2500, 8000, {"geladeira", "freezer", "ar condicionado"}},
            {"Compressor", "Peças de eletrodomésticos", "Refrigeração", 40000, 90000, {"1/4 HP", "1/5 HP", "1/3 HP"}},
            {"Bomba de drenagem", "Peças de eletrodomésticos", "Lavadoras", 3500, 9000, {"127V", "220V"}},
            {"Memória RAM", "Informática", "Memórias", 8000, 30000, {"4GB DDR3", "8GB DDR4", "16GB DDR4"}},
            {"SSD", "Informática", "Armazenamento", 12000, 45000, {"240GB", "480GB", "1TB"}},
            {"Teclado notebook", "Informática", "Teclados", 4000, 15000, {"ABNT2", "US"}},
            {"Pasta térmica", "Consumo", "Químicos", 500, 2500, {"5g", "10g", "seringa 20g"}},
            {"Estanho", "Consumo", "Solda", 1000, 6000, {"0,5mm 250g", "1mm 500g", "tubo 25g"}},
            {"Limpa contato", "Consumo", "Químicos", 1200, 3500, {"300ml", "210ml"}},
        };
        // The rate written to the product, without decimals, and its description. The last two
        // have no rate and store an empty text.
        const QList<QStringList> aliquotas = {{"18", "Tributado 18%"}, {"12", "Tributado 12%"}, {"7", "Tributado 7%"},
                                              {"", "Substituição tributária"}, {"", "Isento"}};

        // Groups and subgroups as the catalogue window keeps them.
        Insercao grupo(db_, QStringLiteral("GrupoProdutos"));
        Insercao subgrupo(db_, QStringLiteral("SubGrupoProdutos"));
        QHash<QString, qint64> grupos;
        QSet<QString> subgrupos;
        for (const Modelo& m : modelos) {
            const QString g = QString::fromUtf8(m.grupo), sg = QString::fromUtf8(m.subgrupo);
            // The group's row is written when its first model is met, and the row number that
            // Grava returns becomes the CodGrupo of its subgroups. The group must therefore be
            // handled before the subgroup.
            if (!grupos.contains(g))
                grupos.insert(g, grupo("Grupo", g).Grava());
            // Subgroups are told apart by name alone. If two groups used the same subgroup name,
            // it would be written once, under the group met first.
            if (!subgrupos.contains(sg)) {
                subgrupos.insert(sg);
                subgrupo("CodGrupo", QString::number(grupos.value(g)))("SubGrupo", sg);
                subgrupo.Grava();
            }
        }

        Insercao produto(db_, QStringLiteral("Produto"));
        const int n = nProdutos_;
        for (int i = 1; i <= n; ++i) {
            const Modelo& m = s_.Um(modelos);
            Produto p;
            p.codigo = i;
            // The first 90 products, three times the 30 models, keep a plain description; from the
            // 91st on a three-digit model number is added to make repeated texts less likely. They
            // can still occur, so the code and not the description identifies a product.
            p.descricao = QString::fromUtf8(m.descricao) + QLatin1Char(' ') + s_.Um(m.variantes) + QLatin1Char(' ')
                + s_.Um(marcas) + (i > modelos.size() * 3 ? QStringLiteral(" mod. ") + s_.Digitos(3) : QString());
            p.grupo = QString::fromUtf8(m.grupo);
            p.subgrupo = QString::fromUtf8(m.subgrupo);
            p.fornecedor = s_.Um(fornecedores_).nome;
            p.armazenado = s_.Um(locais);
            const QStringList& a = s_.Um(aliquotas);
            p.aliquota = a[0];
            p.descricaoAliquota = a[1];
            p.unidade = QString::fromUtf8(m.descricao).startsWith(QLatin1String("Estanho")) ? QStringLiteral("RL")
                                                                                             : QStringLiteral("UN");
            p.custo = s_.Entre(m.custoMin, m.custoMax);
            // The price is 160 to 220 percent of the cost, rounded up to a multiple of five cents.
            // A cost of 333 at 170 percent gives 566, then (566 + 4) / 5 * 5 = 570, or 5,70.
            p.venda = (p.custo * s_.Entre(160, 220) / 100 + 4) / 5 * 5; // rounded to 5 cents
            // At 130 percent of the cost the minimum stays below the selling price, even after the
            // 5 percent that GravaOrdens may take off a part.
            p.minimo = p.custo * 130 / 100;
            // The margin is counted in hundredths of a percent, so that Dinheiro can write it like
            // an amount with two decimals: cost 1000 and price 1800 give 800 * 10000 / 1000 =
            // 8000, which is 80 percent. The test for a zero cost prevents a division by zero.
            const qint64 lucro = p.custo ? (p.venda - p.custo) * 10000 / p.custo : 0;
            const qint64 lucroMinimo = p.custo ? (p.minimo - p.custo) * 10000 / p.custo : 0;
            // Using 350 days per year instead of 365 keeps the purchase inside the span of the
            // shop's history: at most 700 days back when the span is two years.
            const QDate compra = hoje_.addDays(-s_.Entre(10, 350 * Anos(2)));
            produto("CodPeca", p.codigo)("CodEAN13", NovoEan13(s_).toLongLong())("CodDUN14", QString())(
                "Descricao", p.descricao)("Equivalente", QString())("Armazenado", p.armazenado)(
                "QuantidadeEstoque", QString::number(s_.Entre(0, 40)))("QuantidadeMinima", QString::number(s_.Entre(1, 5)))(
                "QuantidadeEmbalagem", QStringLiteral("1"))("Fabricante", s_.Um(marcas))("Revendedor", p.fornecedor)(
                "NotaFiscal", s_.Digitos(6))("DataCompra", DataMostrada(compra))("PrecoCusto", Dinheiro(p.custo))(
                "PrecoVenda", Dinheiro(p.venda))("PorcentagemLucro", Dinheiro(lucro))("Observacao", QString())(
                "Categoria", p.subgrupo)("Aliquota", p.aliquota)("PrecoMinimo", Dinheiro(p.minimo))(
                "LucroMinimo", Dinheiro(lucroMinimo))("ValorComissao", QStringLiteral("0"))(
                "ArmazenadoEstoque", QStringLiteral("Depósito ") + QChar(char16_t(u'A' + s_.Entre(0, 5))) + s_.Digitos(1))(
                "CodNCM", QStringLiteral("8529") + s_.Digitos(4))("GrupoProduto", p.grupo)(
                "SubGrupoProduto", p.subgrupo)("DescricaoAliquota", p.descricaoAliquota)("Unidade", p.unidade)(
                "FotoImagem", QString())("AtivaComissao", SimNao(s_.Chance(0.1)))("KitProduto", 0)(
                "CodOriginal", s_.Chance(0.3) ? QStringLiteral("OR-") + s_.Digitos(5) : QString())(
                "ValorDesconto", QStringLiteral("0,00"))("Excluidos", SimNao(s_.Chance(0.01)))(
                "QuantidadeReservada", QStringLiteral("0"));
            produto.Grava();
            produtos_.append(p);
            // Stores the position and not a pointer, because produtos_ is still growing and may
            // move its elements.
            porGrupo_[p.grupo].append(produtos_.size() - 1);
        }

        // A few sale kits made of other products.
        Insercao kit(db_, QStringLiteral("KitVenda"));
        QSqlQuery marcaKit(db_);
        marcaKit.prepare(QStringLiteral("UPDATE Produto SET KitProduto = -1, Descricao = ? WHERE CodPeca = ?"));
        // Turns the first four products into kits, provided there are more than ten products.
        // Parts are drawn from position 10 onwards, so a kit cannot contain itself or another kit.
        // The kit keeps the price it was inserted with; it is not the sum of its parts.
        for (int k = 0; k < 4 && produtos_.size() > 10; ++k) {
            Produto& p = produtos_[k];
            // The name is changed in memory as well as in the table, so orders and sales generated
            // later copy the kit's new description.
            p.descricao = QStringLiteral("Kit ") + p.descricao;
            marcaKit.bindValue(0, p.descricao);
            marcaKit.bindValue(1, p.codigo);
            if (!marcaKit.exec())
                throw ErroBanco(marcaKit.lastError().text());
            const int partes = int(s_.Entre(2, 4));
            for (int j = 0; j < partes; ++j) {
                // With 160 products the draw runs from 0 to 149 and reaches positions 10 to 159.
                // The same part may come up twice and then gives two rows.
                const Produto& c = produtos_[10 + s_.Entre(0, produtos_.size() - 11)];
                const int q = int(s_.Entre(1, 3));
                kit("CodKit", p.codigo)("CodPeca", QString::number(c.codigo))("Descricao", c.descricao)(
                    "Quantidade", QString::number(q))("ValorVenda", Dinheiro(c.venda))("ValorTotal", Dinheiro(q * c.venda))(
                    "Fornecedor", c.fornecedor);
                kit.Grava();
            }
        }
    }

    // ---- service orders -------------------------------------------------------

    const FormaPagamento& SorteiaForma()
    {
        // Walks down the weights: a draw of 57 passes DINHEIRO-VISTA (57 - 40 = 17) and credit
        // card (17 - 16 = 1) and stops at debit card, as 1 is below 16. The reference returned
        // points into the constant list and stays valid for the caller.
        int r = int(s_.Entre(0, 99));
        for (const auto& [forma, peso] : formas) {
            if (r < peso)
                return forma;
            r -= peso;
        }
        // Reached just when the weights add up to less than 100; the missing share then goes to
        // the first form.
        return formas.first().first;
    }

    // The stage an order has reached. GravaOrdens derives the order's flags, dates, status text
    // and checkout from this one value, so they cannot contradict each other. Entregue is repaired
    // and collected, Devolvido collected without repair.
    enum class Estado { Aguardando, Orcado, Aprovado, Recusado, AguardaPeca, Consertado, Devolver, Entregue, Devolvido };

    // Orders older than 90 days are largely closed: 80 percent delivered, 8 returned, 5 repaired
    // but not collected, 3 waiting for a part and 4 refused. Newer ones are spread over the stages
    // of the work.
    Estado SorteiaEstado(qint64 idadeEmDias)
    {
        const int r = int(s_.Entre(0, 99));
        if (idadeEmDias > 90) {
            if (r < 80)
                return Estado::Entregue;
            if (r < 88)
                return Estado::Devolvido;
            if (r < 93)
                return Estado::Consertado;
            if (r < 96)
                return Estado::AguardaPeca;
            return Estado::Recusado;
        }
        // A stage listed twice comes up about twice as often. The draw of 0 to 99 is taken modulo
        // 12, so the first four places get 9 chances in 100 and the other eight get 8.
        const Estado recentes[] = {Estado::Aguardando, Estado::Aguardando, Estado::Orcado, Estado::Orcado,
                                   Estado::Aprovado,   Estado::Recusado,   Estado::AguardaPeca, Estado::Consertado,
                                   Estado::Consertado, Estado::Devolver,   Estado::Entregue, Estado::Entregue};
        return recentes[r % 12];
    }

    // Writes each order with its defects, services and parts, and for those that left the shop the
    // checkout as well: cash movement, sale lines, invoice and what is still owed. The sums are
    // worked out once per order in cents and reused for all these rows, so the tables agree with
    // one another.
    void GravaOrdens()
    {
        Insercao ordem(db_, QStringLiteral("OrdemServico"));
        Insercao sintoma(db_, QStringLiteral("SintomaOS"));
        Insercao servicoOs(db_, QStringLiteral("ServicoOS"));
        Insercao peca(db_, QStringLiteral("PecasAplicadas"));
        Insercao movimento(db_, QStringLiteral("Movimento"));
        Insercao venda(db_, QStringLiteral("VendaDetalhada"));
        Insercao nota(db_, QStringLiteral("CadastroNotaFiscal"));
        Insercao itemNota(db_, QStringLiteral("CadastroPecasNota"));
        Insercao receber(db_, QStringLiteral("ContasReceber"));
        Insercao cheque(db_, QStringLiteral("CadastroCheque"));
        // An order copies its customer's data, so without customers there is nothing to write.
        // GeraAmostra already refuses fewer than one.
        if (clientes_.isEmpty())
            return;

        const QDate inicio = hoje_.addYears(-Anos(2));
        const qint64 dias = inicio.daysTo(hoje_);
        for (int codOs = 1; codOs <= nOrdens_; ++codOs) {
            // Order numbers and entry dates rise together, as in a shop's book. Dividing by one
            // more than the count keeps the last entry before today, so idade is at least 1 for
            // the spans used here.
            const QDate entrada = inicio.addDays(qint64(codOs) * dias / (nOrdens_ + 1));
            const qint64 idade = entrada.daysTo(hoje_);
            const Estado estado = SorteiaEstado(idade);
            const ClienteAmostra& c = clientes_[s_.Entre(0, clientes_.size() - 1)];
            const TipoAparelho& t = s_.Um(tipos_);
            const Pessoa& atendente = s_.Um(atendentes_);
            const Pessoa& tecnico = s_.Um(tecnicos_);
            const bool trabalhada = estado != Estado::Aguardando;
            const bool garantia = s_.Chance(0.05);
            // The manufacturer's orders are a part of those under warranty: about half of 5
            // percent.
            const bool fabrica = garantia && s_.Chance(0.5);
            const bool excluida = s_.Chance(0.01);
            const bool chamado = s_.Chance(0.03);

            // Reported defects, the last one first in the order's text.
            QList<Defeito> relatados;
            const int nDefeitos = int(s_.Entre(1, 3));
            for (int i = 0; i < nDefeitos; ++i) {
                const Defeito& d = defeitos_[s_.Um(t.defeitos)];
                // A defect drawn twice is dropped, because each one becomes a row of SintomaOS.
                // One to three draws therefore leave one to three different defects.
                if (!std::any_of(relatados.begin(), relatados.end(), [&](const Defeito& x) { return x.codigo == d.codigo; }))
                    relatados.append(d);
            }
            // Each text is followed by a comma, the last included: "Não liga" and then "Sem som"
            // become "Sem som,Não liga,".
            QString textoSintoma;
            for (auto i = relatados.size() - 1; i >= 0; --i)
                textoSintoma += relatados[i].texto + QLatin1Char(',');

            QList<Servico> feitos;
            QList<Peca> pecas;
            if (trabalhada) {
                const int nServicos = int(s_.Entre(1, 2));
                for (int i = 0; i < nServicos; ++i) {
                    const Servico& sv = servicos_[s_.Um(t.servicos)];
                    if (!std::any_of(feitos.begin(), feitos.end(), [&](const Servico& x) { return x.codigo == sv.codigo; }))
                        feitos.append(sv);
                }
                // A device that goes back unrepaired, or whose quote was refused, gets services
                // but no parts, so its parts totals stay at zero.
                if (estado != Estado::Devolver && estado != Estado::Devolvido && estado != Estado::Recusado) {
                    const int nPecas = int(s_.Entre(0, 3));
                    for (int i = 0; i < nPecas; ++i) {
                        // value() returns a copy, which the const reference keeps alive. It is
                        // empty when no product of the group was drawn, possible in a small
                        // catalogue; the part then comes from the whole list.
                        const QList<qsizetype>& doGrupo = porGrupo_.value(s_.Um(t.gruposDePeca));
                        const Produto& p = doGrupo.isEmpty() ? s_.Um(produtos_) : produtos_[s_.Um(doGrupo)];
                        // One part in ten is sold with 5 percent off the unit price; the discount
                        // is stored per unit, as Peca::Total expects.
                        pecas.append({&p, int(s_.Entre(1, 2)), s_.Chance(0.1) ? p.venda / 20 : 0});
                    }
                }
            }
            QString textoServicos;
            for (auto i = feitos.size() - 1; i >= 0; --i)
                textoServicos += feitos[i].texto + QLatin1Char(',');

            // Sale value, cost and discount are summed separately because the tables keep them in
            // separate columns. Sale value minus discount equals the sum of Peca::Total over the
            // parts.
            qint64 maoObra = 0, vendaPecas = 0, custoPecas = 0, descontoPecas = 0;
            for (const Servico& sv : feitos)
                maoObra += sv.valor;
            for (const Peca& p : pecas) {
                vendaPecas += p.quantidade * p.produto->venda;
                custoPecas += p.quantidade * p.produto->custo;
                descontoPecas += p.quantidade * p.desconto;
            }
            // Warranty waives the labour but not the parts. The ServicoOS rows below keep the
            // catalogue price even so, which means their sum can differ from the order's MaoObra.
            if (garantia)
                maoObra = 0;
            const bool semConserto = estado == Estado::Devolver || estado == Estado::Devolvido;
            if (semConserto)
                maoObra = 0;
            // Labour of 120,00 and two parts at 30,00 with 1,50 off each give 12000 + 6000 - 300 =
            // 17700. For a device returned unrepaired it is zero, as labour was cleared above and
            // it has no parts.
            const qint64 aPagar = maoObra + vendaPecas - descontoPecas;

            const bool entregue = estado == Estado::Entregue || estado == Estado::Devolvido;
            // Delivered orders count as repaired too, so the repaired status text and the stock
            // flags remain after the device has left.
            const bool consertado = estado == Estado::Consertado || estado == Estado::Entregue;
            const bool orcado = estado == Estado::Orcado || estado == Estado::Aprovado || estado == Estado::Recusado;
            const bool respondeu = estado == Estado::Aprovado || estado == Estado::Recusado || consertado;
            // The limit of idade keeps the answer, and the exit below, from falling after today
            // when the order is only a few days old.
            const QDate resposta = entrada.addDays(qMin<qint64>(idade, s_.Entre(1, 5)));
            const QDate saida = entrada.addDays(qMin<qint64>(idade, s_.Entre(3, 30)));
            const QTime horaSaida(int(s_.Entre(8, 17)), int(s_.Entre(0, 59)), int(s_.Entre(0, 59)));
            qint64 desconto = 0;
            const FormaPagamento& forma = SorteiaForma();
            // One in twenty collected orders with something to pay leaves unpaid. The form of
            // payment drawn above is then ignored in favour of "Pagar depois".
            const bool pendurado = entregue && aPagar > 0 && s_.Chance(0.05);
            if (entregue && aPagar > 10000 && s_.Chance(0.2))
                desconto = aPagar / 20;
            const qint64 total = aPagar - desconto;
            // What is due is paid now, owed in the form's instalments, or
            // owed as one debt: each once.
            const bool aPrazo = entregue && !pendurado && forma.parcelas > 0 && total > 0;
            // Cash is handed over in steps of 50,00: a total of 17700 gives (17700 + 4999) / 5000
            // * 5000 = 20000, so 23,00 is change. A total of zero stays zero. Other forms pay the
            // exact total, and a debt or instalments record nothing paid.
            const qint64 pago = entregue && !pendurado && !aPrazo ? (forma.texto == QLatin1String("DINHEIRO-VISTA")
                                                                         ? (total + 4999) / 5000 * 5000
                                                                         : total)
                                                                  : 0;
            // The four cases exclude one another; an order still waiting to be looked at matches
            // none of them and keeps an empty status.
            QString status;
            if (consertado)
                status = t.tipo + QStringLiteral(" CONSERTADO");
            else if (orcado)
                status = t.tipo + QStringLiteral(" JÁ ESTÁ ORÇAMENTADO");
            else if (estado == Estado::AguardaPeca)
                status = t.tipo + QStringLiteral(" AGUARDA PEÇA");
            else if (semConserto)
                status = QStringLiteral("DEVOLVER ") + t.tipo + QStringLiteral(" AO CLIENTE");

            const QString marca = s_.Um(marcas);
            // The customer's data is copied as text, so the order keeps what was valid at entry.
            // Mind the amounts: in this table ValorVenda is the parts' sale value and ValorPecas
            // their cost, whereas Movimento keeps the sale value in ValorPeca and the cost in
            // ValorCusto.
            ordem("CodOs", codOs)("CodFabrica", fabrica ? QStringLiteral("F") + s_.Digitos(7) : QString())(
                "Fabrica", SimNao(fabrica))("CodCliente", c.codigo)("NomeCliente", c.nome)("CpfCnpj", c.cpfCnpj)(
                "Endereco", c.endereco.rua + (c.endereco.complemento.isEmpty() ? QString() : QStringLiteral("-") + c.endereco.complemento))(
                "Ncasa", c.endereco.numero)("Bairro", c.endereco.bairro)("Cidade", c.endereco.cidade.nome)(
                "Telefone", c.telefone)("Celular", c.celular)("Tipo", t.tipo)("TipoPorcentagem", SimNao(t.porcentagem))(
                "ValorPorcentagem", t.valor)("Marca", marca)("Modelo", t.prefixoModelo + s_.Digitos(4))(
                "NumeroSerie", s_.Digitos(4) + QLatin1Char('X') + s_.Digitos(6))("CorProduto", s_.Um(cores))(
                "Certificado", garantia ? s_.Digitos(8) : QString())("NotaFiscal", garantia ? s_.Digitos(6) : QString())(
                "DataNota", garantia ? DataMostrada(entrada.addDays(-s_.Entre(30, 300))) : QString())(
                "Revendedor", garantia ? NomeEmpresa(s_) : QString())("EstadoAparelho", s_.Um(estadosDoAparelho))(
                "Acessorio", s_.Um(acessorios))("Sintoma", textoSintoma)("Observacao", QString())(
                "Armazenado", entregue ? QStringLiteral("Saiu ") + DataMostrada(saida) + QLatin1Char(' ') + HoraCompleta(horaSaida)
                                       : s_.Um(locais))(
                "DataEntrada", Data(entrada))("DataSaida", entregue ? Data(saida) : QString())("Saida", SimNao(entregue))(
                "DataContato", respondeu ? Data(resposta) : QString())("Contato", SimNao(respondeu))(
                "DataEntrega", trabalhada ? Data(entrada.addDays(7)) : QString())("DTEntrega", SimNao(trabalhada))(
                "ChamadoTecnico", SimNao(chamado))("HoraSolicitada", chamado ? QStringLiteral("14:00") : QString())(
                "Tecnico", trabalhada ? tecnico.nome : QString())("CodTecnico", trabalhada ? QString::number(tecnico.codigo) : QString())(
                "DefeitoReal", trabalhada ? s_.Um(defeitosReais) : QString())(
                "ServicoReal", trabalhada ? QStringLiteral("Testado em bancada por 2 horas.") : QString())(
                "ServicoExecutado", textoServicos)("StatusConserto", status)("MaoObra", Dinheiro(maoObra))(
                "ValorVenda", Dinheiro(vendaPecas))("ValorPecas", Dinheiro(custoPecas))("ValorPagar", Dinheiro(aPagar))(
                "ValorDescontoPeca", Dinheiro(descontoPecas))("ValorPago", Dinheiro(pago))("ValorDesconto", Dinheiro(desconto))(
                "Pendurado", SimNao(pendurado))("CONSERTADO", SimNao(consertado))("Orcamento", SimNao(orcado))(
                "AguardaPeca", SimNao(estado == Estado::AguardaPeca))("DEVOLVER", SimNao(semConserto))(
                "OrdemBloqueada", SimNao(consertado || orcado))(
                "Aprovado", SimNao(estado == Estado::Aprovado || (consertado && (garantia || s_.Chance(0.7)))))(
                "Recusado", SimNao(estado == Estado::Recusado))("Garantia", SimNao(garantia))(
                "OsAlterado", trabalhada ? tecnico.nome : atendente.nome)("Excluidos", SimNao(excluida))(
                "Img1Aparelho", QString())("Img2Aparelho", QString())("Img3Aparelho", QString())(
                "DadosContato", respondeu ? QStringLiteral("Cliente avisado por telefone.") : QString());
            // The row number is a second key beside the visible order number codOs. Parts and sale
            // lines carry both, so the order has to be written before them.
            const qint64 codOsAut = ordem.Grava();

            for (const Defeito& d : relatados) {
                sintoma("CodOS", codOs)("NomeOs", c.nome)("Coddef", QString::number(d.codigo))("DefeitoOS", d.texto);
                sintoma.Grava();
            }
            for (const Servico& sv : feitos) {
                servicoOs("CodOS", codOs)("NomeOs", c.nome)("CodServico", QString::number(sv.codigo))("Servico", sv.texto)(
                    "ValorDesconto", Dinheiro(0))("ValorObra", Dinheiro(sv.valor))("ValorObraMinimo", Dinheiro(sv.minimo));
                servicoOs.Grava();
            }
            for (const Peca& p : pecas) {
                // The stock flags are set for repaired orders; the stock quantity in Produto is
                // not changed by the generator.
                GravaPeca(peca, p, codOs, c.nome)("CodOsAut", codOsAut)("ControleEstoque", SimNao(consertado))(
                    "BaixaEstoque", SimNao(consertado));
                peca.Grava();
            }
            // Orders still in the shop stop here, so they have no row in Movimento, VendaDetalhada
            // or the invoice tables.
            if (!entregue)
                continue;

            // The checkout at the exit.
            const QString data = Data(saida), hora = HoraCompleta(horaSaida);
            const Pessoa& caixa = s_.Um(caixas_);
            const QString pagamento = pendurado ? QStringLiteral("Pagar depois") : forma.texto;
            // The checkout books the order's amount to pay, the discount
            // beside it.
            movimento("CodVenda", QString::number(codOs))("TipoVenda", QStringLiteral("Conserto"))("Data", data)("Hora", hora)(
                "ValorTotal", Dinheiro(aPagar))("ValorPagar", Dinheiro(aPagar))("ValorDesconto", Dinheiro(desconto))(
                "ValorDescontoPeca", Dinheiro(descontoPecas))("ValorPeca", Dinheiro(vendaPecas))(
                "ValorCusto", Dinheiro(custoPecas))("ValorPago", Dinheiro(pago))(
                "ValorDiferenca", Dinheiro(qMax<qint64>(0, pago - total)))("ValorMaoObra", Dinheiro(maoObra))(
                "ValorPorctecnico", t.valor)("TipoPorcentagem", SimNao(t.porcentagem))("TipoAparelho", t.tipo)(
                "CodTecnico", QString::number(tecnico.codigo))("NomeTecnico", tecnico.nome)(
                "CodFuncionario", QString::number(caixa.codigo))("Funcionario", caixa.nome)("CodCliente", c.codigo)(
                "NomeCliente", c.nome)("Pagamento", pagamento);
            movimento.Grava();
            for (const Peca& p : pecas) {
                // Each part goes both to the sale lines and to the invoice items, with the same
                // quantity and prices. Some texts are cut with left() in one table and kept whole
                // in the other.
                venda("CodVenda", QString::number(codOs))("CodOSAUT", QString::number(codOsAut))(
                    "TipoVenda", QStringLiteral("Conserto"))("CodPeca", QString::number(p.produto->codigo))(
                    "Quantidade", QString::number(p.quantidade))("Descricao", p.produto->descricao.left(100))(
                    "Unidade", p.produto->unidade)("ValorCusto", Dinheiro(p.produto->custo))(
                    "ValorVenda", Dinheiro(p.produto->venda))("ValorMinimo", Dinheiro(p.produto->minimo))(
                    "PecaDesconto", Dinheiro(p.desconto))("ValorTotal", Dinheiro(p.Total()))(
                    "Departamento", p.produto->subgrupo)("Fornecedor", p.produto->fornecedor)("Modulo", p.produto->grupo)(
                    "Armazenado", p.produto->armazenado)("Tecnico", tecnico.nome)("NomeCliente", c.nome)("Data", data)(
                    "Hora", hora);
                venda.Grava();
                itemNota("NumeroOS", codOs)("NomeCliente", c.nome)("CodPeca", QString::number(p.produto->codigo))(
                    "Quantidade", QString::number(p.quantidade))("Descricao", p.produto->descricao)(
                    "Unidade", p.produto->unidade)("ValorCusto", Dinheiro(p.produto->custo))(
                    "ValorVenda", Dinheiro(p.produto->venda))("ValorDesconto", Dinheiro(p.desconto))(
                    "ValorItemTotal", Dinheiro(p.Total()))("ValorMinimo", Dinheiro(p.produto->minimo))(
                    "Fornecedor", p.produto->fornecedor.left(50))("Grupo", p.produto->grupo)(
                    "SubGrupo", p.produto->subgrupo)("Aliquota", p.produto->aliquota)(
                    "Departamento", p.produto->subgrupo)("Armazenado", p.produto->armazenado)(
                    "TipoVenda", QStringLiteral("O.S: ") + QString::number(codOs))("DataOS", data);
                itemNota.Grava();
            }
            // The labour is one more sale line without a product code, written even when it is
            // zero. Its amount goes in MaoObra while ValorVenda stays zero, so labour is not mixed
            // into the sale value of parts.
            venda("CodVenda", QString::number(codOs))("CodOSAUT", QString::number(codOsAut))(
                "TipoVenda", QStringLiteral("Conserto"))("Quantidade", QStringLiteral("1"))(
                "Descricao", QStringLiteral("MÃO DE OBRA O.S: ") + QString::number(codOs))("ValorCusto", Dinheiro(0))(
                "ValorVenda", Dinheiro(0))("PecaDesconto", Dinheiro(0))("MaoObra", Dinheiro(maoObra))(
                "Departamento", QStringLiteral("Oficina"))("Fornecedor", QStringLiteral("Oficina"))(
                "Armazenado", QStringLiteral("Saiu ") + DataMostrada(saida))("Tecnico", tecnico.nome)(
                "CodTec", QString::number(tecnico.codigo))("Tipo", t.tipo)("ValorPorcentagem", t.valor)(
                "TipoPorcentagem", SimNao(t.porcentagem))("CodFun", QString::number(caixa.codigo))("Vendedor", caixa.nome)(
                "CodCli", c.codigo)("NomeCliente", c.nome)("TipoPagamento", pagamento)("Data", data)("Hora", hora);
            venda.Grava();
            // Invoices of orders are found by NumeroOS and those of counter sales by NumeroPedido;
            // the other column stays empty.
            nota("CodCliente", c.codigo)("NomeCliente", c.nome)("CPFCNPJ", c.cpfCnpj)("NumeroOS", codOs)("Finalizado", -1)(
                "ValorTotal", Dinheiro(aPagar))("ValorPagar", Dinheiro(aPagar))("ValorPago", Dinheiro(pago))(
                "ValorTroco", Dinheiro(qMax<qint64>(0, pago - total)))("ValorPorcTecnico", t.valor)(
                "ValorMaoObra", Dinheiro(maoObra))("ValorPeca", Dinheiro(vendaPecas))("ValorCusto", Dinheiro(custoPecas))(
                "ValorDescontoPeca", Dinheiro(descontoPecas))("NomeTecnico", tecnico.nome)("TipoAparelho", t.tipo)(
                "TipoPorcentagem", SimNao(t.porcentagem))("DataOS", data)("HoraSaida", hora)(
                "TipoVenda", QStringLiteral("Conserto"))("FormaPagamento", pagamento)(
                "CodVendedor", QString::number(caixa.codigo))("NomeVendedor", caixa.nome);
            nota.Grava();

            if (pendurado) {
                // An unpaid order is one debt over the whole total, due a month after the exit.
                // CodCliente is written as an empty text here, unlike in GravaParcelas, so the
                // sale number and the customer's name make the link.
                receber("CodCliente", QString())("CodVenda", QString::number(codOs))("NomeCliente", c.nome.left(70))(
                    "DataCompra", data)("ValorTotal", Dinheiro(total))("ValorParcela", Dinheiro(total))(
                    "NumeroParcela", QStringLiteral("1 de 1"))("DataVencimento", Data(saida.addMonths(1)))(
                    "TipoVenda", QStringLiteral("Conserto"))("TipoPagamento", pagamento)("Funcionario", caixa.nome.left(15))(
                    "Pendurado", -1);
                AcertaRecebimento(receber, saida.addMonths(1), total);
                receber.Grava();
            } else if (aPrazo) {
                GravaParcelas(receber, cheque, forma, c, QString::number(codOs), QStringLiteral("Conserto"), saida, total,
                              caixa.nome);
            }
        }
    }

    // Fills the columns that orders and visits have in common and hands the inserter back without
    // writing. The caller adds its own columns and must call Grava itself. For a visit codOs holds
    // the visit's number, so TipoVisita is what separates the two series; it starts empty here and
    // GravaVisitas overwrites it.
    Insercao& GravaPeca(Insercao& peca, const Peca& p, qint64 codOs, const QString& nomeCliente)
    {
        return peca("CodOs", codOs)("NomeCliente", nomeCliente)("CodPeca", QString::number(p.produto->codigo))(
            "Descricao", p.produto->descricao)("Quantidade", QString::number(p.quantidade))(
            "ValorCusto", Dinheiro(p.produto->custo))("ValorVenda", Dinheiro(p.produto->venda))(
            "ValorDesconto", Dinheiro(p.desconto))("ValorTotal", Dinheiro(p.Total()))(
            "ValorMinimo", Dinheiro(p.produto->minimo))("Aliquota", p.produto->aliquota)("TipoAliquota", QStringLiteral("T"))(
            "Fornecedor", p.produto->fornecedor)("Departamento", p.produto->subgrupo)(
            "Armazenado", p.produto->armazenado.left(20))("Grupo", p.produto->grupo)("SubGrupo", p.produto->subgrupo)(
            "Unidade", p.produto->unidade)("TipoVisita", QString());
    }

    // A receivable whose due date has passed is mostly settled.
    void AcertaRecebimento(Insercao& receber, const QDate& vencimento, qint64 valor)
    {
        // Works on the row being prepared, so it has to run before the caller's Grava. A debt due
        // after today stays open, one due today counts as passed. About 85 percent of those are
        // settled for the full amount, between 3 days before and 10 days after the due date.
        if (vencimento > hoje_ || !s_.Chance(0.85))
            return;
        receber("Quitado", -1)("DataPagamento", Data(vencimento.addDays(s_.Entre(-3, 10))))(
            "ValorRecebido", Dinheiro(valor))("TipoRecebimento", s_.Um(QStringList{"Dinheiro", "Cartão", "Cheque", "Pix"}))(
            "Observacao", QString());
    }

    // The instalments of a payment form: receivables, or the cheques when the
    // form is paid by cheque (the cheque set takes the place of the
    // receivables: a debt is held once).
    void GravaParcelas(Insercao& receber, Insercao& cheque, const FormaPagamento& forma, const ClienteAmostra& c,
                       const QString& codVenda, const QString& tipoVenda, const QDate& dia, qint64 total,
                       const QString& funcionario)
    {
        // Expects at least one instalment, which both callers check, or this would divide by zero.
        // The remainder goes to the last one: 10000 in three gives 3333, 3333 and 3334, so the
        // instalments add up to the total.
        const qint64 parcela = total / forma.parcelas;
        // After the first date each one is a calendar month later than the one before. QDate falls
        // back to the last day of a shorter month, and the chain goes on from there: 31 January,
        // 28 February, 28 March.
        QDate vencimento = forma.diasPrimeira == 15 ? dia.addDays(15) : dia.addMonths(1);
        // One number shared by the cheques of a set. It goes up for forms without cheques too, so
        // the numbers in the table have gaps.
        const QString codCadastro = QString::number(++cheques_);
        const QString banco = s_.Um(bancos);
        const QString agencia = s_.Digitos(4), conta = s_.Digitos(5) + QLatin1Char('-') + s_.Digitos(1);
        // The cheques of a set carry consecutive numbers, as if torn from one book.
        qint64 numeroCheque = s_.Entre(100000, 899999);
        for (int k = 1; k <= forma.parcelas; ++k) {
            const QString numero = QStringLiteral("%1 de %2").arg(k).arg(forma.parcelas);
            const qint64 valor = k == forma.parcelas ? total - parcela * (forma.parcelas - 1) : parcela;
            if (!forma.cheque) {
                receber("CodCliente", c.codigo)("CodVenda", codVenda)("NomeCliente", c.nome.left(70))(
                    "DataCompra", Data(dia))("ValorTotal", Dinheiro(total))("ValorParcela", Dinheiro(valor))(
                    "NumeroParcela", numero)("DataVencimento", Data(vencimento))("TipoVenda", tipoVenda)(
                    "TipoPagamento", forma.texto)("Funcionario", funcionario.left(15));
                AcertaRecebimento(receber, vencimento, valor);
                receber.Grava();
            } else {
                // A cheque due by today is taken as cleared on its due date for its full value.
                // There is no draw here, unlike for receivables, so past cheques are not left
                // open.
                const bool compensado = vencimento <= hoje_;
                cheque("CodCliente", c.codigo)("CodVenda", codVenda)("CodCadastro", codCadastro)(
                    "NomeCliente", c.nome.left(70))("Endereco", QStringLiteral("%1, %2\r\n%3 - %4/%5")
                                                                .arg(c.endereco.rua, c.endereco.numero, c.endereco.bairro,
                                                                     c.endereco.cidade.nome, c.endereco.cidade.uf))(
                    "TelCel", c.celular)("DataCompra", Data(dia))("NomeBanco", banco)("NumeroAgencia", agencia)(
                    "NumeroConta", conta)("NumeroCheque", QString::number(numeroCheque++))("TitularConta", c.nome.left(70))(
                    "CPFCNPJCliente", c.cpfCnpj)("CPFCNPJTitular", c.cpfCnpj)("ValorTotal", Dinheiro(total))(
                    "ValorParcela", Dinheiro(valor))("NumeroParcela", numero)("DataVencimento", Data(vencimento))(
                    "DataPagamento", compensado ? Data(vencimento) : QString())("TipoVenda", tipoVenda)(
                    "TipoPagamento", forma.texto)("TipoRecebimento", compensado ? QStringLiteral("Cheque") : QString())(
                    "ValorRecebido", compensado ? Dinheiro(valor) : QString())("Quitado", SimNao(compensado))(
                    "Funcionario", funcionario.left(30));
                cheque.Grava();
            }
            vencimento = vencimento.addMonths(1);
        }
    }

    // ---- counter sales, sale orders and quotes ------------------------------

    void GravaVendasBalcao()
    {
        Insercao movimento(db_, QStringLiteral("Movimento"));
        Insercao venda(db_, QStringLiteral("VendaDetalhada"));
        Insercao nota(db_, QStringLiteral("CadastroNotaFiscal"));
        Insercao itemNota(db_, QStringLiteral("CadastroPecasNota"));
        Insercao receber(db_, QStringLiteral("ContasReceber"));
        Insercao cheque(db_, QStringLiteral("CadastroCheque"));
        const int n = nVendas_;
        const QDate inicio = hoje_.addYears(-Anos(2));
        const qint64 dias = inicio.daysTo(hoje_);
        for (int numero = 1; numero <= n; ++numero) {
            const QDate dia = inicio.addDays(qint64(numero) * dias / (n + 1));
            const QTime hora(int(s_.Entre(8, 17)), int(s_.Entre(0, 59)), int(s_.Entre(0, 59)));
            const bool comCliente = !clientes_.isEmpty() && s_.Chance(0.5);
            // Half of the sales have no customer and leave c null, which is why the customer
            // columns below test it before each use. The pointer stays valid because clientes_ is
            // complete by now.
            const ClienteAmostra* c = comCliente ? &clientes_[s_.Entre(0, clientes_.size() - 1)] : nullptr;
            const Pessoa& vendedor = s_.Um(atendentes_);
            const Pessoa& caixa = s_.Um(caixas_);
            // The last few documents are still open: sale orders and quotes,
            // the very last a sale order (the till's pending list is never
            // empty).
            const bool aberto = numero > n - qMax(3, n / 100);
            const bool orcamento = aberto && s_.Chance(0.5) && numero != n;
            // Drawn for open documents as well, though their payment form is written empty.
            const FormaPagamento& forma = SorteiaForma();

            QList<Peca> itens;
            const int nItens = int(s_.Entre(1, 4));
            for (int i = 0; i < nItens; ++i) {
                const Produto& p = s_.Um(produtos_);
                // Counter sales give no discount per item, just one on the whole sale below. The
                // same product may be drawn twice and stays on two lines.
                itens.append({&p, int(s_.Entre(1, 3)), 0});
            }
            qint64 total = 0, custo = 0;
            for (const Peca& p : itens) {
                total += p.Total();
                custo += p.quantidade * p.produto->custo;
            }
            // One in five sales above 200,00 gets 5 percent off: 30000 becomes 28500.
            const qint64 desconto = total > 20000 && s_.Chance(0.2) ? total / 20 : 0;
            const qint64 aPagar = total - desconto;
            // A customer's sale in instalments is owed in them, not also paid
            // now; without a customer there is nobody to owe it.
            const bool aPrazo = !aberto && forma.parcelas > 0 && c && aPagar > 0;
            // Cash is rounded up to the next 10,00: 12345 gives (12345 + 999) / 1000 * 1000 =
            // 13000, with 6,55 in change. A form with instalments drawn for a sale without
            // customer ends up here as fully paid.
            const qint64 pago = aberto || aPrazo ? 0
                                                 : (forma.texto == QLatin1String("DINHEIRO-VISTA") ? (aPagar + 999) / 1000 * 1000
                                                                                                  : aPagar);
            const QString data = Data(dia), horaTexto = HoraCompleta(hora);

            // An open document keeps its order date but has no invoice date, exit time or payment
            // form. Orcamento separates the quotes from the sale orders among them.
            nota("NumeroPedido", numero)("Finalizado", SimNao(!aberto))("Orcamento", SimNao(orcamento))(
                "CodCliente", c ? c->codigo : QString())("NomeCliente", c ? c->nome : QString())(
                "Telefone1", c ? c->telefone : QString())("Celular1", c ? c->celular : QString())(
                "CPFCNPJ", c ? c->cpfCnpj : QString())("EnderecoCli", c ? c->endereco.rua : QString())(
                "NumeroEnd", c ? c->endereco.numero : QString())("BairroEnd", c ? c->endereco.bairro : QString())(
                "CidadeEnd", c ? c->endereco.cidade.nome : QString())("EstadoEnd", c ? c->endereco.cidade.uf : QString())(
                "CEPEnd", c ? c->endereco.cep : QString())("ValorTotal", Dinheiro(total))("ValorDesconto", Dinheiro(desconto))(
                "ValorPagar", Dinheiro(aPagar))("ValorPeca", Dinheiro(total))("ValorCusto", Dinheiro(custo))(
                "ValorDescontoPeca", Dinheiro(0))("ValorPago", Dinheiro(pago))(
                "ValorTroco", Dinheiro(qMax<qint64>(0, pago - aPagar)))("FormaPagamento", aberto ? QString() : forma.texto)(
                "CodVendedor", QString::number(vendedor.codigo))("NomeVendedor", vendedor.nome)(
                "CodCaixa", QString::number(caixa.codigo))("NomeCaixa", caixa.nome)("TipoVenda", QStringLiteral("Produto"))(
                "DataPedido", data)("HoraPedido", horaTexto)("DataNota", aberto ? QString() : data)(
                "HoraSaida", aberto ? QString() : horaTexto);
            nota.Grava();
            for (const Peca& p : itens) {
                itemNota("NumeroPedido", numero)("NomeCliente", c ? c->nome : QString())(
                    "CodPeca", QString::number(p.produto->codigo))("Descricao", p.produto->descricao)(
                    "Quantidade", QString::number(p.quantidade))("Unidade", p.produto->unidade)(
                    "ValorVenda", Dinheiro(p.produto->venda))("ValorCusto", Dinheiro(p.produto->custo))(
                    "Aliquota", p.produto->aliquota)("ValorDesconto", Dinheiro(0))("ValorItemTotal", Dinheiro(p.Total()))(
                    "Departamento", p.produto->subgrupo)("Fornecedor", p.produto->fornecedor.left(50))(
                    "ValorMinimo", Dinheiro(p.produto->minimo))("Armazenado", p.produto->armazenado)(
                    "TipoVenda", QStringLiteral("Produto"))("Modulo", p.produto->grupo)("DataNota", aberto ? QString() : data)(
                    "Grupo", p.produto->grupo)("SubGrupo", p.produto->subgrupo);
                itemNota.Grava();
            }
            // Nothing has been paid yet, so an open document must not reach the cash movement or
            // the sale lines.
            if (aberto)
                continue;

            // Two differences from the service orders: ValorPagar is already reduced by the
            // discount here, and CodFuncionario is the seller with the cashier in columns of his
            // own, while an order puts the cashier in CodFuncionario.
            movimento("CodVenda", QString::number(numero))("TipoVenda", QStringLiteral("Produto"))("Data", data)(
                "Hora", horaTexto)("ValorTotal", Dinheiro(total))("ValorPagar", Dinheiro(aPagar))(
                "ValorDesconto", Dinheiro(desconto))("ValorDescontoPeca", Dinheiro(0))("ValorPeca", Dinheiro(total))(
                "ValorCusto", Dinheiro(custo))("ValorPago", Dinheiro(pago))(
                "ValorDiferenca", Dinheiro(qMax<qint64>(0, pago - aPagar)))(
                "CodFuncionario", QString::number(vendedor.codigo))("Funcionario", vendedor.nome)(
                "CodCaixa", QString::number(caixa.codigo))("Caixa", caixa.nome)("CodCliente", c ? c->codigo : QString())(
                "NomeCliente", c ? c->nome : QString())("CpfCnpj", c ? c->cpfCnpj : QString())("Pagamento", forma.texto);
            movimento.Grava();
            for (const Peca& p : itens) {
                venda("CodVenda", QString::number(numero))("TipoVenda", QStringLiteral("Produto"))(
                    "CodPeca", QString::number(p.produto->codigo))("Quantidade", QString::number(p.quantidade))(
                    "Descricao", p.produto->descricao.left(100))("ValorCusto", Dinheiro(p.produto->custo))(
                    "ValorVenda", Dinheiro(p.produto->venda))("ValorMinimo", Dinheiro(p.produto->minimo))(
                    "PecaDesconto", Dinheiro(0))("ValorTotal", Dinheiro(p.Total()))("Departamento", p.produto->subgrupo)(
                    "Fornecedor", p.produto->fornecedor)("Modulo", p.produto->grupo)("Armazenado", p.produto->armazenado)(
                    "CodFun", QString::number(vendedor.codigo))("Vendedor", vendedor.nome)(
                    "CodCaixa", QString::number(caixa.codigo))("Caixa", caixa.nome)("CodCli", c ? c->codigo : QString())(
                    "NomeCliente", c ? c->nome : QString())("TipoPagamento", forma.texto)("Data", data)("Hora", horaTexto);
                venda.Grava();
            }
            // aPrazo includes the test for a customer, so c can be dereferenced. The receivables
            // say "Venda" where the cash movement of the same sale says "Produto".
            if (aPrazo)
                GravaParcelas(receber, cheque, forma, *c, QString::number(numero), QStringLiteral("Venda"), dia, aPagar,
                              caixa.nome);
        }
    }

    // ---- payables, visits and the rest ----------------------------------------

    void GravaContasPagar()
    {
        Insercao pagar(db_, QStringLiteral("ContasPagar"));
        // One bill for each 40 orders and at least 20: 2000 orders give 50 purchases of one to
        // three instalments.
        const int n = qMax(20, nOrdens_ / 40);
        for (int i = 0; i < n; ++i) {
            const auto& f = s_.Um(fornecedores_);
            const QDate compra = hoje_.addDays(-s_.Entre(0, 350 * Anos(2)));
            const int parcelas = int(s_.Entre(1, 3));
            const qint64 total = s_.Entre(5000, 800000);
            const QString documento = s_.Chance(0.8) ? s_.Digitos(6) : QString();
            const QString tipo = s_.Um(QStringList{"Boleto", "Boleto", "Cartão crédito", "Cheque"});
            const Pessoa& quem = s_.Um(atendentes_);
            for (int k = 1; k <= parcelas; ++k) {
                // Steps of 30 days and not calendar months, in line with the QtDias written below.
                const QDate vencimento = compra.addDays(30 * k);
                // As with receivables, the last instalment takes what the division leaves over, so
                // the parts add up to the total.
                const qint64 valor = k == parcelas ? total - total / parcelas * (parcelas - 1) : total / parcelas;
                // Nine in ten bills due by today are paid, on the due date and in full; the rest
                // remain as overdue.
                const bool pago = vencimento <= hoje_ && s_.Chance(0.9);
                pagar("DataCompra", Data(compra))("CodFor", QString::number(f.codigo))("Fornecedor", f.nome)(
                    "CodDoc", documento)("TipoConta", tipo)("Referente", QStringLiteral("Compra de peças"))(
                    "QtDias", QStringLiteral("30"))("ValorTotal", Dinheiro(total))("ValorParcela", Dinheiro(valor))(
                    "NumeroParcela", QStringLiteral("%1 de %2").arg(k).arg(parcelas))("ValorEntrada", Dinheiro(0))(
                    "DataVencimento", Data(vencimento))("Quitado", SimNao(pago))(
                    "DataPagamento", pago ? Data(vencimento) : QString())(
                    "TipoPagamento", pago ? tipo : QString())("ValorPago", pago ? Dinheiro(valor) : QString())(
                    "Funcionario", quem.nome.left(20));
                pagar.Grava();
            }
        }
    }

    void GravaVisitas()
    {
        Insercao visita(db_, QStringLiteral("VisitaTecnico"));
        Insercao peca(db_, QStringLiteral("PecasAplicadas"));
        if (clientes_.isEmpty())
            return;
        const int n = qMax(10, nOrdens_ / 25);
        // The span runs from a year ago to ten days ahead, so some visits are still to come. With
        // 80 visits over 375 days the last falls on day 80 * 375 / 81 = 370, five days after
        // today.
        const QDate inicio = hoje_.addYears(-1);
        const qint64 dias = inicio.daysTo(hoje_.addDays(10));
        for (int codManu = 1; codManu <= n; ++codManu) {
            const ClienteAmostra& c = clientes_[s_.Entre(0, clientes_.size() - 1)];
            const QDate dia = inicio.addDays(qint64(codManu) * dias / (n + 1));
            // A visit set for today is not yet past, so it cannot be attended and has neither
            // parts nor labour.
            const bool passada = dia < hoje_;
            const bool atendida = passada && s_.Chance(0.85);
            const Pessoa& tecnico = s_.Um(tecnicos_);
            const TipoAparelho& t = s_.Um(tipos_);
            QList<Peca> material;
            if (atendida)
                for (int i = int(s_.Entre(0, 2)); i > 0; --i)
                    material.append({&s_.Um(produtos_), 1, 0});
            qint64 valorPecas = 0;
            for (const Peca& p : material)
                valorPecas += p.Total();
            // Labour in whole steps of 10,00, from 60,00 to 200,00.
            const qint64 maoObra = atendida ? s_.Entre(6, 20) * 1000 : 0;
            // The flags follow the date: Aguarda appears just on visits still to come and Acaminho
            // just on past ones not attended. ValorPecas holds the parts at their sale price here,
            // the same sum as ValorVenda.
            visita("CodManu", codManu)("CodCliente", c.codigo)("NomeCliente", c.nome)(
                "EndTel", QStringLiteral("Tel: %1  Cel: %2\r\n%3 nº %4\r\n%5\r\n%6-%7\r\n%8/%9")
                              .arg(c.telefone, c.celular, c.endereco.rua, c.endereco.numero, c.endereco.complemento,
                                   c.endereco.bairro, c.endereco.cep, c.endereco.cidade.nome, c.endereco.cidade.uf))(
                "Solicitacao", t.tipo + QStringLiteral(": ") + defeitos_[s_.Um(t.defeitos)].texto)(
                "DataSolicitada", Data(dia))("HoraSolicitada", QStringLiteral("%1:00").arg(s_.Entre(8, 17), 2, 10, QLatin1Char('0')))(
                "DataAtendida", atendida ? Data(dia) : QString())("Tecnico", tecnico.nome)("MaoObra", Dinheiro(maoObra))(
                "ValorPecas", Dinheiro(valorPecas))("ValorVenda", Dinheiro(valorPecas))(
                "ValorPagar", Dinheiro(maoObra + valorPecas))("TipoFormulario", QStringLiteral("Visita"))(
                "Atendida", SimNao(atendida))("Executado", SimNao(atendida))(
                "Aguarda", SimNao(!passada && s_.Chance(0.6)))("Acaminho", SimNao(!atendida && passada && s_.Chance(0.3)))(
                "Orcamento", SimNao(atendida && s_.Chance(0.2)))("OsAlterado", tecnico.nome)(
                "Excluidos", SimNao(s_.Chance(0.02)))("DataContato", passada ? Data(dia.addDays(-1)) : QString());
            visita.Grava();
            for (const Peca& p : material) {
                // The parts share the table with those of service orders. TipoVisita replaces the
                // empty text set by GravaPeca and marks CodOs as a visit's number.
                GravaPeca(peca, p, codManu, c.nome)("TipoVisita", QStringLiteral("VisitaTecnico"))("ControleEstoque", -1)(
                    "BaixaEstoque", -1);
                peca.Grava();
            }
        }
    }

    void GravaDiversos()
    {
        Insercao pedido(db_, QStringLiteral("PedidoPeca"));
        for (int i = 0; i < 25 && !produtos_.isEmpty(); ++i) {
            const Produto& p = s_.Um(produtos_);
            // Half of the part requests are for the shop's own stock, one unit with no supplier;
            // the others are asked for by a staff member, with 2 to 10 units.
            const bool estoque = s_.Chance(0.5);
            pedido("Descricao", p.descricao)("Quantidade", estoque ? QStringLiteral("1") : QString::number(s_.Entre(2, 10)))(
                "DataPedido", Data(hoje_.addDays(-s_.Entre(0, 30))))(
                "Solicitado", estoque ? QStringLiteral("Estoque") : s_.Um(atendentes_).nome)(
                "CodVenda", estoque ? QString() : QString::number(p.codigo))("Fornecedor", estoque ? QString() : p.fornecedor);
            pedido.Grava();
        }

        Insercao contato(db_, QStringLiteral("Contato"));
        for (int i = 0; i < 40; ++i) {
            const Endereco e = NovoEndereco(s_);
            const QString nome = NomePessoa(s_);
            const bool firma = s_.Chance(0.4);
            // Contacts store their phones and documents already punctuated through the Mascara
            // functions, several lines in one field, while the customer table receives the drawn
            // values as they come.
            contato("Nome", nome)("Endereco", QStringLiteral("%1, %2\r\n%3\r\n%4/%5").arg(e.rua, e.numero, e.bairro, e.cidade.nome, e.cidade.uf))(
                "Telefone", MascaraTelefone(Telefone(s_, e.cidade)) + QStringLiteral("\r\n") + MascaraTelefone(Celular(s_, e.cidade)))(
                "Email", Email(s_, nome))("NomeEmpresa", firma ? NomeEmpresa(s_) : QString())(
                "CPFCNPJ", firma ? MascaraCpfCnpj(NovoCnpj(s_)) : MascaraCpfCnpj(NovoCpf(s_)))("IeRg", NovoRg(s_));
            contato.Grava();
        }

        Insercao solucao(db_, QStringLiteral("DefeitoSolucionado"));
        const QStringList solucoes = {"Trocados os capacitores da fonte.", "Refeita a solda dos conectores.",
                                      "Substituído o CI regulador.", "Limpeza da placa com álcool isopropílico.",
                                      "Trocado o fusível e o transistor chaveador.", "Reprogramada a memória EEPROM.",
                                      "Trocado o cabo flat da tela.", "Substituída a bateria."};
        for (int i = 0; i < 40; ++i) {
            // The defect is drawn from the device's own list so that type and defect fit; the
            // solution is drawn from one list for all devices.
            const TipoAparelho& t = s_.Um(tipos_);
            solucao("Marca", s_.Um(marcas))("Modelo", t.prefixoModelo + s_.Digitos(4))("Tipo", t.tipo)(
                "Defeito", defeitos_[s_.Um(t.defeitos)].texto)("Solucao", s_.Um(solucoes))(
                "Observacao", s_.Chance(0.3) ? QStringLiteral("Defeito comum nesse modelo.") : QString());
            solucao.Grava();
        }
    }

    void GravaEmpresa()
    {
        // The statement updates the company data already in the table and has no WHERE, so it
        // expects the row to exist and inserts none.
        QSqlQuery q(db_);
        q.prepare(QStringLiteral(
            "UPDATE Empresa SET NomeEmpresa = ?, EnderecoEmpresa = ?, Site = ?, Telefone = ?, EmailSac = ?, "
            "TelSAC = ?, EmailSuporte = ?, TelSuporte = ?, EmailVendas = ?, TelVendas = ?, CpfCnpj = ?, IE = ?, "
            "MensagemEntrada = ?, ImpriMenEntrada = -1, MensagemSaida = ?, ImpriMenSaida = -1, MensagemVenda = ?, "
            "CodOS = ?"));
        const Endereco e = NovoEndereco(s_);
        // The values are bound by position, 16 for 16 question marks, so a column added to the
        // statement needs its value at the same place in this list. A braced list is evaluated
        // from left to right, which keeps the draws in order. The last value is the highest order
        // number written, for CodOS.
        for (const QVariant& v : QVariantList{
                 QStringLiteral("Eletrônica Central Assistência Técnica"),
                 QStringLiteral("%1, %2 - %3 - %4/%5").arg(e.rua, e.numero, e.bairro, e.cidade.nome, e.cidade.uf),
                 QStringLiteral("www.eletronicacentral.com.br"), MascaraTelefone(Telefone(s_, e.cidade)),
                 QStringLiteral("sac@eletronicacentral.com.br"), MascaraTelefone(Telefone(s_, e.cidade)),
                 QStringLiteral("suporte@eletronicacentral.com.br"), MascaraTelefone(Telefone(s_, e.cidade)),
                 QStringLiteral("vendas@eletronicacentral.com.br"), MascaraTelefone(Telefone(s_, e.cidade)),
                 MascaraCpfCnpj(NovoCnpj(s_)), s_.Digitos(12),
                 QStringLiteral("aparelhos não retirados em até 90 dias após o aviso serão considerados abandonados."),
                 QStringLiteral("garantia de 90 dias para o serviço executado e as peças trocadas."),
                 QStringLiteral("obrigado pela preferência."), nOrdens_})
            q.addBindValue(v);
        if (!q.exec())
            throw ErroBanco(q.lastError().text());
    }

    // A copy of a QSqlDatabase shares the connection, so the rows written here belong to the
    // transaction that GeraAmostra has open on the Banco.
    QSqlDatabase db_;
    Sorteio s_;
    // The years the shop's history spans: the option, or the part's own span.
    int Anos(int padrao) const { return anos_ > 0 ? anos_ : padrao; }

    QDate hoje_;
    // The order of declaration matters: members are initialised in this order, and the default
    // number of sales is worked out from nOrdens_.
    int nClientes_, nOrdens_, nProdutos_, nVendas_, anos_;
    // The last CodCadastro handed out; GravaParcelas raises it before use, so the first set is
    // number 1.
    int cheques_ = 0;
    Pessoa admin_;
    QList<Pessoa> tecnicos_, atendentes_, caixas_;
    QList<ClienteAmostra> clientes_;
    // Complete after GravaFornecedores; Pessoa serves here too, as just code and name are needed
    // later.
    QList<Pessoa> fornecedores_;
    QList<TipoAparelho> tipos_;
    QList<Servico> servicos_;
    QList<Defeito> defeitos_;
    QList<Produto> produtos_;
    // Positions in produtos_ by group name, filled by GravaProdutos and read when an order needs a
    // part that fits its device.
    QHash<QString, QList<qsizetype>> porGrupo_;
};

} // namespace

// Returns true once the database is complete. Otherwise it returns false and puts the reason in
// *erro, which may be null. Options are checked before the disk is touched.
bool GeraAmostra(const OpcoesAmostra& opcoes, QString* erro)
{
    const auto falha = [erro](const QString& texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    if (opcoes.clientes < 1)
        return falha(QStringLiteral("O número de clientes deve ser 1 ou mais."));
    const QString caminho = QDir(opcoes.pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    // Refusing an existing file also covers the clean-up at the end: the file deleted there is one
    // made in this call, not a shop's own data.
    if (QFileInfo::exists(caminho))
        return falha(QStringLiteral("Já existe %1; apague-o para gerar outro.").arg(caminho));
    if (!QDir().mkpath(opcoes.pasta))
        return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(opcoes.pasta));
    QString motivo;
    if (!CriaBancoNovo(caminho, QString::fromLatin1(UsuarioAmostra), QString::fromLatin1(SenhaAmostra), &motivo))
        return falha(motivo);

    // Collects the reason instead of returning from inside the block, so that the Banco is
    // destroyed before the files are removed. Windows does not normally allow an open file to be
    // deleted.
    QString problema;
    {
        Banco banco;
        if (!banco.Abre(opcoes.pasta)) {
            problema = banco.Erro();
        } else {
            try {
                // A negative cache_size is a number of KiB: 131072 KiB are 128 MiB of pages kept
                // in memory for this connection.
                banco.ExecutaProprio(QStringLiteral("PRAGMA cache_size = -131072"));
                // The rows go in without the indexes, which are then built
                // once, in order, by the schema's own upgrade.
                Transacao t(banco, Transacao::Escrita);
                // A whole shop loaded at once: no save of a document.
                CargaInteira carga(banco);
                for (const Indice& ix : Indices())
                    banco.ExecutaProprio(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Banco::Nome(ix.Nome())));
                RemoveEstruturasBusca(banco);
                // The Gerador is a temporary and ends with this statement; its prepared inserts,
                // local to its methods, are finalized before the transaction is confirmed.
                Gerador(banco, opcoes).Gera();
                t.Confirma();
                // Comes after the rows are in and confirmed, since this is the step that puts back
                // the indexes dropped above.
                AtualizaBanco(banco);
                // SQLite answers with the single word "ok" when it finds nothing wrong. The rows
                // are already confirmed at this point, so a bad result is dealt with by deleting
                // the file.
                if (banco.Valor(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
                    problema = QStringLiteral("O banco gerado não passou na verificação de integridade.");
            } catch (const ErroBanco& e) {
                problema = e.Texto();
            } catch (const std::exception& e) {
                // Receives the logic_error that Insercao raises for an unknown table or column,
                // along with other standard exceptions.
                problema = QString::fromUtf8(e.what());
            }
        }
    }
    if (!problema.isEmpty()) {
        QFile::remove(caminho);
        // A rollback journal left behind would be taken by SQLite as belonging to the next
        // database created under the same name, so it has to go with the file.
        QFile::remove(caminho + QStringLiteral("-journal"));
        return falha(problema);
    }
    return true;
}

} // namespace tools
