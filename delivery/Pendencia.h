#pragma once
// Pendencia ("  Aparelho , atualização a cada 1 minuto."): the pending-work
// board beside the main window. A column of category buttons shows how many
// orders wait in each state (counted on a connection of its own, away from
// the interface thread: when the board opens, after this program's own
// saves, and every 65 seconds for the other workstations' changes) and
// blinks three reminders; a category lists its orders in the grid and
// widens the board; a row chosen
// shows the order in the side frame, where the customer's answer, the
// repair status and the promised date are saved, and a repaired, approved
// order is handed to the checkout. A double click (or a key) on a row opens
// it in the window that handles it (delivery/RotaOs). The rules and
// statements live in PendenciaDados.

#include "nucleo/Sessao.h"
#include "delivery/PendenciaDados.h"
#include "delivery/RotaOs.h"
#include "shell/Conectar.h"

#include <QPointer>
#include <QVector>
#include <QWidget>
#include <optional>
#include "delivery/EspacoNomes.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QAbstractTableModel;
class QTableView;
class QThread;
class QTimer;

namespace delivery {

class ModeloPendencia;

class Pendencia : public QWidget {
    Q_OBJECT
public:
    static constexpr int LarguraFechada = 1880; // twips
    static constexpr int LarguraAberta = 10380;
    static constexpr int Altura = 6900;

    explicit Pendencia(Sessao& sessao);
    ~Pendencia() override;

    // The category buttons: each lists its category (the side frame
    // closes and the row choice is dropped first); Recolher folds the
    // board, Imprimir prints the list shown.
    void VerAutorizados();
    void VerAguardaPeca();
    void VerConsertados();
    void VerDevolver();
    void VerPendentes();
    void VerNaFila();
    void VerNaoAutorizados();
    void VerVisitas();
    void Recolher();
    void Imprimir();
    // The side frame's buttons: the customer's answer (a second click takes
    // it back), then the save and the delivery of the row chosen.
    void AutorizaCliente();
    void RecusaCliente();
    void IndecisoCliente();
    void Salvar();
    void Entregar();
    void CStatus_Click(int indice);
    // The count of the buttons: started away from the interface; its result
    // is shown when it ends. Asked for while one runs, another follows that
    // one. <espera> waits for it (tests, benchmarks).
    void TimerAparelho_Timer(bool espera = false);
    // An order changed from another window of this program: the list of
    // orders open on the board shows the orders of its category as stored
    // now (the keyboard stays where it is).
    void AtualizaListaAberta();
    // Shows a count's result (captions and reminders).
    void MostraContagem(const PendenciaDados::Contagem& c);
    void TimerEntrega_Timer();
    void TimerRecusado_Timer();
    void TimerSolicitada_Timer();
    // A row of the current list chosen (from 0): the side frame shows it.
    void EscolheLinha(int linha);
    // A double click or a key on a row: opens it where it belongs.
    void AbreOsEscolhida(int linha);
    // The printed list, page by page.
    void ImprimeLista();
    // Enter in the search box: the first order whose number begins with it.
    void Busca(const QString& texto);

    // The row the buttons act on (nullopt: none chosen in this list).
    std::optional<int> LinhaEscolhida() const { return linha_; }
    OrigemOs Origem() const { return origem_; }
    int TipoLista() const { return tipoLista_; }
    int RespostaCliente() const { return resposta_; }
    int StatusEscolhido() const { return status_; }
    // Cell text of the grid's row (from 0) and column.
    QString Celula(int linha, int coluna) const;
    int Linhas() const;

    // The categories; the counts keep the same positions.
    using Botoes = PendenciaDados::Botao;
    QVector<QPushButton*> Botao;
    // The categories' captions, then the side frame's.
    enum Rotulos : int {
        AutorizadoRotulo, AguardaPecaRotulo, ConsertadoRotulo, DevolverRotulo, PendenteRotulo, NaFilaRotulo,
        NaoAutorizadoRotulo, VisitaTecnicaRotulo, TelefoneRotulo, CelularRotulo, ValorPagarRotulo, DataPrometida
    };
    QVector<QLabel*> Etiqueta;
    // The customer's answer, then the save and the delivery of the row chosen.
    struct BotoesStatus {
        enum Indice : int { AutorizaCliente, RecusaCliente, IndecisoCliente, Salvar, Entregar };
    };
    QVector<QPushButton*> BotStatus;
    enum Caixas : int { TelefoneCaixa, CelularCaixa, ValorPagarCaixa };
    QVector<QLineEdit*> Txt;
    QTableView* Grade = nullptr;
    QFrame* Frame = nullptr;
    QComboBox* CStatus = nullptr;
    QLabel* ImgAparelho = nullptr;
    QDateEdit* DtEntrega = nullptr;
    QLineEdit* TxtBusca = nullptr;
    QTimer* TimerAparelho = nullptr;
    QTimer* TimerEntrega = nullptr;
    QTimer* TimerRecusado = nullptr;
    QTimer* TimerSolicitada = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaJanela();
    void MontaCategorias();
    void MontaLista();
    void MontaFicha();
    void MontaTemporizadores();
    // Waits for the running count and shows its result (and the one asked
    // for meanwhile).
    void EsperaContagem();
    // The count when the board opens: on the program's first shared
    // connection when it is open and idle (a connection opened for one
    // count costs more than the count, most of all on a server, where a new
    // session also reads the tables' definitions anew); otherwise, or when
    // it fails there, in a thread as every later count.
    void ContaNaAbertura();
    void AplicaCores();
    void DefineLargura(int twips);
    void MostraFrame(bool mostra);
    void ListaOrdens(int botao);
    // What every category button does first: the side frame closes and the
    // row's save and delivery wait for a new choice.
    void LimpaEscolha();
    // Lists the category <categoria> (a position of Botoes) when the right
    // to read it is there.
    void VerCategoria(int categoria);
    void AlternaResposta(QPushButton* botao, const QString& legenda, int resposta);
    // The service-order list's columns over the model just queried.
    void MontaGrade();
    void PreencheListaVisita();
    void FormataGrade(int linha);
    void GravaStatus();
    void Pisca(QTimer* timer, int botao, qint64 cor, bool& fase);
    void Pintura(int botao, qint64 cor);

    ConexaoJanela conexao_;
    ModeloPendencia* modeloOs_ = nullptr;
    QAbstractTableModel* modeloVisitas_ = nullptr; // the visit list (Pendencia.cpp)
    QPointer<QThread> contando_;
    bool contaDeNovo_ = false; // a count was asked for while one ran
    OrigemOs origem_ = OrigemOs::Nenhuma;
    int tipoLista_ = 0;
    int lista_ = -1;
    std::optional<int> linha_;
    int resposta_ = 0;
    int status_ = 0;
    bool faseEntrega_ = false, faseRecusado_ = false, faseSolicitada_ = false;

protected:
    Sessao& sessao_;
};

} // namespace delivery
