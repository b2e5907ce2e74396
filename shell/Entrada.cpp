/*
 * Checks a login made from a user list and a password field, and answers its outcomes.
 * ConfereLogin hands the chosen code and the typed password to the caller's check, then acts on
 * the result or on the database error thrown. It relies on PreencheUsuarios having put each user's
 * code in the item's UserRole. The count of wrong passwords belongs to the caller and is not reset
 * here.
 */
#include "shell/Entrada.h"
#include "shell/Avisos.h"
#include "shell/BarraStatus.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QLineEdit>
#include <QListWidget>
#include "shell/EspacoNomes.h"

namespace shell {

void SenhaErrada(const Sessao& sessao, short& contador, QLineEdit* senha)
{
    ++contador;
    // Counts 1 to 3 show the text for that number and go on to the password field; count 4 shows
    // the notice with an empty text, ends the program and returns before the field is touched.
    if (contador >= 1 && contador <= 3) {
        Invalida::Exibe(sessao, TextoTentativa(contador));
    } else if (contador == 4) {
        Invalida::Exibe(sessao, QString());
        Sistema().Encerra();
        return;
    }
    if (senha) {
        senha->setFocus();
        senha->selectAll();
    }
}

void ReconfiguraBanco()
{
    Mensagem(QStringLiteral(
        "O Banco de dados vai ser reconfigurado,o programa vai ser fechado,reinicie após 20 segundos"));
    Sistema().IniciaPrograma(QStringLiteral("Tabulon"), true);
    Sistema().Encerra();
}

void ErroLogin(const QString& descricao, int numero)
{
    Mensagem(QStringLiteral("Sem registro") + QString::number(numero) + QStringLiteral("\n") + descricao,
             Icone::Critico, Botoes::Ok, QStringLiteral("Erro ao excluir o formulario"));
}

void LegendaUsuarioBarra(Sessao& sessao, const QString& texto)
{
    BarraStatus* barra = Janela<BarraStatus>(sessao);
    barra->Mostra();
    barra->Botao[BarraStatus::Botoes::Usuario]->setText(texto);
}

bool ConfereLogin(Sessao& sessao, QListWidget* lista, QLineEdit* senha, short& tentativas, Banco* banco, const EntraLogin& entra,
                  const std::function<void()>& descarrega, const std::function<void()>& aoErrar)
{
    QListWidgetItem* item = lista->currentItem();
    // The current row may be unselected; the code is then empty, just as with no current row.
    const QString codigo = item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
    ResultadoLogin resultado;
    try {
        // A null connection takes the path of a failed check: thrown here, caught below and shown
        // by ErroLogin.
        if (!banco)
            throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
        resultado = entra(*banco, codigo, senha->text());
    } catch (const ErroBanco& e) {
        ErroLogin(e.Texto(), e.Numero());
        return false;
    }
    switch (resultado) {
    case ResultadoLogin::BancoAntigo:
        // This unloads the window, so lista and senha must not be used after it.
        descarrega();
        ReconfiguraBanco();
        return false;
    case ResultadoLogin::SemUsuario:
        if (Mensagem(QStringLiteral("Selecione um usuário"), Icone::Critico, Botoes::OkCancelar,
                     QStringLiteral("Usuário"))
            == Resposta::Cancelar) {
            Sistema().Encerra();
            return false;
        }
        if (lista->count() > 0) {
            lista->setCurrentRow(0);
            // The next check reads the current row and also requires it to be selected, so both
            // are set.
            lista->item(0)->setSelected(true);
            senha->setFocus();
        }
        return false;
    case ResultadoLogin::SenhaErrada:
        if (aoErrar)
            aoErrar();
        SenhaErrada(sessao, tentativas, senha);
        return false;
    case ResultadoLogin::Entrou:
        break;
    }
    return true;
}

int PreencheUsuarios(QListWidget* lista, Banco& banco)
{
    // All users are read before the first item is made, so a failed read leaves the widget as it
    // was.
    const auto usuarios = Usuarios(banco).Lista();
    for (const LinhaUsuario& u : usuarios) {
        auto* item = new QListWidgetItem(u.nome, lista);
        item->setData(Qt::UserRole, u.codigo);
    }
    return int(usuarios.size());
}

} // namespace shell
