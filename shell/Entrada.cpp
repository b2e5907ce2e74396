#include "shell/Entrada.h"
#include "shell/Avisos.h"
#include "shell/BarraStatus.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QLineEdit>

void SenhaErrada(short& contador, QLineEdit* senha)
{
    ++contador;
    if (contador >= 1 && contador <= 3) {
        Invalida::Exibe(TextoTentativa(contador));
    } else if (contador == 4) {
        Invalida::Exibe(QString());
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

void LegendaUsuarioBarra(const QString& texto)
{
    BarraStatus* barra = Janela<BarraStatus>();
    barra->Mostra();
    barra->Botao[1]->setText(texto);
}
