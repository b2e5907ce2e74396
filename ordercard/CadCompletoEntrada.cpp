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
void NaoTemItem() { Mensagem(S("Não tem item"), Icone::Informacao, Botoes::Ok, S("Proibido")); }
void AdicionadoLista() { Gravado::Exibe(S("Adicionado lista")); }

// The catalogue line double-clicked; nullptr (with the message) when the
// list is empty.
QTreeWidgetItem* LinhaEscolhida(QTreeWidget* lista)
{
    QTreeWidgetItem* item = lista->currentItem();
    if (lista->topLevelItemCount() == 0 || !item) {
        NaoTemItem();
        return nullptr;
    }
    return item;
}
} // namespace

void CadCompleto::Txt_LostFocus(int Index)
{
    if (Index == 0) {
        VerificaNumeroOs();
        return;
    }
    if (Index != 1)
        return;
    auto* caixa = qobject_cast<QLineEdit*>(Txt[1]);
    if (!caixa || caixa->text().isEmpty())
        return;
    const CatalogosEntrada::EntradaCpfCnpj r = CatalogosEntrada::ConfereCpfCnpjCaixa(caixa->text());
    if (r.limite)
        caixa->setMaxLength(r.limite);
    PoeTexto(1, r.texto);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem);
    if (r.devolveFoco)
        caixa->setFocus();
    if (r.busca)
        BuscaClienteCpf();
}

void CadCompleto::BuscaClienteCpf()
{
    std::optional<CatalogosEntrada::ClienteOs> c;
    try {
        c = CatalogosEntrada::ClientePorCpfCnpj(conexao_.banco(), SoDigitos(Texto(1)));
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
    PoeTexto(29, c->codigo);
    PoeTexto(2, c->nome);
    PoeTexto(3, c->endereco);
    PoeTexto(4, c->numero);
    PoeTexto(5, c->bairro);
    PoeTexto(6, c->cidade);
    PoeTexto(7, c->telefone);
    PoeTexto(8, c->celular);
    if (c->bloqueado)
        Mensagem(S("Cliente bloqueado,verifique o seu cadastro para saber o motivo."), Icone::Informacao);
    PoeTexto(1, SoDigitos(c->cpfCnpj));
    Ctxt[0]->setFocus();
}

void CadCompleto::VerificaNumeroOs()
{
    QString existe;
    try {
        existe = OrdemServicoDados::NumeroExistente(conexao_.banco(), Texto(0));
    } catch (const ErroBanco&) {
        return;
    }
    if (!existe.isEmpty())
        Mensagem(existe, Icone::Critico, Botoes::Ok, S("Este numero já existe"));
}

void CadCompleto::AtalhoDefeito()
{
    QList<QString> codigos;
    for (int i = 0; i < Ctxt[2]->count(); ++i)
        codigos << Ctxt[2]->itemData(i).toString();
    if (const auto i = EntradaCartao::DefeitoPeloCodigo(Texto(18), codigos))
        Ctxt[2]->setCurrentIndex(*i);
}

void CadCompleto::LPeca_DblClick()
{
    Frame[4]->hide();
    QTreeWidgetItem* item = LinhaEscolhida(LPeca);
    if (!item)
        return;
    const int i = LPeca->indexOfTopLevelItem(item);
    if (i < 0 || i >= pecas_.size())
        return;
    linhaPeca_ = i;
    PecaManual = false;
    const LinhaPecaOs& l = pecas_[i];
    // Description and price change only on a line typed by hand and not
    // yet stored (no code).
    const bool digitadaNova = l.codigo.isEmpty();
    Txt[31]->setEnabled(digitadaNova);
    Txt[34]->setEnabled(digitadaNova);
    PoeTexto(31, l.descricao);
    PoeTexto(32, l.quantidade);
    PoeTexto(33, l.desconto);
    PoeTexto(34, l.venda);
    Frame[7]->show();
}

void CadCompleto::LServ_DblClick()
{
    QTreeWidgetItem* item = LinhaEscolhida(LServ);
    if (!item || !HabilitaAlteracao())
        return;
    const QString codigo = item->text(1);
    const bool listado = std::any_of(servicos_.cbegin(), servicos_.cend(),
                                     [&](const LinhaServicoOs& l) { return l.codigo == codigo; });
    if (!listado)
        servicos_.append({codigo, item->text(2), item->text(3), QString(), QString(), item->text(4)});
    CalculaTotais();
    AdicionadoLista();
}

void CadCompleto::LCad_DblClick()
{
    QTreeWidgetItem* item = LinhaEscolhida(LCad);
    if (!item || !HabilitaAlteracao())
        return;
    const QString codigo = item->text(0);
    if (std::none_of(defeitos_.cbegin(), defeitos_.cend(), [&](const LinhaDefeitoOs& l) { return l.codigo == codigo; }))
        defeitos_.append({codigo, item->text(1)});
    CalculaTotais();
    AdicionadoLista();
}

void CadCompleto::Ctxt_LostFocus(int Index)
{
    // A failure leaves the combo and the lists as they were.
    try {
        Banco& banco = conexao_.banco();
        if (Index == 0) {
            QString tipo = Ctxt[0]->currentText();
            if (tipo.contains(QLatin1Char('\''))) {
                tipo.replace(QLatin1Char('\''), QLatin1Char('"'));
                Ctxt[0]->setEditText(tipo);
            }
            CatalogosEntrada::AdicionaTipo(banco, tipo);
        } else if (Index == 1) {
            CatalogosEntrada::AdicionaMarca(banco, Ctxt[1]->currentText());
        } else if (Index == 2) {
            const QString texto = Ctxt[2]->currentText();
            if (texto.trimmed().isEmpty())
                return;
            const auto d = CatalogosEntrada::ConfirmaDefeito(banco, texto);
            if (!d)
                return;
            const QString codigo = QString::number(d->codigo);
            if (!HabilitaAlteracao())
                return;
            if (std::none_of(defeitos_.cbegin(), defeitos_.cend(),
                             [&](const LinhaDefeitoOs& l) { return l.codigo == codigo; }))
                defeitos_.append({codigo, d->defeito});
            if (d->novo)
                CarregaDefeitos();
            CalculaTotais();
            AdicionadoLista();
        }
    } catch (const ErroBanco&) {
    }
}

void CadCompleto::TxtTipo_Change()
{
    bool ok = false;
    const qint64 codigo = TxtTipo[0]->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    try {
        const auto v = CatalogosEntrada::ValorDoTipo(conexao_.banco(), codigo);
        Text1->setText(v ? v->valor : QString());
        if (v)
            Option1->setChecked(v->porcentagem);
    } catch (const ErroBanco&) {
        // the boxes keep what they had
    }
}

} // namespace ordercard
