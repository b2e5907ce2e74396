/*
 * Builds the supplier register on the JanelaCadastro skeleton: seventeen captioned boxes, three
 * buttons and a label for the code. One table, DadosCaixas, drives both the widgets and the fields
 * declared to the skeleton, with the box index as the link between table, Text1 and Label1. The
 * constructor builds the window first and then loads the records. Afterwards the code here handles
 * showing a supplier by code, checking the tax number when its box loses the focus, and reporting
 * a failed deletion.
 */
#include "registers/Fornecedor.h"
#include "shell/JanelaMdi.h"

#include "platform/Servicos.h"
#include "registers/ConfereCpfCnpj.h"
#include "nucleo/Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

struct Caixa {
    const char* coluna;
    const char* legenda;
    const char* dica;
    // Chooses the widget: true makes a QPlainTextEdit, false a QLineEdit.
    bool variasLinhas;
    // Passed on when the field is declared; the tax number's 0 is followed by a real limit once
    // Text1_LostFocus has recognised a CPF or CNPJ.
    int limite;
    // Also selects the mask: the tax number gets the CPF/CNPJ one, the other boxes with this flag
    // the phone one.
    bool digitos;
};

// Text1 (0..16), by index.
const Caixa DadosCaixas[17] = {
    {"NomeEmpresa", "Empresa/Fabricante", "Nome da empresa", false, 90, false},
    {"NomeVendedor", "Nome vendedores", "Nome do vendedor ou contato", true, 0, false},
    {"Endereco", "Endereço/Cidade/Estado", "Endereço,local,rua,etc...", true, 0, false},
    {"CnpjCpf", "CNPJ/CPF", "Cnpj ou Cpf da empresa ou fornecedor", false, 0, true},
    {"IE", "I.E", "Inscrição estadual", false, 0, false},
    {"Celular", "Celular", "Celular do contato,vendedor", false, 0, true},
    {"TelFax", "Tel / Fax", "Numero do telefone ou fax da empresa", false, 0, true},
    {"Site", "Site", "Site da empresa", false, 90, false},
    {"EmailSac", "E-mail SAC", "email de serviço ao consumidor", false, 50, false},
    {"TelSAC", "Tel / SAC", "Telefone do serviço ao consumidor", false, 0, true},
    {"EmailSuporte", "E-mail suporte", "Email do suporte técnico", false, 50, false},
    {"TelSuporte", "Tel / suporte", "Telefone do suporte técnico", false, 0, true},
    {"EmailVendas", "E-mail vendas", "Email do departamento de vendas", false, 50, false},
    {"TelVendas", "Tel / vendas", "Telefone do departamento de vendas", false, 0, true},
    {"Produto", "Produtos", "Descrição dos produtos fornecido pela empresa", true, 0, false},
    {"Observacao", "Observação", "Observação", true, 0, false},
    {"NomeRevendedor", "Fornecedor/Revendedor", "Site da empresa", false, 90, false},
};

// The order in which the save writes the columns.
const int OrdemGravacao[17] = {0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};


} // namespace

Fornecedor::Fornecedor(Sessao& sessao)
    : JanelaCadastro(sessao, 
          Config{
              QStringLiteral("Fornecedor"),
              Direito::FornecedorAl,
              QStringLiteral("Cadastro de fornecedor    "),
              Botoes::Sair,
              {},
              {Caixas::Revendedor}, // stays enabled in the empty state
              true,
          },
          DescricaoFornecedor())
{
    setObjectName(QStringLiteral("Fornecedor"));
    MontaJanela();
    // Has to come after MontaJanela, which creates the boxes and declares the fields that the
    // records are shown in.
    Carrega();
}

void Fornecedor::MontaJanela()
{
    resize(Twips(6630), TwipsAltura(8880));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral("Código do fornecedor"));
    for (int i = 0; i < 17; ++i) {
        const Caixa& c = DadosCaixas[i];
        QWidget* caixa;
        if (c.variasLinhas)
            caixa = new QPlainTextEdit(this);
        else
            caixa = new QLineEdit(this);
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        caixa->setToolTip(QString::fromUtf8(c.dica));
        // Appended in index order, so Text1[i], Label1[i] and DadosCaixas[i] belong together; the
        // layout, the fields and CampoSaiu rely on that.
        Text1 << caixa;
        auto* l = new QLabel(QString::fromUtf8(c.legenda), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << l;
    }
    CriaBotao(Botoes::IncluiCancela, QStringLiteral("&Incluir"), QStringLiteral("Inclui novo cadastro"));
    CriaBotao(Botoes::ExcluiSalva, QStringLiteral("&Excluir"), QStringLiteral("Exclui cadastro do banco de dados."));
    CriaBotao(Botoes::Sair, QStringLiteral("Sa&ir"));

    auto* grade = new QGridLayout(this);
    grade->setVerticalSpacing(2);
    int linha = 0;
    // Puts a caption on the current row and its box on the row below. It reads linha by reference
    // but does not advance it, so several boxes can share a band; the caller adds 2 when the band
    // is complete.
    auto poe = [&](int i, int coluna, int largura) {
        grade->addWidget(Label1[i], linha, coluna, 1, largura);
        grade->addWidget(Text1[i], linha + 1, coluna, 1, largura);
    };
    // The code label takes row 0 alone, in the last of four columns, so the first caption lands on
    // row 1.
    grade->addWidget(Label2, linha++, 3, Qt::AlignRight);
    poe(0, 0, 4);
    linha += 2;
    // The reseller has the last index but is placed directly under the company name.
    poe(16, 0, 4);
    linha += 2;
    poe(1, 0, 4);
    linha += 2;
    poe(2, 0, 4);
    linha += 2;
    // Boxes 3 to 6 share one band, one column each: box 3 goes to column 0, box 6 to column 3.
    for (int i = 3; i <= 6; ++i)
        poe(i, i - 3, 1);
    linha += 2;
    poe(7, 0, 4);
    linha += 2;
    // Each pass lays out an e-mail and its phone: 8 with 9, 10 with 11, 12 with 13. The e-mail
    // spans three columns, the phone one.
    for (int i = 8; i <= 12; i += 2) {
        poe(i, 0, 3);
        poe(i + 1, 3, 1);
        linha += 2;
    }
    poe(14, 0, 2);
    poe(15, 2, 2);
    linha += 2;
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : Botao)
        botoes->addWidget(b);
    botoes->addStretch();
    grade->addLayout(botoes, linha, 0, 1, 4);

    // Tab order: boxes 0 to 15, the buttons, then the reseller box.
    QList<QWidget*> ordem;
    for (int i = 0; i <= 15; ++i)
        ordem << Text1[i];
    ordem << Botao[Botoes::IncluiCancela] << Botao[Botoes::ExcluiSalva] << Botao[Botoes::Sair] << Text1[Caixas::Revendedor];
    // setTabOrder links just two widgets, so the chain is made pair by pair, starting from the
    // second entry.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Fields are declared in saving order, not index order: the reseller, box 16, comes second,
    // right after the company name.
    for (int i : OrdemGravacao) {
        const Caixa& c = DadosCaixas[i];
        Mascara m = Mascara::Nenhuma;
        if (c.digitos)
            m = i == Caixas::CnpjCpf ? Mascara::CpfCnpj : Mascara::Telefone;
        AdicionaCampo({QString::fromLatin1(c.coluna), Text1[i], m, c.digitos, c.limite});
    }
    DefineRotuloCodigo(Label2);
}

// The company name separates suppliers that share a code.
bool Fornecedor::MostraFornecedor(const QString& codigo, const QString& nome)
{
    return MostraPorCodigo(codigo, QStringLiteral("NomeEmpresa"), nome);
}

void Fornecedor::CampoSaiu(QWidget* controle)
{
    // indexOf gives -1 for a control that is not one of the boxes, such as a button, and nothing
    // is checked then.
    const int i = int(Text1.indexOf(controle));
    if (i >= 0)
        Text1_LostFocus(i);
}

void Fornecedor::Text1_LostFocus(int Index)
{
    if (Index != Caixas::CnpjCpf)
        return;
    QWidget* caixa = Text1[Caixas::CnpjCpf];
    // With false the supplier's rule applies: a valid number stays exactly as typed, so the box is
    // rewritten only after a refusal. An empty box passes without a message, so the user can leave
    // it after a refused number was cleared.
    const ResultadoCpfCnpj r = ConfereCpfCnpj(Texto(caixa), false);
    // 0 means the number of characters decided nothing, and the box keeps the limit it had.
    if (r.limite > 0)
        DefineLimite(caixa, r.limite);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem, Icone::Nenhum, platform::Botoes::Ok);
    if (r.devolveFoco) {
        PoeTexto(caixa, r.texto);
        // Clearing the box is done by code, so it is marked as edited explicitly.
        MarcaEditado(caixa);
        caixa->setFocus();
    }
}

void Fornecedor::FalhaExclusao(const ErroBanco& erro)
{
    // The error text is inserted last, so a "%1" or "%2" inside it is not taken for a place
    // marker.
    Mensagem(QStringLiteral("Sem registro%1\n%2").arg(erro.Numero()).arg(erro.Texto()), Icone::Critico, platform::Botoes::Ok,
             QStringLiteral("Erro ao excluir o formulario"));
}

} // namespace registers
