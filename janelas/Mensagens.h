#pragma once
// The message texts the windows share, in one place. Each window keeps its
// own wording: where two windows word one question apart, both variants
// stand here under their own names, exactly as the windows show them
// (spacing and punctuation included).

#include <QString>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace Mensagens {

// Closing a window whose record was edited.
inline const QString AlterouDesejaSalvar = QStringLiteral("Você alterou o registro,deseja salvar ?");
// Deleting the record shown.
inline const QString SeraExcluido = QStringLiteral("Registro será excluído,deseja excluir ?");
// A save found that another workstation changed what this one would
// overwrite: nothing was written and the stored row is shown again.
inline const QString AlteradoEmOutroComputador = QStringLiteral(
    "Este registro foi alterado em outro computador. Ele será mostrado de novo; refaça a alteração.");
// Title of the message box of a failed save and of a failed load.
inline const QString ErroAoGravar = QStringLiteral("Erro ao gravar,Informe o erro ao suporte.");
inline const QString ErroAoCarregar = QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte.");
// Title of a failed save of the bench (the connection was lost).
inline const QString ErroAoGravarFormulario = QStringLiteral(
    "Erro ao gravar formulário,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o erro ao "
    "suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");
// Title of a failed save of the parts lines of an order or of a visit.
inline const QString ErroAoGravarPecas = QStringLiteral("Erro ao gravar pecas,informe ao suporte");
// A row another workstation deleted.
inline const QString RegistroNaoEncontrado = QStringLiteral("Registro não encontrado: foi excluído em outro computador.");

} // namespace Mensagens

} // namespace janelas
