#pragma once
// Agenda: the address book, one contact at a time in seven boxes. It opens
// on the first contact by name; any other contact is reached through the
// contact picker ("&Busca"), which hands its choice over with
// MostraContato(code). Buttons: "&Incluir"/"&Cancelar", "&Excluir"/"&Salvar",
// "&Busca", "Sai&r". Saving and deleting need no right; deleting is
// physical. On leaving the CPF/CNPJ box the number is checked and, when
// valid, shown through its mask. With TipoLetra "True" typed letters become
// capitals.
//
// The window keeps a connection of its own for as long as it is open.

#include "janelas/JanelaBase.h"
#include "registers/AgendaDados.h"
#include "shell/Conectar.h"

#include <QHash>
#include <QVector>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

class Agenda : public JanelaBase {
    Q_OBJECT
public:
    Agenda();
    ~Agenda() override;

    // The press of a button, as a click does.
    void Botao_Click(int Index);
    // Leaving a box (the CPF/CNPJ box runs its check).
    void Text1_LostFocus(int Index);
    // The picker's hand-over: shows the contact with exactly this code and
    // makes it the current contact (an entry under way is dropped). False
    // when there is none.
    bool MostraContato(qint64 codigo);

    bool Novo() const { return novoContato_; }
    bool Alterado() const { return contatoAlterado_; }
    std::optional<qint64> Atual() const { return atual_; }
    static QString Texto(const QWidget* caixa);

    QVector<QWidget*> Text1;
    QVector<QLabel*> Label1;
    QLabel* Label2 = nullptr;
    QVector<QPushButton*> Botao;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaJanela();
    void LimpaCampos();
    void HabilitaCampos();
    void DesabilitaCampos();
    void MarcaAlteracao();
    void EstadoInicial();
    void MostraAtual();
    bool GravaContato();
    void ExcluiContato();
    void PoeTexto(QWidget* caixa, const QString& texto);

    ConexaoJanela conexao_;
    std::optional<qint64> atual_;
    std::optional<QStringList> mostrados_; // the texts of the contact shown
    bool novoContato_ = false;
    bool contatoAlterado_ = false;
    bool preenchendo_ = false;
};
