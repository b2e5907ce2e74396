#pragma once
// Shared routines of the main program: tax-number checks and the digit
// filter, the growing opening of a window, the file copy with progress, the
// computer's name, the mouse-wheel forwarding of list windows, the colours of
// a window, and the password routine.

#include "nucleo/Senha.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

class QWidget;
namespace nucleo { class ErroBanco; }
class QEvent;
class QKeyEvent;
class QObject;
class QPushButton;
class QComboBox;

namespace shell {

// The digits of a value's text, in order; an empty QVariant for null.
QVariant SoNumeros(const QVariant& valor);
// One modulo-11 check digit ("0".."9"), or empty text when the text is not a
// number.
QString DigitoModulo11(const QString& texto);
// Both check digits of a CNPJ (the first 14 characters): numeric, or
// alphanumeric (twelve characters 0-9/A-Z, either letter case, then two
// digits; each character weighs its code minus 48).
bool ValidaCnpj(const QString& texto);
// Both check digits of a CPF; a character that is not a digit (or an empty
// text) shows "Tipo de dado incorreto." and gives false.
bool ValidaCpf(const QString& texto);

// Grows the window from its centre in <passos> sizes, <pausa> ms apart, and
// leaves it exactly at its position and size. Not for minimised or maximised
// windows.
void AbreFormAnimado(QWidget* janela, int passos = 10, int pausa = 1);

// The first showing of a window in the main window: its frame placed from the
// main window's measures, then grown from its centre.
void PosicionaEAnima(QWidget* janela);
// Closes a window, with its frame in the main window when it has one; the
// window's own close question runs.
void FechaJanela(QWidget* janela);

// Copies a file with a progress window. The outcome is told to the backup
// window's caption (LegendaCopia) and, on failure, in a message box.
void CopiaArquivo(const QString& origem, const QString& destino);
// Where CopiaArquivo writes its captions ("Cópia cancelada", "Copiando
// arquivo...", "Falha na cópia"); the backup window sets it.
void DefineLegendaCopia(std::function<void(const QString&)> legenda);

// The folder of the backups under the chosen place: <local>/BackupNorvat.
QString PastaBackup(const QString& local);
// Removes what a killed backup or restore left: its work files in the
// database folder <pastaBanco> and in the backup folder of [Local] Backup.
// The database, the backups and the safety copies stay.
void RemoveSobrasCopias(const Sessao& sessao);

void NomeComputador(QString& nome);

// A list window that takes the mouse wheel: the distance in 120ths of a
// notch, positive away from the user.
class RecebeRodaMouse {
public:
    virtual ~RecebeRodaMouse() = default;
    virtual void fMouseWheel(int& distancia) = 0;
};
// Routes the wheel over <janela> to its fMouseWheel (the event still reaches
// the window itself). One window at a time.
void AtivaRodaMouse(QWidget* janela);
void DesativaRodaMouse();
// For a window's event(): activated, <janela> takes the wheel; deactivated,
// no window does.
void AcompanhaRodaMouse(QWidget* janela, const QEvent* evento);

// With the upper-case switch on (TipoLetra "True"), a typed letter reaches
// the box as a capital: the key is sent again in upper case and true is
// returned (the caller drops the original key).
bool DigitaMaiuscula(const Sessao& sessao, QObject* alvo, const QKeyEvent* tecla);

// Line breaks: stored texts break lines with CR LF, a box of several lines
// holds LF only. TextoGuardado gives the stored form, TextoMostrado the
// box's (a lone CR or LF counts as one break).
QString TextoGuardado(const QString& texto);
QString TextoMostrado(const QString& texto);

// The text of an entry box of any kind (line, several lines, list, label),
// and writing it; a box of several lines reads and takes stored texts.
QString TextoCaixa(const QWidget* caixa);
void PoeTextoCaixa(QWidget* caixa, const QString& texto);
// Writes the box with <preenchendo> set meanwhile: the window's edit
// handlers take it for the window's own filling and mark nothing changed.
void PoeTextoPreenchendo(QWidget* caixa, const QString& texto, bool& preenchendo);
// Shows a stored text in an editable list box: as its entry of the list
// when the list holds it, so that leaving the box (which picks the entry
// its text names) is no choice of the user's.
void MostraNaLista(QComboBox* lista, const QString& texto);

// The text of a failure as the windows show it: "Erro nº <n>" and a line
// with the description.
QString TextoErro(int numero, const QString& texto);
QString TextoErro(const ErroBanco& erro);
// The title of the message box of a failed save (or load): the window's
// own <titulo>, unless the database was not reached or did not answer,
// which the title then says ("Conexão com o servidor de banco de dados
// perdida", "Gravação sem confirmação do servidor", "Banco de dados
// inacessível", "Gravação recusada neste computador"); a save the rules
// refused (ErroRegra) has TituloGravacaoRecusada, with no word of the
// database or the network.
QString TituloErroBanco(const ErroBanco& erro, const QString& titulo);
inline const QString TituloGravacaoRecusada = QStringLiteral("Gravação recusada");
// A failed save in a critical message box: TextoErro under TituloErroBanco.
void MensagemErroGravacao(const ErroBanco& erro, const QString& titulo);
// The failure of reading a list's rows ("Erro ao carregar formulário,...",
// or TituloErroBanco's title of a lost connection) and of a search ("Erro ao fazer a busca,..."), in a critical message box.
void MensagemErroCarga(int numero, const QString& texto);
void MensagemErroBusca(const ErroBanco& erro);

// The hourglass while a long task runs (a search, a save).
struct Ampulheta {
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// The button array Botao(0), Botao(1)... of <janela>, one a caption. The
// window connects each button to its own slot; given <clique>, a click calls
// it with the button's index.
QVector<QPushButton*> CriaMatrizBotoes(QWidget* janela, const QStringList& legendas,
                                       const std::function<void(int)>& clique = {});

// Paints a window with CorFundoForm and its entry fields and grids with
// CorFundoCampo.
void AplicaCores(const Sessao& sessao, QWidget* janela);
// Paints the window itself (not its fields) with CorFundoForm, when set.
void PintaFundoForm(const Sessao& sessao, QWidget* janela);

} // namespace shell
