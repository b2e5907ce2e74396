// Field entry of the complete card: what leaving a box does (the CPF/CNPJ
// check and lookup, the order-number warning). The rules themselves are the
// intake's (orders/CatalogosEntrada, OrdemServicoDados): exact keys, bound
// values; a lookup that fails leaves the boxes as they were.

#include "ordercard/CadCompleto.h"

#include "janelas/Mensagens.h"
#include "ordercard/EntradaCartao.h"
#include "orders/CatalogosEntrada.h"
#include "orders/OrdemServicoDados.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
void NaoTemItem() { Mensagem(S("Não tem item"), Icone::Informacao, platform::Botoes::Ok, S("Proibido")); }
void AdicionadoLista(Sessao& sessao) { Gravado::Exibe(sessao, S("Adicionado lista")); }

// The catalogue line double-clicked; nullptr (with the message) when the
// list is empty.
QTreeWidgetItem* LinhaEscolhida(QTreeWidget* lista)
{
    // A filled list with no current line gets the same message as an empty one, so callers only
    // test for nullptr and add no message of their own.
    QTreeWidgetItem* item = lista->currentItem();
    if (lista->topLevelItemCount() == 0 || !item) {
        NaoTemItem();
        return nullptr;
    }
    return item;
}
} // namespace

// Two kinds of box react here: the order number is only checked for a warning, while the CPF/CNPJ
// is checked, rewritten and, when the check asks for it, looked up. Leaving another box does
// nothing.
void CadCompleto::Txt_LostFocus(int Index)
{
    if (Index == Caixas::NumeroOs) {
        VerificaNumeroOs();
        return;
    }
    if (Index != 1)
        return;
    auto* caixa = qobject_cast<QLineEdit*>(Txt[Caixas::CpfCnpj]);
    if (!caixa || caixa->text().isEmpty())
        return;
    const CatalogosEntrada::EntradaCpfCnpj r = CatalogosEntrada::ConfereCpfCnpjCaixa(caixa->text());
    // The limit has to change before the text goes in, because a QLineEdit cuts what exceeds its
    // maximum length: a box still limited to 14 would keep only 14 of 18 characters. A limit of 0
    // leaves the current one in force.
    if (r.limite)
        caixa->setMaxLength(r.limite);
    PoeTexto(Caixas::CpfCnpj, r.texto);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem);
    if (r.devolveFoco)
        caixa->setFocus();
    // Comes last because the lookup reads its key from the box again, so it must find the
    // rewritten text there.
    if (r.busca)
        BuscaClienteCpf();
}

// Has three outcomes for ClienteNovo: a failed query keeps its value, no match sets 1 and a match
// sets 0. GravaOs later passes that flag to the save as clienteNovo.
void CadCompleto::BuscaClienteCpf()
{
    std::optional<CatalogosEntrada::ClienteOs> c;
    try {
        c = CatalogosEntrada::ClientePorCpfCnpj(conexao_.banco(), SoDigitos(Texto(Caixas::CpfCnpj)));
    } catch (const ErroBanco&) {
        return; // the boxes stay as typed; nothing is marked new
    }
    if (!c) {
        ClienteNovo = 1;
        return;
    }
    // A customer found is the order's customer: the save must not register
    // it again.
    ClienteNovo = 0;
    PoeTexto(Caixas::CodigoCliente, c->codigo);
    PoeTexto(Caixas::NomeCliente, c->nome);
    PoeTexto(Caixas::Endereco, c->endereco);
    PoeTexto(Caixas::NumeroCasa, c->numero);
    PoeTexto(Caixas::Bairro, c->bairro);
    PoeTexto(Caixas::Cidade, c->cidade);
    PoeTexto(Caixas::Telefone, c->telefone);
    PoeTexto(Caixas::Celular, c->celular);
    // A blocked customer is only announced: the boxes are already filled and the entry goes on to
    // the device type.
    if (c->bloqueado)
        Mensagem(S("Cliente bloqueado,verifique o seu cadastro para saber o motivo."), Icone::Informacao);
    PoeTexto(Caixas::CpfCnpj, SoDigitos(c->cpfCnpj));
    Ctxt[Combos::Tipo]->setFocus();
}

// NumeroExistente answers with the text to show, empty when there is nothing to report. This only
// warns: the number stays in the box and the focus is not moved.
void CadCompleto::VerificaNumeroOs()
{
    QString existe;
    try {
        existe = OrdemServicoDados::NumeroExistente(conexao_.banco(), Texto(Caixas::NumeroOs));
    } catch (const ErroBanco&) {
        return;
    }
    if (!existe.isEmpty())
        Mensagem(existe, Icone::Critico, platform::Botoes::Ok, S("Este numero já existe"));
}

// Selects in the defect combo the entry whose code was typed. The codes are collected in combo
// order, so the position found in that list is also the combo's index; without a match the
// selection stays.
void CadCompleto::AtalhoDefeito()
{
    QList<QString> codigos;
    for (int i = 0; i < Ctxt[Combos::Defeito]->count(); ++i)
        codigos << Ctxt[Combos::Defeito]->itemData(i).toString();
    if (const auto i = EntradaCartao::DefeitoPeloCodigo(Texto(Caixas::CodigoDefeito), codigos))
        Ctxt[Combos::Defeito]->setCurrentIndex(*i);
}

void CadCompleto::LPeca_DblClick()
{
    Frame[Quadros::EdicaoServico]->hide();
    QTreeWidgetItem* item = LinhaEscolhida(LPeca);
    if (!item)
        return;
    // The row in the list doubles as the index into pecas_, so both must keep the same order. The
    // range check stops a row that has no entry there, including the -1 Qt gives for an item that
    // is not top level.
    const int i = LPeca->indexOfTopLevelItem(item);
    if (i < 0 || i >= pecas_.size())
        return;
    linhaPeca_ = i;
    PecaManual = false;
    const LinhaPecaOs& l = pecas_[i];
    // Description and price change only on a line typed by hand and not
    // yet stored (no code).
    const bool digitadaNova = l.codigo.isEmpty();
    Txt[Caixas::DescricaoPeca]->setEnabled(digitadaNova);
    Txt[Caixas::ValorPeca]->setEnabled(digitadaNova);
    PoeTexto(Caixas::DescricaoPeca, l.descricao);
    PoeTexto(Caixas::QuantidadePeca, l.quantidade);
    PoeTexto(Caixas::DescontoPeca, FormataDinheiro(l.desconto));
    PoeTexto(Caixas::ValorPeca, FormataDinheiro(l.venda));
    Frame[Quadros::EntradaPeca]->show();
}

// Puts the chosen catalogue service on the order, once per code. Column 1 of the line holds the
// code compared with the order's services, while column 0 holds the id that finds the catalogue
// entry.
void CadCompleto::LServ_DblClick()
{
    QTreeWidgetItem* item = LinhaEscolhida(LServ);
    if (!item || !HabilitaAlteracao())
        return;
    const QString codigo = item->text(1);
    const bool listado = std::any_of(servicos_.cbegin(), servicos_.cend(),
                                     [&](const LinhaServicoOs& l) { return l.codigo == codigo; });
    if (!listado) {
        // The catalogue's row of that line (its id in the first column).
        const auto s = std::find_if(catalogoServicos_.cbegin(), catalogoServicos_.cend(), [&](const ItemCatalogo& c) {
            return QString::number(c.linha) == item->text(0);
        });
        // The entry is copied from the catalogue, not from the line's displayed texts; an id that
        // is not found there appends nothing.
        if (s != catalogoServicos_.cend())
            servicos_.append({s->codigo, s->texto, s->valor, Centavos(), Centavos(), s->minimo});
    }
    // The totals must follow a change of the lines, since GravaOs reads the amounts from the boxes
    // and does not calculate them again.
    CalculaTotais();
    AdicionadoLista(sessao_);
}

// Here column 0 is the defect's code and column 1 its text, unlike the service list. Both are
// taken straight from the line, and a code already on the order is not repeated.
void CadCompleto::LCad_DblClick()
{
    QTreeWidgetItem* item = LinhaEscolhida(LCad);
    if (!item || !HabilitaAlteracao())
        return;
    const QString codigo = item->text(0);
    if (std::none_of(defeitos_.cbegin(), defeitos_.cend(), [&](const LinhaDefeitoOs& l) { return l.codigo == codigo; }))
        defeitos_.append({codigo, item->text(1)});
    CalculaTotais();
    AdicionadoLista(sessao_);
}

// Leaving the type or brand combo only offers its text to the catalogue; leaving the defect combo
// also puts the defect on the order.
void CadCompleto::Ctxt_LostFocus(int Index)
{
    // A failure leaves the combo and the lists as they were.
    try {
        Banco& banco = conexao_.banco();
        if (Index == Combos::Tipo) {
            QString tipo = Ctxt[Combos::Tipo]->currentText();
            // An apostrophe becomes a double quote, so TV 20' turns into TV 20". The combo is
            // rewritten too, because the save reads the type from it and should get the same text
            // that goes to the catalogue.
            if (tipo.contains(QLatin1Char('\''))) {
                tipo.replace(QLatin1Char('\''), QLatin1Char('"'));
                Ctxt[Combos::Tipo]->setEditText(tipo);
            }
            CatalogosEntrada::AdicionaTipo(banco, tipo);
        } else if (Index == Combos::Marca) {
            CatalogosEntrada::AdicionaMarca(banco, Ctxt[Combos::Marca]->currentText());
        } else if (Index == Combos::Defeito) {
            const QString texto = Ctxt[Combos::Defeito]->currentText();
            if (texto.trimmed().isEmpty())
                return;
            const auto d = CatalogosEntrada::ConfirmaDefeito(banco, texto);
            if (!d)
                return;
            // The order's defects carry their code as text, so the number is converted once for
            // both the duplicate check and the new line.
            const QString codigo = QString::number(d->codigo);
            if (!HabilitaAlteracao())
                return;
            if (std::none_of(defeitos_.cbegin(), defeitos_.cend(),
                             [&](const LinhaDefeitoOs& l) { return l.codigo == codigo; }))
                defeitos_.append({codigo, d->defeito});
            if (d->novo)
                CarregaDefeitos();
            CalculaTotais();
            AdicionadoLista(sessao_);
        }
    } catch (const ErroBanco&) {
    }
}

// Brings the value and the percentage choice of the type whose code is typed. An empty or
// non-numeric text, common while typing, returns early and leaves both as they were.
void CadCompleto::TxtTipo_Change()
{
    bool ok = false;
    const qint64 codigo = TxtTipo[CaixasTipo::CodigoTipo]->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    try {
        const auto v = CatalogosEntrada::ValorDoTipo(conexao_.banco(), codigo);
        // A code with no value found empties Text1 but keeps the state of Option1. The save reads
        // both, as valorPorcentagem and tipoPorcentagem.
        Text1->setText(v ? v->valor : QString());
        if (v)
            Option1->setChecked(v->porcentagem);
    } catch (const ErroBanco&) {
        // the boxes keep what they had
    }
}

} // namespace ordercard
