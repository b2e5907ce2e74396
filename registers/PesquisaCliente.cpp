/*
 * Lets the user find a customer and hands the choice to whoever asked for it. Opening stores the
 * receiver and its two functions in the window, a search fills the grid model, and a choice reads
 * code and name from the grid and branches on the stored receiver. Closing clears that state, so
 * whatever is still needed after the window is unloaded has to be copied to local variables first.
 */
#include "registers/PesquisaCliente.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "registers/Cliente.h"
#include "shell/Acoes.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "registers/EspacoNomes.h"

namespace registers {

PesquisaCliente::PesquisaCliente(Sessao& sessao) : JanelaPesquisa(sessao)
{
    setObjectName(QStringLiteral("PesquisaCliente"));
    buscaSemConexao_ = true; // a failed connection does not stop the search
    escolheAoDigitar_ = true;
    setWindowTitle(QStringLiteral("Pesquisa de cliente"));
    resize(Twips(10000), TwipsAltura(7480));

    // The key options come from the same table that Pesquisa and MostraBusca index, so an option's
    // number is also its search key.
    CriaFrame(PesquisaClienteDados::Chaves());
    Botao = new QPushButton(QStringLiteral("&Novo cliente"), this);
    Botao->setObjectName(QStringLiteral("Botao"));
    Botao->setToolTip(QStringLiteral("cdastrar novo cliente."));
    Botao->setMinimumSize(Twips(2295), TwipsAltura(495));
    connect(Botao, &QPushButton::clicked, this, &PesquisaCliente::NovoCliente);
    CriaGrade();

    auto* topo = new QHBoxLayout;
    topo->addWidget(Frame1, 1);
    topo->addWidget(Botao, 0, Qt::AlignTop);
    auto* geral = new QVBoxLayout(this);
    geral->addLayout(topo);
    geral->addWidget(Grade, 1);
}

// All three parts of the request are overwritten, even with empty ones, so a picker that is
// already open cannot send a choice to its former receiver.
PesquisaCliente* PesquisaCliente::Abre(Sessao& sessao, const PedidoPesquisaCliente& pedido)
{
    PesquisaCliente* p = Janela<PesquisaCliente>(sessao);
    p->destino_ = pedido.destino;
    p->entrega_ = pedido.entrega;
    p->novoCliente_ = pedido.novoCliente;
    Janelas::Mostra(p);
    // Keys run from 0 to 5, and any other number keeps the current one. The handler is called by
    // hand because setChecked does not emit the clicked signal.
    if (pedido.chave >= 0 && pedido.chave < 6) {
        p->Option1[pedido.chave]->setChecked(true);
        p->Option1_Click(pedido.chave);
    }
    // A present but empty name clears the box; only a missing one leaves its text alone.
    if (pedido.nome)
        p->Text1[PesquisaClienteDados::Nome]->setText(*pedido.nome);
    return p;
}

// An ErroBanco from the search passes through to the caller, with the model still holding its
// former result.
int PesquisaCliente::Pesquisa(Banco& banco, int chave, const QString& texto)
{
    return PesquisaClienteDados::Busca(*Modelo, banco, chave, texto);
}

// Headings and widths must be set for the key that was searched, as the number columns change
// places with it: for Celular the mobile number stands in column 2 and Telefone in column 3, while
// for Tel it is the other way round. The total can be one past the counting limit, which is why
// TextoTotal words it.
void PesquisaCliente::MostraBusca(int chave, int total)
{
    MostraColunas(PesquisaClienteDados::Chaves().at(chave).colunas, PesquisaClienteDados::Larguras(chave));
    MostraResultado(QStringLiteral("Busca Cliente - %1 clientes encontrados").arg(ModeloPaginado::TextoTotal(total)),
                    total, 0);
}

void PesquisaCliente::NovoCliente()
{
    // Checked before any window opens or closes, so without the right the picker stays as it is.
    if (!TemDireito(sessao_, Direito::ClienteAl))
        return;
    // The typed texts go into the new customer (the code box's does not).
    const TextosNovoCliente textos{Text1[PesquisaClienteDados::Nome]->text(), Text1[PesquisaClienteDados::Tel]->text(),
                                   Text1[PesquisaClienteDados::TelFax]->text(),
                                   Text1[PesquisaClienteDados::Celular]->text(),
                                   Text1[PesquisaClienteDados::CpfCnpj]->text()};
    // A Programa request that brought no function for new customers goes on to the customer
    // register below.
    if (destino_ == DestinoCliente::Programa && novoCliente_) {
        // Unloading the picker runs closeEvent, which empties novoCliente_. The local copy, like
        // the texts gathered above, outlives that, and the call can still be made.
        const auto abre = novoCliente_;
        Descarrega<PesquisaCliente>();
        abre(textos);
        return;
    }
    Cliente* cliente = Janela<Cliente>(sessao_);
    Janelas::Mostra(cliente);
    // Asked again while an entry is under way, "&Incluir" reads "&Cancelar".
    if (cliente->Editando())
        cliente->Cancelar();
    else
        cliente->Incluir();
    cliente->EscreveCaixa(Cliente::Caixas::Nome, textos.nome);
    cliente->EscreveCaixa(Cliente::Caixas::Telefone, textos.telefone);
    cliente->EscreveCaixa(Cliente::Caixas::TelFax, textos.telFax);
    cliente->EscreveCaixa(Cliente::Caixas::Celular, textos.celular);
    cliente->EscreveCaixa(Cliente::Caixas::CpfCnpj, textos.cpfCnpj);
    Descarrega<PesquisaCliente>();
}

// Columns 0 and 1 hold code and name whatever the key, because the keys only rearrange columns 2
// to 5. Without a chosen row nothing is sent.
void PesquisaCliente::RetornaClienteEscolhido()
{
    const std::optional<int> escolhida = LinhaEscolhida();
    if (!escolhida)
        return;
    const int linha = *escolhida;
    const QString codigo = Modelo->Texto(linha, 0);
    const QString nome = Modelo->Texto(linha, 1);
    switch (destino_) {
    // The state after closing, and the default of a request that names no receiver: the choice is
    // ignored.
    case DestinoCliente::Nenhum:
        return;
    case DestinoCliente::Cadastro: {
        Cliente* cliente = Janela<Cliente>(sessao_);
        cliente->MostraCliente(codigo, nome);
        Janelas::Mostra(cliente);
        cliente->setFocus();
        return;
    }
    case DestinoCliente::OrdemServico: {
        // Two independent settings act here: OSAbrePesquisa decides whether the receiver may start
        // a new order, OSAbreCompleta which window receives the customer. With only the second one
        // set, the complete card gets the customer and no new order is started.
        Entregas::ClienteEscolhido e{codigo, nome,
                                     sessao_.empresa.OSAbrePesquisa
                                         ? Entregas::ClienteEscolhido::NovaOs::SeNenhumaEmCurso
                                         : Entregas::ClienteEscolhido::NovaOs::Nao};
        Acoes::Envia(sessao_.empresa.OSAbreCompleta ? Acoes::ClienteParaOsCompleta
                                                                        : Acoes::ClienteParaOsEntrada,
                     e);
        return;
    }
    case DestinoCliente::Cheque:
        // The register takes the customer and the focus; the search is done.
        Acoes::Envia(Acoes::ClienteParaCheque, Entregas::ClienteEscolhido{codigo, nome, {}});
        // The one choice that closes the picker; the message has already been sent by then, and no
        // member is used afterwards.
        Descarrega<PesquisaCliente>();
        return;
    case DestinoCliente::Programa:
        // Calling an empty std::function throws, so a request without a receiver function has to
        // be skipped here.
        if (entrega_)
            entrega_(codigo, nome);
        return;
    }
}

// Emptying the two functions also releases whatever they captured from the window that asked. The
// search connection is closed with the window.
void PesquisaCliente::closeEvent(QCloseEvent* evento)
{
    destino_ = DestinoCliente::Nenhum;
    entrega_ = {};
    novoCliente_ = {};
    conexao_.Disconecta();
    evento->accept();
}

} // namespace registers
